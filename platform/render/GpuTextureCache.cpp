#include "platform/render/GpuTextureCache.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/render/Gl.h"
#include "platform/render/SurfaceTextures.h"

namespace engine {
namespace {

// Whether the GPU is a software rasteriser (Mesa's llvmpipe and softpipe).
bool SoftwareRenderer() {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos;
}

// The most anisotropy the driver filters with; 0 when it has neither the core
// feature (GL 4.6) nor the extension, and on a software rasteriser: it offers
// the feature, but even at 2 samples it costs several frames' worth (on
// llvmpipe, 15 frames of a crash test at 1280x720 took 15 s with it, 3 s without).
float DriverAnisotropy() {
    if (SoftwareRenderer()) return 0.0f;
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    bool offered = major > 4 || (major == 4 && minor >= 6);
    GLint extensions = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
    for (GLint i = 0; i < extensions && !offered; ++i) {
        const char* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        offered = name && (std::strcmp(name, "GL_EXT_texture_filter_anisotropic") == 0 ||
                           std::strcmp(name, "GL_ARB_texture_filter_anisotropic") == 0);
    }
    if (!offered) return 0.0f;
    GLfloat most = 0.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &most);
    return most;
}

}  // namespace

GpuTextureCache::~GpuTextureCache() { Release(); }

unsigned GpuTextureCache::Texture(const std::string& name, float anisotropy) {
    if (driverAnisotropy_ < 0.0f) driverAnisotropy_ = DriverAnisotropy();
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        const Image* image = SurfaceTextures::Find(name);
        if (!image) return 0;
        Entry entry;
        glGenTextures(1, &entry.texture);
        glBindTexture(GL_TEXTURE_2D, entry.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        it = entries_.emplace(name, entry).first;
    } else {
        glBindTexture(GL_TEXTURE_2D, it->second.texture);
    }
    if (anisotropy != it->second.anisotropy) {
        // Plain filtering reads one texel of one mipmap level: an eighth of the work of blending
        // two levels, which a software renderer feels; close by, magnification still blends.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, anisotropy > 1.0f ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
        if (driverAnisotropy_ > 0.0f) {
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY, std::clamp(anisotropy, 1.0f, driverAnisotropy_));
        }
        it->second.anisotropy = anisotropy;
    }
    return it->second.texture;
}

void GpuTextureCache::Release() {
    for (auto& [name, entry] : entries_) glDeleteTextures(1, &entry.texture);
    entries_.clear();
}

}  // namespace engine
