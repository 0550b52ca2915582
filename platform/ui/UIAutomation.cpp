/*
 * Lets scripts press buttons, print the visible texts and test what they say. A static initialiser
 * registers the commands and the condition, whose handlers lead to the UIAutomation functions.
 * Commands answer with a string that is empty on success, while the condition returns its truth
 * and fills error only when the question itself cannot be answered.
 */
#include "platform/ui/UIAutomation.h"

#include <iostream>

#include "platform/core/Object.h"
#include "platform/core/ScriptCommands.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

// Presses only when exactly one button qualifies, so a script never depends on the order in which
// buttons are found.
std::string PressByMethod(const std::string& method) {
    std::vector<Button*> found;
    for (Button* b : Object::FindObjectsOfType<Button>()) {
        if (b->IsInteractable() && b->onClick.CallsMethod(method)) found.push_back(b);
    }
    if (found.empty()) return "no active, interactable button calls " + method;
    // The paths are listed so that the script can name one of them with click PATH instead.
    if (found.size() > 1) {
        std::string paths;
        for (const Button* b : found) paths += " " + b->gameObject().path();
        return std::to_string(found.size()) + " buttons call " + method + ":" + paths;
    }
    found.front()->Press();
    return "";
}

// Initialising this constant performs the registration, so no other code has to call it.
const bool kRegistered = [] {
    ScriptCommands::AddCommand("click", [](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) return "usage: click PATH or click @METHOD";
        return UIAutomation::Click(args[0]);
    });
    ScriptCommands::AddCommand("dump ui", [](const std::vector<std::string>& args) -> std::string {
        if (!args.empty()) return "usage: dump ui";
        std::cout << UIAutomation::DumpUi() << std::flush;
        return "";
    });
    ScriptCommands::AddCondition("text", UIAutomation::TextCondition);
    return true;
}();

}  // namespace

std::string UIAutomation::Click(const std::string& target) {
    // The '@' is cut off before the search: "@Open" looks for buttons that call Open.
    if (!target.empty() && target.front() == '@') return PressByMethod(target.substr(1));
    Object* o = Object::Find(target);
    if (!o) return "no object at " + target;
    // The checks go from the object to its button, so the message names the first obstacle met.
    if (!o->activeInHierarchy()) return target + " is hidden";
    Button* button = o->GetComponent<Button>();
    if (!button) return target + " is not a button";
    if (!button->Press()) return target + " is not interactable";
    return "";
}

std::string UIAutomation::DumpUi() {
    std::string out;
    for (const Text* t : Object::FindObjectsOfType<Text>()) {
        if (!t->enabled()) continue;
        out += t->gameObject().path() + '\t';
        // Escaping line breaks keeps each text on a single output line after its path and tab.
        for (char c : t->text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
        out += '\n';
    }
    return out;
}

bool UIAutomation::TextCondition(const std::vector<std::string>& args, std::string& error) {
    if (args.size() == 1) {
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
            // Unlike a missing object, one without a Text is reported as an error rather than as a
            // condition that does not hold yet.
            error = args[0] + " has no text";
            return false;
        }
        return t->text == args[1];
    }
    error = "usage: text \"SUBSTRING\" or text PATH \"VALUE\"";
    return false;
}

}  // namespace engine
