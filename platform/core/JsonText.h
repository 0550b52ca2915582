#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Reads the game's JSON documents (scenes, prefabs, models, settings): comments
// allowed, nesting at most InputLimits::kJsonDepth deep. A document that
// cannot be read is an error message, never an exception.
class JsonText {
public:
    // Parses text; on failure returns false with error set to
    // "label: line N: reason" for a syntax error, "label: /json/path: reason"
    // for a number out of range, or "label: /json/path: nested deeper than N levels".
    static bool Parse(const std::string& text, const std::string& label, nlohmann::json& out, std::string& error);
};

}  // namespace engine
