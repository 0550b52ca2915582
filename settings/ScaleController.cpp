/*
 * Measures the safe area at the start, and again while the stored width differs from the screen's,
 * then sets one uniform scale picked by aspect ratio.
 */
#include "settings/ScaleController.h"

#include "platform/render/Screen.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(ScaleController) {
    type.Field("normalScale", &ScaleController::normalScale)
        .Field("middleScale", &ScaleController::middleScale)
        .Field("bigScale", &ScaleController::bigScale)
        .Field("screenSizeLimit", &ScaleController::screenSizeLimit)
        .Field("screenRatioIpnone4", &ScaleController::screenRatioIpnone4)
        .Method("SetScale", &ScaleController::SetScale);
}

void ScaleController::Start() { SetScale(); }

// A safe area narrower than the screen measures again every frame, to the same result.
void ScaleController::Update() {
    if (screenWidth != static_cast<float>(engine::Screen::width())) SetScale();
}

void ScaleController::SetScale() {
    const engine::PixelRect area = engine::Screen::safeArea();
    screenWidth = static_cast<float>(area.width);
    screenHeight = static_cast<float>(area.height);
    // Without a height there is no ratio, so the element keeps the scale it has.
    if (screenHeight <= 0.0f) return;
    const float ratio = screenWidth / screenHeight;
    // The higher limit is tested first because a ratio above it passes both tests. With the
    // defaults 1920x1080 gives 1.78 and scale 1.3, 960x640 gives 1.5 and 1.2, 1024x768 gives 1.33
    // and 1.0.
    const float scale = ratio >= screenSizeLimit ? bigScale : ratio >= screenRatioIpnone4 ? middleScale : normalScale;
    transform().SetLocalScale({scale, scale, scale});
}
