#include "platform/vehicle/models/CarModelBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Log.h"
#include "platform/render/MeshBuilder.h"
#include "platform/vehicle/models/BodyShape.h"
#include "platform/vehicle/models/CabinBuilder.h"
#include "platform/vehicle/models/GridSolid.h"
#include "platform/vehicle/models/HollowShell.h"
#include "platform/vehicle/models/LocalMesh.h"
#include "platform/vehicle/models/ModelMeshes.h"
#include "platform/vehicle/models/WheelBuilder.h"

namespace engine {
namespace {

using Face = BodyShape::Face;

constexpr float kSeam = 0.012f;       // gap between a part and its neighbour
constexpr float kSkin = 0.004f;       // parts and glass float this far off the body, so the two never fight for depth
constexpr float kPanel = 0.03f;       // thickness of doors and hoods
constexpr float kGlass = 0.012f;      // outer side of the glass above the body
constexpr float kPartEdge = 0.09f;    // target edge length of part meshes
constexpr float kMargin = 0.04f;      // windows keep this far from the body's rounded edges

constexpr float kWall = 0.015f;      // thickness of the body shell round the cabin
const glm::vec4 kWindowShade{0.1f, 0.12f, 0.15f, 1.0f};  // the seal round the glass
const glm::vec4 kLining{0.3f, 0.29f, 0.28f, 1.0f};       // the inside of the shell, under the paint's tint
const glm::vec4 kUnderside{0.22f, 0.22f, 0.24f, 1.0f};
const glm::vec4 kGrille{0.12f, 0.12f, 0.13f, 1.0f};

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// A region of one face of the body box, in that face's coordinates (see
// BodyShape::OnFace): rows c from c0 to c1, and on each row the columns p
// from lo to hi, both ends moving linearly from the first row to the last.
struct Region {
    Face face = Face::Top;
    float c0 = 0.0f, c1 = 1.0f;
    float lo0 = 0.0f, lo1 = 0.0f;
    float hi0 = 1.0f, hi1 = 1.0f;

