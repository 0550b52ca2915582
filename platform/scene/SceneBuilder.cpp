/*
 * Turns scene and prefab JSON into objects and hands them to the world. A build runs in fixed
 * steps: parse the text, create objects and read their fields, resolve the references that were
 * deferred, then drop what overrides removed. Until Activate the objects are dormant and belong to
 * the BuiltObjects, so a failed build can be thrown away before the world has adopted any of it.
 * Scene loads and Instantiate share one cache of parsed prefab files; an instance is the prefab's
 * object with the instance's other keys applied on top.
 */
#include "platform/scene/SceneBuilder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_set>

#include "platform/core/InputLimits.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Settings.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {
namespace {

using nlohmann::json;

// Apply reports keys outside this set. "repeat" and "before" are listed although Apply does
// nothing with them: BuildList has acted on them by then, and the entry reaches Apply with them
// still in it.
const std::set<std::string> kObjectKeys = {"name",  "tag",        "layer",    "active", "static", "position", "rotation",
                                           "scale", "components", "children", "prefab", "repeat", "add",      "remove", "before"};

// Parsed files by asset path. Entries stay until ClearCache, so a prefab edited on disk is not
// read again before that.
std::map<std::string, json>& PrefabCache() {
    static std::map<std::string, json> cache;
    return cache;
}

// Every prefab file a build has asked for since the cache was cleared, read or
// not, so that --validate reports a broken one once.
std::set<std::string>& PrefabsAskedFor() {
    static std::set<std::string> paths;
    return paths;
}

// Binary mode keeps the bytes as they are on platforms that translate line ends. An empty file
// counts as read, with empty text, and is left to the parser to judge.
bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Reports problems to ctx_ and carries on where it can, so one run may list several; whoever uses
// it must look at the errors before keeping the result. After building, the caller runs
// RunDeferred and then DropRemoved, in that order.
class Builder {
public:
    Builder(LoadContext& ctx, BuiltObjects& out) : ctx_(ctx), out_(out) {}

    void BuildScene(const json& root) {
        if (!root.is_object()) {
            ctx_.Error("expected a scene object {\"objects\": [...]}");
            return;
        }
        for (const auto& [key, value] : root.items()) {
            if (key != "objects") ctx_.Error("unknown key '" + key + "' (keys: objects)");
        }
        if (!root.contains("objects") || !root["objects"].is_array()) {
            ctx_.Error("expected \"objects\": [...]");
            return;
        }
        LoadContext::Scope scope(ctx_, "objects");
        BuildList(root["objects"], nullptr);
    }

    // New objects from a JSON list, under parent (the scene's roots without
    // one). An entry with "repeat": {"count": N, "step": [x, y, z]} stands for
    // N copies, each the step further on from the one before. Children added
    // to a prefab instance go after its own, or "before" the child named.
    void BuildList(const json& list, Object* parent, bool adding = false) {
        for (size_t i = 0; i < list.size(); ++i) {
            LoadContext::Scope item(ctx_, i);
            const json& entry = list[i];
            int count = 1;
            glm::vec3 step(0.0f);
            if (entry.is_object() && entry.contains("repeat") && !ReadRepeat(entry["repeat"], count, step)) continue;
            Transform* before = nullptr;
            if (entry.is_object() && entry.contains("before") && !FindBefore(entry["before"], parent, adding, before)) {
                continue;
            }
            const size_t errorsBefore = ctx_.errors().size();
            for (int k = 0; k < count; ++k) {
                Object* o = BuildObject(entry, parent);
                if (!o) break;
                if (!parent) out_.roots.push_back(o);
                Transform& t = o->transform();
                // BuildObject has already set the position, so the step is added to it: position
                // [1, 0, 0] with step [2, 0, 0] and count 3 gives x = 1, 3 and 5.
                t.SetLocalPosition(t.localPosition() + step * static_cast<float>(k));
                // The index is asked for again for each copy, because placing one may move the
                // named child along.
                if (before) t.SetSiblingIndex(before->siblingIndex());
                if (ctx_.errors().size() != errorsBefore) break;  // one report, not one per copy
            }
        }
    }

