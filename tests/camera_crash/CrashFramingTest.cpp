// Every crash test frames its crash: at the car's first blow against the
// obstacle the camera that draws the frame shows the car over a good share of
// the screen, and a thrown dummy stays a readable size while it is followed.
// Worked out from the camera and the bounds of what it shows, no pixels.
#include <algorithm>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "camera/CameraFollow.h"
#include "damage/CarManeken.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"
#include "tests/round/HeadOnWallFixture.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
// The car's share of the screen at the impact: the driving camera close
// behind it gives 0.06 to 0.09, a wide shot of the whole scene 0.01.
constexpr float kImpactShare = 0.05f;
// The thrown dummy's longer side on the screen: a speck of 15 to 30 pixels
// cannot be read; 48 is a figure a player makes out at a glance.
constexpr float kDummyPixels = 48.0f;

// Notes the car's first blow against its obstacle: the first contact with a
// wall or another car, or the first physics step that takes more than 3 m/s
// off its speed along the road (no brake does that; a landing changes only
// its fall).
class FirstBlow : public engine::Component {
public:
    bool struck = false;
    void Start() override { last_ = Flat(); }
    void OnCollisionEnter(const engine::Collision& collision) override {
        if (collision.gameObject && (collision.gameObject->tag == "wall" || collision.gameObject->tag == "car")) {
            struck = true;
        }
    }
    void AfterPhysicsStep() override {
        const glm::vec3 now = Flat();
        if (glm::length(now - last_) > 3.0f) struck = true;
        last_ = now;
    }

private:
    glm::vec3 Flat() const {
        const glm::vec3 v = gameObject().GetComponent<engine::Rigidbody>()->velocity();
        return {v.x, 0.0f, v.z};
    }
    glm::vec3 last_{0.0f};
};

// Where the active meshes under an object fall on the screen: the rectangle
// round their bounds' corners, cut to the screen, in pixels; empty when any
// corner is behind the camera's eye.
struct ScreenBox {
    glm::vec2 lo{0.0f}, hi{0.0f};
    float share() const { return (hi.x - lo.x) * (hi.y - lo.y) / (kWidth * kHeight); }
    float size() const { return std::max(hi.x - lo.x, hi.y - lo.y); }  // pixels, the longer side
};

ScreenBox OnScreen(const engine::Camera& camera, const engine::Object& root) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (engine::MeshRenderer* mesh : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!mesh->gameObject().activeInHierarchy()) continue;
        const engine::Bounds b = mesh->worldBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p{corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                              corner & 4 ? b.max().z : b.min().z};
            const glm::vec3 s = camera.WorldToScreenPoint(p, kWidth, kHeight);
            if (s.z <= 0.0f) return {};
            lo = glm::min(lo, glm::vec2(s));
            hi = glm::max(hi, glm::vec2(s));
        }
    }
    lo = glm::clamp(lo, glm::vec2(0.0f), glm::vec2(kWidth, kHeight));
    hi = glm::clamp(hi, glm::vec2(0.0f), glm::vec2(kWidth, kHeight));
    if (hi.x <= lo.x || hi.y <= lo.y) return {};
    return {lo, hi};
}

struct Round {
    const char* scene;
    const char* car;
};

class CrashFramingTest : public RoundTest, public ::testing::WithParamInterface<Round> {
protected:
    // The car the player drives: the awake one not driven by the computer.
    static engine::Object* PlayersCar() {
        for (engine::CarController* car : engine::Object::FindObjectsOfType<engine::CarController>()) {
            if (car->isDrivenByPlayer()) return &car->gameObject();
        }
        return nullptr;
    }
};

TEST_P(CrashFramingTest, TheImpactIsFramedAndAThrownDummyStaysReadable) {
    const Round round = GetParam();
    ASSERT_TRUE(LoadGameScene(round.scene, round.car));
    Seconds(1.5f);  // the briefing comes a second after the load
    Click("/Canvas/Briefing/Panel/StartButton");
    Seconds(3.4f);
    engine::Object* car = PlayersCar();
    ASSERT_NE(car, nullptr);
    const CarManeken* seat = car->GetComponentInChildren<CarManeken>(true);
    const Character* dummy = seat ? seat->EjectManeken.get() : nullptr;
    FirstBlow* blow = car->AddComponent<FirstBlow>();
    engine::Input::SetControl("throttle", 1.0f);
    for (int frame = 0; frame < 60 * 60 && !blow->struck; ++frame) Frames(1);
    ASSERT_TRUE(blow->struck) << "the car never met its obstacle";
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const ScreenBox atImpact = OnScreen(*camera, *car);
    EXPECT_GE(atImpact.share(), kImpactShare) << "the car at the impact, seen by " << camera->gameObject().name;

    // The slow motion after it, while a camera follows the thrown dummy.
    for (float after : {0.75f, 1.5f}) {
        Seconds(0.75f);
        const engine::Camera* following = engine::Camera::main();
        const auto* follow = following ? following->GetComponent<CameraFollow>() : nullptr;
        if (!dummy || !follow || !follow->target || !follow->target->transform().IsChildOf(dummy->transform())) continue;
        const ScreenBox thrown = OnScreen(*following, dummy->gameObject());
        EXPECT_GE(thrown.size(), kDummyPixels) << after << " s after the impact, seen by " << following->gameObject().name;
    }
}

std::string Name(const ::testing::TestParamInfo<Round>& info) {
    return std::string(info.param.scene) + "_" + info.param.car;
}

INSTANTIATE_TEST_SUITE_P(CrashTests, CrashFramingTest,
                         ::testing::Values(Round{"WallCrashTest", "hatchback"}, Round{"WallCrashTest", "sports"},
                                           Round{"ManyWallsCrashTest", "hatchback"}, Round{"ManyWallsCrashTest", "suv"},
                                           Round{"GlassWallCrashTest", "hatchback"}, Round{"GlassWallCrashTest", "sports"},
                                           Round{"HeadOnCarCrashTest", "hatchback"}, Round{"HeadOnCarCrashTest", "pickup"},
                                           Round{"RampCrashTest", "hatchback"}, Round{"RampCrashTest", "sports"},
                                           Round{"SideImpactCrashTest", "hatchback"}, Round{"SideImpactCrashTest", "sports"},
                                           Round{"HeadOnCrashTest", "hatchback"}, Round{"HeadOnCrashTest", "sports"},
                                           Round{"SideImpact2CarsCrashTest", "hatchback"},
                                           Round{"SideImpact2CarsCrashTest", "sports"}),
                         Name);

}  // namespace
