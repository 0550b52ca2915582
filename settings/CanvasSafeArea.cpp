#include "settings/CanvasSafeArea.h"

#include "platform/render/Screen.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(CanvasSafeArea) {}

void CanvasSafeArea::Awake() {
    _rectTransform = GetComponent<engine::RectTransform>();
    const int height = engine::Screen::height();
    _needUpdateSafeArea = height > 0 && engine::Screen::width() / height > 1;
}

void CanvasSafeArea::Update() {
    if (!_needUpdateSafeArea || !_rectTransform) return;
    if (engine::Screen::orientation() == engine::ScreenOrientation::LandscapeRight) {
        _rectTransform->SetOffsetMin({0.0f, 0.0f});
        _rectTransform->SetOffsetMax({-kInset, 0.0f});
    } else {
        _rectTransform->SetOffsetMin({kInset, 0.0f});
        _rectTransform->SetOffsetMax({0.0f, 0.0f});
    }
}
