#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

// Draws a mesh with a material at its object's transform.
class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
    std::shared_ptr<Material> sharedMaterial = Material::Get("Default");
    bool castShadows = true;

    // This renderer's own copy of the shared mesh, made on the first call; from
    // then on the copy is drawn, and changing it never changes the shared mesh.
    const std::shared_ptr<Mesh>& instanceMesh();
    // This renderer's own copy of the shared material, made on the first call and drawn from then on.
    const std::shared_ptr<Material>& instanceMaterial();
    // What is drawn: the instance copy once there is one, else the shared one (may be null).
    const std::shared_ptr<Mesh>& mesh() const { return instanceMesh_ ? instanceMesh_ : sharedMesh; }
    const Material* material() const { return instanceMaterial_ ? instanceMaterial_.get() : sharedMaterial.get(); }
    // The drawn mesh's bounds in world space (empty at the object's position without a mesh).
    Bounds worldBounds() const;

    // Every enabled renderer of active objects, in the order they were enabled.
    static const std::vector<MeshRenderer*>& all();

    void OnEnable() override;
    void OnDisable() override;
    ~MeshRenderer() override;

private:
    std::shared_ptr<Mesh> instanceMesh_;
    std::shared_ptr<Material> instanceMaterial_;
};

}  // namespace engine
