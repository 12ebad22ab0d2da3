#include "gpu/crt_renderer.h"

#include "gpu/bezel_uniforms.h"
#include "gpu/crt_renderer_error.h"
#include "gpu/gpu_context.h"
#include "gpu/phosphor_uniforms.h"
#include "gpu/shader_library.h"
#include "platform/defaults.h"
#include "platform/resources.h"

#include <QOpenGLFunctions_3_3_Core>

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

const QString kCrt = QStringLiteral("crtFragment");
const QString kTft = QStringLiteral("tftFragment");
const QString kBezel = QStringLiteral("monitorBezelFragment");
const QString kBezelReflection = QStringLiteral("bezelReflectionFragment");
const QString kCopy = QStringLiteral("copyFragment");
const QString kCrtBloom = QStringLiteral("crtBloomFragment");
const QString kTransition = QStringLiteral("transitionFragment");
const QString kTransitionSignal = QStringLiteral("transitionSignalFragment");
const QString kPhosphorComposite = QStringLiteral("phosphorCompositeFragment");
const QString kEndingLayers = QStringLiteral("endingSourceLayersFragment");

// Every fragment function a renderer needs, in the order they are built.
QStringList fragmentFunctions() {
    QStringList names = {QStringLiteral("phosphorExcitationFragment"),
                         QStringLiteral("phosphorBlurFragment"),
                         QStringLiteral("phosphorCompositeFragment"),
                         kBezel,
                         kBezelReflection,
                         kCrt,
                         kCrtBloom,
                         kTft,
                         kCopy,
                         QStringLiteral("transitionFragment"),
                         QStringLiteral("transitionSignalFragment"),
                         QStringLiteral("transitionCompositeFragment"),
                         QStringLiteral("endingCompositeFragment"),
                         QStringLiteral("endingSourceLayersFragment")};
    names << QStringLiteral("fireworksHaloFragment") << QStringLiteral("glowHaloFragment")
          << QStringLiteral("smokeHazeFragment") << QStringLiteral("starfieldLitFragment");
    // The effects with a standalone layout are exactly those with a function of their own.
    const CRTParameters standard;
    for (CRTEffect effect : RawEnum<CRTEffect>::cases) {
        if (standard.standaloneUniforms(effect, {1, 1}, 0, 1, false)) {
            names << rawValue(effect) + QStringLiteral("Fragment");
        }
    }
    return names;
}

QString workingRole(CRTRenderer::Working which) {
    switch (which) {
        case CRTRenderer::Working::blended:
            return QStringLiteral("blended");
        case CRTRenderer::Working::outgoingProcessed:
            return QStringLiteral("outgoingProcessed");
        case CRTRenderer::Working::incomingProcessed:
            return QStringLiteral("incomingProcessed");
        case CRTRenderer::Working::transitionSignal:
            return QStringLiteral("transitionSignal");
        case CRTRenderer::Working::transitionProcessed:
            return QStringLiteral("transitionProcessed");
        case CRTRenderer::Working::endingAnimation:
            return QStringLiteral("endingAnimation");
        case CRTRenderer::Working::endingContent:
            return QStringLiteral("endingContent");
        case CRTRenderer::Working::endingLayerSource:
            return QStringLiteral("endingLayerSource");
    }
    return {};
}

Float2 sizeOf(const GpuTexture& texture) {
    return {static_cast<float>(texture.width()), static_cast<float>(texture.height())};
}

// The mode codes the transition shaders draw; any other draws the incoming slide.
constexpr int kTransitionModes[] = {0, 1, 5, 6, 7, 8, 9, 10};

// The mode a transition block selects, as the shaders read it: a code they know, else 0.
int transitionMode(const std::vector<float>& uniforms) {
    const float value = uniforms.size() > 1 && std::isfinite(uniforms[1]) ? uniforms[1] : 0.0f;
    const int mode = static_cast<int>(std::floor(value + 0.5f));
    return std::find(std::begin(kTransitionModes), std::end(kTransitionModes), mode) !=
                   std::end(kTransitionModes)
               ? mode
               : 0;
}

