#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// How a surface looks. A material is shared by every renderer that uses it,
// so repainting it repaints them all; a renderer's instanceMaterial() is a
// private copy.
class Material {
public:
    std::string name;
    glm::vec4 color{1.0f};     // base colour; alpha below 1 draws it see-through (glass)
    glm::vec3 emission{0.0f};  // light of its own, added after lighting (lamps, embers)
    float shininess = 0.0f;    // 0 matte to 1 glossy: strength and tightness of highlights
    std::string texture;       // one of SurfaceTextures::names(), or "" for a plain colour
    float textureScale = 0.0f; // metres of surface one repeat of the texture covers; 0 keeps the texture's own
    float clearCoat = 0.0f;    // 0 to 1: a lacquer over the colour (car paint) that mirrors the sky at grazing angles

    // The shared material of that name from the game's library, created
    // (white) on first use.
    static std::shared_ptr<Material> Get(const std::string& name);
    std::shared_ptr<Material> Clone() const;
};

}  // namespace engine
