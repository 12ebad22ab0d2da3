// Screen effects, transitions and the ending fade of Lumora's GPU renderer (GLSL 3.30 core).
//
// Every program is this text (joined with realistic_phosphor.glsl and monitor_bezel.glsl)
// plus a generated main calling one named function. The vertex stage sees
// LUMORA_VERTEX_STAGE, the fragment stage LUMORA_FRAGMENT_STAGE.
//
// Bindings of every pass: texture0..texture2, buffer0 (the float block of the pass),
// buffer1 (1.0 when the monitor bezel frames the picture) and lumoraTarget (the target's
// size in pixels). Texture row 0 is the image's top row, so screen coordinates below have
// y growing downwards, as on the slide.
//
// Rules every effect keeps: at intensity 0 the output is the input, texel for texel; every
// loop has a fixed cap whatever the uniforms say; a uniform that is not finite falls back to
// a harmless value, so outside input can at worst darken a pass, never hang it. A standalone
// effect's block ends with its intensity, the crt and tft blocks hold it at 3: the renderer
// draws a pass whose intensity is not above 0 as a plain copy instead.
//
// Branches a pass settles before it is drawn are preprocessor variants, because a software
// rasteriser runs both sides of every branch: LUMORA_SOURCE_MATCHES (1 when the source has
// the target's size), LUMORA_TRANSITION_MODE (the mode code of a transition pass) and
// LUMORA_MOTION (the phosphor composite's motion flag) and LUMORA_FULL_INTENSITY (1 when the
// phosphor composite's intensity is 1 or more). Without them the branch is taken at run time.

uniform sampler2D texture0;
uniform sampler2D texture1;
uniform sampler2D texture2;
uniform float buffer0[64];
uniform float buffer1;
uniform vec2 lumoraTarget;

const float PI = 3.14159265;
const float TAU = 6.28318531;

float u(int i) { return buffer0[i]; }
bool isFinite(float v) { return !(isnan(v) || isinf(v)); }
float finiteOr(float v, float fallback) { return isFinite(v) ? v : fallback; }
// 0…1; not a number gives 0.
float unit(float v) { return v > 0.0 ? min(v, 1.0) : 0.0; }
float clampedOr(float v, float lo, float hi, float fallback) {
    return isFinite(v) ? clamp(v, lo, hi) : fallback;
}
// A loop count from a uniform: 0 for nonsense, never above the cap.
int cappedCount(float v, int cap) { return v >= 1.0 ? int(min(v, float(cap))) : 0; }