    // Each way of leaving before null reports its own error, so BuildList can skip the entry on
    // false without a further message.
    bool FindBefore(const json& name, Object* parent, bool adding, Transform*& before) {
        LoadContext::Scope scope(ctx_, "before");
        if (!adding || !parent) {
            ctx_.Error("only a child added to a prefab instance is placed before another");
        } else if (!name.is_string()) {
            ctx_.Error("expected the name of a child");
        } else if (!(before = parent->transform().Find(name.get<std::string>()))) {
            ctx_.Error("no child '" + name.get<std::string>() + "' in " + parent->name + " to go before (children: " +
                       ChildNames(*parent) + ")");
        }
        return before != nullptr;
    }

    // Takes out what an override removed, once every reference has been
    // resolved (a removed object's own references may still be written to).
    void DropRemoved() {
        if (removed_.empty()) return;
        // out_.objects is a flat list in which the descendants of a removed object are entries of
        // their own, hence the walk up the parents.
        auto inRemoved = [this](Object* o) {
            for (Transform* t = &o->transform(); t; t = t->parent()) {
                if (std::find(removed_.begin(), removed_.end(), &t->object()) != removed_.end()) return true;
            }
            return false;
        };
        std::erase_if(out_.objects, [&](const std::unique_ptr<Object>& o) { return inRemoved(o.get()); });
        removed_.clear();
    }

    // A new object (or prefab instance) from JSON, under parent. The root of a
    // prefab file becomes the base its relative references start from.
    Object* BuildObject(const json& j, Object* parent, bool prefabRoot = false) {
        if (!j.is_object() || (prefabRoot && (j.contains("prefab") || j.contains("repeat") || j.contains("before")))) {
            ctx_.Error(prefabRoot ? "a prefab file holds one object that is not itself a prefab instance or a repeat"
                                  : "expected an object");
            return nullptr;
        }
        // A new object sits one level below its parent, so a parent already at the limit can take
        // none. This also bounds the recursion through children and nested prefabs.
        if (parent && Depth(*parent) >= InputLimits::kObjectDepth) {
            ctx_.Error("objects nested deeper than " + std::to_string(InputLimits::kObjectDepth) + " levels");
            return nullptr;
        }
        if (j.contains("prefab")) return BuildInstance(j, parent);
        const std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
        if (name.empty()) {
            LoadContext::Scope scope(ctx_, "name");
            // The build goes on without a name to find further errors; the one recorded here makes
            // it fail in the end.
            ctx_.Error("expected a non-empty name");
        }
        auto owned = std::make_unique<Object>(name);
        Object* object = owned.get();
        object->SetDormant(true);
        out_.objects.push_back(std::move(owned));
        // Parent and base are set before Apply: building children counts levels up through the
        // parents, and a reference field stores referenceBase when it is read, not when it is
        // resolved.
        if (parent) object->transform().SetParent(&parent->transform(), false);
        if (prefabRoot) ctx_.referenceBase = object;
        Apply(j, *object, /*isOverride=*/false);
        return object;
    }

    // Sets what the JSON says on an existing object; overrides match
    // components by type and children by name.
    void Apply(const json& j, Object& object, bool isOverride) {
        for (const auto& [key, value] : j.items()) {
            if (!kObjectKeys.contains(key)) {
                LoadContext::Scope scope(ctx_, key);
                ctx_.Error("unknown key '" + key + "' of an object");
            }
        }
        ReadProperties(j, object);
        if (j.contains("components")) {
            LoadContext::Scope scope(ctx_, "components");
            const json& list = j["components"];
            if (!list.is_array()) {
                ctx_.Error("expected an array of components");
            } else {
                for (size_t i = 0; i < list.size(); ++i) {
                    LoadContext::Scope item(ctx_, i);
                    ApplyComponent(list[i], object, isOverride);
                }
            }
        }
        // Removal comes before children and add, so overrides are matched against the children
        // that remain, and add may bring in a new child under a name just taken out.
        if (j.contains("remove")) RemoveChildren(j["remove"], object, isOverride);
        if (j.contains("children")) {
            LoadContext::Scope scope(ctx_, "children");
            const json& list = j["children"];
            if (!list.is_array()) {
                ctx_.Error("expected an array of objects");
            } else if (isOverride) {
                OverrideChildren(list, object);
            } else {
                BuildList(list, &object);
            }
        }
        if (j.contains("add")) {
            LoadContext::Scope scope(ctx_, "add");
            if (!isOverride) ctx_.Error("only a prefab instance adds children; list this object's own under children");
            else if (!j["add"].is_array()) ctx_.Error("expected an array of objects");
            else BuildList(j["add"], &object, /*adding=*/true);
        }
    }

private:
    // Leaves out untouched when the key is absent or its value has the wrong form. Callers can
    // therefore fill out with the present value first and write it back whatever happens.
    template <typename T>
    void ReadKey(const json& j, const char* key, T& out) {
        if (!j.contains(key)) return;
        LoadContext::Scope scope(ctx_, key);
        FieldCodec<T>::Read(j[key], ctx_, out);
    }

