/*
 * Dents meshes, colliders and loose nodes around an impact and can walk the damage back. Enabling
 * takes a snapshot of the shapes and subscribes to the car's impacts; each dent is then measured
 * against that snapshot, and repairing or disabling returns to it. The snapshot arrays run
 * parallel to meshes, colliders and nodes, index for index, so a list that changes needs a new
 * snapshot. Impacts change the shapes at once, while a repair is only a flag that Update works off
 * in small steps.
 */
#include "damage/VehicleBodyDamage.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtx/norm.hpp>

#include "damage/CarControllerV3.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(VehicleBodyDamage) {
    type.Field("meshes", &VehicleBodyDamage::meshes)
        .Field("colliders", &VehicleBodyDamage::colliders)
        .Field("nodes", &VehicleBodyDamage::nodes)
        .Field("minVelocity", &VehicleBodyDamage::minVelocity)
        .Field("multiplier", &VehicleBodyDamage::multiplier)
        .Field("damageRadius", &VehicleBodyDamage::damageRadius)
        .Field("maxDisplacement", &VehicleBodyDamage::maxDisplacement)
        .Field("maxVertexFracture", &VehicleBodyDamage::maxVertexFracture)
        .Field("nodeDamageRadius", &VehicleBodyDamage::nodeDamageRadius)
        .Field("maxNodeRotation", &VehicleBodyDamage::maxNodeRotation)
        .Field("nodeRotationRate", &VehicleBodyDamage::nodeRotationRate)
        .Field("vertexRepairRate", &VehicleBodyDamage::vertexRepairRate)
        .Field("enableRepairKey", &VehicleBodyDamage::enableRepairKey)
        .Field("repairKey", &VehicleBodyDamage::repairKey)
        .Method("Repair", &VehicleBodyDamage::Repair);
}

namespace {

// An impact of 10 m/s with a multiplier of 1 pushes 0.2 m at the contact itself.
constexpr float kImpactScale = 0.02f;       // dent depth in metres per m/s of impact
constexpr float kNodeShare = 0.5f;          // nodes move half as far as vertices
constexpr float kTwistDamageScale = 45.0f;  // degrees of twist that count as one unit of node damage
constexpr float kRepairedThreshold = 0.002f;
constexpr float kNodeTurnPerMetre = 50.0f;  // degrees a node turns back per metre it moves back

// Never overshoots: when the rest of the way is no longer than step, the result is exactly to. The
// test for zero length keeps the division below defined.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float step) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    return length <= step || length == 0.0f ? to : from + d * (step / length);
}

// Degrees between two rotations.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
    // lift the dot product just above 1, where acos would give NaN, hence the cap.
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = AngleBetween(from, to);
    if (angle <= maxDegrees || angle == 0.0f) return to;
    // Negating the target when the dot product is negative takes the shorter way round. With 40
    // degrees to go and maxDegrees 10, the result lies a quarter of the way along.
    return glm::slerp(from, glm::dot(from, to) < 0.0f ? -to : to, maxDegrees / angle);
}

engine::Mesh* InstanceMesh(const engine::Ref<engine::MeshRenderer>& renderer) {
    return renderer ? renderer->instanceMesh().get() : nullptr;
}

}  // namespace

glm::vec3 VehicleBodyDamage::AnglesToVector(const glm::vec3& angles) {
    glm::vec3 out = angles;
    for (int i = 0; i < 3; ++i) {
        // 350 becomes -10, so a small turn either side of zero gives neighbouring numbers; 180
        // stays as it is.
        if (out[i] > 180.0f) out[i] -= 360.0f;
    }
    return out;
}

// Whatever shape the car has now becomes the undamaged one. Missing meshes and nodes still get a
// placeholder entry, which keeps the indexes of the snapshots in line with the lists.
void VehicleBodyDamage::OnEnable() {
    m_vehicle = GetComponent<CarControllerV3>();
    if (m_vehicle) m_impacts = m_vehicle->onImpact.Subscribe([this] { ProcessImpact(); });
    m_originalMeshes.assign(meshes.size(), {});
    for (size_t i = 0; i < meshes.size(); ++i) {
        if (engine::Mesh* mesh = InstanceMesh(meshes[i])) m_originalMeshes[i] = mesh->positions();
    }
    SaveOriginalCollider();
    m_originalNodePositions.assign(nodes.size(), glm::vec3(0.0f));
    m_originalNodeRotations.assign(nodes.size(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i]) continue;
        m_originalNodePositions[i] = nodes[i]->transform().localPosition();
        m_originalNodeRotations[i] = nodes[i]->transform().localRotation();
    }
    ResetDamage();
}