float hash12(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}
vec2 hash22(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * vec3(0.1031, 0.1030, 0.0973));
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.xx + p3.yz) * p3.zy);
}
vec3 hue(float h) {
    return clamp(abs(mod(h * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
}

// ---------------------------------------------------------------- fireworks particles

// Each firework particle shines with a small core and a long soft tail, tail(d), d measured
// in slide heights. Summing every particle at every pixel is what made the effect costly, so
// the sum is split at FIREWORKS_REACH: each particle is drawn as a quad that far around it,
// adding its core and tail(d) - tail(reach) (fireworksParticleFragment); what is left,
// tail(max(d, reach)), never changes faster than the reach, so it is summed over every
// particle at an eighth of the size and read filtered (fireworksHaloFragment).
const float FIREWORKS_REACH = 0.05;
const int FIREWORKS_MAX_EXPLOSIONS = 8;
const int FIREWORKS_MAX_PARTICLES = 96;

float fireworksTail(float d) { return 0.00002 / (d * d + 0.00002) * 0.5; }

struct Explosion {
    vec2 centre;
    vec3 light;  // colour times how much of it is left
    float age;
    float cycle;
};

// Explosion e at time t; each one bursts every 2.2 s somewhere new.
Explosion fireworksExplosion(int e, float t) {
    const float period = 2.2;
    float shifted = t + float(e) * 0.73 + 0.6;
    Explosion x;
    x.cycle = floor(shifted / period);
    x.age = fract(shifted / period) * period;
    x.centre = vec2(0.15 + 0.7 * hash12(vec2(float(e), x.cycle)),
                    0.12 + 0.4 * hash12(vec2(x.cycle, float(e) + 5.0)));
    vec3 color = mix(hue(hash12(vec2(float(e) * 3.0, x.cycle))), vec3(1.0), 0.25);
    x.light = color * (1.0 - x.age / period);
    return x;
}

// Where particle i of `particles` thrown by explosion e is now, in screen coordinates.
vec2 fireworksParticle(Explosion x, int e, int i, int particles) {
    float angle = float(i) / float(particles) * TAU + hash12(vec2(float(i), x.cycle)) * 0.3;
    float speed = 0.12 + 0.08 * hash12(vec2(float(i), float(e) + x.cycle));
    return x.centre + vec2(cos(angle), sin(angle)) * speed * x.age + vec2(0.0, 0.05 * x.age * x.age);
}

// ---------------------------------------------------------------- stars

// The starfield's layers: layer l of `layers` holds at most one star in each square cell of a
// grid `scale` cells to the slide's height, shifted by `offset` cells; the layers drift nearer
// over time, their cells and stars growing, fading in and out.
struct StarLayer {
    float scale;
    float size;  // a star's radius, in cells
    float fade;
    vec2 offset;
};

StarLayer starLayer(int l, int layers, float t, float reps) {
    float depth = fract(float(l) / float(layers) + t * 0.05);
    StarLayer layer;
    layer.scale = reps * mix(1.0, 0.08, depth);
    layer.size = mix(0.02, 0.09, depth);
    layer.fade = smoothstep(0.0, 0.25, depth) * smoothstep(1.0, 0.85, depth);
    layer.offset = vec2(float(l) * 17.13);
    return layer;
}

#ifdef LUMORA_VERTEX_STAGE
// One triangle covering the target, from the vertex index alone.
void fullscreenVertex() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}

flat out vec2 particleCentre;
flat out vec3 particleLight;

// One firework particle per instance (explosion-major, FIREWORKS_MAX_PARTICLES each) as a
// four-vertex strip reaching FIREWORKS_REACH around it; instances past the block's counts
// collapse to nothing. Block: the fireworks block.
void fireworksParticleVertex() {
    int explosions = cappedCount(u(3), FIREWORKS_MAX_EXPLOSIONS);
    int particles = cappedCount(u(4), FIREWORKS_MAX_PARTICLES);
    int e = gl_InstanceID / FIREWORKS_MAX_PARTICLES;
    int i = gl_InstanceID - e * FIREWORKS_MAX_PARTICLES;
    particleCentre = vec2(0.0);
    particleLight = vec3(0.0);
    if (e >= explosions || i >= particles) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        return;
    }
    Explosion x = fireworksExplosion(e, finiteOr(u(2), 0.0));
    particleCentre = fireworksParticle(x, e, i, particles);
    particleLight = x.light;
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vec2 reach = vec2(FIREWORKS_REACH * lumoraTarget.y / lumoraTarget.x, FIREWORKS_REACH);
    gl_Position = vec4((particleCentre + corner * reach) * 2.0 - 1.0, 0.0, 1.0);
}

flat out vec2 starCentre;
flat out vec4 starLight;
flat out vec2 starMapping;

// One star cell per instance as a four-vertex strip around its star: layer-major, each layer
// a grid of buffer0[7] × buffer0[8] cells from the first cell on screen. Cells without a star
// and cells past the screen collapse to nothing. Block: the starfield block, then the grid.
void starVertex() {
    int layers = cappedCount(u(4), 32);
    float density = clampedOr(u(5), 0.0, 1.0, 0.15);
    float reps = clampedOr(u(3), 1.0, 200.0, 30.0);
    int columns = max(int(u(7)), 1);
    int rows = max(int(u(8)), 1);
    int l = gl_InstanceID / (columns * rows);
    int inLayer = gl_InstanceID - l * columns * rows;
    float aspect = lumoraTarget.x / lumoraTarget.y;
    starCentre = vec2(0.0);
    starLight = vec4(0.0);
    starMapping = vec2(1.0, 0.0);
    gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
    if (l >= layers) {
        return;
    }
    StarLayer layer = starLayer(l, layers, finiteOr(u(2), 0.0), reps);
    vec2 first = floor(vec2(-0.5 * aspect, -0.5) * layer.scale + layer.offset);
    vec2 last = floor(vec2(0.5 * aspect, 0.5) * layer.scale + layer.offset);
    vec2 cell = first + vec2(float(inLayer - (inLayer / columns) * columns), float(inLayer / columns));
    if (cell.x > last.x || cell.y > last.y) {
        return;
    }
    vec2 h = hash22(cell + float(l) * 3.1);
    if (!(h.x < density)) {
        return;
    }
    starCentre = cell + 0.5 + (h - 0.5) * 0.5;
    starLight = vec4(layer.fade * 1.5, layer.size, h.y, 0.0);
    starMapping = vec2(layer.scale, layer.offset.x);
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    // Back from cells to screen coordinates, a pixel wider so no edge fragment is lost.
    vec2 p = starCentre + corner * (layer.size + 2.0 * layer.scale / lumoraTarget.y);
    vec2 uv = (p - layer.offset) / layer.scale / vec2(aspect, 1.0) + 0.5;
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef LUMORA_FRAGMENT_STAGE

vec2 screenUV() { return gl_FragCoord.xy / lumoraTarget; }
float aspectRatio() { return lumoraTarget.x / lumoraTarget.y; }

// The input at this fragment: the texel itself when sizes match, so a pass that leaves the
// picture alone copies it exactly.
vec4 sourceExact(sampler2D t) {
#if defined(LUMORA_SOURCE_MATCHES)
#if LUMORA_SOURCE_MATCHES
    return texelFetch(t, ivec2(gl_FragCoord.xy), 0);
#else
    return texture(t, screenUV());
#endif
#else
    if (textureSize(t, 0) == ivec2(lumoraTarget)) {
        return texelFetch(t, ivec2(gl_FragCoord.xy), 0);
    }
    return texture(t, screenUV());
#endif
}

// The source unchanged: what a chain that leaves the picture alone draws.
vec4 copyFragment() { return sourceExact(texture0); }

float valueNoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 s = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash12(i), hash12(i + vec2(1, 0)), s.x),
               mix(hash12(i + vec2(0, 1)), hash12(i + vec2(1, 1)), s.x), s.y);
}
float luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
bool outsideUnit(vec2 uv) { return any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0))); }
// Barrel distortion of a tube face; 0 leaves the picture flat.
vec2 barrel(vec2 uv, float amount) {
    vec2 c = uv * 2.0 - 1.0;
    c.x *= 1.0 + c.y * c.y * amount * 0.3;
    c.y *= 1.0 + c.x * c.x * amount * 0.4;
    return c * 0.5 + 0.5;
}
// The light the bezel's glass reflects at a point of its screen (0…1 across it), for a glass
// reflection of `glass` (0…1).
float glassSheen(float glass, vec2 glassUV) {
    return glass * 0.22 *
           smoothstep(0.55, 0.0, length((glassUV - vec2(0.22, 0.12)) * vec2(1.0, 1.6)));
}
// Blends the effect's colour over the input by the intensity (already known to be > 0).
vec4 blendEffect(vec4 src, vec3 effect, float intensity) {
    return mix(src, vec4(clamp(effect, 0.0, 1.0), 1.0), intensity);
}
// How much of a generated backdrop shows through: where the slide is dark.
float darkness(vec3 c, float threshold) {
    float t = clampedOr(threshold, 0.0, 1.0, 0.4);
    return 1.0 - smoothstep(t * 0.5, t + 0.05, luminance(c));
}

// ---------------------------------------------------------------- crt