    // Face coordinates of a share a across a row and b across the rows.
    glm::vec2 At(float a, float b) const {
        return {Lerp(Lerp(lo0, lo1, b), Lerp(hi0, hi1, b), a), Lerp(c0, c1, b)};
    }
    // Whether face coordinates q lie inside, at least dp and dc from the ends of the columns and the rows.
    bool Contains(glm::vec2 q, float dp = 0.0f, float dc = 0.0f) const {
        const float b = (q.y - c0) / (c1 - c0);
        if (q.y < c0 + dc || q.y > c1 - dc) return false;
        return q.x >= Lerp(lo0, lo1, b) + dp && q.x <= Lerp(hi0, hi1, b) - dp;
    }
};

Region Rect(Face face, float pLo, float pHi, float cLo, float cHi) { return {face, cLo, cHi, pLo, pLo, pHi, pHi}; }

// A closed slab lying on a patch of the body's surface: surface(a, b) for a
// and b from 0 to 1, its inner side `inner` and its outer side `outer` metres
// above the body, in car space; edges about `edge` long, at least `least` a side.
using Surface = std::function<BodyShape::Point(float a, float b)>;
std::shared_ptr<Mesh> Slab(const Surface& surface, float inner, float outer, const std::string& name, float edge = kPartEdge,
                           int least = 2) {
    const float across = glm::distance(surface(0.0f, 0.5f).position, surface(1.0f, 0.5f).position);
    const float along = glm::distance(surface(0.5f, 0.0f).position, surface(0.5f, 1.0f).position);
    const int nu = std::max(least, static_cast<int>(std::lround(across / edge)));
    const int nv = std::max(least, static_cast<int>(std::lround(along / edge)));
    // The lattice's right, up and forward must go to a, b and outwards; mirror a when they do not.
    const BodyShape::Point mid = surface(0.5f, 0.5f);
    const glm::vec3 da = surface(0.55f, 0.5f).position - mid.position;
    const glm::vec3 db = surface(0.5f, 0.55f).position - mid.position;
    const bool mirror = glm::dot(glm::cross(da, db), mid.normal) < 0.0f;
    return GridSolid::Build(
        nu, nv, 1,
        [&](int i, int j, int k) {
            const float a = float(i) / float(nu);
            const BodyShape::Point p = surface(mirror ? 1.0f - a : a, float(j) / float(nv));
            return p.position + p.normal * (k == 0 ? inner : outer);
        },
        name);
}

// A closed slab lying on the region.
std::shared_ptr<Mesh> Slab(const BodyShape& shape, const Region& region, float inner, float outer, const std::string& name,
                           float edge = kPartEdge, int least = 2) {
    return Slab(
        [&](float a, float b) {
            const glm::vec2 q = region.At(a, b);
            return shape.OnFace(region.face, q.x, q.y);
        },
        inner, outer, name, edge, least);
}

// The z where the windscreen line, and the rear window line, reach height y (beyond the glass they run on straight).
float WindscreenZAt(const BodyShape& shape, float y) {
    const CarModelParams& s = shape.spec();
    return shape.cowlZ() - (y - s.cowlHeight) / std::tan(glm::radians(s.windscreenAngle));
}
float RearWindowZAt(const BodyShape& shape, float y) {
    const CarModelParams& s = shape.spec();
    return shape.deckZ() + (y - s.deckHeight) / std::tan(glm::radians(s.rearWindowAngle));
}

// Where the doors are along the car: behind the front arch, split between
// front and back door, ending ahead of the rear arch (or the cab's back).
struct DoorLine {
    float front = 0.0f, split = 0.0f, back = 0.0f;
    float bottom = 0.0f, top = 0.0f;
};

DoorLine Doors(const BodyShape& shape) {
    const CarModelParams& s = shape.spec();
    DoorLine d;
    d.front = shape.frontAxleZ() - shape.archRadius() - 0.05f;
    d.back = std::max(shape.rearAxleZ() + shape.archRadius() + 0.05f, shape.deckZ() + 0.08f);
    d.split = d.front - s.frontDoorShare * (d.front - d.back);
    d.bottom = s.groundClearance + 0.4f * shape.SectionRadius(d.split);
    d.top = s.beltHeight - kSeam;
    return d;
}

struct Layout {
    DoorLine doors;
    float frontBumperBottom = 0.0f, frontBumperTop = 0.0f;
    float backBumperBottom = 0.0f, backBumperTop = 0.0f;
    float noseFlatTop = 0.0f;  // top of the flat part of the front face
    float tailFlatTop = 0.0f;  // top of the flat part of the back face
    Region windscreen;
    std::vector<Region> windows;  // the windscreen first
};

Layout Plan(const BodyShape& shape) {
    const CarModelParams& s = shape.spec();
    Layout l;
    l.doors = Doors(shape);
    const float zNose = shape.front() - shape.frontRadius(), zTail = shape.back() + shape.backRadius();
    l.frontBumperBottom = shape.Bottom(zNose);
    l.frontBumperTop = l.frontBumperBottom + s.bumperHeight;
    l.backBumperBottom = shape.Bottom(zTail);
    l.backBumperTop = l.backBumperBottom + s.bumperHeight;
    l.noseFlatTop = shape.Top(zNose) - shape.SectionRadius(zNose);
    l.tailFlatTop = shape.Top(zTail) - shape.SectionRadius(zTail);

    const float r = s.cornerRadius;
    // The glass on the top face stops short of the rounded shoulders.
    const auto pillarShare = [&](float z) {
        const float hw = shape.HalfWidth(shape.Top(z) - r, z);
        return (hw - r - 0.03f) / hw;
    };
    const float wsLo = WindscreenZAt(shape, s.height - kMargin), wsHi = WindscreenZAt(shape, s.cowlHeight + kMargin);
    const float ws = pillarShare(0.5f * (wsLo + wsHi));
    l.windscreen = Region{Face::Top, -ws, ws, wsLo, wsLo, wsHi, wsHi};
    l.windows.push_back(l.windscreen);

    if (s.height - s.deckHeight >= 0.25f) {
        const float lo = RearWindowZAt(shape, std::max(s.deckHeight, s.beltHeight) + kMargin);
        const float hi = RearWindowZAt(shape, s.height - kMargin);
        const float share = pillarShare(0.5f * (lo + hi));
        l.windows.push_back(Region{Face::Top, -share, share, lo, lo, hi, hi});
    } else {
        l.windows.push_back(Rect(Face::Back, -0.8f, 0.8f, s.beltHeight + 0.03f, l.tailFlatTop - 0.03f));
    }

    // Side windows: from the belt to under the roof's rounding, between the
    // windscreen pillar, the middle pillar over the door split and the rear pillar.
    const float y0 = s.beltHeight + 0.03f, y1 = s.height - r - kMargin;
    const auto frontEdge = [&](float y) { return std::min(shape.cowlZ(), WindscreenZAt(shape, y + r + 0.02f)) - 0.05f; };
    const auto rearEdge = [&](float y) { return std::max(shape.deckZ(), RearWindowZAt(shape, y + r + 0.02f)) + 0.08f; };
    const float pillar = 0.04f;
    for (const Face side : {Face::Left, Face::Right}) {
        const Region front{side, y0, y1, l.doors.split + pillar, l.doors.split + pillar, frontEdge(y0), frontEdge(y1)};
        const Region rear{side, y0, y1, rearEdge(y0), rearEdge(y1), l.doors.split - pillar, l.doors.split - pillar};
        for (const Region& pane : {front, rear}) {
            if (pane.hi0 - pane.lo0 < 0.12f || pane.hi1 - pane.lo1 < 0.12f || y1 - y0 < 0.12f) {
                Log::Line("CarModelBuilder: " + s.name + ": no room for a side window at z " + std::to_string(pane.lo0) +
                          ".." + std::to_string(pane.hi0) + "; that side stays body colour");
                continue;
            }
            l.windows.push_back(pane);
        }
    }
    return l;
}

// Whether a point of the body's surface lies in a window, at least inset
// metres inside its edge.
bool InWindow(const BodyShape& shape, const Layout& l, Face face, glm::vec2 q, float inset) {
    const float share = inset / (0.5f * shape.spec().width);
    const bool alongZ = face != Face::Front && face != Face::Back;
    const bool acrossInShares = face == Face::Top || face == Face::Bottom;
    for (const Region& w : l.windows) {
        if (w.face == face && w.Contains(q, alongZ ? inset : share, acrossInShares ? share : inset)) return true;
    }
    return false;
}

glm::vec4 Paint(const BodyShape& shape, const Layout& l, Face face, glm::vec2 q) {
    // The shade stops a mesh edge inside the glass, so that its blend into the paint stays under the glass.
    if (InWindow(shape, l, face, q, BodyShape::kEdge)) return kWindowShade;
    if (face == Face::Bottom) return kUnderside;
    if (face == Face::Front && std::abs(q.x) < 0.55f && q.y > l.frontBumperTop && q.y < l.noseFlatTop) return kGrille;
    return glm::vec4(1.0f);
}

struct PartPlan {
    CarPartRole role;
    const char* name;
    const char* meshName;
    Region region;
    float outer;
    glm::vec2 hinge;  // face coordinates of the hinge anchor
    glm::vec3 axis;
    float openAngle;
};

std::vector<PartPlan> PlanParts(const BodyShape& shape, const Layout& l) {
    const CarModelParams& s = shape.spec();
    const DoorLine& d = l.doors;
    const float doorMid = 0.5f * (d.bottom + d.top);
    const float frontHoodBack = shape.cowlZ() + kSeam, frontHoodFront = shape.front() - 0.5f * s.cornerRadius;
    // A boot lid lies on the deck and hinges at its front edge; a tailgate fills the back face and hinges at its top.
    const float lidFront = shape.deckZ() - kSeam;
    const float gateTop = std::min(s.beltHeight, l.tailFlatTop) - kSeam;
    const PartPlan backHood =
        s.backHood == BackHoodStyle::DeckLid
            ? PartPlan{CarPartRole::BackHood, "BackHood", "back_hood",
                       Rect(Face::Top, shape.back() + 0.5f * s.cornerRadius, lidFront, -0.92f, 0.92f), kPanel,
                       {lidFront, 0.0f}, {1.0f, 0.0f, 0.0f}, 60.0f}
            : PartPlan{CarPartRole::BackHood, "BackHood", "back_hood",
                       Rect(Face::Back, -0.7f, 0.7f, l.backBumperTop + kSeam, gateTop), kPanel, {0.0f, gateTop},
                       {1.0f, 0.0f, 0.0f}, 80.0f};
    return {
        {CarPartRole::FrontBumper, "FrontBumper", "front_bumper",
         Rect(Face::Front, -1.0f, 1.0f, l.frontBumperBottom, l.frontBumperTop), s.bumperDepth,
         {-1.0f, 0.5f * (l.frontBumperBottom + l.frontBumperTop)}, {0.0f, 0.0f, -1.0f}, 75.0f},
        {CarPartRole::BackBumper, "BackBumper", "back_bumper",
         Rect(Face::Back, -1.0f, 1.0f, l.backBumperBottom, l.backBumperTop), s.bumperDepth,
         {-1.0f, 0.5f * (l.backBumperBottom + l.backBumperTop)}, {0.0f, 0.0f, -1.0f}, 75.0f},
        {CarPartRole::FrontHood, "FrontHood", "front_hood", Rect(Face::Top, frontHoodBack, frontHoodFront, -0.92f, 0.92f),
         kPanel, {frontHoodBack, 0.0f}, {-1.0f, 0.0f, 0.0f}, 60.0f},
        backHood,
        {CarPartRole::FrontLeftDoor, "FrontLeftDoor", "door_fl",
         Rect(Face::Left, d.split + 0.5f * kSeam, d.front, d.bottom, d.top), kPanel, {d.front, doorMid},
         {0.0f, 1.0f, 0.0f}, 70.0f},
        {CarPartRole::FrontRightDoor, "FrontRightDoor", "door_fr",
         Rect(Face::Right, d.split + 0.5f * kSeam, d.front, d.bottom, d.top), kPanel, {d.front, doorMid},
         {0.0f, -1.0f, 0.0f}, 70.0f},
        {CarPartRole::BackLeftDoor, "BackLeftDoor", "door_rl",
         Rect(Face::Left, d.back, d.split - 0.5f * kSeam, d.bottom, d.top), kPanel, {d.split - 0.5f * kSeam, doorMid},
         {0.0f, 1.0f, 0.0f}, 70.0f},
        {CarPartRole::BackRightDoor, "BackRightDoor", "door_rr",
         Rect(Face::Right, d.back, d.split - 0.5f * kSeam, d.bottom, d.top), kPanel, {d.split - 0.5f * kSeam, doorMid},
         {0.0f, -1.0f, 0.0f}, 70.0f},
    };
}

std::vector<CarGeometry::Node> Nodes(const BodyShape& shape, const Layout& l) {
    const CarModelParams& s = shape.spec();
    using Kind = CarGeometry::NodeKind;
    std::vector<CarGeometry::Node> nodes;
    const auto lamp = [&](const glm::vec3& size, const std::string& item) {
        auto mesh = MeshBuilder::Box(size, 2);
        mesh->name = ModelMeshes::CarMesh(s.name, item);
        return mesh;
    };

    const float headHeight = std::min(0.1f, 0.7f * (l.noseFlatTop - l.frontBumperTop));
    const float headY = 0.5f * (l.frontBumperTop + l.noseFlatTop);
    auto headlight = lamp({0.26f * s.width / 1.8f, headHeight, 0.03f}, "headlight");
    const float tailHeight = std::min(0.16f, 0.8f * (l.tailFlatTop - l.backBumperTop - 0.05f));
    const float tailY = l.backBumperTop + 0.05f + 0.5f * tailHeight;
    auto taillight = lamp({0.14f, tailHeight, 0.03f}, "taillight");
    // The indicators: beside each headlight on the outside, above each taillight.
    auto indicator = lamp({0.05f, std::min(0.05f, headHeight), 0.024f}, "indicator");
    const float headOuter = 0.72f + headlight->bounds().extents.x / (0.5f * s.width);
    const auto onFace = [&](Face face, float fx, float y) {
        const BodyShape::Point p = shape.OnFace(face, fx, y);
        return p.position + p.normal * 0.016f;
    };
    for (const float side : {-1.0f, 1.0f}) {
        const std::string suffix = side < 0.0f ? "Left" : "Right";
        const glm::vec3 head = onFace(Face::Front, 0.72f * side, headY);
        const glm::vec3 headIndicator = onFace(Face::Front, (headOuter + 0.05f) * side, headY);
        nodes.push_back({Kind::Headlight, "Headlight" + suffix, "headlight", headlight, head, indicator, headIndicator - head});
        const glm::vec3 tail = onFace(Face::Back, 0.84f * side, tailY);
        const glm::vec3 tailIndicator = onFace(Face::Back, 0.84f * side, tailY + 0.5f * tailHeight + 0.04f);
        nodes.push_back({Kind::Taillight, "Taillight" + suffix, "taillight", taillight, tail, indicator, tailIndicator - tail});
    }

    auto mirror = lamp({0.16f, 0.1f, 0.06f}, "mirror");
    for (const Face side : {Face::Left, Face::Right}) {
        const BodyShape::Point p = shape.OnFace(side, shape.cowlZ() - 0.1f, s.beltHeight + 0.07f);
        const glm::vec3 out(side == Face::Left ? -0.08f : 0.08f, 0.0f, 0.0f);
        nodes.push_back({Kind::Mirror, side == Face::Left ? "MirrorLeft" : "MirrorRight", "mirror", mirror, p.position + out});
    }

    // The pipe runs from inside the tail to a little past the back bumper.
    const float inside = shape.back() + 0.1f, outside = shape.back() - s.bumperDepth - 0.05f;
    auto pipe = MeshBuilder::Merge(
        {{MeshBuilder::Cylinder(0.035f, inside - outside, 10),
          glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f)), {0.45f, 0.45f, 0.47f, 1.0f}}},
        ModelMeshes::CarMesh(s.name, "exhaust"));
    const float x = 0.5f * shape.HalfWidth(l.backBumperBottom, shape.back());
    nodes.push_back({Kind::Exhaust, "Exhaust", "exhaust", pipe, {x, l.backBumperBottom + 0.05f, 0.5f * (inside + outside)}});
    return nodes;
}

