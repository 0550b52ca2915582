// The committed car and dummy prefabs are what the car_prefabs build target
// makes from the model files, field for field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "damage/CarDamageWiring.h"
#include "platform/core/Settings.h"
#include "platform/vehicle/CarAssembler.h"
#include "platform/vehicle/models/CarPrefabWriter.h"
#include "platform/vehicle/models/DummyBuilder.h"
#include "platform/vehicle/models/ModelFiles.h"

namespace {

using Json = nlohmann::ordered_json;

// Parses with exceptions off and comments in the JSON ignored. A missing or malformed file gives a
// discarded value instead of a throw, and FirstDifference then reports it at "/" because its type
// is not that of the made object.
Json ReadJson(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return Json::parse(text.str(), nullptr, false, true);
}

// Where made first differs from committed, in the committed file's order:
// "<json path>: <how>", or "" when every field is the same.
std::string FirstDifference(const Json& committed, const Json& made, const std::string& path = "") {
    // The root is shown as "/", but children are appended to path itself; appending to at would
    // give "//name".
    const std::string at = path.empty() ? "/" : path;
    // Two numbers are compared by value, since JSON keeps integers and floats as different types:
    // 1450 equals 1450.0. Any other pair must agree in type before its contents are looked at, so
    // 1450.0 against "1450" ends here.
    if (committed.is_number() && made.is_number() ? committed != made : committed.type() != made.type()) {
        return at + ": committed " + committed.dump() + ", made " + made.dump();
    }
    if (committed.is_object()) {
        // ordered_json keeps the file's order, which decides what counts as first. The contains
        // check must precede made[key], because that operator on a const object requires the key
        // to exist.
        for (const auto& [key, value] : committed.items()) {
            if (!made.contains(key)) return path + "/" + key + ": committed " + value.dump() + ", not made";
            if (std::string d = FirstDifference(value, made[key], path + "/" + key); !d.empty()) return d;
        }
        // Added fields are looked for after all committed ones, so a changed or missing field in
        // this object is reported ahead of an added one.
        for (const auto& [key, value] : made.items()) {
            if (!committed.contains(key)) return path + "/" + key + ": not committed, made " + value.dump();
        }
    } else if (committed.is_array()) {
        // The shared length is compared before the sizes: [0, 1, 0] against [0, 1, 0, 0] reports 3
        // elements and 4, while an element inserted in the middle shows up as a changed value at
        // its index.
        for (size_t i = 0; i < committed.size() && i < made.size(); ++i) {
            if (std::string d = FirstDifference(committed[i], made[i], path + "/" + std::to_string(i)); !d.empty()) return d;
        }
        if (committed.size() != made.size()) {
            return at + ": committed " + std::to_string(committed.size()) + " elements, made " + std::to_string(made.size());
        }
    } else if (committed != made) {
        // Reached by strings and booleans; numbers that differ have already returned above.
        return at + ": committed " + committed.dump() + ", made " + made.dump();
    }
    return "";
}

// Takes the path below prefabs without its ending, such as "cars/sedan". It reads the source
// assets directly, whatever directory the models were loaded from.
Json Committed(const std::string& prefab) {
    return ReadJson(std::filesystem::path(CRASHTEST_ASSETS_DIR) / "prefabs" / (prefab + ".json"));
}

// The car prefab the pipeline makes from a model file, with the game's damage.
Json Made(const engine::CarModelFile& file) {
    std::vector<std::string> errors;
    Json car = engine::CarAssembler::Car(file, CarDamageWiring::Add, errors);
    // Each assembly error fails the test without ending it, so the caller still compares what was
    // made.
    for (const std::string& e : errors) ADD_FAILURE() << e;
    return car;
}

class CarPrefabsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::AppPaths::SetAssetsDir(CRASHTEST_ASSETS_DIR); }
};

TEST_F(CarPrefabsTest, EveryCommittedCarIsWhatItsModelFileMakes) {
    const engine::ModelFiles::Contents& models = engine::ModelFiles::Current();
    // front() is evaluated only when the expectation fails, and then the list has an element.
    EXPECT_TRUE(models.errors.empty()) << models.errors.front();
    // Without a fixed count, an empty list of models would skip the loop and pass.
    ASSERT_EQ(models.cars.size(), 6u);
    for (const engine::CarModelFile& file : models.cars) {
        const std::string& model = file.model.name;
        EXPECT_EQ(FirstDifference(Committed("cars/" + model), Made(file)), "")
            << "car " << model << ": assets/prefabs/cars/" << model << ".json is stale: run the car_prefabs build target";
    }
}

TEST_F(CarPrefabsTest, EveryCommittedDummyIsWhatItsModelFileMakes) {
    const auto& dummies = engine::DummyBuilder::Specs();
    ASSERT_EQ(dummies.size(), 3u);
    for (const engine::DummyModelParams& dummy : dummies) {
        // Dummies take another path than cars: built from their parameters, then written as a
        // ragdoll, with no damage wiring and no error list.
        const Json made = engine::CarPrefabWriter::Ragdoll(engine::DummyBuilder::Build(dummy));
        EXPECT_EQ(FirstDifference(Committed("dummies/" + dummy.name), made), "")
            << "dummy " << dummy.name << ": assets/prefabs/dummies/" << dummy.name
            << ".json is stale: run the car_prefabs build target";
    }
}

