#include "platform/vehicle/models/WheelBuilder.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshBuilder.h"
#include "platform/vehicle/models/ModelMeshes.h"

namespace engine {
namespace {

const glm::vec4 kRubber{0.1f, 0.1f, 0.11f, 1.0f};
const glm::vec4 kTread{0.07f, 0.07f, 0.08f, 1.0f};
const glm::vec4 kDish{0.3f, 0.3f, 0.32f, 1.0f};
const glm::vec4 kAlloy{0.8f, 0.8f, 0.82f, 1.0f};
const glm::vec4 kCap{0.45f, 0.45f, 0.47f, 1.0f};

constexpr int kTreadBlocks = 18;  // round the crown, in each of the two rows
constexpr float kTreadDepth = 0.012f;
constexpr int kSpokes = 5;

// Turned by angle a about the axle (x).
glm::mat4 About(float a, const glm::vec3& offset) {
    return glm::rotate(glm::mat4(1.0f), a, glm::vec3(1.0f, 0.0f, 0.0f)) * glm::translate(glm::mat4(1.0f), offset);
}

}  // namespace

std::shared_ptr<Mesh> WheelBuilder::Build(const CarModelParams& s) {
    const float r = s.wheelRadius, w = s.wheelWidth;
    // The carcass under the tread, and the rib round the middle of the crown. The rib is the
    // tyre's full radius: a thrown wheel's box is the mesh's bounds, so they stay what they were.
    std::vector<MeshBuilder::Part> pieces{{MeshBuilder::Wheel(r - kTreadDepth, w, 24), glm::mat4(1.0f), kRubber},
                                          {MeshBuilder::Wheel(r, 0.08f * w, 20), glm::mat4(1.0f), kTread}};

    // Two rows of blocks half a pitch apart either side of the rib, their tops a hair inside its radius.
    const float pitch = glm::two_pi<float>() / kTreadBlocks;
    const auto block = MeshBuilder::Box({0.4f * w, kTreadDepth + 0.004f, 0.45f * pitch * r});
    for (int row = 0; row < 2; ++row) {
        const float x = (row == 0 ? -0.24f : 0.24f) * w;
        for (int i = 0; i < kTreadBlocks; ++i) {
            const float a = pitch * (float(i) + 0.5f * float(row));
            pieces.push_back({block, About(a, {x, r - 0.5f * kTreadDepth - 0.0025f, 0.0f}), kTread});
        }
    }

    // The rim: a dark dish a little proud of the tyre's walls, the bright spokes on it and the cap in the middle.
    const float rim = 0.64f * r, face = 0.5f * w + 0.004f;
    pieces.push_back({MeshBuilder::Wheel(rim, 2.0f * face, 20), glm::mat4(1.0f), kDish});
    const auto spoke = MeshBuilder::Box({0.014f, 0.5f * rim, 0.16f * r});
    for (const float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < kSpokes; ++i) {
            const float a = glm::two_pi<float>() * float(i) / kSpokes;
            pieces.push_back({spoke, About(a, {side * face, 0.55f * rim, 0.0f}), kAlloy});
        }
    }
    pieces.push_back({MeshBuilder::Wheel(0.2f * r, w + 0.03f, 12), glm::mat4(1.0f), kCap});
    return MeshBuilder::Merge(pieces, ModelMeshes::CarMesh(s.name, "wheel"));
}

}  // namespace engine
