/*
 * Copies meshes into GL buffers and copies again only what changed, judged by comparing each
 * mesh's revision numbers with those last handled. Prepare finds or creates the entry and has
 * Upload fill it; Sweep drops entries whose mesh has died, and Release drops them all. Entries
 * hold weak pointers, so the cache does not keep a mesh alive. Uploading and freeing, including in
 * the destructor while entries remain, need the context that owns the buffers to be current.
 */
#include "platform/render/GpuMeshCache.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"

namespace engine {
namespace {

// Interleaved vertex: position, normal, colour (8 bits a channel).
struct PackedVertex {
    // The fields match attributes 0, 1 and 2 set up in Upload. One vertex takes 28 bytes: 12 for
    // position, 12 for normal and 4 for colour.
    float position[3];
    float normal[3];
    uint8_t color[4];
};

// Adding 0.5 makes the cast round to nearest: 0.5 becomes 127.5 + 0.5 = 128. The clamp keeps
// values outside 0 to 1 from overflowing the byte.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

GpuMeshCache::~GpuMeshCache() { Release(); }

// The mesh must not be null. The returned pointer lasts until Sweep or Release removes the entry,
// since an unordered_map does not move its elements when it grows. A valid mesh without triangles
// also gives nullptr, as there is nothing to draw.
const GpuMeshCache::Entry* GpuMeshCache::Prepare(const std::shared_ptr<const Mesh>& mesh) {
    Entry& entry = entries_[mesh.get()];
    const bool fresh = entry.mesh.lock() != mesh;  // new, or a dead mesh's address reused
    if (fresh) {
        entry.mesh = mesh;
        // Forgets the dead mesh's revisions, while its GL objects stay in the entry and are
        // refilled for the new mesh.
        entry.uploadedRevision = entry.uploadedTriangleRevision = 0;
    }
    if (entry.uploadedRevision != mesh->revision()) {
        std::string error;
        entry.drawable = mesh->IsValid(error);
        if (!entry.drawable) Log::Line("renderer: " + error + "; not drawn");
        else Upload(entry, *mesh, true, entry.uploadedTriangleRevision != mesh->triangleRevision());
        // Recorded for a broken mesh too, so it is not checked and logged again until its revision
        // changes.
        entry.uploadedRevision = mesh->revision();
        entry.uploadedTriangleRevision = mesh->triangleRevision();
    }
    return entry.drawable && entry.indexCount > 0 ? &entry : nullptr;
}

void GpuMeshCache::Upload(Entry& entry, const Mesh& mesh, bool vertices, bool indices) {
    if (!entry.vertexArray) {
        glGenVertexArrays(1, &entry.vertexArray);
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
        glBindVertexArray(entry.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
        // The vertex array remembers this index buffer binding, so binding the array again is
        // enough before index data is uploaded below.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), (void*)offsetof(PackedVertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), (void*)offsetof(PackedVertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PackedVertex), (void*)offsetof(PackedVertex, color));
        // A new index buffer holds nothing yet, so it is filled whatever the caller asked for.
        indices = true;
    }
    glBindVertexArray(entry.vertexArray);
    if (vertices) {
        std::vector<PackedVertex> packed(mesh.vertexCount());
        const bool colored = !mesh.colors().empty();
        for (size_t i = 0; i < packed.size(); ++i) {
            std::memcpy(packed[i].position, &mesh.positions()[i].x, sizeof(float) * 3);
            std::memcpy(packed[i].normal, &mesh.normals()[i].x, sizeof(float) * 3);
            // A mesh without colours gets 255 in each channel, which the normalised attribute
            // turns into 1.0, opaque white.
            for (int c = 0; c < 4; ++c) packed[i].color[c] = colored ? ToByte(mesh.colors()[i][c]) : 255;
        }
        // Unlike the index buffer, this binding is not part of the vertex array, so it has to be
        // made again.
        glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(packed.size() * sizeof(PackedVertex)), packed.data(), GL_DYNAMIC_DRAW);
        ++entry.vertexUploads;
    }
    if (indices) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.triangles().size() * sizeof(uint32_t)),
                     mesh.triangles().data(), GL_STATIC_DRAW);
        entry.indexCount = static_cast<int>(mesh.triangles().size());
        ++entry.indexUploads;
    }
    // Unbinding keeps a later index buffer binding elsewhere from changing this mesh's vertex
    // array.
    glBindVertexArray(0);
}

const GpuMeshCache::Entry* GpuMeshCache::Find(const Mesh* mesh) const {
    auto it = entries_.find(mesh);
    return it == entries_.end() ? nullptr : &it->second;
}

void GpuMeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            // Erasing the entry drops only the ids, so the GL objects must be freed first.
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::Release() {
    for (auto& [mesh, entry] : entries_) Free(entry);
    entries_.clear();
}

void GpuMeshCache::Free(Entry& entry) {
    if (entry.vertexArray) glDeleteVertexArrays(1, &entry.vertexArray);
    if (entry.vertexBuffer) glDeleteBuffers(1, &entry.vertexBuffer);
    if (entry.indexBuffer) glDeleteBuffers(1, &entry.indexBuffer);
    entry.vertexArray = entry.vertexBuffer = entry.indexBuffer = 0;
}

}  // namespace engine
