#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/MethodArg.h"

namespace engine {

// One field a scene file may set on a component.
struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
};

// One method a button, slider or event of a scene may call.
struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> call;
};

// A registered component type: how to make one, its fields and its bindable methods.
class ComponentType {
public:
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    // A later Method call can move these entries when the vector grows, so a pointer to one, such
    // as BoundCall::method, holds only while no more are added.
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(const std::string& field) const;
    const MethodInfo* FindMethod(const std::string& method) const;
    std::string FieldNames() const;

    template <typename C, typename F>
    ComponentType& Field(const char* fieldName, F C::*member) {
        // The cast is unchecked: read must be given a component that really is a C.
        fields.push_back({fieldName, [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                              FieldCodec<F>::Read(j, ctx, static_cast<C&>(c).*member);
                          }});
        return *this;
    }

    // A whole-number field that sizes what the component makes: a value
    // outside min..max (the limits of InputLimits) is an error at load.
    template <typename C>
    ComponentType& Field(const char* fieldName, int C::*member, int min, int max) {
        fields.push_back({fieldName, [member, min, max](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                              ReadWholeNumberIn(j, ctx, static_cast<C&>(c).*member, min, max);
                          }});
        return *this;
    }

    template <typename C>
    ComponentType& Method(const char* methodName, void (C::*method)()) {
        methods.push_back({methodName, ArgKind::None,
                           [method](Component& c, const MethodArg&) { (static_cast<C&>(c).*method)(); }});
        return *this;
    }

    template <typename C, typename A>
    ComponentType& Method(const char* methodName, void (C::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        // Arg has const and reference stripped, so a method taking const std::string& is
        // registered as String.
        methods.push_back({methodName, KindOf<Arg>(), [method](Component& c, const MethodArg& arg) {
                               (static_cast<C&>(c).*method)(ArgValue<Arg>(arg));
                           }});
        return *this;
    }

    // Takes over the fields and methods of a registered base type.
    ComponentType& Inherit(const std::string& baseName);

private:
    template <typename A>
    static ArgKind KindOf() {
        if constexpr (std::is_same_v<A, int>) return ArgKind::Int;
        else if constexpr (std::is_same_v<A, float>) return ArgKind::Float;
        else if constexpr (std::is_same_v<A, bool>) return ArgKind::Bool;
        else if constexpr (std::is_same_v<A, std::string>) return ArgKind::String;
        else {
            static_assert(std::is_same_v<A, Object*>, "bindable arguments: int, float, bool, string, Object*");
            return ArgKind::Object;
        }
    }

    template <typename A>
    static A ArgValue(const MethodArg& arg) {
        if constexpr (std::is_same_v<A, Object*>) {
            const auto* r = std::get_if<Ref<Object>>(&arg);
            return r ? r->get() : nullptr;
        } else {
            // A bound argument of another type gives the default: an int method bound to 2.5f
            // receives 0, not 2.
            const auto* v = std::get_if<A>(&arg);
            return v ? *v : A{};
        }
    }
};

}  // namespace engine
