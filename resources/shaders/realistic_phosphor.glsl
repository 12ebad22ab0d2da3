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

#ifdef LUMORA_FRAGMENT_STAGE

// How strongly the beam excites the phosphor at a pixel: where the slide's brightness sits
// between the tube's background and its phosphor colour, so a paper-white tube with dark
// phosphor keeps a light slide light and its dark text dark.
float excitationOf(vec3 color) {
    float background = luminance(vec3(finiteOr(u(8), 0.0), finiteOr(u(9), 0.02), finiteOr(u(10), 0.09)));
    float phosphor = luminance(vec3(finiteOr(u(5), 0.0), finiteOr(u(6), 0.8), finiteOr(u(7), 0.4)));
    float span = phosphor - background;
    if (abs(span) < 0.05) {
        return luminance(color);
    }
    return clamp((luminance(color) - background) / span, 0.0, 1.0);
}

vec4 phosphorExcitationFragment() {
    float excitation = excitationOf(sourceExact(texture0).rgb);
    float overdrive = clampedOr(u(27), 0.0, 4.0, 0.0);
    float knee = clampedOr(u(28), 0.0, 1.0, 0.2);
    excitation += overdrive * max(excitation - knee, 0.0);
    float previous = texelFetch(texture1, ivec2(gl_FragCoord.xy), 0).r;
    float decay = 0.0;
    if (u(23) > 0.5) {
        float persistence = clampedOr(u(14), 0.001, 10.0, 0.12);
        decay = exp(-clampedOr(u(3), 0.0, 10.0, 0.0) / persistence);
    }
    return vec4(max(excitation, finiteOr(previous, 0.0) * decay), 0.0, 0.0, 1.0);
}

vec4 phosphorBlurFragment() {
    vec2 direction = vec2(finiteOr(u(2), 0.0), finiteOr(u(3), 0.0));
    float scale = clampedOr(u(4), 0.0, 64.0, 1.0) * (u(5) > 0.5 ? 2.0 : 1.0);
    vec2 stride = direction * scale / vec2(textureSize(texture0, 0));
    vec2 uv = screenUV();
    float weights[5] = float[5](0.227, 0.194, 0.121, 0.054, 0.016);
    float sum = texture(texture0, uv).r * weights[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(texture0, uv + stride * float(i)).r * weights[i];
        sum += texture(texture0, uv - stride * float(i)).r * weights[i];
    }
    return vec4(sum, 0.0, 0.0, 1.0);
}

vec4 phosphorCompositeFragment() {
#if defined(LUMORA_FULL_INTENSITY) && LUMORA_FULL_INTENSITY
    // At full intensity the tube replaces the picture, so the source is never read.
    const float k = 1.0;
    const vec4 src = vec4(0.0);
#else
    vec4 src = sourceExact(texture0);
    float k = unit(u(4));
    if (k <= 0.0) {
        return src;
    }
#endif
    float t = finiteOr(u(2), 0.0);
#if defined(LUMORA_MOTION)
    const bool motion = LUMORA_MOTION != 0;
#else
    bool motion = u(22) > 0.5;
#endif
    vec2 uv = screenUV();
    float curvature = clampedOr(u(18), 0.0, 1.0, 0.12) * (buffer1 > 0.5 ? 0.5 : 1.0);
    uv = barrel(uv, curvature * 1.5);
    if (motion) {
        float line = floor(uv.y * lumoraTarget.y);
        uv.x += (hash12(vec2(line, floor(t * 60.0))) - 0.5) * clampedOr(u(17), 0.0, 1.0, 0.01) * 0.01;
        float sync = clampedOr(u(29), 0.0, 1.0, 0.0);
        float band = fract(uv.y - t * clampedOr(u(30), 0.0, 10.0, 0.12));
        uv.x += sync * clampedOr(u(31), 0.0, 0.2, 0.012) * sin(band * 40.0) * smoothstep(0.0, 0.2, band) * smoothstep(0.4, 0.2, band);
    }
    vec3 phosphor = vec3(finiteOr(u(5), 0.0), finiteOr(u(6), 0.8), finiteOr(u(7), 0.4));
    vec3 background = vec3(finiteOr(u(8), 0.0), finiteOr(u(9), 0.02), finiteOr(u(10), 0.09));
    if (outsideUnit(uv)) {
        return blendEffect(src, vec3(0.0), k);
    }
    float emission = texture(texture1, uv).r;
    float bloomed = texture(texture2, uv).r;
    float rows = clampedOr(u(11), 8.0, 4096.0, 400.0);
    float raster = clampedOr(u(19), 0.0, 1.0, 1.0);
    float d = fract(uv.y * rows) - 0.5;
    float scan = mix(1.0, exp(-d * d * 10.0) * 1.3, clampedOr(u(12), 0.0, 1.0, 0.35) * raster);
    float column = mod(floor(gl_FragCoord.x), 3.0);
    float mask = mix(1.0, column < 1.0 ? 1.2 : 0.9, clampedOr(u(21), 0.0, 1.0, 0.25));
    float brightness = clampedOr(u(20), 0.0, 8.0, 1.1);
    float glow = emission * brightness * scan * mask + bloomed * clampedOr(u(13), 0.0, 4.0, 0.65) * 0.9;
    vec3 col = background + (phosphor - background) * glow;
    float n = hash12(gl_FragCoord.xy + fract(t * 5.3) * vec2(417.0, 239.0)) - 0.5;
    col += n * clampedOr(u(15), 0.0, 1.0, 0.03);
    if (motion) {
        col *= 1.0 + clampedOr(u(16), 0.0, 1.0, 0.02) * sin(t * 120.0);
        float roll = fract(uv.y - t * clampedOr(u(25), 0.0, 10.0, 0.16));
        col += phosphor * clampedOr(u(24), 0.0, 1.0, 0.35) * 0.08 * smoothstep(0.0, 0.06, roll) * smoothstep(0.16, 0.06, roll);
    }
    vec2 e = uv * (1.0 - uv);
    col *= clamp(pow(e.x * e.y * 40.0, 0.2), 0.0, 1.0);
    return blendEffect(src, col, k);
}

#endif