    void ReadProperties(const json& j, Object& object) {
        ReadKey(j, "name", object.name);
        ReadKey(j, "tag", object.tag);
        ReadKey(j, "static", object.isStatic);
        if (j.contains("layer")) {
            int layer = object.layer();
            ReadKey(j, "layer", layer);
            // This catches numbers such as 32 that read well as an int but lie outside the range.
            if (layer < 0 || layer > 31) {
                LoadContext::Scope scope(ctx_, "layer");
                ctx_.Error("expected a layer from 0 to 31");
            } else {
                object.SetLayer(layer);
            }
        }
        if (j.contains("active")) {
            bool active = object.activeSelf();
            ReadKey(j, "active", active);
            object.SetActive(active);
        }
        Transform& t = object.transform();
        if (j.contains("position")) {
            glm::vec3 p = t.localPosition();
            ReadKey(j, "position", p);
            t.SetLocalPosition(p);
        }
        if (j.contains("rotation")) {
            glm::quat q = t.localRotation();
            ReadKey(j, "rotation", q);
            t.SetLocalRotation(q);
        }
        if (j.contains("scale")) {
            LoadContext::Scope scope(ctx_, "scale");
            const json& s = j["scale"];
            glm::vec3 scale = t.localScale();
            // A single number scales all axes alike: 2 becomes [2, 2, 2].
            if (s.is_number()) scale = glm::vec3(s.get<float>());
            else FieldCodec<glm::vec3>::Read(s, ctx_, scale);
            t.SetLocalScale(scale);
        }
    }

