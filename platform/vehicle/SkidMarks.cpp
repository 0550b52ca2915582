/*
 * Turns wheel slides into flat quads of a single mesh. Each physics step compares a skidding
 * wheel's contact point with the one kept from the step before and stores the stretch between them
 * in a buffer of limited size. LateUpdate then rebuilds the whole mesh once, however many strips
 * were added since the last rebuild. Start must come first, as it finds the camera and makes the
 * object that holds the mesh.
 */
#include "platform/vehicle/SkidMarks.h"

#include <algorithm>
#include <memory>

#include <glm/geometric.hpp>

#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"
#include "platform/vehicle/camera/DrivingCamera.h"

namespace engine {

REGISTER_COMPONENT(SkidMarks) {
    type.Field("width", &SkidMarks::width)
        .Field("lift", &SkidMarks::lift)
        .Field("maxStrips", &SkidMarks::maxStrips)
        .Field("minSpeed", &SkidMarks::minSpeed);
}

void SkidMarks::Start() {
    drive_ = GetComponent<DrivingCamera>();
    Object* marks = Object::Create("SkidMarks");
    renderer_ = marks->AddComponent<MeshRenderer>();
    renderer_->sharedMesh = std::make_shared<Mesh>();
    renderer_->sharedMaterial = Material::Get("SkidMark");
    renderer_->sharedMaterial->color = {0.05f, 0.05f, 0.055f, 1.0f};
    renderer_->castShadows = false;
    marks_ = marks;
}

// The marks are a separate object, so they would outlive this component if not destroyed here.
void SkidMarks::OnDestroy() {
    if (marks_) Object::Destroy(marks_.get());
}

void SkidMarks::FixedUpdate() {
    Object* carObject = drive_ ? drive_->playerCar.get() : nullptr;
    const CarController* car = carObject ? carObject->GetComponent<CarController>() : nullptr;
    // Forgetting the slides when the car changes keeps a strip from being drawn between the old
    // car's last contact and the new car's first.
    if (carObject != car_.get()) {
        car_ = carObject;
        sliding_ = {};
    }
    if (!car) return;
    const auto wheels = car->wheels();
    for (size_t i = 0; i < wheels.size(); ++i) {
        const WheelCollider* w = wheels[i];
        const bool leaves = w && w->isActiveAndEnabled() && w->isGrounded() && w->skidding() && car->speed > minSpeed;
        if (!leaves) {
            sliding_[i] = false;
            continue;
        }
        const glm::vec3 at = w->contactPoint() + w->contactNormal() * lift;
        // A slide's first step only records its point: four skidding steps in a row give at most
        // three strips.
        if (sliding_[i]) Lay(last_[i], at);
        last_[i] = at;
        sliding_[i] = true;
    }
}

void SkidMarks::Lay(const glm::vec3& from, const glm::vec3& to) {
    if (glm::distance(from, to) < 1e-3f || maxStrips <= 0) return;
    if (static_cast<int>(strips_.size()) < maxStrips) {
        strips_.push_back({from, to});
    } else {
        // Full, the vector becomes a ring: with maxStrips 3 the fourth strip overwrites index 0
        // and oldest_ moves to 1.
        strips_[oldest_] = {from, to};
        oldest_ = (oldest_ + 1) % strips_.size();
    }
    changed_ = true;
}

void SkidMarks::LateUpdate() {
    if (changed_) Rebuild();
    changed_ = false;
}

// Two triangles a strip, lying flat across its direction, facing up.
void SkidMarks::Rebuild() {
    if (!renderer_) return;
    std::vector<glm::vec3> positions, normals;
    std::vector<uint32_t> triangles;
    positions.reserve(strips_.size() * 4);
    normals.reserve(strips_.size() * 4);
    triangles.reserve(strips_.size() * 6);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    for (const Strip& s : strips_) {
        const glm::vec3 along = s.to - s.from;
        glm::vec3 across = glm::cross(up, along);
        const float length = glm::length(across);
        // The cross product's length is the strip's horizontal length, so a vertical strip would
        // divide by zero below.
        if (length < 1e-6f) continue;
        across *= 0.5f * width / length;
        const auto first = static_cast<uint32_t>(positions.size());
        positions.insert(positions.end(), {s.from - across, s.from + across, s.to + across, s.to - across});
        normals.insert(normals.end(), 4, up);
        // This winding makes both triangles counter-clockwise seen from above.
        triangles.insert(triangles.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
    }
    Mesh& mesh = *renderer_->sharedMesh;
    mesh.SetPositions(std::move(positions));
    mesh.SetNormals(std::move(normals));
    mesh.SetTriangles(std::move(triangles));
}

}  // namespace engine
