#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

// The on-screen health of the player's car: a slider and a percentage for
// the hit points, and a car outline of four sides whose colours go from
// white to red as the parts on that side swing loose and fall off.
class CarHealthUI : public engine::Component {
public:
    static engine::Ref<CarHealthUI> UIManager;   // the display of the current scene, or none
    static engine::Ref<engine::Object> Instance;  // the display's scene object

    engine::Ref<engine::Text> CarHealthText;      // hit points with a percent sign
    engine::Ref<engine::Slider> CarHealthSlider;  // hit points; the scene sets its range
    engine::Ref<engine::UIImage> front;
    engine::Ref<engine::UIImage> back;
    engine::Ref<engine::UIImage> left;
    engine::Ref<engine::UIImage> right;
    // Side colours by stage: 0 untouched up to 4 (both parts of the side fallen off).
    glm::vec4 color_4{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 color_3{1.0f, 0.25f, 0.25f, 1.0f};
    glm::vec4 color_2{1.0f, 0.5f, 0.5f, 1.0f};
    glm::vec4 color_1{1.0f, 0.75f, 0.75f, 1.0f};
    glm::vec4 color_default{1.0f, 1.0f, 1.0f, 1.0f};

    // Shows hit points and the four side stages (0..4; any other value keeps
    // that side's colour) on the display of the current scene; nothing without one.
    static void UpdateCarHealthUI(int carHp, int front_stage, int back_stage, int left_stage, int right_stage);

    void Awake() override;

private:
    void Colour(engine::UIImage* side, int stage) const;
};
