#pragma once

#include <memory>
#include <vector>

#include "camera/CameraFollow.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "round/CarContainer.h"

// The round of a crash test rated by the impact speed, out of 210 km/h unless
// the test sets its own mark (the head-on wall, the side impacts, the ramp and
// the glass-wall jumps): the briefing with the best speed, the held start, the
// speed taken at the impact, and the end panel. Each test names its
// best-speed key, its analytics events, the slow motion of its impact and
// whether its dummy is thrown, and may show its briefing its own way.
class SpeedRatedRound : public engine::Component {
public:
    static constexpr int kThreeStars = 210;          // km/h, the usual mark
    static constexpr int kPerStar = kThreeStars / 3; // 70 km/h a star
    static constexpr int kStarsCappedFrom = 280;     // km/h from which the count is set to 3

    engine::Ref<::CarContainer> CarContainer;
    engine::Ref<::CameraFollow> CameraFollow;  // handed to the dummy throw
    std::shared_ptr<engine::Sprite> emptyStar;
    std::shared_ptr<engine::Sprite> fullStar;
    std::vector<engine::Ref<engine::UIImage>> Stars;     // briefing
    std::vector<engine::Ref<engine::UIImage>> EndStars;  // end panel
    engine::Ref<engine::Object> dashboard;
    engine::Ref<engine::Object> controls;
    engine::Ref<engine::Object> pauseBtn;
    engine::Ref<engine::Object> rangeSlider;
    engine::Ref<engine::Object> MissionBack;
    engine::Ref<engine::Object> rateUsPanel;
    engine::Ref<engine::Object> roundEndPanel;
    engine::Ref<engine::Text> startRecord;
    float jumpSpeed = 0.0f;  // km/h at the impact trigger
    engine::Ref<engine::Text> CrashSpeedString;
    engine::Ref<engine::Text> CarDeformString;
    engine::Ref<engine::Text> ChanceToSurviveString;

    // The briefing's start: shows the driving interface and holds the car for the countdown.
    void BeginCountDown();
    // The car entered the impact trigger: hides the driving interface, takes the speed, keeps the best.
    void Impact();
    // Rates jumpSpeed on the end panel; called by the impact trigger after its delay.
    void ShowRoundStat();
    void WallCrash();
    void Restart();
    void Quit2Garage();
    void Quit2Menu();

    void Awake() override;
    void Start() override;

    // The fields and buttons every such controller registers.
    static void Describe(engine::ComponentType& type);

protected:
    struct Rules {
        const char* bestKey;        // float preference, km/h
        const char* startedEvent;   // analytics at the start of the scene
        const char* finishedEvent;  // analytics with the results
        float impactTimeScale;      // set at the impact; 0 leaves the time scale alone
        int threeStars = kThreeStars;            // km/h, the mark; a third of it a star
        int starsCappedFrom = kStarsCappedFrom;  // km/h from which the count is set to 3
        bool throwsDummy = true;                 // the car is set up to throw its dummy at a wall
    };
    explicit SpeedRatedRound(const Rules& rules) : rules_(rules) {}
    // Shows the best so far in the briefing; called when the scene starts.
    virtual void ShowBriefing();
    // The briefing's stars and best speed for a best of `best` km/h.
    void ShowBestInBriefing(int best);
    int BestSpeed() const;  // the stored best, truncated
    int PerStar() const { return rules_.threeStars / 3; }
    const Rules& rules() const { return rules_; }

private:
    Rules rules_;
};
