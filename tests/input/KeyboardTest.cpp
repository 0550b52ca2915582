/*
 * Feeds key presses in by code, by name and through script commands, and checks what the game
 * reads back. Injected events queue up until the next Frame, which applies them in order and works
 * out held, down and up for that frame. Names are matched without regard to case, and the script
 * commands use the same queue. A world reset drops the held state, which the table test relies on
 * between its cases.
 */
#include <string>
#include <vector>

#include "platform/core/ScriptCommands.h"
#include "tests/input/InputFixture.h"

using engine::Input;
using engine::KeyCode;

namespace {

using KeyboardTest = InputFixture;

// One frame of a key's life: the events queued before it and the three states expected after it.
struct KeyFrame {
    std::vector<bool> injected;  // true: pressed, false: released, in order before the frame
    bool held, down, up;
};

struct KeyCase {
    const char* name;
    std::vector<KeyFrame> frames;
};

TEST_F(KeyboardTest, PressHoldReleaseFollowFrames) {
    // Down and up record what happened during the frame, while held is the state at its end. A tap
    // therefore reads as down and up without held, so a quick press is not lost, and a release
    // followed by a press gives all three.
    const std::vector<KeyCase> cases = {
        {"press, hold, release",
         {{{true}, true, true, false}, {{}, true, false, false}, {{false}, false, false, true}, {{}, false, false, false}}},
        {"tap between two frames", {{{true, false}, false, true, true}, {{}, false, false, false}}},
        {"a second press while held is no new press", {{{true}, true, true, false}, {{true}, true, false, false}}},
        {"release of a key never pressed", {{{false}, false, false, false}}},
        {"released and pressed again between frames",
         {{{true}, true, true, false}, {{false, true}, true, true, true}, {{}, true, false, false}}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets keys the previous case left held, such as the one after "a second press while
        // held", then installs the input system again in the order the fixture uses.
        engine::World::Get().Reset();
        engine::InputSystem::Install();
        for (size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            for (bool press : c.frames[f].injected) Input::InjectKey(KeyCode::R, press);
            Frame();
            EXPECT_EQ(Input::GetKey(KeyCode::R), c.frames[f].held);
            EXPECT_EQ(Input::GetKeyDown(KeyCode::R), c.frames[f].down);
            EXPECT_EQ(Input::GetKeyUp(KeyCode::R), c.frames[f].up);
            EXPECT_FALSE(Input::GetKey(KeyCode::T)) << "another key must stay untouched";
        }
    }
}

// Queueing keeps a key's state steady within a frame: a reader early in the frame and one late in
// it get the same answer.
TEST_F(KeyboardTest, InjectedKeyWaitsForTheNextFrame) {
    Input::InjectKey(KeyCode::Space, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
}

TEST(KeyNames, NamesAndAliasesFindTheirKeys) {
    const std::vector<std::pair<const char*, KeyCode>> cases = {
        {"R", KeyCode::R},           {"r", KeyCode::R},
        {"Space", KeyCode::Space},   {"SPACE", KeyCode::Space},
        {"LeftShift", KeyCode::LeftShift}, {"Shift", KeyCode::LeftShift},
        {"Escape", KeyCode::Escape}, {"Esc", KeyCode::Escape},
        {"F11", KeyCode::F11},       {"F1", KeyCode::F1},
        {"UpArrow", KeyCode::UpArrow}, {"Up", KeyCode::UpArrow},
        {"RightArrow", KeyCode::RightArrow}, {"Enter", KeyCode::Return},
        {"3", KeyCode::Alpha3},      {"Alpha3", KeyCode::Alpha3},
        {"Back", KeyCode::Back},
    };
    for (const auto& [name, key] : cases) {
        SCOPED_TRACE(name);
        auto found = engine::KeyCodeFromName(name);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, key);
    }
    // A name has to match as a whole: surrounding spaces are not trimmed, and neither a longer
    // word nor a doubled letter counts as its key.
    for (const char* bad : {"", "F13", "Spacebar", "RR", "LeftShift "}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(engine::KeyCodeFromName(bad).has_value());
    }
}

// Key codes must run without holes from 0 to kKeyCount - 1, each with a name of its own. If two
// keys shared a name, the lookup could return just one of them and the other would fail here.
TEST(KeyNames, EveryCanonicalNameFindsItsOwnKey) {
    for (int i = 0; i < engine::kKeyCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        SCOPED_TRACE(std::string(engine::KeyCodeName(key)));
        EXPECT_EQ(engine::KeyCodeFromName(engine::KeyCodeName(key)), key);
    }
}

TEST_F(KeyboardTest, UnknownKeyNameReadsFalseAndIsLoggedOnce) {
    EXPECT_FALSE(Input::GetKey("Turbo"));
    EXPECT_FALSE(Input::GetKeyDown("Turbo"));
    // Injecting by name reports failure through its result, and this third use of the bad name
    // must not add another log line.
    EXPECT_FALSE(Input::InjectKey("Turbo", true));
    int lines = 0;
    for (const std::string& line : engine::Log::Captured()) lines += line.find("'Turbo'") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(KeyboardTest, ScriptKeyCommandsPressAndRelease) {
    const auto* down = engine::ScriptCommands::FindCommand("key down");
    const auto* up = engine::ScriptCommands::FindCommand("key up");
    ASSERT_NE(down, nullptr);
    ASSERT_NE(up, nullptr);
    // An empty string means the command succeeded; otherwise the returned text is the error. The
    // key still changes only with the next frame.
    EXPECT_EQ((*down)({"LeftShift"}), "");
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
    EXPECT_EQ((*up)({"leftshift"}), "");
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
}

TEST_F(KeyboardTest, ScriptKeyCommandRejectsBadUse) {
    const auto* down = engine::ScriptCommands::FindCommand("key down");
    ASSERT_NE(down, nullptr);
    const std::string unknown = (*down)({"Hyper"});
    EXPECT_NE(unknown.find("'Hyper'"), std::string::npos) << unknown;
    // The command takes exactly one key, so none and two are both answered with the usage text,
    // while an unknown key is named in the message.
    EXPECT_NE((*down)({}).find("usage"), std::string::npos);
    EXPECT_NE((*down)({"A", "B"}).find("usage"), std::string::npos);
}

TEST_F(KeyboardTest, WorldResetForgetsHeldKeysAndControls) {
    Input::InjectKey(KeyCode::W, true);
    Input::SetControl("throttle", 1.0f);
    Frame();
    ASSERT_TRUE(Input::GetKey(KeyCode::W));
    engine::World::Get().Reset();
    // Read without a frame after the reset, so the reset itself must have cleared the key and the
    // control; no release was injected for either.
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::IsControlHeld("throttle"));
}

}  // namespace
