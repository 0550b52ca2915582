#pragma once

namespace engine::shader_sources {

// GLSL bodies in the common subset of GLSL 3.30 and GLSL ES 3.00 (ShaderProgram adds the version line).
constexpr int kMaxPointLights = 4;  // nearest point lights that reach an object

// Shared by the mesh and sky programs: Linear(), Display() (tone curve) and SkyAlong().
extern const char* const kLightCommon;
// Built once per quality level with QUALITY defined as the level (wider soft shadow edges, finer clouds).
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// A triangle covering the screen, with vUv 0..1 across the picture.
extern const char* const kFullScreenVertex;
// Bloom: blurs along uStep, keeping what is brighter than uThreshold (from 0 up), and adds the glow back.
extern const char* const kBloomBlurFragment;
extern const char* const kBloomCombineFragment;

}  // namespace engine::shader_sources
