/*
 * Keeps a process-wide table of component types by name and binds the method calls listed in a
 * scene file to live components. A type enters with a factory and an optional describe function,
 * which Find runs the first time that type is asked for. Reading a call list has two stages: the
 * shape of each entry is checked at once, while its object, component and argument are resolved in
 * a deferred step. That step goes through the registry to turn a method name into a MethodInfo.
 */
#include "platform/scene/TypeRegistry.h"

#include <algorithm>
#include <map>

#include "platform/core/Log.h"

namespace engine {
namespace {

struct Entry {
    ComponentType type;
    TypeRegistry::Describe describe = nullptr;
    bool described = false;
};

// A local static is built on the first call, even when that call comes from a static initialiser
// in another source file. Map nodes do not move on insertion, so a pointer returned by Find
// survives later registrations.
std::map<std::string, Entry>& Types() {
    static std::map<std::string, Entry> types;
    return types;
}

}  // namespace

bool TypeRegistry::AddType(const char* name, std::function<std::unique_ptr<Component>()> create, Describe describe) {
    // try_emplace leaves an existing entry alone, so on a duplicate name the first registration
    // stays in force.
    auto [it, inserted] = Types().try_emplace(name);
    if (!inserted) {
        Log::Line(std::string("component type registered twice: ") + name);
        return false;
    }
    it->second.type.name = name;
    it->second.type.create = std::move(create);
    it->second.describe = describe;
    return true;
}

const ComponentType* TypeRegistry::Find(const std::string& name) {
    auto it = Types().find(name);
    if (it == Types().end()) return nullptr;
    Entry& e = it->second;
    if (!e.described) {
        // Set before the call because describe can come back here through Inherit; set afterwards,
        // a type that reached itself through its bases would recurse without end.
        e.described = true;
        if (e.describe) e.describe(e.type);
    }
    return &e.type;
}

// Sorted by name, as the map orders its keys; listing does not describe any type.
std::vector<std::string> TypeRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Types()) names.push_back(name);
    return names;
}

// The first match wins, so of two fields with the same name the one added earlier hides the other.
const FieldInfo* ComponentType::FindField(const std::string& field) const {
    for (const FieldInfo& f : fields) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(const std::string& method) const {
    for (const MethodInfo& m : methods) {
        if (m.name == method) return &m;
    }
    return nullptr;
}

std::string ComponentType::FieldNames() const {
    std::string list;
    for (const FieldInfo& f : fields) list += (list.empty() ? "" : ", ") + f.name;
    return list.empty() ? "none" : list;
}

// Appends copies of the base's fields and methods. Since lookups return the first match, members
// added before this call win over inherited ones of the same name, and members added after it lose
// to them. Find describes the base first if that has not happened yet.
ComponentType& ComponentType::Inherit(const std::string& baseName) {
    const ComponentType* base = TypeRegistry::Find(baseName);
    if (!base) {
        Log::Line("component type " + name + " inherits unknown type " + baseName);
        return *this;
    }
    fields.insert(fields.end(), base->fields.begin(), base->fields.end());
    methods.insert(methods.end(), base->methods.begin(), base->methods.end());
    return *this;
}

}  // namespace engine

