/*
 * Cuts the face of a box into outlines and gives each the full thickness. Brick courses are laid
 * out directly as boxes, while chunks and shards first scatter seeds and then share CutCells,
 * which clips the face down to one convex cell per seed. One generator is passed by reference
 * through all the steps, so an extra random draw changes the pieces after it. Outlines run
 * counter-clockwise, which the area, the normals and the triangle order rely on.
 */
#include "platform/fracture/FractureCutter.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/MeshBuilder.h"

namespace engine {

namespace {

using Polygon = std::vector<glm::vec2>;

// Uniform in [a, b) from the cutter's own generator, so that a wall's pieces
// do not depend on the game's random source.
float Uniform(std::mt19937& rng, float a, float b) {
    return a + (b - a) * static_cast<float>(static_cast<double>(rng()) / 4294967296.0);
}

// Pieces of count split as evenly as they go over rows.
std::vector<int> PiecesPerRow(int count, int rows) {
    // The first count % rows rows take one extra: 10 pieces over 3 rows give 4, 3, 3.
    std::vector<int> perRow(static_cast<size_t>(rows), count / rows);
    for (int i = 0; i < count % rows; ++i) ++perRow[static_cast<size_t>(i)];
    return perRow;
}

// Rows for count pieces about aspect times as wide as high on a width x height face.
int RowsFor(int count, float width, float height, float aspect) {
    // A piece is width * rows / count wide and height / rows high; setting that ratio to aspect
    // and solving for rows gives the root. For 24 bricks on a 4 x 3 face with aspect 2 it is
    // sqrt(36) = 6 rows of 4, each brick 1 x 0.5. The clamp leaves no row empty.
    const int rows = static_cast<int>(std::lround(std::sqrt(aspect * height * count / width)));
    return std::clamp(rows, 1, count);
}

// A shade of grey for a piece: neighbouring chunks and bricks differ a little.
glm::vec4 Shade(std::mt19937& rng, float variation) {
    const float v = 1.0f - Uniform(rng, 0.0f, variation);
    return {v, v, v, 1.0f};
}

std::shared_ptr<Mesh> Tinted(std::shared_ptr<Mesh> mesh, const glm::vec4& color) {
    return MeshBuilder::Merge({{std::move(mesh), glm::mat4(1.0f), color}}, "fracture piece");
}

std::vector<FracturePiece> CutBricks(const glm::vec3& size, int count, std::mt19937& rng) {
    constexpr float kJoint = 0.008f;  // the mortar line drawn between bricks, metres
    const int rows = RowsFor(count, size.x, size.y, 2.0f);
    const std::vector<int> perRow = PiecesPerRow(count, rows);
    const float rowHeight = size.y / static_cast<float>(rows);
    std::vector<FracturePiece> pieces;
    for (int r = 0; r < rows; ++r) {
        const int n = perRow[static_cast<size_t>(r)];
        // Every other course starts and ends with a half brick.
        std::vector<float> widths;
        // With four bricks on a 3 m course, full is 1 and the widths are 0.5, 1, 1, 0.5, which
        // still add up to 3. A single brick would divide by zero here.
        if (r % 2 == 1 && n >= 3) {
            const float full = size.x / static_cast<float>(n - 1);
            widths.assign(static_cast<size_t>(n), full);
            widths.front() = widths.back() = full * 0.5f;
        } else {
            widths.assign(static_cast<size_t>(n), size.x / static_cast<float>(n));
        }
        float x = -size.x * 0.5f;
        const float y = -size.y * 0.5f + rowHeight * (static_cast<float>(r) + 0.5f);
        for (float w : widths) {
            FracturePiece piece;
            piece.center = {x + w * 0.5f, y, 0.0f};
            piece.boxSize = {w, rowHeight, size.z};
            piece.volume = w * rowHeight * size.z;
            // Only the drawn mesh shrinks to show the joint; boxSize and volume keep the full
            // brick. The lower bound keeps tiny bricks from getting a zero or negative edge.
            const glm::vec3 drawn = glm::max(piece.boxSize - glm::vec3(kJoint, kJoint, 0.0f), glm::vec3(0.001f));
            piece.mesh = Tinted(MeshBuilder::Box(drawn), Shade(rng, 0.18f));
            pieces.push_back(std::move(piece));
            x += w;
        }
    }
    return pieces;
}

// The part of a convex polygon on the side of the line through mid, with
// normal n, where dot(p - mid, n) <= 0.
Polygon ClipHalfPlane(const Polygon& polygon, const glm::vec2& mid, const glm::vec2& n) {
    // Where an edge changes sides the crossing point is added: distances -1 and 3 put it a quarter
    // of the way from a to b. A corner exactly on the line is kept by the first test, and the
    // strict signs in the second stop it from being added twice.
    Polygon out;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2& a = polygon[i];
        const glm::vec2& b = polygon[(i + 1) % polygon.size()];
        const float da = glm::dot(a - mid, n);
        const float db = glm::dot(b - mid, n);
        if (da <= 0.0f) out.push_back(a);
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

// Area centroid and area of a counter-clockwise polygon.
glm::vec2 Centroid(const Polygon& polygon, float& area) {
    // For the unit square from (0,0) the crosses are 0, 1, 1, 0, so twiceArea is 2, sum is (3,3)
    // and the centroid is (3,3) / 6 = (0.5,0.5). Without area the first corner is returned instead
    // of dividing by zero.
    glm::vec2 sum{0.0f};
    float twiceArea = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2& a = polygon[i];
        const glm::vec2& b = polygon[(i + 1) % polygon.size()];
        const float cross = a.x * b.y - b.x * a.y;
        twiceArea += cross;
        sum += (a + b) * cross;
    }
    area = twiceArea * 0.5f;
    return area > 0.0f ? sum / (3.0f * twiceArea) : polygon.front();
}

// A flat-shaded slab of the polygon (around the origin), thickness along z.
std::shared_ptr<Mesh> Prism(const Polygon& polygon, float thickness, const glm::vec4& color) {
    const float h = thickness * 0.5f;
    std::vector<glm::vec3> positions, normals;
    std::vector<uint32_t> triangles;
    // Each face gets its own copies of the corners, so normals are not shared across edges. The
    // fan from the first corner is right only for convex rings.
    auto face = [&](const std::vector<glm::vec3>& ring, const glm::vec3& normal) {
        const auto base = static_cast<uint32_t>(positions.size());
        for (const glm::vec3& p : ring) {
            positions.push_back(p);
            normals.push_back(normal);
        }
        for (uint32_t i = 1; i + 1 < ring.size(); ++i) triangles.insert(triangles.end(), {base, base + i, base + i + 1});
    };
    std::vector<glm::vec3> front, back;
    for (const glm::vec2& p : polygon) front.emplace_back(p.x, p.y, h);
    // Reversed, so the back face runs counter-clockwise when seen from behind.
    for (auto it = polygon.rbegin(); it != polygon.rend(); ++it) back.emplace_back(it->x, it->y, -h);
    face(front, {0.0f, 0.0f, 1.0f});
    face(back, {0.0f, 0.0f, -1.0f});
    for (size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2& a = polygon[i];
        const glm::vec2& b = polygon[(i + 1) % polygon.size()];
        const glm::vec2 edge = b - a;
        if (glm::length(edge) < 1e-6f) continue;
        // For a counter-clockwise outline this points outwards: a bottom edge along +x gives
        // (0,-1).
        const glm::vec2 out = glm::normalize(glm::vec2(edge.y, -edge.x));
        face({{a.x, a.y, h}, {a.x, a.y, -h}, {b.x, b.y, -h}, {b.x, b.y, h}}, {out.x, out.y, 0.0f});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "fracture piece";
    // Colours come first because positions.size() is needed before positions is moved away.
    mesh->SetColors(std::vector<glm::vec4>(positions.size(), color));
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// Jittered rows of seeds: irregular slabs of about equal size.
std::vector<glm::vec2> ChunkSeeds(const glm::vec3& size, int count, std::mt19937& rng) {
    const int rows = RowsFor(count, size.x, size.y, 1.0f);
    const std::vector<int> perRow = PiecesPerRow(count, rows);
    const float rowHeight = size.y / static_cast<float>(rows);
    std::vector<glm::vec2> seeds;
    for (int r = 0; r < rows; ++r) {
        const int n = perRow[static_cast<size_t>(r)];
        const float cell = size.x / static_cast<float>(n);
        for (int k = 0; k < n; ++k) {
            // The jitter keeps a seed between 0.15 and 0.85 of its own cell, so neighbours in a
            // row stay at least 0.3 of a cell apart.
            seeds.emplace_back(-size.x * 0.5f + cell * (static_cast<float>(k) + 0.5f + Uniform(rng, -0.35f, 0.35f)),
                               -size.y * 0.5f + rowHeight * (static_cast<float>(r) + 0.5f + Uniform(rng, -0.35f, 0.35f)));
        }
    }
    return seeds;
}

// Seeds on rings round the middle, denser outwards: long splinters radiating
// from the centre like a shattered pane.
std::vector<glm::vec2> ShardSeeds(const glm::vec3& size, int count, std::mt19937& rng) {
    std::vector<glm::vec2> seeds{{Uniform(rng, -0.02f, 0.02f) * size.x, Uniform(rng, -0.02f, 0.02f) * size.y}};
    const int rest = count - 1;
    if (rest <= 0) return seeds;
    // Each ring takes a share in proportion to its number and the last takes what rounding left
    // over. For count 28, 27 seeds go to 3 rings with a weightSum of 6: 4, 9 and 14.
    const int rings = std::clamp(static_cast<int>(std::lround(std::sqrt(rest / 3.0))), 1, rest);
    const int weightSum = rings * (rings + 1) / 2;
    int placed = 0;
    for (int k = 1; k <= rings; ++k) {
        const int n = k == rings ? rest - placed : std::max(1, rest * k / weightSum);
        placed += n;
        const float radius = 0.95f * std::pow(static_cast<float>(k) / static_cast<float>(rings), 0.8f);
        const float turn = Uniform(rng, 0.0f, 6.2831853f);
        for (int i = 0; i < n; ++i) {
            const float angle = turn + 6.2831853f * (static_cast<float>(i) + Uniform(rng, -0.3f, 0.3f)) / static_cast<float>(n);
            const float r = radius * Uniform(rng, 0.85f, 1.0f);
            seeds.emplace_back(std::cos(angle) * r * size.x * 0.5f, std::sin(angle) * r * size.y * 0.5f);
        }
    }
    return seeds;
}

// The Voronoi cells of the seeds inside the face, each a slab through the thickness.
std::vector<FracturePiece> CutCells(const glm::vec3& size, const std::vector<glm::vec2>& seeds, float shadeVariation,
                                    std::mt19937& rng) {
    const Polygon face{{-size.x * 0.5f, -size.y * 0.5f},
                       {size.x * 0.5f, -size.y * 0.5f},
                       {size.x * 0.5f, size.y * 0.5f},
                       {-size.x * 0.5f, size.y * 0.5f}};
    std::vector<FracturePiece> pieces;
    for (size_t i = 0; i < seeds.size(); ++i) {
        Polygon cell = face;
        for (size_t j = 0; j < seeds.size() && cell.size() >= 3; ++j) {
            if (i == j || seeds[i] == seeds[j]) continue;
            // The normal points from seed i to seed j, so the half nearer to seed i is kept.
            cell = ClipHalfPlane(cell, (seeds[i] + seeds[j]) * 0.5f, seeds[j] - seeds[i]);
        }
        float area = 0.0f;
        if (cell.size() < 3) continue;
        const glm::vec2 c = Centroid(cell, area);
        if (area <= 0.0f) continue;
        // Prism builds round the origin, so the cell is moved there and its place is kept in
        // center.
        for (glm::vec2& p : cell) p -= c;
        FracturePiece piece;
        piece.center = {c.x, c.y, 0.0f};
        piece.volume = area * size.z;
        piece.mesh = Prism(cell, size.z, Shade(rng, shadeVariation));
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

}  // namespace

std::vector<FracturePiece> FractureCutter::Cut(FracturePattern pattern, const glm::vec3& size, int count,
                                               uint32_t seed) {
    count = std::max(count, 1);
    std::mt19937 rng(seed);
    switch (pattern) {
        case FracturePattern::Bricks: return CutBricks(size, count, rng);
        // The seeds are drawn before CutCells begins, so the shades come later in the random
        // sequence. Shards have no variation and stay white.
        case FracturePattern::Chunks: return CutCells(size, ChunkSeeds(size, count, rng), 0.2f, rng);
        case FracturePattern::Shards: return CutCells(size, ShardSeeds(size, count, rng), 0.0f, rng);
    }
    return {};
}

}  // namespace engine
