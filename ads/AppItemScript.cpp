/*
 * Fills one list item with an app's links, fetches its icon in a sequence and opens its store
 * page. CreateApp must store the links before it starts GetImage, because the sequence reads
 * iconLink. The items share the count iconsDownloading_, which IconPlace raises and lowers, so one
 * item's finished download lets another's begin.
 */
#include "ads/AppItemScript.h"

#include <memory>

#include "ads/StorePages.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/Analytics.h"
#include "platform/services/WebLinks.h"
#include "platform/ui/Sprite.h"

int AppItemScript::iconsDownloading_ = 0;

namespace {

// Holds one of the places among the downloading icons for as long as the
// download's sequence lives, however it ends.
struct IconPlace {
    explicit IconPlace(int& count) : count_(count) { ++count_; }
    ~IconPlace() { --count_; }
    IconPlace(const IconPlace&) = delete;
    IconPlace& operator=(const IconPlace&) = delete;
    int& count_;
};

}  // namespace

REGISTER_COMPONENT(AppItemScript) {
    type.Field("storeLink", &AppItemScript::storeLink)
        .Field("iconLink", &AppItemScript::iconLink)
        .Field("icon", &AppItemScript::icon)
        .Method("OpenStore", &AppItemScript::OpenStore);
}

void AppItemScript::CreateApp(const std::string& store, const std::string& iconAddress) {
    if (store == StorePages::AppPage(StorePages::CompanyId(), StorePages::ProductId())) {
        // Returning here leaves both links empty and starts no download for an item that is going
        // away.
        engine::Object::Destroy(&gameObject());
        return;
    }
    storeLink = store;
    iconLink = iconAddress;
    if (!iconLink.empty()) StartSequence(GetImage());
}

engine::Sequence AppItemScript::GetImage() {
    auto placeFree = [] { return iconsDownloading_ < kIconsAtOnce; };
    co_await engine::WaitUntil(placeFree);
    // Taken straight after the wait, with no suspension in between. With 3 places in use the wait
    // ends and the count becomes 4, so the next item's test fails until a place is given back.
    const IconPlace place(iconsDownloading_);
    std::shared_ptr<engine::HttpRequest> request = engine::HttpClient::Get().DownloadImage(iconLink);
    auto arrived = [request] { return request->isDone; };
    co_await engine::WaitUntil(arrived);
    // A missing icon leaves the item's placeholder picture; the client has logged why.
    if (!request->ok || !icon) co_return;
    const engine::RgbaImage& image = request->image;
    icon->sprite = engine::Sprite::FromRGBA(image.width, image.height, image.pixels.data());
}

void AppItemScript::OpenStore() {
    engine::Analytics::CustomEvent("MORE CRASHTESTS: ON-APP CLICK");
    if (!storeLink.empty()) engine::WebLinks::Open(storeLink);
}