void VehicleBodyDamage::OnDisable() {
    // Unsubscribed first, so that no impact dents the car again once the shapes are restored.
    m_impacts.Reset();
    RestoreMeshes();
    RestoreNodes();
    RestoreColliders();
    ResetDamage();
}

// Clears the totals and also cancels a repair that is under way.
void VehicleBodyDamage::ResetDamage() {
    m_repairing = false;
    m_meshDamage = m_colliderDamage = m_nodeDamage = 0.0f;
}

// Has to run again whenever colliders changes, because denting and restoring look up the snapshot
// by the collider's index.
void VehicleBodyDamage::SaveOriginalCollider() {
    m_originalColliders.assign(colliders.size(), {});
    for (size_t i = 0; i < colliders.size(); ++i) {
        if (colliders[i]) m_originalColliders[i] = colliders[i]->mesh().vertices;
    }
}

void VehicleBodyDamage::AddColliders(const std::vector<engine::MeshCollider*>& new_colliders) {
    // Replaces the earlier list rather than adding to it.
    colliders.assign(new_colliders.begin(), new_colliders.end());
    SaveOriginalCollider();
}

// Only sets the flag. An impact during the repair does not clear it, so the new dents are walked
// back as well.
void VehicleBodyDamage::Repair() { m_repairing = true; }

VehicleBodyDamage::DentSurvey VehicleBodyDamage::SurveyDents(float minDepth) const {
    DentSurvey survey;
    bool first = true;
    for (size_t i = 0; i < meshes.size() && i < m_originalMeshes.size(); ++i) {
        const engine::Mesh* mesh = meshes[i] ? meshes[i]->mesh().get() : nullptr;
        if (!mesh) continue;
        const std::vector<glm::vec3>& now = mesh->positions();
        const std::vector<glm::vec3>& before = m_originalMeshes[i];
        const engine::Transform& local = meshes[i]->transform();
        for (size_t j = 0; j < before.size(); ++j) {
            // The undamaged position goes through the mesh's space into the car's, so dents do not
            // shift the places or the bounds.
            const glm::vec3 place = transform().InverseTransformPoint(local.TransformPoint(before[j]));
            // The first vertex sets both corners; starting from the zero defaults would pull the
            // car's origin into the bounds.
            survey.lo = first ? place : glm::min(survey.lo, place);
            survey.hi = first ? place : glm::max(survey.hi, place);
            first = false;
            // A vertex that the present mesh no longer has still counts for the bounds but cannot
            // be a dent.
            if (j >= now.size()) continue;
            const float depth = glm::distance(now[j], before[j]);
            if (depth > minDepth) survey.dents.push_back({place, depth});
        }
    }
    return survey;
}

// Turns the car's averaged impact into a world-space push and contact point, then applies them to
// meshes, colliders and nodes in turn. The velocity comes in the car's own space, so it is rotated
// into the world first.
void VehicleBodyDamage::ProcessImpact() {
    if (!m_vehicle) return;
    const glm::vec3 localVelocity = m_vehicle->localImpactVelocity();
    glm::vec3 v(0.0f);
    if (glm::length2(localVelocity) > minVelocity * minVelocity) {
        v = m_vehicle->transform().rotation() * localVelocity * multiplier * kImpactScale;
    }
    // An impact at or below minVelocity leaves v at zero. Going on would still roughen the
    // vertices near the contact, since the random part does not depend on v.
    if (glm::length2(v) == 0.0f) return;
    const glm::vec3 p = transform().TransformPoint(m_vehicle->localImpactPosition());

    for (size_t i = 0; i < meshes.size(); ++i) {
        engine::Mesh* mesh = InstanceMesh(meshes[i]);
        if (!mesh) continue;
        m_meshDamage += DeformMesh(mesh->EditPositions(), m_originalMeshes[i], meshes[i]->transform(), p, v,
                                   m_movedVertices);
        // m_movedVertices is refilled by each DeformMesh call, so its list has to be used before
        // the next mesh or collider is dented.
        mesh->RecalculateNormals(m_movedVertices);
        mesh->RecalculateBounds();
    }
    m_colliderDamage = DeformColliders(p, v);
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i]) m_nodeDamage += DeformNode(*nodes[i], m_originalNodePositions[i], p, v * kNodeShare);
    }
}

