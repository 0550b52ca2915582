/*
 * Plays a CrashReplay by setting the world to a chosen replay time each frame. The replay comes
 * from the recorder in the scene or from a file handed to Open, and OnEnable picks between them.
 * Begin holds the replay, stops the clock and adds a camera; OnDisable undoes this. In between,
 * Update moves time_ and Show applies it to the world, the camera and the controls. A set replay_
 * pointer means a replay is playing, and most controls do nothing without it.
 */
#include "round/ReplayPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "damage/CarManeken.h"
#include "damage/Character.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/TypeRegistry.h"
#include "round/CarContainer.h"
#include "round/CrashDataRecorder.h"
#include "round/ReplayRecorder.h"

REGISTER_COMPONENT(ReplayPlayer) {
    type.Field("dim", &ReplayPlayer::dim)
        .Field("clock", &ReplayPlayer::clock)
        .Field("message", &ReplayPlayer::message)
        .Field("scrub", &ReplayPlayer::scrub)
        .Method("TogglePause", &ReplayPlayer::TogglePause)
        .Method("SetSpeed", &ReplayPlayer::SetSpeed)
        .Method("SetCamera", &ReplayPlayer::SetCamera)
        .Method("NextCamera", &ReplayPlayer::NextCamera)
        .Method("Seek", &ReplayPlayer::Seek)
        .Method("Save", &ReplayPlayer::Save);
}

