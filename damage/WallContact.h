#pragma once

namespace engine {
struct Collision;
}

// What the dummy rules count as a hit of a wall. A scene tags a wall object
// itself, or, for a car parked as an obstacle, every collider of the car
// (SetTagToAllChildrens) while the car's root keeps no tag of its own; so the
// struck collider's object counts as well as the other body's.
class WallContact {
public:
    static constexpr const char* kTag = "wall";

    // The other side of the collision is tagged "wall", on its collider's object or on its body's.
    static bool Is(const engine::Collision& collision);
};
