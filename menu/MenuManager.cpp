/*
 * Runs the garage menus as a state machine: button handlers move panels and record the new state
 * in currentMenu, and BackButton reads that state to decide what to undo. Changes to the car need
 * both the scene's customiser and the car held by GarageControllerCustom, and are skipped when
 * either is missing. A new menu needs a handler that sets its state and a matching case in
 * BackButton; without the case, Back falls to the default branch and leaves the scene.
 */
#include "menu/MenuManager.h"

#include "ads/VideoAdsController.h"
#include "driving/CPController.h"
#include "garage/CarBodyMaterials.h"
#include "garage/GarageControllerCustom.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Tween.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarCustomizer.h"
#include "platform/vehicle/camera/DrivingCamera.h"
#include "state/SceneLoader.h"

using Menus = MenuManager::Menus;

engine::Ref<MenuManager> MenuManager::Instance;

void engine::FieldCodec<MenuManager::UIElements>::Read(const nlohmann::json& j, LoadContext& ctx,
                                                       MenuManager::UIElements& out) {
    // Pairs each JSON key with the member it fills. A new panel needs a row here as well as its
    // name in the error text below. Keys are compared exactly, so case counts, and a panel that
    // the JSON leaves out is not touched.
    static const std::pair<const char*, Ref<Object> MenuManager::UIElements::*> kFields[] = {
        {"back", &MenuManager::UIElements::back},
        {"bottomBar", &MenuManager::UIElements::bottomBar},
        {"tirePanel", &MenuManager::UIElements::tirePanel},
        {"paintPanel", &MenuManager::UIElements::paintPanel},
        {"susPanel", &MenuManager::UIElements::susPanel},
        {"customTypes", &MenuManager::UIElements::customTypes},
        {"options", &MenuManager::UIElements::options},
        {"levelSelect", &MenuManager::UIElements::levelSelect},
        {"LevelSelectButton", &MenuManager::UIElements::LevelSelectButton},
        {"ChooseMode", &MenuManager::UIElements::ChooseMode},
    };
    if (!j.is_object()) {
        ctx.Error("expected an object of panel paths");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        LoadContext::Scope scope(ctx, key);
        bool known = false;
        for (const auto& [name, field] : kFields) {
            if (key != name) continue;
            FieldCodec<Ref<Object>>::Read(value, ctx, out.*field);
            known = true;
        }
        if (!known) {
            ctx.Error("unknown panel; expected back, bottomBar, tirePanel, paintPanel, susPanel, customTypes, options, "
                      "levelSelect, LevelSelectButton or ChooseMode");
        }
    }
}

REGISTER_COMPONENT(MenuManager) {
    type.Field("uie", &MenuManager::uie)
        .Method("BackButton", &MenuManager::BackButton)
        .Method("CustomizeButton", &MenuManager::CustomizeButton)
        .Method("TirePanelButton", &MenuManager::TirePanelButton)
        .Method("PaintPanelButton", &MenuManager::PaintPanelButton)
        .Method("BodyColor", &MenuManager::BodyColor)
        .Method("SusPanelButton", &MenuManager::SusPanelButton)
        .Method("Options", &MenuManager::Options)
        .Method("LevelSelect", &MenuManager::LevelSelect)
        .Method("ChooseMode", &MenuManager::ChooseMode)
        .Method("Multiplayer", &MenuManager::Multiplayer)
        .Method("Singleplayer", &MenuManager::Singleplayer)
        .Method("SmokeColor", &MenuManager::SmokeColor)
        .Method("DriveButton", &MenuManager::DriveButton)
        .Method("LevelLoad", &MenuManager::LevelLoad);
}

void MenuManager::Awake() { Instance = this; }

void MenuManager::Start() {
    StartSequence(Init());
    engine::CarCustomizer* customizer = Customizer();
    // Puts the saved customisation on the car. The garage picks that car in its Awake, so this
    // belongs in Start rather than in Awake.
    if (engine::CarController* car = GarageControllerCustom::CurrentCarController(); car && customizer) customizer->Load(*car);
}

engine::Sequence MenuManager::Init() {
    // Until this wait ends currentMenu is still MainMenu, unless a button changes it, so Back
    // takes the default branch.
    co_await engine::WaitSeconds(0.5);
    Show(uie.bottomBar, true);
    Show(uie.levelSelect, false);
    Slide(uie.customTypes, "CustomTypes");
    currentMenu = Menus::CustomizeSelection;
}

