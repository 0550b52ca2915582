/*
 * Gives a banner its life on screen: Create hands it to the network to be polled each frame,
 * LoadAd starts the timed load, and Poll builds the strip once that load has succeeded. The
 * network does not own the view, so letting go of the last shared pointer takes the banner down.
 */
#include "platform/services/ads/BannerView.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/services/ads/AdCanvas.h"
#include "platform/services/ads/AdNetwork.h"
#include "platform/ui/UIImage.h"

namespace engine {

std::shared_ptr<BannerView> BannerView::Create(const std::string& unitId) {
    std::shared_ptr<BannerView> view(new BannerView(unitId));
    AdNetwork::Get().Watch(view);
    return view;
}

BannerView::~BannerView() {
    if (root_) Object::Destroy(root_.get());
}

void BannerView::LoadAd() { load_.Begin(unitId_, "banner unit \"" + unitId_ + "\""); }

void BannerView::Poll() {
    // root_ is tested first, so the strip is not built twice while it stands. Before LoadAd the
    // load is NotStarted, and Poll just returns.
    if (root_ || load_.Poll() != AdLoad::State::Loaded) return;
    Object& root = AdCanvas::Root("AdBanner", AdCanvas::kBannerSortingOrder);
    // Anchored along the parent's top edge at full width; the lower offset makes it kHeight units
    // tall.
    Object& strip = AdCanvas::Child(root, "Strip", {0, 1}, {1, 1}, {0, -kHeight}, {0, 0});
    AdCanvas::Image(strip, {0.96f, 0.96f, 0.93f, 1.0f});
    Text& label = AdCanvas::Label(AdCanvas::Child(strip, "Label", {0, 0}, {1, 1}), "Advertisement", 40,
                                  TextAnchor::MiddleCenter);
    label.color = {0.2f, 0.2f, 0.25f, 1.0f};
    root_ = &root;
    Log::Line("[AdNetwork] banner unit \"" + unitId_ + "\" is on screen");
}

}  // namespace engine
