#include "platform/vehicle/camera/DrivingCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Touch.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Animator.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UINode.h"
#include "platform/vehicle/camera/CarCameraConfig.h"

namespace engine {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kKmhPerMs = 3.6f;

// A share of the way to go this frame for a damping rate in 1/s, the same at any frame rate.
float Approach(float rate, float dt) { return 1.0f - std::exp(-rate * dt); }

// Degrees from a to b the short way round, in (-180, 180].
float DeltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

glm::quat Looking(const glm::vec3& from, const glm::vec3& to, const glm::vec3& up = kUp) {
    return glm::quatLookAtLH(glm::normalize(to - from), up);
}

// The customisation views, as a camera point and the point it looks at, metres in the car's frame.
struct ShowcaseView {
    glm::vec3 eye;
    glm::vec3 target;
};
constexpr ShowcaseView kWheelView{{-2.3f, 0.55f, 1.9f}, {-0.8f, 0.35f, 1.3f}};
constexpr ShowcaseView kBodyView{{-3.6f, 1.7f, 4.6f}, {0.0f, 0.6f, 0.0f}};
constexpr ShowcaseView kSmokeView{{-1.8f, 0.5f, -4.8f}, {0.0f, 0.3f, -1.4f}};

}  // namespace

void DrivingCamera::Awake() {
    Transform* child = transform().Find(kCinematicChild);
    if (!child) {
        Object* made = Object::Create(kCinematicChild, &transform());
        // A low front three-quarter view of the car until an animation moves it.
        const glm::vec3 eye{3.6f, 1.0f, 5.4f};
        made->transform().SetLocalPosition(eye);
        made->transform().SetLocalRotation(Looking(eye, {0.0f, 0.6f, 0.0f}));
        made->AddComponent<Animator>();
        child = &made->transform();
    }
    cinematic_ = &child->object();
    if (playerCar) SetPlayerCar(playerCar.get());
}

void DrivingCamera::SetPlayerCar(Object* car) {
    playerCar = car;
    body_ = car ? car->GetComponent<Rigidbody>() : nullptr;
    // The camera reads the car's transform between physics steps, so it must show a blended pose.
    if (body_ && !body_->isKinematic) body_->SetInterpolate(true);
    if (car) {
        if (auto* config = car->GetComponent<CarCameraConfig>()) config->ApplyTo(*this);
    }
    ResetCamera();
}

void DrivingCamera::SetMode(CameraMode mode) {
    cameraMode = mode;
    cut_ = true;
}

void DrivingCamera::ChangeCamera() {
    switch (cameraMode) {
        case CameraMode::ThirdPerson: SetMode(CameraMode::Hood); break;
        case CameraMode::Hood: SetMode(CameraMode::Top); break;
        default: SetMode(CameraMode::ThirdPerson); break;
    }
}

void DrivingCamera::ResetCamera() {
    dragYaw_ = 0.0f;
    dragFinger_ = -1;
    cut_ = true;
}

float DrivingCamera::Heading(const Transform& t) {
    const glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

glm::vec3 DrivingCamera::CarVelocity() const { return body_ ? body_->velocity() : glm::vec3(0.0f); }

glm::vec3 DrivingCamera::AboveGround(const glm::vec3& position) const {
    constexpr float kProbeAbove = 2.0f;  // m: finds ground even when the camera has sunk a little into it
    RaycastHit hit;
    const glm::vec3 origin = position + kUp * kProbeAbove;
    if (!Physics::Raycast(origin, -kUp, hit, kProbeAbove + groundClearance)) return position;
    // The car's own roof under a high camera is not ground.
    if (hit.rigidbody && body_ && hit.rigidbody == body_.get()) return position;
    return {position.x, std::max(position.y, hit.point.y + groundClearance), position.z};
}

void DrivingCamera::SetFieldOfView(float degrees) {
    if (auto* cam = GetComponent<Camera>()) cam->fieldOfView = degrees;
}

void DrivingCamera::FollowDrag() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        if (dragFinger_ < 0 && touch.phase == TouchPhase::Began) {
            // A press on the driving buttons or another widget is not a drag of the view.
            UINode widget;
            if (!EventSystem::Raycast(touch.position, widget)) dragFinger_ = touch.fingerId;
        } else if (touch.fingerId == dragFinger_) {
            if (touch.phase == TouchPhase::Ended) {
                dragFinger_ = -1;
            } else {
                dragYaw_ += touch.deltaPosition.x * dragDegreesPerPixel;
            }
            return;
        }
    }
    // The finger is gone without an end (the input was reset).
    if (dragFinger_ >= 0 && Input::touchCount() == 0) dragFinger_ = -1;
}

void DrivingCamera::AimThirdPerson(Transform& car, float dt, glm::vec3& position, glm::quat& rotation) {
    const float heading = Heading(car);
    yaw_ = cut_ ? heading : yaw_ + DeltaAngle(yaw_, heading) * Approach(swingDamping, dt);

    FollowDrag();
    if (dragFinger_ < 0 && useOnlyWhenHeld) dragYaw_ -= dragYaw_ * Approach(swingDamping, dt);

    const float yaw = glm::radians(yaw_ + dragYaw_);
    const glm::vec3 back{-std::sin(yaw), 0.0f, -std::cos(yaw)};
    const glm::vec3 target = car.position();
    position = AboveGround(target + back * distance + kUp * height);

    const glm::vec3 velocity = CarVelocity();
    glm::vec3 ahead = velocity * lookAheadTime;
    if (glm::length(ahead) > maxLookAhead) ahead = glm::normalize(ahead) * maxLookAhead;
    // Looking at a point a third of the height over the car keeps the car in the lower half of the picture.
    rotation = Looking(position, target + kUp * (height / 3.0f) + ahead);

    const float speedShare = std::min(glm::length(velocity) * kKmhPerMs / fullFovSpeed, 1.0f);
    SetFieldOfView(fieldOfView + speedFieldOfView * speedShare);
}

