/*
 * Hands out the promotion addresses from function-local statics. A setting is looked up on the
 * first call of its function, so a change made to it after that call has no effect until the next
 * run.
 */
#include "state/GameConstants.h"

#include "platform/core/Settings.h"

// Each address is read from the settings once; a missing setting falls back to
// the build's own default.

const std::string& GameConstants::RemoteConfigUrl() {
    static const std::string url =
        engine::Settings::GetString("/promotion/remoteConfigUrl", "https://crashtestlab.example/config/remoteconfig.xml");
    return url;
}

const std::string& GameConstants::DefaultImgUrl() {
    static const std::string url =
        engine::Settings::GetString("/promotion/defaultImgUrl", "https://crashtestlab.example/promo/free-app.png");
    return url;
}

const std::string& GameConstants::DefaultAppLink() {
    static const std::string url = engine::Settings::GetString(
        "/promotion/defaultAppLink", "https://play.google.com/store/apps/details?id=com.crashtestlab.freeride");
    return url;
}

const std::string& GameConstants::DefaultFeatureImgLink() {
    static const std::string url = engine::Settings::GetString("/promotion/defaultFeatureImgLink",
                                                               "https://crashtestlab.example/promo/featured-app.png");
    return url;
}

const std::string& GameConstants::DefaultFeatureAppLink() {
    // The fallback argument is evaluated even when the setting exists, so this first call also
    // fixes the value of DefaultAppLink. An overridden free-app link therefore carries over to the
    // featured app when that has no setting.
    static const std::string url = engine::Settings::GetString("/promotion/defaultFeatureAppLink", DefaultAppLink());
    return url;
}
