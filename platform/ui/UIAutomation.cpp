/*
 * Lets a script press buttons, move sliders and read the interface of the running program. The
 * commands and conditions are registered while statics are initialised, and their handlers check
 * the argument count or leave that to the condition they call. A command answers with an empty
 * string on success and otherwise with the reason. A condition answers true or false and fills
 * error only for misuse that waiting cannot mend. Widgets are looked up afresh on each call, so no
 * pointer is held between script lines.
 */
#include "platform/ui/UIAutomation.h"

#include <iostream>

#include "platform/core/Object.h"
#include "platform/core/ScriptCommands.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

// Collects every candidate before pressing, so a method called by two buttons presses neither and
// the reply lists both paths.
std::string PressByMethod(const std::string& method) {
    std::vector<Button*> found;
    for (Button* b : Object::FindObjectsOfType<Button>()) {
        if (b->IsInteractable() && b->onClick.CallsMethod(method)) found.push_back(b);
    }
    if (found.empty()) return "no active, interactable button calls " + method;
    if (found.size() > 1) {
        std::string paths;
        for (const Button* b : found) paths += " " + b->gameObject().path();
        return std::to_string(found.size()) + " buttons call " + method + ":" + paths;
    }
    found.front()->Press();
    return "";
}

// The constant exists for its initialiser: running the lambda is what registers the commands, so
// no other code has to call in here.
const bool kRegistered = [] {
    ScriptCommands::AddCommand("click", [](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) return "usage: click PATH or click @METHOD";
        return UIAutomation::Click(args[0]);
    });
    ScriptCommands::AddCommand("dump ui", [](const std::vector<std::string>& args) -> std::string {
        if (!args.empty()) return "usage: dump ui";
        // Flushed at once, so a process reading the output through a pipe sees the whole dump
        // before the script goes on.
        std::cout << UIAutomation::DumpUi() << std::flush;
        return "";
    });
    ScriptCommands::AddCommand("set slider", [](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 2) return "usage: set slider PATH VALUE";
        return UIAutomation::SetSlider(args[0], args[1]);
    });
    ScriptCommands::AddCondition("text", UIAutomation::TextCondition);
    ScriptCommands::AddCondition("onscreen", [](const std::vector<std::string>& args, std::string& error) {
        return UIAutomation::OnScreenCondition(args, error, true);
    });
    ScriptCommands::AddCondition("offscreen", [](const std::vector<std::string>& args, std::string& error) {
        return UIAutomation::OnScreenCondition(args, error, false);
    });
    return true;
}();

}  // namespace

std::string UIAutomation::Click(const std::string& target) {
    // "@Play" looks for buttons whose onClick calls Play; anything else is taken as an object
    // path.
    if (!target.empty() && target.front() == '@') return PressByMethod(target.substr(1));
    Object* o = Object::Find(target);
    if (!o) return "no object at " + target;
    if (!o->activeInHierarchy()) return target + " is hidden";
    Button* button = o->GetComponent<Button>();
    if (!button) return target + " is not a button";
    // Press reports a refusal itself, so no separate IsInteractable check comes before it.
    if (!button->Press()) return target + " is not interactable";
    return "";
}

std::string UIAutomation::DumpUi() {
    std::string out;
    for (const Text* t : Object::FindObjectsOfType<Text>()) {
        if (!t->enabled()) continue;
        out += t->gameObject().path() + '\t';
        // A line break is written as a backslash and an n, which keeps a text of several lines on
        // one output line.
        for (char c : t->text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
        out += '\n';
    }
    return out;
}

std::string UIAutomation::SetSlider(const std::string& path, const std::string& value) {
    Object* o = Object::Find(path);
    if (!o) return "no object at " + path;
    if (!o->activeInHierarchy()) return path + " is hidden";
    Slider* slider = o->GetComponent<Slider>();
    if (!slider) return path + " is not a slider";
    if (!slider->IsInteractable()) return path + " is not interactable";
    // Parsed only after the widget has passed its checks, so a wrong path is reported ahead of a
    // wrong number.
    double number = 0.0;
    if (!ScriptCommands::ParseNumber(value, number)) return "not a number: " + value;
    slider->SetValue(static_cast<float>(number));
    return "";
}

bool UIAutomation::OnScreenCondition(const std::vector<std::string>& args, std::string& error, bool onScreen) {
    if (args.size() != 1) {
        error = std::string("usage: ") + (onScreen ? "onscreen" : "offscreen") + " PATH";
        return false;
    }
    const Object* o = Object::Find(args[0]);
    // An object not there yet may still appear while a script waits for it.
    if (!o) return false;
    const RectTransform* rect = o->GetComponent<RectTransform>();
    if (!rect) {
        error = args[0] + " is not on the interface";
        return false;
    }
    // In pixels from the top-left corner, the space screenRect is compared in.
    const UIRect screen{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const UIRect shown = rect->screenRect().Intersect(screen);
    // Touching the edge is not enough: on a screen 1280 wide, a panel starting at x = 1280
    // overlaps with width 0, so its area is 0 and it counts as off the screen. An inactive object
    // does too, wherever it lies.
    const bool visible = o->activeInHierarchy() && shown.width * shown.height > 0.0f;
    // One test serves both conditions, but they are not plain opposites: for a missing object both
    // are false.
    return visible == onScreen;
}

bool UIAutomation::TextCondition(const std::vector<std::string>& args, std::string& error) {
    if (args.size() == 1) {
        // The substring may sit in any enabled text; an empty one matches the first such text.
        for (const Text* t : Object::FindObjectsOfType<Text>()) {
            if (t->enabled() && t->text.find(args[0]) != std::string::npos) return true;
        }
        return false;
    }
    if (args.size() == 2) {
        const Object* o = Object::Find(args[0]);
        // An object not there yet may still appear while a script waits for it.
        if (!o) return false;
        const Text* t = o->GetComponent<Text>();
        if (!t) {
            error = args[0] + " has no text";
            return false;
        }
        return t->text == args[1];
    }
    error = "usage: text \"SUBSTRING\" or text PATH \"VALUE\"";
    return false;
}

}  // namespace engine