    void ApplyComponent(const json& j, Object& object, bool isOverride) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            ctx_.Error("expected {\"type\": NAME, ...fields}");
            return;
        }
        const std::string typeName = j["type"].get<std::string>();
        const ComponentType* type = TypeRegistry::Find(typeName);
        if (!type) {
            LoadContext::Scope scope(ctx_, "type");
            ctx_.Error("unknown component type '" + typeName + "'");
            return;
        }
        Component* component = nullptr;
        // An override changes the first component of that type and adds one when there is none.
        // Outside an override each entry makes a component of its own, so listing a type twice
        // gives two.
        if (isOverride) {
            for (const auto& c : object.components()) {
                if (c->typeName() == typeName) {
                    component = c.get();
                    break;
                }
            }
        }
        if (!component) {
            std::unique_ptr<Component> made = type->create();
            made->BindType(type->name);
            component = object.AddComponent(std::move(made));
        }
        for (const auto& [key, value] : j.items()) {
            if (key == "type") continue;
            LoadContext::Scope scope(ctx_, key);
            if (key == "enabled") {
                if (value.is_boolean()) component->SetEnabled(value.get<bool>());
                else ctx_.Error("expected true or false");
                continue;
            }
            const FieldInfo* field = type->FindField(key);
            if (!field) {
                ctx_.Error("unknown field '" + key + "' of " + typeName + " (fields: " + type->FieldNames() + ")");
                continue;
            }
            // An override may read a field that the prefab has read already. A reference still
            // waiting from that first read could run afterwards and undo a null set here, or write
            // into vector elements this read has replaced, so it is dropped first.
            ctx_.ForgetField(component, field);
            // Defer tags whatever this read leaves waiting with the owner, which is how
            // ForgetField finds it later. It is cleared after the read so that nothing else is
            // filed under this field.
            ctx_.fieldOwner = {component, field};
            field->read(*component, value, ctx_);
            ctx_.fieldOwner = {};
        }
    }

    // In an override, "children" names children the instance has; a name it
    // does not have is an error, not a new child (that is what "add" is for).
    void OverrideChildren(const json& list, Object& object) {
        for (size_t i = 0; i < list.size(); ++i) {
            LoadContext::Scope item(ctx_, i);
            const json& child = list[i];
            if (!child.is_object() || !child.contains("name") || !child["name"].is_string()) {
                ctx_.Error("expected {\"name\": CHILD, ...overrides} naming a child to override");
                continue;
            }
            if (child.contains("prefab") || child.contains("repeat") || child.contains("before")) {
                ctx_.Error("an override of a child changes it in place; new children go under add");
                continue;
            }
            const std::string name = child["name"].get<std::string>();
            Transform* existing = object.transform().Find(name);
            if (!existing) {
                LoadContext::Scope scope(ctx_, "name");
                ctx_.Error("no child '" + name + "' to override in " + object.name + " (children: " +
                           ChildNames(object) + ")");
                continue;
            }
            json overrides = child;
            overrides.erase("name");  // the name finds the child ("Dash[2]" for the third); it renames nothing
            Apply(overrides, existing->object(), true);
        }
    }

    // "remove": [NAME...] takes children of a prefab instance out.
    void RemoveChildren(const json& names, Object& object, bool isOverride) {
        LoadContext::Scope scope(ctx_, "remove");
        if (!isOverride) {
            ctx_.Error("only a prefab instance removes children; leave them out of this object instead");
            return;
        }
        if (!names.is_array()) {
            ctx_.Error("expected an array of child names");
            return;
        }
        for (size_t i = 0; i < names.size(); ++i) {
            LoadContext::Scope item(ctx_, i);
            Transform* child = names[i].is_string() ? object.transform().Find(names[i].get<std::string>()) : nullptr;
            if (!names[i].is_string()) {
                ctx_.Error("expected a child name");
            } else if (!child) {
                ctx_.Error("no child '" + names[i].get<std::string>() + "' to remove from " + object.name +
                           " (children: " + ChildNames(object) + ")");
            } else {
                // Detached at once, so that later lookups under this parent pass it by. The object
                // stays in out_.objects until DropRemoved, which needs it in removed_ to find it
                // and its descendants.
                child->SetParent(nullptr, false);
                // Without this, a path in a removed component that leads nowhere would still be
                // reported as an error.
                ForgetReferences(*child);
                removed_.push_back(&child->object());
            }
        }
    }

    void ForgetReferences(const Transform& removed) {
        for (const auto& c : removed.object().components()) ctx_.ForgetField(c.get());
        for (const Transform* child : removed.children()) ForgetReferences(*child);
    }

    // Levels from the top of what is being built down to object (1 for a top object).
    static int Depth(const Object& object) {
        int depth = 1;
        for (const Transform* t = object.transform().parent(); t; t = t->parent()) ++depth;
        return depth;
    }

    static std::string ChildNames(const Object& object) {
        std::string names;
        for (const Transform* child : object.transform().children()) {
            names += (names.empty() ? "" : ", ") + child->object().name;
        }
        return names.empty() ? "none" : names;
    }

    bool ReadRepeat(const json& repeat, int& count, glm::vec3& step) {
        LoadContext::Scope scope(ctx_, "repeat");
        // A const json must not be indexed with a missing key, so contains comes first. The size
        // tests refuse other keys: {"count": 3} and {"count": 3, "step": [1, 0, 0]} pass,
        // {"count": 3, "gap": 1} does not.
        const bool valid = repeat.is_object() && repeat.contains("count") && repeat["count"].is_number_integer() &&
                           repeat["count"].get<long long>() >= 1 &&
                           repeat["count"].get<long long>() <= InputLimits::kRepeatCount && repeat.size() <= 2 &&
                           (repeat.size() == 1 || repeat.contains("step"));
        if (!valid) {
            ctx_.Error("expected {\"count\": N of 1 or more, at most " + std::to_string(InputLimits::kRepeatCount) +
                       ", \"step\": [x, y, z]}");
            return false;
        }
        count = repeat["count"].get<int>();
        const size_t errorsBefore = ctx_.errors().size();
        ReadKey(repeat, "step", step);
        // The codec returns nothing, so a bad step shows only as a longer error list.
        return ctx_.errors().size() == errorsBefore;
    }

    Object* BuildInstance(const json& j, Object* parent) {
        Object* instance = nullptr;
        {
            LoadContext::Scope scope(ctx_, "prefab");
            if (!j["prefab"].is_string()) {
                ctx_.Error("expected a prefab name");
                return nullptr;
            }
            const std::string prefab = j["prefab"].get<std::string>();
            // The stack holds the prefabs now being built, outermost first. A inside B inside A is
            // refused, while two instances of A side by side are accepted because A is popped
            // after the first.
            if (std::find(prefabStack_.begin(), prefabStack_.end(), prefab) != prefabStack_.end()) {
                ctx_.Error("prefab " + prefab + " contains itself");
                return nullptr;
            }
            const json* content = LoadPrefab(prefab);
            if (!content) return nullptr;

            LoadContext::FileScope file(ctx_, "prefab " + prefab);
            Object* savedBase = ctx_.referenceBase;
            prefabStack_.push_back(prefab);
            instance = BuildObject(*content, parent, /*prefabRoot=*/true);
            prefabStack_.pop_back();
            ctx_.referenceBase = savedBase;
        }
        if (!instance) return nullptr;
        // The prefab's file scope and base have been undone by now, so errors in the overrides
        // name the including file, and relative paths start from the enclosing prefab or the
        // scene. A copy is needed because j can be part of a cached prefab that later instances
        // read again. A "name" among the remaining keys renames the instance.
        json overrides = j;
        overrides.erase("prefab");
        Apply(overrides, *instance, /*isOverride=*/true);
        return instance;
    }

    const json* LoadPrefab(const std::string& prefab) {
        if (prefab.find("..") != std::string::npos || prefab.empty() || prefab.front() == '/') {
            ctx_.Error("prefab name " + prefab + " must be a path inside assets/prefabs");
            return nullptr;
        }
        const std::string path = AppPaths::Asset("prefabs/" + prefab + ".json");
        PrefabsAskedFor().insert(path);
        auto& cache = PrefabCache();
        // Only files that parsed are in the cache; a broken one is read and reported again at each
        // use.
        if (auto it = cache.find(path); it != cache.end()) return &it->second;
        std::string text;
        if (!ReadText(path, text)) {
            ctx_.Error("no prefab " + prefab + " (" + path + ")");
            return nullptr;
        }
        json parsed;
        std::string error;
        if (!SceneBuilder::ParseJson(text, "prefab " + prefab, parsed, error)) {
            ctx_.Error(error);
            return nullptr;
        }
        // std::map keeps an entry in place while others are added. BuildInstance depends on that,
        // as it goes on reading this content while nested prefabs enter the cache.
        return &cache.emplace(path, std::move(parsed)).first->second;
    }

    LoadContext& ctx_;
    BuiltObjects& out_;
    std::vector<std::string> prefabStack_;
    std::vector<Object*> removed_;
};

}  // namespace

