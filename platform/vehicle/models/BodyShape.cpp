/*
 * Turns a car's parameters into a surface that can be asked for points and meshed. The constructor
 * works in a fixed order: it limits the parameters, places the landmarks, samples and smooths the
 * top and underside tables, derives the end radii from them, and last spaces the mesh columns. The
 * other methods are const and only read these results. Top, Bottom and HalfWidth describe the
 * plain section, At rounds its edges, OnFace converts metres on a face to At's shares, and
 * BuildMesh calls At for each vertex and joins the points into triangles.
 */
#include "platform/vehicle/models/BodyShape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Pulls a spec value into its sensible range, saying so when it was outside.
void Keep(const std::string& model, const char* what, float& value, float lo, float hi) {
    const float kept = std::clamp(value, lo, hi);
    if (kept == value) return;
    Log::Line("BodyShape: " + model + ": " + what + " " + std::to_string(value) + " is outside " +
              std::to_string(lo) + ".." + std::to_string(hi) + "; using " + std::to_string(kept));
    value = kept;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

BodyShape::BodyShape(const CarModelParams& spec) : spec_(spec) {
    CarModelParams& s = spec_;
    const std::string& m = s.name;
    // The order of these calls matters, because later limits use values already kept. A length of
    // 4.5 and a wheel radius of 0.3, for example, limit the wheelbase to 4.5 - 0.6 - 0.3 = 3.6.
    // The kept values land in spec_, so spec() returns them and not the caller's.
    Keep(m, "length", s.length, 2.5f, 7.0f);
    Keep(m, "width", s.width, 1.2f, 2.6f);
    Keep(m, "height", s.height, 0.9f, 2.6f);
    Keep(m, "ground clearance", s.groundClearance, 0.05f, 0.5f);
    Keep(m, "wheel radius", s.wheelRadius, 0.2f, 0.6f);
    Keep(m, "wheel width", s.wheelWidth, 0.1f, 0.45f);
    Keep(m, "wheelbase", s.wheelbase, 1.5f, s.length - 2.0f * s.wheelRadius - 0.3f);
    // How far the axles may shift before a wheel comes within 0.1 m of an end. Length 4.5,
    // wheelbase 2.6 and wheel radius 0.3 leave 0.95 - 0.3 - 0.1 = 0.55 either way.
    const float overhang = 0.5f * (s.length - s.wheelbase) - s.wheelRadius - 0.1f;
    Keep(m, "axle offset", s.axleOffset, -overhang, overhang);
    Keep(m, "track", s.track, 1.0f, s.width - s.wheelWidth);
    Keep(m, "corner radius", s.cornerRadius, 0.03f, 0.3f);
    Keep(m, "tumblehome", s.tumblehome, 0.0f, s.width * 0.25f);
    Keep(m, "nose taper", s.noseTaper, 0.0f, s.width * 0.15f);
    // Staying 0.05 m under the roof gives both window slopes a positive rise, and keeps the
    // divisor height - beltHeight in HalfWidth above zero.
    const float lowest = s.groundClearance + 0.15f, highest = s.height - 0.05f;
    for (auto [what, value] : {std::pair<const char*, float*>{"nose height", &s.noseHeight},
                               {"cowl height", &s.cowlHeight},
                               {"deck height", &s.deckHeight},
                               {"tail height", &s.tailHeight},
                               {"belt height", &s.beltHeight}}) {
        Keep(m, what, *value, lowest, highest);
    }
    Keep(m, "bonnet length", s.bonnetLength, 0.3f, s.length - 1.2f);
    Keep(m, "boot length", s.bootLength, 0.02f, s.length - s.bonnetLength - 0.6f);
    Keep(m, "windscreen angle", s.windscreenAngle, 10.0f, 85.0f);
    Keep(m, "rear window angle", s.rearWindowAngle, 10.0f, 88.0f);

    front_ = 0.5f * s.length;
    back_ = -front_;
    cowlZ_ = front_ - s.bonnetLength;
    // A pane's run along z is its rise divided by the tangent of its angle: a rise of 0.5 m at 45
    // degrees puts the top 0.5 m behind the cowl.
    windscreenTopZ_ = cowlZ_ - (s.height - s.cowlHeight) / std::tan(glm::radians(s.windscreenAngle));
    deckZ_ = back_ + s.bootLength;
    roofEndZ_ = deckZ_ + (s.height - s.deckHeight) / std::tan(glm::radians(s.rearWindowAngle));
    if (windscreenTopZ_ - roofEndZ_ < 0.2f) {
        Log::Line("BodyShape: " + m + ": the roof is shorter than 0.2 m; the rear window is made steeper");
        // The rear window's top gives way first, but stays 0.02 m ahead of its base. Only if the
        // roof is still too short does the windscreen's top move forward, pushing the cowl ahead
        // of it. With the deck at -1.5, a roof end of 0.1 and a windscreen top of 0.2, the roof
        // end moves to 0 and the rest stays.
        roofEndZ_ = std::max(deckZ_ + 0.02f, windscreenTopZ_ - 0.2f);
        windscreenTopZ_ = std::max(windscreenTopZ_, roofEndZ_ + 0.2f);
        cowlZ_ = std::max(cowlZ_, windscreenTopZ_ + 0.02f);
    }
    frontAxleZ_ = s.axleOffset + 0.5f * s.wheelbase;
    rearAxleZ_ = s.axleOffset - 0.5f * s.wheelbase;
    archRadius_ = s.wheelRadius + 0.05f;

    // Rounding up and then dividing the length evenly puts the last sample on the nose, with a
    // step no longer than about kStep.
    const int samples = static_cast<int>(std::ceil((front_ - back_) / kStep)) + 1;
    const float step = (front_ - back_) / float(samples - 1);
    const std::pair<float, float> silhouette[] = {{back_, s.tailHeight}, {deckZ_, s.deckHeight},
                                                  {roofEndZ_, s.height}, {windscreenTopZ_, s.height},
                                                  {cowlZ_, s.cowlHeight}, {front_, s.noseHeight}};
    std::vector<float> top(samples), bottom(samples);
    for (int i = 0; i < samples; ++i) {
        const float z = back_ + step * float(i);
        size_t seg = 0;
        while (seg + 2 < std::size(silhouette) && z > silhouette[seg + 1].first) ++seg;
        const auto [za, ya] = silhouette[seg];
        const auto [zb, yb] = silhouette[seg + 1];
        // The silhouette is a polyline from tail to nose. A segment without length takes its far
        // end's height, which avoids a division by zero.
        top[i] = zb > za ? Lerp(ya, yb, std::clamp((z - za) / (zb - za), 0.0f, 1.0f)) : yb;

        // The underside rises a little under the nose and the tail, and over the wheels.
        float y = s.groundClearance;
        const float nose = z - (front_ - 0.35f), tail = (back_ + 0.35f) - z;
        // The lift grows with the square of the distance: 1.5 cm halfway into the last 0.35 m of
        // the nose and 6 cm at its tip. The tail reaches 8 cm.
        if (nose > 0.0f) y += 0.06f * (nose / 0.35f) * (nose / 0.35f);
        if (tail > 0.0f) y += 0.08f * (tail / 0.35f) * (tail / 0.35f);
        for (float axle : {frontAxleZ_, rearAxleZ_}) {
            const float d = z - axle;
            // The arch is the upper half of a circle round the hub, which sits one wheel radius
            // above the ground. For a radius of 0.3 the underside over the hub is at 0.3 + 0.35 =
            // 0.65.
            if (std::abs(d) < archRadius_) y = std::max(y, s.wheelRadius + std::sqrt(archRadius_ * archRadius_ - d * d));
        }
        bottom[i] = y;
    }
    // The underside below gets a narrower window than the top, since a wide average would flatten
    // the wheel arches.
    top_ = Smoothed(top, 0.12f);
    bottom_ = Smoothed(bottom, 0.05f);

    float thinnest = 1e9f;
    for (int i = 0; i < samples; ++i) thinnest = std::min(thinnest, top_[i] - bottom_[i]);
    // This only logs; the shape is left as it is.
    if (thinnest < 0.06f) {
        Log::Line("BodyShape: " + m + ": the body is only " + std::to_string(thinnest) +
                  " m thick over the wheels; raise the bonnet or shrink the wheels");
    }
    // The nose and the tail are rounded no more than their sections allow.
    frontRadius_ = std::min(SectionRadius(front_ - s.cornerRadius), std::max(0.03f, front_ - frontAxleZ_ - archRadius_));
    // SectionRadius reads the smoothed tables, so the radii cannot be set earlier. The second
    // limit ends the rounding before the wheel arch, though it does not fall below 0.03 m.
    backRadius_ = std::min(SectionRadius(back_ + s.cornerRadius), std::max(0.03f, rearAxleZ_ - archRadius_ - back_));

    // Columns closer together where the silhouette is steep and in the rounded
    // ends, so that every face of the mesh gets edges of about kEdge. Nothing
    // crowds them more than 2.2 times, or the flat sides beside a steep arch end
    // would get slivers; the slopes themselves take longer, still fat, triangles.
    std::vector<float> along(samples, 0.0f);
    for (int i = 1; i < samples; ++i) {
        const float slope = std::max(std::abs(top_[i] - top_[i - 1]), std::abs(bottom_[i] - bottom_[i - 1])) / step;
        const float z = back_ + step * (float(i) - 0.5f);
        const bool rounded = z > front_ - frontRadius_ || z < back_ + backRadius_;
        // along is a running length in which difficult stretches count for more. A stretch of 0.3
        // m adds 0.3 where it is flat, at least 0.54 in a rounded end and at most 0.66 on a steep
        // slope.
        along[i] = along[i - 1] + step * std::max(std::min(std::sqrt(1.0f + slope * slope), 2.2f), rounded ? 1.8f : 1.0f);
    }
    const int count = std::max(8, static_cast<int>(std::lround(along.back() / kEdge)));
    columns_.resize(count + 1);
    // Reads the table backwards: column k goes where along reaches k / count of its total. The
    // targets only grow, so i carries on from the previous column.
    for (int k = 0, i = 1; k <= count; ++k) {
        const float target = along.back() * float(k) / float(count);
        while (i + 1 < samples && along[i] < target) ++i;
        const float t = along[i] > along[i - 1] ? (target - along[i - 1]) / (along[i] - along[i - 1]) : 0.0f;
        columns_[k] = back_ + step * (float(i - 1) + std::clamp(t, 0.0f, 1.0f));
    }
    // Interpolation may miss the ends by a rounding error, while the end caps are built at exactly
    // back_ and front_.
    columns_.front() = back_;
    columns_.back() = front_;
}

std::vector<float> BodyShape::Smoothed(const std::vector<float>& table, float halfWindow) const {
    const int n = static_cast<int>(table.size());
    const int w = std::max(1, static_cast<int>(halfWindow / kStep));
    // With running sums, each average costs one subtraction however wide the window is.
    std::vector<float> prefix(n + 1, 0.0f);
    for (int i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + table[i];
    std::vector<float> out(n);
    for (int i = 0; i < n; ++i) {
        // The window shrinks at the ends so that the end values stay put.
        const int half = std::min({w, i, n - 1 - i});
        // At i = 1 half is 1, so this is (prefix[3] - prefix[0]) / 3, the mean of the first three
        // entries.
        out[i] = (prefix[i + half + 1] - prefix[i - half]) / float(2 * half + 1);
    }
    return out;
}

float BodyShape::Sample(const std::vector<float>& table, float z) const {
    // A z beyond the body reads the nearest end's value.
    const float f = std::clamp((z - back_) / (front_ - back_), 0.0f, 1.0f) * float(table.size() - 1);
    // Leaves room for entry i + 1: at the nose f is size - 1, so i becomes size - 2 and the
    // fraction 1, which yields the last entry.
    const size_t i = std::min(static_cast<size_t>(f), table.size() - 2);
    return Lerp(table[i], table[i + 1], f - float(i));
}

float BodyShape::Top(float z) const { return Sample(top_, z); }

float BodyShape::Bottom(float z) const { return Sample(bottom_, z); }

float BodyShape::HalfWidth(float y, float z) const {
    const CarModelParams& s = spec_;
    float hw = 0.5f * s.width;
    const float nose = z - (front_ - 0.6f), tail = (back_ + 0.5f) - z;
    if (nose > 0.0f) hw -= s.noseTaper * (nose / 0.6f) * (nose / 0.6f);
    if (tail > 0.0f) hw -= 0.5f * s.noseTaper * (tail / 0.5f) * (tail / 0.5f);
    // Above the belt the sides lean in linearly. With the belt at 0.9, the roof at 1.4 and a
    // tumblehome of 0.2, a height of 1.15 takes 0.1 m off each side.
    if (y > s.beltHeight) hw -= s.tumblehome * std::min(1.0f, (y - s.beltHeight) / (s.height - s.beltHeight));
    return hw;
}

float BodyShape::SectionRadius(float z) const {
    // Two radii take up at most 0.84 of the section's height, so while the top lies above the
    // underside, At can clamp y between y0 + r and y1 - r with its bounds in order.
    return std::min(spec_.cornerRadius, 0.42f * (Top(z) - Bottom(z)));
}

BodyShape::Point BodyShape::At(float z, float fy, float fx) const {
    // The section is taken at zi, where the end rounding starts, and the rounding itself carries
    // the surface on to the nose or tail. Between the two ends zi equals z, the offset along z is
    // zero, and the choice of rz has no effect.
    const float zi = std::clamp(z, back_ + backRadius_, front_ - frontRadius_);
    const float rz = z >= zi ? frontRadius_ : backRadius_;
    const float r = SectionRadius(zi);
    const float y0 = Bottom(zi), y1 = Top(zi);
    const float y = Lerp(y0, y1, fy);
    const float yi = std::clamp(y, y0 + r, y1 - r);
    const float hw = HalfWidth(yi, zi);
    const float x = fx * hw;
    // (xi, yi, zi) is the nearest point of a core shrunk by the radii. On a flat side x is hw and
    // xi is hw - r, so the offset is (1, 0, 0) and the point comes back to hw.
    const float xi = std::clamp(x, -(hw - r), hw - r);
    // The offset from the inner core, in units of the rounding radii: an
    // ellipsoid corner where the ends are rounded differently from the sides.
    glm::vec3 s((x - xi) / r, (y - yi) / r, (z - zi) / rz);
    const float len = glm::length(s);
    // Box coordinates inside the core have no direction outward, so they get an upward one instead
    // of a division by zero.
    s = len > 1e-6f ? s / len : glm::vec3(0.0f, 1.0f, 0.0f);
    // The normal divides by the radii once more, because an ellipsoid's normal follows its
    // gradient and not the line from its centre.
    return {glm::vec3(xi + s.x * r, yi + s.y * r, zi + s.z * rz), glm::normalize(glm::vec3(s.x / r, s.y / r, s.z / rz))};
}

BodyShape::Point BodyShape::OnFace(Face face, float p, float c) const {
    // Uses the same zi as At, so the height given in metres is the one At gets back from its Lerp,
    // before rounding.
    const auto share = [&](float z, float y) {
        const float zi = std::clamp(z, back_ + backRadius_, front_ - frontRadius_);
        return (y - Bottom(zi)) / (Top(zi) - Bottom(zi));
    };
    switch (face) {
        case Face::Left: return At(p, share(p, c), -1.0f);
        case Face::Right: return At(p, share(p, c), 1.0f);
        case Face::Bottom: return At(p, 0.0f, c);
        case Face::Top: return At(p, 1.0f, c);
        case Face::Back: return At(back_, share(back_, c), p);
        case Face::Front: return At(front_, share(front_, c), p);
    }
    return At(p, 1.0f, c);
}

// Vertices are made first, ring by ring, and then zipped to the next ring. The two ends are closed
// with grids that reuse the outer rings' vertices, so there is no seam between faces.
std::shared_ptr<Mesh> BodyShape::BuildMesh(const Paint& paint, std::string name, const Opening& opening) const {
    std::vector<glm::vec3> positions, outward;
    std::vector<glm::vec4> colors;
    std::vector<bool> open;
    const auto add = [&](float z, float fy, float fx, Face face, glm::vec2 coords) {
        const Point p = At(z, fy, fx);
        positions.push_back(p.position);
        outward.push_back(p.normal);
        colors.push_back(paint(face, coords));
        open.push_back(opening && opening(face, coords));
        return static_cast<uint32_t>(positions.size() - 1);
    };
    const auto sectionY = [&](float z, float fy) {
        const float zi = std::clamp(z, back_ + backRadius_, front_ - frontRadius_);
        return Lerp(Bottom(zi), Top(zi), fy);
    };
    const auto rowsAt = [&](float z) {
        const float zi = std::clamp(z, back_ + backRadius_, front_ - frontRadius_);
        // Neighbouring columns can differ in row count, which is why the sides need zip and not a
        // plain grid.
        return std::max(1, static_cast<int>(std::lround((Top(zi) - Bottom(zi)) / kEdge)));
    };
    const int nx = std::max(6, static_cast<int>(std::lround(spec_.width / kEdge)));
    const auto fxAt = [&](int i) { return -1.0f + 2.0f * float(i) / float(nx); };

    // Each column's ring: the underside and the top left to right, the sides bottom to top.
    struct Ring {
        std::vector<uint32_t> bottom, top, left, right;
    };
    std::vector<Ring> rings(columns_.size());
    for (size_t k = 0; k < columns_.size(); ++k) {
        const float z = columns_[k];
        Ring& ring = rings[k];
        for (int i = 0; i <= nx; ++i) ring.bottom.push_back(add(z, 0.0f, fxAt(i), Face::Bottom, {z, fxAt(i)}));
        for (int i = 0; i <= nx; ++i) ring.top.push_back(add(z, 1.0f, fxAt(i), Face::Top, {z, fxAt(i)}));
        const int rows = rowsAt(z);
        // The corner vertices are shared with the underside and top rows, so paint and opening see
        // them as Bottom or Top and not as a side.
        ring.left.push_back(ring.bottom.front());
        ring.right.push_back(ring.bottom.back());
        for (int j = 1; j < rows; ++j) {
            const float fy = float(j) / float(rows);
            ring.left.push_back(add(z, fy, -1.0f, Face::Left, {z, sectionY(z, fy)}));
            ring.right.push_back(add(z, fy, 1.0f, Face::Right, {z, sectionY(z, fy)}));
        }
        ring.left.push_back(ring.top.front());
        ring.right.push_back(ring.top.back());
    }

    std::vector<uint32_t> triangles;
    const auto triangle = [&](uint32_t a, uint32_t b, uint32_t c) {
        // One vertex outside the opening is enough to keep the triangle, so a cut follows the mesh
        // edges and not the exact outline.
        if (open[a] && open[b] && open[c]) return;
        const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The analytic normals say which way is out; the zip's own order need not.
        if (glm::dot(n, outward[a] + outward[b] + outward[c]) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    };
    // Triangles between two polylines with their ends joined, advancing along
    // whichever gives the shorter new edge.
    const auto zip = [&](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        size_t i = 0, j = 0;
        while (i + 1 < a.size() || j + 1 < b.size()) {
            // Once b is used up only a can advance, and the other way round. Lines of 3 and 5
            // points take 2 + 4 = 6 steps, with one triangle offered at each.
            bool alongA = j + 1 >= b.size();
            if (i + 1 < a.size() && j + 1 < b.size()) {
                alongA = glm::distance(positions[a[i + 1]], positions[b[j]]) <=
                         glm::distance(positions[a[i]], positions[b[j + 1]]);
            }
            if (alongA) {
                triangle(a[i], a[i + 1], b[j]);
                ++i;
            } else {
                triangle(a[i], b[j + 1], b[j]);
                ++j;
            }
        }
    };
    for (size_t k = 0; k + 1 < rings.size(); ++k) {
        zip(rings[k].bottom, rings[k + 1].bottom);
        zip(rings[k].top, rings[k + 1].top);
        zip(rings[k].left, rings[k + 1].left);
        zip(rings[k].right, rings[k + 1].right);
    }

    // The nose and the tail: a grid whose border is the end ring.
    for (const bool atFront : {false, true}) {
        const Ring& ring = atFront ? rings.back() : rings.front();
        const float z = atFront ? front_ : back_;
        const Face face = atFront ? Face::Front : Face::Back;
        const int rows = static_cast<int>(ring.left.size()) - 1;
        // Each pass zips the row below to the next one up, from the ring's underside to its top.
        // With a single row there are no inner vertices, and the two are joined directly.
        std::vector<uint32_t> below = ring.bottom;
        for (int j = 1; j <= rows; ++j) {
            std::vector<uint32_t> row;
            if (j == rows) {
                row = ring.top;
            } else {
                const float fy = float(j) / float(rows);
                // The border vertices come from the sides, so they keep the colour and opening
                // state given for Left and Right.
                row.push_back(ring.left[j]);
                for (int i = 1; i < nx; ++i) row.push_back(add(z, fy, fxAt(i), face, {fxAt(i), sectionY(z, fy)}));
                row.push_back(ring.right[j]);
            }
            zip(below, row);
            below = std::move(row);
        }
    }

    if (opening) {
        // The vertices inside an opening belong to no triangle any more.
        std::vector<uint32_t> renumber(positions.size(), UINT32_MAX);
        std::vector<glm::vec3> kept;
        std::vector<glm::vec4> keptColors;
        for (uint32_t& v : triangles) {
            // UINT32_MAX marks a vertex not met yet. Survivors are numbered in order of first use,
            // and positions and colours move together so that their indices still match.
            if (renumber[v] == UINT32_MAX) {
                renumber[v] = static_cast<uint32_t>(kept.size());
                kept.push_back(positions[v]);
                keptColors.push_back(colors[v]);
            }
            v = renumber[v];
        }
        positions = std::move(kept);
        colors = std::move(keptColors);
    }

    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    mesh->SetPositions(std::move(positions));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    // Must follow the positions and triangles it works from. The outward vectors served only to
    // orient the triangles and are not passed to the mesh.
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace engine
