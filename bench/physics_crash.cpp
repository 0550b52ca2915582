// A crash scene (12 cars of 30 bodies each with hinges and fixed joints, 300
// wall bricks) stepped through our physics layer and through a bare Bullet
// world built by hand with the same bodies, in one run. Prints the mean step
// time of each and their ratio; the layer should stay within 1.25 times the bare world.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

constexpr int kCars = 12;
constexpr int kBrickRows = 5;
constexpr int kBricksPerRow = 60;
// At 0.02 s a step this is 6 s of simulated time. The bumpers start about 17.45 m short of the
// wall, so at 15 m/s they reach it after some 58 steps, and most of the run covers the crash and
// what follows.
constexpr int kSteps = 300;
constexpr float kSpeed = 15.0f;  // m/s towards the wall
constexpr float kSleep = 0.1f;   // the layer's sleeping thresholds

// None marks a body without a joint: the chassis and the bricks. LockedHinge is a hinge held at
// its starting angle, which can still break off.
enum class Tie { None, Hinge, LockedHinge, Fixed };

// One body of the scene, in world coordinates; joints tie it to body `to`.
struct Part {
    // CarParts and Bricks fill this struct by position in braces, so the order of the fields
    // matters.
    glm::vec3 position;
    glm::vec3 size;  // box edges; x is the radius of a ball when ball is set
    float mass;
    bool ball = false;
    Tie tie = Tie::None;
    // An index into the same car's list. It must be lower than the part's own index, because both
    // runs look the partner up among the bodies already made.
    int to = -1;
    glm::vec3 anchor{0.0f};  // world point of the joint
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    // Infinity means that the joint never breaks, as for the wheels and the chassis joint object.
    float breakForce = INFINITY;
    bool moving = true;  // starts at the cars' speed
};

// The chassis is a compound of two boxes; its parts are listed apart.
struct Chassis {
    glm::vec3 position;
};

const glm::vec3 kBodyBox{1.8f, 0.6f, 4.2f};
const glm::vec3 kBodyAt{0.0f, 0.0f, 0.0f};
const glm::vec3 kCabinBox{1.6f, 0.5f, 2.0f};
const glm::vec3 kCabinAt{0.0f, 0.55f, -0.3f};

// Mean of the two box centres weighted by volume, as for a chassis of even density. The volumes
// are 4.536 and 1.6, so the centre lies at y = 1.6 * 0.55 / 6.136 = 0.143 and z = -0.078. Only the
// bare world needs it worked out by hand.
glm::vec3 ChassisCentre() {
    const float a = kBodyBox.x * kBodyBox.y * kBodyBox.z;
    const float b = kCabinBox.x * kCabinBox.y * kCabinBox.z;
    return (a * kBodyAt + b * kCabinAt) / (a + b);
}

