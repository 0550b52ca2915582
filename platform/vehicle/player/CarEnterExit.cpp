/*
 * Lets a walking player get into this car and out again. Enter starts a sequence that walks the
 * player round the car's footprint to the door, hides it and gives the camera and the controls to
 * the car; Exit reverses this at the door once the car is slow enough, and Update calls it on the
 * key. occupied_ tells which of the two applies, and player_ keeps the hidden player for the way
 * out. Routes are planned in the car's own space, where the y of a 2D point stands for z.
 */
#include "platform/vehicle/player/CarEnterExit.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Bounds.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleSettings.h"
#include "platform/vehicle/camera/DrivingCamera.h"
#include "platform/vehicle/player/WalkingPlayer.h"

namespace engine {

namespace {
constexpr float kAtDoor = 0.15f;  // m: close enough to the door to get in
constexpr float kAtCorner = 1e-3f; // m: a corner of the way is passed
constexpr float kClearance = 0.05f; // m kept between the player's capsule and the car
constexpr float kKmhPerMs = 3.6f;

// Whether the segment from a to b runs through the inside of the rectangle
// [lo, hi]; along its sides or touching a corner is outside.
bool Crosses(const glm::vec2& a, const glm::vec2& b, const glm::vec2& lo, const glm::vec2& hi) {
    const glm::vec2 d = b - a;
    // The fractions of the segment at which it goes into and out of the rectangle, narrowed axis
    // by axis. From (-2, 0) to (2, 0) through a square from -1 to 1 they end at 0.25 and 0.75; if
    // they meet, the segment only touches.
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0.0f) {
            if (a[axis] <= lo[axis] || a[axis] >= hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - a[axis]) / d[axis], t1 = (hi[axis] - a[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter >= leave) return false;
    }
    return true;
}

// A point inside the rectangle moved straight out through its nearest side; others stay.
glm::vec2 PushedOut(const glm::vec2& p, const glm::vec2& lo, const glm::vec2& hi) {
    if (p.x <= lo.x || p.x >= hi.x || p.y <= lo.y || p.y >= hi.y) return p;
    const float gaps[4] = {p.x - lo.x, hi.x - p.x, p.y - lo.y, hi.y - p.y};
    const int side = static_cast<int>(std::min_element(gaps, gaps + 4) - gaps);
    // The side's own value is assigned, so Crosses finds the point exactly on the side and counts
    // it as outside. Equal gaps go to the earlier side in the list.
    glm::vec2 out = p;
    if (side == 0) out.x = lo.x;
    if (side == 1) out.x = hi.x;
    if (side == 2) out.y = lo.y;
    if (side == 3) out.y = hi.y;
    return out;
}
}  // namespace

// Brings canControl into line with the occupancy before anyone has got in or out.
void CarEnterExit::Start() { SetCarControl(occupied_); }

glm::vec3 CarEnterExit::DoorPoint() const { return transform().TransformPoint(doorOffset); }

bool CarEnterExit::Footprint(glm::vec2& lo, glm::vec2& hi) const {
    const glm::mat4 toCar = transform().worldToLocalMatrix();
    bool any = false;
    for (const MeshRenderer* renderer : gameObject().GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->mesh()) continue;
        // Goes straight from the mesh's space to the car's, so the rectangle does not grow when
        // the car stands at an angle in the world.
        const Bounds b = renderer->mesh()->bounds().Transformed(toCar * renderer->transform().localToWorldMatrix());
        const glm::vec2 bLo(b.min().x, b.min().z), bHi(b.max().x, b.max().z);
        // lo and hi may be unset on entry, so the first mesh replaces them; without any mesh they
        // are left untouched.
        lo = any ? glm::min(lo, bLo) : bLo;
        hi = any ? glm::max(hi, bHi) : bHi;
        any = true;
    }
    return any;
}

