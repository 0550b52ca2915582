#pragma once

// The limits on what the game reads from files, the network and the command
// line: how deep a document may nest and how many objects, pieces or vertices
// one value may ask for. The loaders and --validate check against these, so
// that a damaged or hostile file is a clear error instead of a stack overflow
// or a load that never ends. Each limit is several times what the game's own
// content uses (measured on assets/ and the tests' scripts).
namespace engine::InputLimits {

// Containers (objects and arrays) inside one another in a JSON document. The
// deepest file of the game (a car prefab) nests 16; a scene at the object
// limit below needs about two levels per object plus its components' fields.
inline constexpr int kJsonDepth = 256;

// Objects inside one another in a built scene, prefab instances included.
// The deepest scene ("garage 1", through its prefabs) nests 9.
inline constexpr int kObjectDepth = 64;

// Elements inside one another in an XML document (remote configuration, the
// more-games list). Those documents nest 3 or 4.
inline constexpr int kXmlDepth = 64;

// Copies one "repeat" of a scene may stand for. The longest (road dashes) is 94.
inline constexpr int kRepeatCount = 1000;

// Pieces a pre-fractured wall or glass pane is cut into; each is a body of its
// own. The game's panes use up to 60.
inline constexpr int kFracturePieces = 500;

// Segments around, or rings along, a generated mesh (cylinder, sphere, wheel,
// box and plane subdivisions). The finest in the game is 48.
inline constexpr int kMeshSegments = 256;

// Particles one particle system keeps alive at once. The game's largest is 140.
inline constexpr int kParticles = 10000;

// A text's font size in canvas units (the size it is drawn at); the largest
// in the game is 120 on a 1080-unit-high canvas.
inline constexpr int kFontSize = 1000;

// The longest "wait" or "until" timeout of an automation script, in seconds
// of game time; the game's scripts wait at most 150 s.
inline constexpr double kScriptSeconds = 3600.0;

// The most frames one "frames" line of a script waits: an hour at 60 frames a second.
inline constexpr long kScriptFrames = 216000;

}  // namespace engine::InputLimits