namespace {

constexpr float kCameraDepth = 100.0f;  // above every camera of the scenes
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

std::string Fixed(double value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// The folder replays are saved in: beside the preferences file.
std::filesystem::path ReplayFolder() {
    const std::string prefs = engine::PlayerPrefs::path();
    // Without a preferences path the application's data folder is the base.
    const std::filesystem::path base =
        prefs.empty() ? std::filesystem::path(engine::AppPaths::dataDir()) : std::filesystem::path(prefs).parent_path();
    return base / "replays";
}

}  // namespace

std::string ReplayPlayer::Open(FromFile file) {
    ReplayPlayer* player = engine::Object::FindObjectOfType<ReplayPlayer>(true);
    if (!player) return "the scene has no replay player";
    const size_t missing = file.replay.Bind();
    if (missing > 0) {
        engine::Log::Line("[ReplayPlayer] " + std::to_string(missing) + " of " + std::to_string(file.replay.trackCount()) +
                          " recorded objects are not in the scene; they are left out");
    }
    // Must be stored before the objects are activated below, because OnEnable looks at file_ to
    // decide what to play.
    player->file_ = std::move(file);
    // Only the replay shows: every panel of the round's interface is closed,
    // then the player and everything above it are opened.
    engine::Transform* canvas = &player->transform();
    while (canvas->parent()) canvas = canvas->parent();
    for (engine::Transform* child : canvas->children()) child->object().SetActive(false);
    // Comes after the loop above, which may have closed the branch that holds the player.
    for (engine::Transform* t = &player->transform(); t; t = t->parent()) t->object().SetActive(true);
    for (engine::Transform* sibling : player->transform().parent()->children()) {
        if (sibling != &player->transform()) sibling->object().SetActive(false);
    }
    return "";
}

void ReplayPlayer::OnEnable() {
    // A replay from a file takes precedence over the scene's recorder.
    if (file_) {
        Begin(file_->replay);
        if (!file_->exportDir.empty()) {
            // Hides the player's own controls so that the exported frames show the world alone.
            for (engine::Transform* child : transform().children()) child->object().SetActive(false);
        }
        return;
    }
    ReplayRecorder* recorder = ReplayRecorder::Instance.get();
    if (!recorder || recorder->replay().empty()) {
        // replay_ stays null here, so Update, Seek, Save and OnDisable return at once and the
        // clock keeps running.
        if (message) message->text = "Nothing was recorded in this round.";
        return;
    }
    if (const CrashDataRecorder* data = CrashDataRecorder::Instance.get()) {
        // A round still under way has no finished report, so the data are measured now. Only a
        // measured result replaces the replay's impact time.
        const CrashReport report = data->finished() ? data->report() : data->Measure();
        if (report.measured) recorder->replay().impactTime = report.impactTime;
    }
    Begin(recorder->replay());
}

void ReplayPlayer::Begin(CrashReplay& replay) {
    replay_ = &replay;
    replay.Hold();
    // Read before the clock is stopped, since OnDisable puts this value back.
    savedTimeScale_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    if (dim) {
        savedDim_ = dim->color;
        dim->color.a = 0.0f;
    }
    camera_ = engine::Object::Create("ReplayCamera");
    auto* camera = camera_->AddComponent<engine::Camera>();
    camera->depth = kCameraDepth;
    camera->farClipPlane = 2000.0f;
    // A negative impact time means that no hit is known; the recording's end then stands in for
    // it.
    const double hit = replay.impactTime >= 0.0 ? replay.impactTime : replay.end();
    // The fixed cameras look along the car's heading at the hit.
    replay.Apply(hit);
    if (engine::Object* car = Car()) {
        glm::vec3 forward = car->transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        forward.y = 0.0f;
        // With the car pointing almost straight up or down, little is left of the flattened axis,
        // and heading_ keeps its earlier value instead of being normalized from nearly nothing.
        if (glm::length(forward) > 1e-3f) heading_ = glm::normalize(forward);
    }
    // The free camera sits at this angle around the car, measured from the +z axis. 180 degrees
    // past the heading would be directly behind, so 150 starts it behind and 30 degrees to one
    // side.
    yaw_ = std::atan2(heading_.x, heading_.z) * 180.0f / glm::pi<float>() + 150.0f;
    // A hit at 12 s starts playback at 9 s. With a hit at 2 s in a recording that starts at 0, the
    // result would be -1, so it starts at 0.
    time_ = std::max(replay.start(), hit - (replay.impactTime >= 0.0 ? kLeadIn : kLeadInWithoutHit));
    shown_ = replay.end();  // the world stands at the recording's end
    speed_ = 0.0f;
    paused_ = false;
    exported_ = 0;
    if (message) message->text = "";
    Show();
}

void ReplayPlayer::OnDisable() {
    // Without a replay begun, nothing was saved, and restoring would overwrite the clock with a
    // default value.
    if (!replay_) return;
    replay_->Restore();
    replay_ = nullptr;
    engine::Time::SetTimeScale(savedTimeScale_);
    if (dim) dim->color = savedDim_;
    if (camera_) engine::Object::Destroy(camera_.get());
    camera_ = nullptr;
}

engine::Object* ReplayPlayer::Car() const {
    CarContainer* container = CarContainer::Instance.get();
    if (!file_ || !container) return CarContainer::PlayerCar();
    // A replay from a file shows the car it recorded, whichever the player has chosen since.
    for (const engine::Ref<engine::Object>& car : container->cars) {
        // The first active car in the container's list is taken.
        if (car && car->activeSelf()) return car.get();
    }
    return CarContainer::PlayerCar();
}

// Finds what the dummy camera looks at: the hips of the ejected ragdoll once it is active,
// otherwise the seated dummy, and the car itself when there is neither.
engine::Object* ReplayPlayer::Dummy() const {
    engine::Object* car = Car();
    CarManeken* seat = car ? CarManeken::Of(*car) : nullptr;
    if (!seat) return car;
    Character* ragdoll = seat->EjectManeken.get();
    if (ragdoll && ragdoll->gameObject().activeInHierarchy() && ragdoll->hips) return &ragdoll->hips->gameObject();
    return seat->Maneken ? seat->Maneken.get() : car;
}

void ReplayPlayer::TogglePause() {
    if (!replay_) return;
    if (paused_ && time_ >= replay_->end()) time_ = replay_->start();  // at the end: again from the start
    paused_ = !paused_;
}

// Zero selects the automatic speed, so a negative or non-finite value ends up there too.
void ReplayPlayer::SetSpeed(float speed) { speed_ = std::isfinite(speed) ? std::clamp(speed, 0.0f, 1.0f) : 0.0f; }

void ReplayPlayer::SetCamera(int view) {
    if (view >= 0 && view <= static_cast<int>(CameraView::Free)) view_ = static_cast<CameraView>(view);
}

// The remainder wraps from Free, 4, back to Chase, 0.
void ReplayPlayer::NextCamera() { SetCamera((static_cast<int>(view_) + 1) % 5); }

void ReplayPlayer::Seek(float fraction) {
    if (!replay_ || !std::isfinite(fraction)) return;
    // Only the time changes; the next Update shows it, paused or not. In a recording from 5 s to
    // 15 s, 0.25 gives 7.5 s.
    time_ = replay_->start() + (replay_->end() - replay_->start()) * std::clamp(fraction, 0.0f, 1.0f);
}

void ReplayPlayer::Save() {
    if (!replay_) return;
    std::error_code ec;
    const std::filesystem::path folder = ReplayFolder();
    std::filesystem::create_directories(folder, ec);
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::filesystem::path file = folder / (replay_->scene + "-" + stamp + ".crashreplay");
    // The replay is written only if the folder could be made; either error reaches the message and
    // the log.
    const std::string error = ec ? "cannot make " + folder.string() : replay_->Save(file.string());
    if (message) message->text = error.empty() ? "Saved: " + file.string() : "Not saved: " + error;
    engine::Log::Line("[ReplayPlayer] " + (error.empty() ? "saved " + file.string() : error));
}

void ReplayPlayer::LateUpdate() {
    if (replay_ && engine::Time::timeScale() != 0.0f) engine::Time::SetTimeScale(0.0f);
}

void ReplayPlayer::Update() {
    if (!replay_) return;
    LateUpdate();
    // The time scale is 0 during playback, so scaled time would never advance the replay.
    const float dt = engine::Time::unscaledDeltaTime();
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) TogglePause();
    if (engine::Input::GetKeyDown(engine::KeyCode::C)) NextCamera();
    const bool exporting = file_ && !file_->exportDir.empty();
    if (exporting) {
        // Export ignores pause and speed, as each frame's time comes from its number.
        ExportFrame();
        return;
    }
    if (!paused_) {
        double speed = speed_;
        if (speed <= 0.0) {
            const double sinceHit = time_ - replay_->impactTime;
            // The slow stretch is counted in replay time: its 3 seconds at a quarter speed last 12
            // real seconds.
            speed = replay_->impactTime >= 0.0 && sinceHit >= 0.0 && sinceHit < kSlowSeconds ? kSlowSpeed : 1.0;
        }
        time_ += dt * speed;
        if (time_ >= replay_->end()) {
            time_ = replay_->end();
            // Stopping exactly at the end lets TogglePause recognise it and start over.
            paused_ = true;
        }
    }
    ReadFreeCamera(dt);
    // Runs while paused as well, so that seeking and camera changes still appear.
    Show();
}