// Parts of car c; index 0 is the chassis (its size unused), 1 the chassis joint object.
std::vector<Part> CarParts(int c) {
    // Cars stand 6 m apart, from x = -33 to x = 33. At this height the wheel centres are at y =
    // 0.4, which leaves balls of radius 0.35 clear of the ground by 0.05.
    const glm::vec3 at{-33.0f + 6.0f * c, 0.95f, 0.0f};
    std::vector<Part> parts;
    parts.push_back({at, glm::vec3(0.0f), 1200.0f});
    // Fixed to the chassis without a breaking force. Doors, hoods and bumpers hang on this body,
    // so each of them reaches the chassis through two joints in a row.
    parts.push_back({at + glm::vec3(0.0f, -0.1f, 0.0f), glm::vec3(0.4f), 50.0f, false, Tie::Fixed, 0, at});
    for (int w = 0; w < 4; ++w) {
        // Odd w is the +x side and w below 2 the front pair. The axis along x lets the balls roll
        // towards the wall, and their tie to body 0 is what later leaves their hinges without
        // limits.
        const glm::vec3 p = at + glm::vec3(w % 2 ? 0.95f : -0.95f, -0.55f, w < 2 ? 1.4f : -1.4f);
        parts.push_back({p, glm::vec3(0.35f), 20.0f, true, Tie::Hinge, 0, p, {1.0f, 0.0f, 0.0f}});
    }
    // Doors swing on vertical hinges, hoods and bumpers are locked until hit.
    for (int d = 0; d < 4; ++d) {
        const float side = d % 2 ? 1.0f : -1.0f;
        const float z = d < 2 ? 0.6f : -0.6f;
        const glm::vec3 p = at + glm::vec3(side * 0.95f, 0.1f, z);
        // The anchor is half the door's length ahead of its centre, so the door turns about its
        // front edge.
        parts.push_back({p, {0.08f, 0.5f, 1.0f}, 50.0f, false, Tie::Hinge, 1, p + glm::vec3(0.0f, 0.0f, 0.5f),
                         {0.0f, 1.0f, 0.0f}, 50000.0f});
    }
    for (int h = 0; h < 2; ++h) {
        // The first pass makes the front hood and bumper, the second their mirror images at the
        // rear. A hood's anchor is the edge nearest the cabin: the front one is centred at z = 1.5
        // and hinged at z = 1.0.
        const float end = h ? -1.0f : 1.0f;
        const glm::vec3 hood = at + glm::vec3(0.0f, 0.34f, end * 1.5f);
        parts.push_back({hood, {1.6f, 0.06f, 1.0f}, 50.0f, false, Tie::LockedHinge, 1,
                         hood - glm::vec3(0.0f, 0.0f, end * 0.5f), {1.0f, 0.0f, 0.0f}, 50000.0f});
        const glm::vec3 bumper = at + glm::vec3(0.0f, -0.15f, end * 2.2f);
        parts.push_back({bumper, {1.9f, 0.3f, 0.2f}, 50.0f, false, Tie::LockedHinge, 1, bumper,
                         {1.0f, 0.0f, 0.0f}, 50000.0f});
    }
    // Lamps, mirrors and trim: small pieces that snap off.
    for (int k = 0; k < 16; ++k) {
        // Four columns, two rows and two ends make 16 pieces. For k = 5, x is (1 - 1.5) * 0.5 =
        // -0.25, the height offset is 0.3 and z is 2.05 * 0.9 = 1.845.
        const float x = (k % 4 - 1.5f) * 0.5f;
        const float z = (k < 8 ? 1.0f : -1.0f) * (2.0f + 0.05f * (k % 2));
        const glm::vec3 p = at + glm::vec3(x, 0.2f + 0.1f * (k / 4 % 2), z * 0.9f);
        parts.push_back({p, glm::vec3(0.15f), 2.0f, false, Tie::Fixed, 0, p, {1, 0, 0}, 3000.0f});
    }
    return parts;
}

std::vector<Part> Bricks() {
    std::vector<Part> bricks;
    for (int r = 0; r < kBrickRows; ++r) {
        for (int i = 0; i < kBricksPerRow; ++i) {
            // Odd rows are shifted by half a brick, so each upper brick rests across a seam. The
            // width of 0.98 at a spacing of 1.0 leaves gaps of 0.02, so neighbours do not start in
            // contact.
            const float x = -30.0f + i * 1.0f + (r % 2 ? 0.5f : 0.0f);
            bricks.push_back({{x, 0.25f + 0.5f * r, 20.0f}, {0.98f, 0.5f, 0.5f}, 10.0f});
            bricks.back().moving = false;
        }
    }
    return bricks;
}

