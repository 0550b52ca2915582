#include "platform/vehicle/models/CarPrefabWriter.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/core/Settings.h"
#include "platform/core/Transform.h"
#include "platform/vehicle/models/DummyBuilder.h"
#include "platform/vehicle/models/ModelMeshes.h"

namespace engine {
namespace {

using Json = CarPrefabWriter::Json;

// Tenths of a millimetre are plenty, and keep the files stable from one export to the next.
double Round(float v) { return std::round(double(v) * 1e4) / 1e4 + 0.0; }

template <int N, typename V>
Json Numbers(const V& v) {
    Json out = Json::array();
    for (int i = 0; i < N; ++i) out.push_back(Round(v[i]));
    return out;
}

Json ObjectJson(const std::string& name, const glm::vec3& position = glm::vec3(0.0f)) {
    Json o{{"name", name}};
    if (position != glm::vec3(0.0f)) o["position"] = Numbers<3>(position);
    return o;
}

Json RendererJson(const std::string& mesh, Json material, bool castShadows = true) {
    Json r{{"type", "MeshRenderer"}, {"mesh", mesh}, {"material", std::move(material)}};
    if (!castShadows) r["castShadows"] = false;
    return r;
}

// The surface texture of a car material; the paint and the windows have a clear, mirroring coat.
void AddSurface(Json& m, const std::string& name) {
    static const std::map<std::string, std::string> kTextures = {
        {"CarPlastic", "plastic"}, {"CarGlass", "glass"},      {"CarWheel", "rubber"},       {"CarHeadlight", "glass"},
        {"CarTaillight", "glass"}, {"CarMetal", "metal"},      {"DummyPlastic", "plastic"}};
    const auto it = kTextures.find(name);
    m["texture"] = it != kTextures.end() ? it->second : "paint";
    if (it == kTextures.end() || name == "CarGlass") m["clearCoat"] = 1.0;
}

Json MaterialJson(const std::string& name, const glm::vec4& color, float shininess, const glm::vec3& emission = glm::vec3(0.0f)) {
    Json m{{"name", name}, {"color", Numbers<4>(color)}, {"shininess", Round(shininess)}};
    if (emission != glm::vec3(0.0f)) m["emission"] = Numbers<3>(emission);
    AddSurface(m, name);
    return m;
}

// An effect that starts when its object is first shown.
Json ParticlesJson(const std::string& preset, bool loop) {
    return {{"type", "ParticleSystem"}, {"preset", preset}, {"playOnAwake", true}, {"loop", loop}};
}

// The indented text with every array of numbers on one line, as a person would write it.
std::string Text(const Json& prefab) {
    const std::string spread = prefab.dump(2);
    std::string out;
    for (size_t i = 0; i < spread.size(); ++i) {
        const size_t close = spread[i] == '[' ? spread.find(']', i) : std::string::npos;
        const bool numbers = close != std::string::npos &&
                             spread.find_first_not_of("0123456789.-e+, \n", i + 1) == close;
        if (!numbers) {
            out += spread[i];
            continue;
        }
        out += '[';
        bool space = false;
        for (size_t k = i + 1; k < close; ++k) {
            if (spread[k] == ' ' || spread[k] == '\n') {
                space = true;
                continue;
            }
            if (space && out.back() == ',') out += ' ';
            space = false;
            out += spread[k];
        }
        out += ']';
        i = close;
    }
    return out;
}

}  // namespace

Json CarPrefabWriter::Car(const CarModelParams& spec, const CarGeometry& car) {
    const std::string& m = car.model;
    const Json paint = MaterialJson("car/" + m + "/paint", spec.color, 0.7f);
    const Json bumper = spec.plasticBumpers ? MaterialJson("CarPlastic", {0.15f, 0.15f, 0.16f, 1.0f}, 0.15f) : paint;

    Json body = ObjectJson("Body");
    body["components"] = Json::array({RendererJson(ModelMeshes::CarMesh(m, "body"), paint)});
    const Json glassMaterial = MaterialJson("CarGlass", {0.55f, 0.66f, 0.72f, 0.3f}, 0.95f);
    Json glass = ObjectJson("Glass");
    glass["components"] = Json::array({RendererJson(ModelMeshes::CarMesh(m, "glass"), glassMaterial, false)});
    // Shown in the glass's place once a hard hit has cracked it.
    Json cracked = ObjectJson("CrackedGlass");
    cracked["active"] = false;
    cracked["components"] = Json::array({RendererJson(ModelMeshes::CarMesh(m, "glass_cracked"),
                                                      MaterialJson("CarCrackedGlass", {0.92f, 0.94f, 0.96f, 0.8f}, 0.9f), false)});
    Json interior = ObjectJson("Interior");
    interior["components"] = Json::array(
        {RendererJson(ModelMeshes::CarMesh(m, "interior"), MaterialJson("CarInterior", glm::vec4(1.0f), 0.1f), false)});
    Json fittings = ObjectJson("Fittings");
    fittings["components"] =
        Json::array({RendererJson(ModelMeshes::CarMesh(m, "trim"), MaterialJson("CarTrim", glm::vec4(1.0f), 0.35f))});
    const Json chrome = MaterialJson("CarChrome", {0.78f, 0.78f, 0.8f, 1.0f}, 0.9f);
    const Json amber = MaterialJson("CarIndicator", {0.95f, 0.55f, 0.08f, 1.0f}, 0.8f, {0.3f, 0.14f, 0.0f});
    // A render-only piece riding on a part or a lamp.
    const auto fitting = [&](const char* name, const std::string& item, const glm::vec3& position, const Json& material) {
        Json o = ObjectJson(name, position);
        o["components"] = Json::array({RendererJson(ModelMeshes::CarMesh(m, item), material)});
        return o;
    };

    // Bare metal where each part was, shown once it has come loose.
    Json tears = ObjectJson("Tears");
    const Json bareMetal = MaterialJson("CarBareMetal", glm::vec4(1.0f), 0.6f);
    Json parts = ObjectJson("Parts");
    for (const CarGeometry::Part& p : car.parts) {
        Json tear = ObjectJson(p.name);
        tear["active"] = false;
        tear["components"] = Json::array({RendererJson(ModelMeshes::CarMesh(m, "tear_" + p.meshName), bareMetal, false)});
        tears["children"].push_back(std::move(tear));
        const bool isBumper = p.role == CarPartRole::FrontBumper || p.role == CarPartRole::BackBumper;
        Json o = ObjectJson(p.name, p.position);
        o["components"] = Json::array({RendererJson(ModelMeshes::CarMesh(m, p.meshName), isBumper ? bumper : paint)});
        if (p.handle) o["children"] = Json::array({fitting("Handle", "handle", p.handlePosition, chrome)});
        parts["children"].push_back(std::move(o));
    }
    fittings["children"] = Json::array({std::move(tears)});

    Json wheels = ObjectJson("Wheels");
    for (const CarGeometry::Wheel& w : car.wheels) {
        Json o = ObjectJson(w.name, w.position);
        o["components"] = Json::array({RendererJson(ModelMeshes::CarMesh(m, "wheel"), MaterialJson("CarWheel", glm::vec4(1.0f), 0.2f))});
        wheels["children"].push_back(std::move(o));
    }

    Json lights = ObjectJson("Lights"), trim = ObjectJson("Trim");
    for (const CarGeometry::Node& n : car.nodes) {
        Json o = ObjectJson(n.name, n.position);
        const std::string mesh = ModelMeshes::CarMesh(m, n.meshName);
        switch (n.kind) {
            case CarGeometry::NodeKind::Headlight: {
                o["components"] = Json::array({RendererJson(mesh, MaterialJson("CarHeadlight", {0.95f, 0.95f, 0.9f, 1.0f}, 0.9f,
                                                                       {0.9f, 0.88f, 0.75f}))});
                // The lamp's light a little ahead, so that it falls on the road and not on the bumper.
                Json beam = ObjectJson("Beam", {0.0f, -0.1f, 1.5f});
                beam["components"] = Json::array({{{"type", "Light"},
                                                   {"color", Numbers<4>(glm::vec4(1.0f, 0.95f, 0.82f, 1.0f))},
                                                   {"intensity", 1.2},
                                                   {"range", 14.0}}});
                o["children"] = Json::array({std::move(beam)});
                if (n.indicator) o["children"].push_back(fitting("Indicator", "indicator", n.indicatorPosition, amber));
                lights["children"].push_back(std::move(o));
                break;
            }
            case CarGeometry::NodeKind::Taillight:
                o["components"] = Json::array(
                    {RendererJson(mesh, MaterialJson("CarTaillight", {0.75f, 0.05f, 0.04f, 1.0f}, 0.8f, {0.45f, 0.02f, 0.01f}))});
                if (n.indicator) o["children"] = Json::array({fitting("Indicator", "indicator", n.indicatorPosition, amber)});
                lights["children"].push_back(std::move(o));
                break;
            case CarGeometry::NodeKind::Mirror:
                o["components"] = Json::array({RendererJson(mesh, paint)});
                trim["children"].push_back(std::move(o));
                break;
            case CarGeometry::NodeKind::Exhaust:
                o["components"] = Json::array({RendererJson(mesh, MaterialJson("CarMetal", glm::vec4(1.0f), 0.8f))});
                trim["children"].push_back(std::move(o));
                break;
        }
    }

    // Every dummy model rides along; the game shows the chosen one.
    Json seated = ObjectJson("Dummy", car.seatPosition), ragdolls = ObjectJson("Ragdolls", car.seatPosition);
    bool first = true;
    for (const DummyModelParams& d : DummyBuilder::Specs()) {
        Json sitter = ObjectJson(d.name);
        if (!first) sitter["active"] = false;
        first = false;
        sitter["components"] = Json::array({RendererJson(ModelMeshes::DummyMesh(d.name, "seated"), MaterialJson("DummyPlastic", glm::vec4(1.0f), 0.3f))});
        seated["children"].push_back(std::move(sitter));
        ragdolls["children"].push_back({{"name", d.name}, {"active", false}, {"prefab", "dummies/" + d.name}});
    }

    const glm::vec3 engine = car.part(CarPartRole::FrontHood).position;
    Json effects = ObjectJson("Effects");
    Json explosion = ObjectJson("Explosion", {0.0f, 0.5f * spec.height, 0.0f});
    // The blast: a fireball burst, then fire and thick dark smoke that go on burning.
    Json fireball = ObjectJson("Fireball"), blaze = ObjectJson("Fire"), fume = ObjectJson("Smoke", {0.0f, 0.6f, 0.0f});
    fireball["components"] = Json::array({ParticlesJson("Explosion", false)});
    fireball["components"][0].update({{"duration", 0.2}, {"rateOverTime", 600}, {"maxParticles", 140}, {"emitterRadius", 1.0}});
    blaze["components"] = Json::array({ParticlesJson("Fire", true)});
    blaze["components"][0].update({{"rateOverTime", 40}, {"maxParticles", 80}, {"emitterRadius", 0.8}});
    // Thicker and darker than the smoke preset: a burning wreck.
    fume["components"] = Json::array({ParticlesJson("Custom", true)});
    fume["components"][0].update({{"startColor", {0.12, 0.11, 0.1, 0.8}}, {"endColor", {0.35, 0.35, 0.35, 0.0}},
                                  {"startSize", 1.0}, {"endSize", 4.5}, {"startSpeed", 1.6}, {"spreadAngle", 15},
                                  {"lifetime", 5.0}, {"gravity", -0.04}, {"drag", 0.3}, {"blend", "Alpha"},
                                  {"rateOverTime", 16}, {"maxParticles", 90}, {"emitterRadius", 0.6}});
    explosion["children"] = Json::array({std::move(fireball), std::move(blaze), std::move(fume)});
    Json smoke = ObjectJson("Smoke", engine), fire = ObjectJson("Fire", engine);
    smoke["components"] = Json::array({ParticlesJson("Smoke", true)});
    fire["components"] = Json::array({ParticlesJson("Fire", true)});
    // Hidden until the car is hit hard enough: the damage shows them.
    for (Json* effect : {&explosion, &smoke, &fire}) (*effect)["active"] = false;
    effects["children"] = Json::array({std::move(explosion), std::move(smoke), std::move(fire)});

    Json root = ObjectJson(m);
    root["children"] = Json::array({std::move(body), std::move(glass), std::move(parts), std::move(wheels),
                                    std::move(lights), std::move(trim), std::move(seated), std::move(ragdolls),
                                    std::move(effects), std::move(cracked), std::move(interior), std::move(fittings)});
    return root;
}

Json CarPrefabWriter::Ragdoll(const DummyGeometry& dummy) {
    // Each part's pose relative to the part it hangs from.
    std::vector<Json> objects;
    for (const DummyGeometry::Part& p : dummy.parts) {
        glm::vec3 position = p.position;
        glm::quat rotation = p.rotation;
        if (p.parent >= 0) {
            const DummyGeometry::Part& parent = dummy.parts[p.parent];
            const glm::quat back = glm::inverse(parent.rotation);
            position = back * (p.position - parent.position);
            rotation = back * p.rotation;
        }
        Json o = ObjectJson(p.name, position);
        if (std::abs(std::abs(rotation.w) - 1.0f) > 1e-6f) o["rotation"] = Numbers<3>(Transform::QuatToEuler(rotation));
        o["components"] = Json::array({RendererJson(ModelMeshes::DummyMesh(dummy.model, p.meshName), MaterialJson("DummyPlastic", glm::vec4(1.0f), 0.3f))});
        objects.push_back(std::move(o));
    }
    // Children are filed from the last part back, so that every subtree is complete before its parent takes it.
    for (size_t i = dummy.parts.size(); i-- > 1;) {
        Json& siblings = objects[dummy.parts[i].parent]["children"];
        if (siblings.is_null()) siblings = Json::array();
        siblings.insert(siblings.begin(), std::move(objects[i]));
    }
    Json root = ObjectJson(dummy.model);
    root["children"] = Json::array({std::move(objects[0])});
    return root;
}

std::string CarPrefabWriter::Save(const std::string& path, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream file(path);
    file << "// Generated by the car_prefabs build target from assets/cars and assets/dummies: regenerate it, do not edit it.\n"
         << text << "\n";
    file.close();
    return file ? "" : "CarPrefabWriter: cannot write " + path;
}

std::string CarPrefabWriter::WriteDummies() {
    for (const DummyModelParams& spec : DummyBuilder::Specs()) {
        const std::string error =
            Save(AppPaths::Asset("prefabs/dummies/" + spec.name + ".json"), Text(Ragdoll(DummyBuilder::Build(spec))));
        if (!error.empty()) return error;
    }
    return "";
}

}  // namespace engine