// The bezel's region, and for the glass whether it has a sheen (see monitor_bezel.glsl).
struct BezelVariant {
    BezelRegion region = BezelRegion::perPixel;
    bool sheen = true;
};

// The variant of a program for the branches a pass settles: whether its source has the
// target's size, its transition mode, its motion flag, whether it is drawn at full
// intensity, the bezel's part and sheen, and whether the phosphor's beam has a sync wave
// (each only where the function reads it).
QByteArray variantOf(const QString& function, bool sourceMatches, int transitionMode, bool motion,
                     bool fullIntensity, BezelVariant bezel = {}, bool sync = false,
                     bool onGlass = false) {
    QByteArray variant =
        QByteArrayLiteral("#define LUMORA_SOURCE_MATCHES ") + (sourceMatches ? "1" : "0") + '\n';
    if (function == kTransition || function == kTransitionSignal) {
        variant += "#define LUMORA_TRANSITION_MODE " + QByteArray::number(transitionMode) + '\n';
    } else if (function == kPhosphorComposite) {
        variant += QByteArrayLiteral("#define LUMORA_MOTION ") + (motion ? "1" : "0") + '\n';
        variant += QByteArrayLiteral("#define LUMORA_FULL_INTENSITY ") +
                   (fullIntensity ? "1" : "0") + '\n';
        variant += QByteArrayLiteral("#define LUMORA_PHOSPHOR_SYNC ") +
                   (motion && sync ? "1" : "0") + '\n';
        if (onGlass) {
            variant +=
                QByteArrayLiteral("#define LUMORA_PHOSPHOR_GLASS 1\n#define LUMORA_BEZEL_SHEEN ") +
                (bezel.sheen ? "1" : "0") + '\n';
        }
    } else if (function == kBezel) {
        variant += "#define LUMORA_BEZEL_REGION " +
                   QByteArray::number(static_cast<int>(bezel.region)) + '\n';
        variant +=
            QByteArrayLiteral("#define LUMORA_BEZEL_SHEEN ") + (bezel.sheen ? "1" : "0") + '\n';
    }
    return variant;
}

// The program variant of one pass: the branches its block and textures settle before it is
// drawn, so that the rasteriser runs only the side that is taken (see ShaderLibrary).
QByteArray passVariant(const QString& function, const GpuTexture& source, const GpuTexture* second,
                       const GpuTexture& target, const std::vector<float>& uniforms) {
    // The layer pass reads both layers texel for texel; every other pass only its source.
    const bool exact =
        source.size() == target.size() &&
        (function != kEndingLayers || second == nullptr || second->size() == target.size());
    if (function == kBezel) {
        BezelVariant bezel;
        if (uniforms.size() > kBezelRegionIndex) {
            const float region = uniforms[kBezelRegionIndex];
            if (region >= 1.0f && region <= 4.0f && region == std::floor(region)) {
                bezel.region = static_cast<BezelRegion>(static_cast<int>(region));
            }
        }
        // Without a glass reflection the sheen adds exactly 0.
        bezel.sheen =
            bezel.region != BezelRegion::glass || (uniforms.size() > 9 && uniforms[9] > 0);
        return variantOf(function, exact, 0, false, false, bezel);
    }
    // A phosphor composite block that goes on past its derived values draws onto the glass.
    const bool onGlass = function == kPhosphorComposite && uniforms.size() > kPhosphorDerivedEnd;
    BezelVariant glass;
    glass.sheen = onGlass && uniforms.size() > kGlassSheen && uniforms[kGlassSheen] > 0;
    return variantOf(function, exact, transitionMode(uniforms),
                     uniforms.size() > 22 && uniforms[22] > 0.5f,
                     uniforms.size() > 4 && uniforms[4] >= 1.0f, glass,
                     uniforms.size() > kSyncAmount && uniforms[kSyncAmount] > 0.0f, onGlass);
}