vec4 crtFragment() {
    vec4 src = sourceExact(texture0);
    float k = unit(u(3));
    if (k <= 0.0) {
        return src;
    }
    float t = finiteOr(u(2), 0.0);
    vec2 px = 1.0 / lumoraTarget;
    vec2 curve = vec2(clampedOr(u(4), 1.0, 1000.0, 13.0), clampedOr(u(5), 1.0, 1000.0, 11.0));
    vec2 c = screenUV() * 2.0 - 1.0;
    vec2 bend = abs(c.yx) / curve;
    c += c * bend * bend;
    vec2 uv = c * 0.5 + 0.5;

    float fringe = clampedOr(u(6), 0.0, 10.0, 0.1) * 6.0;
    vec3 col;
    col.r = texture(texture0, uv + vec2(fringe, 0.0) * px).r;
    col.g = texture(texture0, uv).g;
    col.b = texture(texture0, uv - vec2(fringe, 0.0) * px).b;
    col += texture(texture0, uv - vec2(clampedOr(u(7), 0.0, 10.0, 0.75) * 10.0, 0.0) * px).rgb *
           clampedOr(u(8), 0.0, 1.0, 0.1);
    // A halo around bright parts, strongest on dark ground (texture1: crtBloomFragment).
    vec3 bloom = texture(texture1, uv).rgb;
    col += bloom * clampedOr(u(25), 0.0, 1.0, 0.004) * 60.0 * (1.0 - luminance(col));
    col = mix(col, col * col, clampedOr(u(9), 0.0, 1.0, 0.4) * 0.6);
    col *= vec3(finiteOr(u(12), 1.0), finiteOr(u(13), 1.0), finiteOr(u(14), 1.0));

    float period = clampedOr(u(17), 1.0, 64.0, 4.0);
    float row = uv.y * lumoraTarget.y;
    float scan = 0.5 + 0.5 * cos(row / period * TAU);
    col *= 1.0 - clampedOr(u(15), 0.0, 1.0, 0.2) * scan *
                     (1.0 - clampedOr(u(16), 0.0, 1.0, 0.35) * luminance(col));
    float grille = clampedOr(u(19), 1.0, 64.0, 2.0);
    float column = mod(floor(gl_FragCoord.x / grille), 3.0);
    vec3 mask = vec3(column < 0.5 ? 1.0 : 0.55, (column > 0.5 && column < 1.5) ? 1.0 : 0.55,
                     column > 1.5 ? 1.0 : 0.55);
    col *= mix(vec3(1.0), mask * 1.25, clampedOr(u(18), 0.0, 1.0, 0.3));

    float vig = uv.x * uv.y * (1.0 - uv.x) * (1.0 - uv.y);
    vig = clamp(pow(max(clampedOr(u(11), 0.0, 1000.0, 20.0) * vig, 0.0),
                    clampedOr(u(10), 0.0, 10.0, 0.4)), 0.0, 1.0);
    col *= vig;
    col *= 1.0 + clampedOr(u(20), 0.0, 1.0, 0.0) * sin(t * clampedOr(u(21), 0.0, 240.0, 15.0) * TAU);
    float n = hash12(gl_FragCoord.xy + fract(t * 7.31) * vec2(913.0, 421.0)) - 0.5;
    col += n * (clampedOr(u(22), 0.0, 1.0, 0.25) * luminance(col) * 0.5 +
                clampedOr(u(23), 0.0, 1.0, 0.25) * 0.08);
    col *= clampedOr(u(26), 0.0, 1.0, 1.0);
    if (outsideUnit(uv) && u(27) > 0.5) {
        col = vec3(0.0);
    }
    return blendEffect(src, col, k);
}

// The crt halo: a ring of twelve samples around each point, drawn once into a target a
// quarter of the crt target's size, which the crt pass reads with one filtered lookup
// instead of twelve per pixel. The ring is measured in pixels of the crt target (0, 1).
vec4 crtBloomFragment() {
    vec2 px = 1.0 / max(vec2(finiteOr(u(0), 1.0), finiteOr(u(1), 1.0)), vec2(1.0));
    vec2 uv = screenUV();
    float spread = clampedOr(u(24), 0.0, 64.0, 8.0);
    vec3 bloom = vec3(0.0);
    for (int j = 0; j < 12; ++j) {
        float a = float(j) * TAU / 12.0;
        bloom += texture(texture0, uv + vec2(cos(a), sin(a)) * spread * px).rgb;
    }
    return vec4(bloom / 12.0, 1.0);
}

// ---------------------------------------------------------------- tft

vec4 tftFragment() {
    vec4 src = sourceExact(texture0);
    float k = unit(u(3));
    if (k <= 0.0) {
        return src;
    }
    float size = clampedOr(u(2), 1.0, 64.0, 4.0);
    vec2 cell = floor(gl_FragCoord.xy / size);
    vec3 c = texture(texture0, (cell + 0.5) * size / lumoraTarget).rgb;
    vec2 f = fract(gl_FragCoord.xy / size);
    float third = floor(f.x * 3.0);
    vec3 stripe = third < 1.0 ? vec3(1.0, 0.3, 0.3) : third < 2.0 ? vec3(0.3, 1.0, 0.3) : vec3(0.3, 0.3, 1.0);
    float gap = (size >= 3.0 && (f.x < 0.12 || f.y < 0.12)) ? 0.6 : 1.0;
    vec3 effect = c * mix(vec3(1.0), stripe * 1.4, 0.55) * gap;
    return blendEffect(src, effect, k);
}

// ---------------------------------------------------------------- standalone effects

vec4 negativeFragment() {
    vec4 src = sourceExact(texture0);
    float k = unit(u(2));
    if (k <= 0.0) {
        return src;
    }
    return mix(src, vec4(vec3(src.a) - src.rgb, src.a), k);
}

vec4 sinInterferenceFragment() {
    vec4 src = sourceExact(texture0);
    float k = unit(u(3));
    if (k <= 0.0) {
        return src;
    }
    float t = finiteOr(u(2), 0.0);
    vec2 uv = screenUV();
    float wave = sin(uv.y * 60.0 + t * 5.0) * 0.006 + sin(uv.y * 9.0 - t * 1.7) * 0.01;
    vec3 c = texture(texture0, uv + vec2(wave, 0.0)).rgb;
    float bands = 0.85 + 0.15 * sin(uv.y * 420.0 + uv.x * 30.0 + t * 25.0);
    float bar = smoothstep(0.0, 0.08, fract(uv.y * 0.8 - t * 0.15)) * (1.0 - smoothstep(0.08, 0.2, fract(uv.y * 0.8 - t * 0.15)));
    return blendEffect(src, c * bands + vec3(0.1, 0.12, 0.1) * bar, k);
}

