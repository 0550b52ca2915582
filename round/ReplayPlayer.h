#pragma once

#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "round/CrashReplay.h"

// The end panel's instant replay. Opening it stops the game's clock, takes
// the world as it stands and plays the crash back from three seconds before
// the hit (a driving level's last ten seconds): at normal speed up to the hit, then at a quarter speed for three
// seconds, then normal again, until the end, where it pauses. The player can
// pause (Space), scrub, pick a speed (1, 0.5, 0.25, 0.1 or the automatic one)
// and a camera (C: chase, side, top, dummy, or a free one turned with the
// arrows or a drag and moved in and out with + and - or the wheel), and save
// the replay to a file. Closing it puts the world and the clock back exactly
// as they were. A replay read from a file (crashtest --replay FILE) plays in
// the scene it was recorded in, and can be written out as numbered screenshots
// of the world alone.
class ReplayPlayer : public engine::Component {
public:
    enum class CameraView { Chase = 0, Side = 1, Top = 2, Dummy = 3, Free = 4 };
    static constexpr const char* kViewNames[5] = {"CHASE", "SIDE", "TOP", "DUMMY", "FREE"};
    static constexpr double kLeadIn = 3.0;      // seconds of the approach shown before the hit
    static constexpr double kLeadInWithoutHit = 10.0;  // seconds before the end when no hit was found (a driving level)
    static constexpr double kSlowSeconds = 3.0; // seconds after the hit the automatic speed slows for
    static constexpr float kSlowSpeed = 0.25f;

    engine::Ref<engine::UIImage> dim;      // the end panel's shade, cleared while the replay plays
    engine::Ref<engine::Text> clock;       // "1.2 s / 9.8 s   0.25x   CHASE"
    engine::Ref<engine::Text> message;     // where a saved replay went, or why it was not saved
    engine::Ref<engine::Slider> scrub;     // 0 at the start of the recording, 1 at its end

    // What a replay from a file plays and where its frames go ("" shows it instead).
    struct FromFile {
        CrashReplay replay;
        std::string exportDir;
        float framesPerSecond = 30.0f;
    };
    // Opens the player of the loaded scene on a replay read from a file; "" or why it cannot.
    static std::string Open(FromFile file);

    void TogglePause();
    // 0: the automatic speed.
    void SetSpeed(float speed);
    void SetCamera(int view);
    void NextCamera();
    // A place on the scrub bar, 0..1.
    void Seek(float fraction);
    void Save();

    bool playing() const { return replay_ != nullptr; }
    double time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Keeps the game's clock stopped against the round's own steps while the replay plays.
    void LateUpdate() override;

private:
    void Begin(CrashReplay& replay);
    void Show();
    void PlaceCamera();
    void ReadFreeCamera(float dt);
    void ExportFrame();
    engine::Object* Car() const;
    engine::Object* Dummy() const;

    CrashReplay* replay_ = nullptr;
    std::optional<FromFile> file_;
    engine::Ref<engine::Object> camera_;
    double time_ = 0.0;
    double shown_ = 0.0;  // the replay time the world was last set to
    float speed_ = 0.0f;  // 0: automatic
    bool paused_ = false;
    CameraView view_ = CameraView::Chase;
    float savedTimeScale_ = 1.0f;
    glm::vec4 savedDim_{0.0f};
    glm::vec3 heading_{0.0f, 0.0f, 1.0f};  // the car's forward axis at the hit, for the fixed cameras
    float yaw_ = 0.0f;
    float pitch_ = 20.0f;
    float distance_ = 9.0f;
    glm::vec2 lastPointer_{0.0f};
    int exported_ = 0;
};
