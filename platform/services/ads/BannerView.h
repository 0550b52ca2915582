#pragma once

#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/services/ads/AdLoad.h"

namespace engine {

class Object;

// A banner of the stand-in ad network, the full width of the screen at its
// top. Once a load has ended well it is on screen ("/AdBanner", kept across
// scene changes, catching the presses on it) until the view is dropped.
class BannerView {
public:
    static constexpr float kHeight = 90.0f;  // canvas units of the 1080-high reference

    // A view for the banner unit; it shows nothing before LoadAd.
    static std::shared_ptr<BannerView> Create(const std::string& unitId);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    // Loads the banner (AdLoad); a banner on screen stays there meanwhile.
    void LoadAd();
    bool onScreen() const { return static_cast<bool>(root_); }
    const std::string& unitId() const { return unitId_; }

    // Puts the banner on screen once its load has ended well (the network, every frame).
    void Poll();

private:
    explicit BannerView(std::string unitId) : unitId_(std::move(unitId)) {}

    std::string unitId_;
    AdLoad load_;
    Ref<Object> root_;
};

}  // namespace engine