namespace engine {
namespace {

const MethodInfo* MethodOn(Component& c, const std::string& method) {
    const ComponentType* type = TypeRegistry::Find(c.typeName());
    return type ? type->FindMethod(method) : nullptr;
}

bool ReadArg(const nlohmann::json& j, ArgKind kind, MethodArg& out, LoadContext& ctx, Object* base) {
    switch (kind) {
        // A method without an argument accepts only null, so a scene that passes it a value is
        // refused.
        case ArgKind::None: out = std::monostate{}; return j.is_null();
        case ArgKind::Int:
            if (!j.is_number_integer()) return false;
            out = j.get<int>();
            return true;
        case ArgKind::Float:
            // Integers pass as well: 3 is read as 3.0 here, whereas the Int case refuses 3.0.
            if (!j.is_number()) return false;
            out = j.get<float>();
            return true;
        case ArgKind::Bool:
            if (!j.is_boolean()) return false;
            out = j.get<bool>();
            return true;
        case ArgKind::String:
            if (j.is_null()) {
                out = std::string();
                return true;
            }
            if (!j.is_string()) return false;
            out = j.get<std::string>();
            return true;
        case ArgKind::Object: {
            if (j.is_null()) {
                out = Ref<Object>();
                return true;
            }
            if (!j.is_string()) return false;
            Object* found = ctx.Resolve(j.get<std::string>(), base);
            // An unresolved path is accepted only when the context leaves it to the scene; out
            // then keeps the value the caller gave it.
            if (!found) return ctx.LeftToTheScene(j.get<std::string>());
            out = Ref<Object>(found);
            return true;
        }
    }
    return false;
}

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "a whole number";
        case ArgKind::Float: return "a number";
        case ArgKind::Bool: return "true or false";
        case ArgKind::String: return "a string";
        case ArgKind::Object: return "an object path";
    }
    return "?";
}

}  // namespace

void FieldCodec<CallList>::Read(const nlohmann::json& j, LoadContext& ctx, CallList& out) {
    // Anything but an array leaves the existing list untouched, as Clear comes after this check.
    if (!j.is_array()) {
        ctx.Error("expected an array of calls");
        return;
    }
    out.Clear();
    for (size_t i = 0; i < j.size(); ++i) {
        LoadContext::Scope scope(ctx, i);
        const nlohmann::json& call = j[i];
        if (!call.is_object() || !call.contains("target") || !call["target"].is_string() || !call.contains("method") ||
            !call["method"].is_string()) {
            ctx.Error("expected {\"target\": PATH, \"method\": NAME, \"arg\": VALUE}");
            continue;
        }
        for (const auto& [key, value] : call.items()) {
            if (key != "target" && key != "method" && key != "arg" && key != "type") {
                // Reported, but the call is still bound from its known keys.
                ctx.Error("unknown key '" + key + "' in a call (keys: target, type, method, arg)");
            }
        }
        const std::string target = call["target"].get<std::string>();
        const std::string method = call["method"].get<std::string>();
        const std::string typeName = call.contains("type") && call["type"].is_string() ? call["type"].get<std::string>() : "";
        // A missing argument becomes null, which ReadArg takes for methods with no argument, a
        // string (empty) or an object (empty reference), and refuses for numbers and booleans.
        const nlohmann::json arg = call.contains("arg") ? call["arg"] : nlohmann::json();
        Object* base = ctx.referenceBase;
        // The strings, the argument and base are copied, as the loop's locals are gone when this
        // runs. out is held by reference, so the list must stay alive and in place until the
        // deferred work is done.
        ctx.Defer([=, &out](LoadContext& c) {
            Object* object = c.Resolve(target, base);
            if (!object) {
                if (!c.LeftToTheScene(target)) c.Error("no object at " + target);
                return;
            }
            Component* chosen = nullptr;
            const MethodInfo* info = nullptr;
            for (const auto& comp : object->components()) {
                // Without a type the first component with the method is taken: if the first and
                // third both have it, the first is chosen.
                if (!typeName.empty() && comp->typeName() != typeName) continue;
                if (const MethodInfo* m = MethodOn(*comp, method)) {
                    chosen = comp.get();
                    info = m;
                    break;
                }
            }
            if (!info) {
                if (c.LeftToTheScene(target)) return;
                c.Error("object " + target + " has no " + (typeName.empty() ? "component" : typeName) +
                        " with a method " + method);
                return;
            }
            MethodArg value;
            if (!ReadArg(arg, info->arg, value, c, base)) {
                c.Error("method " + method + " takes " + ArgKindName(info->arg));
                return;
            }
            out.Add(chosen, info, std::move(value));
        });
    }
}

}  // namespace engine
