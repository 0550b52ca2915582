/*
 * Builds a seated dummy out of simple shapes, laid out in one shared space with the hip point at
 * the origin. Build works out the joints from the hips outward, gathers the pieces of each body
 * part and hands them to an Assembly, which merges them into a mesh, moves it into the part's own
 * space and records the pose that puts it back. The order of those calls matters, because a part
 * names its parent by index in the list built so far. At the end the finished parts are merged
 * again into a single seated mesh.
 */
#include "platform/vehicle/models/DummyBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Log.h"
#include "platform/render/MeshBuilder.h"
#include "platform/vehicle/models/LocalMesh.h"
#include "platform/vehicle/models/ModelFiles.h"
#include "platform/vehicle/models/ModelMeshes.h"

namespace engine {
namespace {

const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);

// A thin disc about the y axis split into quarters of two alternating
// colours, made of flat faces with their own vertices.
std::shared_ptr<Mesh> TargetMark(float radius, float thickness, const glm::vec4& a, const glm::vec4& b) {
    constexpr int kArc = 4;  // segments of each quarter's rim
    const float h = 0.5f * thickness;
    const auto rim = [&](int i, float y) {
        const float angle = glm::half_pi<float>() * float(i) / float(kArc);
        return glm::vec3(radius * std::cos(angle), y, radius * std::sin(angle));
    };
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec4> colors;
    std::vector<uint32_t> triangles;
    // A convex polygon turned to face away from the disc's middle.
    const auto face = [&](std::vector<glm::vec3> points, const glm::vec3& away, const glm::vec4& color) {
        // The sign of this normal against away decides the winding, so callers may list their
        // points in either order. The upper cap, for example, comes in with a normal along -y and
        // is reversed. The first three points must not lie on one line, or the normal has no
        // direction.
        glm::vec3 n = glm::cross(points[1] - points[0], points[2] - points[0]);
        if (glm::dot(n, away) < 0.0f) {
            std::reverse(points.begin(), points.end());
            n = -n;
        }
        const auto base = static_cast<uint32_t>(positions.size());
        for (const glm::vec3& p : points) {
            positions.push_back(p);
            normals.push_back(glm::normalize(n));
            colors.push_back(color);
        }
        for (uint32_t k = 1; k + 1 < points.size(); ++k) triangles.insert(triangles.end(), {base, base + k, base + k + 1});
    };
    for (int q = 0; q < 4; ++q) {
        const glm::vec4& color = q % 2 ? b : a;
        const int first = q * kArc;
        for (const float y : {h, -h}) {
            std::vector<glm::vec3> cap{{0.0f, y, 0.0f}};
            for (int i = first; i <= first + kArc; ++i) cap.push_back(rim(i, y));
            face(cap, glm::vec3(0.0f, y, 0.0f), color);
        }
        for (int i = first; i < first + kArc; ++i) {
            face({rim(i, -h), rim(i + 1, -h), rim(i + 1, h), rim(i, h)}, rim(i, 0.0f) + rim(i + 1, 0.0f), color);
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "target mark";
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// Turns +y onto a direction in the yz plane.
glm::quat TowardsY(const glm::vec3& d) { return glm::angleAxis(std::atan2(d.z, d.y), glm::vec3(1.0f, 0.0f, 0.0f)); }

glm::mat4 Pose(const glm::vec3& position, const glm::quat& rotation) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
}

// Collects the parts of one dummy in the order they are added; that order gives the indices used
// as parents. It keeps a reference to the parameters, so they must outlive it.
class Assembly {
public:
    explicit Assembly(const DummyModelParams& spec) : spec_(spec) {}

    // A limb from a to b of that radius, body coloured.
    void Limb(std::vector<MeshBuilder::Part>& pieces, const glm::vec3& a, const glm::vec3& b, float radius) const {
        // a and b must differ and share the same x: normalize needs a length, and TowardsY looks
        // at y and z only. The height adds one radius for each end, so an upper arm of 0.29 with
        // radius 0.05 asks for 0.39.
        const glm::vec3 d = b - a;
        pieces.push_back({MeshBuilder::Capsule(radius, glm::length(d) + 2.0f * radius, 10),
                          Pose(0.5f * (a + b), TowardsY(glm::normalize(d))), spec_.bodyColor});
    }

    // A quartered target mark flat on a surface whose outward side is +x or -x.
    void Mark(std::vector<MeshBuilder::Part>& pieces, const glm::vec3& at, float radius, float side) const {
        // A quarter turn about z carries the disc's axis y onto x, a half turn more onto -x.
        const glm::mat4 turn = Pose(at, glm::angleAxis(side > 0.0f ? -glm::half_pi<float>() : glm::half_pi<float>(),
                                                        glm::vec3(0.0f, 0.0f, 1.0f)));
        pieces.push_back({TargetMark(radius, 0.01f * spec_.scale, spec_.markColorA, spec_.markColorB), turn});
    }

    // A ragdoll part from pieces placed in the dummy's space, turned by rotation;
    // its origin goes to the middle of its bounds.
    void Part(const std::string& name, const std::string& meshName, const std::vector<MeshBuilder::Part>& pieces,
              const glm::quat& rotation, int parent, const glm::vec3& anchor, float jointMin, float jointMax) {
        // Undoing the rotation first lines the part up with its own axes, so that its bounds, and
        // with them size, fit it closely even when the limb slants.
        const glm::mat4 toLocal = glm::mat4_cast(glm::inverse(rotation));
        std::vector<MeshBuilder::Part> local = pieces;
        for (MeshBuilder::Part& p : local) p.transform = toLocal * p.transform;
        auto mesh = MeshBuilder::Merge(local, ModelMeshes::DummyMesh(spec_.name, meshName));
        const glm::vec3 centre = LocalMesh::Centre(*mesh);
        DummyGeometry::Part part;
        part.name = name;
        part.meshName = meshName;
        part.mesh = mesh;
        part.parent = parent;
        // The centre was measured in the turned space, so it is rotated back into the dummy's. A
        // vertex placed at p is stored as inverse(rotation) * p - centre, and rotation times that
        // plus this position gives p again.
        part.position = rotation * centre;
        part.rotation = rotation;
        part.size = mesh->bounds().size();
        part.jointAnchor = anchor;
        part.jointMin = jointMin;
        part.jointMax = jointMax;
        parts_.push_back(std::move(part));
    }

    std::vector<DummyGeometry::Part>& parts() { return parts_; }

private:
    const DummyModelParams& spec_;
    std::vector<DummyGeometry::Part> parts_;
};

}  // namespace

const std::vector<DummyModelParams>& DummyBuilder::Specs() { return ModelFiles::Current().dummies; }

DummyGeometry DummyBuilder::Build(const DummyModelParams& given) {
    DummyModelParams spec = given;
    const float scale = std::clamp(spec.scale, 0.3f, 1.5f), recline = std::clamp(spec.recline, 0.0f, 45.0f);
    if (scale != spec.scale || recline != spec.recline) {
        Log::Line("DummyBuilder: " + spec.name + ": scale " + std::to_string(spec.scale) + " and recline " +
                  std::to_string(spec.recline) + " should lie in 0.3..1.5 and 0..45; using " + std::to_string(scale) +
                  " and " + std::to_string(recline));
        spec.scale = scale;
        spec.recline = recline;
    }
    const float s = spec.scale;
    const auto at = [s](float x, float y, float z) { return glm::vec3(x, y, z) * s; };
    const glm::vec3 xAxis(1.0f, 0.0f, 0.0f);
    const float lean = glm::radians(spec.recline);
    const glm::vec3 up(0.0f, std::cos(lean), -std::sin(lean));  // along the reclined torso
    const glm::quat upright = TowardsY(up);
    Assembly a(spec);

    // Hips, sitting with the hip point (between the hip joints) at the origin.
    std::vector<MeshBuilder::Part> hips{{MeshBuilder::Box(at(0.34f, 0.18f, 0.24f), 2), Pose(at(0.0f, 0.03f, -0.03f), kNoTurn),
                                         spec.bodyColor}};
    // Half the box's width is 0.17 and a mark is 0.01 thick, so centring it at 0.175 makes it span
    // 0.17 to 0.18 and rest on the side instead of sinking in.
    for (const float side : {-1.0f, 1.0f}) a.Mark(hips, at(0.17f * side + 0.005f * side, 0.03f, -0.03f), 0.05f * s, side);
    // The hips have to be added first: the torso and the upper legs name them as parent 0.
    a.Part("Hips", "hips", hips, kNoTurn, -1, glm::vec3(0.0f), 0.0f, 0.0f);

    const glm::vec3 lumbar = at(0.0f, 0.11f, -0.06f);
    const float torsoLength = 0.53f * s;
    // torsoLength already holds the scale, so it is added outside at(), which would apply it
    // twice. At scale 1 the box runs from 0.02 below the lumbar joint to 0.51 above it, which
    // overlaps the hips and covers the neck joint at 0.5.
    a.Part("Torso", "torso",
           {{MeshBuilder::Box(at(0.4f, 0.0f, 0.22f) + glm::vec3(0.0f, torsoLength, 0.0f), 2),
             Pose(lumbar + up * (0.5f * torsoLength - 0.02f * s), upright), spec.bodyColor}},
           upright, 0, lumbar, -30.0f, 45.0f);

    const glm::vec3 neck = lumbar + up * (0.5f * s);
    const glm::vec3 skull = neck + up * (0.135f * s);
    std::vector<MeshBuilder::Part> head{{MeshBuilder::Cylinder(0.045f * s, 0.07f * s, 10), Pose(neck + up * (0.035f * s), upright),
                                         spec.jointColor},
                                        {MeshBuilder::Sphere(0.105f * s, 14, 10), Pose(skull, upright), spec.bodyColor}};
    for (const float side : {-1.0f, 1.0f}) a.Mark(head, skull + xAxis * (0.103f * s * side), 0.045f * s, side);
    a.Part("Head", "head", head, upright, 1, neck, -40.0f, 50.0f);

    // Arms reach forward and down to a steering wheel; legs run forward to the pedals.
    const glm::vec3 upperArm = glm::normalize(glm::vec3(0.0f, -0.55f, 0.83f));
    const glm::vec3 lowerArm = glm::normalize(glm::vec3(0.0f, 0.2f, 0.98f));
    const glm::vec3 thigh = glm::normalize(glm::vec3(0.0f, 0.2f, 1.0f));
    const glm::vec3 shin = glm::normalize(glm::vec3(0.0f, -0.7f, 0.7f));
    for (const float side : {-1.0f, 1.0f}) {
        const std::string suffix = side < 0.0f ? "Left" : "Right";
        const int torso = 1;
        // The hinge sits at x = 0.195, just inside the torso's side at 0.2, while the arm's centre
        // line runs at 0.24; with a radius of 0.05 the arm still meets the torso.
        const glm::vec3 shoulder = lumbar + up * (0.44f * s) + xAxis * (0.195f * s * side);
        const glm::vec3 armStart = shoulder + xAxis * (0.045f * s * side);
        const glm::vec3 elbow = armStart + upperArm * (0.29f * s);
        std::vector<MeshBuilder::Part> upper;
        a.Limb(upper, armStart, elbow, 0.05f * s);
        // Both sides pass the same mesh name, which fits because centring removes the sideways
        // offset and leaves the same shape for left and right.
        a.Part("UpperArm" + suffix, "upper_arm", upper, TowardsY(upperArm), torso, shoulder, -90.0f, 90.0f);
        // Taken straight after Part added the upper arm and before the lower arm joins the list: 3
        // for the left arm, 5 for the right.
        const int upperIndex = static_cast<int>(a.parts().size()) - 1;

        const glm::vec3 wrist = elbow + lowerArm * (0.24f * s);
        std::vector<MeshBuilder::Part> lower;
        a.Limb(lower, elbow, wrist, 0.042f * s);
        lower.push_back({MeshBuilder::Sphere(0.05f * s, 10, 6), Pose(wrist + lowerArm * (0.03f * s), kNoTurn), spec.jointColor});
        a.Part("LowerArm" + suffix, "lower_arm", lower, TowardsY(lowerArm), upperIndex, elbow, -90.0f, 30.0f);
    }
    for (const float side : {-1.0f, 1.0f}) {
        const std::string suffix = side < 0.0f ? "Left" : "Right";
        const glm::vec3 hip = at(0.09f * side, 0.0f, 0.0f);
        const glm::vec3 knee = hip + thigh * (0.43f * s);
        std::vector<MeshBuilder::Part> upper;
        a.Limb(upper, hip, knee, 0.07f * s);
        a.Part("UpperLeg" + suffix, "upper_leg", upper, TowardsY(thigh), 0, hip, -60.0f, 50.0f);
        const int upperIndex = static_cast<int>(a.parts().size()) - 1;

        const glm::vec3 ankle = knee + shin * (0.42f * s);
        std::vector<MeshBuilder::Part> lower;
        a.Limb(lower, knee, ankle, 0.055f * s);
        // The foot is placed without a turn, so it lies level in the seated pose although the shin
        // slopes; as a piece of the lower leg it moves rigidly with it and enlarges that part's
        // bounds.
        lower.push_back({MeshBuilder::Box(at(0.1f, 0.07f, 0.24f), 1), Pose(ankle + at(0.0f, -0.02f, 0.08f), kNoTurn),
                         spec.jointColor});
        a.Part("LowerLeg" + suffix, "lower_leg", lower, TowardsY(shin), upperIndex, knee, -50.0f, 60.0f);
    }

    DummyGeometry g;
    g.model = spec.name;
    g.parts = std::move(a.parts());
    std::vector<MeshBuilder::Part> seated;
    // Each mesh is centred on its own origin, so its recorded pose is needed to set it back in the
    // seated dummy. The loop reads g.parts because the list was just moved out of the assembly.
    for (const DummyGeometry::Part& p : g.parts) seated.push_back({p.mesh, Pose(p.position, p.rotation)});
    g.seated = MeshBuilder::Merge(seated, ModelMeshes::DummyMesh(spec.name, "seated"));
    return g;
}

}  // namespace engine
