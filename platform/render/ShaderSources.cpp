/*
 * Holds the GLSL of the renderer's passes, mostly as vertex and fragment pairs whose out and in
 * names must match. The mesh and sky shaders between them call Linear(), Display() and SkyAlong()
 * and test QUALITY, so kLightCommon and that define have to reach them through the preamble given
 * to ShaderProgram::Build(). Both pairs light in linear values and end with Display(), so what
 * they write is in screen values; particle colours go out as they come in. The shadow pair draws
 * objects as the light sees them, and the bloom shaders read a picture through the vUv that
 * kFullScreenVertex passes on.
 */
#include "platform/render/ShaderSources.h"

namespace engine::shader_sources {

// In Display() both halves of the curve give 0.8 at a peak of 0.8, with the same slope, so no edge
// shows where they meet. A peak of 1.0 becomes 1 - 0.2 * exp(-1), about 0.93, and the square root
// makes that 0.96 on screen. The floor of 1e-5 keeps black from dividing by zero. SkyAlong()
// expects a unit direction; its powers below 1 put most of the change near the horizon: at d.y =
// 0.1 the mix is already 0.25 of the way to the top colour. Below the horizon d.y is negated
// because pow is undefined for a negative base.
const char* const kLightCommon = R"(
// Colours are authored as the screen shows them; light adds up in linear
// values. A gamma of 2 (a square and a square root) is close to the screen's
// 2.2 and far cheaper for a software renderer.
vec3 Linear(vec3 c) { return c * c; }
// The tone curve: light up to 0.8 shows as it is, brighter light rolls off
// towards white instead of clipping. It scales all three channels alike, so
// a brightly lit red stays red. Then back to screen values.
vec3 Display(vec3 c) {
    float peak = max(max(c.r, c.g), max(c.b, 1e-5));
    float shown = peak < 0.8 ? peak : 1.0 - 0.2 * exp((0.8 - peak) / 0.2);
    return sqrt(clamp(c * (shown / peak), 0.0, 1.0));
}
// The sky's colour seen along a direction (linear values).
vec3 SkyAlong(vec3 d, vec3 top, vec3 horizon, vec3 ground) {
    return d.y >= 0.0 ? mix(horizon, top, pow(d.y, 0.6)) : mix(horizon, ground, pow(-d.y, 0.35));
}
)";

// Vertex colours are squared by Linear() before they are interpolated, while alpha stays as it is.
// For vUv the largest part of the normal picks the two other axes: a normal of (0, 1, 0) takes
// p.xz, and a tie goes to x first, then y. With a scale of 4, a position of 0.5 lies 2 metres out,
// and 0.125 repeats per metre turn that into 0.25. vNormal may leave here with any length, since
// kMeshFragment normalizes it.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec3 uObjectScale;     // the object's scale, so that textures keep their size in metres
uniform float uTextureRepeat;  // repeats of the texture per metre
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = vec4(Linear(aColor.rgb), aColor.a);
    // The texture is laid along the object's own axis the surface faces most, in metres of the
    // object, so that it stays on a moving piece. Chosen per vertex: the meshes' faces are flat
    // or gently curved, and a software renderer pays for every value passed on to the pixels.
    vec3 p = aPosition * uObjectScale;
    vec3 a = abs(aNormal);
    vUv = (a.x >= a.y && a.x >= a.z ? p.zy : (a.y >= a.z ? p.xz : p.xy)) * uTextureRepeat;
    gl_Position = uViewProj * world;
}
)";

