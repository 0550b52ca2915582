/*
 * Keeps track of the place a build is reading, so that errors can name the file, the JSON path and
 * the including files, and holds back references until RunDeferred. Scopes extend this location
 * and restore it when they end. Each deferred entry stores the location it was made at, which is
 * put back around its call, so late errors read like early ones. Resolve finds objects through a
 * name index of the roots.
 */
#include "platform/scene/LoadContext.h"

#include "platform/core/Object.h"

namespace engine {

void LoadContext::Error(const std::string& message) {
    errors_.push_back(file_ + ": " + (path_.empty() ? std::string("/") : path_) + ": " + message + trail_);
}

LoadContext::Scope::Scope(LoadContext& c, const std::string& key) : ctx(c), length(c.path_.size()) {
    c.path_ += "/" + key;
}

LoadContext::Scope::Scope(LoadContext& c, size_t index) : ctx(c), length(c.path_.size()) {
    c.path_ += "/" + std::to_string(index);
}

// Cutting back to the saved length relies on scopes ending in the reverse order they began:
// "/objects" grows to "/objects/3" and shrinks again.
LoadContext::Scope::~Scope() { ctx.path_.resize(length); }

LoadContext::FileScope::FileScope(LoadContext& c, std::string file)
    : ctx(c), savedFile(std::move(c.file_)), savedPath(std::move(c.path_)), savedTrail(c.trail_) {
    // A nested prefab's errors also say where it was included from.
    if (!savedFile.empty()) {
        const std::string where = savedFile + " at " + (savedPath.empty() ? std::string("/") : savedPath);
        // substr(5) strips the leading " (in " of the saved trail, so " (in a at /x)" becomes "
        // (in b at /y; in a at /x)" and the old closing bracket ends the whole.
        c.trail_ = savedTrail.empty() ? " (in " + where + ")" : " (in " + where + "; in " + savedTrail.substr(5);
    }
    c.file_ = std::move(file);
    c.path_.clear();
}

LoadContext::FileScope::~FileScope() {
    ctx.file_ = std::move(savedFile);
    ctx.path_ = std::move(savedPath);
    ctx.trail_ = std::move(savedTrail);
}

void LoadContext::Defer(std::function<void(LoadContext&)> resolve) {
    if (fieldOwner.component) pendingOf_[fieldOwner.component].push_back(deferred_.size());
    deferred_.push_back({std::move(resolve), file_, path_, trail_, fieldOwner});
}

void LoadContext::ForgetField(const void* component, const void* field) {
    const auto found = pendingOf_.find(component);
    if (found == pendingOf_.end()) return;
    // Entries of deferred_ are emptied, not erased, because pendingOf_ holds indices into it that
    // a shift would spoil.
    std::erase_if(found->second, [&](size_t i) {
        Pending& p = deferred_[i];
        if (field && p.owner.field != field) return false;
        p.resolve = nullptr;  // forgotten: RunDeferred passes it by
        return true;
    });
}

void LoadContext::RunDeferred() {
    // Resolving may not add more, but guard the iteration anyway.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        if (!deferred_[i].resolve) continue;
        Pending p = deferred_[i];
        const std::string file = std::move(file_);
        const std::string path = std::move(path_);
        const std::string trail = std::move(trail_);
        file_ = p.file;
        path_ = p.path;
        trail_ = p.trail;
        p.resolve(*this);
        file_ = file;
        path_ = path;
        trail_ = trail;
    }
    deferred_.clear();
    pendingOf_.clear();
}

Object* LoadContext::Resolve(const std::string& path, Object* base) const {
    if (path == ".") return base;
    const bool absolute = !path.empty() && path.front() == '/';
    if (!absolute && base) {
        Transform* t = base->transform().Find(path);
        return t ? &t->object() : nullptr;
    }
    std::string_view rest(path);
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    const size_t slash = rest.find('/');
    const std::string_view rootName = rest.substr(0, slash);
    const std::string_view below = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    if (!roots) return nullptr;
    // Roots may share a name, so for "/A/B" each A is tried until one has a B.
    for (Object* root : RootsNamed(rootName)) {
        if (below.empty()) return root;
        if (Transform* t = root->transform().Find(below)) return &t->object();
    }
    return nullptr;
}

const std::vector<Object*>& LoadContext::RootsNamed(std::string_view name) const {
    // Starts over for another list or one that has shrunk; otherwise only the roots added since
    // the last call are indexed.
    if (indexedRoots_ != roots || indexedCount_ > roots->size()) {
        rootsByName_.clear();
        indexedRoots_ = roots;
        indexedCount_ = 0;
    }
    for (; indexedCount_ < roots->size(); ++indexedCount_) {
        Object* root = (*roots)[indexedCount_];
        rootsByName_[root->name].push_back(root);
    }
    static const std::vector<Object*> none;
    const auto found = rootsByName_.find(std::string(name));
    return found == rootsByName_.end() ? none : found->second;
}

}  // namespace engine
