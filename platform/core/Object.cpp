/*
 * Creates, finds and switches the objects of the scene tree and drives the component callbacks
 * that follow. A change of active state runs in two passes: RefreshActiveInHierarchy first settles
 * the cached flags of the subtree, then BecameActive or BecameInactive walks it again and runs the
 * callbacks. A dormant object takes part in the first pass but does not start the second. The
 * World owns the objects and keeps the list of roots, and destruction is only queued there.
 */
#include "platform/core/Object.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {

Object::Object(std::string n) : name(std::move(n)), life_(std::make_shared<Lifetime>()) {}

Object::~Object() {
    // Marked dead first, so holders of the lifetime record can see it while the component
    // destructors run.
    life_->alive = false;
    components_.clear();
}

Object* Object::Create(std::string name, Transform* parent) {
    World& world = World::Get();
    const int scene = parent ? parent->object().sceneId_ : world.activeSceneId();
    // Ownership goes to the World; the pointer returned to the caller is only borrowed.
    Object* object = world.AdoptObject(std::make_unique<Object>(std::move(name)), scene);
    if (parent) object->transform_.SetParent(parent, false);
    return object;
}

void Object::Destroy(Object* object) {
    if (object) World::Get().QueueDestroy(object);
}

void Object::Destroy(Component* component) {
    if (component) World::Get().QueueDestroy(component);
}

Object* Object::Find(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    const size_t slash = path.find('/');
    const std::string_view rootPart = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);

    // The root part may carry "[k]" like any other part.
    std::string_view rootName = rootPart;
    size_t k = 0;
    if (!rootPart.empty() && rootPart.back() == ']') {
        const size_t open = rootPart.rfind('[');
        if (open != std::string_view::npos) {
            rootName = rootPart.substr(0, open);
            k = 0;
            for (size_t i = open + 1; i + 1 < rootPart.size(); ++i) k = k * 10 + static_cast<size_t>(rootPart[i] - '0');
        }
    }
    for (Object* root : World::Get().roots()) {
        if (root->destroyPending_ || root->name != rootName) continue;
        // Skips k earlier matches: for "Car[2]" k goes 2, 1, 0 and the third root named Car that
        // is not being destroyed is taken.
        if (k-- != 0) continue;
        if (rest.empty()) return root;
        Transform* t = root->transform_.Find(rest);
        return t ? &t->object() : nullptr;
    }
    return nullptr;
}

std::vector<Object*> Object::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<Object*> found;
    World::Get().VisitObjects([&](const Object& o) {
        if (o.tag == tag && !o.destroyPending_ && o.activeInHierarchy()) found.push_back(const_cast<Object*>(&o));
    });
    return found;
}

Object* Object::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

void Object::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Line("layer " + std::to_string(layer) + " refused for " + name + " (0 to 31)");
        return;
    }
    if (layer_ == layer) return;
    layer_ = layer;
    if (!dormant_) World::Get().LayerChanged(*this);
}

void Object::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool active = activeSelf_ && (!parent || parent->object().activeInHierarchy_);
    if (active == activeInHierarchy_) return;  // the subtree below still holds
    activeInHierarchy_ = active;
    for (Transform* child : transform_.children()) child->object().RefreshActiveInHierarchy();
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Taken before the refresh, since callbacks run only when old and new state differ: switching
    // on a child of an inactive parent changes activeSelf_ but runs nothing.
    const bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    OnHierarchyActiveMaybeChanged(wasActive);
}

void Object::OnHierarchyActiveMaybeChanged(bool wasActive) {
    if (dormant_) return;
    const bool isActive = activeInHierarchy();
    if (isActive == wasActive) return;
    if (isActive) BecameActive();
    else BecameInactive();
}

// The subtree just became active in the hierarchy: create what was never
// created and enable what is enabled, parents before children.
void Object::BecameActive() {
    // Index loops: a callback may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The pointer survives a callback that adds components, because growing the vector moves
        // the unique_ptrs and not the components.
        Component* c = components_[i].get();
        if (c->destroyPending_ || !activeInHierarchy()) continue;
        if (!c->awake_) {
            // Set before the call, so an Awake that switches its object off and on again is not
            // run twice.
            c->awake_ = true;
            World::Get().ComponentAwoke(c);
            c->Awake();
        }
        if (c->enabled_ && !c->enableCalled_ && activeInHierarchy()) {
            c->enableCalled_ = true;
            c->OnEnable();
        }
    }
    for (size_t i = 0; i < transform_.children().size(); ++i) {
        Object& child = transform_.children()[i]->object();
        // A child that is off itself keeps its branch off; the second test stops the descent once
        // a callback has deactivated this object.
        if (child.activeSelf_ && activeInHierarchy()) child.BecameActive();
    }
}

void Object::BecameInactive() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Tests enableCalled_ rather than enabled_, so OnDisable goes only to components that were
        // sent OnEnable.
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
    }
    for (size_t i = 0; i < transform_.children().size(); ++i) {
        Object& child = transform_.children()[i]->object();
        if (child.activeSelf_) child.BecameInactive();  // an inactive child was off already
    }
}

void Object::OnParentChanged() {
    if (dormant_) return;  // the builder places it in the world later
    World& world = World::Get();
    if (transform_.parent()) {
        world.RemoveRoot(this);
        // A child lives in its parent's scene.
        const int scene = transform_.parent()->object().sceneId_;
        // Inactive descendants are included, so the whole branch changes scene together; under a
        // persistent root it becomes persistent too.
        VisitSubtree(true, [scene](const Object& o) { const_cast<Object&>(o).sceneId_ = scene; });
    } else {
        // The scene id is left alone here, so a detached object stays in its former parent's
        // scene.
        world.AddRoot(this);
    }
}

void Object::DontDestroyOnLoad() {
    if (transform_.parent()) {
        Log::Line("DontDestroyOnLoad only works for root objects: " + name);
        return;
    }
    VisitSubtree(true, [](const Object& o) { const_cast<Object&>(o).sceneId_ = kPersistentScene; });
}

Component* Object::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    components_.push_back(std::move(component));
    // Otherwise the component waits with awake_ false, which BecameActive picks up.
    if (!dormant_ && activeInHierarchy() && !destroyPending_) {
        c->awake_ = true;
        World::Get().ComponentAwoke(c);
        c->Awake();
        // If Awake disables and re-enables its component, SetEnabled has already delivered
        // OnEnable, and enableCalled_ stops a second one here.
        if (c->enabled_ && !c->enableCalled_ && activeInHierarchy() && !c->destroyPending_) {
            c->enableCalled_ = true;
            c->OnEnable();
        }
    }
    return c;
}

std::string Object::path() const {
    std::string p;
    // Same-named siblings get equal paths, as no "[k]" is added.
    for (const Transform* t = &transform_; t; t = t->parent()) p.insert(0, "/" + t->object().name);
    return p;
}

}  // namespace engine
