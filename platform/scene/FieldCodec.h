#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/scene/LoadContext.h"

namespace engine {

// The names an enum takes in scene files; specialise for every enum field:
//
//     template <> struct EnumNames<DriveType> {
//         static constexpr std::pair<const char*, DriveType> values[] = {{"FWD", DriveType::FWD}, ...};
//     };
template <typename E>
struct EnumNames;

// Reads one field value from scene JSON, reporting what it expected.
template <typename T, typename Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, LoadContext& ctx, bool& out) {
        if (j.is_boolean()) out = j.get<bool>();
        else ctx.Error("expected true or false");
    }
};

template <>
struct FieldCodec<int> {
    static void Read(const nlohmann::json& j, LoadContext& ctx, int& out) {
        if (j.is_number_integer() && j.get<long long>() >= INT32_MIN && j.get<long long>() <= INT32_MAX) {
            out = j.get<int>();
        } else {
            ctx.Error("expected a whole number");
        }
    }
};

// A whole number that sizes what a component makes (pieces, particles, the
// glyphs of a font): from min to max, or an error naming the range.
inline void ReadWholeNumberIn(const nlohmann::json& j, LoadContext& ctx, int& out, int min, int max) {
    if (j.is_number_integer() && j.get<long long>() >= min && j.get<long long>() <= max) {
        out = j.get<int>();
    } else {
        ctx.Error("expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    }
}

namespace detail {
// A JSON number a float holds: finite and no larger than the largest float.
inline bool IsFloat(const nlohmann::json& j) {
    return j.is_number() && std::abs(j.get<double>()) <= std::numeric_limits<float>::max();
}
}  // namespace detail

template <>
struct FieldCodec<float> {
    static void Read(const nlohmann::json& j, LoadContext& ctx, float& out) {
        if (detail::IsFloat(j)) out = j.get<float>();
        else ctx.Error("expected a number");
    }
};

template <>
struct FieldCodec<double> {
    static void Read(const nlohmann::json& j, LoadContext& ctx, double& out) {
        if (j.is_number()) out = j.get<double>();
        else ctx.Error("expected a number");
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, LoadContext& ctx, std::string& out) {
        if (j.is_string()) out = j.get<std::string>();
        else ctx.Error("expected a string");
    }
};

namespace detail {
template <int N>
bool ReadFloats(const nlohmann::json& j, float* out) {
    if (!j.is_array() || j.size() != N) return false;
    for (int i = 0; i < N; ++i) {
        if (!IsFloat(j[i])) return false;
    }
    for (int i = 0; i < N; ++i) out[i] = j[i].get<float>();
    return true;
}
}  // namespace detail

template <>
struct FieldCodec<glm::vec2> {
    static void Read(const nlohmann::json& j, LoadContext& ctx, glm::vec2& out) {
        if (!detail::ReadFloats<2>(j, &out.x)) ctx.Error("expected [x, y]");
    }
};

template <>
struct FieldCodec<glm::vec3> {
    static void Read(const nlohmann::json& j, LoadContext& ctx, glm::vec3& out) {
        if (!detail::ReadFloats<3>(j, &out.x)) ctx.Error("expected [x, y, z]");
    }
};

// Colours and other 4-vectors: [r, g, b, a] from 0 to 1, or [r, g, b] with a = 1.
template <>
struct FieldCodec<glm::vec4> {
    static void Read(const nlohmann::json& j, LoadContext& ctx, glm::vec4& out) {
        glm::vec3 rgb;
        if (detail::ReadFloats<4>(j, &out.x)) return;
        if (detail::ReadFloats<3>(j, &rgb.x)) {
            out = glm::vec4(rgb, 1.0f);
            return;
        }
        ctx.Error("expected [r, g, b] or [r, g, b, a]");
    }
};

// Rotations as Euler degrees [x, y, z].
template <>
struct FieldCodec<glm::quat> {
    static void Read(const nlohmann::json& j, LoadContext& ctx, glm::quat& out) {
        glm::vec3 e;
        if (detail::ReadFloats<3>(j, &e.x)) out = Transform::EulerToQuat(e);
        else ctx.Error("expected Euler angles [x, y, z] in degrees");
    }
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const nlohmann::json& j, LoadContext& ctx, E& out) {
        std::string names;
        for (const auto& [name, value] : EnumNames<E>::values) {
            if (j.is_string() && j.get<std::string>() == name) {
                out = value;
                return;
            }
            names += (names.empty() ? "" : ", ") + std::string(name);
        }
        ctx.Error("expected one of " + names);
    }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, LoadContext& ctx, std::vector<T>& out) {
        if (!j.is_array()) {
            ctx.Error("expected an array");
            return;
        }
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope scope(ctx, i);
            FieldCodec<T>::Read(j[i], ctx, out[i]);
        }
    }
};

namespace detail {
// Reads an object path (or null, which clears the reference) and calls
// assign with the object once the whole scene exists.
template <typename Assign>
void ReadObjectPath(const nlohmann::json& j, LoadContext& ctx, Assign assign) {
    if (j.is_null()) {
        assign(ctx, nullptr, std::string());
        return;
    }
    if (!j.is_string()) {
        ctx.Error("expected an object path or null");
        return;
    }
    const std::string path = j.get<std::string>();
    Object* base = ctx.referenceBase;
    ctx.Defer([path, base, assign](LoadContext& c) {
        Object* found = c.Resolve(path, base);
        if (!found) {
            if (!c.LeftToTheScene(path)) c.Error("no object at " + path);
            return;
        }
        assign(c, found, path);
    });
}
}  // namespace detail

// A reference to an object by path, resolved once the whole scene exists.
template <>
struct FieldCodec<Ref<Object>> {
    static void Read(const nlohmann::json& j, LoadContext& ctx, Ref<Object>& out) {
        detail::ReadObjectPath(j, ctx, [&out](LoadContext&, Object* found, const std::string&) { out = found; });
    }
};

// A reference to a component: the first component of that type on the object at the path.
template <typename T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const nlohmann::json& j, LoadContext& ctx, Ref<T>& out) {
        detail::ReadObjectPath(j, ctx, [&out](LoadContext& c, Object* found, const std::string& path) {
            T* component = found ? found->GetComponent<T>() : nullptr;
            if (found && !component && !c.LeftToTheScene(path)) {
                c.Error("object " + path + " has no component of the expected type");
            }
            out = component;
        });
    }
};

}  // namespace engine
