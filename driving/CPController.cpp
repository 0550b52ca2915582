/*
 * Steps through a list of checkpoints and changes the mission caption with them. StartCP opens the
 * chain and NextCP, called from checkPointTrigger, moves it on. Both change the checkpoint through
 * SetCurrent, so that currCP and the arrows' target stay the same object. The trigger volumes also
 * read CPCounter to tell the first and the last checkpoint from the others.
 */
#include "driving/CPController.h"

#include "camera/ArrowScript.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Animator.h"

engine::Ref<CPController> CPController::Instance;

REGISTER_COMPONENT(CPController) {
    type.Field("CheckPoints", &CPController::CheckPoints)
        .Field("CPCounter", &CPController::CPCounter)
        .Field("missionText", &CPController::missionText)
        .Field("MissionTextBack", &CPController::MissionTextBack)
        .Field("UICAM", &CPController::UICAM)
        .Field("onLastCheckpoint", &CPController::onLastCheckpoint)
        .Method("StartCP", &CPController::StartCP)
        .Method("NextCP", &CPController::NextCP);
}

void CPController::Awake() {
    Instance = this;
    SetCurrent(currCP);  // the arrows follow the newest mission
    if (MissionTextBack) MissionTextBack->SetActive(false);
}

void CPController::StartCP() {
    CPCounter = 0;
    SetCurrent(CheckPoints.empty() ? nullptr : CheckPoints.front().get());
    if (currCP) {
        currCP->SetActive(true);
        engine::Log::Line(currCP->name);
    }
    if (MissionTextBack) MissionTextBack->SetActive(true);
    if (missionText) missionText->text = "exit the garage";
}

void CPController::NextCP() {
    if (MissionTextBack) {
        if (auto* animator = MissionTextBack->GetComponent<engine::Animator>()) animator->SetTrigger("MissionChange");
    }
    if (missionText) missionText->text = "drive to the checkpoint";
    // The old checkpoint has to be hidden before SetCurrent, because currCP no longer refers to it
    // afterwards.
    if (currCP) currCP->SetActive(false);
    CPCounter += 1;
    // Past the end the current checkpoint becomes null, which clears the arrows' target as well:
    // with 3 checkpoints, going from index 2 to 3 fails the test 3 < 3.
    SetCurrent(CPCounter < static_cast<int>(CheckPoints.size()) ? CheckPoints[CPCounter].get() : nullptr);
    if (currCP) currCP->SetActive(true);
}

void CPController::SetCurrent(engine::Object* cp) {
    currCP = cp;
    ArrowScript::checkpoint = cp;
}
