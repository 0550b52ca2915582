/*
 * Checks the on-screen display of a car's condition: a slider and a percentage for the hit points,
 * and four images coloured by how damaged each side is. Creating the component registers it in
 * static handles, and the static UpdateCarHealthUI reaches the display through them, so the tests
 * create a display first and then call the update without naming it. The arguments are the hit
 * points followed by the stages of the front, back, left and right sides.
 */
#include <glm/vec4.hpp>

#include "HealthFixture.h"
#include "damage/CarHealthUI.h"

namespace {

using engine::Object;

class CarHealthUITest : public HealthTest {
protected:
    // The display with its slider (0..100), text and the four sides of the outline.
    CarHealthUI* Display() {
        Object* panel = Object::Create("CarHealth");
        auto* ui = panel->AddComponent<CarHealthUI>();
        auto* slider = Object::Create("Slider", &panel->transform())->AddComponent<engine::Slider>();
        // The range equals the full hit points, so the number can be written to the slider without
        // scaling: 73 points is a value of 73.
        slider->maxValue = 100.0f;
        ui->CarHealthSlider = slider;
        ui->CarHealthText = Object::Create("Text", &panel->transform())->AddComponent<engine::Text>();
        ui->front = Object::Create("Front", &panel->transform())->AddComponent<engine::UIImage>();
        ui->back = Object::Create("Back", &panel->transform())->AddComponent<engine::UIImage>();
        ui->left = Object::Create("Left", &panel->transform())->AddComponent<engine::UIImage>();
        ui->right = Object::Create("Right", &panel->transform())->AddComponent<engine::UIImage>();
        return ui;
    }
};

TEST_F(CarHealthUITest, TheDisplayRegistersItselfWhenCreated) {
    EXPECT_EQ(CarHealthUI::UIManager.get(), nullptr);
    CarHealthUI* ui = Display();
    EXPECT_EQ(CarHealthUI::UIManager.get(), ui);
    EXPECT_EQ(CarHealthUI::Instance.get(), &ui->gameObject());
}

TEST_F(CarHealthUITest, HitPointsShowOnTheSliderAndAsAPercentage) {
    CarHealthUI* ui = Display();
    CarHealthUI::UpdateCarHealthUI(73, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(ui->CarHealthSlider->value, 73.0f);
    EXPECT_EQ(ui->CarHealthText->text, "73%");
    CarHealthUI::UpdateCarHealthUI(0, 0, 0, 0, 0);
    EXPECT_EQ(ui->CarHealthText->text, "0%");
}

TEST_F(CarHealthUITest, EachSideIsColouredByItsStage) {
    CarHealthUI* ui = Display();
    // Changed after the component was created, so the update has to read the field at the time of
    // the call rather than a fixed table.
    ui->color_3 = {0.1f, 0.2f, 0.3f, 1.0f};  // a scene's own colour is used
    struct Case {
        const char* what;
        int stage;
        glm::vec4 colour;
    };
    const Case cases[] = {
        {"untouched", 0, {1.0f, 1.0f, 1.0f, 1.0f}},
        {"one part swaying", 1, {1.0f, 0.75f, 0.75f, 1.0f}},
        {"both swaying", 2, {1.0f, 0.5f, 0.5f, 1.0f}},
        {"one fallen, one swaying: the scene's colour", 3, {0.1f, 0.2f, 0.3f, 1.0f}},
        {"both fallen", 4, {1.0f, 0.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Back gets 0 and left gets 4 in every case, so a mix-up of the sides would show as a
        // wrong colour.
        CarHealthUI::UpdateCarHealthUI(50, c.stage, 0, 4, 0);
        EXPECT_EQ(ui->front->color, c.colour);
        EXPECT_EQ(ui->back->color, ui->color_default) << "each side by its own stage";
        EXPECT_EQ(ui->left->color, ui->color_4) << "each side by its own stage";
    }
}

TEST_F(CarHealthUITest, AStageOutOfRangeKeepsTheSidesColour) {
    CarHealthUI* ui = Display();
    CarHealthUI::UpdateCarHealthUI(90, 2, 1, 3, 4);
    // 5, -1 and 7 lie outside 0 to 4, so those sides keep the colours of the call before, while
    // the hit points in the same call still go through.
    CarHealthUI::UpdateCarHealthUI(80, 5, -1, 7, 4);
    EXPECT_EQ(ui->front->color, ui->color_2);
    EXPECT_EQ(ui->back->color, ui->color_1);
    EXPECT_EQ(ui->left->color, ui->color_3);
    EXPECT_EQ(ui->CarHealthText->text, "80%");
}

TEST_F(CarHealthUITest, MissingWidgetsAreSkipped) {
    Object* panel = Object::Create("CarHealth");
    auto* ui = panel->AddComponent<CarHealthUI>();
    ui->front = Object::Create("Front", &panel->transform())->AddComponent<engine::UIImage>();
    // The slider, the text and the other three sides are unset here; the update has to pass over
    // them and still colour the front.
    CarHealthUI::UpdateCarHealthUI(40, 4, 4, 4, 4);
    EXPECT_EQ(ui->front->color, ui->color_4);
}

}  // namespace
