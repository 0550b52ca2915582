#pragma once

#include <string>
#include <unordered_map>

namespace engine {

// The GPU copies of the surface textures, uploaded with their mipmaps on first
// use. Anisotropic filtering is set when the driver offers it, capped at the
// quality level's. Needs a current GL context.
class GpuTextureCache {
public:
    GpuTextureCache() = default;
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    // Binds that surface texture to the active texture unit, filtered with up
    // to `anisotropy` samples (1: the nearest texel of one mipmap level, the cheapest), and
    // returns it; 0 (nothing bound) for a name SurfaceTextures does not know.
    unsigned Texture(const std::string& name, float anisotropy);
    void Release();

private:
    struct Entry {
        unsigned texture = 0;
        float anisotropy = 0.0f;  // as last asked for; 0 before the filtering is first set
    };
    std::unordered_map<std::string, Entry> entries_;
    float driverAnisotropy_ = -1.0f;  // the driver's most, 0 without the extension; -1 until asked
};

}  // namespace engine
