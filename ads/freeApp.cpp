/*
 * Hides the button's content at the start, then looks for the picture in Start and on each update
 * until it can show it.
 */
#include "ads/freeApp.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/services/Analytics.h"
#include "platform/services/WebLinks.h"
#include "state/GameData.h"

REGISTER_COMPONENT(freeApp) {
    type.Field("img", &freeApp::img).Field("content", &freeApp::content).Method("OpenLink", &freeApp::OpenLink);
}

void freeApp::Start() {
    if (content) content->SetActive(false);
    ShowWhenPictureArrived();
}

void freeApp::Update() { ShowWhenPictureArrived(); }

void freeApp::ShowWhenPictureArrived() {
    // Content that is already active ends the check, so the picture is set once per showing and
    // later updates cost little.
    if (!GameData::Instance || !content || content->activeSelf()) return;
    if (!GameData::Instance->GetFreeAppSprite()) return;
    if (img) img->sprite = GameData::Instance->GetFreeAppSprite();
    content->SetActive(true);
}

void freeApp::OpenLink() {
    engine::Analytics::CustomEvent("FREE APP CLICKED");
    if (GameData::Instance) engine::WebLinks::Open(GameData::Instance->FreeAppLink);
}