float VehicleBodyDamage::DeformMesh(std::vector<glm::vec3>& vertices, const std::vector<glm::vec3>& originalMesh,
                                    const engine::Transform& local, const glm::vec3& contactPoint,
                                    const glm::vec3& contactVelocity, std::vector<uint32_t>& moved) const {
    moved.clear();
    // Contact and push are brought into the mesh's space once, which spares transforming each
    // vertex. Only the rotation is undone for the push, so it keeps its length.
    const glm::vec3 c = local.InverseTransformPoint(contactPoint);
    const glm::vec3 f = glm::inverse(local.rotation()) * contactVelocity;
    const float radius2 = damageRadius * damageRadius;
    const float limit2 = maxDisplacement * maxDisplacement;
    float sum = 0.0f;
    int count = 0;
    // A mesh changed behind this component's back has no undamaged shape to hold its vertices to.
    const size_t n = std::min(vertices.size(), originalMesh.size());
    for (size_t j = 0; j < n; ++j) {
        const float d2 = glm::distance2(c, vertices[j]);
        // The distance is taken from where the vertex is now, earlier dents included. Written as a
        // negated comparison, the test also skips a NaN distance.
        if (!(d2 < radius2)) continue;
        // The push fades linearly to nothing at damageRadius. With a radius of 1 and a vertex 0.25
        // from the contact, a 0.2 push becomes 0.15, and roughness of length maxVertexFracture is
        // added in a random direction.
        const glm::vec3 u = f * (damageRadius - std::sqrt(d2)) / damageRadius + engine::Random::OnUnitSphere() * maxVertexFracture;
        vertices[j] += u;
        const glm::vec3 offset = vertices[j] - originalMesh[j];
        // Dents add up over impacts, so the limit applies to the total offset: one of 0.6 is cut
        // to 0.5 in the same direction.
        if (glm::length2(offset) > limit2) vertices[j] = originalMesh[j] + glm::normalize(offset) * maxDisplacement;
        // Counts the push before the limit, so the damage figure rises even for vertices already
        // held at maxDisplacement.
        sum += glm::length(u);
        ++count;
        moved.push_back(static_cast<uint32_t>(j));
    }
    return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

float VehicleBodyDamage::DeformColliders(const glm::vec3& contactPoint, const glm::vec3& impactVelocity) {
    if (colliders.empty()) return 0.0f;
    engine::Rigidbody* body = m_vehicle ? m_vehicle->body() : nullptr;
    // Read before the loop, because SetMesh below disturbs it.
    const glm::vec3 centerOfMass = body ? body->centerOfMass() : glm::vec3(0.0f);
    float sum = 0.0f;
    for (size_t i = 0; i < colliders.size(); ++i) {
        engine::MeshCollider* collider = colliders[i].get();
        if (!collider) continue;
        // The dent is made in a local copy; the collider takes it on through SetMesh.
        engine::ColliderMesh mesh = collider->mesh();
        sum += DeformMesh(mesh.vertices, m_originalColliders[i], collider->transform(), contactPoint, impactVelocity,
                          m_movedVertices);
        collider->SetMesh(std::move(mesh));
    }
    // A new collision mesh makes the physics work the centre of mass out again.
    if (body) body->SetCenterOfMass(centerOfMass);
    return sum;
}

float VehicleBodyDamage::DeformNode(engine::Object& node, const glm::vec3& originalLocalPos, const glm::vec3& contactPoint,
                                    const glm::vec3& contactVelocity) const {
    engine::Transform& t = node.transform();
    const float d2 = glm::distance2(contactPoint, t.position());
    // 1 at the contact and 0 at damageRadius; it scales both the shift and the twist.
    const float ratio = (damageRadius - std::sqrt(d2)) / damageRadius;
    float result = 0.0f;
    if (d2 < damageRadius * damageRadius) {
        const glm::vec3 u = contactVelocity * ratio + engine::Random::OnUnitSphere() * maxVertexFracture;
        t.SetPosition(t.position() + u);
        // The node is pushed in world space, but its limit is measured in its parent's space,
        // where the snapshot was taken and where the car's own motion does not count.
        const glm::vec3 offset = t.localPosition() - originalLocalPos;
        if (glm::length2(offset) > maxDisplacement * maxDisplacement) {
            t.SetLocalPosition(originalLocalPos + glm::normalize(offset) * maxDisplacement);
        }
        result = glm::length(u);
    }
    if (d2 < nodeDamageRadius * nodeDamageRadius) {
        glm::vec3 a = AnglesToVector(t.localEulerAngles());
        // The limits surround the present angles, not the undamaged ones, so several impacts can
        // together turn a node further than maxNodeRotation. With the default values a twist
        // inside damageRadius is at most 10 degrees and stays within the 14 allowed.
        const glm::vec3 low = a - maxNodeRotation, high = a + maxNodeRotation;
        const glm::vec3 r = engine::Random::OnUnitSphere() * (ratio * nodeRotationRate);
        a = glm::clamp(a + r, low, high);
        t.SetLocalEulerAngles(a);
        // Puts the twist on a scale that can be added to metres: 7.5 degrees count as about 0.17.
        result += glm::length(r) / kTwistDamageScale;
    }
    return result;
}

void VehicleBodyDamage::Update() {
    if (enableRepairKey && engine::Input::GetKeyDown(repairKey)) m_repairing = true;
    ProcessRepair();
}

// Moves meshes and nodes one step per frame. Colliders keep their dents until the rest is done and
// then return in one go, which avoids rebuilding them each frame.
void VehicleBodyDamage::ProcessRepair() {
    if (!m_repairing) return;
    bool done = true;
    for (size_t i = 0; i < meshes.size(); ++i) {
        if (engine::Mesh* mesh = InstanceMesh(meshes[i])) {
            // The repair call stands left of && so that it runs even when done is already false;
            // the other way round, one unfinished mesh would stop the later ones from moving.
            done = RepairMesh(*mesh, m_originalMeshes[i], vertexRepairRate, kRepairedThreshold) && done;
        }
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i]) {
            done = RepairNode(*nodes[i], m_originalNodePositions[i], m_originalNodeRotations[i], vertexRepairRate,
                              kRepairedThreshold) &&
                   done;
        }
    }
    if (!done) return;
    ResetDamage();
    // The steps may end just short of the goal, so the nodes are put exactly in place.
    RestoreNodes();
    RestoreColliders();
}