bool SceneBuilder::ParseJson(const std::string& text, const std::string& fileLabel, nlohmann::json& out,
                             std::string& error) {
    return JsonText::Parse(text, fileLabel, out, error);
}

bool SceneBuilder::BuildJson(const std::string& text, const std::string& fileLabel, BuiltObjects& out,
                             std::vector<std::string>& errors) {
    json root;
    std::string parseError;
    if (!ParseJson(text, fileLabel, root, parseError)) {
        errors.push_back(parseError);
        return false;
    }
    LoadContext ctx(errors);
    LoadContext::FileScope file(ctx, fileLabel);
    ctx.roots = &out.roots;
    Builder builder(ctx, out);
    builder.BuildScene(root);
    // Objects listed later in the file exist by now, so a reference may point forward as well as
    // back.
    ctx.RunDeferred();
    builder.DropRemoved();
    if (!errors.empty()) {
        // All or nothing: a single error discards every object built, so the caller is not left
        // with half a scene.
        out = BuiltObjects{};
        return false;
    }
    return true;
}

bool SceneBuilder::BuildFile(const std::string& path, BuiltObjects& out, std::vector<std::string>& errors) {
    std::string text;
    if (!ReadText(path, text)) {
        errors.push_back(path + ": cannot be read");
        return false;
    }
    return BuildJson(text, path, out, errors);
}

// Takes built over: the world receives the objects, while built.roots holds plain pointers that
// stay good because moving a unique_ptr does not move its object. All objects are adopted and the
// tops attached to parent before the first one becomes active.
std::vector<Object*> SceneBuilder::Activate(BuiltObjects&& built, int sceneId, Transform* parent) {
    World& world = World::Get();
    for (auto& o : built.objects) o->SetDormant(false);
    const std::unordered_set<const Object*> tops(built.roots.begin(), built.roots.end());
    for (auto& owned : built.objects) {
        const bool isTop = tops.contains(owned.get());
        world.AdoptBuilt(std::move(owned), sceneId, isTop);
    }
    for (Object* top : built.roots) {
        if (parent) top->transform().SetParent(parent, false);
    }
    // Created and enabled only now, in file order, so that every reference
    // of the scene is in place when the first Awake runs.
    for (Object* top : built.roots) {
        // Asked for each top when its turn comes, since waking an earlier one may have deactivated
        // or destroyed it.
        if (top->activeInHierarchy() && !top->destroyPending()) top->BecameActive();
    }
    return built.roots;
}