const glm::vec4 kRubber{0.05f, 0.05f, 0.055f, 1.0f};
const glm::vec4 kLiner{0.07f, 0.07f, 0.075f, 1.0f};
const glm::vec4 kSlat{0.55f, 0.56f, 0.58f, 1.0f};
const glm::vec4 kBareMetal{0.62f, 0.62f, 0.64f, 1.0f};
// Under the cracked glass's pale material: the cracks take it whole, the rest of the pane is clouded and fainter.
const glm::vec4 kClouded{0.62f, 0.71f, 0.78f, 0.5f};
constexpr float kFrame = 0.025f;  // width of the rubber round a window, outside the glass

// The rubber frame round a window: strips along its four edges, reaching
// kFrame beyond them and a little over the glass.
void WindowFrame(std::vector<MeshBuilder::Part>& pieces, const BodyShape& shape, const Region& w) {
    // Face coordinates are metres along z and y, shares of the half width across.
    const float toShare = 1.0f / (0.5f * shape.spec().width);
    const float perP = w.face != Face::Front && w.face != Face::Back ? 1.0f : toShare;
    const float perC = w.face == Face::Top || w.face == Face::Bottom ? toShare : 1.0f;
    const float op = kFrame * perP, oc = kFrame * perC, ip = 0.25f * op, ic = 0.25f * oc;
    const Region strips[] = {
        {w.face, w.c0 - oc, w.c0 + ic, w.lo0 - op, w.lo0 - op, w.hi0 + op, w.hi0 + op},
        {w.face, w.c1 - ic, w.c1 + oc, w.lo1 - op, w.lo1 - op, w.hi1 + op, w.hi1 + op},
        // The sides reach a little into the top and bottom strips, so that no two strips share a face.
        {w.face, w.c0 + 0.3f * ic, w.c1 - 0.3f * ic, w.lo0 - op, w.lo1 - op, w.lo0 + ip, w.lo1 + ip},
        {w.face, w.c0 + 0.3f * ic, w.c1 - 0.3f * ic, w.hi0 - ip, w.hi1 - ip, w.hi0 + op, w.hi1 + op},
    };
    // Thin and seen from afar: one cell across and long cells along.
    for (const Region& strip : strips) {
        pieces.push_back({Slab(shape, strip, kSkin, kGlass + 0.004f, "frame", 0.16f, 1), glm::mat4(1.0f), kRubber});
    }
}

