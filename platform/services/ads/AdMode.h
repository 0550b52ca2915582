#pragma once

namespace engine {

// What the stand-in ad network does, chosen by settings "/ads/mode" and the
// script command `ads ready|notready|offline`, so that every result can be
// reached in tests and by hand. A banner or interstitial load goes by the
// mode when it begins, a video by the mode when it is asked for.
enum class AdMode {
    Ready,     // banners and interstitials load, video placements get ready, every show plays
    NotReady,  // nothing ever finishes loading: no banner, no interstitial, no video ready
    Offline,   // banners and interstitials fail to load; video placements report ready
               // (as a stale cache does) but every video show fails
};

}  // namespace engine
