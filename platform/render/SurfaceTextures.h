#pragma once

#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace engine {

// The surface textures materials name ("asphalt", "brick"...) and the sky's
// "clouds", drawn by our own code the first time one is asked for and the
// same on every run. A texel's
// colour times two multiplies the material's colour; where its alpha is below
// 1 the texel's own colour shows instead (brick mortar, the seams of slabs).
class SurfaceTextures {
public:
    static constexpr int kSize = 256;  // texels along each side

    // The texture of that name, or nullptr for a name that is not one of names().
    static const Image* Find(const std::string& name);
    // Metres of surface one repeat of the texture covers, for a material that sets none (0 for an unknown name).
    static float tileMetres(const std::string& name);
    // Every texture there is, in a fixed order.
    static const std::vector<std::string>& names();
};

}  // namespace engine