// The black liner round each wheel arch's edge on the outside, from just ahead of the tyre to just behind it.
void ArchLiners(std::vector<MeshBuilder::Part>& pieces, const BodyShape& shape) {
    const float reach = shape.archRadius() + 0.03f;
    const float zMin = shape.back() + shape.backRadius() + 0.01f, zMax = shape.front() - shape.frontRadius() - 0.01f;
    for (const float axle : {shape.frontAxleZ(), shape.rearAxleZ()}) {
        for (const Face side : {Face::Left, Face::Right}) {
            const float z0 = std::max(zMin, axle - reach), z1 = std::min(zMax, axle + reach);
            const Surface band = [&](float a, float b) {
                const float z = Lerp(z0, z1, a);
                return shape.OnFace(side, z, shape.Bottom(z) + 0.004f + 0.05f * b);
            };
            pieces.push_back({Slab(band, kSkin, 0.02f, "liner", kPartEdge, 1), glm::mat4(1.0f), kLiner});
        }
    }
}

// The grille on the nose between the bumper and the headlights' top: a dark panel with bright slats across it.
void Grille(std::vector<MeshBuilder::Part>& pieces, const BodyShape& shape, const Layout& l) {
    const float bottom = l.frontBumperTop + 0.015f, top = l.noseFlatTop - 0.01f;
    if (top - bottom < 0.05f) return;
    pieces.push_back({Slab(shape, Rect(Face::Front, -0.5f, 0.5f, bottom, top), kSkin, 0.01f, "grille"), glm::mat4(1.0f), kRubber});
    constexpr int kSlats = 3;
    const float pitch = (top - bottom) / kSlats;
    for (int i = 0; i < kSlats; ++i) {
        const float y = bottom + pitch * (float(i) + 0.5f);
        pieces.push_back({Slab(shape, Rect(Face::Front, -0.48f, 0.48f, y - 0.2f * pitch, y + 0.2f * pitch), 0.006f, 0.018f, "slat", kPartEdge, 1),
                          glm::mat4(1.0f), kSlat});
    }
}

