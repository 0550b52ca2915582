#include "platform/vehicle/player/CarEnterExit.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleSettings.h"
#include "platform/vehicle/camera/DrivingCamera.h"
#include "platform/vehicle/player/WalkingPlayer.h"

namespace engine {

namespace {
constexpr float kAtDoor = 0.15f;  // m: close enough to the door to get in
constexpr float kKmhPerMs = 3.6f;
}  // namespace

void CarEnterExit::Start() { SetCarControl(occupied_); }

glm::vec3 CarEnterExit::DoorPoint() const { return transform().TransformPoint(doorOffset); }

void CarEnterExit::SetCarControl(bool on) {
    if (auto* controller = GetComponent<CarController>()) controller->canControl = on;
}

void CarEnterExit::PointCamera(Object* at) {
    auto* camera = Object::FindObjectOfType<DrivingCamera>();
    if (!camera) {
        Log::Line("CarEnterExit " + gameObject().path() + ": no driving camera in the scene");
        return;
    }
    camera->SetPlayerCar(at);
    camera->SetMode(CameraMode::ThirdPerson);
}

void CarEnterExit::Enter(WalkingPlayer& player) {
    if (occupied_ || entering()) return;
    enterSequence_ = StartSequence(EnterSequence(&player));
}

Sequence CarEnterExit::EnterSequence(Ref<WalkingPlayer> player) {
    player->canMove = false;
    const double giveUp = Time::time() + enterTimeout;
    while (player) {
        Transform& walker = player->transform();
        glm::vec3 toDoor = DoorPoint() - walker.position();
        toDoor.y = 0.0f;
        const float left = glm::length(toDoor);
        if (left <= kAtDoor || Time::time() >= giveUp) break;
        const glm::vec3 heading = toDoor / left;
        walker.SetRotation(glm::quatLookAtLH(heading, glm::vec3(0.0f, 1.0f, 0.0f)));
        walker.SetPosition(walker.position() + heading * std::min(left, player->walkSpeed * Time::deltaTime()));
        co_await NextFrame();
    }
    if (!player) co_return;  // the player was destroyed on the way
    player_ = player.get();
    player->canMove = true;  // for when it comes out again
    player->gameObject().SetActive(false);
    occupied_ = true;
    enteredFrame_ = Time::frameCount();
    PointCamera(&gameObject());
    SetCarControl(true);
}

bool CarEnterExit::Exit() {
    if (!occupied_) return false;
    const auto* body = GetComponent<Rigidbody>();
    if (body && glm::length(body->velocity()) * kKmhPerMs > maxExitSpeed) return false;
    occupied_ = false;
    SetCarControl(false);
    WalkingPlayer* player = player_.get();
    if (!player) {
        Log::Line("CarEnterExit " + gameObject().path() + ": the player who got in is gone");
        return true;
    }
    Transform& walker = player->transform();
    glm::vec3 facing = transform().forward();
    facing.y = 0.0f;
    walker.SetPositionAndRotation(DoorPoint(), glm::length(facing) > 0.0f
                                                   ? glm::quatLookAtLH(glm::normalize(facing), glm::vec3(0, 1, 0))
                                                   : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    player->gameObject().SetActive(true);
    PointCamera(&player->gameObject());
    return true;
}

void CarEnterExit::Update() {
    if (occupied_ && enteredFrame_ != Time::frameCount() && Input::GetKeyDown(VehicleSettings::Get().enterExitKey)) {
        Exit();
    }
}

REGISTER_COMPONENT(CarEnterExit) {
    type.Field("doorOffset", &CarEnterExit::doorOffset)
        .Field("maxExitSpeed", &CarEnterExit::maxExitSpeed)
        .Field("enterTimeout", &CarEnterExit::enterTimeout);
}

}  // namespace engine
