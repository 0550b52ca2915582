/*
 * Awake decides from the screen's shape whether an inset is needed and makes sure there is a
 * rectangle to carry it; Update then only picks the side.
 */
#include "settings/CanvasSafeArea.h"

#include "platform/core/Object.h"
#include "platform/render/Screen.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(CanvasSafeArea) {}

void CanvasSafeArea::Awake() {
    const int height = engine::Screen::height();
    // Integer division: 1920 by 1080 gives 1 and no inset, 2400 by 1080 gives 2 and an inset.
    _needUpdateSafeArea = height > 0 && engine::Screen::width() / height > 1;
    _rectTransform = GetComponent<engine::RectTransform>();
    // A canvas fills the screen without a rectangle of its own; the inset needs one that does the same.
    if (!_rectTransform && _needUpdateSafeArea) {
        _rectTransform = gameObject().AddComponent<engine::RectTransform>();
        _rectTransform->anchorMin = {0.0f, 0.0f};
        _rectTransform->anchorMax = {1.0f, 1.0f};
        _rectTransform->sizeDelta = {0.0f, 0.0f};
    }
}

void CanvasSafeArea::Update() {
    if (!_needUpdateSafeArea || !_rectTransform) return;
    // Both branches write both offsets, so turning the device clears the inset on the other side.
    if (engine::Screen::orientation() == engine::ScreenOrientation::LandscapeRight) {
        _rectTransform->SetOffsetMin({0.0f, 0.0f});
        _rectTransform->SetOffsetMax({-kInset, 0.0f});
    } else {
        _rectTransform->SetOffsetMin({kInset, 0.0f});
        _rectTransform->SetOffsetMax({0.0f, 0.0f});
    }
}