// The variants built with the renderer, so that a show's first transition or first still
// frame does not wait for a compile: every function as drawn at the target's size, each
// transition mode, the phosphor composite with and without motion, at full and partial intensity.
std::vector<QByteArray> usualVariants(const QString& function) {
    if (function == kTransition || function == kTransitionSignal) {
        std::vector<QByteArray> variants;
        for (int mode : kTransitionModes) {
            variants.push_back(variantOf(function, true, mode, true, false));
        }
        return variants;
    }
    if (function == kPhosphorComposite) {
        std::vector<QByteArray> variants;
        for (bool full : {true, false}) {
            variants.push_back(variantOf(function, true, 0, false, full));
            variants.push_back(variantOf(function, true, 0, true, full));
            variants.push_back(variantOf(function, true, 0, true, full, {}, true));
        }
        // A moving tube drawn onto the bezel's glass, with and without its sheen.
        for (bool sheen : {true, false}) {
            BezelVariant glass;
            glass.sheen = sheen;
            variants.push_back(variantOf(function, true, 0, true, true, glass, false, true));
        }
        return variants;
    }
    if (function == kBezel) {
        // The bezel reads a picture of the destination's size.
        return {variantOf(function, true, 0, false, false, {BezelRegion::perPixel, true}),
                variantOf(function, true, 0, false, false, {BezelRegion::glass, true}),
                variantOf(function, true, 0, false, false, {BezelRegion::glass, false}),
                variantOf(function, true, 0, false, false, {BezelRegion::bezelCase, true}),
                variantOf(function, true, 0, false, false, {BezelRegion::glassEdge, true}),
                variantOf(function, true, 0, false, false, {BezelRegion::bevel, true})};
    }
    if (function == kBezelReflection) {
        return {variantOf(function, false, 0, false, false)};
    }
    // The halos and the haze of the layered effects are drawn at a fraction of the size.
    const bool reducedTarget = function == QStringLiteral("fireworksHaloFragment") ||
                               function == QStringLiteral("glowHaloFragment") ||
                               function == QStringLiteral("smokeHazeFragment");
    return {variantOf(function, !reducedTarget, 0, true, false)};
}

// Where a pass's block carries the intensity that gates its shader: every effect function
// returns its input unchanged when that value is not above 0. A standalone block ends with
// it; a neutral block draws nothing at all.
std::optional<size_t> intensityIndex(const PackedPass& packed) {
    switch (packed.layout) {
        case UniformLayout::crt:
        case UniformLayout::tft:
            return 3;
        case UniformLayout::phosphor:
            return 4;
        case UniformLayout::standalone:
            return packed.uniforms.empty() ? std::nullopt
                                           : std::optional(packed.uniforms.size() - 1);
        case UniformLayout::neutral:
            return std::nullopt;
    }
    return std::nullopt;
}

// Whether a pass leaves the picture exactly as it is: `both`, an effect without a function
// or block of its own, or any effect whose intensity (after its knobs) is not above 0.
bool leavesPictureAlone(const ShaderPass& pass, const CRTParameters& parameters) {
    const PackedPass packed = packPass(pass, parameters, {1, 1}, 0, false);
    const std::optional<size_t> index = intensityIndex(packed);
    return !index || *index >= packed.uniforms.size() || !(packed.uniforms[*index] > 0.0f);
}

}  // namespace

