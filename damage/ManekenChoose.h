#pragma once

#include <vector>

#include "camera/CameraSlide.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// The dummy choice: the slide camera moves between the dummy models on their
// stands; choosing stores the model's index under "Maneken" and moves on to
// the next scene of the build.
class ManekenChoose : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> Manekens;  // the models on show, in choice order
    int i = 0;                                          // the model looked at
    engine::Ref<CameraSlide> CS;                        // the camera that slides to the model
    engine::Ref<engine::Object> Canvas;                 // the choice's buttons

    // The next model, from the last back to the first.
    void NextManeken();
    // The previous model, from the first round to the last.
    void PreviousManeken();
    // Stores the model looked at, loads the next scene and hides the buttons.
    void ChooseManeken();

    void Start() override;

private:
    void SlideToCurrent();
};
