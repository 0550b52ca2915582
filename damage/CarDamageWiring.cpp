/*
 * Turns the JSON tree of an assembled car into one that can be wrecked, editing it in place. Add
 * reads the tuning first, then renames the controller and chassis types and appends damage
 * components to the root, the parts, the effects and, through AddDummies, the seated dummies and
 * their ragdolls. Objects are looked up by name, while the components refer to objects by paths
 * from the car's root, such as Parts/name. An object that is not found is passed over without an
 * entry in errors.
 */
#include "damage/CarDamageWiring.h"

#include <cmath>
#include <string>

#include "damage/Character.h"
#include "damage/DisassemblePart.h"
#include "platform/vehicle/models/ModelFileReader.h"

namespace {

using Json = CarDamageWiring::Json;

// Tenths of a millimetre, as the rest of the car's file, so that an export is stable.
double Round(float v) { return std::round(double(v) * 1e4) / 1e4 + 0.0; }

Json Vec(const glm::vec3& v) { return Json::array({Round(v.x), Round(v.y), Round(v.z)}); }

// Searches direct children only and returns the first match. The pointer leads into the parent's
// own array, so it holds only until that array grows or moves.
Json* Child(Json& parent, const std::string& name) {
    if (!parent.contains("children")) return nullptr;
    for (Json& child : parent["children"]) {
        if (child.value("name", "") == name) return &child;
    }
    return nullptr;
}

Json* Component(Json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (Json& c : object["components"]) {
        if (c.value("type", "") == type) return &c;
    }
    return nullptr;
}

// ordered_json keeps an object's members in a vector, so creating the components key can move the
// other members. Pointers taken earlier into this object's children may then dangle.
void AddComponent(Json& object, Json component) {
    if (!object.contains("components")) object["components"] = Json::array();
    object["components"].push_back(std::move(component));
}

// The paths of every child of the folder under the car's root.
Json ChildPaths(Json& car, const std::string& folder) {
    // A folder that is missing or has no children gives an empty array, so callers can use the
    // result unchecked.
    Json paths = Json::array();
    if (Json* f = Child(car, folder); f && f->contains("children")) {
        for (const Json& child : (*f)["children"]) paths.push_back(folder + "/" + child.value("name", ""));
    }
    return paths;
}

// These strings become the keys of the DisassembleManager's parts object, so they have to keep
// their exact spelling.
const char* RoleField(engine::CarPartRole role) {
    switch (role) {
        case engine::CarPartRole::FrontBumper: return "frontBamper";
        case engine::CarPartRole::BackBumper: return "backBamper";
        case engine::CarPartRole::FrontHood: return "frontHood";
        case engine::CarPartRole::BackHood: return "backHood";
        case engine::CarPartRole::FrontLeftDoor: return "leftDoor";
        case engine::CarPartRole::FrontRightDoor: return "rightDoor";
        case engine::CarPartRole::BackLeftDoor: return "leftBackDoor";
        case engine::CarPartRole::BackRightDoor: return "rightBackDoor";
    }
    return "";
}

}  // namespace

