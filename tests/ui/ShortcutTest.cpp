// Buttons pressed from the keyboard or a gamepad: only while on screen and
// interactable, once per press, and not by the press that brought them up.
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Button.h"
#include "tests/ui/ClickRecorder.h"
#include "tests/ui/UiTestScene.h"

namespace {

using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;
using engine::Object;

// "Open" (Escape or Start) swaps its bar for the panel with "Close" (also
// Escape or Start), which swaps them back.
const char* const kPanel = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [600, 100]}, {"type": "ActiveSwitch"}], "children": [
      {"name": "Open", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "UIImage"},
        {"type": "Button", "shortcutKey": "Escape", "shortcutButton": "Start", "onClick": [
          {"target": "/Recorder", "method": "Hit", "arg": "Open"},
          {"target": "/Canvas/Panel", "method": "SetActive", "arg": true},
          {"target": "/Canvas/Bar", "method": "SetActive", "arg": false}]}]}]},
    {"name": "Panel", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [600, 400]}, {"type": "ActiveSwitch"}],
     "children": [
      {"name": "Close", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "UIImage"},
        {"type": "Button", "shortcutKey": "Escape", "shortcutButton": "Start", "onClick": [
          {"target": "/Recorder", "method": "Hit", "arg": "Close"},
          {"target": "/Canvas/Panel", "method": "SetActive", "arg": false},
          {"target": "/Canvas/Bar", "method": "SetActive", "arg": true}]}]}]}]},
  {"name": "Recorder", "components": [{"type": "ClickRecorder"}]}
]})";

// Every test starts with Bar shown and Panel inactive. Both buttons carry the same shortcuts, and
// each onClick list first sends the button's name to the recorder, so the order of names in clicks
// shows which button took which press.
class ShortcutTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::InputSystem::Install();
        Build(kPanel);
        // The recorder comes from the scene, so it can only be looked up once Build has activated
        // it.
        recorder = Object::Find("/Recorder")->GetComponent<ClickRecorder>();
    }
    // This hides the pointer Tap of UiTest inside this class. The frame after the release runs the
    // world with the key up, so two Taps in a row are two separate presses.
    void Tap(KeyCode key) {
        Input::InjectKey(key, true);
        Frames(1);
        Input::InjectKey(key, false);
        Frames(1);
    }
    void TapPad(GamepadButton button) {
        Input::InjectGamepadButton(0, button, true);
        Frames(1);
        Input::InjectGamepadButton(0, button, false);
        Frames(1);
    }
    ClickRecorder* recorder = nullptr;
};

TEST_F(ShortcutTest, TheKeyThatOpensAPanelDoesNotAlsoPressItsButton) {
    // Open's click activates Panel while Escape is still down, and Close listens to that key too.
    // A "Close" in the list would mean that one press was used twice.
    Tap(KeyCode::Escape);
    EXPECT_EQ(recorder->clicks, std::vector<std::string>{"Open"});
    EXPECT_TRUE(Object::Find("/Canvas/Panel")->activeSelf());
    // Panel is open by now, so the second tap reaches Close, which brings Bar back for the third
    // to reach Open.
    Tap(KeyCode::Escape);
    Tap(KeyCode::Escape);
    EXPECT_EQ(recorder->clicks, (std::vector<std::string>{"Open", "Close", "Open"}));
}

TEST_F(ShortcutTest, AGamepadButtonPressesOncePerPress) {
    // Once Open has fired, Close is on screen with Start still held for the remaining frames. A
    // press that repeated while held would add "Close" and further names.
    Input::InjectGamepadButton(0, GamepadButton::Start, true);
    Frames(5);  // held: one press
    Input::InjectGamepadButton(0, GamepadButton::Start, false);
    Frames(1);
    EXPECT_EQ(recorder->clicks, std::vector<std::string>{"Open"});
}

TEST_F(ShortcutTest, AHiddenOrLockedButtonIgnoresItsShortcut) {
    // Bar stays active, so Open is on screen but locked, while Close is interactable but sits in
    // the inactive Panel. Each button thus fails a different condition.
    Object::Find("/Canvas/Bar/Open")->GetComponent<engine::Button>()->interactable = false;
    Tap(KeyCode::Escape);
    TapPad(GamepadButton::Start);
    EXPECT_TRUE(recorder->clicks.empty());  // the panel's button is hidden
    Tap(KeyCode::Return);
    EXPECT_TRUE(recorder->clicks.empty());
}

}  // namespace
