/*
 * Fills the page anew from measured reports whenever the component is enabled. The run's report
 * comes from the recorder, the best one from the history stored for the active scene, and they go
 * out as text, chart series and zone colours. Without a recorder an empty report is shown.
 */
#include "round/CrashDataPage.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "round/CrashDataRecorder.h"
#include "round/CrashReportHistory.h"

REGISTER_COMPONENT(CrashDataPage) {
    type.Field("figures", &CrashDataPage::figures)
        .Field("best", &CrashDataPage::best)
        .Field("chart", &CrashDataPage::chart)
        .Field("scale", &CrashDataPage::scale)
        .Field("zones", &CrashDataPage::zones);
}

namespace {
const glm::vec4 kUntouched{0.45f, 0.48f, 0.52f, 1.0f};
const glm::vec4 kLight{1.0f, 0.85f, 0.2f, 1.0f};
const glm::vec4 kDeep{0.9f, 0.1f, 0.05f, 1.0f};
const glm::vec4 kChest{1.0f, 0.55f, 0.1f, 1.0f};
const glm::vec4 kHead{0.3f, 0.8f, 1.0f, 1.0f};
}  // namespace

glm::vec4 CrashDataPage::ZoneColor(float dentCm) {
    // The negated comparison also sends a dent that is not a number to grey. Past it, 15 cm gives
    // 15 / 30 = 0.5, halfway from yellow to red.
    if (!(dentCm > 0.5f)) return kUntouched;
    return glm::mix(kLight, kDeep, std::clamp(dentCm / kRedDentCm, 0.0f, 1.0f));
}

void CrashDataPage::OnEnable() {
    CrashDataRecorder* recorder = CrashDataRecorder::Instance.get();
    // Opened before the round's end (it is not offered then): the crash so far.
    const CrashReport run = recorder ? (recorder->finished() ? recorder->report() : recorder->Measure()) : CrashReport{};
    if (figures) figures->text = run.Figures();
    if (best) {
        const auto top = CrashReportHistory::Best(CrashReportHistory::Load(engine::SceneManager::Get().activeSceneName()));
        best->text = top ? top->Figures() : "No run measured yet.";
    }
    if (chart) {
        chart->step = run.traceStep;
        chart->series = {{run.chestTrace, kChest, 2.2f}, {run.headTrace, kHead, 1.0f}};
        if (scale) scale->text = "top " + std::to_string(static_cast<int>(chart->Top())) + " g, a line every 0.5 s";
    }
    // Images and zones are matched by index, so their order must agree; the loop ends with the
    // shorter list.
    for (size_t i = 0; i < zones.size() && i < run.zoneDents.size(); ++i) {
        if (zones[i]) zones[i]->color = ZoneColor(run.zoneDents[i]);
    }
}