void CarDamageWiring::Add(Json& car, const engine::CarGeometry& geometry, const engine::CarModelFile& file,
                          std::vector<std::string>& errors) {
    // Every value starts at 0 and the wiring carries on after a failed read, so the caller has to
    // look at errors before using the car.
    Tuning tuning;
    engine::LoadContext ctx(errors);
    engine::LoadContext::FileScope scope(ctx, file.path);
    engine::ModelFileReader damage(file.document, "damage", ctx);
    damage.Read("bodyRoughness", tuning.bodyRoughness);
    damage.Read("ragdollDrag", tuning.ragdollDrag);
    damage.Read("ragdollAngularDrag", tuning.ragdollAngularDrag);
    damage.Read("collisionScale", tuning.collisionScale);
    damage.Read("dentLimit", tuning.dentLimit);
    damage.Read("dentRadius", tuning.dentRadius);
    damage.Read("hingeBreakForce", tuning.hingeBreakForce);
    damage.RejectOthers();

    // Only the type name changes: the fields already written stay valid because CarControllerV3
    // registers itself as inheriting CarController's. The controller divides damageMultiplier by
    // 50, so a collisionScale of 25 would turn 10 m/s of counted hit speed into a collision vector
    // of length 5.
    if (Json* controller = Component(car, "CarController")) {
        (*controller)["type"] = "CarControllerV3";
        (*controller)["damageMultiplier"] = Round(tuning.collisionScale);
    }
    if (Json* chassis = Component(car, "CarChassis")) (*chassis)["type"] = "DeformableChassis";

    Json nodes = ChildPaths(car, "Lights");
    for (const Json& trim : ChildPaths(car, "Trim")) nodes.push_back(trim);
    AddComponent(car, {{"type", "VehicleBodyDamage"}, {"meshes", Json::array({"Body"})}, {"colliders", Json::array()},
                       {"nodes", nodes}, {"damageRadius", Round(tuning.dentRadius)},
                       {"maxDisplacement", Round(tuning.dentLimit)}, {"maxVertexFracture", Round(tuning.bodyRoughness)}});

    Json roles = Json::object();
    // Looked up only after the root has its components array, since adding that key could have
    // moved the children. The loop below changes members inside each part, which leaves this
    // pointer valid.
    Json* parts = Child(car, "Parts");
    for (const engine::CarGeometry::Part& p : geometry.parts) {
        Json* part = parts ? Child(*parts, p.name) : nullptr;
        // A part of the geometry without an object in the tree gets neither a component nor a
        // role.
        if (!part) continue;
        (*part)["layer"] = DisassemblePart::kAttachedLayer;
        // The part rests unrotated at its position, so car axes are its own.
        AddComponent(*part, {{"type", "DisassemblePart"},
                             {"useJoint", true},
                             {"Anchor", Vec(p.hingeAnchor - p.position)},
                             {"Axis", Vec(p.hingeAxis)},
                             {"MinLimit", 0.0},
                             {"MaxLimit", Round(p.openAngle)},
                             {"BreakForce", Round(tuning.hingeBreakForce)}});
        // Each role holds one path, so if two parts shared a role the later one would replace the
        // earlier.
        roles[RoleField(p.role)] = "Parts/" + p.name;
    }
    AddComponent(car, {{"type", "DisassembleManager"}, {"parts", roles}});
    // Both lists are filled in the order of geometry.parts, so entry i of tears belongs to the
    // same part as entry i of loose.
    Json loose = Json::array(), tears = Json::array();
    for (const engine::CarGeometry::Part& p : geometry.parts) {
        loose.push_back("Parts/" + p.name);
        tears.push_back("Fittings/Tears/" + p.name);
    }
    AddComponent(car, {{"type", "CrashMarks"}, {"glass", "Glass"}, {"crackedGlass", "CrackedGlass"}, {"parts", loose},
                       {"tears", tears}});

    AddComponent(car, {{"type", "CarHealth"}, {"DeadSmoke", "Effects/Smoke"}, {"DeadFire", "Effects/Fire"}});
    // The explosion component goes on Effects itself rather than on one of the children hidden
    // below. CarHealth::WreckCar finds it by searching the car's children.
    if (Json* effects = Child(car, "Effects")) {
        AddComponent(*effects, {{"type", "CarExplosion"}, {"explosionFX", "Effects/Explosion"}});
        // Hidden until the hit points or the explosion show them.
        for (const char* effect : {"Explosion", "Smoke", "Fire"}) {
            if (Json* e = Child(*effects, effect)) (*e)["active"] = false;
        }
    }
    AddDummies(car, tuning);
    AddComponent(car, {{"type", "SetTagToAllChildrens"}});
}

void CarDamageWiring::AddDummies(Json& car, const Tuning& tuning) {
    Json* seated = Child(car, "Dummy");
    Json* ragdolls = Child(car, "Ragdolls");
    if (!seated || !ragdolls) return;
    // Only the chosen model's seat is shown, so its CarManeken is the car's and its ragdoll is the one thrown.
    Json models = ChildPaths(car, "Dummy");
    // Added before the loop takes references into the children, because a new components key may
    // move them.
    AddComponent(*seated, {{"type", "CarManekenLoad"}, {"Manekens", models}});
    for (Json& sitter : (*seated)["children"]) {
        const std::string model = sitter.value("name", "");
        Json* ragdoll = Child(*ragdolls, model);
        // A seated model is paired with the ragdoll of the same name; without one it gets no
        // CarManeken, though its path stays in the Manekens list.
        if (!ragdoll) continue;
        AddComponent(sitter, {{"type", "CarManeken"}, {"Maneken", "Dummy/" + model}, {"EjectManeken", "Ragdolls/" + model}});
        AddComponent(*ragdoll, {{"type", "Character"}, {"hips", "Ragdolls/" + model + "/Hips"}});
        SetRagdollBodies(*ragdoll, tuning);
    }
}

// Walks the whole ragdoll depth first. The layer goes on every object, with or without a body,
// while the drags are written only where a Rigidbody exists.
void CarDamageWiring::SetRagdollBodies(Json& object, const Tuning& tuning) {
    object["layer"] = Character::kRagdollLayer;
    if (Json* body = Component(object, "Rigidbody")) {
        (*body)["drag"] = Round(tuning.ragdollDrag);
        (*body)["angularDrag"] = Round(tuning.ragdollAngularDrag);
    }
    if (!object.contains("children")) return;
    for (Json& child : object["children"]) SetRagdollBodies(child, tuning);
}