CRTRenderer::CRTRenderer(RendererOptions options) : options_(std::move(options)) {
    if (!options_.defaults) {
        options_.defaults = std::make_shared<SettingsDefaults>();
    }
    context_ = GpuContext::create();
    if (!context_) {
        throw CRTRendererError::noDevice();
    }
    const QString folder = options_.shaderFolder.isEmpty()
                               ? Resources::path(QStringLiteral("shaders"))
                               : options_.shaderFolder;
    QString text = ShaderLibrary::readSources(folder);
    ContextScope scope(*context_);
    if (!scope.isCurrent()) {
        throw CRTRendererError::noDevice();
    }
    library_ = std::make_unique<ShaderLibrary>(context_, std::move(text));
    for (const QString& function : fragmentFunctions()) {
        for (const QByteArray& variant : usualVariants(function)) {
            library_->program(function, variant);
        }
    }
    library_->program(QStringLiteral("fireworksParticleFragment"), {},
                      QStringLiteral("fireworksParticleVertex"));
    for (const char* colored :
         {"#define LUMORA_STARS_COLORED 0\n", "#define LUMORA_STARS_COLORED 1\n"}) {
        library_->program(QStringLiteral("starFragment"), colored, QStringLiteral("starVertex"));
    }
    auto& gl = context_->gl();
    gl.glGenFramebuffers(1, &framebuffer_);
    gl.glGenVertexArrays(1, &vertexArray_);
}

CRTRenderer::~CRTRenderer() {
    phosphorHistory_.clear();
    working_.clear();
    effectTargets_.clear();
    bezelContent_.reset();
    crtBloom_.reset();
    pingPong_ = {};
    ContextScope scope(*context_);
    if (scope.isCurrent()) {
        context_->gl().glDeleteFramebuffers(1, &framebuffer_);
        context_->gl().glDeleteVertexArrays(1, &vertexArray_);
    }
    library_.reset();
}

TexturePtr CRTRenderer::makeTexture(const QImage& image) {
    ContextScope scope(*context_);
    if (!scope.isCurrent() || (allocationHook && !allocationHook(QStringLiteral("upload")))) {
        return nullptr;
    }
    return GpuTexture::upload(context_, image);
}

TexturePtr CRTRenderer::makeTarget(QSize size) {
    ContextScope scope(*context_);
    if (!scope.isCurrent()) {
        return nullptr;
    }
    return allocate(QStringLiteral("target"), size, TextureFormat::rgba8, 1);
}

QImage CRTRenderer::readBack(const GpuTexture& texture) {
    ContextScope scope(*context_);
    if (!scope.isCurrent() || texture.format() != TextureFormat::rgba8) {
        return {};
    }
    auto& gl = context_->gl();
    QImage image(texture.width(), texture.height(), QImage::Format_ARGB32_Premultiplied);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl.glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                              texture.id(), 0);
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(image.bytesPerLine() / 4));
    gl.glReadPixels(0, 0, texture.width(), texture.height(), GL_BGRA, GL_UNSIGNED_BYTE,
                    image.bits());
    gl.glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return image;
}

void CRTRenderer::resetTemporalState() {
    phosphorHistory_.clear();
    temporalChain_.clear();
    temporalParameters_.reset();
}

TexturePtr CRTRenderer::allocate(const QString& role, QSize size, TextureFormat format,
                                 int levels) {
    if (allocationHook && !allocationHook(role)) {
        return nullptr;
    }
    return GpuTexture::make(context_, size.width(), size.height(), format, levels);
}

GpuTexture* CRTRenderer::bezelTarget(const GpuTexture& like) {
    if (!bezelContent_ || bezelContent_->size() != like.size() ||
        bezelContent_->format() != like.format()) {
        bezelContent_ = allocate(QStringLiteral("bezelContent"), like.size(), like.format(), 1);
    }
    return bezelContent_.get();
}

GpuTexture* CRTRenderer::crtBloomTarget(const GpuTexture& like) {
    const QSize size(std::max(1, like.width() / 4), std::max(1, like.height() / 4));
    if (!crtBloom_ || crtBloom_->size() != size) {
        crtBloom_ = allocate(QStringLiteral("crtBloom"), size, TextureFormat::rgba8, 1);
    }
    return crtBloom_.get();
}

