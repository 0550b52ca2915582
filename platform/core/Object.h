#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {

// A named node of a scene with a tag, a layer, a static flag, an active flag,
// a transform and components.
class Object {
public:
    // Creates an object in the active scene (under parent when given); it is
    // active unless told otherwise.
    static Object* Create(std::string name, Transform* parent = nullptr);
    // Queues destruction of the object and everything below it (end of frame).
    static void Destroy(Object* object);
    static void Destroy(Component* component);

    // "/Canvas/EndPanel" or "Canvas/EndPanel": the first active-or-inactive match
    // from a root of the loaded scenes; "[k]" picks the k-th of same-named siblings.
    static Object* Find(std::string_view path);
    // Every active object with the tag, in hierarchy order.
    static std::vector<Object*> FindGameObjectsWithTag(std::string_view tag);
    static Object* FindWithTag(std::string_view tag);
    // The first component of type T in hierarchy order, skipping inactive ones
    // unless includeInactive.
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    explicit Object(std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    std::string tag = "Untagged";
    bool isStatic = false;

    int layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31; physics follows at once

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active; kept up to date by SetActive and SetParent.
    bool activeInHierarchy() const { return activeInHierarchy_; }

    // Keeps this root object (and its subtree) alive across scene changes.
    void DontDestroyOnLoad();
    bool survivesSceneChange() const { return sceneId_ == kPersistentScene; }
    int sceneId() const { return sceneId_; }
    bool destroyPending() const { return destroyPending_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    // Takes a component made elsewhere (the scene builder); created at once when active.
    Component* AddComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Path from the scene root, "/Cars/sedan/Body".
    std::string path() const;

    const std::shared_ptr<Lifetime>& lifetime() const { return life_; }

    // For the scene builder: a dormant object runs no lifecycle while it is
    // being built; its components are created once it is put into the world.
    void SetDormant(bool dormant) { dormant_ = dormant; }

    static constexpr int kPersistentScene = -1;

private:
    friend class Transform;
    friend class World;
    friend class SceneBuilder;

    // Visits this object and its descendants, parents before children.
    template <typename F>
    void VisitSubtree(bool includeInactive, F&& visit) const;

    void OnParentChanged();
    // Recomputes activeInHierarchy after this object's active flag or parent
    // changed, and below it as far as the answer changes.
    void RefreshActiveInHierarchy();
    void OnHierarchyActiveMaybeChanged(bool wasActive);
    void BecameActive();
    void BecameInactive();

    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<Lifetime> life_;
    int layer_ = 0;
    int sceneId_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool dormant_ = false;
};

template <typename F>
void Object::VisitSubtree(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeSelf_) return;
    visit(*this);
    for (Transform* child : transform_.children()) child->object().VisitSubtree(includeInactive, visit);
}

template <typename T, typename... Args>
T* Object::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <typename T>
T* Object::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroyPending_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (c->destroyPending_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
}

template <typename T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](const Object& o) {
        if (!found) found = o.GetComponent<T>();
    });
    return found;
}

template <typename T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) return found;
    VisitSubtree(includeInactive, [&](const Object& o) {
        for (T* t : o.GetComponents<T>()) found.push_back(t);
    });
    return found;
}

template <typename T>
T* Object::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* found = t->object().GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine

#include "platform/core/World.h"

namespace engine {

template <typename F>
void World::VisitObjects(F&& visit) const {
    for (Object* root : roots_) root->VisitSubtree(true, visit);
}

template <typename T>
T* Object::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    World::Get().VisitObjects([&](const Object& o) {
        if (found || (!includeInactive && !o.activeInHierarchy())) return;
        found = o.GetComponent<T>();
    });
    return found;
}

template <typename T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    World::Get().VisitObjects([&](const Object& o) {
        if (!includeInactive && !o.activeInHierarchy()) return;
        for (T* t : o.GetComponents<T>()) found.push_back(t);
    });
    return found;
}

}  // namespace engine
