// The car and dummy model files: what they give, and what a broken one says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/vehicle/models/ModelFiles.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// A copy of the game's model files in a folder of its own, for one edit.
class ModelFilesTest : public ::testing::Test {
protected:
    void SetUp() override { Copy(); }

    // The game's files, afresh.
    void Copy() {
        assets = fs::path(::testing::TempDir()) / "model_files";
        // The folder has to start empty: without an overwrite option fs::copy fails on files that
        // are already there, and the edit of an earlier case would live on.
        fs::remove_all(assets);
        fs::create_directories(assets);
        // With no options given, copy takes the files directly in each folder and nothing below.
        // It makes the last folder itself, but the one above has to exist.
        for (const char* folder : {"cars", "dummies"}) fs::copy(fs::path(CRASHTEST_ASSETS_DIR) / folder, assets / folder);
    }
    void TearDown() override { fs::remove_all(assets); }

    std::string File(const std::string& relative) const { return (assets / relative).string(); }

    // Rewrites one file of the copy through edit. Parsing accepts comments, which the rewritten
    // file loses, and throws on bad JSON; ordered_json keeps the fields in the file's order.
    void Edit(const std::string& relative, const std::function<void(Json&)>& edit) const {
        std::ifstream in(assets / relative);
        std::stringstream text;
        text << in.rdbuf();
        Json document = Json::parse(text.str(), nullptr, true, true);
        edit(document);
        // The temporary stream closes at the end of the statement, so the text is written out
        // before Load reads it.
        std::ofstream(assets / relative) << document.dump(2);
    }

    fs::path assets;
};

TEST_F(ModelFilesTest, TheGamesFilesGiveEveryModelInItsOrder) {
    const engine::ModelFiles::Contents c = engine::ModelFiles::Load(assets.string());
    // The message is streamed only when the check fails, so front is never called on an empty
    // list.
    EXPECT_TRUE(c.errors.empty()) << c.errors.front();
    std::vector<std::string> cars, handling, dummies;
    for (const auto& car : c.carModels) cars.push_back(car.name);
    for (const auto& h : c.handling) handling.push_back(h.model);
    for (const auto& d : c.dummies) dummies.push_back(d.name);
    EXPECT_EQ(cars, (std::vector<std::string>{"hatchback", "sedan", "sports", "suv", "pickup", "hidden"}));
    // handling must name the same models in the same order, so that one index fits both lists.
    EXPECT_EQ(handling, cars);
    EXPECT_EQ(dummies, (std::vector<std::string>{"classic", "hybrid", "child"}));
}

TEST_F(ModelFilesTest, ABrokenFileSaysWhereAndWhatAndLeavesItsModelOut) {
    struct Case {
        const char* what;
        const char* file;
        std::function<void(Json&)> edit;
        std::vector<std::string> errors;  // after the folder
    };
    // Each message gives the file, then the path of the field, then the trouble. List entries
    // count from 0, so gearRatios/1 is the second ratio.
    const Case cases[] = {
        {"a field left out", "cars/sedan.json", [](Json& j) { j["handling"].erase("maxEngineTorque"); },
         {"cars/sedan.json: /handling/maxEngineTorque: missing"}},
        {"a misspelt field", "cars/sedan.json",
         [](Json& j) {
             // The value is kept under a wrong name, which gives two errors: the right field is
             // missing and the wrong one unknown.
             j["shape"]["lenght"] = j["shape"]["length"];
             j["shape"].erase("length");
         },
         {"cars/sedan.json: /shape/length: missing", "cars/sedan.json: /shape/lenght: unknown field"}},
        {"text for a number", "cars/sedan.json", [](Json& j) { j["shape"]["width"] = "wide"; },
         {"cars/sedan.json: /shape/width: expected a number"}},
        {"a gear ratio that is no number", "cars/sedan.json", [](Json& j) { j["handling"]["gearRatios"][1] = "x"; },
         {"cars/sedan.json: /handling/gearRatios/1: expected a number"}},
        {"a drivetrain there is not", "cars/sedan.json", [](Json& j) { j["handling"]["drivetrain"] = "4WD"; },
         {"cars/sedan.json: /handling/drivetrain: expected one of FWD, RWD, AWD"}},
        {"a back hood there is not", "cars/sedan.json", [](Json& j) { j["shape"]["backHood"] = "Hatch"; },
         {"cars/sedan.json: /shape/backHood: expected one of DeckLid, Tailgate"}},
        {"a paint of two numbers", "cars/sedan.json", [](Json& j) { j["paint"] = {1, 0}; },
         {"cars/sedan.json: /paint: expected [r, g, b] or [r, g, b, a]"}},
        {"a section left out", "cars/sedan.json", [](Json& j) { j.erase("stats"); }, {"cars/sedan.json: /stats: missing"}},
        {"a section that is no object", "cars/sedan.json", [](Json& j) { j["shape"] = 4.7; },
         {"cars/sedan.json: /shape: expected an object"}},
        {"a model the index names and no file holds", "cars/index.json", [](Json& j) { j["models"].push_back("limousine"); },
         {"cars/limousine.json: cannot be read"}},
        {"a dummy's field left out", "dummies/child.json", [](Json& j) { j.erase("scale"); },
         {"dummies/child.json: /scale: missing"}},
        {"an index with a field of another name", "dummies/index.json", [](Json& j) { j["order"] = j["models"]; },
         {"dummies/index.json: /order: unknown field"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Copy();
        Edit(c.file, c.edit);
        const engine::ModelFiles::Contents loaded = engine::ModelFiles::Load(assets.string());
        std::vector<std::string> expected;
        for (const std::string& e : c.errors) expected.push_back(assets.string() + "/" + e);
        EXPECT_EQ(loaded.errors, expected);
        // Only the broken model is left out.
        const bool carBroken = std::string(c.file) == "cars/sedan.json";
        // Six cars without the sedan make 5; the limousine case keeps all 6, since the name it
        // adds has no file.
        EXPECT_EQ(loaded.cars.size(), carBroken ? 5u : 6u);
        EXPECT_EQ(loaded.handling.size(), loaded.cars.size());
        // The unknown field in the dummies' index is reported but costs no model, so only the
        // child case drops to 2.
        EXPECT_EQ(loaded.dummies.size(), std::string(c.file) == "dummies/child.json" ? 2u : 3u);
    }
}

TEST_F(ModelFilesTest, AFileThatIsNoJsonSaysItsLine) {
    // The second comma after 4.7 stands on the third line, which is where parsing has to stop.
    std::ofstream(assets / "cars" / "suv.json") << "{\n  \"shape\": {\n    \"length\": 4.7,,\n";
    const engine::ModelFiles::Contents loaded = engine::ModelFiles::Load(assets.string());
    ASSERT_EQ(loaded.errors.size(), 1u);
    // rfind from position 0 can only match at the start, so this checks how the message begins and
    // leaves the wording after the line number open.
    EXPECT_EQ(loaded.errors[0].rfind(File("cars/suv.json") + ": line 3: ", 0), 0u) << loaded.errors[0];
    EXPECT_EQ(loaded.cars.size(), 5u);
}

}  // namespace
