#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/scene/FieldCodec.h"
#include "platform/vehicle/camera/CameraMode.h"

namespace engine {
class CarController;
class CarCustomizer;
}  // namespace engine

// The customisation garage's menus: the customisation choice, the tyre,
// paint and suspension panels, the options, the mode choice and the level
// selection. Panels slide on and off screen along the scene's named paths;
// the driving camera looks at what is being customised; Back steps back
// through the menus and, from the customisation choice, saves the car's
// customisation and leaves for the scene before this one.
class MenuManager : public engine::Component {
public:
    enum class Menus : std::int32_t {
        MainMenu = 0,
        CustomizeSelection = 1,
        TireCustom = 2,
        PaintCustom = 3,
        SusCustom = 4,
        Options = 5,
        LevelSelect = 6,
        NetworkSingle = 7,
        Network_ = 8,
        Modes = 9,
        Mode = 10,
        ModeChoose = 11,
    };

    // The panels the menus move and show.
    struct UIElements {
        engine::Ref<engine::Object> back;
        engine::Ref<engine::Object> bottomBar;
        engine::Ref<engine::Object> tirePanel;
        engine::Ref<engine::Object> paintPanel;
        engine::Ref<engine::Object> susPanel;
        engine::Ref<engine::Object> customTypes;
        engine::Ref<engine::Object> options;
        engine::Ref<engine::Object> levelSelect;
        engine::Ref<engine::Object> LevelSelectButton;
        engine::Ref<engine::Object> ChooseMode;
    };

    static constexpr float kSlideSeconds = 0.1f;   // game seconds of a panel's slide
    static constexpr float kDriveOutDelay = 3.0f;  // game seconds from the drive button to the car let go

    static engine::Ref<MenuManager> Instance;

    Menus currentMenu = Menus::MainMenu;
    UIElements uie;
    std::string levelName;  // the scene last asked for by LevelLoad

    void BackButton();
    void CustomizeButton();
    void TirePanelButton();
    void PaintPanelButton();
    void BodyColor();
    void SusPanelButton();
    void Options();
    void LevelSelect();
    // The mode choice; the last checkpoint of the drive out opens it too.
    void ChooseMode();
    void Multiplayer();
    void Singleplayer();
    // Pours tyre smoke out of the garage's car (and looks at it) or stops it.
    void SmokeColor(bool smokeEnabled);
    // The drive out of the garage; time is what the button passes and is not used.
    void DriveButton(float time);
    // Offers the mode choice's video ad, then loads the scene of that name.
    void LevelLoad(const std::string& lvl);

    void Awake() override;
    void Start() override;

private:
    engine::Sequence Init();
    engine::Sequence ShowDelayedInterface();
    // The scene's customiser; nullptr when there is none.
    static engine::CarCustomizer* Customizer();
    // Keeps the garage car's customisation and paint (Back from the choice, and the drive out).
    static void SaveCustomization();
    // Keeps the garage car's paint for the scenes that show the car.
    static void SavePaint();
    static void Slide(engine::Object* panel, const char* pathName);
    static void Show(engine::Object* panel, bool shown);
    static void SetCamera(engine::CameraMode mode);
};

template <>
struct engine::FieldCodec<MenuManager::UIElements> {
    static void Read(const nlohmann::json& j, LoadContext& ctx, MenuManager::UIElements& out);
};