std::shared_ptr<Mesh> Trim(const BodyShape& shape, const Layout& l) {
    std::vector<MeshBuilder::Part> pieces;
    for (const Region& w : l.windows) WindowFrame(pieces, shape, w);
    ArchLiners(pieces, shape);
    Grille(pieces, shape, l);
    return MeshBuilder::Merge(pieces, ModelMeshes::CarMesh(shape.spec().name, "trim"));
}

// The glass crazed from a point in the middle of each pane (one for each of
// the layout's windows): white cracks running out from it and rings round it,
// the rest clouded.
std::shared_ptr<Mesh> CrackedGlass(const BodyShape& shape, const Layout& l, const std::vector<std::shared_ptr<Mesh>>& whole) {
    std::vector<MeshBuilder::Part> panes;
    for (size_t i = 0; i < l.windows.size(); ++i) {
        const Region& w = l.windows[i];
        auto pane = whole[i]->Clone();
        const glm::vec2 mid = w.At(0.45f, 0.55f);
        const BodyShape::Point centre = shape.OnFace(w.face, mid.x, mid.y);
        // Two directions along the glass for the cracks' angles.
        const glm::vec3 u = glm::normalize(glm::cross(centre.normal, std::abs(centre.normal.y) > 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0)));
        const glm::vec3 v = glm::cross(centre.normal, u);
        std::vector<glm::vec4> colors;
        for (const glm::vec3& p : pane->positions()) {
            const glm::vec3 d = p - centre.position;
            const float r = glm::length(d);
            const float turns = (std::atan2(glm::dot(d, v), glm::dot(d, u)) + glm::pi<float>()) / glm::two_pi<float>();
            const float spoke = std::abs(std::fmod(turns * 11.0f + 3.0f * r, 1.0f) - 0.5f);
            const float ring = std::abs(std::fmod(r / 0.16f, 1.0f) - 0.5f);
            const bool crack = r < 0.05f || spoke > 0.38f || ring > 0.42f;
            colors.push_back(crack ? glm::vec4(1.0f) : kClouded);
        }
        pane->SetColors(std::move(colors));
        panes.push_back({pane});
    }
    return MeshBuilder::Merge(panes, ModelMeshes::CarMesh(shape.spec().name, "glass_cracked"));
}

