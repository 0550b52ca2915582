#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIImage.h"

// The free-app button: the promoted free app's picture, opening its store
// page when tapped. The button stays out of sight until the picture has
// arrived, and shows as soon as it does.
class freeApp : public engine::Component {
public:
    engine::Ref<engine::UIImage> img;      // shows the free app's picture
    engine::Ref<engine::Object> content;  // the button itself, hidden while there is no picture

    void Start() override;
    void Update() override;

    // Bound to the button: opens the free app's store link.
    void OpenLink();

private:
    // Shows the button once GameData holds the picture.
    void ShowWhenPictureArrived();
};
