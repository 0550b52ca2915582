#pragma once

#include <string>

namespace engine {

// The three graphics quality levels: 0 low, 1 medium, 2 high. Each decides the
// sun's shadows, the share of particles emitted, the resolution of the 3D
// scene, the filtering of textures and whether a camera's bloom runs; a change
// applies from the next frame.
class QualitySettings {
public:
    static constexpr int kLevelCount = 3;

    static int GetQualityLevel();
    // A level outside 0..2 is refused with a log line.
    static void SetQualityLevel(int level);
    // "low", "medium", "high".
    static const std::string& levelName(int level);

    // Side of the sun's shadow map in texels; 0 when shadows are off.
    static int shadowMapSize();
    // Share of the authored particle counts that is emitted (0..1].
    static float particleMultiplier();
    // Share of the window's width and height at which the 3D scene is drawn (0..1].
    static float resolutionScale();
    // Most samples a texture seen at a slant is filtered with (1: plain mipmapping, the nearest texel of one level).
    static float anisotropy();
    // Whether cameras with a Bloom glow (every level but the lowest).
    static bool bloom();
};

}  // namespace engine
