/*
 * Evaluates keyed tracks and reads them from scene JSON. Values of every property are held as a
 * vec4, so Sample can blend them without knowing the property; KeyValue does the widening while
 * loading. The reader reports mistakes to the load context and carries on where it can, so one
 * load can reveal several.
 */
#include "platform/ui/AnimationTrack.h"

#include <glm/common.hpp>

namespace engine {

// Scans for the first key at or after the time and blends from the key before it, which relies on
// time order. With keys (0, 0), (0.3, 1.2) and (0.4, 1), time 0.35 lies halfway along the second
// segment and gives 1.1.
glm::vec4 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return glm::vec4(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& a = keys[i - 1];
        const AnimationKey& b = keys[i];
        if (time <= b.time) {
            const float span = b.time - a.time;
            return span > 0.0f ? glm::mix(a.value, b.value, (time - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}

namespace {

// The value of a key from its numbers after the time, or false when the count does not suit the property.
bool KeyValue(AnimatedProperty property, const std::vector<float>& n, glm::vec4& out) {
    const size_t count = n.size();
    switch (property) {
        case AnimatedProperty::Scale:
            // A lone number is spread over the three axes: 1.2 becomes (1.2, 1.2, 1.2).
            if (count == 1) out = glm::vec4(n[0], n[0], n[0], 0.0f);
            else if (count == 3) out = glm::vec4(n[0], n[1], n[2], 0.0f);
            else return false;
            return true;
        case AnimatedProperty::Position:
            if (count != 2 && count != 3) return false;
            out = glm::vec4(n[0], n[1], count == 3 ? n[2] : 0.0f, 0.0f);
            return true;
        case AnimatedProperty::Color:
            if (count != 3 && count != 4) return false;
            // A colour without a fourth number is opaque.
            out = glm::vec4(n[0], n[1], n[2], count == 4 ? n[3] : 1.0f);
            return true;
        case AnimatedProperty::Alpha:
        case AnimatedProperty::Rotation:
            if (count != 1) return false;
            // Single numbers travel in x, which is where Animator::Apply reads them.
            out = glm::vec4(n[0], 0.0f, 0.0f, 0.0f);
            return true;
    }
    return false;
}

const char* ExpectedValues(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::Scale: return "[time, s] or [time, x, y, z]";
        case AnimatedProperty::Position: return "[time, x, y] or [time, x, y, z]";
        case AnimatedProperty::Color: return "[time, r, g, b] or [time, r, g, b, a]";
        default: return "[time, value]";
    }
}

}  // namespace

void FieldCodec<AnimationTrack>::Read(const nlohmann::json& j, LoadContext& ctx, AnimationTrack& out) {
    if (!j.is_object()) {
        ctx.Error("expected a track {\"target\", \"property\", \"keys\"}");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        if (key != "target" && key != "property" && key != "keys") {
            LoadContext::Scope scope(ctx, key);
            ctx.Error("unknown key of a track (target, property, keys)");
        }
    }
    // The property decides how keys read, so it comes first.
    if (j.contains("property")) {
        LoadContext::Scope scope(ctx, "property");
        FieldCodec<AnimatedProperty>::Read(j["property"], ctx, out.property);
    }
    if (j.contains("target")) {
        LoadContext::Scope scope(ctx, "target");
        FieldCodec<std::string>::Read(j["target"], ctx, out.target);
    }
    LoadContext::Scope keysScope(ctx, "keys");
    // Keys are required, while a missing target or property just leaves the value already in out.
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
        ctx.Error("expected a list of keys, each " + std::string(ExpectedValues(out.property)));
        return;
    }
    // Cleared so that the list replaces earlier keys instead of adding to them.
    out.keys.clear();
    for (size_t i = 0; i < j["keys"].size(); ++i) {
        LoadContext::Scope scope(ctx, i);
        std::vector<float> numbers;
        FieldCodec<std::vector<float>>::Read(j["keys"][i], ctx, numbers);
        AnimationKey k;
        // The empty test must come first, since begin() + 1 is invalid on an empty list. A key
        // with only a time reaches KeyValue with no numbers and is refused there.
        if (numbers.empty() || !KeyValue(out.property, std::vector<float>(numbers.begin() + 1, numbers.end()), k.value)) {
            ctx.Error(std::string("expected ") + ExpectedValues(out.property));
            continue;
        }
        k.time = numbers[0];
        // Equal times are accepted and make a jump: at that moment Sample gives the earlier key,
        // just after it the later one.
        if (!out.keys.empty() && k.time < out.keys.back().time) ctx.Error("keys must be in time order");
        out.keys.push_back(k);
    }
}

}  // namespace engine
