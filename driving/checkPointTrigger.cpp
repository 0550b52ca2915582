#include "driving/checkPointTrigger.h"

#include "driving/BotLoader.h"
#include "driving/CPController.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(checkPointTrigger) {}

void checkPointTrigger::OnTriggerEnter(engine::Collider& other) {
    CPController* mission = CPController::Instance;
    if (!mission) return;
    // The traffic of the drive out is let go at the first checkpoint.
    if (mission->CPCounter == 0) {
        engine::Log::Line("TriggerBots");
        if (BotLoader::Instance) BotLoader::Instance->EnableBot();
    }
    if (other.gameObject().tag != "Player") return;
    if (mission->CPCounter < static_cast<int>(mission->CheckPoints.size()) - 1) {
        mission->NextCP();
        return;
    }
    // The last checkpoint: the menu takes over with its own camera.
    if (mission->UICAM) mission->UICAM->SetActive(true);
    mission->onLastCheckpoint.Invoke();
}
