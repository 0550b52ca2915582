/*
 * Decides in Start whether the panel shows or its object is switched off, using counters kept in
 * the player prefs. While it shows, Update fills in the picture from GameData, and OpenLink ends
 * the showings by storing the click.
 */
#include "ads/FeatureAppPanel.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/Analytics.h"
#include "platform/services/WebLinks.h"
#include "state/GameData.h"

using engine::PlayerPrefs;

REGISTER_COMPONENT(FeatureAppPanel) {
    type.Field("img", &FeatureAppPanel::img)
        .Field("content", &FeatureAppPanel::content)
        .Method("OpenLink", &FeatureAppPanel::OpenLink);
}

void FeatureAppPanel::Start() {
    // A missing "FirstLaunch" reads as 1, so that start is neither counted nor shown.
    if (PlayerPrefs::GetInt("FirstLaunch", 1) == 0 && PlayerPrefs::GetInt("FeatureAppClicked", 0) != 1) {
        const int starts = PlayerPrefs::GetInt("FeatureAppCounter", 0) + 1;
        PlayerPrefs::SetInt("FeatureAppCounter", starts);
        // From 0 the stored counter goes 1, 2, and the third start makes 3: the panel shows and 0
        // is stored.
        if (starts >= kStartsPerShowing) {
            PlayerPrefs::SetInt("FeatureAppCounter", 0);
            if (content) content->SetActive(true);
            // Puts a picture that is already there in place at once, without waiting for the next
            // update.
            Update();
            return;
        }
    }
    gameObject().SetActive(false);
}

void FeatureAppPanel::Update() {
    // A panel due before its picture has arrived shows it once it comes.
    if (!img || img->sprite || !GameData::Instance || !GameData::Instance->GetFeatureAppSprite()) return;
    img->sprite = GameData::Instance->GetFeatureAppSprite();
    img->color = glm::vec4(1.0f);  // the frame's dark tint was only the empty frame's
}

void FeatureAppPanel::OpenLink() {
    engine::Analytics::CustomEvent("FEATURING APP CLICKED");
    PlayerPrefs::SetInt("FeatureAppClicked", 1);
    if (GameData::Instance) engine::WebLinks::Open(GameData::Instance->FeatureAppLink);
    gameObject().SetActive(false);
}
