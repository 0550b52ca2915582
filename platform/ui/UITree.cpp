/*
 * Turns the tree of canvases and widgets into a flat list of placed nodes, each with its
 * rectangle, its transform to pixels and its clip. Build sorts the root canvases and Visit walks
 * each one depth first, a parent ahead of its children. PrepareChildren has to run on a node
 * before PlaceChild places anything inside it, because it can change the node's rectangle and
 * narrow the clip. Locate uses the same steps down a single chain of parents to place one object
 * without walking the rest.
 */
#include "platform/ui/UITree.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace engine {
namespace {

// A canvas below another canvas is not a root: it is placed as an ordinary child during its
// parent's walk. The search starts at the parent so that the canvas does not find itself.
bool IsRootCanvas(const Canvas& canvas) {
    const Transform* parent = canvas.transform().parent();
    return !parent || !parent->object().GetComponentInParent<Canvas>();
}

}  // namespace

glm::vec2 UITree::ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

// The object must have a Canvas. A node standing for the whole screen acts as its parent, so the
// canvas object goes through PlaceChild like any widget.
UINode UITree::PlaceCanvas(Object& canvasObject, glm::vec2 screen) {
    Canvas* canvas = canvasObject.GetComponent<Canvas>();
    UINode screenNode;
    screenNode.canvas = canvas;
    screenNode.canvasScale = canvas->ScaleFactor(screen);
    // For example, a screen 1080 pixels high at scale 1.5 is 720 units high, and a topInset of 40
    // leaves 680. Height 0 maps to pixel row 1080 and height 720 to row 0.
    const float s = screenNode.canvasScale;
    // The top inset comes off the height: the rectangle still starts at the bottom edge.
    screenNode.rect = {0.0f, 0.0f, screen.x / s, std::max(0.0f, screen.y / s - canvas->topInset)};
    // Canvas units grow upward from the bottom edge; pixels grow downward from the top.
    screenNode.toScreen = glm::mat3(glm::vec3(s, 0.0f, 0.0f), glm::vec3(0.0f, -s, 0.0f), glm::vec3(0.0f, screen.y, 1.0f));
    screenNode.clip = {0.0f, 0.0f, screen.x, screen.y};
    return PlaceChild(screenNode, canvasObject);
}

UINode UITree::PlaceChild(const UINode& parent, Object& child) {
    // Starting from a copy hands down the canvas, its scale, the clip, the alpha and the
    // interaction flags.
    UINode node = parent;
    node.object = &child;
    glm::vec2 pivot{0.0f};
    if (const RectTransform* rt = child.GetComponent<RectTransform>()) {
        // Place also fills pivot, the position in the parent's units that becomes the child's
        // origin.
        node.rect = rt->Place(parent.rect, pivot);
    } else {
        // Without a RectTransform the child covers its parent, measured from the centre: {0, 0,
        // 200, 100} gives pivot (100, 50) and rectangle {-100, -50, 200, 100}.
        pivot = parent.rect.center();
        node.rect = {parent.rect.x - pivot.x, parent.rect.y - pivot.y, parent.rect.width, parent.rect.height};
    }
    const Transform& t = child.transform();
    const glm::vec3 scale = t.localScale();
    const float angle = glm::radians(t.localEulerAngles().z);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Scales first, then turns about z, then moves to the pivot. At 90 degrees and scale 2, the
    // point (1, 0) lands 2 units above the pivot.
    const glm::mat3 local(glm::vec3(c * scale.x, s * scale.x, 0.0f), glm::vec3(-s * scale.y, c * scale.y, 0.0f),
                          glm::vec3(pivot, 1.0f));
    node.toScreen = parent.toScreen * local;
    if (const CanvasGroup* group = child.GetComponent<CanvasGroup>(); group && group->enabled()) {
        // Groups multiply, so 0.5 inside 0.5 gives 0.25. The flags below can only be turned off:
        // an inner group cannot allow what an outer one forbids.
        node.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        node.interactable = node.interactable && group->interactable;
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
    }
    return node;
}

// Updates node itself with the arranged rectangle, but returns a separate copy for the children,
// so a scroll view's clip does not apply to the scroll view's own node.
UINode UITree::PrepareChildren(UINode& node) {
    if (LayoutGroup* group = node.object->GetComponent<LayoutGroup>(); group && group->enabled()) {
        node.rect = group->Arrange(node.rect);
    }
    UINode inner = node;
    // A scroll view shows its content only inside its own rectangle.
    if (const ScrollRect* scroll = node.object->GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
        // Intersecting with the inherited clip means nested scroll views only narrow it. The
        // bounds are axis-aligned, so a rotated view clips to the box around it.
        inner.clip = node.clip.Intersect(node.ScreenBounds());
    }
    return inner;
}

void UITree::Visit(UINode node, std::vector<UINode>& out) {
    const UINode inner = PrepareChildren(node);
    // Added after PrepareChildren, so the list holds the arranged rectangle, and before the
    // children, so they are drawn over it.
    out.push_back(node);
    for (Transform* child : node.object->transform().children()) {
        Object& o = child->object();
        // Skipping a child skips everything below it, so its own active flag is enough here.
        if (!o.activeSelf() || o.destroyPending()) continue;
        Visit(PlaceChild(inner, o), out);
    }
}

void UITree::Build(glm::vec2 screen, std::vector<UINode>& out) {
    out.clear();
    std::vector<Canvas*> canvases;
    for (Canvas* c : Canvas::enabledCanvases()) {
        // A canvas destroyed this frame (an ad overlay that ended) is gone already, like its children.
        if (IsRootCanvas(*c) && !c->gameObject().destroyPending()) canvases.push_back(c);
    }
    // Higher orders come later and so are drawn on top; canvases of equal order keep their
    // sequence from enabledCanvases.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases) Visit(PlaceCanvas(c->gameObject(), screen), out);
}

// Returns false and leaves out untouched when the object is inactive or has no enabled root canvas
// at or above it.
bool UITree::Locate(const Object& object, UINode& out) {
    if (!object.activeInHierarchy()) return false;
    std::vector<Object*> chain;
    Object* canvasObject = nullptr;
    for (Transform* t = &const_cast<Object&>(object).transform(); t; t = t->parent()) {
        // Collected from the object upward, so the canvas ends up last.
        chain.push_back(&t->object());
        if (Canvas* c = t->object().GetComponent<Canvas>(); c && c->enabled() && IsRootCanvas(*c)) {
            canvasObject = &t->object();
            break;
        }
    }
    if (!canvasObject) return false;
    UINode node = PlaceCanvas(*canvasObject, ScreenSize());
    // Walks back down from the canvas, skipping its own entry as PlaceCanvas has already placed
    // it. Each parent is prepared first, so its layout and scroll clip reach the object.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) node = PlaceChild(PrepareChildren(node), **it);
    out = node;
    return true;
}

}  // namespace engine