std::vector<glm::vec3> CarEnterExit::WayToDoor(const glm::vec3& from, float clearance) const {
    const glm::vec3 start3 = transform().InverseTransformPoint(from);
    const glm::vec2 start(start3.x, start3.z), door(doorOffset.x, doorOffset.z);
    std::vector<glm::vec3> way;
    const auto add = [&way](const glm::vec2& p) { way.emplace_back(p.x, 0.0f, p.y); };
    glm::vec2 lo, hi;
    if (!Footprint(lo, hi)) {
        add(door);
        return way;
    }
    lo -= glm::vec2(clearance);
    hi += glm::vec2(clearance);

    // The shortest way round a rectangle runs through its corners: points 1 to 4
    // between the start (0) and the door (5), each pushed out of the cleared
    // footprint first when the player or the door stands too close.
    const glm::vec2 points[6] = {PushedOut(start, lo, hi), lo, {hi.x, lo.y}, hi, {lo.x, hi.y}, PushedOut(door, lo, hi)};
    constexpr int kCount = 6, kDoor = 5;
    float distance[kCount];
    int previous[kCount];
    bool done[kCount] = {};
    std::fill(distance, distance + kCount, std::numeric_limits<float>::infinity());
    std::fill(previous, previous + kCount, -1);
    distance[0] = 0.0f;
    // Dijkstra's search, in which a leg through the footprint does not count. With a cleared
    // footprint from (-1.4, -2.4) to (1.4, 2.4), a player at (3, 0) and the door pushed out to
    // (-1.4, 0.5), the way by the corners with z 2.4 is about 7.6 m and beats the other at about
    // 8.6 m.
    for (int pass = 0; pass < kCount; ++pass) {
        int nearest = -1;
        for (int i = 0; i < kCount; ++i) {
            if (!done[i] && (nearest < 0 || distance[i] < distance[nearest])) nearest = i;
        }
        done[nearest] = true;
        for (int i = 0; i < kCount; ++i) {
            if (done[i] || Crosses(points[nearest], points[i], lo, hi)) continue;
            const float through = distance[nearest] + glm::distance(points[nearest], points[i]);
            if (through < distance[i]) {
                distance[i] = through;
                previous[i] = nearest;
            }
        }
    }
    // Collected from the door backwards and read in reverse below. The door itself comes after its
    // pushed-out point, so only the last short leg enters the cleared strip.
    std::vector<glm::vec2> back{door};
    for (int i = kDoor; i >= 0; i = previous[i]) back.push_back(points[i]);
    glm::vec2 last = start;
    for (auto p = back.rbegin(); p != back.rend(); ++p) {
        if (*p == last) continue;  // the start itself, or an end that was not pushed out
        add(*p);
        last = *p;
    }
    // EnterSequence reads the first point without checking, so a player exactly at the door still
    // gets one.
    if (way.empty()) add(door);
    return way;
}

void CarEnterExit::SetCarControl(bool on) {
    if (auto* controller = GetComponent<CarController>()) controller->canControl = on;
}

void CarEnterExit::PointCamera(Object* at) {
    auto* camera = Object::FindObjectOfType<DrivingCamera>();
    if (!camera) {
        Log::Line("CarEnterExit " + gameObject().path() + ": no driving camera in the scene");
        return;
    }
    // The target is the car on getting in and the walking player on getting out; both switches
    // replace whatever camera mode was in use.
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
    // Planned once, in the car's frame, so that it goes with a car that moves.
    const std::vector<glm::vec3> way = WayToDoor(player->transform().position(), player->radius + kClearance);
    size_t next = 0;
    // Running out of time does not cancel: the player then gets in from wherever it stands. The
    // Ref is tested again after each frame, since the player may be destroyed meanwhile.
    while (player && Time::time() < giveUp) {
        Transform& walker = player->transform();
        glm::vec3 toPoint = transform().TransformPoint(way[next]) - walker.position();
        // Only the horizontal distance counts, and the walker keeps its height.
        toPoint.y = 0.0f;
        const float left = glm::length(toPoint);
        const bool atDoor = next + 1 == way.size();
        if (atDoor && left <= kAtDoor) break;
        // Corners have a much tighter limit than the door, because turning early would cut into
        // the cleared footprint. Going on to the next point costs no frame.
        if (!atDoor && left <= kAtCorner) {
            ++next;
            continue;
        }
        // Both checks above have passed, so left is greater than zero here.
        const glm::vec3 heading = toPoint / left;
        walker.SetRotation(glm::quatLookAtLH(heading, glm::vec3(0.0f, 1.0f, 0.0f)));
        // The step stops at the point instead of overshooting: at 2 m/s and 0.02 s a step is 0.04
        // m, but a point 0.03 m away is hit exactly.
        walker.SetPosition(walker.position() + heading * std::min(left, player->walkSpeed * Time::deltaTime()));
        co_await NextFrame();
    }
    if (!player) co_return;  // the player was destroyed on the way
    player_ = player.get();
    player->canMove = true;  // for when it comes out again
    player->gameObject().SetActive(false);
    occupied_ = true;
    // Update compares this with the current frame, so that the key press that let the player in
    // cannot also throw it out.
    enteredFrame_ = Time::frameCount();
    PointCamera(&gameObject());
    SetCarControl(true);
}

bool CarEnterExit::Exit() {
    if (!occupied_) return false;
    const auto* body = GetComponent<Rigidbody>();
    // Velocity is in m/s and the limit in km/h: 2 m/s counts as 7.2. A car without a Rigidbody can
    // be left at any time.
    if (body && glm::length(body->velocity()) * kKmhPerMs > maxExitSpeed) return false;
    occupied_ = false;
    SetCarControl(false);
    WalkingPlayer* player = player_.get();
    // The car is already empty and without control at this point; the camera stays on it, as there
    // is nobody to follow.
    if (!player) {
        Log::Line("CarEnterExit " + gameObject().path() + ": the player who got in is gone");
        return true;
    }
    Transform& walker = player->transform();
    glm::vec3 facing = transform().forward();
    // Flattened so that the player stands upright beside a tilted car; a car pointing straight up
    // or down leaves no heading, and the identity rotation is used.
    facing.y = 0.0f;
    walker.SetPositionAndRotation(DoorPoint(), glm::length(facing) > 0.0f
                                                   ? glm::quatLookAtLH(glm::normalize(facing), glm::vec3(0, 1, 0))
                                                   : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Comes after the move, so the player reappears at the door and not where it was hidden.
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
