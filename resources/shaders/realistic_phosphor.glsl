// The realistic phosphor tube: the beam excites a phosphor whose glow decays over time
// (excitation reads the glow the frame before left), the glow blooms (two separable blur
// passes at a quarter of the size), and the composite paints it in the phosphor colour over
// the tube's background with raster lines, mask, noise, flicker and a rolling bar.
//
// Phosphor block: 0,1 size; 2 time; 3 seconds since the last frame; 4 intensity;
// 5-7 phosphor; 8-10 background; 11 virtual rows; 12 scan strength; 13 bloom;
// 14 persistence; 15 noise; 16 flicker; 17 jitter; 18 curvature; 19 raster mode;
// 20 brightness; 21 mask strength; 22 motion; 23 whether 3 is valid; 24,25 rolling bar;
// 26 palette link; 27,28 overdrive and knee; 29-31 horizontal sync; 32 bloom style.
// From 33 on, what those lead to for the whole frame, worked out by the renderer (see
// PhosphorDerived in gpu/phosphor_uniforms.h): the shaders read only those, since a software
// rasteriser repeats any arithmetic on uniforms for every few pixels.
//
// LUMORA_PHOSPHOR_SYNC (1 when the composite draws a horizontal sync wave) is a variant as
// LUMORA_MOTION is: the wave's sine costs as much as the rest of the beam's motion.
//
// LUMORA_PHOSPHOR_GLASS 1 draws the composite straight onto the bezel's plain glass, into the
// bezel's destination (of the picture's size): 61,62 the glass screen's size in pixels, 63
// the glass reflection (LUMORA_BEZEL_SHEEN 0 when it is 0). Each pixel is the tube at the
// point of the picture the glass shows there, with that point's picture pixel standing for
// the pixel the tube's mask and noise are laid on, so the glass costs no pass of its own.

#ifdef LUMORA_FRAGMENT_STAGE

// How strongly the beam excites the phosphor: where the slide's brightness sits between the
// tube's background and its phosphor colour, pushed past 1 above the overdrive's knee.
vec4 phosphorExcitationFragment() {
    float excitation = clamp(luminance(sourceExact(texture0).rgb) * u(33) + u(34), 0.0, 1.0);
    excitation += u(35) * max(excitation - u(36), 0.0);
    // Glow left from earlier frames is dropped once it no longer shows, so the glow over a
    // picture that stays settles to a fixed value.
    float kept = texelFetch(texture1, ivec2(gl_FragCoord.xy), 0).r * u(37);
    return vec4(max(excitation, kept >= u(60) ? kept : 0.0), 0.0, 0.0, 1.0);
}

// Block: the blur block; 6,7 the step between taps in texture coordinates, 8,9 in texels.
vec4 phosphorBlurFragment() {
    float weights[5] = float[5](0.227, 0.194, 0.121, 0.054, 0.016);
#if defined(LUMORA_SOURCE_MATCHES) && LUMORA_SOURCE_MATCHES
    // Across a texture of the target's size every tap is a whole texel away: read the texels
    // themselves (held at the edge), which costs far less than a filtered lookup.
    ivec2 step = ivec2(u(8), u(9));
    ivec2 here = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(texture0, 0) - 1;
    float sum = texelFetch(texture0, here, 0).r * weights[0];
    for (int i = 1; i < 5; ++i) {
        sum += texelFetch(texture0, clamp(here + step * i, ivec2(0), last), 0).r * weights[i];
        sum += texelFetch(texture0, clamp(here - step * i, ivec2(0), last), 0).r * weights[i];
    }
#else
    vec2 stride = vec2(u(6), u(7));
    vec2 uv = screenUV();
    float sum = texture(texture0, uv).r * weights[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(texture0, uv + stride * float(i)).r * weights[i];
        sum += texture(texture0, uv - stride * float(i)).r * weights[i];
    }
#endif
    return vec4(sum, 0.0, 0.0, 1.0);
}

#if !defined(LUMORA_MOTION)
#define LUMORA_MOTION 1
#endif
#if !defined(LUMORA_PHOSPHOR_SYNC)
#define LUMORA_PHOSPHOR_SYNC 1
#endif

#if !defined(LUMORA_PHOSPHOR_GLASS)
#define LUMORA_PHOSPHOR_GLASS 0
#endif
#if !defined(LUMORA_BEZEL_SHEEN)
#define LUMORA_BEZEL_SHEEN 1
#endif

// The tube at `place` (0…1 across the picture), laid on the picture pixel whose centre is
// `pixel`.
vec4 phosphorTube(vec2 place, vec2 pixel) {
#if defined(LUMORA_FULL_INTENSITY) && LUMORA_FULL_INTENSITY
    // At full intensity the tube replaces the picture, so the source is never read.
    const float k = 1.0;
    const vec4 src = vec4(0.0);
#else
#if LUMORA_PHOSPHOR_GLASS
    vec4 src = texture(texture0, place);
#else
    vec4 src = sourceExact(texture0);
#endif
    float k = unit(u(4));
    if (k <= 0.0) {
        return src;
    }
#endif
    vec2 uv = barrel(place, u(38));
#if LUMORA_MOTION
    uv.x += (hash12(vec2(floor(uv.y * lumoraTarget.y), u(40))) - 0.5) * u(39);
#if LUMORA_PHOSPHOR_SYNC
    float band = fract(uv.y - u(42));
    uv.x += u(41) * sin(band * 40.0) * smoothstep(0.0, 0.2, band) * smoothstep(0.4, 0.2, band);
#endif
#endif
    if (outsideUnit(uv)) {
        return blendEffect(src, vec3(0.0), k);
    }
    vec3 phosphor = vec3(u(54), u(55), u(56));
    vec3 background = vec3(u(57), u(58), u(59));
    float emission = texture(texture1, uv).r;
    float bloomed = texture(texture2, uv).r;
    float d = fract(uv.y * u(43)) - 0.5;
    float scan = mix(1.0, exp(-d * d * 10.0) * 1.3, u(44));
    float mask = mix(1.0, mod(floor(pixel.x), 3.0) < 1.0 ? 1.2 : 0.9, u(45));
    float glow = emission * u(46) * scan * mask + bloomed * u(47);
    vec3 col = background + (phosphor - background) * glow;
    col += (hash12(pixel + vec2(u(49), u(50))) - 0.5) * u(48);
#if LUMORA_MOTION
    col *= u(51);
    float roll = fract(uv.y - u(52));
    col += phosphor * u(53) * smoothstep(0.0, 0.06, roll) * smoothstep(0.16, 0.06, roll);
#endif
    vec2 e = uv * (1.0 - uv);
    col *= clamp(pow(e.x * e.y * 40.0, 0.2), 0.0, 1.0);
    return blendEffect(src, col, k);
}

vec4 phosphorCompositeFragment() {
#if LUMORA_PHOSPHOR_GLASS
    vec2 glassUV = (gl_FragCoord.xy - lumoraTarget * 0.5) / vec2(u(61), u(62)) + 0.5;
    vec3 c = phosphorTube(glassUV, floor(glassUV * lumoraTarget) + 0.5).rgb;
#if LUMORA_BEZEL_SHEEN
    c += glassSheen(u(63), glassUV);
#endif
    return vec4(clamp(c, 0.0, 1.0), 1.0);
#else
    return phosphorTube(screenUV(), gl_FragCoord.xy);
#endif
}

#endif
