/*
 * Passes the drawn mesh's positions and triangles to the collider once, in Awake; a mesh given to
 * the renderer later is not passed on from here.
 */
#include "platform/vehicle/MeshColliderSource.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

REGISTER_COMPONENT(MeshColliderSource) {}

void MeshColliderSource::Awake() {
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    MeshCollider* collider = GetComponent<MeshCollider>();
    // The order matters: the renderer is tested before its mesh is asked for, and both before the
    // mesh is dereferenced below.
    if (!renderer || !renderer->mesh() || !collider) {
        Log::Line("[MeshColliderSource] " + gameObject().path() + ": needs a MeshRenderer with a mesh and a MeshCollider");
        return;
    }
    const Mesh& mesh = *renderer->mesh();
    collider->SetMesh({mesh.positions(), mesh.triangles()});
}

}  // namespace engine
