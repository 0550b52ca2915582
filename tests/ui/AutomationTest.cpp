/*
 * Runs the automation commands and the text condition directly, as a script would name them,
 * against a small interface with visible, hidden and locked parts. A command answers with a string
 * that is empty on success and otherwise gives the reason. The condition answers yes or no and
 * reports misuse separately. Presses that go through end in the scene's ClickRecorder, so the
 * cases can tell a refused press from one that was carried out.
 */
#include "platform/core/ScriptCommands.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIAutomation.h"
#include "tests/ui/ClickRecorder.h"
#include "tests/ui/UiTestScene.h"

namespace {

using engine::ScriptCommands;
using Args = std::vector<std::string>;

// A briefing with a start button, a result text of two lines, a hidden
// panel, and two buttons bound to the same method.
const char* const kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Briefing", "children": [
      {"name": "Best", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "best: 190/210km/h"}]},
      {"name": "Start", "components": [
        {"type": "RectTransform"}, {"type": "UIImage"},
        {"type": "Button", "onClick": [{"target": "/Recorder", "method": "Hit", "arg": "Start"}]}]}]},
    {"name": "EndPanel", "active": false, "children": [
      {"name": "Result", "components": [{"type": "Text", "text": "result: 147/210km/h\nbest: 190/210km/h"}]},
      {"name": "Restart", "components": [
        {"type": "UIImage"}, {"type": "Button", "onClick": [{"target": "/Recorder", "method": "Hit", "arg": "Restart"}]}]}]},
    {"name": "Garage", "components": [
      {"type": "UIImage"}, {"type": "Button", "onClick": [{"target": "/Recorder", "method": "Hit", "arg": "Garage"}]}]},
    {"name": "Menu", "components": [
      {"type": "UIImage"}, {"type": "Button", "onClick": [{"target": "/Recorder", "method": "Value", "arg": 1.0}]}]}]},
  {"name": "Recorder", "components": [{"type": "ClickRecorder"}]}
]})";

// The recorder belongs to the scene built for the case and gathers calls until the case ends.
class AutomationTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Build(kScene);
        recorder = Find("/Recorder")->GetComponent<ClickRecorder>();
    }
    // Looks the command up by its full name, which may hold a space, as in "dump ui". An
    // unregistered name comes back as text, so a comparison fails with a readable message instead
    // of a null call.
    static std::string Run(const std::string& command, const Args& args) {
        const ScriptCommands::Command* c = ScriptCommands::FindCommand(command);
        return c ? (*c)(args) : "no command " + command;
    }
    // False with an empty error means that the condition does not hold; false with an error means
    // that it was asked wrongly.
    static bool Holds(const Args& args, std::string& error) {
        const ScriptCommands::Condition* c = ScriptCommands::FindCondition("text");
        return c && (*c)(args, error);
    }
    ClickRecorder* recorder = nullptr;
};

TEST_F(AutomationTest, ClickPressesAButtonByPathOrSaysWhyNot) {
    struct Case {
        const char* target;
        std::string error;  // "" when the press goes through
    };
    const Case cases[] = {
        {"/Canvas/Briefing/Start", ""},
        {"/Canvas/Briefing/Nothing", "no object at /Canvas/Briefing/Nothing"},
        {"/Canvas/EndPanel/Restart", "/Canvas/EndPanel/Restart is hidden"},
        {"/Canvas/Briefing/Best", "/Canvas/Briefing/Best is not a button"},
        {"@Value", ""},                                  // the one button bound to Value
        {"@Quit", "no active, interactable button calls Quit"},
        {"@Hit", "2 buttons call Hit: /Canvas/Briefing/Start /Canvas/Garage"},  // the hidden one does not count
    };
    // The cases share one scene and run in order. Only Start and @Value go through, which leaves
    // one click and one value; the refused presses must add nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(Run("click", {c.target}), c.error);
    }
    EXPECT_EQ(recorder->clicks, (std::vector<std::string>{"Start"}));
    EXPECT_EQ(recorder->values, (std::vector<float>{1.0f}));

    // Locked, a button cannot be clicked, and no longer counts for @Method.
    Find("/Canvas/Garage")->GetComponent<engine::Button>()->interactable = false;
    EXPECT_EQ(Run("click", {"/Canvas/Garage"}), "/Canvas/Garage is not interactable");
    // With Garage locked and Restart hidden, Start is the only button left that calls Hit, so the
    // name is no longer ambiguous and the press goes through.
    EXPECT_EQ(Run("click", {"@Hit"}), "");
    EXPECT_EQ(recorder->clicks, (std::vector<std::string>{"Start", "Start"}));
    EXPECT_EQ(Run("click", {}), "usage: click PATH or click @METHOD");
}

TEST_F(AutomationTest, DumpUiListsEveryActiveTextWithItsPath) {
    // The result text is missing because its parent panel is inactive, although the text itself is
    // not switched off.
    EXPECT_EQ(engine::UIAutomation::DumpUi(), "/Canvas/Briefing/Best\tbest: 190/210km/h\n");
    Find("/Canvas/EndPanel")->SetActive(true);
    Find("/Canvas/Briefing")->SetActive(false);
    // The line break inside the text is printed as a backslash and an n, so each text stays on one
    // line and the output can be read line by line.
    EXPECT_EQ(engine::UIAutomation::DumpUi(), "/Canvas/EndPanel/Result\tresult: 147/210km/h\\nbest: 190/210km/h\n");
    EXPECT_EQ(Run("dump ui", {"extra"}), "usage: dump ui");
}

// One word searches the active texts for a substring; a path and a value compare the whole text
// there, even a hidden one. A missing object is merely not true yet, while an object without a
// text is an error, since the question does not fit it.
TEST_F(AutomationTest, TheTextConditionFindsSubstringsAndExactTexts) {
    struct Case {
        const char* what;
        Args args;
        bool holds;
        std::string error;
    };
    const Case cases[] = {
        {"a substring of an active text", {"190/210"}, true, ""},
        {"a substring of a hidden text only", {"147/210"}, false, ""},
        {"the exact text at a path", {"/Canvas/Briefing/Best", "best: 190/210km/h"}, true, ""},
        {"a text that only begins with the value", {"/Canvas/Briefing/Best", "best: 190"}, false, ""},
        {"a hidden text is still read by path",
         {"/Canvas/EndPanel/Result", "result: 147/210km/h\nbest: 190/210km/h"}, true, ""},
        {"an object not there (yet)", {"/Canvas/Later", "x"}, false, ""},
        {"an object without a text", {"/Canvas/Garage", "x"}, false, "/Canvas/Garage has no text"},
        {"too many words", {"a", "b", "c"}, false, "usage: text \"SUBSTRING\" or text PATH \"VALUE\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each case, so a message from an earlier one cannot be taken for this one's.
        std::string error;
        EXPECT_EQ(Holds(c.args, error), c.holds);
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