// SurfaceColor() expects tints stored halved: a texel of 0.5 with alpha 1 leaves the material's
// colour unchanged, and alpha 0 shows the texel's own colour. Points outside the shadow map count
// as lit. A point light fades to nothing at its range: halfway, 1 - 0.25 squared gives 0.56.
// uPointCount must not exceed 4, the size of both arrays, and each range must be above zero. The
// clear coat mirrors from 0.04 head-on to 0.6 at grazing angles and raises alpha alike, so glass
// reflects where it is clear. Fog comes after emission, so glowing surfaces fade with distance
// too.
const char* const kMeshFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
uniform vec4 uColor;       // linear
uniform vec3 uEmission;    // linear
uniform float uShininess;
uniform float uClearCoat;
uniform int uTextured;
uniform sampler2D uSurface;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;      // the way the sunlight travels
uniform vec3 uSunColor;    // zero without a sun
uniform vec3 uSkyTop;      // linear, as are the other light colours
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform float uAmbient;
uniform int uShadowOn;
uniform mat4 uShadowMatrix;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;   // one shadow-map texel in texture units
uniform float uShadowOffset;  // metres along the normal that keep a surface out of its own shadow
uniform int uPointCount;
uniform vec4 uPointPosRange[4];  // kMaxPointLights
uniform vec3 uPointColor[4];
uniform int uFogOn;
uniform vec3 uFogColor;
uniform vec3 uFogRange;  // start and end in metres (x, y)

float SunShadow(vec3 p, vec3 n) {
    if (uShadowOn == 0) return 1.0;
    vec4 s = uShadowMatrix * vec4(p + n * uShadowOffset, 1.0);
    vec3 c = s.xyz / s.w;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    // Four filtered taps, each blending 2x2 texels: a soft edge, wider at high quality with its finer map.
#if QUALITY >= 2
    float d = uShadowTexel * 1.25;
#else
    float d = uShadowTexel * 0.75;
#endif
    float lit = texture(uShadowMap, vec3(c.xy + vec2(-d, -d), c.z));
    lit += texture(uShadowMap, vec3(c.xy + vec2(d, -d), c.z));
    lit += texture(uShadowMap, vec3(c.xy + vec2(-d, d), c.z));
    lit += texture(uShadowMap, vec3(c.xy + vec2(d, d), c.z));
    return lit * 0.25;
}

// The material's colour with its texture laid on.
vec3 SurfaceColor(vec3 tint) {
    if (uTextured == 0) return tint;
    vec4 t = texture(uSurface, vUv);
    return mix(t.rgb, tint * t.rgb * 2.0, t.a);
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec4 base = uColor * vColor;
    vec3 albedo = SurfaceColor(base.rgb);
    vec3 toCamera = uCameraPos - vWorldPos;
    float distance = length(toCamera);
    vec3 v = toCamera / max(distance, 1e-4);

    // Hemisphere light: the sky from above, the ground's bounce from below.
    vec3 light = mix(uSkyGround, uSkyTop, n.y * 0.5 + 0.5) * uAmbient;
    vec3 l = -uSunDir;
    float nl = max(dot(n, l), 0.0);
    float shadow = nl > 0.0 ? SunShadow(vWorldPos, n) : 1.0;
    light += uSunColor * nl * shadow;
    float gloss = mix(8.0, 96.0, uShininess);
    vec3 h = normalize(l + v);
    // Matte surfaces (most of the ground) skip the highlights' powers: a software renderer feels each one.
#if QUALITY == 0
    bool glossy = uShininess > 0.25;
#else
    bool glossy = uShininess > 0.0;
#endif
    float highlight = glossy && nl > 0.0 ? pow(max(dot(n, h), 0.0), gloss) * uShininess * shadow : 0.0;
    vec3 specular = uSunColor * highlight;

    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPosRange[i].xyz - vWorldPos;
        float dist = length(d);
        float x = dist / uPointPosRange[i].w;
        float fade = clamp(1.0 - x * x, 0.0, 1.0);
        vec3 dir = d / max(dist, 1e-4);
        float lambert = max(dot(n, dir), 0.0);
        light += uPointColor[i] * fade * fade * lambert;
        if (glossy) specular += uPointColor[i] * fade * fade * pow(max(dot(n, normalize(dir + v)), 0.0), gloss) * uShininess;
    }

    vec3 color = albedo * light + specular;
    float alpha = base.a;
    if (uClearCoat > 0.0) {
        // A lacquer over the colour: it mirrors the sky, most at grazing angles, and the sun as a sharp spark.
        float facing = 1.0 - max(dot(n, v), 0.0);
        float fresnel = (0.04 + 0.56 * facing * facing * facing * facing * facing) * uClearCoat;
        // The sky as bright as it lights the scene: dim indoors, where the ambient share is low.
        vec3 mirrored = SkyAlong(reflect(-v, n), uSkyTop, uSkyHorizon, uSkyGround) * (uAmbient * 1.6) * (0.35 + 0.65 * shadow);
        color = mix(color, mirrored, fresnel);
        color += uSunColor * pow(max(dot(n, h), 0.0), 600.0) * 4.0 * uClearCoat * shadow * step(0.0, nl);
        alpha = mix(alpha, 1.0, fresnel);
    }
    color += uEmission;
    if (uFogOn != 0) {
        float f = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(Display(color), alpha);
}
)";

