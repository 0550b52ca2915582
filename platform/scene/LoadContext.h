#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;

// What a scene or prefab build is doing right now: the file and JSON path for
// error messages, the errors found so far, and the references that wait until
// every object of the scene exists.
class LoadContext {
public:
    explicit LoadContext(std::vector<std::string>& errors) : errors_(errors) {}

    // Reports "<file>: <json path>: <message>", and for a prefab inside another
    // file " (in <file> at <json path>; ...)" back to the scene.
    void Error(const std::string& message);
    bool failed() const { return !errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }

    // The file being read and the JSON path inside it, kept as a stack.
    struct Scope {
        Scope(LoadContext& ctx, const std::string& key);
        Scope(LoadContext& ctx, size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        LoadContext& ctx;
        size_t length;
    };
    struct FileScope {
        FileScope(LoadContext& ctx, std::string file);
        ~FileScope();
        FileScope(const FileScope&) = delete;
        FileScope& operator=(const FileScope&) = delete;
        LoadContext& ctx;
        std::string savedFile;
        std::string savedPath;
        std::string savedTrail;
    };
    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return path_; }

    // The root that relative reference paths start from: the prefab instance
    // being built, or nullptr for the scene root.
    Object* referenceBase = nullptr;
    // The roots of what is being built (the scene, or one prefab instance).
    std::vector<Object*>* roots = nullptr;
    // Set while a prefab is built on its own to check it: the scene it will go
    // into is unknown, so a path from the scene root that finds nothing (or
    // finds an object the scene has yet to give its components) is left
    // unresolved instead of being an error.
    bool sceneUnknown = false;
    // Whether path, which did not resolve, is one the scene would provide (see sceneUnknown).
    bool LeftToTheScene(const std::string& path) const {
        return sceneUnknown && !path.empty() && path.front() == '/';
    }

    // Runs once the whole scene exists; the error location is remembered,
    // and so is the field being read (fieldOwner) when there is one.
    void Defer(std::function<void(LoadContext&)> resolve);
    void RunDeferred();
    // Drops what is still waiting for that field of that component (every
    // field without one): an override replaces the prefab's value, references
    // and calls included, and a removed child resolves nothing.
    void ForgetField(const void* component, const void* field = nullptr);
    struct FieldOwner {
        const void* component = nullptr;
        const void* field = nullptr;
        bool operator==(const FieldOwner&) const = default;
    };
    FieldOwner fieldOwner;

    // Looks a path up among the roots being built: "/A/B" from the scene root,
    // "B/C" from referenceBase (or the scene root), "." for referenceBase itself.
    Object* Resolve(const std::string& path, Object* base) const;

private:
    struct Pending {
        std::function<void(LoadContext&)> resolve;
        std::string file;
        std::string path;
        std::string trail;
        FieldOwner owner;
    };
    // The roots by name, in their order, kept up with roots as it grows, so
    // that a scene of many objects resolves each path at once.
    const std::vector<Object*>& RootsNamed(std::string_view name) const;

    std::vector<std::string>& errors_;
    std::vector<Pending> deferred_;
    std::unordered_map<const void*, std::vector<size_t>> pendingOf_;  // places in deferred_ by owning component
    mutable std::unordered_map<std::string, std::vector<Object*>> rootsByName_;
    mutable const std::vector<Object*>* indexedRoots_ = nullptr;
    mutable size_t indexedCount_ = 0;
    std::string file_;
    std::string path_;
    std::string trail_;
};

}  // namespace engine
