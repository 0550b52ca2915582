/*
 * Builds the JSON tree of a drivable car: it takes the tree CarPrefabWriter makes and adds
 * physics, sounds, effects and a controller to it. Spring and damper values are derived from the
 * handling's frequency and damping ratio and from the share of the weight each wheel carries.
 * Components refer to other objects by paths from the car's root, so the names given to nodes here
 * and the paths written into the controller and hinges must agree. WriteAll runs this for each car
 * model, lets the caller's finish step add to the result, and saves the cars that gave no errors.
 */
#include "platform/vehicle/CarAssembler.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Settings.h"
#include "platform/vehicle/models/CarModelBuilder.h"
#include "platform/vehicle/models/CarPrefabWriter.h"
#include "platform/vehicle/models/DummyBuilder.h"
#include "platform/vehicle/models/ModelFiles.h"

namespace engine {
namespace {

using Json = CarAssembler::Json;

constexpr float kGravity = 9.81f;
constexpr float kDummyMass = 75.0f;  // kg of an adult dummy; a smaller one scales with its volume

// Four decimals keep float noise out of the file: 0.1f widens to 0.10000000149 and is written as
// 0.1. Adding 0.0 turns a negative zero into a plain one.
double Round(float v) { return std::round(double(v) * 1e4) / 1e4 + 0.0; }

Json Vec(const glm::vec3& v) { return Json::array({Round(v.x), Round(v.y), Round(v.z)}); }

// The child of a tree object with that name; created when the writer left it out.
Json& Child(Json& parent, const std::string& name) {
    // Indexing a missing key adds it as null, which the next line turns into an empty array.
    Json& children = parent["children"];
    if (children.is_null()) children = Json::array();
    for (Json& c : children) {
        if (c.value("name", "") == name) return c;
    }
    children.push_back({{"name", name}});
    // The reference points into the children array, so it holds only until another child is added
    // to the same parent.
    return children.back();
}

void AddComponent(Json& object, Json component) {
    Json& components = object["components"];
    if (components.is_null()) components = Json::array();
    components.push_back(std::move(component));
}

// None of these sounds starts by itself; the controller is given the path of each one, so a name
// changed here must change there too.
Json Sound(const std::string& name, const std::string& clip, bool loop, float volume) {
    return {{"name", name},
            {"components", Json::array({{{"type", "AudioSource"},
                                         {"clip", clip},
                                         {"loop", loop},
                                         {"playOnAwake", false},
                                         {"volume", Round(volume)},
                                         {"spatialBlend", 1.0},
                                         {"minDistance", 4.0},
                                         {"maxDistance", 80.0}}})}};
}

// The particle settings come in without a type; it is added here, and a position is written only
// when it is not zero.
Json Effect(const std::string& name, Json particles, const glm::vec3& position = glm::vec3(0.0f)) {
    Json o{{"name", name}};
    if (position != glm::vec3(0.0f)) o["position"] = Vec(position);
    particles["type"] = "ParticleSystem";
    particles["playOnAwake"] = false;
    o["components"] = Json::array({std::move(particles)});
    return o;
}

// The ragdoll's parts get bodies, boxes and hinges, as overrides of its prefab
// instance at path (from the car's root); totalMass kg spread by volume.
void AddRagdollPhysics(Json& instance, const std::string& path, const DummyGeometry& dummy, float totalMass) {
    // The mass is shared by box volume: a part of 0.006 m^3 in a dummy of 0.06 m^3 gets a tenth,
    // 7.5 kg of 75. The minimum of 0.5 kg for tiny parts can bring the sum slightly above
    // totalMass.
    float volume = 0.0f;
    for (const DummyGeometry::Part& p : dummy.parts) volume += p.size.x * p.size.y * p.size.z;
    // Each part's override sits where the part sits in the prefab's tree.
    std::vector<Json> overrides(dummy.parts.size());
    std::vector<std::string> paths(dummy.parts.size());
    for (size_t i = 0; i < dummy.parts.size(); ++i) {
        const DummyGeometry::Part& p = dummy.parts[i];
        // A part's path extends its parent's, so a parent must come before its children in the
        // list; otherwise its path would still be empty here.
        paths[i] = (p.parent >= 0 ? paths[static_cast<size_t>(p.parent)] : path) + "/" + p.name;
        const float share = p.size.x * p.size.y * p.size.z / std::max(volume, 1e-6f);
        Json& o = overrides[i];
        o["name"] = p.name;
        AddComponent(o, {{"type", "Rigidbody"}, {"mass", Round(std::max(totalMass * share, 0.5f))}});
        AddComponent(o, {{"type", "BoxCollider"}, {"size", Vec(p.size)}});
        if (p.parent < 0) continue;
        // The joint is given in the dummy's frame, but a hinge wants its anchor and axis in the
        // part's own. Undoing the part's rotation, after subtracting its position for the anchor,
        // takes them there.
        const glm::quat back = glm::inverse(p.rotation);
        AddComponent(o, {{"type", "HingeJoint"},
                         {"connectedBody", paths[static_cast<size_t>(p.parent)]},
                         {"anchor", Vec(back * (p.jointAnchor - p.position))},
                         {"axis", Vec(back * p.jointAxis)},
                         {"useLimits", true},
                         {"limits", {{"min", Round(p.jointMin)}, {"max", Round(p.jointMax)}}}});
    }
    // Going backwards, each part has received its own children before it is moved into its parent.
    // Inserting at the front restores the order: with parts 1 and 2 both under 0, 2 goes in first
    // and 1 lands before it. Each part after the first must have a parent, as the index is used
    // unchecked.
    for (size_t i = dummy.parts.size(); i-- > 1;) {
        Json& siblings = overrides[static_cast<size_t>(dummy.parts[i].parent)]["children"];
        if (siblings.is_null()) siblings = Json::array();
        siblings.insert(siblings.begin(), std::move(overrides[i]));
    }
    // This replaces the instance's children, so overrides put there earlier would be lost.
    if (!overrides.empty()) instance["children"] = Json::array({std::move(overrides[0])});
}

}  // namespace

Json CarAssembler::Car(const CarModelParams& model, const CarGeometry& car, const CarHandling& h) {
    Json root = CarPrefabWriter::Car(model, car);

    // Where the weight sits decides how it spreads over the axles.
    const float frontZ = car.wheels[0].position.z, rearZ = car.wheels[2].position.z;
    const float middle = 0.5f * (frontZ + rearZ);
    const glm::vec3 com{0.0f, h.centerOfMassHeight, middle + h.centerOfMassForward};
    // Share of the weight on the front axle, by the lever rule: with axles at z = 1.3 and -1.3 and
    // the centre of mass at 0.13, it is 1.43 / 2.6 = 0.55. The limits keep enough load on either
    // axle for its springs to be usable.
    const float frontShare = std::clamp((com.z - rearZ) / std::max(frontZ - rearZ, 0.5f), 0.2f, 0.8f);
    const float omega = 2.0f * glm::pi<float>() * h.springHz;
    // A mount this far above the hub leaves the wheel where the model drew it once the car has settled.
    const float settle = std::min(kGravity / (omega * omega), 0.8f * h.suspensionDistance);

    Json colliders{{"name", "WheelColliders"}};
    for (int i = 0; i < 4; ++i) {
        const CarGeometry::Wheel& w = car.wheels[static_cast<size_t>(i)];
        // Wheels 0 and 1 are the front pair and each takes half its axle's load: 1500 kg with a
        // front share of 0.55 puts 412.5 kg on a front wheel. At 1.5 Hz that asks for a spring of
        // about 36600 N/m, and a damping ratio of 0.5 for a damper of about 3890 N s/m.
        const float cornerMass = h.mass * (i < 2 ? frontShare : 1.0f - frontShare) * 0.5f;
        const float spring = cornerMass * omega * omega;
        const float damper = 2.0f * h.dampingRatio * std::sqrt(spring * cornerMass);
        Json wheel{{"name", w.name}, {"position", Vec(w.position + glm::vec3(0.0f, settle, 0.0f))}};
        wheel["components"] = Json::array({{{"type", "WheelCollider"},
                                            {"radius", Round(w.radius)},
                                            {"width", Round(w.width)},
                                            {"suspensionDistance", Round(h.suspensionDistance)},
                                            {"spring", Round(spring)},
                                            {"damper", Round(damper)},
                                            {"friction", Round(h.friction)},
                                            {"forceAppPointDistance", Round(0.5f * w.radius)}}});
        wheel["children"] = Json::array({Effect("Smoke", {{"preset", "TyreSmoke"}, {"rateOverTime", 25.0}})});
        // The missing children entry is null at first; push_back makes an array of it.
        colliders["children"].push_back(std::move(wheel));
    }
    root["children"].push_back(std::move(colliders));

    Json sounds{{"name", "Sounds"}};
    // The skid loop is the one sound written with a volume of zero, so it is silent until its
    // volume is raised.
    sounds["children"] = Json::array({Sound("Engine", "EngineLoop", true, 0.7f), Sound("Gear", "GearShift", false, 0.6f),
                                      Sound("Skid", "TyreSkid", true, 0.0f), Sound("Reverse", "ReverseBeep", true, 0.5f),
                                      Sound("Crash1", "HitMetal1", false, 1.0f), Sound("Crash2", "HitMetal2", false, 1.0f),
                                      Sound("Crash3", "HitMetal3", false, 1.0f)});
    root["children"].push_back(std::move(sounds));
    // With a rate of zero and no loop, time alone brings out no sparks; they have to be emitted on
    // purpose.
    Child(root, "Effects")["children"].push_back(Effect("ContactSparks", {{"preset", "Sparks"}, {"loop", false}, {"rateOverTime", 0.0}}));

    AddComponent(Child(root, "Body"), {{"type", "MeshCollider"}, {"convex", true}});
    AddComponent(Child(root, "Body"), {{"type", "MeshColliderSource"}});
    for (const CarGeometry::Part& p : car.parts) {
        // The geometry holds half extents and a BoxCollider takes the full size, hence the factor
        // of two.
        AddComponent(Child(Child(root, "Parts"), p.name),
                     {{"type", "BoxCollider"}, {"center", Vec(p.colliderCenter)}, {"size", Vec(2.0f * p.colliderHalfExtents)}});
    }

    Json headlights = Json::array();
    std::string exhaust;
    for (const CarGeometry::Node& n : car.nodes) {
        if (n.kind == CarGeometry::NodeKind::Headlight) headlights.push_back("Lights/" + n.name + "/Beam");
        // Only the first exhaust gets a flame, as the controller takes a single path; further
        // pipes stay as the writer made them.
        if (n.kind == CarGeometry::NodeKind::Exhaust && exhaust.empty()) {
            exhaust = "Trim/" + n.name + "/Flame";
            // The pipe points backwards; the flame leaves along its object's up axis.
            Json flame = Effect("Flame", {{"preset", "Custom"},
                                          {"startColor", Json::array({1.0, 0.55, 0.15, 0.9})},
                                          {"endColor", Json::array({0.3, 0.3, 1.0, 0.0})},
                                          {"startSize", 0.25},
                                          {"endSize", 0.05},
                                          {"startSpeed", 3.0},
                                          {"spreadAngle", 10.0},
                                          {"lifetime", 0.15},
                                          {"blend", "Additive"},
                                          {"loop", false},
                                          {"rateOverTime", 0.0}},
                                   glm::vec3(0.0f, 0.0f, -0.1f));
            // Turning -90 degrees about x takes the up axis (0, 1, 0) to (0, 0, -1), which is
            // backwards, as the front wheels lie at the larger z.
            flame["rotation"] = Json::array({-90.0, 0.0, 0.0});
            Child(Child(root, "Trim"), n.name)["children"].push_back(std::move(flame));
        }
    }

    for (const DummyModelParams& d : DummyBuilder::Specs()) {
        // Mass follows volume, so the scale is cubed: a dummy at half scale weighs 75 * 0.125 =
        // 9.4 kg.
        AddRagdollPhysics(Child(Child(root, "Ragdolls"), d.name), "Ragdolls/" + d.name, DummyBuilder::Build(d),
                          kDummyMass * d.scale * d.scale * d.scale);
    }

    // A wheel's collider and its visible wheel share one name under two folders, so the same index
    // finds both.
    const auto wheelPath = [&](const char* folder, int i) { return std::string(folder) + "/" + car.wheels[static_cast<size_t>(i)].name; };
    Json controller{{"type", "CarController"}};
    // Must stay in the order of car.wheels, since index i picks both the key, such as
    // "frontLeftWheelCollider", and the wheel it points to.
    const char* names[4] = {"frontLeft", "frontRight", "rearLeft", "rearRight"};
    for (int i = 0; i < 4; ++i) {
        controller[std::string(names[i]) + "WheelCollider"] = wheelPath("WheelColliders", i);
        controller[std::string(names[i]) + "WheelTransform"] = wheelPath("Wheels", i);
    }
    Json gears = Json::array();
    for (float g : h.gearRatios) gears.push_back(Round(g));
    // The drivetrain's name is looked up by the enum's number, so the EnumNames table has to list
    // its values in the order of the enum.
    controller.update({{"maxEngineTorque", Round(h.maxEngineTorque)},
                       {"peakTorqueRpm", Round(h.peakTorqueRpm)},
                       {"maxEngineRpm", Round(h.maxEngineRpm)},
                       {"maxSpeed", Round(h.maxSpeed)},
                       {"gearRatios", gears},
                       {"drivetrain", EnumNames<Drivetrain>::values[static_cast<int>(h.drivetrain)].first},
                       {"brakeTorque", Round(h.brakeTorque)},
                       {"steerAngle", Round(h.steerAngle)},
                       {"aeroDrag", Round(h.aeroDrag)},
                       {"centerOfMass", Vec(com)},
                       {"engineSound", "Sounds/Engine"},
                       {"gearSound", "Sounds/Gear"},
                       {"skidSound", "Sounds/Skid"},
                       {"reversingSound", "Sounds/Reverse"},
                       {"crashSounds", Json::array({"Sounds/Crash1", "Sounds/Crash2", "Sounds/Crash3"})},
                       {"contactSparks", "Effects/ContactSparks"},
                       {"headlights", headlights}});
    // Without an exhaust the key is left out altogether rather than written as an empty path.
    if (!exhaust.empty()) controller["exhaustFlame"] = exhaust;
    Json smoke = Json::array();
    for (int i = 0; i < 4; ++i) smoke.push_back(wheelPath("WheelColliders", i) + "/Smoke");
    controller["wheelSmoke"] = smoke;

    // At full speed a car goes further in one step than its nose is high: it sweeps its moves.
    AddComponent(root, {{"type", "Rigidbody"}, {"mass", Round(h.mass)}, {"interpolate", true}, {"continuous", true}});
    AddComponent(root, std::move(controller));
    AddComponent(root, {{"type", "CarChassis"}});
    return root;
}

// The car comes back even when finish has added errors, so the caller must look at errors before
// using it. An empty finish is allowed and leaves the car as assembled.
Json CarAssembler::Car(const CarModelFile& file, const Finish& finish, std::vector<std::string>& errors) {
    const CarGeometry geometry = CarModelBuilder::Build(file.model);
    Json car = Car(file.model, geometry, file.handling);
    if (finish) finish(car, geometry, file, errors);
    return car;
}

std::string CarAssembler::WriteAll(const Finish& finish) {
    std::string failures;
    for (const CarModelFile& file : ModelFiles::Current().cars) {
        // A fresh list for each car, so that one faulty model does not keep the others from being
        // written.
        std::vector<std::string> errors;
        const Json car = Car(file, finish, errors);
        // A car with errors is not saved, which leaves any prefab already on disk as it was.
        if (errors.empty()) {
            const std::string error = CarPrefabWriter::Save(AppPaths::Asset("prefabs/cars/" + file.model.name + ".json"), car.dump(2));
            if (!error.empty()) errors.push_back(error);
        }
        // The line break goes before each message but the first, so the result has no trailing one
        // and stays empty when nothing failed.
        for (const std::string& e : errors) failures += (failures.empty() ? "" : "\n") + e;
    }
    return failures;
}

}  // namespace engine
