#include "platform/render/ShaderSources.h"

namespace engine::shader_sources {

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

const char* const kMeshFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uShininess;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;      // the way the sunlight travels
uniform vec3 uSunColor;    // zero without a sun
uniform vec3 uSkyTop;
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
uniform vec2 uFogRange;

float SunShadow(vec3 p, vec3 n) {
    if (uShadowOn == 0) return 1.0;
    vec4 s = uShadowMatrix * vec4(p + n * uShadowOffset, 1.0);
    vec3 c = s.xyz / s.w;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    float d = uShadowTexel * 0.75;
    float lit = texture(uShadowMap, vec3(c.xy + vec2(-d, -d), c.z));
    lit += texture(uShadowMap, vec3(c.xy + vec2(d, -d), c.z));
    lit += texture(uShadowMap, vec3(c.xy + vec2(-d, d), c.z));
    lit += texture(uShadowMap, vec3(c.xy + vec2(d, d), c.z));
    return lit * 0.25;
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec4 base = uColor * vColor;
    vec3 toCamera = uCameraPos - vWorldPos;
    float distance = length(toCamera);
    vec3 v = toCamera / max(distance, 1e-4);

    vec3 light = mix(uSkyGround, uSkyTop, n.y * 0.5 + 0.5) * uAmbient;
    vec3 l = -uSunDir;
    float nl = max(dot(n, l), 0.0);
    float shadow = nl > 0.0 ? SunShadow(vWorldPos, n) : 1.0;
    light += uSunColor * nl * shadow;
    float gloss = mix(8.0, 96.0, uShininess);
    float highlight = nl > 0.0 ? pow(max(dot(n, normalize(l + v)), 0.0), gloss) * uShininess * shadow : 0.0;
    vec3 specular = uSunColor * highlight;

    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPosRange[i].xyz - vWorldPos;
        float dist = length(d);
        float x = dist / uPointPosRange[i].w;
        float fade = clamp(1.0 - x * x, 0.0, 1.0);
        vec3 dir = d / max(dist, 1e-4);
        float lambert = max(dot(n, dir), 0.0);
        light += uPointColor[i] * fade * fade * lambert;
        specular += uPointColor[i] * fade * fade * pow(max(dot(n, normalize(dir + v)), 0.0), gloss) * uShininess;
    }

    vec3 color = base.rgb * light + specular + uEmission;
    if (uFogOn != 0) {
        float f = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(color, base.a);
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0);
}
)";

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

const char* const kSkyFragment = R"(
precision highp float;
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
void main() {
    vec4 nearPoint = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 color = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.6)) : mix(uHorizon, uGround, pow(-dir.y, 0.35));
    float sun = max(dot(dir, -uSunDir), 0.0);
    color += uSunColor * (pow(sun, 600.0) * 2.0 + pow(sun, 12.0) * 0.15);
    fragColor = vec4(color, 1.0);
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

const char* const kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kBloomBrightFragment = R"(
precision highp float;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform float uThreshold;
void main() {
    vec3 c = texture(uSource, vUv).rgb;
    float luminance = dot(c, vec3(0.2126, 0.7152, 0.0722));
    // How far above the threshold, 0..1: the brightest keep their whole colour, the rest fade out.
    float share = clamp((luminance - uThreshold) / (1.0 - uThreshold), 0.0, 1.0);
    fragColor = vec4(c * share, 1.0);
}
)";

// Nine taps of a Gaussian in five reads, letting the linear filter blend each pair of texels.
const char* const kBloomBlurFragment = R"(
precision highp float;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec3 uStep;
void main() {
    vec2 step = uStep.xy;
    vec3 sum = texture(uSource, vUv).rgb * 0.2270270;
    sum += texture(uSource, vUv + step * 1.3846154).rgb * 0.3162162;
    sum += texture(uSource, vUv - step * 1.3846154).rgb * 0.3162162;
    sum += texture(uSource, vUv + step * 3.2307692).rgb * 0.0702703;
    sum += texture(uSource, vUv - step * 3.2307692).rgb * 0.0702703;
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
