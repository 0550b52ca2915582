/*
 * Draws the car's hit points and side damage on the display that registered itself last. Awake
 * stores the component in a static reference, and the static UpdateCarHealthUI draws through it,
 * so callers need no link to the display. Each widget is optional and is skipped when the scene
 * leaves it unset.
 */
#include "damage/CarHealthUI.h"

#include <string>

#include "platform/scene/TypeRegistry.h"

engine::Ref<CarHealthUI> CarHealthUI::UIManager;
engine::Ref<engine::Object> CarHealthUI::Instance;

REGISTER_COMPONENT(CarHealthUI) {
    type.Field("CarHealthText", &CarHealthUI::CarHealthText)
        .Field("CarHealthSlider", &CarHealthUI::CarHealthSlider)
        .Field("front", &CarHealthUI::front)
        .Field("back", &CarHealthUI::back)
        .Field("left", &CarHealthUI::left)
        .Field("right", &CarHealthUI::right)
        .Field("color_4", &CarHealthUI::color_4)
        .Field("color_3", &CarHealthUI::color_3)
        .Field("color_2", &CarHealthUI::color_2)
        .Field("color_1", &CarHealthUI::color_1)
        .Field("color_default", &CarHealthUI::color_default);
}

void CarHealthUI::Awake() {
    Instance = &gameObject();
    // A display that wakes later replaces this one.
    UIManager = this;
}

void CarHealthUI::UpdateCarHealthUI(int carHp, int front_stage, int back_stage, int left_stage, int right_stage) {
    CarHealthUI* ui = UIManager.get();
    if (!ui) return;
    // The slider takes the hit points themselves, not a fraction: 75 sets it to 75 and the text to
    // "75%".
    if (ui->CarHealthSlider) ui->CarHealthSlider->SetValue(static_cast<float>(carHp));
    if (ui->CarHealthText) ui->CarHealthText->text = std::to_string(carHp) + "%";
    ui->Colour(ui->front, front_stage);
    ui->Colour(ui->back, back_stage);
    ui->Colour(ui->left, left_stage);
    ui->Colour(ui->right, right_stage);
}

void CarHealthUI::Colour(engine::UIImage* side, int stage) const {
    if (!side) return;
    switch (stage) {
        case 0: side->color = color_default; break;
        case 1: side->color = color_1; break;
        case 2: side->color = color_2; break;
        case 3: side->color = color_3; break;
        case 4: side->color = color_4; break;
        default: break;
    }
}
