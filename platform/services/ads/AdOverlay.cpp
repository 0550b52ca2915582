/*
 * Builds the full-screen ad's objects and counts it down. Create lays out the widgets, then wires
 * the button and fills in the component; Update takes each frame's real time off remaining_.
 * Running out and pressing the button both end in Close, where closed_ lets only the first through
 * to the AdNetwork.
 */
#include "platform/services/ads/AdOverlay.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/services/ads/AdCanvas.h"
#include "platform/services/ads/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

namespace engine {

AdOverlay* AdOverlay::Create(const std::string& title, float seconds) {
    Object& root = AdCanvas::Root("AdOverlay", AdCanvas::kOverlaySortingOrder);
    // The panel comes first so that it is drawn beneath the rest and takes the presses they do not.
    AdCanvas::Image(AdCanvas::Child(root, "Panel", {0, 0}, {1, 1}), {0.04f, 0.05f, 0.08f, 0.97f});
    AdCanvas::Label(AdCanvas::Child(root, "Title", {0.1f, 0.5f}, {0.9f, 0.7f}), title, 72, TextAnchor::MiddleCenter);
    Text& countdown =
        AdCanvas::Label(AdCanvas::Child(root, "Countdown", {0.1f, 0.32f}, {0.9f, 0.45f}), "", 44, TextAnchor::MiddleCenter);

    // Both anchors are the same corner, so the offsets alone give the size: from -150 to -40 is
    // 110 units a side.
    Object& close = AdCanvas::Child(root, "Close", {1, 1}, {1, 1}, {-150, -150}, {-40, -40});
    AdCanvas::Image(close, glm::vec4(1.0f), "icon_close");
    auto* overlay = root.AddComponent<AdOverlay>();
    overlay->closeHeard_ = close.AddComponent<Button>()->onClick.Subscribe([overlay] { overlay->Close(); });
    overlay->countdown_ = &countdown;
    overlay->remaining_ = seconds;
    overlay->ShowRemaining();
    return overlay;
}

void AdOverlay::Close() {
    if (closed_) return;
    closed_ = true;
    // Update reaches Close with 0 left, which counts as finished; a press with 3.2 seconds left
    // counts as skipped.
    AdNetwork::Get().OverlayClosed(remaining_ <= 0.0f);
}

void AdOverlay::Update() {
    if (closed_) return;
    remaining_ -= Time::unscaledDeltaTime();
    if (remaining_ <= 0.0f) {
        remaining_ = 0.0f;
        Close();
        return;
    }
    ShowRemaining();
}

void AdOverlay::ShowRemaining() {
    // Rounded up, so 0.3 seconds left still reads 1.
    if (countdown_) countdown_->text = "Ad ends in " + std::to_string(static_cast<int>(std::ceil(remaining_))) + " s";
}

}  // namespace engine