float bayer4(ivec2 p) {
    int i = (p.y & 3) * 4 + (p.x & 3);
    float m[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0, 3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
    return (m[i] + 0.5) / 16.0;
}

vec4 ditherFragment() {
    vec4 src = sourceExact(texture0);
    float k = unit(u(3));
    if (k <= 0.0) {
        return src;
    }
    float levels = floor(clampedOr(u(2), 2.0, 64.0, 2.0));
    ivec2 cell = ivec2(gl_FragCoord.xy / 2.0);
    vec3 c = texture(texture0, (vec2(cell) * 2.0 + 1.0) / lumoraTarget).rgb;
    vec3 d = floor(c * (levels - 1.0) + bayer4(cell)) / (levels - 1.0);
    return blendEffect(src, d, k);
}

vec4 betterCrtFragment() {
    vec4 src = sourceExact(texture0);
    float k = unit(u(4));
    if (k <= 0.0) {
        return src;
    }
    vec2 uv = barrel(screenUV(), clampedOr(u(2), 0.0, 2.0, 0.25));
    if (outsideUnit(uv)) {
        return blendEffect(src, vec3(0.0), k);
    }
    vec3 c = texture(texture0, uv).rgb;
    float scan = 0.5 + 0.5 * cos(uv.y * lumoraTarget.y * PI);
    c *= 1.0 - clampedOr(u(3), 0.0, 1.0, 0.5) * scan * 0.8;
    c *= 1.15;
    vec2 e = uv * (1.0 - uv);
    c *= clamp(pow(e.x * e.y * 30.0, 0.3), 0.0, 1.0);
    return blendEffect(src, c, k);
}

vec4 retroTerminalFragment() {
    vec4 src = sourceExact(texture0);
    float k = unit(u(7));
    if (k <= 0.0) {
        return src;
    }
    vec2 uv = barrel(screenUV(), clampedOr(u(2), 0.0, 2.0, 0.25));
    if (outsideUnit(uv)) {
        return blendEffect(src, vec3(0.0), k);
    }
    vec3 phosphor = vec3(finiteOr(u(4), 0.0), finiteOr(u(5), 0.8), finiteOr(u(6), 0.6));
    float l = luminance(texture(texture0, uv).rgb);
    float halo = 0.0;
    for (int j = 0; j < 8; ++j) {
        float a = float(j) * TAU / 8.0;
        halo += luminance(texture(texture0, uv + vec2(cos(a), sin(a)) * 3.0 / lumoraTarget).rgb);
    }
    vec3 c = phosphor * (pow(l, 0.8) * 1.2 + halo / 8.0 * 0.35) + phosphor * 0.03;
    float scan = 0.5 + 0.5 * cos(uv.y * lumoraTarget.y * PI);
    c *= 1.0 - clampedOr(u(3), 0.0, 1.0, 0.5) * scan * 0.7;
    return blendEffect(src, c, k);
}

vec4 matrixRainFragment() {
    vec4 src = sourceExact(texture0);
    float k = unit(u(5));
    if (k <= 0.0) {
        return src;
    }
    float t = finiteOr(u(2), 0.0);
    float speed = clampedOr(u(3), 0.0, 20.0, 1.0);
    float cellSize = max(8.0, lumoraTarget.y / 48.0);
    vec2 cell = floor(gl_FragCoord.xy / cellSize);
    float rows = lumoraTarget.y / cellSize;
    float rate = (0.6 + hash12(vec2(cell.x, 3.0)) * 1.4) * speed * 8.0;
    float head = mod(t * rate + hash12(vec2(cell.x, 11.0)) * (rows + 24.0), rows + 24.0);
    float behind = head - cell.y;
    float trail = 6.0 + hash12(vec2(cell.x, 5.0)) * 14.0;
    float glow = behind >= 0.0 && behind < trail ? 1.0 - behind / trail : 0.0;
    vec2 sub = floor(fract(gl_FragCoord.xy / cellSize) * vec2(3.0, 5.0));
    float glyphSeed = floor(t * speed * 3.0 + hash12(cell) * 7.0);
    float bit = step(0.45, hash12(cell * 7.0 + sub + glyphSeed * 13.0));
    vec3 rain = mix(vec3(0.1, 0.95, 0.35), vec3(0.85, 1.0, 0.9), step(behind, 0.5)) * glow * bit;
    vec3 c = src.rgb + rain * darkness(src.rgb, u(4));
    return blendEffect(src, c, k);
}

vec3 brightBlur(vec2 uv, float dim, float bright, float radius) {
    vec3 sum = vec3(0.0);
    for (int ring = 1; ring <= 2; ++ring) {
        for (int j = 0; j < 8; ++j) {
            float a = (float(j) + 0.5 * float(ring)) * TAU / 8.0;
            vec3 c = texture(texture0, uv + vec2(cos(a), sin(a)) * radius * float(ring) / lumoraTarget).rgb;
            sum += c * smoothstep(dim, max(bright, dim + 0.001), luminance(c));
        }
    }
    return sum / 16.0;
}

// The bright parts' halo of the glow effects, drawn once into a target a fraction of the
// effect's size, which the effect reads with one filtered lookup instead of sixteen
// thresholded ones per pixel. Block: 0 dim cutoff, 1 bright cutoff.
vec4 glowHaloFragment() {
    float dim = clampedOr(u(0), 0.0, 1.0, 0.35);
    float bright = clampedOr(u(1), 0.0, 1.0, 0.65);
    return vec4(brightBlur(screenUV(), dim, bright, lumoraTarget.y / 120.0), 1.0);
}

vec4 glowFragment() {
    vec4 src = sourceExact(texture0);
    float k = unit(u(4));
    if (k <= 0.0) {
        return src;
    }
    vec3 c = src.rgb + texture(texture1, screenUV()).rgb * 1.6;
    return blendEffect(src, c, k);
}

vec4 glowRgbSplitFragment() {
    vec4 src = sourceExact(texture0);
    float k = unit(u(6));
    if (k <= 0.0) {
        return src;
    }
    float t = finiteOr(u(2), 0.0);
    float split = clampedOr(u(5), 0.0, 1.0, 0.05) * (0.08 + 0.02 * sin(t * 2.0));
    vec2 uv = screenUV();
    vec2 dir = (uv - 0.5) * split;
    vec3 c = vec3(texture(texture0, uv + dir).r, texture(texture0, uv).g, texture(texture0, uv - dir).b);
    c += texture(texture1, uv).rgb * 1.4;
    return blendEffect(src, c, k);
}

vec4 snowFragment() {
    vec4 src = sourceExact(texture0);
    float k = unit(u(3));
    if (k <= 0.0) {
        return src;
    }
    float t = finiteOr(u(2), 0.0);
    float n = hash12(floor(gl_FragCoord.xy / 2.0) + fract(t * 3.7) * vec2(1731.0, 977.0));
    float line = 0.9 + 0.1 * sin(screenUV().y * 800.0 + t * 40.0);
    vec3 c = mix(src.rgb, vec3(n), 0.45) * line;
    return blendEffect(src, c, k);
}

vec3 stars(vec2 uv, float t, float repeats, float layerCount, float threshold, bool colored) {
    int layers = cappedCount(layerCount, 32);
    float density = clampedOr(threshold, 0.0, 1.0, 0.15);
    float reps = clampedOr(repeats, 1.0, 200.0, 30.0);
    vec3 sum = vec3(0.0);
    vec2 p0 = (uv - 0.5) * vec2(aspectRatio(), 1.0);
    for (int l = 0; l < 32; ++l) {
        if (l >= layers) {
            break;
        }
        float depth = fract(float(l) / float(layers) + t * 0.05);
        float scale = reps * mix(1.0, 0.08, depth);
        vec2 p = p0 * scale + float(l) * 17.13;
        vec2 cell = floor(p);
        vec2 h = hash22(cell + float(l) * 3.1);
        if (h.x < density) {
            float d = length(fract(p) - 0.5 - (h - 0.5) * 0.5);
            float size = mix(0.02, 0.09, depth);
            float bright = smoothstep(size, 0.0, d) * smoothstep(0.0, 0.25, depth) * smoothstep(1.0, 0.85, depth);
            vec3 tint = colored ? mix(vec3(1.0), hue(h.y), 0.75) : vec3(1.0);
            sum += tint * bright * 1.5;
        }
    }
    return sum;
}

vec4 starfieldFragment() {
    vec4 src = sourceExact(texture0);
    float k = unit(u(6));
    if (k <= 0.0) {
        return src;
    }
    vec3 s = stars(screenUV(), finiteOr(u(2), 0.0), u(3), u(4), u(5), false);
    return blendEffect(src, src.rgb + s * darkness(src.rgb, 0.4), k);
}

vec4 starfieldColorsFragment() {
    vec4 src = sourceExact(texture0);
    float k = unit(u(6));
    if (k <= 0.0) {
        return src;
    }
    vec3 s = stars(screenUV(), finiteOr(u(2), 0.0), u(3), u(4), u(5), true);
    return blendEffect(src, src.rgb + s * darkness(src.rgb, 0.4), k);
}

flat in vec2 starCentre;
flat in vec4 starLight;
flat in vec2 starMapping;

// One star, added into a cleared half-float target; LUMORA_STARS_COLORED tints it.
vec4 starFragment() {
    vec2 p = (screenUV() - 0.5) * vec2(aspectRatio(), 1.0) * starMapping.x + starMapping.y;
    float d = length(p - starCentre);
#if defined(LUMORA_STARS_COLORED) && LUMORA_STARS_COLORED
    vec3 tint = mix(vec3(1.0), hue(starLight.z), 0.75);
#else
    vec3 tint = vec3(1.0);
#endif
    return vec4(tint * smoothstep(starLight.y, 0.0, d) * starLight.x, 0.0);
}

// Either starfield over the slide, its stars drawn beforehand into texture1 (starFragment).
vec4 starfieldLitFragment() {
    vec4 src = sourceExact(texture0);
    float k = unit(u(6));
    if (k <= 0.0) {
        return src;
    }
    vec3 s = texelFetch(texture1, ivec2(gl_FragCoord.xy), 0).rgb;
    return blendEffect(src, src.rgb + s * darkness(src.rgb, 0.4), k);
}

vec4 mnoiseFragment() {
    vec4 src = sourceExact(texture0);
    float k = unit(u(3));
    if (k <= 0.0) {
        return src;
    }
    float t = finiteOr(u(2), 0.0);
    vec2 p = screenUV() * vec2(aspectRatio(), 1.0) * 6.0;
    float n = 0.0;
    float amp = 0.5;
    for (int o = 0; o < 4; ++o) {
        n += valueNoise(p + vec2(t * 0.4, -t * 0.3) * float(o + 1)) * amp;
        p *= 2.1;
        amp *= 0.5;
    }
    vec3 c = src.rgb * (0.7 + 0.6 * n) + vec3(0.05, 0.07, 0.06) * n;
    return blendEffect(src, c, k);
}

vec4 glitchyFragment() {
    vec4 src = sourceExact(texture0);
    float k = unit(u(6));
    if (k <= 0.0) {
        return src;
    }
    float t = finiteOr(u(2), 0.0);
    float frame = finiteOr(u(3), 0.0);
    float duration = clampedOr(u(4), 0.1, 600.0, 10.0);
    float amount = clampedOr(u(5), 0.0, 1.0, 0.1);
    float burst = step(fract(t / duration), 0.3);
    float strength = amount * (0.4 + 0.6 * burst);
    float seed = floor(frame / 4.0);
    vec2 uv = screenUV();
    float band = floor(uv.y * 28.0);
    float shift = hash12(vec2(band, seed)) > 0.72 ? (hash12(vec2(band, seed + 1.0)) - 0.5) * strength * 2.0 : 0.0;
    vec2 g = uv + vec2(shift, 0.0);
    float split = strength * 0.08;
    vec3 c = vec3(texture(texture0, g + vec2(split, 0.0)).r, texture(texture0, g).g, texture(texture0, g - vec2(split, 0.0)).b);
    vec2 block = floor(uv * vec2(24.0, 14.0));
    if (hash12(block + seed * 1.7) > 1.0 - strength * 0.25) {
        c = vec3(1.0) - c;
    }
    return blendEffect(src, c, k);
}

vec4 galaxyFragment() {
    vec4 src = sourceExact(texture0);
    float k = unit(u(4));
    if (k <= 0.0) {
        return src;
    }
    float t = finiteOr(u(2), 0.0);
    vec2 p = (screenUV() - 0.5) * vec2(aspectRatio(), 1.0) * 2.2;
    float r = length(p) + 1e-4;
    float a = atan(p.y, p.x);
    float arms = pow(0.5 + 0.5 * cos(2.0 * a - log(r) * 5.0 + t * 0.3), 3.0);
    float core = exp(-r * 4.0);
    float dust = valueNoise(p * 8.0 + t * 0.05);
    vec3 g = vec3(0.55, 0.45, 1.0) * arms * exp(-r * 1.6) * (0.6 + 0.6 * dust) + vec3(1.0, 0.85, 0.7) * core * 1.4;
    vec2 cell = floor(gl_FragCoord.xy / 3.0);
    g += vec3(step(0.997, hash12(cell)));
    return blendEffect(src, src.rgb + g * darkness(src.rgb, u(3) + 0.2), k);
}

flat in vec2 particleCentre;
flat in vec3 particleLight;

// A particle's core and its tail near it, added into a cleared half-float target.
vec4 fireworksParticleFragment() {
    float d = length((screenUV() - particleCentre) * vec2(aspectRatio(), 1.0));
    float near = smoothstep(0.012, 0.0, d) +
                 max(fireworksTail(d) - fireworksTail(FIREWORKS_REACH), 0.0);
    return vec4(particleLight * near, 0.0);
}

// The particles' tails beyond their reach, summed at a reduced size.
vec4 fireworksHaloFragment() {
    float t = finiteOr(u(2), 0.0);
    int explosions = cappedCount(u(3), FIREWORKS_MAX_EXPLOSIONS);
    int particles = cappedCount(u(4), FIREWORKS_MAX_PARTICLES);
    vec2 uv = screenUV();
    vec3 light = vec3(0.0);
    for (int e = 0; e < FIREWORKS_MAX_EXPLOSIONS; ++e) {
        if (e >= explosions) {
            break;
        }
        Explosion x = fireworksExplosion(e, t);
        float tail = 0.0;
        for (int i = 0; i < FIREWORKS_MAX_PARTICLES; ++i) {
            if (i >= particles) {
                break;
            }
            vec2 pos = fireworksParticle(x, e, i, particles);
            tail += fireworksTail(max(length((uv - pos) * vec2(aspectRatio(), 1.0)), FIREWORKS_REACH));
        }
        light += x.light * tail;
    }
    return vec4(light, 1.0);
}

// The slide under the particles' light: texture1 the particles near (fireworksParticle-
// Fragment, the target's size), texture2 their halo (fireworksHaloFragment).
vec4 fireworksFragment() {
    vec4 src = sourceExact(texture0);
    float k = unit(u(6));
    if (k <= 0.0) {
        return src;
    }
    vec3 light = texelFetch(texture1, ivec2(gl_FragCoord.xy), 0).rgb +
                 texture(texture2, screenUV()).rgb;
    return blendEffect(src, src.rgb + light * 1.5 * darkness(src.rgb, u(5)), k);
}

vec4 cubesFragment() {
    vec4 src = sourceExact(texture0);
    float k = unit(u(8));
    if (k <= 0.0) {
        return src;
    }
    float t = finiteOr(u(2), 0.0);
    float speed = clampedOr(u(3), 0.0, 20.0, 0.2);
    float size = clampedOr(u(4), 0.1, 8.0, 1.0);
    float brightness = clampedOr(u(5), 0.0, 8.0, 1.0);
    float spin = clampedOr(u(6), -50.0, 50.0, 2.8) * t * 0.3;
    float camera = clampedOr(u(7), -50.0, 50.0, 0.1) * t;
    vec2 p = (screenUV() - 0.5) * vec2(aspectRatio(), 1.0);
    p = mat2(cos(camera), -sin(camera), sin(camera), cos(camera)) * p;
    p += vec2(t * speed * 0.2, 0.0);
    float cellSize = 0.22 * size;
    vec2 cell = floor(p / cellSize);
    vec2 q = (fract(p / cellSize) - 0.5) * 2.0;
    float a = spin + hash12(cell) * TAU;
    q = mat2(cos(a), -sin(a), sin(a), cos(a)) * q;
    // An isometric cube: a hexagon split into a lit top and two shaded sides.
    vec2 h = abs(q);
    float hex = max(h.x * 0.866 + h.y * 0.5, h.y);
    vec3 c = vec3(0.0);
    if (hex < 0.55) {
        float face = (q.y < 0.0 && h.x * 0.577 < h.y) ? 0.95 : (q.x < 0.0 ? 0.6 : 0.35);
        float edge = smoothstep(0.5, 0.55, hex);
        c = mix(vec3(0.25, 0.8, 0.7) * face, vec3(0.9, 1.0, 0.95), edge) * brightness * 0.7;
    }
    return blendEffect(src, src.rgb + c * darkness(src.rgb, 0.4), k);
}

// The smoke's haze: ten copies of the picture drifting upwards, averaged, drawn once into a
// target half the effect's size (the haze is soft; the effect reads it filtered).
vec4 smokeHazeFragment() {
    float t = finiteOr(u(2), 0.0);
    float radius = clampedOr(u(4), 0.0, 0.2, 0.011);
    vec2 uv = screenUV();
    vec3 haze = vec3(0.0);
    for (int j = 0; j < 10; ++j) {
        float f = float(j + 1);
        vec2 drift = vec2(valueNoise(uv * 6.0 + t * 0.3 + f) - 0.5, -f * 0.35) * radius * 2.5;
        haze += texture(texture0, uv - drift).rgb;
    }
    return vec4(haze / 10.0, 1.0);
}

// texture1: the haze (smokeHazeFragment).
vec4 smokeAndGhostFragment() {
    vec4 src = sourceExact(texture0);
    float k = unit(u(7));
    if (k <= 0.0) {
        return src;
    }
    float t = finiteOr(u(2), 0.0);
    float target = clampedOr(u(3), 0.0, 1.0, 0.18);
    float radius = clampedOr(u(4), 0.0, 0.2, 0.011);
    float smoke = clampedOr(u(5), 0.0, 4.0, 0.2);
    float alphaMax = clampedOr(u(6), 0.0, 1.0, 0.5);
    vec2 uv = screenUV();
    vec3 haze = texture(texture1, uv).rgb;
    vec3 ghost = texture(texture0, uv + vec2(sin(t * 0.7), cos(t * 0.5)) * radius * 2.0).rgb;
    float lift = max(target - luminance(src.rgb), 0.0) / max(target, 0.001);
    vec3 c = src.rgb + haze * smoke * (0.5 + lift) + ghost * alphaMax * 0.35 * lift;
    return blendEffect(src, c, k);
}

vec4 crtLottesFragment() {
    vec4 src = sourceExact(texture0);
    float k = unit(u(8));
    if (k <= 0.0) {
        return src;
    }
    float scale = clampedOr(u(2), 0.05, 1.0, 1.0 / 3.0);
    float warp = clampedOr(u(3), 0.0, 4.0, 1.0);
    float minVignette = clampedOr(u(4), 0.0, 1.0, 0.5);
    float thin = clampedOr(u(5), 0.0, 1.0, 0.75);
    float blur = clampedOr(u(6), -16.0, -0.1, -2.75);
    float maskLevel = clampedOr(u(7), 0.0, 1.0, 0.65);
    vec2 c = screenUV() * 2.0 - 1.0;
    c *= vec2(1.0 + c.y * c.y * 0.031 * warp, 1.0 + c.x * c.x * 0.041 * warp);
    vec2 uv = c * 0.5 + 0.5;
    if (outsideUnit(uv)) {
        return blendEffect(src, vec3(0.0), k);
    }
    vec2 virtualSize = max(floor(lumoraTarget * scale), vec2(1.0));
    vec2 pos = uv * virtualSize;
    float dy = fract(pos.y) - 0.5;
    vec3 col = vec3(0.0);
    float weights = 0.0;
    for (int j = -1; j <= 1; ++j) {
        vec2 texel = vec2(floor(pos.x) + float(j) + 0.5, floor(pos.y) + 0.5);
        float dx = texel.x - pos.x;
        float w = exp2(blur * dx * dx);
        col += texture(texture0, texel / virtualSize).rgb * w;
        weights += w;
    }
    col /= weights;
    col *= exp2(-mix(4.0, 12.0, thin) * dy * dy);
    float column = mod(gl_FragCoord.x, 3.0);
    vec3 mask = vec3(maskLevel);
    mask[int(column)] = 1.5;
    col *= mask * 1.4;
    vec2 e = uv * (1.0 - uv);
    col *= mix(minVignette, 1.0, clamp(pow(e.x * e.y * 16.0, 0.25), 0.0, 1.0));
    return blendEffect(src, col, k);
}

// ---------------------------------------------------------------- transitions

// Whether this pass draws transition mode m: settled by the variant when there is one.
#if defined(LUMORA_TRANSITION_MODE)
#define TRANSITION_MODE_IS(m) (LUMORA_TRANSITION_MODE == (m))
#else
#define TRANSITION_MODE_IS(m) (mode == (m))
#endif

float knob(int i) { return u(3 + i); }
vec3 transitionForeground() {
    return u(7) > 0.5 ? vec3(u(8), u(9), u(10)) : vec3(0.85, 1.0, 0.9);
}
vec3 transitionBackground() {
    return u(7) > 0.5 ? vec3(u(11), u(12), u(13)) : vec3(0.0);
}
float transitionProgress() { return unit(finiteOr(u(0), 1.0)); }

// A tube switching off: s runs 0…1, the picture squeezed into a line, then the line into a
// dot; scale is how much of the picture is left in each axis.
vec2 collapseScale(float s) {
    float sy = max(1.0 - smoothstep(0.0, 0.55, s), 0.004);
    float sx = max(1.0 - smoothstep(0.5, 0.95, s), 0.003);
    return vec2(sx, sy);
}
vec3 collapsed(sampler2D t, vec2 uv, float s, float flash) {
    vec2 scale = collapseScale(s);
    vec2 c = uv - 0.5;
    if (s >= 1.0 || abs(c.x) > scale.x * 0.5 || abs(c.y) > scale.y * 0.5) {
        return vec3(0.0);
    }
    vec3 col = texture(t, 0.5 + c / scale).rgb;
    return col * (1.0 + (1.0 - scale.y) * flash * 1.5);
}

vec3 terminalFrame(vec4 a, vec4 b, vec2 uv, float p) {
    float blockSize = clampedOr(knob(2), 0.25, 8.0, 1.0);
    float columns = max(1.0, floor(clampedOr(knob(0), 1.0, 512.0, 36.0) / blockSize));
    float rowsKnob = clampedOr(knob(3), 0.0, 512.0, 0.0);
    float rows = rowsKnob >= 1.0 ? max(1.0, floor(rowsKnob / blockSize))
                                 : max(1.0, floor(columns / aspectRatio() * 0.65 + 0.5));
    vec2 cell = floor(uv * vec2(columns, rows));
    float index = cell.y * columns + cell.x;
    float total = columns * rows;
    vec3 background = transitionBackground();
    // The old screen clears first, then the new one is typed in reading order.
    float clearing = smoothstep(0.0, 0.08, p);
    float typed = smoothstep(0.08, 0.97, p) * (total + 1.0);
    if (index < floor(typed)) {
        float age = typed - index;
        float trail = clampedOr(knob(1), 0.0, 1.0, 0.68);
        float glow = trail * exp(-age / max(columns * 0.25, 1.0));
        return mix(b.rgb, transitionForeground(), glow * 0.6);
    }
    if (index < floor(typed) + 1.0 && p > 0.08 && p < 1.0) {
        vec2 inCell = fract(uv * vec2(columns, rows));
        return inCell.y > 0.1 && inCell.y < 0.9 ? transitionForeground() : background;
    }
    return mix(a.rgb, background, clearing);
}

vec4 transitionFragment() {
    float p = transitionProgress();
    int mode = int(finiteOr(u(1), 0.0) + 0.5);
    float phase = finiteOr(u(2), 1.0);
    vec2 uv = screenUV();
    vec4 a = texture(texture0, uv);
    vec4 b = texture(texture1, uv);
    vec3 fg = transitionForeground();
    vec3 bg = transitionBackground();
    if (TRANSITION_MODE_IS(5)) {
        float trailDecay = clampedOr(knob(0), 0.1, 200.0, 18.0);
        float beamWidth = clampedOr(knob(1), 0.001, 0.5, 0.02);
        float y = phase < 0.0 ? 1.0 - uv.y : uv.y;
        float behind = p - y;
        vec3 col = behind > 0.0 ? b.rgb + fg * exp(-behind * trailDecay) * 0.45 : a.rgb * 0.85;
        col += fg * exp(-pow((y - p) / beamWidth, 2.0)) * 0.9;
        return vec4(clamp(col, 0.0, 1.0), 1.0);
    }
    if (TRANSITION_MODE_IS(6)) {
        float jitter = clampedOr(knob(0), 0.0, 1.0, 0.08);
        float band = floor(uv.y * 30.0);
        float seed = floor(p * 24.0);
        float shift = (hash12(vec2(band, seed)) - 0.5) * jitter * sin(p * PI) * 2.0;
        vec2 g = uv + vec2(shift, 0.0);
        bool incoming = hash12(vec2(band, seed + 9.0)) < p;
        return vec4((incoming ? texture(texture1, g) : texture(texture0, g)).rgb, 1.0);
    }
    if (TRANSITION_MODE_IS(7)) {
        float flash = clampedOr(knob(0), 0.0, 4.0, 0.6);
        if (phase > 1.5 && phase < 2.5) {
            // Switching off for good: the outgoing picture collapses over the whole
            // transition, and from its end on the tube stays dark.
            return vec4(p >= 1.0 ? vec3(0.0) : collapsed(texture0, uv, p, flash), 1.0);
        }
        if (phase > 2.5) {
            return vec4(collapsed(texture1, uv, 1.0 - p, flash), 1.0);  // switching on
        }
        if (p < 0.5) {
            return vec4(collapsed(texture0, uv, p * 2.0, flash), 1.0);
        }
        return vec4(collapsed(texture1, uv, (1.0 - p) * 2.0, flash), 1.0);
    }
    if (TRANSITION_MODE_IS(8)) {
        float lines = clampedOr(knob(0), 2.0, 4000.0, 90.0);
        float flicker = clampedOr(knob(1), 0.0, 1.0, 0.15);
        float line = floor(uv.y * lines);
        bool even = mod(line, 2.0) < 1.0;
        float local = even ? clamp(p * 2.0, 0.0, 1.0) : clamp(p * 2.0 - 1.0, 0.0, 1.0);
        vec3 col = mix(a.rgb, b.rgb, smoothstep(0.2, 0.8, local));
        col *= 1.0 - flicker * sin(p * PI) * (0.5 + 0.5 * sin(line * 1.7 + p * 60.0));
        return vec4(col, 1.0);
    }
    if (TRANSITION_MODE_IS(9)) {
        return vec4(mix(a.rgb, b.rgb, smoothstep(0.4, 0.6, p)), 1.0);
    }
    if (TRANSITION_MODE_IS(10)) {
        return vec4(terminalFrame(a, b, uv, p), 1.0);
    }
    if (TRANSITION_MODE_IS(1)) {
        return vec4(mix(a.rgb, b.rgb, p), mix(a.a, b.a, p));
    }
    return b;
}

// The part of a signal transition drawn over the processed picture: rgb and how much of it
// covers the picture in alpha.
vec4 transitionSignalFragment() {
    float p = transitionProgress();
    int mode = int(finiteOr(u(1), 0.0) + 0.5);
    float phase = finiteOr(u(2), 1.0);
    vec2 uv = screenUV();
    float peak = sin(p * PI);
    if (TRANSITION_MODE_IS(6)) {
        float separation = clampedOr(knob(1), 0.0, 0.5, 0.012);
        float band = floor(uv.y * 30.0);
        float seed = floor(p * 24.0);
        if (hash12(vec2(band, seed + 3.0)) > 0.6) {
            vec3 split = vec3(texture(texture0, uv + vec2(separation * 2.0, 0.0)).r, 0.0,
                              texture(texture1, uv - vec2(separation * 2.0, 0.0)).b);
            return vec4(split, 0.55 * peak);
        }
        return vec4(0.0);
    }
    if (TRANSITION_MODE_IS(7)) {
        float flash = clampedOr(knob(0), 0.0, 4.0, 0.6);
        if (phase > 1.5 && phase < 2.5 && p >= 1.0) {
            return vec4(0.0);
        }
        float s = phase > 2.5 ? 1.0 - p
                : phase > 1.5 ? p
                : (p < 0.5 ? p * 2.0 : (1.0 - p) * 2.0);
        vec2 scale = collapseScale(s);
        vec2 d = (uv - 0.5) * vec2(aspectRatio(), 1.0);
        float line = exp(-pow(d.y / max(scale.y * 0.5, 0.002), 2.0)) * step(abs(d.x), scale.x * aspectRatio() * 0.5 + 0.01);
        float spot = exp(-dot(d, d) / 0.0008) * smoothstep(0.6, 0.9, s) * (1.0 - smoothstep(0.93, 1.0, s));
        float glow = clamp((line * smoothstep(0.2, 0.6, s) + spot) * flash, 0.0, 1.0);
        return vec4(transitionForeground() * 1.2 + 0.3, glow);
    }
    if (TRANSITION_MODE_IS(9)) {
        float noise = clampedOr(knob(0), 0.0, 1.0, 0.85);
        float n = hash12(floor(gl_FragCoord.xy / 2.0) + floor(p * 60.0) * vec2(37.0, 91.0));
        return vec4(vec3(n), noise * peak);
    }
    return vec4(0.0);
}

vec4 transitionCompositeFragment() {
    vec4 processed = texture(texture0, screenUV());
    vec4 signal = texture(texture1, screenUV());
    return vec4(mix(processed.rgb, signal.rgb, clamp(signal.a, 0.0, 1.0)), 1.0);
}

// ---------------------------------------------------------------- ending

// Background and content layers mixed again with their own weights.
vec4 endingSourceLayersFragment() {
    vec4 background = sourceExact(texture0) * clampedOr(u(0), 0.0, 1.0, 1.0);
    vec4 content = sourceExact(texture1);
    float contentWeight = clampedOr(u(1), 0.0, 1.0, 1.0);
    return vec4(content.rgb * contentWeight + background.rgb * (1.0 - content.a),
                content.a + background.a * (1.0 - content.a));
}

// The transition into the final slide, then the slide settling to its dimmed state. A
// shutdown ending that hides the content stays with its animation, which ends dark.
vec4 endingCompositeFragment() {
    vec2 uv = screenUV();
    vec4 animation = texture(texture0, uv);
    vec4 content = texture(texture1, uv);
    float p = unit(finiteOr(u(0), 1.0));
    float dimming = unit(u(1));
    if (u(2) > 0.5 && u(3) < 0.5) {
        return vec4(animation.rgb, 1.0);
    }
    vec3 settled = content.rgb * (1.0 - dimming);
    return vec4(mix(animation.rgb, settled, smoothstep(0.0, 1.0, p)), 1.0);
}

#endif
