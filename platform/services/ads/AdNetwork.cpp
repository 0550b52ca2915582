/*
 * Puts one full-screen ad on screen at a time and hands its result to the caller a frame later.
 * Show stores the callback and creates the overlay, whose closing comes back through
 * OverlayClosed; that ends the show and queues the result in pending_. BeginFrame then calls the
 * queued callbacks and polls the watched banners. onScreen_, overlay_, done_ and audioWasPaused_
 * describe the current show and change together in Show and EndShow.
 */
#include "platform/services/ads/AdNetwork.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/audio/SoundManager.h"
#include "platform/core/KeepNewest.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/ScriptCommands.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/services/ads/AdOverlay.h"
#include "platform/services/ads/BannerView.h"

namespace engine {
namespace {

const char* ModeWord(AdMode mode) {
    switch (mode) {
        case AdMode::Ready: return "ready";
        case AdMode::NotReady: return "notready";
        case AdMode::Offline: return "offline";
    }
    return "ready";
}

// The settings value at pointer; nullptr when it is absent.
const nlohmann::json* Setting(const char* pointer) {
    const nlohmann::json& all = Settings::All();
    const nlohmann::json::json_pointer at(pointer);
    return all.contains(at) ? &all.at(at) : nullptr;
}

float ReadSeconds(const char* pointer, float fallback) {
    const nlohmann::json* value = Setting(pointer);
    if (!value) return fallback;
    // The type is tested first because get<double> throws on a value that is not a number. A
    // setting of -1 or "2" is logged and gives the fallback, while an absent one gives it
    // silently.
    if (value->is_number() && std::isfinite(value->get<double>()) && value->get<double>() >= 0.0) {
        return value->get<float>();
    }
    Log::Line(std::string("[AdNetwork] settings ") + pointer + " is " + value->dump() +
              ", not a number of seconds from 0 up; it stays " + std::to_string(fallback));
    return fallback;
}

AdMode ReadMode() {
    const nlohmann::json* value = Setting("/ads/mode");
    AdMode mode = AdMode::Ready;
    // ParseMode leaves mode alone when it fails, so a bad value is logged and still ends as Ready.
    if (value && !(value->is_string() && AdNetwork::ParseMode(value->get<std::string>(), mode))) {
        Log::Line("[AdNetwork] settings /ads/mode is " + value->dump() +
                  ", not \"ready\", \"notready\" or \"offline\"; ads are ready");
    }
    return mode;
}

std::string Title(const AdNetwork::ShownAd& ad) {
    return ad.kind == "video" ? "Video ad \"" + ad.name + "\"" : "Advertisement";
}

// Runs while the program's statics are initialised. The network is looked up inside the handler,
// so registering the command needs no world yet.
const bool kRegistered = [] {
    ScriptCommands::AddCommand("ads", [](const std::vector<std::string>& args) -> std::string {
        AdMode mode = AdMode::Ready;
        if (args.size() != 1 || !AdNetwork::ParseMode(args[0], mode)) return "usage: ads ready|notready|offline";
        AdNetwork::Get().SetMode(mode);
        return "";
    });
    return true;
}();

}  // namespace

AdNetwork& AdNetwork::Get() {
    World& world = World::Get();
    if (auto* existing = world.GetSystem<AdNetwork>()) return *existing;
    auto made = std::make_unique<AdNetwork>();
    // The raw pointer is taken before the move, which leaves made empty; the world owns the
    // network from then on.
    AdNetwork* network = made.get();
    world.AddSystem(std::move(made));
    return *network;
}

AdNetwork::AdNetwork() : mode_(ReadMode()) {
    // Each member's default is passed as its own fallback, so without "/ads/videoSeconds" a video
    // keeps its 8 seconds.
    loadSeconds_ = ReadSeconds("/ads/loadSeconds", loadSeconds_);
    interstitialSeconds_ = ReadSeconds("/ads/interstitialSeconds", interstitialSeconds_);
    videoSeconds_ = ReadSeconds("/ads/videoSeconds", videoSeconds_);
}

void AdNetwork::SetMode(AdMode mode) {
    mode_ = mode;
    Log::Line(std::string("[AdNetwork] ads are now ") + ModeWord(mode));
}

bool AdNetwork::ParseMode(const std::string& word, AdMode& out) {
    // Matches against ModeWord, exact case included, so the words read and the words logged cannot
    // drift apart. A new mode must be added to this list as well.
    for (AdMode mode : {AdMode::Ready, AdMode::NotReady, AdMode::Offline}) {
        if (word == ModeWord(mode)) {
            out = mode;
            return true;
        }
    }
    return false;
}

bool AdNetwork::Show(const ShownAd& ad, float seconds, std::function<void(ShowResult)> done) {
    if (onScreen_) {
        Log::Line("[AdNetwork] an ad is on screen already; " + ad.kind + " \"" + ad.name + "\" is not shown");
        return false;
    }
    Log::Line("[AdNetwork] showing " + ad.kind + " \"" + ad.name + "\"");
    KeepNewest(shown_, kShownLimit);
    shown_.push_back(ad);
    // Must be read before the next line pauses the audio: a game that had paused it already finds
    // it still paused after the ad.
    audioWasPaused_ = SoundManager::paused();
    SoundManager::SetPaused(true);
    overlay_ = AdOverlay::Create(Title(ad), seconds);
    onScreen_ = true;
    done_ = std::move(done);
    return true;
}

void AdNetwork::Report(std::function<void(ShowResult)> done, ShowResult result) {
    // Empty callbacks are dropped here, so BeginFrame can call each entry unchecked; calling an
    // empty std::function throws.
    if (done) pending_.push_back({std::move(done), result});
}

void AdNetwork::Watch(const std::shared_ptr<BannerView>& banner) { banners_.push_back(banner); }

void AdNetwork::OverlayClosed(bool ranToEnd) {
    // Taken out first because EndShow clears done_.
    std::function<void(ShowResult)> done = std::move(done_);
    EndShow();
    Report(std::move(done), ranToEnd ? ShowResult::Finished : ShowResult::Skipped);
}

void AdNetwork::EndShow() {
    if (overlay_) Object::Destroy(&overlay_->gameObject());
    overlay_ = nullptr;
    onScreen_ = false;
    done_ = nullptr;
    SoundManager::SetPaused(audioWasPaused_);
}

void AdNetwork::BeginFrame() {
    // The overlay went away without reporting. Unless the show is ended here, onScreen_ would stay
    // set, Show would refuse every later ad and the audio would stay paused.
    if (onScreen_ && !overlay_) {
        Log::Line("[AdNetwork] the ad overlay was removed before the ad closed; the show failed");
        std::function<void(ShowResult)> done = std::move(done_);
        EndShow();
        Report(std::move(done), ShowResult::Failed);
    }
    // A result may show the next ad, whose own result then waits for the next frame.
    std::vector<Pending> due;
    // Swapping first means a callback that calls Report appends to pending_, not to the vector
    // being walked.
    due.swap(pending_);
    for (Pending& p : due) p.done(p.result);

    std::erase_if(banners_, [](const std::weak_ptr<BannerView>& b) { return b.expired(); });
    // Only weak references are held, so dropping a view elsewhere ends its polling; the lock keeps
    // it alive during Poll.
    for (const auto& weak : banners_) {
        if (auto banner = weak.lock()) banner->Poll();
    }
}

void AdNetwork::OnWorldReset() {
    // The overlay's objects are gone already; only the audio is left to let go.
    if (onScreen_) SoundManager::SetPaused(audioWasPaused_);
    onScreen_ = false;
    done_ = nullptr;
    // Results still waiting are discarded, so their callbacks are never called.
    pending_.clear();
    banners_.clear();
}

}  // namespace engine