GpuTexture* CRTRenderer::scratchSlot(int slot, const GpuTexture& like) {
    if (slot < 0 || slot > 1) {
        return nullptr;
    }
    TexturePtr& texture = pingPong_[static_cast<size_t>(slot)];
    if (!texture || texture->size() != like.size()) {
        texture = allocate(QStringLiteral("pingPong") + QString::number(slot), like.size(),
                           like.format(), 1);
    }
    return texture.get();
}

GpuTexture* CRTRenderer::effectTarget(const QString& role, QSize size, TextureFormat format) {
    TexturePtr& texture = effectTargets_[role];
    if (!texture || texture->size() != size || texture->format() != format) {
        texture = allocate(role, size, format, 1);
    }
    return texture.get();
}

GpuTexture* CRTRenderer::scratch(const GpuTexture& like, Working which) {
    TexturePtr& texture = working_[which];
    if (!texture || texture->size() != like.size()) {
        texture = allocate(workingRole(which), like.size(), like.format(), 1);
    }
    return texture.get();
}

void CRTRenderer::encode(const QString& function, const GpuTexture& source,
                         const GpuTexture* second, const GpuTexture* third,
                         const GpuTexture& target, const std::vector<float>& uniforms,
                         bool showBezel) {
    encodeIn(function, source, second, third, target, uniforms, showBezel, {});
}

void CRTRenderer::encodeIn(const QString& function, const GpuTexture& source,
                           const GpuTexture* second, const GpuTexture* third,
                           const GpuTexture& target, const std::vector<float>& uniforms,
                           bool showBezel, const std::vector<QRect>& regions) {
    ContextScope scope(*context_);
    if (!scope.isCurrent()) {
        return;
    }
    const ShaderProgram& program =
        library_->program(function, passVariant(function, source, second, target, uniforms));
    auto& gl = context_->gl();
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    gl.glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.id(),
                              0);
    target.contentsChanged();
    gl.glViewport(0, 0, target.width(), target.height());
    gl.glDisable(GL_BLEND);
    gl.glDisable(GL_DEPTH_TEST);
    gl.glDisable(GL_SCISSOR_TEST);
    gl.glUseProgram(program.id);
    const std::array<const GpuTexture*, 3> textures{&source, second, third};
    for (size_t unit = 0; unit < textures.size(); ++unit) {
        gl.glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        gl.glBindTexture(GL_TEXTURE_2D, textures[unit] != nullptr ? textures[unit]->id() : 0);
    }
    std::array<float, kShaderBufferFloats> block{};
    std::copy_n(uniforms.begin(), std::min<size_t>(uniforms.size(), block.size()), block.begin());
    const float bezel = showBezel ? 1.0f : 0.0f;
    gl.glUniform1fv(program.buffer0, kShaderBufferFloats, block.data());
    gl.glUniform1f(program.buffer1, bezel);
    gl.glUniform2f(program.target, static_cast<float>(target.width()),
                   static_cast<float>(target.height()));
    gl.glBindVertexArray(vertexArray_);
    if (regions.empty()) {
        gl.glDrawArrays(GL_TRIANGLES, 0, 3);
    } else {
        gl.glEnable(GL_SCISSOR_TEST);
        for (const QRect& region : regions) {
            if (!region.isEmpty()) {
                gl.glScissor(region.x(), region.y(), region.width(), region.height());
                gl.glDrawArrays(GL_TRIANGLES, 0, 3);
            }
        }
        gl.glDisable(GL_SCISSOR_TEST);
    }
    gl.glBindVertexArray(0);
    gl.glActiveTexture(GL_TEXTURE0);
    if (passObserver) {
        passObserver({function, textures, &target, uniforms, bezel});
    }
}

