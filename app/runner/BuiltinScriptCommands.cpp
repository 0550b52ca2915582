/*
 * Registers the conditions and commands a script can use to inspect and steer the running game:
 * object activity, the active scene, prefs, scene loading and text dumps. A condition returns
 * whether it holds and fills its error text when it can't be judged. A command returns an empty
 * string on success and a message otherwise. RegisterBuiltinScriptCommands connects the names to
 * the helpers above it, and the dumps go to standard output through Print.
 */
#include "app/runner/BuiltinScriptCommands.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <sstream>

#include "platform/core/Object.h"
#include "platform/core/ScriptCommands.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"

namespace crashtest {
namespace {

using engine::ScriptCommands;
using Args = std::vector<std::string>;

// An unknown operator returns false with known cleared, so the caller must test known before
// trusting the result.
template <typename T>
bool Compare(const T& a, const std::string& op, const T& b, bool& known) {
    known = true;
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    known = false;
    return false;
}

// Serves both "active" and "inactive"; wantActive picks the state that counts as holding. An
// object that is active itself but sits under an inactive parent counts as inactive.
bool ActiveCondition(const Args& args, std::string& error, bool wantActive) {
    if (args.size() != 1) {
        error = std::string("usage: ") + (wantActive ? "active" : "inactive") + " PATH";
        return false;
    }
    engine::Object* o = engine::Object::Find(args[0]);
    if (!o) {
        // A missing object is not active; waiting for it to appear is allowed.
        return !wantActive;
    }
    return o->activeInHierarchy() == wantActive;
}

bool PrefCondition(const Args& args, std::string& error) {
    // Checked first, so both forms of the condition refuse an empty key.
    if (!args.empty() && args[0].empty()) {
        error = "a pref key may not be empty";
        return false;
    }
    if (args.size() == 2 && args[1] == "unset") return !engine::PlayerPrefs::HasKey(args[0]);
    if (args.size() != 3) {
        error = "usage: pref KEY OP VALUE (OP one of == != < <= > >=) or pref KEY unset";
        return false;
    }
    const std::string& key = args[0];
    const std::string& op = args[1];
    const std::string& want = args[2];
    // Stays empty unless the key is found below, which makes it the mark of an unset pref.
    std::string type;
    std::string stored;
    for (const auto& e : engine::PlayerPrefs::All()) {
        if (e.key == key) {
            type = e.type;
            stored = e.value;
        }
    }
    // Comparing an unset pref is reported as an error rather than as a plain false; only the
    // "unset" form accepts a missing key.
    if (type.empty()) {
        error = "pref " + key + " is unset";
        return false;
    }
    bool known = false;
    bool holds = false;
    double wantNumber = 0.0;
    // The stored type picks the comparison. String prefs compare character by character, so "10" <
    // "9" holds for them, while an int pref of 10 is not less than 9.
    if (type == "string") {
        holds = Compare(stored, op, want, known);
    } else if (ScriptCommands::ParseNumber(want, wantNumber)) {
        // Both kinds are widened to double, which represents every 32-bit int and every float
        // exactly, so one comparison serves them.
        const double have = type == "int" ? static_cast<double>(engine::PlayerPrefs::GetInt(key))
                                          : static_cast<double>(engine::PlayerPrefs::GetFloat(key));
        holds = Compare(have, op, wantNumber, known);
    } else {
        error = "pref " + key + " holds a number (" + stored + "), not comparable with " + want;
        return false;
    }
    if (!known) {
        error = "unknown operator '" + op + "' (== != < <= > >=)";
        return false;
    }
    return holds;
}

// The arguments begin after the command's two-word name, so args[0] is the key. Each value is
// checked in full before anything is stored, and a refused one leaves the pref as it was.
std::string SetPref(const Args& args) {
    if (args.size() != 3) return "usage: set pref KEY int|float|string VALUE";
    const std::string& key = args[0];
    const std::string& type = args[1];
    const std::string& value = args[2];
    if (key.empty()) return "a pref key may not be empty";
    if (type == "int") {
        long long v = 0;
        // Parsed in a wider type first, so 3000000000 is refused here instead of being changed by
        // the cast to int.
        if (!ScriptCommands::ParseWholeNumber(value, v) || v < INT32_MIN || v > INT32_MAX) {
            return "'" + value + "' is not a 32-bit whole number";
        }
        engine::PlayerPrefs::SetInt(key, static_cast<int>(v));
    } else if (type == "float") {
        double v = 0.0;
        // The range is tested as a double because the cast below needs a value that fits: 1e39 is
        // beyond the largest float, about 3.4e38.
        if (!ScriptCommands::ParseNumber(value, v) || std::abs(v) > std::numeric_limits<float>::max()) {
            return "'" + value + "' is not a finite float";
        }
        engine::PlayerPrefs::SetFloat(key, static_cast<float>(v));
    } else if (type == "string") {
        engine::PlayerPrefs::SetString(key, value);
    } else {
        return "unknown pref type '" + type + "' (int, float, string)";
    }
    return "";
}

// Flushed at once, so a program reading the output through a pipe gets the dump without waiting
// for the buffer to fill.
void Print(const std::string& text) { std::cout << text << std::flush; }

}  // namespace

void RegisterBuiltinScriptCommands() {
    ScriptCommands::AddCondition("active", [](const Args& a, std::string& e) { return ActiveCondition(a, e, true); });
    ScriptCommands::AddCondition("inactive",
                                 [](const Args& a, std::string& e) { return ActiveCondition(a, e, false); });
    ScriptCommands::AddCondition("scene", [](const Args& a, std::string& e) {
        if (a.size() != 1) {
            e = "usage: scene NAME";
            return false;
        }
        const auto& scenes = engine::SceneManager::Get();
        // False while a load is under way, even if the active scene already has the wanted name,
        // so a script waiting on it doesn't go on too early.
        return !scenes.loading() && scenes.activeSceneName() == a[0];
    });
    ScriptCommands::AddCondition("pref", PrefCondition);

    ScriptCommands::AddCommand("set pref", SetPref);
    ScriptCommands::AddCommand("load", [](const Args& a) -> std::string {
        if (a.size() != 1) return "usage: load SCENE";
        if (!engine::SceneManager::Get().LoadScene(a[0])) return "scene '" + a[0] + "' could not be loaded";
        return "";
    });
    ScriptCommands::AddCommand("dump prefs", [](const Args& a) -> std::string {
        if (!a.empty()) return "usage: dump prefs";
        std::ostringstream out;
        for (const auto& e : engine::PlayerPrefs::All()) out << e.key << '\t' << e.type << '\t' << e.value << '\n';
        Print(out.str());
        return "";
    });
    ScriptCommands::AddCommand("dump objects", [](const Args& a) -> std::string {
        if (a.size() != 1) return "usage: dump objects PATH";
        // "/" stands for the whole scene: every root object, in order, with its children.
        std::vector<engine::Object*> stack;
        if (a[0] == "/") {
            const auto& roots = engine::World::Get().roots();
            // Filled in reverse because the stack is emptied from its back: the first root has to
            // be pushed last to be printed first.
            stack.assign(roots.rbegin(), roots.rend());
        } else if (engine::Object* top = engine::Object::Find(a[0])) {
            stack.push_back(top);
        } else {
            return "no object at " + a[0];
        }
        std::ostringstream out;
        char position[96];
        // Depth first, parents before children, in sibling order.
        while (!stack.empty()) {
            engine::Object* o = stack.back();
            stack.pop_back();
            const glm::vec3 p = o->transform().position();
            // One line per object: path, 1 or 0 for active in the hierarchy, and position, parted
            // by tabs. snprintf cuts text too long for the buffer instead of writing past its end.
            std::snprintf(position, sizeof position, "%.3f %.3f %.3f", p.x, p.y, p.z);
            out << o->path() << '\t' << (o->activeInHierarchy() ? 1 : 0) << '\t' << position << '\n';
            const auto& children = o->transform().children();
            // Pushed last to first for the same reason as the roots. With roots Car and Road, and
            // Door and Wheel under Car, the output runs Car, Door, Wheel, Road.
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->object());
        }
        Print(out.str());
        return "";
    });
}

}  // namespace crashtest
