/*
 * Generates basic solids and joins meshes into one. Boxes and planes are laid out as grids, the
 * ramp is a handful of polygons, and round shapes are profiles of rings revolved by Lathe; these
 * go through FlatBuilder, which gathers vertices, normals and indices and hands them to a Mesh at
 * the end. Wheel reuses the cylinder and turns it, while Merge works directly on finished meshes.
 * Winding and normals must agree throughout: Grid gets this from the order of its edges, Face from
 * a point inside the solid.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Raises a count that is too small and logs it instead of failing. Grid and Lathe divide by these
// counts, so zero must not reach them.
int AtLeast(int value, int minimum, const char* what) {
    if (value >= minimum) return value;
    Log::Line(std::string("MeshBuilder: ") + what + " " + std::to_string(value) + " is below " +
              std::to_string(minimum) + "; using " + std::to_string(minimum));
    return minimum;
}

// Collects flat faces: every face gets its own vertices with the face normal.
struct FlatBuilder {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<uint32_t> triangles;

    // A grid of nu x nv quads spanning origin + u and origin + v; it faces cross(u, v).
    void Grid(const glm::vec3& origin, const glm::vec3& u, const glm::vec3& v, int nu, int nv) {
        // The edges must not be parallel or zero, or there is no normal to normalise.
        const glm::vec3 normal = glm::normalize(glm::cross(u, v));
        const auto base = static_cast<uint32_t>(positions.size());
        for (int j = 0; j <= nv; ++j) {
            for (int i = 0; i <= nu; ++i) {
                positions.push_back(origin + u * (float(i) / nu) + v * (float(j) / nv));
                normals.push_back(normal);
            }
        }
        // Vertices lie row by row, nu + 1 to a row. With nu = 2 and base 0 a row is 3 long, so the
        // first quad has corners 0, 1, 3, 4 and gives triangles (0,1,4) and (0,4,3), both turning
        // from u towards v.
        const auto row = static_cast<uint32_t>(nu + 1);
        for (int j = 0; j < nv; ++j) {
            for (int i = 0; i < nu; ++i) {
                const uint32_t p00 = base + j * row + i, p10 = p00 + 1, p01 = p00 + row, p11 = p01 + 1;
                triangles.insert(triangles.end(), {p00, p10, p11, p00, p11, p01});
            }
        }
    }

    // A convex planar polygon, wound so that it faces away from interior.
    void Face(std::vector<glm::vec3> points, const glm::vec3& interior) {
        // The first three points set the plane, so they must not lie on one line. A negative dot
        // product means the normal points towards the interior; reversing the points then flips
        // the winding along with the normal.
        glm::vec3 normal = glm::cross(points[1] - points[0], points[2] - points[0]);
        if (glm::dot(normal, points[0] - interior) < 0.0f) {
            std::reverse(points.begin(), points.end());
            normal = -normal;
        }
        normal = glm::normalize(normal);
        const auto base = static_cast<uint32_t>(positions.size());
        for (const glm::vec3& p : points) {
            positions.push_back(p);
            normals.push_back(normal);
        }
        // A fan from the first point, valid because the polygon is convex: four points give
        // (0,1,2) and (0,2,3).
        for (uint32_t k = 1; k + 1 < points.size(); ++k) triangles.insert(triangles.end(), {base, base + k, base + k + 1});
    }

    // Moves the arrays out, so call it once, after the last face.
    std::shared_ptr<Mesh> Finish(std::string name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = std::move(name);
        mesh->SetPositions(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

// A ring of a surface of revolution about y: its height and radius.
struct Ring {
    float y;
    float radius;
};

// Revolves a profile from top to bottom about the y axis into flat facets;
// the shape must enclose the origin.
std::shared_ptr<Mesh> Lathe(const std::vector<Ring>& profile, int segments, std::string name) {
    FlatBuilder b;
    const auto at = [&](const Ring& r, int k) {
        // The modulo maps the last column back to angle 0, so the closing facet meets the first
        // one exactly, without a rounding gap.
        const float a = glm::two_pi<float>() * float(k % segments) / float(segments);
        return glm::vec3(r.radius * std::cos(a), r.y, r.radius * std::sin(a));
    };
    for (size_t j = 0; j + 1 < profile.size(); ++j) {
        const Ring& top = profile[j];
        const Ring& bottom = profile[j + 1];
        // Exact comparison works because callers give both rings of a cap the same height and
        // write the centre radius as a literal zero.
        if (top.y == bottom.y && (top.radius == 0.0f || bottom.radius == 0.0f)) {
            // A flat cap is one polygon: its vertices are shared by all its triangles.
            const Ring& rim = top.radius > 0.0f ? top : bottom;
            std::vector<glm::vec3> cap;
            for (int k = 0; k < segments; ++k) cap.push_back(at(rim, k));
            b.Face(std::move(cap), glm::vec3(0.0f));
            continue;
        }
        for (int k = 0; k < segments; ++k) {
            std::vector<glm::vec3> face;
            face.push_back(at(top, k));
            // A ring of radius zero is a single point. Adding it once makes the facet a triangle
            // instead of a quad with two equal corners, which would spoil the normal.
            if (top.radius > 0.0f) face.push_back(at(top, k + 1));
            face.push_back(at(bottom, k + 1));
            if (bottom.radius > 0.0f) face.push_back(at(bottom, k));
            // Every lathed shape is convex around the origin.
            b.Face(std::move(face), glm::vec3(0.0f));
        }
    }
    return b.Finish(std::move(name));
}

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Box(const glm::vec3& size, int segments) {
    segments = AtLeast(segments, 1, "box segments");
    FlatBuilder b;
    const glm::vec3 half = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        // The cyclic order keeps the axes right-handed: for axis 1 (y), a is z and c is x, and z
        // cross x is +y.
        const int a = (axis + 1) % 3, c = (axis + 2) % 3;
        glm::vec3 u(0.0f), v(0.0f);
        u[a] = size[a];
        v[c] = size[c];
        for (float sign : {1.0f, -1.0f}) {
            // Start at the lowest corner, then move only along the face's own axis to the chosen
            // side. With 4 segments the six faces come to 150 vertices and 192 triangles.
            glm::vec3 origin = -half;
            origin[axis] = sign * half[axis];
            // cross(e_a, e_c) is +e_axis: swap the edges for the face on the negative side.
            if (sign > 0) b.Grid(origin, u, v, segments, segments);
            else b.Grid(origin, v, u, segments, segments);
        }
    }
    return b.Finish("box");
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments) {
    segments = AtLeast(segments, 3, "cylinder segments");
    const float h = height * 0.5f;
    // Three bands: top cap, side, bottom cap. With 12 segments they take 12 + 48 + 12 = 72
    // vertices, since the side facets do not share theirs.
    return Lathe({{h, 0.0f}, {h, radius}, {-h, radius}, {-h, 0.0f}}, segments, "cylinder");
}

std::shared_ptr<Mesh> MeshBuilder::Wheel(float radius, float width, int segments) {
    auto mesh = Cylinder(radius, width, segments);
    // A quarter turn about z carries the y axis onto x.
    const auto turn = [](glm::vec3 p) { return glm::vec3(p.y, -p.x, p.z); };
    // This is a rotation, not a mirroring, so the triangle indices stay valid as they are. Normals
    // need the same turn as the positions.
    std::vector<glm::vec3> positions = mesh->positions(), normals = mesh->normals();
    for (glm::vec3& p : positions) p = turn(p);
    for (glm::vec3& n : normals) n = turn(n);
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->name = "wheel";
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings) {
    segments = AtLeast(segments, 3, "sphere segments");
    rings = AtLeast(rings, 2, "sphere rings");
    std::vector<Ring> profile;
    for (int j = 0; j <= rings; ++j) {
        const float a = glm::pi<float>() * float(j) / float(rings);
        // The pole radius is set to zero outright, as the sine of pi in floating point is not
        // exactly zero and Lathe tests for equality.
        profile.push_back({radius * std::cos(a), j == 0 || j == rings ? 0.0f : radius * std::sin(a)});
    }
    return Lathe(profile, segments, "sphere");
}

std::shared_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int segments) {
    segments = AtLeast(segments, 4, "capsule segments");
    // Half the length of the straight middle part. Radius 0.5 and height 2 give 0.5, so each cap
    // runs from 0.5 to 1 above or below the centre.
    const float straight = std::max(0.0f, height * 0.5f - radius);
    // A cap spans a quarter circle, so a quarter of the segments around keeps its facets about as
    // tall as they are wide at the rim: 12 segments give 3 rings.
    const int capRings = std::max(2, segments / 4);
    std::vector<Ring> profile;
    for (int j = 0; j <= capRings; ++j) {
        const float a = glm::half_pi<float>() * float(j) / float(capRings);
        profile.push_back({straight + radius * std::cos(a), j == 0 ? 0.0f : radius * std::sin(a)});
    }
    // Runs backwards so that the profile continues downwards. The last ring above and the first
    // one here both have the full radius, and the band between them is the straight side.
    for (int j = capRings; j >= 0; --j) {
        const float a = glm::half_pi<float>() * float(j) / float(capRings);
        profile.push_back({-straight - radius * std::cos(a), j == 0 ? 0.0f : radius * std::sin(a)});
    }
    return Lathe(profile, segments, "capsule");
}

std::shared_ptr<Mesh> MeshBuilder::Plane(float width, float depth, int segments) {
    segments = AtLeast(segments, 1, "plane segments");
    FlatBuilder b;
    // cross(z, x) is +y: the plane faces up.
    b.Grid({-width * 0.5f, 0.0f, -depth * 0.5f}, {0.0f, 0.0f, depth}, {width, 0.0f, 0.0f}, segments, segments);
    return b.Finish("plane");
}

std::shared_ptr<Mesh> MeshBuilder::Ramp(const glm::vec3& size) {
    FlatBuilder b;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 frontL(-h.x, -h.y, -h.z), frontR(h.x, -h.y, -h.z);
    const glm::vec3 backBottomL(-h.x, -h.y, h.z), backBottomR(h.x, -h.y, h.z);
    const glm::vec3 backTopL(-h.x, h.y, h.z), backTopR(h.x, h.y, h.z);
    // The centroid of the wedge's triangular cross-section.
    const glm::vec3 interior(0.0f, -size.y / 6.0f, size.z / 6.0f);
    // Corners are listed in order around each face; either direction will do, because Face turns
    // them outwards. The five faces use 18 vertices and 8 triangles.
    b.Face({frontL, frontR, backBottomR, backBottomL}, interior);
    b.Face({backBottomL, backBottomR, backTopR, backTopL}, interior);
    b.Face({frontL, backTopL, backTopR, frontR}, interior);
    b.Face({frontL, backBottomL, backTopL}, interior);
    b.Face({frontR, backTopR, backBottomR}, interior);
    return b.Finish("ramp");
}

std::shared_ptr<Mesh> MeshBuilder::Merge(const std::vector<Part>& parts, std::string name) {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec4> colors;
    std::vector<uint32_t> triangles;
    for (const Part& part : parts) {
        if (!part.mesh) {
            Log::Line("MeshBuilder: a part of \"" + name + "\" has no mesh; skipped");
            continue;
        }
        const Mesh& m = *part.mesh;
        // Indices of a part count from its own first vertex, so they are shifted by the vertices
        // already collected.
        const auto base = static_cast<uint32_t>(positions.size());
        // The inverse transpose keeps normals perpendicular under uneven scaling. Scaling x by 2
        // turns the surface direction (1,-1,0) into (2,-1,0) and the normal (1,1,0) into
        // (0.5,1,0), whose dot product is still 0. The transform must be invertible.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.0f;
        for (size_t i = 0; i < m.vertexCount(); ++i) {
            positions.push_back(glm::vec3(part.transform * glm::vec4(m.positions()[i], 1.0f)));
            const glm::vec3 n = i < m.normals().size() ? normalMatrix * m.normals()[i] : glm::vec3(0, 1, 0);
            normals.push_back(glm::normalize(n));
            // A part without colours counts as white, so the merged mesh has one colour for each
            // vertex even when parts differ.
            colors.push_back(part.color * (m.colors().empty() ? glm::vec4(1.0f) : m.colors()[i]));
        }
        for (size_t t = 0; t + 2 < m.triangles().size(); t += 3) {
            const uint32_t a = m.triangles()[t], b = m.triangles()[t + 1], c = m.triangles()[t + 2];
            // A mirroring transform turns the winding inside out: undo it.
            if (mirrored) triangles.insert(triangles.end(), {base + a, base + c, base + b});
            else triangles.insert(triangles.end(), {base + a, base + b, base + c});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

}  // namespace engine