void CRTRenderer::clear(const GpuTexture& target) {
    auto& gl = context_->gl();
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    gl.glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.id(),
                              0);
    target.contentsChanged();
    gl.glDisable(GL_SCISSOR_TEST);
    gl.glClearColor(0, 0, 0, 1);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    if (passObserver) {
        passObserver({QStringLiteral("clear"), {}, &target, {}, 0});
    }
}

void CRTRenderer::encodeSingle(const GpuTexture& source, const GpuTexture& target,
                               const ShaderPass& pass, const CRTParameters& parameters, bool motion,
                               float time, bool suppressTemporalHistory, BezelGlass* glass) {
    if (pass.effect == CRTEffect::realisticPhosphor) {
        encodePhosphor(source, target, pass, parameters, motion, time, suppressTemporalHistory,
                       glass);
        return;
    }
    const PackedPass packed = packPass(pass, parameters, sizeOf(target), time, motion);
    switch (packed.layout) {
        case UniformLayout::standalone:
            if (encodeLayered(source, target, pass.effect, packed.uniforms, packed.bezel != 0)) {
                return;
            }
            encode(rawValue(pass.effect) + QStringLiteral("Fragment"), source, nullptr, nullptr,
                   target, packed.uniforms, packed.bezel != 0);
            return;
        case UniformLayout::tft:
            encode(kTft, source, nullptr, nullptr, target, packed.uniforms, false);
            return;
        case UniformLayout::crt: {
            // Without its halo texture the pass draws without the halo.
            const GpuTexture* bloom = crtBloomTarget(target);
            if (bloom != nullptr) {
                encode(kCrtBloom, source, nullptr, nullptr, *bloom, packed.uniforms, false);
            }
            encode(kCrt, source, bloom, nullptr, target, packed.uniforms, packed.bezel != 0);
            return;
        }
        case UniformLayout::neutral:
        case UniformLayout::phosphor:
            encode(kCrt, source, nullptr, nullptr, target, packed.uniforms, false);
            return;
    }
}

void CRTRenderer::applyTemporalStep(const std::vector<ShaderPass>& active,
                                    const CRTParameters& parameters) {
    CRTParameters comparison = temporalComparisonCopy(parameters);
    if (active != temporalChain_ || !temporalParameters_ || *temporalParameters_ != comparison) {
        phosphorHistory_.clear();
        temporalChain_ = active;
        temporalParameters_ = std::move(comparison);
    }
}

bool CRTRenderer::leavesPictureAlone(const std::vector<ShaderPass>& passes,
                                     const CRTParameters& parameters) {
    return std::all_of(passes.begin(), passes.end(), [&](const ShaderPass& pass) {
        return !pass.isOn || pass.effect == CRTEffect::off ||
               lumora::leavesPictureAlone(pass, parameters);
    });
}

bool CRTRenderer::drawChain(const GpuTexture& source, const GpuTexture& destination,
                            const std::vector<ShaderPass>& active, const CRTParameters& parameters,
                            bool motion, float time, bool suppressTemporalHistory,
                            BezelGlass* glass) {
    // Passes that leave the picture alone cost a full pass each on a software rasteriser
    // for nothing; a chain of nothing else is one plain copy.
    std::vector<ShaderPass> drawn;
    std::copy_if(
        active.begin(), active.end(), std::back_inserter(drawn),
        [&](const ShaderPass& pass) { return !lumora::leavesPictureAlone(pass, parameters); });
    if (drawn.empty()) {
        encode(kCopy, source, nullptr, nullptr, destination, {}, false);
        return true;
    }
    const GpuTexture* input = &source;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const bool last = i + 1 == drawn.size();
        const GpuTexture* target =
            last ? &destination : scratchSlot(static_cast<int>(i % 2), destination);
        if (target == nullptr) {
            // What is on screen, in a video frame or in a snapshot must never be undefined.
            clear(destination);
            return false;
        }
        encodeSingle(*input, *target, drawn[i], parameters, motion, time, suppressTemporalHistory,
                     last ? glass : nullptr);
        input = target;
    }
    return true;
}

