/*
 * Looks keys up by name, by SDL scancode or by value, using one constexpr table expanded from
 * ENGINE_KEY_LIST. The enum is expanded from the same list, so a KeyCode's integer is also its row
 * in the table, and the lookups cast between the two. A second table adds aliases that work only
 * for reading names, not for writing them.
 */
#include "platform/input/KeyCode.h"

#include <SDL_scancode.h>

#include <array>
#include <cctype>

namespace engine {
namespace {

struct KeyInfo {
    std::string_view name;
    int scancode;
};

constexpr std::array<KeyInfo, kKeyCount> kKeys = {{
#define ENGINE_KEY_INFO(name, scancode) {#name, scancode},
    ENGINE_KEY_LIST(ENGINE_KEY_INFO)
#undef ENGINE_KEY_INFO
}};

struct Alias {
    std::string_view name;
    KeyCode key;
};

// Spellings people type in scripts besides the canonical names.
constexpr Alias kAliases[] = {
    {"Up", KeyCode::UpArrow},         {"Down", KeyCode::DownArrow},   {"Left", KeyCode::LeftArrow},
    {"Right", KeyCode::RightArrow},   {"Enter", KeyCode::Return},     {"Esc", KeyCode::Escape},
    {"Shift", KeyCode::LeftShift},    {"Ctrl", KeyCode::LeftControl}, {"Control", KeyCode::LeftControl},
    {"Alt", KeyCode::LeftAlt},        {"0", KeyCode::Alpha0},         {"1", KeyCode::Alpha1},
    {"2", KeyCode::Alpha2},           {"3", KeyCode::Alpha3},         {"4", KeyCode::Alpha4},
    {"5", KeyCode::Alpha5},           {"6", KeyCode::Alpha6},         {"7", KeyCode::Alpha7},
    {"8", KeyCode::Alpha8},           {"9", KeyCode::Alpha9},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, so a possibly signed char
        // has to become unsigned first.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (int i = 0; i < kKeyCount; ++i) {
        if (SameIgnoringCase(kKeys[i].name, name)) return static_cast<KeyCode>(i);
    }
    // Reached only when no canonical name matched: "esc" fails against each row above, then gives
    // KeyCode::Escape here.
    for (const Alias& a : kAliases) {
        if (SameIgnoringCase(a.name, name)) return a.key;
    }
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
    const int i = static_cast<int>(key);
    // Count and out-of-range casts give "None", which KeyCodeFromName does not accept back.
    return i >= 0 && i < kKeyCount ? kKeys[i].name : std::string_view("None");
}

std::optional<KeyCode> KeyCodeFromScancode(int scancode) {
    for (int i = 0; i < kKeyCount; ++i) {
        if (kKeys[i].scancode == scancode) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

}  // namespace engine
