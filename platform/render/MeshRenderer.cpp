/*
 * Tracks which mesh renderers are enabled and makes their private copies of shared meshes and
 * materials. OnEnable appends to one static list, and OnDisable and the destructor erase from it.
 * The scene pass walks that list each frame through all().
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/render/MaterialFieldCodec.h"
#include "platform/render/MeshFieldCodec.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {
namespace {

std::vector<MeshRenderer*>& Enabled() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

}  // namespace

REGISTER_COMPONENT(MeshRenderer) {
    type.Field("mesh", &MeshRenderer::sharedMesh)
        .Field("material", &MeshRenderer::sharedMaterial)
        .Field("castShadows", &MeshRenderer::castShadows);
}

const std::shared_ptr<Mesh>& MeshRenderer::instanceMesh() {
    // Without a shared mesh the copy starts empty. Once it exists, assigning sharedMesh no longer
    // changes what is drawn.
    if (!instanceMesh_) instanceMesh_ = sharedMesh ? sharedMesh->Clone() : std::make_shared<Mesh>();
    return instanceMesh_;
}

const std::shared_ptr<Material>& MeshRenderer::instanceMaterial() {
    if (!instanceMaterial_) instanceMaterial_ = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
    return instanceMaterial_;
}

Bounds MeshRenderer::worldBounds() const {
    const glm::mat4 world = transform().localToWorldMatrix();
    const Mesh* drawn = mesh().get();
    // Column 3 of the matrix is the object's world position.
    return drawn ? drawn->bounds().Transformed(world) : Bounds{glm::vec3(world[3]), glm::vec3(0.0f)};
}

const std::vector<MeshRenderer*>& MeshRenderer::all() { return Enabled(); }

void MeshRenderer::OnEnable() { Enabled().push_back(this); }

void MeshRenderer::OnDisable() { std::erase(Enabled(), this); }

// The list holds raw pointers, so none may outlive its renderer; erasing an absent one does
// nothing.
MeshRenderer::~MeshRenderer() { std::erase(Enabled(), this); }

}  // namespace engine
