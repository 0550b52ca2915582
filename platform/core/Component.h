#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace engine {

class Object;
class Transform;
class Collider;
struct Collision;

// A behaviour attached to an object. The engine calls, in this order:
// Awake when the object is first active in the hierarchy (at once for a
// component added to an active object), OnEnable each time it becomes active
// and enabled, Start once before its first Update, then Update, LateUpdate and
// FixedUpdate (each physics step), the contact callbacks, OnDisable, and
// OnDestroy at the end of the frame of its destruction.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& gameObject() const { return *object_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isAwake() const { return awake_; }

    // The registered type name ("CarContainer"), or "" for an unregistered type.
    const std::string& typeName() const;

    template <typename T>
    T* GetComponent() const;

    // Starts a sequence owned by this component; it runs at once up to its
    // first wait. It ends when it returns, when stopped, or with the component.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();
    bool IsRunning(SequenceHandle handle) const;

    // Lifecycle and engine callbacks; the defaults do nothing.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    // After every physics step, once contacts and physics-step sequences have run.
    virtual void AfterPhysicsStep() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // A joint on this object broke; force in newtons.
    virtual void OnJointBreak(float breakForce) {}

    const std::shared_ptr<Lifetime>& lifetime() const { return life_; }

    // For the scene builder: the registered type this component was made as.
    void BindType(const std::string& name) { typeName_ = &name; }

private:
    friend class Object;
    friend class World;

    Object* object_ = nullptr;
    std::shared_ptr<Lifetime> life_;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroyPending_ = false;
    const std::string* typeName_ = nullptr;
};

}  // namespace engine
