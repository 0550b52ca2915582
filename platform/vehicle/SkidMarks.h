#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class DrivingCamera;
class MeshRenderer;
class Object;

// The dark streaks a sliding tyre leaves on the road, for the car the
// driving camera on the same object follows. Each physics step in which a
// wheel of that car is on the ground and skids lays a strip from where it
// was to where it is; the newest maxStrips stay, the oldest give way. The
// marks lie on an object of their own at the scene's root, so they stay
// where they were laid while the camera moves on; they are only drawn and
// take no part in physics.
class SkidMarks : public Component {
public:
    float width = 0.22f;      // metres across a strip
    float lift = 0.04f;       // metres above the ground, over the road's surface and lines
    int maxStrips = 600;      // strips kept over all the wheels
    float minSpeed = 5.0f;    // km/h below which a skidding wheel leaves nothing

    // The strips laid so far, oldest first: their two ends on the road (world metres).
    struct Strip {
        glm::vec3 from, to;
    };
    const std::vector<Strip>& strips() const { return strips_; }

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;  // rebuilds the marks' mesh after new strips
    void OnDestroy() override;

private:
    void Lay(const glm::vec3& from, const glm::vec3& to);
    void Rebuild();

    Ref<DrivingCamera> drive_;
    Ref<Object> marks_;
    Ref<MeshRenderer> renderer_;
    std::vector<Strip> strips_;
    size_t oldest_ = 0;  // where the next strip goes once maxStrips are laid
    std::array<glm::vec3, 4> last_{};
    std::array<bool, 4> sliding_{};  // each wheel left a strip at the last step
    Ref<Object> car_;                // the car the marks were last laid for
    bool changed_ = false;
};

}  // namespace engine