bool DrivingCamera::Aim(Transform& car, float dt, glm::vec3& position, glm::quat& rotation) {
    SetFieldOfView(fieldOfView);
    switch (cameraMode) {
        case CameraMode::ThirdPerson:
            AimThirdPerson(car, dt, position, rotation);
            return true;
        case CameraMode::Hood:
            position = car.TransformPoint(hoodOffset);
            rotation = car.rotation();
            return true;
        case CameraMode::Top: {
            position = car.position() + kUp * topHeight;
            // The top of the picture points where the car drives.
            const float yaw = glm::radians(Heading(car));
            rotation = Looking(position, car.position(), {std::sin(yaw), 0.0f, std::cos(yaw)});
            return true;
        }
        case CameraMode::Cinematic: {
            const glm::quat frame = glm::angleAxis(glm::radians(Heading(car)), kUp);
            const Transform& shot = cinematic_->transform();
            position = AboveGround(car.position() + frame * shot.localPosition());
            rotation = frame * shot.localRotation();
            return true;
        }
        case CameraMode::AutoRotate: {
            orbitYaw_ = std::fmod(orbitYaw_ + orbitSpeed * Time::unscaledDeltaTime(), 360.0f);
            const float yaw = glm::radians(orbitYaw_);
            const glm::vec3 centre = car.position();
            position = centre + glm::vec3(std::sin(yaw) * orbitDistance, orbitHeight, std::cos(yaw) * orbitDistance);
            rotation = Looking(position, centre + kUp * 0.5f);
            return true;
        }
        case CameraMode::Wheel:
        case CameraMode::Body:
        case CameraMode::Smoke: {
            const ShowcaseView& view = cameraMode == CameraMode::Wheel  ? kWheelView
                                       : cameraMode == CameraMode::Body ? kBodyView
                                                                        : kSmokeView;
            position = car.TransformPoint(view.eye);
            rotation = Looking(position, car.TransformPoint(view.target));
            return false;
        }
    }
    return true;
}

void DrivingCamera::LateUpdate() {
    Object* car = playerCar.get();
    if (!car) return;
    // The physics world writes the blended poses of interpolated bodies only in
    // its render step, after LateUpdate; writing them now frames the car where
    // it will be drawn (doing it twice in a frame changes nothing).
    if (body_ && body_->interpolate) {
        if (auto* physics = PhysicsWorld::Existing()) physics->Render();
    }
    if (cameraMode != shownMode_) {
        shownMode_ = cameraMode;
        cut_ = true;
    }
    // The garage's customisation views run while the game may be paused, so they glide on real time.
    const float dt = cameraMode >= CameraMode::AutoRotate ? Time::unscaledDeltaTime() : Time::deltaTime();
    glm::vec3 position;
    glm::quat rotation;
    const bool rigid = Aim(car->transform(), dt, position, rotation);
    if (!rigid && !cut_) {
        const float share = Approach(viewBlend, dt);
        position = glm::mix(transform().position(), position, share);
        rotation = glm::slerp(transform().rotation(), rotation, share);
    }
    if (!std::isfinite(position.x + position.y + position.z)) {
        Log::Line("DrivingCamera: the followed object " + car->path() + " has no finite position");
        return;
    }
    transform().SetPositionAndRotation(position, rotation);
    cut_ = false;
}

REGISTER_COMPONENT(DrivingCamera) {
    type.Field("playerCar", &DrivingCamera::playerCar)
        .Field("cameraMode", &DrivingCamera::cameraMode)
        .Field("distance", &DrivingCamera::distance)
        .Field("height", &DrivingCamera::height)
        .Field("swingDamping", &DrivingCamera::swingDamping)
        .Field("lookAheadTime", &DrivingCamera::lookAheadTime)
        .Field("maxLookAhead", &DrivingCamera::maxLookAhead)
        .Field("fieldOfView", &DrivingCamera::fieldOfView)
        .Field("speedFieldOfView", &DrivingCamera::speedFieldOfView)
        .Field("fullFovSpeed", &DrivingCamera::fullFovSpeed)
        .Field("groundClearance", &DrivingCamera::groundClearance)
        .Field("useOnlyWhenHeld", &DrivingCamera::useOnlyWhenHeld)
        .Field("dragDegreesPerPixel", &DrivingCamera::dragDegreesPerPixel)
        .Field("hoodOffset", &DrivingCamera::hoodOffset)
        .Field("topHeight", &DrivingCamera::topHeight)
        .Field("orbitDistance", &DrivingCamera::orbitDistance)
        .Field("orbitHeight", &DrivingCamera::orbitHeight)
        .Field("orbitSpeed", &DrivingCamera::orbitSpeed)
        .Field("viewBlend", &DrivingCamera::viewBlend)
        .Method("ChangeCamera", &DrivingCamera::ChangeCamera)
        .Method("ResetCamera", &DrivingCamera::ResetCamera);
}

}  // namespace engine