// The matrices apply from right to left: object to world, then world to the light's clip space.
// Only the position is read, at location 0 as in kMeshVertex, so both can draw from the same
// vertex layout.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0);
}
)";

// The constant colour carries no information; what counts is the depth the rasterizer takes from
// gl_Position. Nothing is discarded and no alpha is read, so a see-through object drawn with this
// casts a solid shadow.
const char* const kShadowFragment = R"(
precision mediump float;
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// One triangle that covers the screen, at the far plane.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Subtracting the unprojected near point from the far one leaves the view direction, whatever the
// camera's position. Layers are painted in order, sun, clouds, far ridge, near woods, so each
// hides those before it. The 0.15 added to dir.y keeps cloud coordinates finite at the horizon.
// Cover moves the density thresholds: 0.4 needs a thickness from 0.6 to 1.01, while 1.0 needs only
// 0 to 0.65. Ridge() stays between 0.1 and 1 times its height, and its bearing is multiplied by
// whole numbers so that the outline joins up where atan jumps from pi to -pi.
const char* const kSkyFragment = R"(
precision highp float;
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec3 uTop;       // linear, as are the other colours
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uCloudCover;  // 0 clear to 1 overcast
uniform int uHills;         // hills and woods along the horizon
uniform vec3 uHillColor;
uniform vec3 uHaze;         // the colour distance fades to
uniform sampler2D uClouds;  // the "clouds" texture: red is how thick they are, 0..1

// How thick the clouds are (0..1) at a place on their layer: one read at low quality, a finer second above it.
float Clouds(vec2 p) {
#if QUALITY >= 1
    float thick = texture(uClouds, p * 0.11).r * 0.7 + texture(uClouds, p * 0.37 + 0.3).r * 0.3;
#else
    float thick = texture(uClouds, p * 0.11).r;
#endif
    return clamp(thick * 2.2 - 0.6, 0.0, 1.0);  // the texture's billows lie close round the middle: spread them
}
// Height of a ridge above the horizon (as the sine of the angle) along the compass bearing a.
float Ridge(float a, float seed, float height) {
    return height * (0.55 + 0.25 * sin(a * 3.0 + seed) + 0.15 * sin(a * 7.0 + seed * 2.3) + 0.05 * sin(a * 17.0 + seed * 4.1));
}

