// Walls and glass panes break with the game's own fracture volume from the
// start of the program.
#include "platform/fracture/PrefracturedGeometry.h"
#include "state/GameConstants.h"

namespace {

[[maybe_unused]] const bool fractureVolumeSet =
    (engine::PrefracturedGeometry::soundVolume = GameConstants::FractureSoundVolume, true);

}  // namespace
