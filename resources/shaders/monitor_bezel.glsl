// The monitor around the picture: a plastic case of the bezel colour, lit from above, whose
// inner bevel catches a soft reflection of the screen (read from the content's mipmaps), and
// a rounded glass screen with an optional sheen.
//
// Bezel block: 0,1 destination size; 2 inner scale; 3 the picture's width ÷ height;
// 4 depth; 5-7 colour; 8 reflection softness; 9 glass reflection.

#ifdef LUMORA_FRAGMENT_STAGE

float roundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

vec4 monitorBezelFragment() {
    vec2 size = lumoraTarget;
    float inner = clampedOr(u(2), 0.1, 1.0, 0.88);
    float aspect = clampedOr(u(3), 0.05, 20.0, 16.0 / 9.0);
    float depth = clampedOr(u(4), 0.0, 1.0, 0.5);
    vec3 color = vec3(finiteOr(u(5), 0.09), finiteOr(u(6), 0.09), finiteOr(u(7), 0.1));
    float softness = clampedOr(u(8), 0.0, 1.0, 0.5);
    float glass = clampedOr(u(9), 0.0, 1.0, 0.0);
    vec2 screen = aspect > size.x / size.y ? vec2(size.x * inner, size.x * inner / aspect)
                                           : vec2(size.y * inner * aspect, size.y * inner);
    vec2 p = gl_FragCoord.xy - size * 0.5;
    float radius = min(screen.x, screen.y) * 0.045;
    float edge = roundedBox(p, screen * 0.5, radius);
    vec2 glassUV = p / screen + 0.5;
    // One lookup serves the glass and the case, since both sides of the branch below are
    // run: the picture at the level its scale picks (as an implicit lookup would), the
    // reflection at a blurred level. Inside the glass variant (drawn only where every pixel
    // is glass) the level is the same for the whole draw, which the rasteriser samples far
    // faster than a level that may change from pixel to pixel.
    vec2 levels = vec2(textureSize(texture0, 0)) / screen;
#if defined(LUMORA_BEZEL_GLASS) && LUMORA_BEZEL_GLASS
    const bool onGlass = true;
    vec3 seen = textureLod(texture0, glassUV, log2(max(levels.x, levels.y))).rgb;
#else
    bool onGlass = edge <= 0.0;
    float lod = onGlass ? log2(max(levels.x, levels.y)) : mix(1.0, 7.0, softness);
    vec3 seen = textureLod(texture0, onGlass ? glassUV : clamp(glassUV, 0.0, 1.0), lod).rgb;
#endif
    if (onGlass) {
        vec3 c = seen;
        float sheen = smoothstep(0.55, 0.0, length((glassUV - vec2(0.22, 0.12)) * vec2(1.0, 1.6)));
        c += glass * 0.22 * sheen;
        c *= mix(0.75, 1.0, smoothstep(0.0, max(size.y * 0.012, 1.0), -edge));
        return vec4(clamp(c, 0.0, 1.0), 1.0);
    }
    float scaleY = size.y / 720.0;
    float bevelWidth = mix(4.0, 34.0, depth) * scaleY;
    float bevel = 1.0 - smoothstep(0.0, bevelWidth, edge);
    float facing = normalize(p + vec2(1e-3)).y;
    vec3 body = color * (0.8 + 0.35 * (1.0 - gl_FragCoord.y / size.y));
    body *= 1.0 + bevel * facing * (0.2 + 0.5 * depth);
    body += seen * bevel * (0.15 + 0.25 * depth);
    float rim = exp(-edge / max(1.5 * scaleY, 0.5)) * 0.25;
    body += vec3(rim * 0.4);
    return vec4(clamp(body, 0.0, 1.0), 1.0);
}

#endif