namespace {

// Builds one prefab instance, not yet in the world; false with its errors.
// Built to be checked on its own (sceneUnknown), it may leave references to
// the scene it will go into unresolved.
bool BuildPrefab(const std::string& prefab, BuiltObjects& built, std::vector<std::string>& errors,
                 bool sceneUnknown = false) {
    // errors may already hold those of other prefabs, so success means that none were added, not
    // that the list is empty.
    const size_t errorsBefore = errors.size();
    LoadContext ctx(errors);
    LoadContext::FileScope file(ctx, "instantiate " + prefab);
    ctx.roots = &built.roots;
    ctx.sceneUnknown = sceneUnknown;
    Builder builder(ctx, built);
    // A one-key object sends the prefab down the same path as an instance in a scene. A missing
    // name in Car is then reported as "prefab Car: /name: expected a non-empty name (in
    // instantiate Car at /prefab)". BuildObject does not list roots itself, and the root must be
    // in the list before RunDeferred for paths that start with "/" to find it.
    if (Object* o = builder.BuildObject(json{{"prefab", prefab}}, nullptr)) built.roots.push_back(o);
    ctx.RunDeferred();
    builder.DropRemoved();
    return errors.size() == errorsBefore && !built.roots.empty();
}

// The same, logging the errors.
bool BuildPrefab(const std::string& prefab, BuiltObjects& built) {
    std::vector<std::string> errors;
    const bool ok = BuildPrefab(prefab, built, errors);
    for (const std::string& e : errors) Log::Line(e);
    return ok;
}

int SceneFor(Transform* parent) {
    return parent ? parent->object().sceneId() : World::Get().activeSceneId();
}

}  // namespace

Object* SceneBuilder::Instantiate(const std::string& prefab, Transform* parent) {
    BuiltObjects built;
    // On failure built destroys whatever was made, and the world has received nothing.
    if (!BuildPrefab(prefab, built)) return nullptr;
    return Activate(std::move(built), SceneFor(parent), parent).front();
}

Object* SceneBuilder::Instantiate(const std::string& prefab, const glm::vec3& position, const glm::quat& rotation,
                                  Transform* parent) {
    BuiltObjects built;
    if (!BuildPrefab(prefab, built)) return nullptr;
    // Placed before anything is created, so Awake sees the final pose.
    Transform& t = built.roots.front()->transform();
    if (parent) {
        // The pose is given in world space and turned into the parent's, because Activate attaches
        // the object afterwards. With the parent turned 90 degrees about y, asking for 120 degrees
        // about y sets a local rotation of 30.
        t.SetLocalPosition(parent->InverseTransformPoint(position));
        t.SetLocalRotation(glm::inverse(parent->rotation()) * rotation);
    } else {
        t.SetLocalPosition(position);
        t.SetLocalRotation(rotation);
    }
    return Activate(std::move(built), SceneFor(parent), parent).front();
}

// Not to be called during a build, which holds pointers into the cache. Forgetting the asked-for
// paths as well makes each prefab count as uninstanced until a build asks for it again.
void SceneBuilder::ClearCache() {
    PrefabCache().clear();
    PrefabsAskedFor().clear();
}

// Tries only prefabs that no build has asked for since the last ClearCache, so the scenes to be
// checked must be built first. The objects are made for their errors alone and discarded at the
// end of each pass, without being activated.
void SceneBuilder::ValidateUninstancedPrefabs(std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    const fs::path root = AppPaths::Asset("prefabs");
    std::vector<std::string> names;
    std::error_code ec;
    // With an error code, a missing or unreadable folder ends the walk quietly instead of
    // throwing.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        // prefabs/cars/Red.json gives "cars/Red", with forward slashes on every platform, so that
        // the path put together below matches the one LoadPrefab recorded.
        const std::string name = fs::relative(it->path(), root).replace_extension().generic_string();
        if (!PrefabsAskedFor().contains(AppPaths::Asset("prefabs/" + name + ".json"))) names.push_back(name);
    }
    // The order of a directory walk is unspecified; sorting reports the errors in the same order
    // on each run.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        BuiltObjects built;
        BuildPrefab(name, built, errors, /*sceneUnknown=*/true);
    }
}

}  // namespace engine
