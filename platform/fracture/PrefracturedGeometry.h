#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/fracture/FracturePattern.h"

namespace engine {

class Object;

// A wall or pane that breaks. Its object's BoxCollider is the whole (static
// scenery, or on a rigid body) and its MeshRenderer's material colours the
// pieces. When the object is created the box is cut into pieces under a
// generated-pieces object beside it, inactive. A body that first touches the
// whole at breakSpeed or faster breaks it in that physics step, before
// anything has taken the body's speed: the whole goes inactive, the pieces
// take its place loose under physics (those near the hit thrown along with
// the body), the body drives on with speedKept of its speed, and the object's
// AudioSource, when it has one, is heard from a temporary audio object at
// soundVolume. A piece that falls off the ground goes once it is out of sight
// (LoosePieces on the generated-pieces object).
class PrefracturedGeometry : public Component {
public:
    // Volume (0..1) of every fracture sound; the game sets its own once.
    static float soundVolume;

    FracturePattern pattern = FracturePattern::Chunks;
    int pieceCount = 40;
    float breakSpeed = 8.0f;     // m/s of the hitting body against the whole (read when enabled); slower hits
                                 // leave it standing
    float piecesMass = 300.0f;   // kg, shared by the pieces by their volume
    float speedKept = 0.7f;      // 0..1: share of its speed the body that broke it keeps
    int seed = 1;                // another seed cuts other pieces of the same count
    Ref<Object> piecesParent;    // where the pieces go when it breaks; null: they stay beside the whole

    // The object that holds the pieces; null before the component is created
    // and when the object has no BoxCollider to cut.
    Object* generatedPieces() const { return pieces_.get(); }
    bool broken() const { return broken_; }

    // Breaks it now as if a body hit it at point (world) with velocity (m/s,
    // world); once only.
    void Break(const glm::vec3& point, const glm::vec3& velocity);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void Generate();
    void ThrowPieces(const glm::vec3& point, const glm::vec3& velocity);
    void PlayFractureSound();
    Sequence RemoveWhenDone(Ref<Object> sound, float seconds);

    Ref<Object> pieces_;
    bool broken_ = false;
};

}  // namespace engine
