/*
 * Turns a JSON description into a shared mesh. A plain string is looked up among the registered
 * meshes first; otherwise the description's JSON text is the key to a cache of built shapes, and
 * on a miss the shape is built with its parameters checked on the way. The first failed check
 * leaves its message in the caller's error string, which makes the whole build return null.
 * Callers that ask for the same thing hold the same mesh, so an edit to it shows for all of them.
 */
#include "platform/render/MeshLibrary.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/InputLimits.h"
#include "platform/render/MeshBuilder.h"
#include "platform/scene/FieldCodec.h"

namespace engine {
namespace {

std::unordered_map<std::string, std::shared_ptr<Mesh>>& Registered() {
    static std::unordered_map<std::string, std::shared_ptr<Mesh>> meshes;
    return meshes;
}

std::unordered_map<std::string, std::shared_ptr<Mesh>>& Built() {
    static std::unordered_map<std::string, std::shared_ptr<Mesh>> meshes;
    return meshes;
}

// Reads the parameters of a shape, each with its default; the first wrong one sets error.
class Params {
public:
    Params(const nlohmann::json& j, std::string& error) : j_(j), error_(error) {}

    float Number(const char* key, float fallback) {
        if (!j_.contains(key)) return fallback;
        const auto& v = j_[key];
        if (detail::IsFloat(v) && v.get<float>() > 0.0f) return v.get<float>();
        Fail(std::string("\"") + key + "\" should be a positive number");
        return fallback;
    }

    // Segments or rings: each one more row of vertices, so a limit keeps a mesh buildable.
    int Whole(const char* key, int fallback) {
        if (!j_.contains(key)) return fallback;
        const auto& v = j_[key];
        // The range is checked as long long before narrowing to int, because a value such as
        // 4294967297 could otherwise wrap to 1 and pass.
        if (v.is_number_integer() && v.get<long long>() > 0 && v.get<long long>() <= InputLimits::kMeshSegments) {
            return v.get<int>();
        }
        Fail(std::string("\"") + key + "\" should be a positive whole number up to " +
             std::to_string(InputLimits::kMeshSegments));
        return fallback;
    }

    glm::vec3 Size(glm::vec3 fallback) {
        if (!j_.contains("size")) return fallback;
        const auto& v = j_["size"];
        if (detail::IsFloat(v)) return glm::vec3(v.get<float>());
        const bool numbers = v.is_array() && std::all_of(v.begin(), v.end(), [](const auto& e) { return detail::IsFloat(e); });
        // Two numbers leave z at 0: [20, 5] becomes (20, 5, 0), and the plane branch of BuildShape
        // then takes its depth from y.
        if (numbers && (v.size() == 3 || v.size() == 2)) {
            glm::vec3 out(0.0f);
            for (size_t i = 0; i < v.size(); ++i) out[static_cast<int>(i)] = v[i].get<float>();
            return out;
        }
        Fail("\"size\" should be a number or [x, y, z]");
        return fallback;
    }

private:
    void Fail(const std::string& message) {
        if (error_.empty()) error_ = message;
    }
    const nlohmann::json& j_;
    std::string& error_;
};

std::shared_ptr<Mesh> BuildShape(const std::string& shape, const nlohmann::json& j, std::string& error) {
    Params p(j, error);
    std::shared_ptr<Mesh> mesh;
    if (shape == "box") {
        const glm::vec3 size = p.Size(glm::vec3(1.0f));
        mesh = MeshBuilder::Box(size, p.Whole("segments", 1));
    } else if (shape == "cylinder") {
        const float radius = p.Number("radius", 0.5f), height = p.Number("height", 1.0f);
        mesh = MeshBuilder::Cylinder(radius, height, p.Whole("segments", 12));
    } else if (shape == "wheel") {
        const float radius = p.Number("radius", 0.35f), width = p.Number("width", 0.25f);
        mesh = MeshBuilder::Wheel(radius, width, p.Whole("segments", 16));
    } else if (shape == "sphere") {
        const float radius = p.Number("radius", 0.5f);
        // Read in its own statement because the order of evaluating call arguments is unspecified;
        // with both values wrong, the message is then about segments.
        const int segments = p.Whole("segments", 12);
        mesh = MeshBuilder::Sphere(radius, segments, p.Whole("rings", 8));
    } else if (shape == "capsule") {
        const float radius = p.Number("radius", 0.5f), height = p.Number("height", 2.0f);
        mesh = MeshBuilder::Capsule(radius, height, p.Whole("segments", 12));
    } else if (shape == "plane") {
        const glm::vec3 size = p.Size(glm::vec3(10.0f));
        // A plane's size is [width, depth]; a single number is square.
        const float depth = j.contains("size") && j["size"].is_array() ? size.y : size.z;
        mesh = MeshBuilder::Plane(size.x, depth, p.Whole("segments", 1));
    } else if (shape == "ramp") {
        mesh = MeshBuilder::Ramp(p.Size({4.0f, 1.0f, 6.0f}));
    } else {
        error = "unknown mesh \"" + shape + "\" (expected a registered mesh or box, cylinder, wheel, sphere, capsule, plane, ramp)";
        return nullptr;
    }
    // A bad parameter still yields a mesh built from its fallback, such as radius 0.5 for a sphere
    // given -1, so the error string decides whether the mesh is handed out.
    return error.empty() ? mesh : nullptr;
}

}  // namespace

std::shared_ptr<Mesh> MeshLibrary::Get(const nlohmann::json& description, std::string& error) {
    // Has to start empty: Params keeps only the first message, and BuildShape takes any text in it
    // as a failure.
    error.clear();
    std::string shape;
    if (description.is_string()) {
        shape = description.get<std::string>();
        auto found = Registered().find(shape);
        // A registered mesh wins over a built-in shape of the same name, but only for a plain
        // string; {"shape": NAME} goes straight to the built shapes.
        if (found != Registered().end()) return found->second;
    } else if (description.is_object() && description.contains("shape") && description["shape"].is_string()) {
        shape = description["shape"].get<std::string>();
    } else {
        error = "expected a mesh name or {\"shape\": NAME, parameters...}";
        return nullptr;
    }
    // Object keys are dumped in sorted order, so the order of parameters in the scene file doesn't
    // matter.
    const std::string key = description.dump();
    auto cached = Built().find(key);
    if (cached != Built().end()) return cached->second;
    auto mesh = BuildShape(shape, description.is_object() ? description : nlohmann::json::object(), error);
    // Failures are not cached, so a wrong description is checked again and reports its error on
    // every call.
    if (mesh) Built()[key] = mesh;
    return mesh;
}

void MeshLibrary::Register(const std::string& name, std::shared_ptr<Mesh> mesh) { Registered()[name] = std::move(mesh); }

}  // namespace engine
