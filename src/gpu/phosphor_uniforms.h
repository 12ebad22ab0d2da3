// What the realistic phosphor's shaders read besides its block: every value the block's
// fields lead to that is the same for the whole frame (ranges applied, fallbacks for values
// that are not finite, products and the time's phases), worked out once on the CPU. A
// software rasteriser would otherwise repeat that arithmetic for every few pixels, and it
// cost more than the picture itself.
#pragma once

#include <cstddef>
#include <vector>

namespace lumora {

// Where the derived values sit, after the 33 floats of the phosphor block.
enum PhosphorDerived : std::size_t {
    kExcitationScale = 33,  // excitation = clamp(luminance × scale + offset, 0, 1)
    kExcitationOffset,
    kOverdrive,
    kOverdriveKnee,
    kDecay,      // how much of the last frame's glow is left; 0 without one
    kCurvature,  // the barrel amount, halved behind the bezel
    kJitterAmount,
    kJitterFrame,  // the time in 60ths of a second, whole
    kSyncAmount,   // horizontal sync strength × width; 0 draws no sync wave
    kSyncPhase,
    kRows,
    kScanAmount,  // scan strength × raster mode
    kMaskStrength,
    kBrightness,
    kBloomGain,
    kNoiseAmount,
    kNoiseOffsetX,
    kNoiseOffsetY,
    kFlickerFactor,
    kRollPhase,
    kRollAmount,
    kPhosphorRed,
    kPhosphorGreen,
    kPhosphorBlue,
    kBackgroundRed,
    kBackgroundGreen,
    kBackgroundBlue,
    kFadedGlow,  // glow left from earlier frames below this is dropped: it no longer shows
    kPhosphorDerivedEnd,
};

// What a composite drawn straight onto the bezel's glass reads after the derived values.
enum PhosphorOnGlass : std::size_t {
    kGlassWidth = kPhosphorDerivedEnd,  // the glass screen's size in pixels
    kGlassHeight,
    kGlassSheen,  // the glass reflection, 0…1
    kPhosphorOnGlassEnd,
};
inline constexpr std::size_t kGlassFloats = std::size_t{kPhosphorOnGlassEnd} - kGlassWidth;

// The least glow from earlier frames that is kept. Its share of a pixel, times the largest
// gain the composite gives it, stays under half of an 8-bit step, so dropping it shows
// nowhere; it also lets a still picture's glow settle to a fixed value within about a second.
inline constexpr float kFadedGlowFloor = 1.0f / 1024.0f;

// The most any frame's excitation writes: the overdrive's push above its knee on a full one.
float largestExcitation(const std::vector<float>& block);

// Appends the derived values to a packed phosphor block (33 floats); `bezel` is whether the
// bezel frames the picture.
void appendPhosphorDerived(std::vector<float>& block, bool bezel);

}  // namespace lumora
