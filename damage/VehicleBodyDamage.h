#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"

class CarControllerV3;

namespace engine {
class Mesh;
class MeshCollider;
class MeshRenderer;
class Object;
class Transform;
}  // namespace engine

// Dents a car where it is hit. At every impact that the car's collision hook
// publishes while this component is enabled, the vertices of the body meshes
// near the contact are pushed in along the impact, the car's mesh colliders
// are dented the same way (each a rebuilt hull), and loose nodes (lamps,
// mirrors) near it move and twist;
// nothing ends further than maxDisplacement from the shape the car had when
// this component was enabled. A repair walks everything back frame by frame;
// disabling restores the undamaged shape at once. Sits on the car's root next
// to its CarControllerV3. Distances in metres, angles in degrees.
class VehicleBodyDamage : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> meshes;  // body meshes that dent, each on its own instance copy
    std::vector<engine::Ref<engine::MeshCollider>> colliders;  // collision meshes that dent; the chassis hands over copies
    std::vector<engine::Ref<engine::Object>> nodes;         // loose parts that move and twist
    float minVelocity = 1.0f;         // m/s: slower averaged impacts change nothing
    float multiplier = 1.0f;          // scales the dent depth
    float damageRadius = 1.0f;        // vertices and nodes this close to the contact move
    float maxDisplacement = 0.5f;     // furthest any vertex or node ends from its undamaged place
    float maxVertexFracture = 0.1f;   // length of the random roughness added to every moved vertex or node
    float nodeDamageRadius = 0.5f;    // nodes this close to the contact also twist
    float maxNodeRotation = 14.0f;    // degrees a node's Euler angle may change in one impact
    float nodeRotationRate = 10.0f;   // degrees of twist per impact at the contact itself
    float vertexRepairRate = 0.1f;    // m per game second of repair (nodes turn back 50 times this in degrees)
    bool enableRepairKey = true;      // repairKey starts a repair
    std::string repairKey = "R";      // key name

    // A dented place of the body: where it was before the crash, in the car's
    // own space, and how far it now is from there (m).
    struct Dent {
        glm::vec3 place{0.0f};
        float depth = 0.0f;
    };
    // Every body vertex further than minDepth from its undamaged place, and
    // the undamaged body's bounds in the car's space.
    struct DentSurvey {
        std::vector<Dent> dents;
        glm::vec3 lo{0.0f};
        glm::vec3 hi{0.0f};
    };
    DentSurvey SurveyDents(float minDepth) const;

    bool isRepairing() const { return m_repairing; }
    float meshDamage() const { return m_meshDamage; }          // grows with every impact
    float colliderDamage() const { return m_colliderDamage; }  // of the latest impact only
    float nodeDamage() const { return m_nodeDamage; }          // grows with every impact

    // The colliders that dent from now on; their present shapes count as undamaged.
    void AddColliders(const std::vector<engine::MeshCollider*>& new_colliders);
    // Starts a repair, which then runs frame by frame.
    void Repair();
    // The car controller's onImpact: dents at its averaged impact, which is valid only during the call.
    void ProcessImpact();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Maps each Euler angle in [0, 360) into (-180, 180].
    static glm::vec3 AnglesToVector(const glm::vec3& angles);

private:
    void SaveOriginalCollider();
    // Dents the vertices (in local's space) around the contact; returns the
    // mean displacement, 0 if none moved, and lists the moved vertices in moved.
    float DeformMesh(std::vector<glm::vec3>& vertices, const std::vector<glm::vec3>& originalMesh,
                     const engine::Transform& local, const glm::vec3& contactPoint, const glm::vec3& contactVelocity,
                     std::vector<uint32_t>& moved) const;
    float DeformColliders(const glm::vec3& contactPoint, const glm::vec3& impactVelocity);
    float DeformNode(engine::Object& node, const glm::vec3& originalLocalPos, const glm::vec3& contactPoint,
                     const glm::vec3& contactVelocity) const;
    void ProcessRepair();
    static bool RepairMesh(engine::Mesh& mesh, const std::vector<glm::vec3>& originalMesh, float repairRate,
                           float repairedThreshold);
    static bool RepairNode(engine::Object& node, const glm::vec3& originalLocalPosition,
                           const glm::quat& originalLocalRotation, float repairRate, float repairedThreshold);
    void RestoreMeshes();
    void RestoreNodes();
    void RestoreColliders();
    void ResetDamage();

    engine::Ref<CarControllerV3> m_vehicle;
    engine::Subscription m_impacts;  // to m_vehicle's onImpact while enabled
    std::vector<std::vector<glm::vec3>> m_originalMeshes;
    std::vector<std::vector<glm::vec3>> m_originalColliders;
    std::vector<glm::vec3> m_originalNodePositions;
    std::vector<glm::quat> m_originalNodeRotations;
    std::vector<uint32_t> m_movedVertices;  // of the latest dent, kept to spare an allocation per impact
    bool m_repairing = false;
    float m_meshDamage = 0.0f;
    float m_colliderDamage = 0.0f;
    float m_nodeDamage = 0.0f;
};