// An edit of a model file that the prefabs were not regenerated for.
TEST_F(CarPrefabsTest, AStaleCarIsCaughtAtTheFieldTheEditChanged) {
    const std::filesystem::path assets = std::filesystem::path(::testing::TempDir()) / "car_prefabs_stale";
    // Clears what an interrupted run may have left, since copy fails on a file that already
    // exists.
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets);
    for (const char* folder : {"cars", "dummies"}) {
        std::filesystem::copy(std::filesystem::path(CRASHTEST_ASSETS_DIR) / folder, assets / folder);
    }
    Json sedan = ReadJson(assets / "cars" / "sedan.json");
    sedan["handling"]["maxEngineTorque"] = 330;
    // The temporary stream closes at the end of this statement, so the edit is on disk before Load
    // reads it.
    std::ofstream(assets / "cars" / "sedan.json") << sedan.dump(2);

    // The models come from the edited copy while Committed still reads the real prefabs, which is
    // what makes the sedan stale.
    const engine::ModelFiles::Contents edited = engine::ModelFiles::Load(assets.string());
    ASSERT_TRUE(edited.errors.empty()) << edited.errors.front();
    for (const engine::CarModelFile& file : edited.cars) {
        SCOPED_TRACE(file.model.name);
        const std::string difference = FirstDifference(Committed("cars/" + file.model.name), Made(file));
        if (file.model.name == "sedan") {
            // The edit to handling.maxEngineTorque surfaces in the prefab's second component, and
            // the integer 330 comes out as 330.0. The other cars must show no difference.
            EXPECT_EQ(difference, "/components/1/maxEngineTorque: committed 290.0, made 330.0");
        } else {
            EXPECT_EQ(difference, "");
        }
    }
    std::filesystem::remove_all(assets);
}

TEST_F(CarPrefabsTest, ABrokenDamageSectionSaysWhereAndWhat) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        std::vector<std::string> errors;  // after the file
    };
    const Case cases[] = {
        {"the section left out", [](nlohmann::json& d) { d.erase("damage"); }, {"/damage: missing"}},
        {"a field left out", [](nlohmann::json& d) { d["damage"].erase("ragdollDrag"); }, {"/damage/ragdollDrag: missing"}},
        {"text for a number", [](nlohmann::json& d) { d["damage"]["bodyRoughness"] = "3 cm"; },
         {"/damage/bodyRoughness: expected a number"}},
        {"a field the game does not know", [](nlohmann::json& d) { d["damage"]["hitPoints"] = 100; },
         {"/damage/hitPoints: unknown field"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, so the edit stays out of the shared models that Current() returns and the next
        // row starts from an intact document.
        engine::CarModelFile file = engine::ModelFiles::Current().cars.at(1);
        c.edit(file.document);
        std::vector<std::string> errors;
        engine::CarAssembler::Car(file, CarDamageWiring::Add, errors);
        std::vector<std::string> expected;
        for (const std::string& e : c.errors) expected.push_back(file.path + ": " + e);
        // The whole list is compared, so a second error caused by the same edit fails the row too.
        EXPECT_EQ(errors, expected);
    }
}

// Needs no fixture, as both trees are parsed from text here and no assets are read.
TEST(CarPrefabDifference, NamesThePathOfTheFirstFieldThatDiffers) {
    // The mass is 1450.0 here and 1450 in several rows, so those rows also prove that the notation
    // of a number does not matter. Messages quote each side as it was written.
    const Json committed = Json::parse(R"({"name": "car", "children": [{"name": "Body", "position": [0, 1, 0]}],
        "components": [{"type": "Rigidbody", "mass": 1450.0}]})");
    struct Case {
        const char* what;
        const char* made;
        const char* difference;
    };
    const Case cases[] = {
        {"the same fields in another order are the same",
         R"({"components": [{"mass": 1450, "type": "Rigidbody"}], "name": "car", "children": [{"name": "Body", "position": [0, 1, 0]}]})",
         ""},
        {"a value deep in the tree",
         R"({"name": "car", "children": [{"name": "Body", "position": [0, 1.5, 0]}], "components": [{"type": "Rigidbody", "mass": 1450}]})",
         "/children/0/position/1: committed 1, made 1.5"},
        {"the first of two differences",
         R"({"name": "van", "children": [{"name": "Body", "position": [0, 1, 0]}], "components": [{"type": "Rigidbody", "mass": 1500}]})",
         "/name: committed \"car\", made \"van\""},
        {"a field left out", R"({"name": "car", "children": [{"name": "Body", "position": [0, 1, 0]}]})",
         "/components: committed [{\"type\":\"Rigidbody\",\"mass\":1450.0}], not made"},
        {"a field added",
         R"({"name": "car", "children": [{"name": "Body", "position": [0, 1, 0]}], "components": [{"type": "Rigidbody", "mass": 1450, "drag": 0.5}]})",
         "/components/0/drag: not committed, made 0.5"},
        {"an element added",
         R"({"name": "car", "children": [{"name": "Body", "position": [0, 1, 0, 0]}], "components": [{"type": "Rigidbody", "mass": 1450}]})",
         "/children/0/position: committed 3 elements, made 4"},
        {"a number written as text",
         R"({"name": "car", "children": [{"name": "Body", "position": [0, 1, 0]}], "components": [{"type": "Rigidbody", "mass": "1450"}]})",
         "/components/0/mass: committed 1450.0, made \"1450\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FirstDifference(committed, Json::parse(c.made)), c.difference);
    }
}

}  // namespace
