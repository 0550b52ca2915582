/*
 * Adds a change of cameras to the round that SpeedRatedRound runs with the key and event names
 * given in the constructor. ImpactTrigger finds the round through Instance, calls Impact, and asks
 * for the results later.
 */
#include "modes/RampCrash/RampCrashTestGameController.h"

#include "camera/CamSlide.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/camera/DrivingCamera.h"

using Controller = RampCrashTestGameController;

engine::Ref<Controller> Controller::Instance;

REGISTER_COMPONENT(RampCrashTestGameController) {
    SpeedRatedRound::Describe(type);
    type.Field("CamFol", &Controller::CamFol);
}

Controller::RampCrashTestGameController()
    : SpeedRatedRound({kBestKey, "RampCrashTest started", "RampCrashTest FINISHED", 0.0f}) {}

void Controller::Awake() {
    Instance = this;
    SpeedRatedRound::Awake();
}

void Controller::Impact() {
    SpeedRatedRound::Impact();
    // Stays null without a container or a current car; CamFol and the slide camera are then handed
    // a null target.
    engine::Object* car = CarContainer ? CarContainer->currCar.get() : nullptr;
    if (auto* camera = engine::Object::FindObjectOfType<engine::DrivingCamera>()) {
        // A plain write: the camera goes off at once, so no cut is asked for.
        camera->cameraMode = engine::CameraMode::Top;
        camera->gameObject().SetActive(false);
        if (CamFol) {
            CamFol->gameObject().SetActive(true);
            CamFol->target = car;
        }
    }
    // Outside the block above, so the slide starts even when no driving camera was found.
    if (CamSlide::Instance) CamSlide::Instance->StartSlide(car);
}
