#include "platform/vehicle/models/CabinBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "platform/render/MeshBuilder.h"
#include "platform/vehicle/models/ModelMeshes.h"

namespace engine {
namespace {

const glm::vec4 kSeatCloth{0.11f, 0.11f, 0.12f, 1.0f};
const glm::vec4 kSeatFrame{0.06f, 0.06f, 0.06f, 1.0f};
const glm::vec4 kDashboard{0.13f, 0.13f, 0.14f, 1.0f};
const glm::vec4 kSteering{0.06f, 0.06f, 0.06f, 1.0f};

constexpr float kRecline = 30.0f;  // degrees the backrests lean, as the seated dummies do
constexpr float kWheelTilt = 25.0f;  // degrees the steering wheel's top leans away from the driver, its face to the chest
constexpr float kWheelRadius = 0.19f;

glm::mat4 At(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }
glm::mat4 AboutX(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f)); }
glm::mat4 AboutZ(float radians) { return glm::rotate(glm::mat4(1.0f), radians, glm::vec3(0.0f, 0.0f, 1.0f)); }

// A seat for a dummy whose hip point is at hip: the cushion under its thighs,
// the backrest behind its back and the headrest behind its head.
void Seat(std::vector<MeshBuilder::Part>& pieces, const glm::vec3& hip, float floor) {
    const float lean = glm::radians(kRecline);
    const glm::vec3 up(0.0f, std::cos(lean), -std::sin(lean));
    const glm::vec3 behind(0.0f, -std::sin(lean), -std::cos(lean));
    const glm::vec3 lumbar = hip + glm::vec3(0.0f, 0.11f, -0.06f);
    pieces.push_back({MeshBuilder::Box({0.48f, 0.11f, 0.52f}), At(hip + glm::vec3(0.0f, -0.125f, 0.1f)), kSeatCloth});
    pieces.push_back({MeshBuilder::Box({0.48f, 0.7f, 0.1f}), At(lumbar + up * 0.25f + behind * 0.18f) * AboutX(-kRecline),
                      kSeatCloth});
    pieces.push_back({MeshBuilder::Box({0.26f, 0.17f, 0.09f}), At(lumbar + up * 0.69f + behind * 0.17f) * AboutX(-kRecline),
                      kSeatCloth});
    const float legs = hip.y - 0.16f - floor;  // up into the cushion
    if (legs > 0.02f) pieces.push_back({MeshBuilder::Box({0.34f, legs, 0.38f}), At({hip.x, floor + 0.5f * legs, hip.z + 0.08f}), kSeatFrame});
}

// The steering wheel round centre, its plane leaning forward by kWheelTilt, and its column reaching
// forward and down to columnEnd (a z).
void SteeringWheel(std::vector<MeshBuilder::Part>& pieces, const glm::vec3& centre, float columnEnd) {
    const glm::mat4 plane = At(centre) * AboutX(kWheelTilt);
    constexpr int kRim = 16;
    const auto rim = MeshBuilder::Box({0.032f, 1.15f * glm::two_pi<float>() * kWheelRadius / kRim, 0.032f});
    for (int i = 0; i < kRim; ++i) {
        pieces.push_back({rim, plane * AboutZ(glm::two_pi<float>() * float(i) / kRim) * At({kWheelRadius, 0.0f, 0.0f}), kSteering});
    }
    // The spokes start inside the hub, clear of one another.
    const auto spoke = MeshBuilder::Box({kWheelRadius - 0.03f, 0.03f, 0.02f});
    for (const float a : {0.0f, glm::pi<float>(), -glm::half_pi<float>()}) {
        pieces.push_back({spoke, plane * AboutZ(a) * At({0.5f * kWheelRadius + 0.015f, 0.0f, 0.0f}), kSteering});
    }
    // The hub and the column run along the wheel's axis, out of its plane.
    pieces.push_back({MeshBuilder::Cylinder(0.055f, 0.07f, 12), plane * AboutX(90.0f), kSteering});
    const float length = std::max(0.05f, (columnEnd - centre.z) / std::cos(glm::radians(kWheelTilt)));
    pieces.push_back({MeshBuilder::Cylinder(0.025f, length, 8), plane * At({0.0f, 0.0f, 0.5f * length}) * AboutX(90.0f),
                      kSteering});
}

}  // namespace

std::shared_ptr<Mesh> CabinBuilder::Build(const BodyShape& shape, const glm::vec3& seat) {
    const CarModelParams& s = shape.spec();
    const float floor = s.groundClearance + 0.06f;
    std::vector<MeshBuilder::Part> pieces;
    Seat(pieces, seat, floor);
    Seat(pieces, {-seat.x, seat.y, seat.z}, floor);

    // The dashboard stands a little above the windscreen's base, behind the glass, and stops short of the knees.
    const float top = s.cowlHeight + 0.04f;
    const float front = shape.cowlZ() - (top - s.cowlHeight) / std::tan(glm::radians(s.windscreenAngle)) - 0.05f;
    const float back = std::min(front - 0.1f, std::max(front - 0.34f, seat.z + 0.62f));
    const float halfWidth = shape.HalfWidth(top, back) - 0.08f;
    pieces.push_back({MeshBuilder::Box({2.0f * halfWidth, 0.24f, front - back}), At({0.0f, top - 0.12f, 0.5f * (front + back)}),
                      kDashboard});

    SteeringWheel(pieces, {seat.x, seat.y + 0.4f, std::min(seat.z + 0.26f, back - 0.06f)}, back + 0.05f);
    return MeshBuilder::Merge(pieces, ModelMeshes::CarMesh(s.name, "interior"));
}

}  // namespace engine