bool CRTRenderer::encodeChain(const GpuTexture& source, const GpuTexture& destination,
                              const std::vector<ShaderPass>& passes,
                              const CRTParameters& parameters, bool motion, float time,
                              bool suppressTemporalHistory, BezelGlass* glass) {
    ContextScope scope(*context_);
    if (!scope.isCurrent()) {
        return false;
    }
    const std::vector<ShaderPass> chain = active(passes);
    applyTemporalStep(chain, parameters);
    return drawChain(source, destination, chain, parameters, motion, time, suppressTemporalHistory,
                     glass);
}

const GpuTexture* CRTRenderer::unchangedPicture(const GpuTexture& slide,
                                                const std::vector<ShaderPass>& chain,
                                                const CRTParameters& parameters, QSize size) {
    if (slide.size() != size || !leavesPictureAlone(chain, parameters)) {
        return nullptr;
    }
    applyTemporalStep(active(chain), parameters);
    return &slide;
}

void CRTRenderer::encodeBezel(const GpuTexture& content, const GpuTexture& destination,
                              const CRTParameters& parameters, float sourceAspect,
                              bool glassDrawn) {
    std::vector<float> uniforms = bezelUniforms(parameters, destination.size(), sourceAspect);
    // The bevel reflects the picture blurred to the scale the softness picks. Only that
    // blur is made, at its own small size, and only the texels the bezel reads: a whole
    // mipmap chain would cost more than the bezel itself on a software rasteriser. Without
    // its texture the bevel reflects the sharp picture.
    const QSize reflectionSize = bezelReflectionSize(uniforms, content.size());
    const GpuTexture* reflection =
        effectTarget(QStringLiteral("bezelReflection"), reflectionSize, content.format());
    if (reflection != nullptr) {
        encodeIn(kBezelReflection, content, nullptr, nullptr, *reflection, {}, false,
                 bezelReflectionBorder(uniforms, destination.size(), reflectionSize));
    } else {
        reflection = &content;
    }
    // Each part of the bezel with the program that holds only what its pixels need.
    uniforms.resize(kBezelRegionIndex + 1, 0.0f);
    for (const BezelPart& part : bezelParts(uniforms, destination.size())) {
        if (glassDrawn && part.region == BezelRegion::glass) {
            continue;
        }
        uniforms[kBezelRegionIndex] = static_cast<float>(part.region);
        encodeIn(kBezel, content, reflection, nullptr, destination, uniforms, false,
                 part.rectangles);
    }
}

void CRTRenderer::finish() {
    context_->gl().glFinish();
}

void CRTRenderer::renderOffscreen(const GpuTexture& source, const GpuTexture& destination,
                                  const std::vector<ShaderPass>& passes,
                                  const CRTParameters& parameters, bool motion, float time) {
    ContextScope scope(*context_);
    if (!scope.isCurrent()) {
        return;
    }
    // Without its bezel target a still is drawn without the bezel rather than not at all.
    const GpuTexture* chainTarget = parameters.showBezel ? bezelTarget(destination) : &destination;
    const bool bezel = chainTarget != nullptr && chainTarget != &destination;
    if (chainTarget == nullptr) {
        chainTarget = &destination;
    }
    // A chain that would copy the slide texel for texel is not drawn: the bezel reads the
    // slide itself.
    const GpuTexture* picture =
        bezel ? unchangedPicture(source, passes, parameters, destination.size()) : nullptr;
    if (picture == nullptr) {
        encodeChain(source, *chainTarget, passes, parameters, motion, time, false, nullptr);
        picture = chainTarget;
    }
    if (bezel) {
        encodeBezel(*picture, destination, parameters,
                    static_cast<float>(source.width()) / static_cast<float>(source.height()));
    }
    finish();
}

}  // namespace lumora
