/*
 * Checks the prefab files of cars and dummies against what the model builders and the prefab
 * writer give now, and checks the object trees built from them. Dummy files must equal the fresh
 * export, while car files need only contain it, which Covers decides by walking two JSON trees
 * together. Tests of built trees place them in the one global World and look objects up by
 * slash-separated path. Meshes have to be registered before a tree is built, and loops over models
 * empty the world before placing the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/vehicle/models/CarModelBuilder.h"
#include "platform/vehicle/models/CarModels.h"
#include "platform/vehicle/models/CarPrefabWriter.h"
#include "platform/vehicle/models/DummyBuilder.h"
#include "platform/vehicle/models/ModelMeshes.h"

namespace {

using engine::Object;
using engine::World;

// Whether every object, field and component of mine is in theirs: others may
// add objects, components and fields to a tree but change nothing in it.
::testing::AssertionResult Covers(const nlohmann::json& theirs, const nlohmann::json& mine, const std::string& path) {
    // The lambda returns a reference, so the empty array it falls back on has to outlive the call;
    // a temporary would dangle.
    static const nlohmann::json none = nlohmann::json::array();
    const auto list = [&](const char* key) -> const nlohmann::json& { return theirs.contains(key) ? theirs[key] : none; };
    for (const auto& [key, value] : mine.items()) {
        if (key == "children") {
            for (const auto& child : value) {
                const std::string name = child.value("name", "");
                const nlohmann::json* match = nullptr;
                for (const auto& t : list("children")) {
                    // Children are paired by name, not by place in the list, so a different order
                    // is no difference. The search runs on after a hit, so of several children
                    // with one name the last is compared.
                    if (t.value("name", "") == name) match = &t;
                }
                if (!match) return ::testing::AssertionFailure() << path << "/" << name << " is missing";
                if (auto r = Covers(*match, child, path + "/" + name); !r) return r;
            }
        } else if (key == "components") {
            for (const auto& component : value) {
                bool found = false;
                // One component of theirs must have the type and every field of mine at once; the
                // fields may not be gathered from two components of the same type.
                for (const auto& t : list("components")) {
                    found = found || (t.value("type", "") == component.value("type", "") &&
                                      std::all_of(component.items().begin(), component.items().end(),
                                                  [&](const auto& f) { return t.contains(f.key()) && t[f.key()] == f.value(); }));
                }
                if (!found) return ::testing::AssertionFailure() << path << " lacks " << component.dump();
            }
        } else if (!theirs.contains(key) || theirs[key] != value) {
            // Other fields, arrays included, must be equal as a whole. A key that theirs lacks is
            // printed as null, since value falls back on an empty json.
            return ::testing::AssertionFailure() << path << ": " << key << " is " << theirs.value(key, nlohmann::json()).dump()
                                                 << ", not " << value.dump();
        }
    }
    return ::testing::AssertionSuccess();
}

class CarPrefabTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixed seed makes runs repeatable, and the cleared scene cache keeps one test from
        // building on what another has loaded.
        engine::Random::Seed(11);
        engine::SceneBuilder::ClearCache();
        engine::ModelMeshes::RegisterAll();
    }
    void TearDown() override { World::Get().Reset(); }

    // Builds scene objects from one object's JSON; false with the first error.
    static bool Build(const std::string& object, engine::BuiltObjects& built, std::string& error) {
        std::vector<std::string> errors;
        // BuildJson takes a whole scene, so the object is wrapped in a list of one: {"prefab":
        // "cars/sedan"} becomes {"objects": [{"prefab": "cars/sedan"}]}.
        if (engine::SceneBuilder::BuildJson(R"({"objects": [)" + object + "]}", "test", built, errors)) return true;
        error = errors.empty() ? "" : errors.front();
        return false;
    }

    // Puts one object's JSON into the world at the origin; nullptr after reporting its errors.
    static Object* Place(const std::string& object) {
        engine::BuiltObjects built;
        std::string error;
        if (!Build(object, built, error)) {
            // ASSERT macros return without a value and so cannot be used in a function that
            // returns a pointer; the failure is recorded here and the caller must check for
            // nullptr.
            ADD_FAILURE() << error;
            return nullptr;
        }
        return engine::SceneBuilder::Activate(std::move(built), World::Get().activeSceneId()).front();
    }

    // Takes the name below prefabs without its ending: dummies/classic gives
    // prefabs/dummies/classic.json. A parse error is recorded as a failure, but the test goes on.
    static nlohmann::json Committed(const std::string& prefab) {
        const std::string path = engine::AppPaths::Asset("prefabs/" + prefab + ".json");
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        nlohmann::json parsed;
        std::string error;
        EXPECT_TRUE(engine::SceneBuilder::ParseJson(text.str(), path, parsed, error)) << error;
        return parsed;
    }
};

TEST_F(CarPrefabTest, TheCommittedDummiesAreTheCurrentExport) {
    for (const engine::DummyModelParams& spec : engine::DummyBuilder::Specs()) {
        SCOPED_TRACE(spec.name);
        // The writer's result goes through text and back, so both sides are values read from JSON
        // text and the order of keys does not count.
        const auto fresh = nlohmann::json::parse(engine::CarPrefabWriter::Ragdoll(engine::DummyBuilder::Build(spec)).dump());
        EXPECT_EQ(Committed("dummies/" + spec.name), fresh) << "run the car_prefabs build target and commit assets/prefabs/dummies";
    }
}

TEST_F(CarPrefabTest, TheCommittedCarsCarryTheCurrentModelsAndBuild) {
    for (const engine::CarModelParams& spec : engine::CarModels::Specs()) {
        SCOPED_TRACE(spec.name);
        const auto mine = nlohmann::json::parse(engine::CarPrefabWriter::Car(spec, engine::CarModelBuilder::Build(spec)).dump());
        // The file is passed as theirs and the fresh tree as mine, so additions in the car's file
        // pass, while a moved part or a changed mesh fails.
        EXPECT_TRUE(Covers(Committed("cars/" + spec.name), mine, spec.name)) << "the cars' prefab files are stale: run the car_prefabs build target";
        engine::BuiltObjects built;
        std::string error;
        EXPECT_TRUE(Build(R"({"prefab": "cars/)" + spec.name + R"("})", built, error)) << error;
    }
}

// Needs only JSON, so it is a plain TEST; googletest wants one fixture per suite, hence the suite
// name of its own.
TEST(CarPrefabTrees, AreComparedBySubset) {
    const auto mine = nlohmann::json::parse(R"({"name": "car", "children": [{"name": "Body", "position": [0, 1, 0],
        "components": [{"type": "MeshRenderer", "mesh": "car/x/body"}]}]})");
    auto added = mine;
    added["children"][0]["components"].push_back({{"type", "MeshCollider"}});
    added["children"][0]["components"][0]["castShadows"] = false;
    added["children"].push_back({{"name", "Sounds"}});
    EXPECT_TRUE(Covers(added, mine, "car"));
    auto moved = mine;
    // The nested call for Body finds the two arrays unequal and fails with "car/Body: position is
    // [0,2,0], not [0,1,0]".
    moved["children"][0]["position"] = {0, 2, 0};
    EXPECT_FALSE(Covers(moved, mine, "car"));
    auto remeshed = mine;
    remeshed["children"][0]["components"][0]["mesh"] = "car/y/body";
    EXPECT_FALSE(Covers(remeshed, mine, "car"));
    auto lost = mine;
    lost["children"] = nlohmann::json::array();
    EXPECT_FALSE(Covers(lost, mine, "car"));
}

TEST_F(CarPrefabTest, EveryCarTreeBuildsTheCarAsModelled) {
    for (const engine::CarModelParams& spec : engine::CarModels::Specs()) {
        SCOPED_TRACE(spec.name);
        // TearDown runs once for the whole test, so the world is emptied here for each model.
        World::Get().Reset();
        const engine::CarGeometry geometry = engine::CarModelBuilder::Build(spec);
        Object* car = Place(engine::CarPrefabWriter::Car(spec, geometry).dump());
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->name, spec.name);
        engine::Transform& root = car->transform();

        std::string error;
        auto* body = root.Find("Body")->object().GetComponent<engine::MeshRenderer>();
        ASSERT_NE(body, nullptr);
        // Compares addresses: the renderer must hold the very mesh the library has under that
        // name, for example car/sedan/body, not an equal copy.
        EXPECT_EQ(body->sharedMesh.get(), engine::MeshLibrary::Get("car/" + spec.name + "/body", error).get());
        EXPECT_EQ(body->sharedMaterial->color, spec.color);
        EXPECT_LT(root.Find("Glass")->object().GetComponent<engine::MeshRenderer>()->sharedMaterial->color.a, 1.0f);

        ASSERT_EQ(root.Find("Parts")->childCount(), geometry.parts.size());
        for (const auto& part : geometry.parts) {
            const engine::Transform* t = root.Find("Parts/" + part.name);
            ASSERT_NE(t, nullptr) << part.name;
            // The car stands at the origin, so its parts' positions can be compared with the
            // model's directly; a thousandth of a unit is left for rounding.
            EXPECT_LT(glm::distance(t->position(), part.position), 1e-3f) << part.name;
            EXPECT_EQ(t->object().GetComponent<engine::MeshRenderer>()->sharedMesh.get(),
                      engine::MeshLibrary::Get(engine::ModelMeshes::CarMesh(spec.name, part.meshName), error).get());
        }
        ASSERT_EQ(root.Find("Wheels")->childCount(), 4u);
        for (const auto& wheel : geometry.wheels) {
            EXPECT_LT(glm::distance(root.Find("Wheels/" + wheel.name)->position(), wheel.position), 1e-3f) << wheel.name;
        }
        EXPECT_NE(root.Find("Lights/HeadlightLeft/Beam")->object().GetComponent<engine::Light>(), nullptr);
        EXPECT_NE(root.Find("Trim/Exhaust"), nullptr);

        // One seated dummy shows; every ragdoll waits hidden, hips and all.
        const engine::Transform* seated = root.Find("Dummy");
        EXPECT_LT(glm::distance(seated->position(), geometry.seatPosition), 1e-3f);
        ASSERT_EQ(seated->childCount(), engine::DummyBuilder::Specs().size());
        for (size_t i = 0; i < seated->childCount(); ++i) EXPECT_EQ(seated->GetChild(i)->object().activeSelf(), i == 0);
        for (const auto& dummy : engine::DummyBuilder::Specs()) {
            const engine::Transform* ragdoll = root.Find("Ragdolls/" + dummy.name);
            ASSERT_NE(ragdoll, nullptr) << dummy.name;
            EXPECT_FALSE(ragdoll->object().activeSelf());
            EXPECT_NE(ragdoll->Find("Hips/Torso/Head"), nullptr);
        }

        World::Get().Frame(1.0f / 60.0f);
        // The explosion (fireball, fire, smoke), the smoke and the fire wait hidden until the damage shows them.
        const auto effects = root.Find("Effects")->object().GetComponentsInChildren<engine::ParticleSystem>(true);
        // Three effects of the explosion plus the lone smoke and fire make 5. They are hidden, so
        // the search has to include inactive objects.
        ASSERT_EQ(effects.size(), 5u);
        for (const auto* effect : effects) EXPECT_FALSE(effect->isPlaying()) << effect->gameObject().name;
        engine::Object& smoke = root.Find("Effects/Smoke")->object();
        smoke.SetActive(true);
        EXPECT_TRUE(smoke.GetComponent<engine::ParticleSystem>()->isPlaying());
    }
}

// What makes a car look like one (the cabin, the frames and liners, the door
// handles, the indicators, the cracked glass and the torn metal) is only drawn:
// no collider, body or script of its own, so that no crash plays differently for
// it; the cracked glass and the torn metal wait hidden.
TEST_F(CarPrefabTest, TheCarsFittingsAreOnlyDrawn) {
    for (const engine::CarModelParams& spec : engine::CarModels::Specs()) {
        SCOPED_TRACE(spec.name);
        World::Get().Reset();
        // Built from the prefab file, not from the writer, so a collider or script added to the
        // file in these places is caught too.
        Object* car = engine::SceneBuilder::Instantiate("cars/" + spec.name);
        ASSERT_NE(car, nullptr);
        engine::Transform& root = car->transform();
        // The flag is the expected activeSelf. With the two loops below the list has 3 + 4 * 2 + 4
        // = 15 paths.
        std::vector<std::pair<std::string, bool>> fittings = {{"Interior", true}, {"Fittings", true}, {"CrackedGlass", false}};
        for (const char* door : {"FrontLeftDoor", "FrontRightDoor", "BackLeftDoor", "BackRightDoor"}) {
            fittings.push_back({std::string("Parts/") + door + "/Handle", true});
            fittings.push_back({std::string("Fittings/Tears/") + door, false});
        }
        for (const char* lamp : {"HeadlightLeft", "HeadlightRight", "TaillightLeft", "TaillightRight"}) {
            fittings.push_back({std::string("Lights/") + lamp + "/Indicator", true});
        }
        for (const auto& [path, shown] : fittings) {
            SCOPED_TRACE(path);
            const engine::Transform* t = root.Find(path);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->object().activeSelf(), shown);
            std::vector<const Object*> objects{&t->object()};
            // The list grows while it is walked, so every descendant is reached. It is indexed
            // because push_back may move the storage, which would break iterators.
            for (size_t i = 0; i < objects.size(); ++i) {
                for (size_t c = 0; c < objects[i]->transform().childCount(); ++c) {
                    objects.push_back(&objects[i]->transform().GetChild(c)->object());
                }
                for (const auto& component : objects[i]->components()) {
                    EXPECT_NE(dynamic_cast<const engine::MeshRenderer*>(component.get()), nullptr) << objects[i]->name;
                }
            }
        }
    }
}

TEST_F(CarPrefabTest, EveryRagdollPrefabPutsItsPartsInTheSeatedPose) {
    for (const engine::DummyModelParams& spec : engine::DummyBuilder::Specs()) {
        SCOPED_TRACE(spec.name);
        World::Get().Reset();
        Object* ragdoll = Place(R"({"prefab": "dummies/)" + spec.name + R"("})");
        ASSERT_NE(ragdoll, nullptr);
        const engine::DummyGeometry geometry = engine::DummyBuilder::Build(spec);
        for (const auto& part : geometry.parts) {
            // Each part hangs under its parent, whose path is known by then.
            std::string at;
            // Climbs from the parent to the root, where parent is negative, putting each name in
            // front: for Head this gives Torso/ and then Hips/Torso/, to which the part's own name
            // is added.
            for (int p = part.parent; p >= 0; p = geometry.parts[p].parent) at = geometry.parts[p].name + "/" + at;
            const engine::Transform* t = ragdoll->transform().Find(at + part.name);
            ASSERT_NE(t, nullptr) << at + part.name;
            EXPECT_LT(glm::distance(t->position(), part.position), 1e-3f) << part.name;
            // A quaternion and its negative are the same turn, so the sign of the dot product is
            // dropped. Its size is the cosine of half the angle between them, so 1 - 1e-5 allows
            // about 0.5 degrees.
            EXPECT_GT(std::abs(glm::dot(t->rotation(), part.rotation)), 1.0f - 1e-5f) << part.name;
        }
    }
}

}  // namespace
