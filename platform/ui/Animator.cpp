/*
 * Runs a state machine whose states play tracks on an object and its children. Enter selects a
 * state and looks up its tracks' objects, then Apply samples the tracks and writes the values to
 * transforms, graphics or canvas groups. Entering a state is followed by Apply(0), so its first
 * pose shows at once. Setting a trigger or bool changes no state by itself; Update acts on it, and
 * moves the clock only when no transition was taken.
 */
#include "platform/ui/Animator.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Animator::ReportOnce(const std::string& message) {
    // The insert succeeds only for a new message, so a problem met every frame is logged once per
    // animator.
    if (reported_.insert(message).second) Log::Line("Animator " + gameObject().path() + ": " + message);
}

int Animator::IndexOf(const std::string& state) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == state) return static_cast<int>(i);
    }
    return -1;
}

// Checks the names once and only reports; the code that later follows a name looks it up again and
// skips an unknown one.
void Animator::Awake() {
    for (const AnimatorTransition& t : transitions) {
        if (t.from != AnimatorTransition::kAnyState && IndexOf(t.from) < 0) ReportOnce("no state '" + t.from + "' to leave");
        if (IndexOf(t.to) < 0) ReportOnce("no state '" + t.to + "' to enter");
    }
    for (const AnimatorState& s : states) {
        if (!s.next.empty() && IndexOf(s.next) < 0) ReportOnce("no state '" + s.next + "' after " + s.name);
    }
    if (!defaultState.empty() && IndexOf(defaultState) < 0) ReportOnce("no default state '" + defaultState + "'");
}

void Animator::OnEnable() {
    // An unknown default gives -1 and an empty state list fails the upper bound, so neither enters
    // a state here. Triggers and bools set earlier survive the restart.
    const int start = defaultState.empty() ? 0 : IndexOf(defaultState);
    if (start >= 0 && start < static_cast<int>(states.size())) {
        Enter(start);
        Apply(0.0f);
    }
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return current_ >= 0 ? states[static_cast<size_t>(current_)].name : none;
}

void Animator::SetTrigger(const std::string& name) {
    bool used = false;
    for (const AnimatorTransition& t : transitions) used = used || t.trigger == name;
    if (!used) ReportOnce("no transition uses the trigger '" + name + "'");
    // Stored even when no transition uses it. Setting a trigger twice before it is used counts
    // once.
    triggers_.insert(name);
}

void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }

void Animator::SetBool(const std::string& name, bool value) {
    bool used = false;
    for (const AnimatorTransition& t : transitions) used = used || t.boolName == name;
    if (!used) ReportOnce("no transition uses the bool '" + name + "'");
    bools_[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::Play(const std::string& state) {
    const int index = IndexOf(state);
    if (index < 0) {
        ReportOnce("no state '" + state + "' to play");
        return;
    }
    Enter(index);
    Apply(0.0f);
}

// The index must be valid. Targets are looked up here and not again until the next entry, so a
// child added meanwhile is not animated. A missing child still gets a null entry, because Apply
// pairs targets_ with the tracks by index.
void Animator::Enter(int index) {
    current_ = index;
    time_ = 0.0f;
    targets_.clear();
    for (const AnimationTrack& track : states[static_cast<size_t>(index)].tracks) {
        Transform* t = track.target.empty() ? &transform() : transform().Find(track.target);
        if (!t) ReportOnce("no child '" + track.target + "' to animate");
        targets_.emplace_back(t ? &t->object() : nullptr);
    }
}

bool Animator::TakeTransition() {
    const std::string& here = currentState();
    // List order is priority. One transition is taken per call, and the triggers of later ones
    // stay set for the next update.
    for (const AnimatorTransition& t : transitions) {
        const bool fromHere = t.from == AnimatorTransition::kAnyState || t.from == here;
        if (!fromHere) continue;
        const int to = IndexOf(t.to);
        // Tested before the trigger, so a transition to an unknown state does not use the trigger
        // up.
        if (to < 0) continue;
        if (!t.trigger.empty()) {
            // Erasing tests and consumes the trigger in one step. Unlike a bool, a trigger may
            // lead to the current state again, which restarts its clip.
            if (!triggers_.erase(t.trigger)) continue;
        } else if (GetBool(t.boolName) != t.boolValue || to == current_) {
            // A bool that keeps holding must not restart the state it led to.
            continue;
        }
        Enter(to);
        return true;
    }
    return false;
}

void Animator::Update() {
    if (current_ < 0) return;
    if (TakeTransition()) {
        Apply(0.0f);
        return;
    }
    const AnimatorState& state = states[static_cast<size_t>(current_)];
    time_ += (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * state.speed;
    const float length = state.duration();
    if (state.loop) {
        // The remainder carries over, so the loop keeps its pace: in a clip of length 1, time 1.05
        // becomes 0.05. A length of 0 is left out because fmod by zero gives NaN.
        if (length > 0.0f) time_ = std::fmod(time_, length);
    } else if (time_ >= length) {
        time_ = length;
        // The last frame is written before moving on, so properties the next state does not
        // animate rest exactly on their final keys. Overshoot is dropped: a 0.4 clip that reaches
        // 0.45 starts the next one at 0.
        Apply(length);
        if (const int next = IndexOf(state.next); !state.next.empty() && next >= 0) {
            Enter(next);
            Apply(0.0f);
        }
        // Without a next state this branch runs again every frame, so the final pose keeps
        // overwriting changes made elsewhere to the same properties.
        return;
    }
    Apply(time_);
}

void Animator::Apply(float time) {
    const AnimatorState& state = states[static_cast<size_t>(current_)];
    for (size_t i = 0; i < state.tracks.size(); ++i) {
        Object* target = targets_[i].get();
        if (!target) continue;
        const AnimationTrack& track = state.tracks[i];
        const glm::vec4 v = track.Sample(time);
        Transform& t = target->transform();
        switch (track.property) {
            case AnimatedProperty::Scale: t.SetLocalScale(glm::vec3(v)); break;
            case AnimatedProperty::Position:
                // A widget takes only x and y; the z of a key matters just for plain transforms.
                if (auto* rect = target->GetComponent<RectTransform>()) rect->anchoredPosition = glm::vec2(v);
                else t.SetLocalPosition(glm::vec3(v));
                break;
            case AnimatedProperty::Color:
                if (auto* g = target->GetComponent<Graphic>()) g->color = v;
                else ReportOnce("no graphic on '" + target->name + "' to colour");
                break;
            case AnimatedProperty::Alpha:
                // The group comes first, so a graphic on the same object keeps its own alpha.
                if (auto* group = target->GetComponent<CanvasGroup>()) group->alpha = v.x;
                else if (auto* g = target->GetComponent<Graphic>()) g->color.a = v.x;
                else ReportOnce("no canvas group or graphic on '" + target->name + "' to fade");
                break;
            case AnimatedProperty::Rotation: t.SetLocalEulerAngles({0.0f, 0.0f, v.x}); break;
        }
    }
}

// Scene files refer to these names, so renaming one breaks the scenes that use it.
REGISTER_COMPONENT(Animator) {
    type.Field("states", &Animator::states)
        .Field("transitions", &Animator::transitions)
        .Field("defaultState", &Animator::defaultState)
        .Field("unscaledTime", &Animator::unscaledTime)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger)
        .Method("Play", &Animator::Play);
}

}  // namespace engine
