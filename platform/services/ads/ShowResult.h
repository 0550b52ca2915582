#pragma once

namespace engine {

// How a video ad ended, as the game tells the cases apart.
enum class ShowResult {
    Finished,  // watched to the end
    Skipped,   // closed by the player before the end
    Failed,    // never shown: not ready, offline, or another ad was on screen
};

// "finished", "skipped" or "failed", for log lines.
const char* ShowResultName(ShowResult result);

}  // namespace engine