double Millis(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// ---- our layer ------------------------------------------------------------------

struct Counter : engine::Component {
    void OnCollisionEnter(const engine::Collision&) override { ++hits; }
    void OnJointBreak(float) override { ++breaks; }
    static inline int hits = 0;
    static inline int breaks = 0;
};

engine::Rigidbody* AddBody(engine::Object& o, float mass) {
    auto* body = o.AddComponent<engine::Rigidbody>();
    body->mass = mass;
    return body;
}

// wholeFrame: time the engine's whole frame around the step, not the physics step alone.
double RunLayer(bool wholeFrame) {
    // Builds the scene from an empty world, times kSteps steps and returns the mean in
    // milliseconds. The world is a shared singleton, so it is reset again at the end to leave
    // nothing behind for the next run.
    engine::World& world = engine::World::Get();
    world.Reset();
    // The ground has a collider but no Rigidbody, and its top face is at y = 0.
    engine::Object* ground = engine::Object::Create("Ground");
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->size = {200.0f, 1.0f, 200.0f};

    std::vector<engine::Rigidbody*> moving;
    for (int c = 0; c < kCars; ++c) {
        const std::vector<Part> parts = CarParts(c);
        engine::Object* car = engine::Object::Create("Car");
        car->transform().SetPosition(parts[0].position);
        auto* body = car->AddComponent<engine::BoxCollider>();
        body->size = kBodyBox;
        body->center = kBodyAt;
        auto* cabin = car->AddComponent<engine::BoxCollider>();
        cabin->size = kCabinBox;
        cabin->center = kCabinAt;
        // Kept in step with parts: bodies[i] belongs to parts[i], which is what lets p.to find its
        // partner. The chassis has to come first.
        std::vector<engine::Rigidbody*> bodies{AddBody(*car, parts[0].mass)};
        car->AddComponent<Counter>();
        for (size_t i = 1; i < parts.size(); ++i) {
            const Part& p = parts[i];
            engine::Object* o = engine::Object::Create("Part", &car->transform());
            o->transform().SetPosition(p.position);
            if (p.ball) o->AddComponent<engine::SphereCollider>()->radius = p.size.x;
            else o->AddComponent<engine::BoxCollider>()->size = p.size;
            bodies.push_back(AddBody(*o, p.mass));
            engine::Joint* joint = nullptr;
            // Anything that is not Fixed becomes a hinge. Tie::None does not get here, since the
            // chassis at index 0 is skipped.
            if (p.tie == Tie::Fixed) joint = o->AddComponent<engine::FixedJoint>();
            else {
                auto* hinge = o->AddComponent<engine::HingeJoint>();
                // Wheels, tied to body 0, spin freely. Doors, tied to body 1, may swing from -60
                // to 0 degrees, the same range as -1.047 to 0 radians in RunBare.
                hinge->useLimits = p.tie == Tie::LockedHinge || p.to == 1;
                hinge->limits = p.tie == Tie::LockedHinge ? engine::JointLimits{} : engine::JointLimits{-60.0f, 0.0f};
                joint = hinge;
            }
            joint->connectedBody = bodies[static_cast<size_t>(p.to)];
            // The anchor is given relative to the part's own position. A plain subtraction is
            // enough because the parts start unrotated.
            joint->anchor = p.anchor - p.position;
            joint->axis = p.axis;
            joint->breakForce = p.breakForce;
            o->AddComponent<Counter>();
        }
        moving.insert(moving.end(), bodies.begin(), bodies.end());
    }
    for (const Part& b : Bricks()) {
        engine::Object* o = engine::Object::Create("Brick");
        o->transform().SetPosition(b.position);
        o->AddComponent<engine::BoxCollider>()->size = b.size;
        AddBody(*o, b.mass);
    }
    world.Frame(engine::Time::kFixedStep);  // bodies, shapes and joints take hold
    // Every body of a car gets the same velocity, so the joints are not strained at the start.
    for (engine::Rigidbody* b : moving) b->SetVelocity({0.0f, 0.0f, kSpeed});

    // Cleared after the set-up frame, so that contacts made while the scene takes hold are not
    // counted.
    Counter::hits = Counter::breaks = 0;
    std::chrono::steady_clock::duration total{};
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Get();
    for (int i = 0; i < kSteps; ++i) {
        const auto start = std::chrono::steady_clock::now();
        // The frame is given exactly one fixed step of time, so both modes advance the simulation
        // by the same amount per pass and their times can be compared.
        if (wholeFrame) world.Frame(engine::Time::kFixedStep);
        else physics.PhysicsStep(engine::Time::kFixedStep);
        total += std::chrono::steady_clock::now() - start;
    }
    std::printf("  layer (%s): %d collision enters, %d joints broke\n", wholeFrame ? "whole frames" : "physics steps",
                Counter::hits, Counter::breaks);
    world.Reset();
    return Millis(total) / kSteps;
}

// ---- the same scene in bare Bullet ------------------------------------------------

struct Bare {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;

    // The joint and body vectors are destroyed before the world, so the world has to let go of
    // their contents first or it would hold dangling pointers. Joints come out first because
    // removing one still touches its two bodies.
    ~Bare() {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }

    // A mass of 0 makes a static body in Bullet, with zero inertia. The shape is only borrowed and
    // must stay in shapes. Bullet scales spin by (1 - damping) to the power of the step time, so
    // the 50th power below comes out as a factor of 1 / 1.001 for each 0.02 s step.
    btRigidBody* Add(btCollisionShape* shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody* body = bodies.back().get();
        body->setSleepingThresholds(kSleep, kSleep);
        // The layer's angular drag of 0.05 per second, in Bullet's damping.
        body->setDamping(0.0f, 1.0f - std::pow(1.0f / (1.0f + 0.05f * 0.02f), 50.0f));
        world.addRigidBody(body);
        return body;
    }
};

btVector3 Bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

double RunBare() {
    Bare bare;
    bare.world.setGravity(btVector3(0, -9.81f, 0));
    // By default Bullet refreshes the bounding boxes of all objects in every step; this limits the
    // work to active ones.
    bare.world.setForceUpdateAllAabbs(false);
    // Bullet boxes take half extents, so this is the same 200 x 1 x 200 ground as in RunLayer. The
    // same halving applies to every box below.
    bare.shapes.push_back(std::make_unique<btBoxShape>(btVector3(100.0f, 0.5f, 100.0f)));
    bare.Add(bare.shapes.back().get(), 0.0f, btVector3(0, -0.5f, 0));

    std::vector<btRigidBody*> moving;
    // A Bullet body's origin is its centre of mass. The chassis body is therefore moved by +centre
    // and its two child boxes by -centre, which leaves the boxes where the layer has them.
    const glm::vec3 centre = ChassisCentre();
    for (int c = 0; c < kCars; ++c) {
        const std::vector<Part> parts = CarParts(c);
        auto compound = std::make_unique<btCompoundShape>(false, 2);
        bare.shapes.push_back(std::make_unique<btBoxShape>(Bt(kBodyBox * 0.5f)));
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), Bt(kBodyAt - centre)), bare.shapes.back().get());
        bare.shapes.push_back(std::make_unique<btBoxShape>(Bt(kCabinBox * 0.5f)));
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), Bt(kCabinAt - centre)), bare.shapes.back().get());
        std::vector<btRigidBody*> bodies{bare.Add(compound.get(), parts[0].mass, Bt(parts[0].position + centre))};
        // Moving the pointer does not move the shape, so the body made above still points to it.
        // The compound does not own its child boxes; shapes keeps those as well.
        bare.shapes.push_back(std::move(compound));
        // World positions of the body origins, by part index. For the chassis this differs from
        // parts[0].position, and using the latter would misplace every joint tied to it.
        std::vector<glm::vec3> centres{parts[0].position + centre};
        for (size_t i = 1; i < parts.size(); ++i) {
            const Part& p = parts[i];
            if (p.ball) bare.shapes.push_back(std::make_unique<btSphereShape>(p.size.x));
            else bare.shapes.push_back(std::make_unique<btBoxShape>(Bt(p.size * 0.5f)));
            btRigidBody* body = bare.Add(bare.shapes.back().get(), p.mass, Bt(p.position));
            bodies.push_back(body);
            centres.push_back(p.position);
            // Bullet's hinge turns about the z axis of its frames, so the joint axis becomes z and
            // btPlaneSpace1 supplies two directions at right angles to it. The matrix constructor
            // reads row by row, hence the interleaved arguments that put x, y and z in columns.
            btVector3 z = Bt(p.axis), x, y;
            btPlaneSpace1(z, x, y);
            const btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
            const btTransform frameA(basis, Bt(p.anchor - p.position));
            // Both bodies start unrotated, so one basis serves both frames. They coincide at the
            // start, which makes the initial hinge angle 0.
            const btTransform frameB(basis, Bt(p.anchor - centres[static_cast<size_t>(p.to)]));
            btRigidBody& other = *bodies[static_cast<size_t>(p.to)];
            std::unique_ptr<btTypedConstraint> joint;
            if (p.tie == Tie::Fixed) {
                joint = std::make_unique<btFixedConstraint>(*body, other, frameA, frameB);
            } else {
                auto hinge = std::make_unique<btHingeConstraint>(*body, other, frameA, frameB);
                if (p.tie == Tie::LockedHinge) hinge->setLimit(0.0f, 0.0f, 0.9f, 0.3f, 0.0f);
                else if (p.to == 1) hinge->setLimit(-1.047f, 0.0f, 0.9f, 0.3f, 0.0f);
                joint = std::move(hinge);
            }
            // Bullet compares an impulse per step, so the force is multiplied by the step time:
            // 50,000 becomes 1,000 and 3,000 becomes 60. Unbreakable joints keep Bullet's default
            // threshold.
            if (std::isfinite(p.breakForce)) joint->setBreakingImpulseThreshold(p.breakForce * 0.02f);
            // The flag turns off collisions between the two linked bodies, which overlap or touch
            // in many places here.
            bare.world.addConstraint(joint.get(), true);
            bare.joints.push_back(std::move(joint));
        }
        moving.insert(moving.end(), bodies.begin(), bodies.end());
    }
    for (const Part& b : Bricks()) {
        bare.shapes.push_back(std::make_unique<btBoxShape>(Bt(b.size * 0.5f)));
        bare.Add(bare.shapes.back().get(), b.mass, Bt(b.position));
    }
    // Zero substeps makes Bullet take one step of exactly the given time. This first one is left
    // untimed, like the set-up frame in RunLayer.
    bare.world.stepSimulation(0.02f, 0, 0.02f);
    for (btRigidBody* b : moving) b->setLinearVelocity(btVector3(0, 0, kSpeed));

    std::chrono::steady_clock::duration total{};
    for (int i = 0; i < kSteps; ++i) {
        const auto start = std::chrono::steady_clock::now();
        bare.world.stepSimulation(0.02f, 0, 0.02f);
        total += std::chrono::steady_clock::now() - start;
    }
    int broken = 0;
    // Bullet disables a joint that exceeds its threshold but leaves it in the world, so broken
    // joints are found by their flag.
    for (auto& j : bare.joints) broken += j->isEnabled() ? 0 : 1;
    std::printf("  bare: %d joints broke\n", broken);
    return Millis(total) / kSteps;
}

}  // namespace

int main() {
    engine::Log::SetEcho(false);
    // 12 * 30 + 300 = 660 bodies; the ground is not counted.
    const int bodies = kCars * static_cast<int>(CarParts(0).size()) + kBrickRows * kBricksPerRow;
    std::printf("crash scene: %d cars, %d bodies in all, %d steps of 0.02 s\n", kCars, bodies, kSteps);
    // Each figure is the lowest mean of five rounds, the one least disturbed by other load.
    // Running all three in every round spreads slow changes in machine speed over them. The target
    // for the ratio is only printed and does not affect the exit code.
    double bare = 1e9, layer = 1e9, frame = 1e9;
    for (int round = 0; round < 5; ++round) {
        bare = std::min(bare, RunBare());
        layer = std::min(layer, RunLayer(false));
        frame = std::min(frame, RunLayer(true));
    }
    std::printf("bare Bullet step:        %.3f ms\n", bare);
    std::printf("physics layer step:      %.3f ms, ratio %.2f (target at most 1.25)\n", layer, layer / bare);
    std::printf("whole frame around it:   %.3f ms, ratio %.2f\n", frame, frame / bare);
    return 0;
}