// A door's handle near its back edge under the window, in the door's own space.
void Handle(CarGeometry::Part& door, const BodyShape& shape, const Region& region, const std::shared_ptr<Mesh>& mesh) {
    const float back = std::min(region.lo0, region.hi0);
    const BodyShape::Point p = shape.OnFace(region.face, back + 0.14f, region.c1 - 0.09f);
    door.handle = mesh;
    door.handlePosition = p.position + p.normal * (kPanel + 0.008f) - door.position;
}

// Support points of the body in a spread of directions, the body's half size
// taken into account: a hull of a few dozen points that has the body's bounds
// and follows its silhouette.
std::vector<glm::vec3> Hull(const Mesh& body) {
    const Bounds b = body.bounds();
    std::vector<glm::vec3> directions;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            for (int z = -1; z <= 1; ++z) {
                if (x || y || z) directions.emplace_back(x, y, z);
                // Between the corners and the faces, where the roof and the bonnet meet the sides.
                if (x && y && z) {
                    directions.emplace_back(0.5f * x, y, z);
                    directions.emplace_back(x, 0.5f * y, z);
                    directions.emplace_back(x, y, 0.5f * z);
                }
            }
        }
    }
    std::vector<uint32_t> picked;
    for (const glm::vec3& d : directions) {
        const glm::vec3 scaled = d / b.extents;
        uint32_t best = 0;
        float bestDot = -1e30f;
        for (uint32_t i = 0; i < body.vertexCount(); ++i) {
            const float v = glm::dot(body.positions()[i] - b.center, scaled);
            if (v > bestDot) {
                bestDot = v;
                best = i;
            }
        }
        if (std::find(picked.begin(), picked.end(), best) == picked.end()) picked.push_back(best);
    }
    std::vector<glm::vec3> hull;
    for (uint32_t i : picked) hull.push_back(body.positions()[i]);
    return hull;
}

}  // namespace