void ReplayPlayer::Show() {
    // The world is set first, because PlaceCamera reads the positions of the car and dummy from
    // it.
    replay_->Apply(time_);
    // Particles are moved from the time last shown to the new one, which lies earlier after
    // seeking back.
    replay_->AdvanceParticles(shown_, time_);
    shown_ = time_;
    PlaceCamera();
    const double length = replay_->end() - replay_->start();
    // Set without notifying, so that moving the handle here does not count as the player's own
    // scrubbing. A recording of no length shows 0.
    if (scrub) scrub->SetValueWithoutNotify(length > 0.0 ? static_cast<float>((time_ - replay_->start()) / length) : 0.0f);
    if (clock) {
        // Speeds under 0.25 get one decimal, so 0.1 reads "0.1x" while 0.25 reads "0.25x".
        const std::string speed = speed_ > 0.0f ? Fixed(speed_, speed_ < 0.25f ? 1 : 2) + "x" : "AUTO";
        clock->text = Fixed(time_ - replay_->start(), 1) + " s / " + Fixed(length, 1) + " s   " + speed + "   " +
                      kViewNames[static_cast<int>(view_)] + (paused_ ? "   PAUSED" : "");
    }
}

void ReplayPlayer::ReadFreeCamera(float dt) {
    if (view_ != CameraView::Free) return;
    const float turn = 90.0f * dt;
    if (engine::Input::GetKey(engine::KeyCode::LeftArrow) || engine::Input::GetKey(engine::KeyCode::A)) yaw_ -= turn;
    if (engine::Input::GetKey(engine::KeyCode::RightArrow) || engine::Input::GetKey(engine::KeyCode::D)) yaw_ += turn;
    if (engine::Input::GetKey(engine::KeyCode::UpArrow) || engine::Input::GetKey(engine::KeyCode::W)) pitch_ += turn;
    if (engine::Input::GetKey(engine::KeyCode::DownArrow) || engine::Input::GetKey(engine::KeyCode::S)) pitch_ -= turn;
    float zoom = -engine::Input::mouseScrollDelta().y;
    if (engine::Input::GetKey(engine::KeyCode::Equals)) zoom -= 10.0f * dt;
    if (engine::Input::GetKey(engine::KeyCode::Minus)) zoom += 10.0f * dt;
    // Zoom multiplies the distance, so it feels even near and far: a wheel delta of 1 takes 9 to
    // about 8.2. A held key changes it by a factor of about 2.6 a second.
    distance_ = std::clamp(distance_ * std::pow(1.1f, zoom), 2.0f, 60.0f);
    // A drag on the world (the right mouse button, so that the controls stay pressable) turns it too.
    const glm::vec2 pointer = engine::Input::mousePosition();
    // On the frame of the press only the pointer position is stored, so a drag starts without a
    // jump.
    if (engine::Input::GetMouseButton(1) && !engine::Input::GetMouseButtonDown(1)) {
        yaw_ += (pointer.x - lastPointer_.x) * 0.3f;
        pitch_ += (pointer.y - lastPointer_.y) * 0.3f;
    }
    lastPointer_ = pointer;
    // Staying below 90 degrees keeps the camera from looking straight down, where its upright
    // direction would be undefined.
    pitch_ = std::clamp(pitch_, -5.0f, 85.0f);
}

