#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/ComponentType.h"

namespace engine {

// Every component type that scene files may name. Types register once, from
// a static initialiser (see REGISTER_COMPONENT); their fields are filled in on
// first use, so registration order across files does not matter.
class TypeRegistry {
public:
    using Describe = void (*)(ComponentType&);

    template <typename T>
    static bool Add(const char* name, Describe describe) {
        return AddType(name, [] { return std::unique_ptr<Component>(std::make_unique<T>()); }, describe);
    }

    // nullptr for a type never registered.
    static const ComponentType* Find(const std::string& name);
    static std::vector<std::string> Names();

private:
    static bool AddType(const char* name, std::function<std::unique_ptr<Component>()> create, Describe describe);
};

}  // namespace engine

// Registers a component type under its class name; the body that follows
// lists its fields and methods:
//
//     REGISTER_COMPONENT(CarContainer) {
//         type.Field("cars", &CarContainer::cars).Method("StartCountDown", &CarContainer::StartCountDown);
//     }
#define REGISTER_COMPONENT(Class)                                                                      \
    static void Describe_##Class(::engine::ComponentType& type);                                       \
    [[maybe_unused]] static const bool registered_##Class =                                            \
        ::engine::TypeRegistry::Add<Class>(#Class, &Describe_##Class);                                 \
    static void Describe_##Class([[maybe_unused]] ::engine::ComponentType& type)

#include "platform/scene/CallList.h"

namespace engine {

// A list of bound calls in a scene file; each names a target object path, the
// method and, when the method takes one, its argument. "type" picks the
// component when the object has several with that method.
template <>
struct FieldCodec<CallList> {
    static void Read(const nlohmann::json& j, LoadContext& ctx, CallList& out);
};

}  // namespace engine
