#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Object;
class WalkingPlayer;

// Getting in and out of a car in the walk-around garage. Enter (the walking
// player's enter/exit key while its look ray meets the car) walks the player
// to the door, round the corners of the car's footprint when the car stands in
// the way, hides it, points the scene's driving camera at the car in third
// person and hands the car's controls over. The enter/exit key again, below
// maxExitSpeed, puts the player back out at the door facing the way the car
// faces, with the camera on the player, and takes the controls back.
class CarEnterExit : public Component {
public:
    glm::vec3 doorOffset{-1.4f, 0.0f, 0.3f};  // m in the car's frame: where the player gets in and out
    float maxExitSpeed = 5.0f;                // km/h
    float enterTimeout = 8.0f;                // game s of walking to the door before it steps in anyway

    bool occupied() const { return occupied_; }
    bool entering() const { return IsRunning(enterSequence_); }
    // Starts the enter sequence; ignored while occupied or already entering.
    void Enter(WalkingPlayer& player);
    // Lets the player out; false (and nothing done) when nobody is inside or the car is too fast.
    bool Exit();

    void Start() override;
    void Update() override;

private:
    Sequence EnterSequence(Ref<WalkingPlayer> player);
    glm::vec3 DoorPoint() const;
    // The points to walk through from a world position to the door, in the car's
    // frame on the ground, the door last: the shortest way that keeps clearance
    // (m) off the car's footprint, straight to the door when nothing is in between.
    std::vector<glm::vec3> WayToDoor(const glm::vec3& from, float clearance) const;
    // The car's outline on the ground in its own frame, x and z: the bounds of
    // every mesh drawn on it; false when nothing is drawn.
    bool Footprint(glm::vec2& lo, glm::vec2& hi) const;
    // The car's controller accepts the player's input (when the car has one).
    void SetCarControl(bool on);
    void PointCamera(Object* at);

    Ref<WalkingPlayer> player_;
    SequenceHandle enterSequence_{};
    bool occupied_ = false;
    long enteredFrame_ = -1;  // the key press that got in must not also get out
};

}  // namespace engine
