#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vector_relational.hpp>

#include "damage/Character.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIAutomation.h"
#include "tests/support/GameWorldTest.h"

struct CrashScene {
    const char* name;
    const char* bestKey;  // where the round keeps its best
    bool wholeBest;       // an int preference rather than a float one
};

// Every crash test of the level selection.
inline constexpr CrashScene kCrashScenes[] = {
    {"WallCrashTest", "CrashTestWallMaxSpeed", true},
    {"ManyWallsCrashTest", "WallsCrashed", true},
    {"GlassWallCrashTest", "JumpSpeed", false},
    {"HeadOnCarCrashTest", "HeadOnCarCrashSpeed", false},
    {"RampCrashTest", "RampImpactSpeed", false},
    {"SideImpactCrashTest", "SideImpactSpeed", false},
    {"HeadOnCrashTest", "HeadOnCrashSpeed", false},
    {"SideImpact2CarsCrashTest", "SideImpact2CarsCrashSpeed", false},
};

inline void PrintTo(const CrashScene& scene, std::ostream* out) { *out << scene.name; }

// How a player drives a crash round from the briefing's start button.
enum class DrivingStyle {
    FromTheStart,       // full throttle from the press of start, through the countdown
    AfterTheCountdown,  // full throttle once the car is let go
    WithNitro,          // full throttle and nitro from the press of start
};

// A whole crash round of a real scene played in-process as a player plays it:
// the briefing, start, the run-up in one of the styles, the crash, the end
// panel. Every frame it looks at every limb of every dummy loose in the scene.
class CrashRoundPlay : public GameWorldTest {
protected:
    static constexpr float kRoundLimit = 120.0f;  // seconds of play before a round counts as never ending

    struct Outcome {
        bool ended = false;            // the end panel came up
        float seconds = 0.0f;          // of play, from the load to the end panel
        float lowestLimb = 1e9f;       // m, the lowest centre of a loose dummy's limb
        std::string lowestLimbName;    // its path
        std::string limbInScenery;     // the first limb whose centre was inside fixed scenery, and where
    };

    // Plays scene with car and dummy model (the index of the dummy choice) from a seed.
    static Outcome Play(const std::string& scene, const std::string& car, int dummy, DrivingStyle style, uint32_t seed) {
        Outcome outcome;
        engine::PlayerPrefs::SetString("carName", car);
        engine::PlayerPrefs::SetInt("Maneken", dummy);
        engine::Random::Seed(seed);
        std::vector<std::string> errors;
        auto& scenes = engine::SceneManager::Get();
        if (!scenes.LoadBuildList(engine::AppPaths::Asset("build.json"), errors) || !scenes.LoadScene(scene)) {
            ADD_FAILURE() << scene << " did not load";
            return outcome;
        }
        const std::vector<Character*> dummies = engine::Object::FindObjectsOfType<Character>(true);
        int frames = 0;
        const int limit = static_cast<int>(kRoundLimit / kFrame);
        auto frame = [&] {
            Frames(1);
            ++frames;
            for (Character* dummy : dummies) {
                if (!dummy->gameObject().activeInHierarchy() || dummy->transform().parent()) continue;
                for (engine::Rigidbody* limb : dummy->gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
                    const float y = limb->transform().position().y;
                    if (y < outcome.lowestLimb) {
                        outcome.lowestLimb = y;
                        outcome.lowestLimbName = limb->gameObject().path();
                    }
                    if (outcome.limbInScenery.empty()) outcome.limbInScenery = SceneryAround(*limb, frames);
                }
            }
        };
        while (frames < limit && !Shown("/Canvas/Briefing")) frame();
        if (engine::UIAutomation::Click("/Canvas/Briefing/Panel/StartButton") != "") {
            ADD_FAILURE() << "no start button in " << scene;
            return outcome;
        }
        if (style == DrivingStyle::AfterTheCountdown) {
            for (int i = 0; i < static_cast<int>(3.4f / kFrame); ++i) frame();
        }
        engine::Input::SetControl("throttle", 1.0f);
        if (style == DrivingStyle::WithNitro) engine::Input::SetControl("nitro", 1.0f);
        while (frames < limit && !Shown("/Canvas/EndPanel")) frame();
        outcome.ended = Shown("/Canvas/EndPanel");
        outcome.seconds = frames * kFrame;
        return outcome;
    }

    // The fixed collider (the ground aside: a limb lifted back onto it has its
    // centre on the ground's face) that holds the limb's centre, as text; empty when none.
    static std::string SceneryAround(const engine::Rigidbody& limb, int frame) {
        constexpr float kPoint = 0.001f;  // m round the centre
        const glm::vec3 at = limb.transform().position();
        for (engine::Collider* other : engine::Physics::OverlapSphere(at, kPoint)) {
            const engine::Rigidbody* body = other->attachedRigidbody();
            if ((body && !body->isKinematic) || other->gameObject().tag == Character::kGroundTag) continue;
            // A box holds it only truly inside, not within the probe's reach of a face.
            if (const auto* box = dynamic_cast<const engine::BoxCollider*>(other)) {
                const glm::vec3 local = box->transform().InverseTransformPoint(at) - box->center;
                if (glm::any(glm::greaterThanEqual(glm::abs(local), box->size / 2.0f))) continue;
            }
            return limb.gameObject().path() + " inside " + other->gameObject().path() + " at frame " +
                   std::to_string(frame) + ", at " + std::to_string(at.x) + " " + std::to_string(at.y) + " " +
                   std::to_string(at.z);
        }
        return {};
    }

    static bool Shown(const char* path) {
        engine::Object* o = engine::Object::Find(path);
        return o && o->activeInHierarchy();
    }

    static std::string TextAt(const std::string& path) {
        engine::Object* o = engine::Object::Find(path);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string();
    }
};