void MenuManager::BackButton() {
    switch (currentMenu) {
        case Menus::CustomizeSelection:
            // Saving comes before the scene change because it works on the car and customiser of
            // the current scene.
            SaveCustomization();
            if (SceneLoader::Instance) SceneLoader::Instance->LoadPreviousScene();
            break;
        case Menus::TireCustom:
        case Menus::PaintCustom:
        case Menus::SusCustom: {
            // The three customisation panels close in the same way, so only the panel to slide out
            // depends on the state.
            engine::Object* panel = currentMenu == Menus::TireCustom    ? uie.tirePanel.get()
                                    : currentMenu == Menus::PaintCustom ? uie.paintPanel.get()
                                                                        : uie.susPanel.get();
            const bool paint = currentMenu == Menus::PaintCustom;
            Show(uie.bottomBar, true);
            Slide(panel, "BottomLeft_Trans_R");
            Slide(uie.customTypes, "CustomTypes");
            SetCamera(engine::CameraMode::AutoRotate);
            // The smoke may still be pouring when the paint panel closes. Passing false leaves the
            // camera alone, so the AutoRotate set above stands.
            if (paint) SmokeColor(false);
            currentMenu = Menus::CustomizeSelection;
            break;
        }
        case Menus::Options:
            Show(uie.bottomBar, true);
            Slide(uie.options, "Center_Trans_R");
            Slide(uie.customTypes, "CustomTypes");
            currentMenu = Menus::CustomizeSelection;
            break;
        case Menus::LevelSelect:
            Show(uie.ChooseMode, true);
            Show(uie.levelSelect, false);
            currentMenu = Menus::ModeChoose;
            break;
        case Menus::NetworkSingle:
        case Menus::Network_:
            Slide(uie.levelSelect, "Center_Trans");
            levelName.clear();
            currentMenu = Menus::LevelSelect;
            break;
        // Modes and Mode go back by state alone; no panel moves for them.
        case Menus::Modes: currentMenu = Menus::NetworkSingle; break;
        case Menus::Mode: currentMenu = Menus::Network_; break;
        case Menus::ModeChoose:
            Slide(uie.customTypes, "CustomTypes");
            Show(uie.bottomBar, true);
            Show(uie.LevelSelectButton, false);
            Show(uie.back, true);
            Show(uie.ChooseMode, false);
            currentMenu = Menus::CustomizeSelection;
            break;
        default:  // MainMenu, during the first half second, or a state out of range
            // Unlike Back from the customisation choice, this way out saves nothing.
            if (SceneLoader::Instance) SceneLoader::Instance->LoadPreviousScene();
            break;
    }
}

void MenuManager::CustomizeButton() {
    Show(uie.bottomBar, false);
    Slide(uie.customTypes, "CustomTypes");
    currentMenu = Menus::CustomizeSelection;
}

void MenuManager::TirePanelButton() {
    Show(uie.bottomBar, false);
    Slide(uie.customTypes, "CustomTypes_R");
    Slide(uie.tirePanel, "BottomLeft_Trans");
    SetCamera(engine::CameraMode::Wheel);
    currentMenu = Menus::TireCustom;
}

void MenuManager::PaintPanelButton() {
    Show(uie.bottomBar, false);
    Slide(uie.customTypes, "CustomTypes_R");
    Slide(uie.paintPanel, "BottomLeft_Trans");
    // The paint panel opens as if its body tab had been pressed: camera on the body, smoke off.
    BodyColor();
    currentMenu = Menus::PaintCustom;
}

// Leaves currentMenu as it is, because this switches within the paint panel; Back still closes
// that panel.
void MenuManager::BodyColor() {
    SetCamera(engine::CameraMode::Body);
    SmokeColor(false);
}

// The camera is not set here, so it stays in the mode it already had.
void MenuManager::SusPanelButton() {
    Show(uie.bottomBar, false);
    Slide(uie.customTypes, "CustomTypes_R");
    Slide(uie.susPanel, "BottomLeft_Trans");
    currentMenu = Menus::SusCustom;
}

void MenuManager::Options() {
    Show(uie.bottomBar, false);
    Slide(uie.options, "Center_Trans");
    Slide(uie.customTypes, "CustomTypes_R");
    currentMenu = Menus::Options;
}

void MenuManager::LevelSelect() {
    Show(uie.ChooseMode, false);
    Show(uie.levelSelect, true);
    Show(uie.bottomBar, false);
    currentMenu = Menus::LevelSelect;
}

void MenuManager::ChooseMode() {
    Slide(uie.customTypes, "CustomTypes_R");
    Show(uie.bottomBar, false);
    Show(uie.LevelSelectButton, false);
    Show(uie.back, true);
    Show(uie.ChooseMode, true);
    currentMenu = Menus::ModeChoose;
}

