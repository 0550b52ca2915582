/*
 * Samples the car, chest and head after a physics step into three pulses that share one index with
 * the list of sample times. Measure finds the car's hardest slowdown in that trace, widens it into
 * a hit, and takes speeds, loads, chart and damage from around it. It can run at any moment, while
 * Finish runs it once, ends the sampling and stores the result. A change of car starts the trace
 * afresh, because one trace must describe one body.
 */
#include "round/CrashDataRecorder.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "damage/CarManeken.h"
#include "damage/Character.h"
#include "damage/DisassembleManager.h"
#include "damage/DisassemblePart.h"
#include "damage/VehicleBodyDamage.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "round/CarContainer.h"
#include "round/CrashReportHistory.h"

engine::Ref<CrashDataRecorder> CrashDataRecorder::Instance;

REGISTER_COMPONENT(CrashDataRecorder) { type.Field("car", &CrashDataRecorder::car); }

namespace {

constexpr float kKmh = 3.6f;
constexpr int kThrowSteps = 2;  // steps after the throw whose change of velocity is the throw's
constexpr float kMinDentDepth = 0.005f;

size_t Steps(float seconds) { return static_cast<size_t>(std::lround(seconds / engine::Time::kFixedStep)); }

// The zone of a place on the car, from where it lies within the body's bounds.
CrashReport::Zone ZoneOf(const glm::vec3& place, const glm::vec3& lo, const glm::vec3& hi) {
    // Offsets are scaled by half the body's size, so a long car does not draw side hits to its
    // ends. With halves of 1 across and 2 along, a dent 0.8 to the right and 1.0 forward gives 0.8
    // against 0.5 and counts as right; a tie goes to front or back. The 1e-3 floor keeps a flat
    // body from dividing by zero.
    const glm::vec3 centre = (lo + hi) * 0.5f;
    const glm::vec3 half = glm::max((hi - lo) * 0.5f, glm::vec3(1e-3f));
    const float across = (place.x - centre.x) / half.x;
    const float along = (place.z - centre.z) / half.z;
    if (std::abs(along) >= std::abs(across)) return along > 0.0f ? CrashReport::kFront : CrashReport::kBack;
    return across > 0.0f ? CrashReport::kRight : CrashReport::kLeft;
}

void ListPartsOff(const DisassembleManager& manager, std::vector<std::string>& out) {
    const DisassembleManager::DisassembleParts& p = manager.parts;
    const std::pair<const engine::Ref<DisassemblePart>*, const char*> named[] = {
        {&p.frontBamper, "front bumper"}, {&p.backBamper, "rear bumper"},   {&p.frontHood, "hood"},
        {&p.backHood, "boot lid"},        {&p.leftDoor, "left door"},       {&p.rightDoor, "right door"},
        {&p.leftBackDoor, "left rear door"}, {&p.rightBackDoor, "right rear door"}};
    for (const auto& [part, name] : named) {
        if (*part && (*part)->currState == DisassemblePart::State::disassembled) out.emplace_back(name);
    }
}

}  // namespace

void CrashDataRecorder::Awake() { Instance = this; }

engine::Object* CrashDataRecorder::Car() const { return car ? car.get() : CarContainer::PlayerCar(); }

void CrashDataRecorder::AfterPhysicsStep() {
    if (finished_) return;
    if (engine::Object* target = Car()) Sample(*target);
}

void CrashDataRecorder::Sample(engine::Object& target) {
    auto* body = target.GetComponent<engine::Rigidbody>();
    if (!body) return;
    if (sampled_.get() != &target) {
        car_ = chest_ = head_ = CrashPulse(engine::Time::kFixedStep);
        times_.clear();
        sampled_ = &target;
        thrown_ = false;
    }
    mass_ = body->mass;
    const glm::vec3 v = body->velocity();
    // Chest and head follow the car when there is no dummy or a part is not found.
    glm::vec3 chest = v;
    glm::vec3 head = v;
    bool jump = false;
    if (CarManeken* dummy = CarManeken::Of(target)) {
        Character* ragdoll = dummy->EjectManeken.get();
        const bool thrown = ragdoll && ragdoll->gameObject().activeInHierarchy();
        // Counts the sample where the ragdoll first shows and the one after it as jumps.
        if (thrown && !thrown_) throwSteps_ = kThrowSteps;
        thrown_ = thrown;
        jump = throwSteps_ > 0;
        throwSteps_ = std::max(0, throwSteps_ - 1);
        if (engine::Object* from = thrown ? &ragdoll->gameObject() : dummy->Maneken.get()) {
            auto read = [&](const char* path, glm::vec3& out) {
                engine::Transform* part = from->transform().Find(path);
                if (!part) return;
                if (!thrown) {
                    // A seated part is fixed to the car, so it takes the body's velocity at that
                    // point, turning included.
                    out = body->GetPointVelocity(part->position());
                } else if (auto* limb = part->object().GetComponent<engine::Rigidbody>()) {
                    out = limb->velocity();
                }
            };
            read("Hips/Torso", chest);
            read("Hips/Torso/Head", head);
        }
    }
    car_.Add(v);
    chest_.Add(chest, jump);
    head_.Add(head, jump);
    times_.push_back(engine::Time::time());
    const size_t keep = Steps(kRecordSeconds);
    // Cut to the same length as the pulses below, since Measure uses one index for times and
    // velocities.
    if (times_.size() > keep) times_.erase(times_.begin(), times_.end() - static_cast<std::ptrdiff_t>(keep));
    car_.KeepLast(keep);
    chest_.KeepLast(keep);
    head_.KeepLast(keep);
}