void ReplayPlayer::PlaceCamera() {
    engine::Object* car = Car();
    if (!camera_ || !car) return;
    const glm::vec3 at = car->transform().position();
    // heading_ is level and of length one, so this product cannot vanish. A heading along +z gives
    // a side along +x.
    const glm::vec3 side = glm::normalize(glm::cross(kUp, heading_));
    glm::vec3 eye = at;
    glm::vec3 look = at + kUp * 0.8f;
    switch (view_) {
        // Uses the heading at the hit, not the car's present one, so the view does not swing round
        // when the car spins.
        case CameraView::Chase: eye = at - heading_ * 8.0f + kUp * 2.8f; break;
        case CameraView::Side: eye = at - side * 10.0f + kUp * 1.6f; break;
        // The shift backwards keeps the view from being exactly vertical.
        case CameraView::Top: eye = at + kUp * 24.0f - heading_ * 4.0f; break;
        case CameraView::Dummy: {
            engine::Object* dummy = Dummy();
            look = dummy ? dummy->transform().position() : look;
            eye = look - heading_ * 4.5f + side * 2.0f + kUp * 2.0f;
            break;
        }
        case CameraView::Free: {
            const float yaw = glm::radians(yaw_);
            const float pitch = glm::radians(pitch_);
            // Turns the two angles into a direction of length one and scales it by the distance;
            // yaw 0 and pitch 0 put the camera on the +z side.
            eye = look + glm::vec3(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)) * distance_;
            break;
        }
    }
    camera_->transform().SetPosition(eye);
    camera_->transform().LookAt(look);
}

void ReplayPlayer::ExportFrame() {
    // A rate below 1, zero included, counts as 1 frame a second.
    const double frame = 1.0 / std::max(1.0f, file_->framesPerSecond);
    // Computed from the frame number instead of added up, so rounding errors do not build up. Two
    // seconds at 30 frames a second give 61 frames, both ends included; the small margin below
    // keeps the last one.
    const double t = replay_->start() + exported_ * frame;
    if (t > replay_->end() + 1e-9) {
        engine::Log::Line("[ReplayPlayer] wrote " + std::to_string(exported_) + " frames to " + file_->exportDir);
        engine::Application::Quit(0);
        return;
    }
    time_ = t;
    Show();
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", exported_);
    const std::string error = engine::Renderer::Screenshot((std::filesystem::path(file_->exportDir) / name).string());
    if (!error.empty()) {
        engine::Log::Line("[ReplayPlayer] " + error);
        // A failed screenshot ends the program with exit code 1, while a complete export ends with
        // 0.
        engine::Application::Quit(1);
        return;
    }
    // Counted only after a successful write, so the logged total matches the frames written.
    ++exported_;
}
