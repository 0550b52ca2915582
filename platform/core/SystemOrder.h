#pragma once

namespace engine {

// The engine systems in the order each phase of a frame calls them (and the
// world's reset tells them), whatever order they were installed in: most
// install themselves on first use. A system names its place with
// EngineSystem::order(). The phase each one works in is noted.
enum class SystemOrder {
    Scenes,           // end of frame: builds, then activates, a scene loaded in the background
    Input,            // start of frame: polls the devices and the window's events before anyone reads them
    Audio,            // render: mixes the playing voices
    Physics,          // physics step: the simulation and its callbacks; render: blends the moving bodies
    Renderer,         // render: draws, once the bodies are blended
    UiEvents,         // (reset only) the UI's pointer presses
    Http,             // start of frame: hands finished downloads in, before the systems below read them
    RemoteSettings,   // start of frame: takes its downloaded document in
    VehicleSettings,  // (none) the handling presets
    Analytics,        // (none) the recorded events
    PauseWatch,       // start of frame: tells its listeners that the game was paused or resumed
    Ads,              // start of frame: hands ad results over and polls the banners
    VideoAds,         // (none) the rewarded videos' loads
    Mediation,        // (none) the ad networks' consent
    WebLinks,         // end of frame: reaps the finished openers of web addresses
    Heap,             // end of frame: gives back to the system the memory of a scene left
};

}  // namespace engine