// The new state decides the way back: Mode returns to Network_, Modes to NetworkSingle. Pressed in
// LevelSelect this gives Modes, and repeated Back then passes through NetworkSingle, LevelSelect,
// ModeChoose and CustomizeSelection.
void MenuManager::Multiplayer() { currentMenu = currentMenu == Menus::Network_ ? Menus::Mode : Menus::Modes; }

void MenuManager::Singleplayer() { currentMenu = Menus::Modes; }

// Only switching the smoke on moves the camera. BodyColor and BackButton depend on this: they set
// their own camera mode first and then switch the smoke off.
void MenuManager::SmokeColor(bool smokeEnabled) {
    engine::CarCustomizer* customizer = Customizer();
    if (engine::CarController* car = GarageControllerCustom::CurrentCarController(); car && customizer) customizer->SetSmoke(*car, smokeEnabled);
    if (smokeEnabled) SetCamera(engine::CameraMode::Smoke);
}

void MenuManager::DriveButton(float /*time*/) {
    engine::Analytics::CustomEvent("garage 1 driveButton pressed");
    // The car drives out to the tests in what the player chose: keep it now,
    // not only when Back leaves the garage.
    SaveCustomization();
    Slide(uie.customTypes, "CustomTypes_R");
    Show(uie.bottomBar, false);
    StartSequence(ShowDelayedInterface());
}

engine::Sequence MenuManager::ShowDelayedInterface() {
    co_await engine::WaitSeconds(kDriveOutDelay);
    // Customiser and car are looked up after the wait, so no raw pointer is held across three
    // seconds in which the objects could be destroyed.
    engine::CarCustomizer* customizer = Customizer();
    // Counterpart of the SetCustomizationMode(true) that the garage controller calls on the car at
    // its start.
    if (engine::CarController* car = GarageControllerCustom::CurrentCarController(); car && customizer) customizer->SetCustomizationMode(*car, false);
    // Off the turntable the camera follows the car as it drives.
    SetCamera(engine::CameraMode::ThirdPerson);
    // The checkpoints start last, once the car has been let go and the camera follows it; a scene
    // without them just skips this.
    if (CPController::Instance) CPController::Instance->StartCP();
}

void MenuManager::LevelLoad(const std::string& lvl) {
    // The result is not waited for or checked, so the scene load below goes ahead whether or not
    // an ad is shown.
    VideoAdsController::TryShowAd("choosemode");
    levelName = lvl;
    // Only these three exact names send an event; any other scene loads without one.
    if (levelName == "FREEMODE") engine::Analytics::CustomEvent("FREEMODE LOAD");
    else if (levelName == "test_angar") engine::Analytics::CustomEvent("ANGAR_TEST LOAD");
    else if (levelName == "city") engine::Analytics::CustomEvent("CITY LOAD");
    if (SceneLoader::Instance) SceneLoader::Instance->LoadLevelByName(levelName);
}

// Searches the scene on each call instead of keeping a pointer that could go stale. Callers must
// test the result for nullptr.
engine::CarCustomizer* MenuManager::Customizer() { return engine::Object::FindObjectOfType<engine::CarCustomizer>(true); }

void MenuManager::SaveCustomization() {
    engine::CarCustomizer* customizer = Customizer();
    if (engine::CarController* car = GarageControllerCustom::CurrentCarController(); car && customizer) customizer->Save(*car);
    // Runs even without a customiser, since the paint is kept by the car's own CarBodyMaterials.
    SavePaint();
}

void MenuManager::SavePaint() {
    GarageControllerCustom* garage = GarageControllerCustom::Instance;
    engine::Object* car = garage ? garage->currCar.get() : nullptr;
    if (auto* body = car ? car->GetComponent<CarBodyMaterials>() : nullptr) body->SavePaint();
}

// Callers follow a naming pattern for paths: the plain name brings a panel in and the same name
// with "_R" takes it out, as with "Center_Trans" and "Center_Trans_R". A null panel is ignored, so
// a scene may leave panels out.
void MenuManager::Slide(engine::Object* panel, const char* pathName) {
    if (panel) engine::Tween::MoveAlongPath(*panel, pathName, kSlideSeconds);
}

void MenuManager::Show(engine::Object* panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

void MenuManager::SetCamera(engine::CameraMode mode) {
    auto* camera = engine::Object::FindObjectOfType<engine::DrivingCamera>();
    if (!camera) return;
    camera->SetMode(mode);
    // Comes after SetMode so that the reset happens with the new mode already in force.
    camera->ResetCamera();
}
