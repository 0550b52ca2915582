#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/Mesh.h"

namespace engine {

// The GPU copies of meshes: one vertex array per live mesh, whose vertex
// buffer is re-uploaded when the mesh's vertices changed and whose index
// buffer only when its triangles changed. Needs a current GL context.
class GpuMeshCache {
public:
    // What to bind to draw a mesh.
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
        unsigned long uploadedRevision = 0;
        unsigned long uploadedTriangleRevision = 0;
        bool drawable = false;  // false for a mesh that failed its checks
        unsigned long vertexUploads = 0;
        unsigned long indexUploads = 0;
    };

    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // Uploads what changed; nullptr (with a log line once per change) for a broken mesh.
    const Entry* Prepare(const std::shared_ptr<const Mesh>& mesh);
    // The GPU copy of a mesh as last prepared; nullptr when it has none.
    const Entry* Find(const Mesh* mesh) const;
    // Frees the GPU copies of meshes that no longer exist.
    void Sweep();
    void Release();
    size_t size() const { return entries_.size(); }

private:
    void Upload(Entry& entry, const Mesh& mesh, bool vertices, bool indices);
    static void Free(Entry& entry);

    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine
