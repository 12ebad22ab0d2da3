// The monitor around the picture: a plastic case of the bezel colour, lit from above, whose
// inner bevel catches a soft reflection of the screen, and a rounded glass screen with an
// optional sheen.
//
// Bezel block: 0,1 destination size; 2 inner scale; 3 the picture's width ÷ height;
// 4 depth; 5-7 colour; 8 reflection softness; 9 glass reflection; 10 the region drawn (0 or
// absent: decided pixel by pixel; 1: glass away from its edge; 2: case away from the bevel;
// 3: glass near its edge; 4: case near the bevel).
// Textures: 0 the picture; 1 its reflection, blurred by bezelReflectionFragment.
//
// A software rasteriser runs every side of every branch, so the renderer draws the bezel in
// regions, each with the variant (LUMORA_BEZEL_REGION, same codes as index 10) that holds
// only what that region needs: the glass away from its rounded edge is one lookup of the
// picture, the case away from the bevel no lookup at all, the glass near its edge and the
// bevel each only their own side, and only a thin line along the edge and the rounded
// corners decide pixel by pixel. Every variant computes what the pixel-by-pixel one computes
// there, to the bit. LUMORA_BEZEL_SHEEN 0 leaves out of the glass variant the sheen, which
// adds exactly 0 when the glass reflection is 0.

#ifdef LUMORA_FRAGMENT_STAGE

#ifndef LUMORA_BEZEL_REGION
#define LUMORA_BEZEL_REGION 0
#endif
#ifndef LUMORA_BEZEL_SHEEN
#define LUMORA_BEZEL_SHEEN 1
#endif

float roundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

// What the case's bevel reflects: the picture blurred as a mipmap level of this target's
// scale would hold it, each texel the mean of the picture's texels under it. Pairs of texels
// are averaged by one filtered lookup between them, so a footprint of 2^n texels costs
// 2^(n-1) lookups a side; the bezel reads only the border of this texture, so only that is
// drawn.
vec4 bezelReflectionFragment() {
    vec2 source = vec2(textureSize(texture0, 0));
    vec2 footprint = source / lumoraTarget;
    ivec2 taps = ivec2(clamp(ceil(footprint * 0.5), vec2(1.0), vec2(64.0)));
    vec2 spacing = footprint / vec2(taps);
    vec2 start = floor(gl_FragCoord.xy) * footprint;
    vec3 sum = vec3(0.0);
    for (int y = 0; y < 64; ++y) {
        if (y >= taps.y) {
            break;
        }
        for (int x = 0; x < 64; ++x) {
            if (x >= taps.x) {
                break;
            }
            vec2 at = start + (vec2(float(x), float(y)) + 0.5) * spacing;
            sum += textureLod(texture0, at / source, 0.0).rgb;
        }
    }
    return vec4(sum / float(taps.x * taps.y), 1.0);
}

vec4 monitorBezelFragment() {
    vec2 size = lumoraTarget;
    float inner = clampedOr(u(2), 0.1, 1.0, 0.88);
    float aspect = clampedOr(u(3), 0.05, 20.0, 16.0 / 9.0);
    float depth = clampedOr(u(4), 0.0, 1.0, 0.5);
    vec3 color = vec3(finiteOr(u(5), 0.09), finiteOr(u(6), 0.09), finiteOr(u(7), 0.1));
    float glass = clampedOr(u(9), 0.0, 1.0, 0.0);
    vec2 screen = aspect > size.x / size.y ? vec2(size.x * inner, size.x * inner / aspect)
                                           : vec2(size.y * inner * aspect, size.y * inner);
    vec2 p = gl_FragCoord.xy - size * 0.5;
    vec2 glassUV = p / screen + 0.5;
#if LUMORA_BEZEL_REGION == 1
    vec3 c = textureLod(texture0, glassUV, 0.0).rgb;
#if LUMORA_BEZEL_SHEEN
    c += glassSheen(glass, glassUV);
#endif
    return vec4(clamp(c, 0.0, 1.0), 1.0);
#else
    float radius = min(screen.x, screen.y) * 0.045;
    float edge = roundedBox(p, screen * 0.5, radius);
#if LUMORA_BEZEL_REGION == 0
    bool onGlass = edge <= 0.0;
#else
    const bool onGlass = LUMORA_BEZEL_REGION == 3;
#endif
    if (onGlass) {
        vec3 c = textureLod(texture0, glassUV, 0.0).rgb;
        c += glassSheen(glass, glassUV);
        c *= mix(0.75, 1.0, smoothstep(0.0, max(size.y * 0.012, 1.0), -edge));
        return vec4(clamp(c, 0.0, 1.0), 1.0);
    }
    float scaleY = size.y / 720.0;
    vec3 body = color * (0.8 + 0.35 * (1.0 - gl_FragCoord.y / size.y));
#if LUMORA_BEZEL_REGION == 0 || LUMORA_BEZEL_REGION == 4
    // Past the bevel's width `bevel` is 0 and these two lines leave the body as it is.
    float bevelWidth = mix(4.0, 34.0, depth) * scaleY;
    float bevel = 1.0 - smoothstep(0.0, bevelWidth, edge);
    float facing = normalize(p + vec2(1e-3)).y;
    vec3 seen = textureLod(texture1, clamp(glassUV, 0.0, 1.0), 0.0).rgb;
    body *= 1.0 + bevel * facing * (0.2 + 0.5 * depth);
    body += seen * bevel * (0.15 + 0.25 * depth);
#endif
    float rim = exp(-edge / max(1.5 * scaleY, 0.5)) * 0.25;
    body += vec3(rim * 0.4);
    return vec4(clamp(body, 0.0, 1.0), 1.0);
#endif
}

#endif
