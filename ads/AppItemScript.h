#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/UIImage.h"

// One app of the more-games list: its icon, downloaded when the item is set
// up, and its store page, opened when the icon is tapped. The game's own
// page is never listed: an item given it removes itself.
class AppItemScript : public engine::Component {
public:
    // Icons downloading at once across the list: more would arrive in the
    // same frames and hold them up, fewer would leave the line idle.
    static constexpr int kIconsAtOnce = 4;

    std::string storeLink;              // the app's store page
    std::string iconLink;               // the address of its icon
    engine::Ref<engine::UIImage> icon;  // shows the icon once downloaded

    // Sets the item up for the app and starts the icon's download.
    void CreateApp(const std::string& store, const std::string& iconAddress);
    // Bound to the item's button: opens the store page.
    void OpenStore();

private:
    // Waits for a free place among the downloading icons, then downloads this one.
    engine::Sequence GetImage();

    static int iconsDownloading_;
};