void main() {
    vec4 nearPoint = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 color = SkyAlong(dir, uTop, uHorizon, uGround);
    float sun = max(dot(dir, -uSunDir), 0.0);
    color += uSunColor * (pow(sun, 900.0) * 12.0 + pow(sun, 12.0) * 0.2);
    if (dir.y > 0.0 && uCloudCover > 0.0) {
        // Clouds on a flat layer overhead, thinning out towards the horizon.
        vec2 p = dir.xz / (dir.y + 0.15) * 1.6;
        float density = smoothstep(1.0 - uCloudCover, 1.25 - uCloudCover * 0.6, Clouds(p));
        density *= smoothstep(0.0, 0.2, dir.y);
        vec3 lit = uSunColor * (0.55 + 0.45 * pow(sun, 4.0)) + uTop * 0.6;
        vec3 cloud = mix(lit, lit * 0.55, smoothstep(0.4, 1.0, density));
        color = mix(color, cloud, density * 0.9);
    }
    if (uHills != 0) {
        float a = atan(dir.z, dir.x);
        float far = Ridge(a, 1.7, 0.07);
        float near = Ridge(a, 4.2, 0.04);
        // Woods on the near ridge: a ragged edge of tree tops.
        float trees = near + 0.007 * (sin(a * 140.0) * sin(a * 97.0 + 1.3) + 1.0) + 0.0035 * (sin(a * 421.0) + 1.0);
        if (dir.y < far) color = mix(uHillColor, uHaze, 0.5);
        if (dir.y < trees) color = mix(uHillColor * 0.6, uHaze, 0.3 + 0.25 * clamp(-dir.y * 20.0, 0.0, 1.0));
    }
    fragColor = vec4(Display(color), 1.0);
}
)";

// Camera-facing quads, one instance per particle.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 p = aCenterSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (aCenterSize.w * 0.5);
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// Each quad becomes a soft disc: full alpha out to a radius of 0.2, half of it at 0.6 and none
// from 1.0 on, so the quad's corners never show. Discarding the nearly invisible rest also keeps
// those pixels from writing depth.
const char* const kParticleFragment = R"(
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = vColor.a * (1.0 - smoothstep(0.2, 1.0, r));
    if (a <= 0.002) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

// Draw three vertices; no buffer is read, as gl_VertexID alone gives the corners (-1, -1), (3, -1)
// and (-1, 3). Clipping cuts this triangle to the screen, where vUv runs from 0 to 1 although it
// reaches 2 at the far corners. One triangle has no diagonal seam, unlike two.
const char* const kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Nine taps of a Gaussian. With a uThreshold of 0 or more, the first pass over the scaled-down scene, each
// texel keeps only its bright part (what is brighter than uThreshold, the brightest with their whole colour,
// the rest fading out), read one by one; the later passes read five times, letting the linear filter blend
// each pair of texels.
const char* const kBloomBlurFragment = R"(
precision highp float;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec3 uStep;
uniform float uThreshold;
vec3 Bright(vec2 uv) {
    vec3 c = texture(uSource, uv).rgb;
    float luminance = dot(c, vec3(0.2126, 0.7152, 0.0722));
    return c * clamp((luminance - uThreshold) / (1.0 - uThreshold), 0.0, 1.0);
}
void main() {
    vec2 step = uStep.xy;
    vec3 sum;
    if (uThreshold >= 0.0) {
        const float weight[5] = float[](0.2270270, 0.1945946, 0.1216216, 0.0540541, 0.0162162);
        sum = Bright(vUv) * weight[0];
        for (int i = 1; i < 5; ++i) sum += (Bright(vUv + step * float(i)) + Bright(vUv - step * float(i))) * weight[i];
    } else {
        sum = texture(uSource, vUv).rgb * 0.2270270;
        sum += texture(uSource, vUv + step * 1.3846154).rgb * 0.3162162;
        sum += texture(uSource, vUv - step * 1.3846154).rgb * 0.3162162;
        sum += texture(uSource, vUv + step * 3.2307692).rgb * 0.0702703;
        sum += texture(uSource, vUv - step * 3.2307692).rgb * 0.0702703;
    }
    fragColor = vec4(sum, 1.0);
}
)";

// Added over the scene with additive blending; alpha adds nothing.
const char* const kBloomCombineFragment = R"(
precision highp float;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform float uIntensity;
void main() {
    fragColor = vec4(texture(uSource, vUv).rgb * uIntensity, 0.0);
}
)";

}  // namespace engine::shader_sources
