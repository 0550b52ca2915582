/*
 * Assembles ad interface pieces from engine objects and components, without a scene or layout
 * file. Root makes the object that carries the canvas, Child hangs a placed rectangle under it or
 * under another child, and Image and Label add what is seen. Each call returns a reference, so
 * callers go on nesting or adjusting the piece.
 */
#include "platform/services/ads/AdCanvas.h"

#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIImage.h"

namespace engine {

Object& AdCanvas::Root(const std::string& name, int sortingOrder) {
    Object* root = Object::Create(name);
    root->DontDestroyOnLoad();
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return *root;
}

// Anchors {0.1, 0.5} and {0.9, 0.7} with zero offsets span the middle 80% of the parent's width
// and a fifth of its height.
Object& AdCanvas::Child(Object& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        glm::vec2 offsetMin, glm::vec2 offsetMax) {
    Object* child = Object::Create(name, &parent.transform());
    auto* rect = child->AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return *child;
}

UIImage& AdCanvas::Image(Object& on, glm::vec4 color, const std::string& sprite) {
    auto* image = on.AddComponent<UIImage>();
    image->color = color;
    if (!sprite.empty()) image->sprite = Sprite::Named(sprite);
    return *image;
}

Text& AdCanvas::Label(Object& on, const std::string& text, int fontSize, TextAnchor alignment) {
    auto* label = on.AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    return *label;
}

}  // namespace engine