bool VehicleBodyDamage::RepairMesh(engine::Mesh& mesh, const std::vector<glm::vec3>& originalMesh, float repairRate,
                                   float repairedThreshold) {
    // At the default rate of 0.1 a frame of 0.02 s moves a vertex 0.002 m, so a dent of 0.5 m
    // takes about 5 seconds.
    const float step = engine::Time::deltaTime() * repairRate;
    std::vector<glm::vec3>& vertices = mesh.EditPositions();
    const size_t n = std::min(vertices.size(), originalMesh.size());
    bool repaired = true;
    for (size_t j = 0; j < n; ++j) {
        vertices[j] = MoveTowards(vertices[j], originalMesh[j], step);
        repaired = repaired && glm::distance2(vertices[j], originalMesh[j]) < repairedThreshold * repairedThreshold;
    }
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    return repaired;
}

bool VehicleBodyDamage::RepairNode(engine::Object& node, const glm::vec3& originalLocalPosition,
                                   const glm::quat& originalLocalRotation, float repairRate, float repairedThreshold) {
    engine::Transform& t = node.transform();
    const float step = engine::Time::deltaTime() * repairRate;
    t.SetLocalPosition(MoveTowards(t.localPosition(), originalLocalPosition, step));
    // The turn is tied to the same step: 0.002 m allows 0.1 degrees.
    t.SetLocalRotation(RotateTowards(t.localRotation(), originalLocalRotation, step * kNodeTurnPerMetre));
    return glm::distance2(t.localPosition(), originalLocalPosition) < repairedThreshold * repairedThreshold &&
           AngleBetween(t.localRotation(), originalLocalRotation) < repairedThreshold;
}

void VehicleBodyDamage::RestoreMeshes() {
    for (size_t i = 0; i < meshes.size(); ++i) {
        engine::Mesh* mesh = InstanceMesh(meshes[i]);
        // A snapshot with a different vertex count does not belong to the present mesh, which is
        // then left as it is.
        if (!mesh || m_originalMeshes[i].size() != mesh->vertexCount()) continue;
        mesh->SetPositions(m_originalMeshes[i]);
        mesh->RecalculateNormals();
    }
}

void VehicleBodyDamage::RestoreNodes() {
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i]) continue;
        nodes[i]->transform().SetLocalPosition(m_originalNodePositions[i]);
        nodes[i]->transform().SetLocalRotation(m_originalNodeRotations[i]);
    }
}

void VehicleBodyDamage::RestoreColliders() {
    if (colliders.empty()) return;
    engine::Rigidbody* body = m_vehicle ? m_vehicle->body() : nullptr;
    const glm::vec3 centerOfMass = body ? body->centerOfMass() : glm::vec3(0.0f);
    for (size_t i = 0; i < colliders.size(); ++i) {
        engine::MeshCollider* collider = colliders[i].get();
        // The triangles are kept and refer to vertices by index, so the saved vertices fit only if
        // their number is unchanged.
        if (!collider || m_originalColliders[i].size() != collider->mesh().vertices.size()) continue;
        collider->SetMesh({m_originalColliders[i], collider->mesh().triangles});
    }
    // As after a dent, the centre of mass read before the meshes were replaced is put back.
    if (body) body->SetCenterOfMass(centerOfMass);
}
