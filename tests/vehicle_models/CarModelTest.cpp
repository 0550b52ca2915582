/*
 * Builds the game's cars and seated dummies from their parameter specs and measures the resulting
 * geometry: closed surfaces, parts and hinges in place, wheels clear of the body, a dummy that
 * fits and can be seen. Finished cars come from one cached, read-only list, and the specs they
 * were built from are looked up again by model name. Positions are in car space, with x to the
 * right, y up from the ground and z forward; part, node and dummy meshes are in their own space
 * and have to be moved first. Tests that read the log clear it beforehand, because earlier builds
 * and lookups may have written to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "MeshChecks.h"
#include "platform/core/Log.h"
#include "platform/vehicle/models/BodyShape.h"
#include "platform/vehicle/models/CarModelBuilder.h"
#include "platform/vehicle/models/CarModels.h"
#include "platform/vehicle/models/DummyBuilder.h"

namespace {

using engine::CarGeometry;
using engine::CarModelParams;
using engine::CarPartRole;
using namespace mesh_checks;

// Every model built once for the whole file.
const std::vector<CarGeometry>& Cars() {
    // Initialised on the first call, so whichever test asks first pays for the building, and later
    // calls return the same vector. Being const, it lets tests share the cars without one changing
    // what the next one sees.
    static const std::vector<CarGeometry> cars = [] {
        std::vector<CarGeometry> built;
        for (const CarModelParams& spec : engine::CarModels::Specs()) built.push_back(engine::CarModelBuilder::Build(spec));
        return built;
    }();
    return cars;
}

// Dereferences the lookup without checking it, so it only suits cars whose model name Find knows;
// for an unknown name Find returns nullptr.
const CarModelParams& SpecOf(const CarGeometry& car) { return *engine::CarModels::Find(car.model); }

// A part's bounds on the car.
engine::Bounds CarBounds(const CarGeometry::Part& part) {
    // The copy is moved by its centre alone. Parts are placed on the car without rotation, so the
    // extents stay as they are in the part's own space.
    engine::Bounds b = part.mesh->bounds();
    b.center += part.position;
    return b;
}

// The body's outer surface whole, windows and all.
std::shared_ptr<engine::Mesh> Outer(const CarGeometry& car) {
    // The callback paints every point the same white because callers use only the shape. Each call
    // builds a new mesh, so callers keep the result for the whole of their loop over vertices.
    return engine::BodyShape(SpecOf(car)).BuildMesh([](auto, auto) { return glm::vec4(1.0f); }, "outer");
}

TEST(CarModels, TheGameHasFiveDistinctCarsAndTheHiddenOne) {
    // The vectors are compared element by element, so the order of the specs is fixed here as well
    // as their names; the test of impossible parameters takes its base car by index.
    std::vector<std::string> names;
    for (const CarModelParams& spec : engine::CarModels::Specs()) names.push_back(spec.name);
    EXPECT_EQ(names, (std::vector<std::string>{"hatchback", "sedan", "sports", "suv", "pickup", "hidden"}));
    engine::Log::Clear();
    EXPECT_EQ(engine::CarModels::Find("limousine"), nullptr);
    EXPECT_TRUE(engine::Log::Contains("no car model \"limousine\""));
}

TEST(CarModels, BuildingTheGamesModelsLogsNothing) {
    engine::Log::Clear();
    // Builds afresh instead of using Cars(): that list may already have been built by an earlier
    // test, and its messages would have been cleared from the log just above.
    for (const CarModelParams& spec : engine::CarModels::Specs()) engine::CarModelBuilder::Build(spec);
    for (const auto& spec : engine::DummyBuilder::Specs()) engine::DummyBuilder::Build(spec);
    // The text after the macro is evaluated only when the check fails, that is, when the log holds
    // at least one entry, so front() is never called on an empty log.
    EXPECT_TRUE(engine::Log::Captured().empty()) << engine::Log::Captured().front();
}

TEST(CarModels, BodiesAreFineEnoughToDentAndHaveNoSlivers) {
    for (const CarGeometry& car : Cars()) {
        SCOPED_TRACE(car.model);
        const engine::Mesh& body = *car.body;
        EXPECT_GE(body.vertexCount(), 2000u);
        EXPECT_LE(body.vertexCount(), 12000u) << "the outside and the lining";
        EXPECT_LT(MeanEdge(body), 0.15f);
        // The outside is what dents into view: the first half of the vertices,
        // the second half lining it (the rims between the two are as narrow as the wall).
        std::vector<float> slender;
        // One value per triangle, in the order of the index list: entry k belongs to the corners
        // t[3k], t[3k + 1] and t[3k + 2].
        const std::vector<float> all = Slenderness(body);
        const auto& t = body.triangles();
        const size_t outside = body.vertexCount() / 2;
        for (size_t k = 0; k < all.size(); ++k) {
            // All three corners must be in the first half of the vertices. A rim triangle has
            // corners in both halves and drops out here, as does the lining.
            if (t[3 * k] < outside && t[3 * k + 1] < outside && t[3 * k + 2] < outside) slender.push_back(all[k]);
        }
        std::sort(slender.begin(), slender.end());
        // The 99th percentile: with 2000 sorted values the index is 1980, leaving 20 values from
        // there to the end. The product comes before the division, since 99 / 100 in whole numbers
        // would be 0.
        EXPECT_LT(slender[slender.size() * 99 / 100], 4.0f) << "one triangle in a hundred is thinner than that";
        EXPECT_LT(slender.back(), 12.0f) << "no sliver at all";
    }
}

TEST(CarModels, EveryMeshIsClosedAndFacesOutward) {
    // Bare pointers that own nothing: the cars live in the static list and the dummies in a local
    // vector that lasts until the checks are done.
    std::vector<std::pair<std::string, const engine::Mesh*>> meshes;
    for (const CarGeometry& car : Cars()) {
        meshes.push_back({car.body->name, car.body.get()});
        meshes.push_back({car.glass->name, car.glass.get()});
        meshes.push_back({car.wheel->name, car.wheel.get()});
        for (const auto& part : car.parts) meshes.push_back({part.mesh->name, part.mesh.get()});
        for (const auto& node : car.nodes) meshes.push_back({node.mesh->name, node.mesh.get()});
        // One door handle and one indicator stand for their kind. This relies on the first node
        // being a lamp, since only lamps carry an indicator. The braces copy the pointers, but the
        // car keeps its own, so the addresses stored below outlive the temporary list.
        for (const auto& fitting : {car.interior, car.trim, car.crackedGlass, car.part(CarPartRole::FrontLeftDoor).handle,
                                    car.nodes.front().indicator}) {
            meshes.push_back({fitting->name, fitting.get()});
        }
        for (const auto& part : car.parts) meshes.push_back({part.tear->name, part.tear.get()});
    }
    // Filled before the loop below and kept alive to the end of the test, because the list of
    // meshes points into these dummies.
    std::vector<engine::DummyGeometry> dummies;
    for (const auto& spec : engine::DummyBuilder::Specs()) dummies.push_back(engine::DummyBuilder::Build(spec));
    for (const auto& dummy : dummies) {
        meshes.push_back({dummy.seated->name, dummy.seated.get()});
        for (const auto& part : dummy.parts) meshes.push_back({part.mesh->name, part.mesh.get()});
    }
    for (const auto& [name, mesh] : meshes) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_TRUE(mesh->IsValid(error)) << error;
        const Closure closure = EdgeClosure(*mesh);
        EXPECT_EQ(closure.open, 0) << "edges with no neighbour";
        EXPECT_EQ(closure.doubled, 0) << "neighbours facing the other way";
        // Needed beside the edge checks: a mesh turned wholly inside out still has matching
        // neighbours on every edge, and only the sign of its volume gives it away.
        EXPECT_GT(SignedVolume(*mesh), 0.0) << "inside out";
    }
}

TEST(CarModels, PartsLieOnTheBodyWithoutOverlapping) {
    for (const CarGeometry& car : Cars()) {
        SCOPED_TRACE(car.model);
        const float bumperDepth = SpecOf(car).bumperDepth;
        for (size_t i = 0; i < car.parts.size(); ++i) {
            const CarGeometry::Part& part = car.parts[i];
            SCOPED_TRACE(part.name);
            // Parts are stored in the order of their role values, so a role doubles as the index
            // into the list.
            EXPECT_EQ(static_cast<size_t>(part.role), i);
            // Starting after i compares each pair once and never a part with itself. The boxes are
            // compared, not the meshes, so parts must be separable along an axis of the car.
            for (size_t j = i + 1; j < car.parts.size(); ++j) {
                EXPECT_FALSE(Overlap(CarBounds(part), CarBounds(car.parts[j]), 0.002f)) << "overlaps " << car.parts[j].name;
            }
            // The inner skin lies on the body, the outer skin no further out than the part is thick.
            const float thickness = std::max(bumperDepth, 0.03f);
            // Every third vertex is sampled to save time, and the two counts are compared as a
            // share below: onSurface * 5 > sampled * 2 means more than 40 percent. With 100
            // vertices there are 34 samples, of which at least 14 must touch the body, a little
            // slack under the expected half.
            int onSurface = 0, sampled = 0;
            const auto& positions = part.mesh->positions();
            // Picks out the body triangles around this part once, so that the distance of each
            // vertex is measured against those few and not the whole body.
            const std::vector<size_t> near = TrianglesNear(*car.body, CarBounds(part), 0.1f);
            for (size_t v = 0; v < positions.size(); v += 3, ++sampled) {
                const float d = DistanceToSurface(*car.body, near, positions[v] + part.position);
                EXPECT_LT(d, thickness + 0.012f) << "vertex " << v << " stands off the body";
                if (d < 0.012f) ++onSurface;
            }
            // Half of the vertices are the inner side.
            EXPECT_GT(onSurface * 5, sampled * 2) << "the inner side does not touch the body";
            EXPECT_EQ(part.colliderHalfExtents, part.mesh->bounds().extents);
            // With the mesh centred on its origin, the half extents compared above describe the
            // collider's box without any further offset.
            EXPECT_LT(glm::length(part.colliderCenter), 1e-4f) << "the part's origin is the middle of its box";
        }
    }
}

// The edge a part hangs from and which way it swings open.
struct HingeCase {
    CarPartRole role;
    // A unit vector in car space. The part opens by a positive turn about it, by the right-hand
    // rule, so flipping its sign would swing the part into the car.
    glm::vec3 axis;
    glm::vec3 swing;  // where the far edge goes when the part turns a little about its hinge
};

TEST(CarModels, HingesSitOnTheRightEdgeAndSwingThePartOpen) {
    // Axis and swing must agree with the hinged edge. The front left door hangs at its front, so
    // its far edge points to -z; turning that about +y moves it to -x, away from the car on the
    // left. A bumper held at its left end points to +x, and turning that about -z drops it to -y.
    const HingeCase cases[] = {
        {CarPartRole::FrontBumper, {0, 0, -1}, {0, -1, 0}},   {CarPartRole::BackBumper, {0, 0, -1}, {0, -1, 0}},
        {CarPartRole::FrontHood, {-1, 0, 0}, {0, 1, 0}},      {CarPartRole::BackHood, {1, 0, 0}, {0, 1, 0}},
        {CarPartRole::FrontLeftDoor, {0, 1, 0}, {-1, 0, 0}},  {CarPartRole::FrontRightDoor, {0, -1, 0}, {1, 0, 0}},
        {CarPartRole::BackLeftDoor, {0, 1, 0}, {-1, 0, 0}},   {CarPartRole::BackRightDoor, {0, -1, 0}, {1, 0, 0}},
    };
    for (const CarGeometry& car : Cars()) {
        SCOPED_TRACE(car.model);
        const bool tailgate = SpecOf(car).backHood == engine::BackHoodStyle::Tailgate;
        for (const HingeCase& c : cases) {
            const CarGeometry::Part& part = car.part(c.role);
            SCOPED_TRACE(part.name);
            EXPECT_EQ(part.hingeAxis, c.axis);
            const engine::Bounds b = CarBounds(part);
            // The anchor is in car space, so it is compared with the moved bounds. It must lie in
            // the part's box, give or take 1 cm, before the checks below ask which end it is at.
            EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(part.hingeAnchor - b.center), b.extents + 0.01f)));
            // Doors at their front edge, the bonnet at its back edge, the boot lid at its
            // front edge (a tailgate at its top), bumpers at their left end: within a
            // tenth of the part's size of that end.
            const glm::vec3 a = part.hingeAnchor;
            // A tenth of the size on each axis separately: for a door 1 m long the anchor must be
            // within 10 cm of the front end.
            const glm::vec3 near = 0.1f * b.size();
            switch (c.role) {
                case CarPartRole::FrontBumper:
                case CarPartRole::BackBumper: EXPECT_LT(a.x, b.min().x + near.x); break;
                case CarPartRole::FrontHood: EXPECT_LT(a.z, b.min().z + near.z); break;
                case CarPartRole::BackHood:
                    // A tailgate hangs from its top edge, so height decides; any other boot lid
                    // hangs from its front edge, so z decides.
                    if (tailgate) EXPECT_GT(a.y, b.max().y - near.y);
                    else EXPECT_GT(a.z, b.max().z - near.z);
                    break;
                default: EXPECT_GT(a.z, b.max().z - near.z); break;
            }
            // The vertex furthest from the hinge line, turned 20 degrees the way the part opens.
            glm::vec3 far(0.0f);
            // Below any real distance, so that the first vertex is always taken.
            float reach = -1.0f;
            for (const glm::vec3& p : part.mesh->positions()) {
                const glm::vec3 r = p + part.position - a;
                // Taking away the share of r along the axis leaves the distance from the hinge
                // line itself, not from the anchor point. This needs an axis of length 1, as does
                // the rotation below.
                const float d = glm::length(r - glm::dot(r, c.axis) * c.axis);
                if (d > reach) {
                    reach = d;
                    far = p + part.position;
                }
            }
            // The offset from the anchor is what gets turned, and the anchor is then added back;
            // turning the car-space position itself would swing the part about the car's origin.
            const glm::vec3 turned = a + glm::angleAxis(glm::radians(20.0f), part.hingeAxis) * (far - a);
            // A far edge lying square to the swing moves sin 20 degrees, about 0.34 of its reach,
            // in that direction. Asking for 0.05 leaves room for curved and slanted parts, while a
            // reversed axis gives a negative value and fails.
            EXPECT_GT(glm::dot(turned - far, c.swing), 0.05f * reach);
            EXPECT_GT(part.openAngle, 30.0f);
        }
    }
}

TEST(CarModels, WheelsStandOnTheGroundInsideTheArches) {
    const char* names[] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
    for (const CarGeometry& car : Cars()) {
        SCOPED_TRACE(car.model);
        const engine::Bounds body = car.body->bounds();
        for (int i = 0; i < 4; ++i) {
            const CarGeometry::Wheel& w = car.wheels[i];
            SCOPED_TRACE(names[i]);
            EXPECT_EQ(w.name, names[i]);
            EXPECT_NEAR(w.position.y - w.radius, 0.0f, 1e-5f) << "touches the ground";
            // The wheels are stored as front left, front right, rear left, rear right: even
            // indices are on the left at negative x, and the first two are at the front.
            EXPECT_EQ(w.position.x < 0.0f, i % 2 == 0) << "left wheels on the left";
            EXPECT_EQ(w.position.z > 0.0f, i < 2) << "front wheels at the front";
            EXPECT_LE(std::abs(w.position.x) + 0.5f * w.width, body.max().x) << "inside the footprint";
            EXPECT_LT(w.position.z + w.radius, body.max().z);
            EXPECT_GT(w.position.z - w.radius, body.min().z);
            // The four wheels share one mesh, so its half height has to match the radius of each
            // of them.
            EXPECT_NEAR(car.wheel->bounds().extents.y, w.radius, 1e-3f);
            // No vertex of the body or a part inside the turning tyre.
            int inside = 0;
            // Treats the tyre as a cylinder along x about the hub, with 1 cm added to the radius.
            // A vertex 0.30 m above and 0.10 m ahead of the hub is 0.316 m away, so it counts
            // against a wheel of radius 0.31 if it also lies within the tyre's width.
            const auto count = [&](const engine::Mesh& mesh, const glm::vec3& offset) {
                for (const glm::vec3& p : mesh.positions()) {
                    const glm::vec3 q = p + offset - w.position;
                    if (std::abs(q.x) < 0.5f * w.width && glm::length(glm::vec2(q.y, q.z)) < w.radius + 0.01f) ++inside;
                }
            };
            // The body's vertices are already in car space and need no offset; those of the parts
            // are moved by each part's position.
            count(*car.body, glm::vec3(0.0f));
            for (const auto& part : car.parts) count(*part.mesh, part.position);
            EXPECT_EQ(inside, 0);
        }
    }
}

TEST(CarModels, LampsMirrorsAndExhaustSitOnTheBody) {
    for (const CarGeometry& car : Cars()) {
        SCOPED_TRACE(car.model);
        const engine::Bounds body = car.body->bounds();
        std::set<std::string> names;
        for (const CarGeometry::Node& node : car.nodes) {
            SCOPED_TRACE(node.name);
            names.insert(node.name);
            const engine::Bounds own = node.mesh->bounds();
            // Half the diagonal of the node's own box, plus 2 cm: with half extents of 0.10, 0.05
            // and 0.03 m the limit is about 0.136 m. This ties the allowed gap to the size of the
            // fitting, so that a small lamp may not float as far off as a mirror.
            EXPECT_LT(DistanceToSurface(*car.body, node.position), glm::length(own.extents) + 0.02f);
            using Kind = CarGeometry::NodeKind;
            if (node.kind == Kind::Headlight) {
                EXPECT_GT(node.position.z, body.max().z - 0.1f);
            } else if (node.kind == Kind::Mirror) {
                EXPECT_GT(std::abs(node.position.x), body.max().x);
            } else {
                // Whatever is neither a headlight nor a mirror belongs within 20 cm of the rear
                // end.
                EXPECT_LT(node.position.z, body.min().z + 0.2f) << "at the back";
            }
        }
        EXPECT_EQ(names, (std::set<std::string>{"HeadlightLeft", "HeadlightRight", "TaillightLeft", "TaillightRight",
                                                "MirrorLeft", "MirrorRight", "Exhaust"}));
    }
}

// Inside the body's outer surface and not in its wall: in the cabin.
TEST(CarModels, EverySeatedDummyFitsInsideEveryCar) {
    std::vector<engine::DummyGeometry> dummies;
    for (const auto& spec : engine::DummyBuilder::Specs()) dummies.push_back(engine::DummyBuilder::Build(spec));
    for (const CarGeometry& car : Cars()) {
        const auto outer = engine::BodyShape(SpecOf(car)).BuildMesh([](auto, auto) { return glm::vec4(1.0f); }, "outer");
        for (const engine::DummyGeometry& dummy : dummies) {
            SCOPED_TRACE(car.model + " with " + dummy.model);
            int outside = 0, inWall = 0;
            // The dummy's mesh is relative to the seat, so its box, like each vertex below, is
            // moved by the seat position before it is compared with the car.
            engine::Bounds seated = dummy.seated->bounds();
            seated.center += car.seatPosition;
            const std::vector<size_t> outerAround = TrianglesNear(*outer, seated, 0.01f, true);
            const std::vector<size_t> wallAround = TrianglesNear(*car.body, seated, 0.01f, true);
            const auto& positions = dummy.seated->positions();
            for (size_t v = 0; v < positions.size(); v += 3) {
                // Two meshes are needed. The outer surface encloses the whole car, while the body
                // encloses only the wall between its outside and its lining. A point in the cabin
                // is therefore inside the first and outside the second. Each bool adds 0 or 1 to
                // its count.
                outside += !Inside(*outer, outerAround, positions[v] + car.seatPosition);
                inWall += Inside(*car.body, wallAround, positions[v] + car.seatPosition);
            }
            EXPECT_EQ(outside, 0);
            EXPECT_EQ(inWall, 0);
        }
    }
}

// Sight lines from the seated dummy's head out through the windscreen, and for
// a grown-up dummy out through the side window beside it, meet no part of the
// body shell: the player sees the dummy sitting in the car.
TEST(CarModels, TheSeatedDummyIsSeenThroughTheWindscreenAndTheSideWindow) {
    for (const CarGeometry& car : Cars()) {
        for (const engine::DummyModelParams& spec : engine::DummyBuilder::Specs()) {
            SCOPED_TRACE(car.model + " with " + spec.name);
            const engine::DummyGeometry dummy = engine::DummyBuilder::Build(spec);
            // Starts far below any vertex so that the first one replaces it. The result is the
            // crown of the head, still relative to the seat until the seat position is added.
            glm::vec3 top(0.0f, -1e9f, 0.0f);
            for (const glm::vec3& p : dummy.seated->positions()) {
                if (p.y > top.y) top = p;
            }
            top += car.seatPosition;
            const glm::vec3 face = top - glm::vec3(0.0f, 0.1f, 0.0f);
            // Carries the line on for 3 m beyond the middle of the windscreen, so that it passes
            // right through the shell and does not end in the opening.
            const glm::vec3 ahead = car.windscreen.center + 3.0f * glm::normalize(car.windscreen.center - face);
            EXPECT_EQ(SegmentCrossings(*car.body, face, ahead), 0) << "through the windscreen";
            EXPECT_EQ(SegmentCrossings(*car.interior, face, ahead), 0) << "over the steering wheel and the dashboard";
            EXPECT_EQ(SegmentCrossings(*car.trim, face, ahead), 0) << "clear of the window frames";
            if (spec.scale < 0.9f) continue;  // a child's head stays under the side windows
            // Somewhere on the top 30 cm of the head.
            bool seen = false;
            // Goes down from the crown in steps of 2.5 cm and stops at the first height with a
            // clear view, since one is enough.
            for (float below = 0.0f; below <= 0.3f && !seen; below += 0.025f) {
                const glm::vec3 head = top - glm::vec3(0.0f, below, 0.0f);
                // The driver sits on the left, so the window beside the head is towards -x, and 3
                // m in that direction ends outside the car.
                seen = SegmentCrossings(*car.body, head, head + glm::vec3(-3.0f, 0.0f, 0.0f)) == 0;
            }
            EXPECT_TRUE(seen) << "through the side window";
        }
    }
}

TEST(CarModels, TheBodyColliderIsAFewDozenPointsSpanningTheBody) {
    for (const CarGeometry& car : Cars()) {
        SCOPED_TRACE(car.model);
        EXPECT_GE(car.bodyHull.size(), 24u);
        EXPECT_LE(car.bodyHull.size(), 60u);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const glm::vec3& p : car.bodyHull) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            // An exact comparison: each hull point has to be one of the body's own vertices, not a
            // rounded or averaged position.
            EXPECT_NE(std::find(car.body->positions().begin(), car.body->positions().end(), p), car.body->positions().end());
        }
        // However few the points, their box has to match the body's on every side, so the collider
        // may not fall short at a bumper or the roof.
        EXPECT_LT(glm::distance(lo, car.body->bounds().min()), 1e-5f);
        EXPECT_LT(glm::distance(hi, car.body->bounds().max()), 1e-5f);
    }
}

TEST(CarModels, TheWindscreenOpeningIsTheGlassAheadOfTheSeat) {
    for (const CarGeometry& car : Cars()) {
        SCOPED_TRACE(car.model);
        const CarGeometry::Opening& ws = car.windscreen;
        EXPECT_GT(ws.center.z, car.seatPosition.z);
        EXPECT_GT(ws.center.y, car.seatPosition.y);
        EXPECT_NEAR(glm::length(ws.normal), 1.0f, 1e-4f);
        EXPECT_GT(ws.normal.z, 0.2f) << "faces forward";
        EXPECT_GT(ws.normal.y, 0.2f) << "and up";
        EXPECT_GT(ws.halfSize.x, 0.45f) << "a dummy fits through";
        EXPECT_GT(ws.halfSize.y, 0.2f);
        // Measured against the glass and not the body, which has an opening at this place.
        EXPECT_LT(DistanceToSurface(*car.glass, ws.center), 0.02f) << "the middle of the glass";
    }
}

// Side silhouettes compared at the same share of the length.
TEST(CarModels, EveryModelHasItsOwnSilhouette) {
    const auto& specs = engine::CarModels::Specs();
    std::vector<engine::BodyShape> shapes;
    for (const CarModelParams& spec : specs) shapes.emplace_back(spec);
    for (size_t i = 0; i < shapes.size(); ++i) {
        for (size_t j = i + 1; j < shapes.size(); ++j) {
            SCOPED_TRACE(specs[i].name + " and " + specs[j].name);
            float biggest = 0.0f;
            // Takes 21 evenly spaced samples, both ends included. The largest difference in height
            // counts, so two models pass if they differ clearly at one point along their length.
            for (int k = 0; k <= 20; ++k) {
                const float share = float(k) / 20.0f;
                // Turns a share of the length into that car's own z, so that cars of different
                // lengths are compared nose to nose and tail to tail. For a body from -2 to 2, a
                // share of 0.25 gives -1.
                const auto top = [&](const engine::BodyShape& s) { return s.Top(s.back() + share * (s.front() - s.back())); };
                biggest = std::max(biggest, std::abs(top(shapes[i]) - top(shapes[j])));
            }
            EXPECT_GT(biggest, 0.12f);
        }
    }
}

TEST(CarModels, StatsFollowHowTheCarsAreBuilt) {
    // Dereferences the lookup directly, so the names used below must be models of the game;
    // renaming one there means renaming it here.
    const auto stats = [](const char* name) { return engine::CarModels::Find(name)->stats; };
    for (const CarModelParams& spec : engine::CarModels::Specs()) {
        SCOPED_TRACE(spec.name);
        EXPECT_FALSE(spec.stats.name.empty());
        EXPECT_GT(spec.stats.topSpeed, 100.0f);
        EXPECT_GE(spec.stats.acceleration, 0.0f);
        EXPECT_LE(spec.stats.acceleration, 1.0f);
        EXPECT_GE(spec.stats.control, 0.0f);
        EXPECT_LE(spec.stats.control, 1.0f);
        // The hidden car is left out because it would be compared with itself and could never be
        // strictly slower.
        if (spec.name != "hidden") {
            EXPECT_LT(spec.stats.topSpeed, stats("hidden").topSpeed) << "the secret car is the fastest";
        }
    }
    // Low and light is quick and sharp; tall and heavy is slow and rolls.
    EXPECT_GT(stats("sports").topSpeed, stats("sedan").topSpeed);
    EXPECT_GT(stats("sedan").topSpeed, stats("pickup").topSpeed);
    EXPECT_GT(stats("sports").acceleration, stats("suv").acceleration);
    EXPECT_GT(stats("sports").control, stats("sedan").control);
    EXPECT_GT(stats("hatchback").control, stats("suv").control);
    EXPECT_GT(stats("sedan").control, stats("pickup").control);
}

TEST(CarModels, ImpossibleParametersAreCorrectedAndSaid) {
    // A copy, so the game's own list keeps its values. Index 1 is the sedan, and its new name
    // below marks the messages that belong to this build.
    CarModelParams spec = engine::CarModels::Specs()[1];
    spec.name = "broken";
    spec.height = 9.0f;             // above any roof
    spec.wheelbase = 6.0f;          // longer than the car
    spec.windscreenAngle = 0.0f;    // flat glass
    spec.cornerRadius = 2.0f;       // rounder than the car is thick
    engine::Log::Clear();
    const CarGeometry car = engine::CarModelBuilder::Build(spec);
    EXPECT_TRUE(engine::Log::Contains("broken: height"));
    EXPECT_TRUE(engine::Log::Contains("broken: wheelbase"));
    EXPECT_TRUE(engine::Log::Contains("broken: windscreen angle"));
    EXPECT_TRUE(engine::Log::Contains("broken: corner radius"));
    // Reporting the bad values is not enough: the corrected car still has to come out as a closed
    // body facing outward, and its roof far below the 9 m asked for.
    const Closure closure = EdgeClosure(*car.body);
    EXPECT_EQ(closure.open + closure.doubled, 0);
    EXPECT_GT(SignedVolume(*car.body), 0.0);
    EXPECT_LE(car.body->bounds().max().y, 2.6f);
}

// The seats, the dashboard and the steering wheel: inside the body, across
// both front seats, the wheel where the grown-up dummy's hands reach and the
// seat under its hips.
TEST(CarFittings, TheCabinHoldsTheDummyInsideTheBody) {
    engine::DummyModelParams adult;
    for (const auto& spec : engine::DummyBuilder::Specs()) {
        // The grown-up is picked by a scale within one percent of 1, not by name. If none matches,
        // the name stays empty and the assertion below ends the test before a dummy is built from
        // default parameters.
        if (spec.scale >= 0.99f && spec.scale <= 1.01f) adult = spec;
    }
    ASSERT_FALSE(adult.name.empty());
    const engine::DummyGeometry dummy = engine::DummyBuilder::Build(adult);
    // The hands: the foremost points of the dummy above its lap, left and right.
    glm::vec3 hands[2] = {glm::vec3(0.0f, 0.0f, -1e9f), glm::vec3(0.0f, 0.0f, -1e9f)};
    for (const glm::vec3& p : dummy.seated->positions()) {
        // Leaves out the lap and everything near the middle of the body, so that the foremost
        // point left on each side is a hand and not a knee or the chest.
        if (p.y < 0.25f || std::abs(p.x) < 0.12f) continue;
        // The comparison gives 0 for the left side and 1 for the right, which picks the slot; x
        // cannot be 0 here because of the line above.
        glm::vec3& hand = hands[p.x > 0.0f];
        if (p.z > hand.z) hand = p;
    }
    for (const CarGeometry& car : Cars()) {
        SCOPED_TRACE(car.model);
        const engine::Mesh& cabin = *car.interior;
        const auto outer = Outer(car);
        const std::vector<size_t> around = TrianglesNear(*outer, cabin.bounds(), 0.01f, true);
        int outside = 0;
        for (size_t v = 0; v < cabin.vertexCount(); v += 3) outside += !Inside(*outer, around, cabin.positions()[v]);
        EXPECT_EQ(outside, 0) << "cabin points outside the body";

        const glm::vec3 seat = car.seatPosition;
        // The seat position is the driver's, at negative x, and the passenger's is its mirror
        // image. With the seat at -0.35 the cabin must reach beyond -0.50 on the left and 0.50 on
        // the right.
        EXPECT_LT(cabin.bounds().min().x, seat.x - 0.15f) << "the driver's seat";
        EXPECT_GT(cabin.bounds().max().x, -seat.x + 0.15f) << "the passenger's seat";
        // The distance to the closest vertex, not to the surface, so it can only overstate the
        // true gap to the steering wheel.
        const auto nearest = [&](const glm::vec3& p) {
            float best = 1e9f;
            for (const glm::vec3& q : cabin.positions()) best = std::min(best, glm::distance(p, q));
            return best;
        };
        for (const glm::vec3& hand : hands) EXPECT_LT(nearest(seat + hand), 0.12f) << "a hand on the steering wheel";
        EXPECT_LT(DistanceToSurface(cabin, seat + glm::vec3(0.0f, -0.07f, 0.15f), 0.3f), 0.03f) << "the cushion under the thighs";
        // The dashboard: across the car ahead of the knees, under the windscreen's base.
        const glm::vec3 knees(-seat.x, SpecOf(car).cowlHeight, seat.z + 0.4f);
        // Only z differs from the starting point, so the line runs level and straight ahead. It is
        // on the passenger's side, away from the steering wheel, so that what it crosses is the
        // dashboard.
        const glm::vec3 cowl(-seat.x, SpecOf(car).cowlHeight, car.windscreen.center.z + 0.5f);
        EXPECT_GT(SegmentCrossings(cabin, knees, cowl), 0) << "the dashboard ahead of the passenger";
    }
}

// The tyre's crown is blocks and grooves all round, and each face of the rim
// shows spokes with gaps between them, so that a turning wheel reads turning.
TEST(CarFittings, TyresHaveATreadAndRimsHaveSpokes) {
    for (const CarGeometry& car : Cars()) {
        SCOPED_TRACE(car.model);
        const engine::Mesh& wheel = *car.wheel;
        const float r = car.wheels[0].radius, w = car.wheels[0].width;
        // A unit vector square to the axle, which lies along x: angle 0 points up, and growing
        // angles turn towards the front.
        const auto out = [](float angle) { return glm::vec3(0.0f, std::cos(angle), std::sin(angle)); };
        for (const float x : {-0.24f * w, 0.24f * w}) {
            for (int quarter = 0; quarter < 4; ++quarter) {
                bool block = false, groove = false;
                for (int i = 0; i < 24; ++i) {
                    const float angle = glm::half_pi<float>() * (float(quarter) + float(i) / 24.0f);
                    // Starts 6 mm below the tyre's radius and runs 20 mm outward. Under a block
                    // the start is inside the rubber and the line crosses the surface on its way
                    // out; in a groove deeper than 6 mm it starts in the open and crosses nothing.
                    const glm::vec3 from = glm::vec3(x, 0.0f, 0.0f) + out(angle) * (r - 0.006f);
                    const bool hit = SegmentCrossings(wheel, from, from + out(angle) * 0.02f) > 0;
                    block = block || hit;
                    groove = groove || !hit;
                }
                EXPECT_TRUE(block && groove) << "tread at x " << x << ", quarter " << quarter;
            }
        }
        for (const float side : {-1.0f, 1.0f}) {
            bool spoke = false, gap = false;
            for (int i = 0; i < 72; ++i) {
                // Along the axle from just outside the tyre's wall, at half the rim's radius.
                const glm::vec3 from = glm::vec3(side * (0.5f * w + 0.005f), 0.0f, 0.0f) + out(glm::radians(5.0f * i)) * (0.35f * r);
                // The line starts 5 mm outside the tyre's side and runs a further 20 mm outward,
                // so a hit means that a spoke stands out there. Steps of 5 degrees go once round
                // the wheel, and each side needs at least one hit and one miss.
                const bool hit = SegmentCrossings(wheel, from, from + glm::vec3(side * 0.02f, 0.0f, 0.0f)) > 0;
                spoke = spoke || hit;
                gap = gap || !hit;
            }
            EXPECT_TRUE(spoke && gap) << "spokes on the " << (side < 0.0f ? "left" : "right");
        }
    }
}

// A wheel thrown off a wreck collides as a box of its mesh's bounds: the tread
// and the rim keep those to the bit the tyre's round and centred on the hub,
// so that no wreck rolls differently for them.
TEST(CarFittings, AThrownWheelsBoxIsExactlyTheTyre) {
    for (const CarGeometry& car : Cars()) {
        SCOPED_TRACE(car.model);
        const engine::Bounds b = car.wheel->bounds();
        // Compared exactly, with no tolerance: a single tread vertex beyond the radius, or an
        // uneven left and right face, would change the box and with it how the wheel rolls.
        EXPECT_EQ(b.center, glm::vec3(0.0f));
        EXPECT_EQ(b.extents.y, car.wheels[0].radius);
        EXPECT_EQ(b.extents.z, car.wheels[0].radius);
        EXPECT_GT(b.extents.x, 0.5f * car.wheels[0].width) << "the hub cap stands out of the tyre";
    }
}

// Handles on the doors' outsides near their back edges, an indicator beside
// every lamp, and nothing of the kind elsewhere.
TEST(CarFittings, DoorsHaveHandlesAndLampsHaveIndicators) {
    for (const CarGeometry& car : Cars()) {
        SCOPED_TRACE(car.model);
        for (const CarGeometry::Part& part : car.parts) {
            SCOPED_TRACE(part.name);
            const bool door = part.name.find("Door") != std::string::npos;
            // An assertion and not an expectation, because the lines below dereference the handle
            // and a door without one has to end the test here.
            ASSERT_EQ(part.handle != nullptr, door);
            if (!door) continue;
            const engine::Bounds own = part.mesh->bounds();
            // Relative to the part's origin, like the part's mesh, so neither is moved onto the
            // car for the checks below.
            const glm::vec3 h = part.handlePosition;
            EXPECT_LT(DistanceToSurface(*part.mesh, h), glm::length(part.handle->bounds().extents) + 0.005f) << "on the door";
            EXPECT_GT(std::abs(h.x), std::abs(own.center.x)) << "on its outside";
            EXPECT_LT(h.z, own.center.z) << "towards its back edge";
            EXPECT_GT(h.y, own.center.y) << "under the window";
        }
        for (const CarGeometry::Node& node : car.nodes) {
            SCOPED_TRACE(node.name);
            const bool lamp = node.kind == CarGeometry::NodeKind::Headlight || node.kind == CarGeometry::NodeKind::Taillight;
            ASSERT_EQ(node.indicator != nullptr, lamp);
            if (!lamp) continue;
            const engine::Bounds lampBox = node.mesh->bounds();
            engine::Bounds indicator = node.indicator->bounds();
            // Both boxes are now relative to the node: the lamp's mesh is so already, and the
            // indicator's is moved by its offset from the lamp. Only the check against the body
            // adds the node's own position.
            indicator.center += node.indicatorPosition;
            EXPECT_FALSE(Overlap(lampBox, indicator, 0.0f)) << "beside the lamp, not in it";
            EXPECT_LT(glm::length(node.indicatorPosition), 0.2f) << "next to it";
            EXPECT_LT(DistanceToSurface(*car.body, node.position + node.indicatorPosition), 0.04f) << "on the body";
            if (node.kind == CarGeometry::NodeKind::Headlight) {
                // Absolute values let one check serve both sides: further from the middle of the
                // car means further out, on the left as on the right.
                EXPECT_GT(std::abs(node.position.x + node.indicatorPosition.x), std::abs(node.position.x)) << "outside the headlight";
            }
        }
    }
}

// The window frames, arch liners and grille lie on the body's surface: a
// frame round every window, a liner over every wheel and the grille on the nose.
TEST(CarFittings, TheTrimLiesOnTheBodyRoundWindowsWheelsAndNose) {
    for (const CarGeometry& car : Cars()) {
        SCOPED_TRACE(car.model);
        const engine::Mesh& trim = *car.trim;
        const engine::Bounds body = car.body->bounds();
        const auto outer = Outer(car);
        float furthest = 0.0f;
        // Samples every fifth vertex and keeps the worst distance, so a failure reports one figure
        // for the whole trim.
        for (size_t v = 0; v < trim.vertexCount(); v += 5) furthest = std::max(furthest, DistanceToSurface(*outer, trim.positions()[v], 0.2f));
        EXPECT_LT(furthest, 0.04f) << "off the body";
        const auto anyWithin = [&](const glm::vec3& p, float reach) { return DistanceToSurface(trim, p, 0.5f) < reach; };
        for (const CarGeometry::Wheel& wheel : car.wheels) {
            const glm::vec3 overArch = wheel.position + glm::vec3(0.0f, wheel.radius + 0.06f, 0.0f);
            // The point is 6 cm above the top of the tyre and 10 cm outward from the wheel's
            // middle, with the sign following the side of the car. For a radius of 0.33 m it is
            // 0.72 m above the ground.
            EXPECT_TRUE(anyWithin(overArch + glm::vec3(wheel.position.x < 0.0f ? -0.1f : 0.1f, 0.0f, 0.0f), 0.15f)) << wheel.name;
        }
        EXPECT_TRUE(anyWithin({0.0f, car.nodes.front().position.y, body.max().z}, 0.12f)) << "the grille";
        // Up the glass from its middle to its top edge.
        const glm::vec3 upTheGlass = glm::normalize(glm::cross(car.windscreen.normal, glm::vec3(1.0f, 0.0f, 0.0f)));
        // The cross product of the normal with +x points up along the glass: a normal of (0, 0.6,
        // 0.8) gives (0, 0.8, -0.6), up and back. Half the opening's height along it reaches the
        // top edge; swapping the operands would point down to the cowl.
        EXPECT_TRUE(anyWithin(car.windscreen.center + upTheGlass * car.windscreen.halfSize.y, 0.04f)) << "the windscreen's frame";
    }
}

// Cracked glass is the same panes with the cracks standing out of a fainter,
// clouded rest, in colours the eight bits a channel of the drawn mesh hold; the
// bare metal of each part lies on the body inside the part's footprint.
TEST(CarFittings, DamageHasCrackedGlassAndBareMetalForEveryPart) {
    for (const CarGeometry& car : Cars()) {
        SCOPED_TRACE(car.model);
        const engine::Bounds glass = car.glass->bounds(), cracked = car.crackedGlass->bounds();
        EXPECT_LT(glm::distance(glass.center, cracked.center) + glm::distance(glass.extents, cracked.extents), 1e-4f);
        float faintest = 1e9f, strongest = 0.0f;
        for (const glm::vec4& c : car.crackedGlass->colors()) {
            faintest = std::min(faintest, c.a);
            strongest = std::max(strongest, c.a);
            // Values outside 0 to 1 would be cut off when stored in eight bits, and the contrast
            // measured here would not be the one drawn.
            EXPECT_TRUE(glm::all(glm::lessThanEqual(c, glm::vec4(1.0f))) && glm::all(glm::greaterThanEqual(c, glm::vec4(0.0f))));
        }
        EXPECT_GT(faintest, 0.0f) << "clouded, not clear";
        // A ratio, not a fixed step: if the clouded glass has an alpha of 0.2, the strongest crack
        // must be above 0.3.
        EXPECT_GT(strongest, 1.5f * faintest) << "the cracks stand out";

        const auto outer = Outer(car);
        for (const CarGeometry::Part& part : car.parts) {
            SCOPED_TRACE(part.name);
            engine::Bounds footprint = part.mesh->bounds();
            footprint.center += part.position;
            // Grows the box by 1 cm on each side, as the metal follows the body's surface and may
            // sit slightly beyond the part's own box.
            footprint.extents += glm::vec3(0.01f);
            // The tear is already in car space, unlike the part's mesh, so neither its box nor its
            // vertices are moved by the part's position.
            const engine::Bounds tear = part.tear->bounds();
            EXPECT_TRUE(glm::all(glm::lessThanEqual(footprint.min(), tear.min())) && glm::all(glm::lessThanEqual(tear.max(), footprint.max())))
                << "inside the part's footprint";
            float furthest = 0.0f;
            for (size_t v = 0; v < part.tear->vertexCount(); v += 3) {
                furthest = std::max(furthest, DistanceToSurface(*outer, part.tear->positions()[v], 0.2f));
            }
            EXPECT_LT(furthest, 0.04f) << "on the body";
        }
    }
}

}  // namespace