CarGeometry CarModelBuilder::Build(const CarModelParams& spec) {
    const BodyShape shape(spec);
    const CarModelParams& s = shape.spec();
    const Layout layout = Plan(shape);

    CarGeometry g;
    g.model = s.name;
    // The windows are cut through the shell, so that the seated dummy shows
    // through the glass: every triangle wholly inside a window goes, and the
    // cut edge stays under the glass.
    g.body = shape.BuildMesh([&](Face face, glm::vec2 q) { return Paint(shape, layout, face, q); },
                             ModelMeshes::CarMesh(s.name, "body"),
                             [&](Face face, glm::vec2 q) { return InWindow(shape, layout, face, q, 0.0f); });
    HollowShell::Line(*g.body, kWall, kLining);

    std::vector<std::shared_ptr<Mesh>> panes;
    std::vector<MeshBuilder::Part> glass;
    for (const Region& w : layout.windows) {
        panes.push_back(Slab(shape, w, kSkin, kGlass, "pane"));
        glass.push_back({panes.back()});
    }
    g.glass = MeshBuilder::Merge(glass, ModelMeshes::CarMesh(s.name, "glass"));

    g.crackedGlass = CrackedGlass(shape, layout, panes);

    auto handle = MeshBuilder::Box({0.022f, 0.028f, 0.13f});
    handle->name = ModelMeshes::CarMesh(s.name, "handle");
    for (const PartPlan& plan : PlanParts(shape, layout)) {
        CarGeometry::Part& part = g.parts[static_cast<int>(plan.role)];
        part.role = plan.role;
        part.name = plan.name;
        part.meshName = plan.meshName;
        part.mesh = Slab(shape, plan.region, kSkin, plan.outer, ModelMeshes::CarMesh(s.name, plan.meshName));
        const BodyShape::Point hinge = shape.OnFace(plan.region.face, plan.hinge.x, plan.hinge.y);
        part.hingeAnchor = hinge.position + hinge.normal * (0.5f * (kSkin + plan.outer));
        part.hingeAxis = plan.axis;
        part.openAngle = plan.openAngle;
        part.position = LocalMesh::Centre(*part.mesh);
        part.colliderCenter = part.mesh->bounds().center;
        part.colliderHalfExtents = part.mesh->bounds().extents;
        if (plan.region.face == Face::Left || plan.region.face == Face::Right) Handle(part, shape, plan.region, handle);
        // The bare metal a part leaves behind, under the part while it is on.
        part.tear = MeshBuilder::Merge({{Slab(shape, plan.region, 0.001f, kSkin, "tear"), glm::mat4(1.0f), kBareMetal}},
                                       ModelMeshes::CarMesh(s.name, std::string("tear_") + plan.meshName));
    }

    g.wheel = WheelBuilder::Build(s);
    const float x = 0.5f * s.track;
    const char* names[] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
    const glm::vec3 hubs[] = {{-x, s.wheelRadius, shape.frontAxleZ()},
                              {x, s.wheelRadius, shape.frontAxleZ()},
                              {-x, s.wheelRadius, shape.rearAxleZ()},
                              {x, s.wheelRadius, shape.rearAxleZ()}};
    for (int i = 0; i < 4; ++i) g.wheels[i] = {names[i], hubs[i], s.wheelRadius, s.wheelWidth};

    g.nodes = Nodes(shape, layout);
    g.bodyHull = Hull(*g.body);
    // An adult dummy's head sits about 0.4 m behind its hip point and its feet
    // reach 0.95 m ahead: the seat goes where the head is under the roof and the
    // feet stop short of the front wheel arch.
    const float seatZ = std::min({std::max(shape.cowlZ() - 1.25f, shape.roofEndZ() + 0.45f), shape.windscreenTopZ() + 0.3f,
                                  shape.frontAxleZ() - shape.archRadius() - 0.97f});
    g.seatPosition = {-0.2f * s.width, s.seatHeight, seatZ};
    g.interior = CabinBuilder::Build(shape, g.seatPosition);
    g.trim = Trim(shape, layout);

    // The windscreen's middle, its outward normal and its size along the glass;
    // its region's columns run down the slope and its rows across the car.
    const Region& ws = layout.windscreen;
    const auto glassAt = [&](float a, float b) {
        const glm::vec2 q = ws.At(a, b);
        const BodyShape::Point p = shape.OnFace(ws.face, q.x, q.y);
        return p.position + p.normal * kGlass;
    };
    const glm::vec3 slope = glassAt(1.0f, 0.5f) - glassAt(0.0f, 0.5f);
    const glm::vec3 across = glassAt(0.5f, 1.0f) - glassAt(0.5f, 0.0f);
    glm::vec3 normal = glm::normalize(glm::cross(slope, across));
    if (normal.z < 0.0f) normal = -normal;
    g.windscreen = {glassAt(0.5f, 0.5f), normal, {0.5f * glm::length(across), 0.5f * glm::length(slope)}};
    return g;
}

}  // namespace engine
