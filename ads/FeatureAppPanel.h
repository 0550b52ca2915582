#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIImage.h"

// The featured-app panel: past the first launch it shows on every third start
// of its scene ("FeatureAppCounter"), until the player has tapped it once
// ("FeatureAppClicked"). Its picture fills in when the download arrives.
class FeatureAppPanel : public engine::Component {
public:
    engine::Ref<engine::UIImage> img;      // shows the featured app's picture
    engine::Ref<engine::Object> content;  // the panel's visible content

    // Starts of the scene between two showings of the panel.
    static constexpr int kStartsPerShowing = 3;

    void Start() override;
    void Update() override;

    // Bound to the panel's button: opens the featured app's store link; the
    // panel closes and never shows again.
    void OpenLink();
};