CrashReport CrashDataRecorder::Measure() const {
    CrashReport r;
    r.traceStep = engine::Time::kFixedStep;
    const size_t peak = car_.HardestSlowdownAt();
    // With no slowdown peak is 0, whose slowdown is 0, so the report goes back unmeasured. Past
    // this line peak is at least 1, which keeps hit - 1 from wrapping below zero.
    if (car_.size() < 2 || car_.Slowdown(peak) < kHitG) return r;
    // The hit begins where the car's slowdown built up to its peak.
    size_t hit = peak;
    while (hit > 1 && car_.Slowdown(hit - 1) >= kHitG * 0.5f) --hit;
    const size_t before = hit - 1;  // the last sample at the speed of the approach
    // It lasts at least kEventSeconds, and on while the car keeps slowing hard.
    size_t slowing = peak;
    while (slowing + 1 < car_.size() && car_.Slowdown(slowing + 1) >= kHitG * 0.5f) ++slowing;
    // The end is exclusive, so slowing + 2 takes in one sample beyond the last hard one.
    const size_t eventEnd = std::min(car_.size(), std::max(hit + Steps(kEventSeconds), slowing + 2));
    r.measured = true;
    r.impactTime = times_[before];
    r.impactSpeed = glm::length(car_.velocity(before)) * kKmh;
    r.carDeltaV = car_.DeltaV(before, eventEnd) * kKmh;
    r.dummyDeltaV = chest_.DeltaV(before, eventEnd) * kKmh;
    // Peaks start at hit because a sample's g belongs to the step that ends there; the sums behind
    // the clips and the injury figure skip their first sample and so start at before. These run to
    // the trace's end, so a later blow to the dummy counts too.
    r.chestPeak = chest_.Peak(hit, chest_.size());
    r.chestClip = chest_.Sustained(0.003f, before, chest_.size());
    r.headPeak = head_.Peak(hit, head_.size());
    r.headClip = head_.Sustained(0.003f, before, head_.size());
    r.injury = head_.InjuryCriterion(0.015f, before, head_.size());
    float slowest = glm::length(car_.velocity(before));
    for (size_t i = hit; i < eventEnd; ++i) slowest = std::min(slowest, glm::length(car_.velocity(i)));
    const float approach = glm::length(car_.velocity(before));
    // In kJ: 1000 kg slowed from 20 to 0 m/s gives 0.5 * 1000 * 400 / 1000 = 200.
    r.energy = 0.5f * mass_ * (approach * approach - slowest * slowest) / 1000.0f;

    // The comparison guards an unsigned subtraction: a hit early in the trace starts the chart at
    // sample 0.
    const size_t first = before > Steps(kTraceBefore) ? before - Steps(kTraceBefore) : 0;
    const size_t last = std::min(chest_.size(), hit + Steps(kTraceAfter));
    for (size_t i = first; i < last; ++i) {
        r.chestTrace.push_back(chest_.g(i));
        r.headTrace.push_back(head_.g(i));
    }
    if (sampled_) {
        if (const auto* damage = sampled_->GetComponent<VehicleBodyDamage>()) {
            const VehicleBodyDamage::DentSurvey survey = damage->SurveyDents(kMinDentDepth);
            for (const VehicleBodyDamage::Dent& dent : survey.dents) {
                float& deepest = r.zoneDents[ZoneOf(dent.place, survey.lo, survey.hi)];
                deepest = std::max(deepest, dent.depth * 100.0f);
            }
        }
        if (const auto* manager = sampled_->GetComponent<DisassembleManager>()) ListPartsOff(*manager, r.partsOff);
    }
    return r;
}

void CrashDataRecorder::Finish() {
    if (finished_) return;
    finished_ = true;
    report_ = Measure();
    CrashReportHistory::Add(engine::SceneManager::Get().activeSceneName(), report_);
}
