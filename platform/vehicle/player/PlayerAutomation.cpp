// The automation script's walking: "walk to PATH" sends the walk-around
// garage's player to the object at PATH (a parked car); it turns to it and
// walks until its look ray meets it. Wait for what the player then sees, e.g.
// "until active /TPSCanvas/CarStats 20".

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/ScriptCommands.h"
#include "platform/vehicle/player/WalkingPlayer.h"

namespace engine {
namespace {

std::string WalkToCommand(const std::vector<std::string>& args) {
    if (args.size() != 1) return "usage: walk to PATH";
    Object* target = Object::Find(args[0]);
    if (!target || !target->activeInHierarchy()) return "walk to: no active object " + args[0];
    auto* player = Object::FindObjectOfType<WalkingPlayer>();
    if (!player) return "walk to: no walking player in the scene";
    player->WalkTo(*target);
    return "";
}

[[maybe_unused]] const bool registered = [] {
    ScriptCommands::AddCommand("walk to", WalkToCommand);
    return true;
}();

}  // namespace
}  // namespace engine
