#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/AnimatorState.h"
#include "platform/ui/AnimatorTransition.h"

namespace engine {

class Object;

// A small state machine that plays clips on an object and its children
// (an end panel that pops in on "gameEnd", a timer that pulses while "pulse"
// holds). It starts in defaultState (else the first state) each time it is
// enabled, checks its transitions once per frame update and then moves the
// clip on by the frame's game time (real time with unscaledTime), so a time
// scale of 0 freezes it. Parameters need no declaring: a trigger stays set
// until a transition uses it, a bool keeps its value.
class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
    bool unscaledTime = false;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;  // false for a bool never set
    // Enters a state at once, from its clip's start; an unknown name is logged and changes nothing.
    void Play(const std::string& state);

    // "" before the animator first runs.
    const std::string& currentState() const;
    float stateTime() const { return time_; }  // clip seconds into the current state

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    int IndexOf(const std::string& state) const;
    void Enter(int index);
    // Takes the first transition whose condition holds; true when the state changed.
    bool TakeTransition();
    void Apply(float time);
    void ReportOnce(const std::string& message);

    int current_ = -1;
    float time_ = 0.0f;
    std::set<std::string> triggers_;
    std::map<std::string, bool> bools_;
    std::vector<Ref<Object>> targets_;  // the current state's tracks' objects; null when missing
    std::set<std::string> reported_;
};

}  // namespace engine
