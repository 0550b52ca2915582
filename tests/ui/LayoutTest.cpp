/*
 * Checks where widgets land on the screen and in which order they are drawn. The tests build small
 * trees of canvases and widgets in code, set anchors, pivots and offsets, and read the outcome
 * back through screenRect, UITree::Locate or the node list of UITree::Build. Positions are set
 * with y pointing up, as in the canvas, but the expected rectangles count y down from the top of
 * the screen, so the numbers flip between the two. Apart from the table test, which sets its own
 * screen sizes, the expected values are for a 1920x1080 screen, where one canvas unit is one
 * pixel.
 */
#include <glm/gtc/constants.hpp>

#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITree.h"
#include "platform/ui/VerticalLayout.h"
#include "tests/ui/UiTestScene.h"

namespace {

using engine::Object;
using engine::RectTransform;
using engine::UIRect;

class LayoutTest : public UiTest {
protected:
    // The new widget keeps the RectTransform defaults, so a test sets only what it is about. Do
    // not use the returned pointer once the widget's object has been destroyed.
    RectTransform* AddWidget(Object* parent, const char* name) {
        Object* o = Object::Create(name, &parent->transform());
        return o->AddComponent<RectTransform>();
    }
    // Canvases made here share one name; a test that compares paths must rename its canvases to
    // tell them apart.
    Object* MakeCanvas() {
        Object* canvas = Object::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        return canvas;
    }
};

// The tolerance is needed because the expected values at scale 2/3 are thirds cut to three
// decimals, such as 506.667.
void ExpectRect(const UIRect& got, const UIRect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

// A plain pair of sizes, distinct from engine::Screen, which the tests call by its full name; a
// using declaration for that one here would clash with this struct.
struct Screen {
    int width;
    int height;
};

struct LayoutCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*setUp)(RectTransform&);
    // Pixel rectangles (x, y from the top-left corner, width, height) on a
    // 1920x1080 screen (scale 1), a 1280x720 one (scale 2/3) and a 3840x540
    // one (twice as wide, half as tall: scale 1 with the width/height match of 0.5).
    UIRect at1080;
    UIRect at720;
    UIRect atWide;
};

// Rows rely on the defaults for what they leave out: the first sets only a size and expects it
// centred, (1920 - 400) / 2 = 760 from the left and (1080 - 100) / 2 = 490 from the top.
const LayoutCase kCases[] = {
    {"a fixed size centred on the middle anchor",
     [](RectTransform& r) { r.sizeDelta = {400, 100}; },
     {760, 490, 400, 100}, {506.667f, 326.667f, 266.667f, 66.667f}, {1720, 220, 400, 100}},
    {"pinned to the top-left corner by anchor and pivot, moved right and down",
     [](RectTransform& r) {
         r.anchorMin = r.anchorMax = r.pivot = {0, 1};
         // Up is positive, so -30 moves the widget down and gives y 30 from the top.
         r.anchoredPosition = {20, -30};
         r.sizeDelta = {200, 50};
     },
     {20, 30, 200, 50}, {13.333f, 20, 133.333f, 33.333f}, {20, 30, 200, 50}},
    {"stretched over the whole parent with a 20 unit margin",
     [](RectTransform& r) {
         r.anchorMin = {0, 0};
         r.anchorMax = {1, 1};
         // With the anchors apart, sizeDelta is added to the span between them: 1920 - 40 = 1880
         // wide, and the centred pivot splits the 40 into 20 on each side.
         r.sizeDelta = {-40, -40};
     },
     {20, 20, 1880, 1040}, {13.333f, 13.333f, 1253.333f, 693.333f}, {20, 20, 3800, 500}},
    {"a bar along the bottom edge, full width",
     [](RectTransform& r) {
         r.anchorMin = {0, 0};
         r.anchorMax = {1, 0};
         r.pivot = {0.5f, 0};
         r.sizeDelta = {0, 120};
     },
     {0, 960, 1920, 120}, {0, 640, 1280, 80}, {0, 420, 3840, 120}},
    {"a column at the right edge set by its corner offsets",
     [](RectTransform& r) {
         r.anchorMin = {1, 0};
         r.anchorMax = {1, 1};
         // The offsets run from the anchors to the lower left and upper right corners: x goes from
         // 1920 - 300 = 1620 to 1920 - 20 = 1900, which makes 280 wide.
         r.SetOffsetMin({-300, 100});
         r.SetOffsetMax({-20, -100});
     },
     {1620, 100, 280, 880}, {1080, 66.667f, 186.667f, 586.667f}, {3540, 100, 280, 340}},
    {"anchors at a quarter and three quarters of the width, pivot at the right edge",
     [](RectTransform& r) {
         r.anchorMin = {0.25f, 0.5f};
         r.anchorMax = {0.75f, 0.5f};
         r.pivot = {1, 0.5f};
         // The anchors lie at x 480 and 1440, and the pivot on the right edge is placed 10 left of
         // the right one: the right edge is at 1430 and the left at 1430 - 960 = 470.
         r.anchoredPosition = {-10, 0};
         r.sizeDelta = {0, 60};
     },
     {470, 510, 960, 60}, {313.333f, 340, 640, 40}, {950, 240, 1920, 60}},
};

TEST_F(LayoutTest, AnchorsAndOffsetsGiveTheirPixelRectanglesOnEachScreen) {
    Object* canvas = MakeCanvas();
    for (const LayoutCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // Each row gets a new widget, so that anchors or a pivot set by one row cannot leak into
        // the next.
        RectTransform* widget = AddWidget(canvas, "Widget");
        c.setUp(*widget);
        const std::pair<Screen, UIRect> screens[] = {
            {{1920, 1080}, c.at1080}, {{1280, 720}, c.at720}, {{3840, 540}, c.atWide}};
        for (const auto& [screen, want] : screens) {
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
            // No frame runs between the change of screen and the reading, so screenRect has to
            // follow the new size at once.
            engine::Screen::Override(screen.width, screen.height);
            ExpectRect(widget->screenRect(), want);
        }
        Object::Destroy(&widget->gameObject());
        Frames(1);
    }
}

TEST_F(LayoutTest, AChildIsPlacedInsideItsParentAndScalesAroundThePivot) {
    Object* canvas = MakeCanvas();
    RectTransform* panel = AddWidget(canvas, "Panel");
    panel->anchorMin = panel->anchorMax = {0, 0};
    panel->pivot = {0, 0};
    panel->anchoredPosition = {100, 100};
    panel->sizeDelta = {800, 400};
    RectTransform* child = AddWidget(&panel->gameObject(), "Child");
    child->anchorMin = {1, 1};
    child->anchorMax = {1, 1};
    child->pivot = {1, 1};
    child->sizeDelta = {200, 100};
    // Panel from x 100 to 900 and (from the top) y 580 to 980; the child sits in its top-right corner.
    ExpectRect(child->screenRect(), {700, 580, 200, 100});

    // Halving the panel about its bottom-left pivot pulls the child toward that corner.
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(child->screenRect(), {400, 780, 100, 50});

    // A quarter turn (anticlockwise) about the child's own pivot, its top-right
    // corner, swings it out to the right of and below that corner.
    panel->transform().SetLocalScale({1, 1, 1});
    // The scale is back at 1, so the corner is again at (900, 580). The child's 200 width now runs
    // downward and its 100 height to the right, which swaps the sides of the bounds.
    child->transform().SetLocalEulerAngles({0, 0, 90});
    ExpectRect(child->screenRect(), {900, 580, 100, 200});
}

TEST_F(LayoutTest, AnObjectWithoutARectFillsItsParentAndAHiddenOneIsNowhere) {
    Object* canvas = MakeCanvas();
    RectTransform* panel = AddWidget(canvas, "Panel");
    panel->sizeDelta = {600, 300};
    Object* plain = Object::Create("Plain", &panel->transform());
    engine::UINode node;
    ASSERT_TRUE(engine::UITree::Locate(*plain, node));
    ExpectRect(node.ScreenBounds(), {660, 390, 600, 300});

    // Only the panel is switched off; the plain child must vanish because of its parent.
    panel->gameObject().SetActive(false);
    EXPECT_FALSE(engine::UITree::Locate(*plain, node));
    EXPECT_EQ(panel->screenRect(), UIRect{});
}

TEST_F(LayoutTest, ACanvasTopInsetLaysItsWidgetsOutBelowTheStrip) {
    Object* canvas = MakeCanvas();
    RectTransform* backdrop = AddWidget(canvas, "Backdrop");
    backdrop->anchorMin = {0, 0};
    backdrop->anchorMax = {1, 1};
    backdrop->sizeDelta = {0, 0};
    RectTransform* caption = AddWidget(canvas, "Caption");
    caption->anchorMin = caption->anchorMax = caption->pivot = {0.5f, 1.0f};
    caption->anchoredPosition = {0, -30};
    caption->sizeDelta = {760, 90};
    engine::UINode node;
    ASSERT_TRUE(engine::UITree::Locate(caption->gameObject(), node));
    ExpectRect(node.ScreenBounds(), {580, 30, 760, 90});

    // The inset takes 90 off the top of the layout area: the caption moves from 30 to 120, and the
    // stretched backdrop shrinks to 1080 - 90 = 990.
    canvas->GetComponent<engine::Canvas>()->topInset = 90.0f;
    ASSERT_TRUE(engine::UITree::Locate(caption->gameObject(), node));
    ExpectRect(node.ScreenBounds(), {580, 120, 760, 90});
    ASSERT_TRUE(engine::UITree::Locate(backdrop->gameObject(), node));
    ExpectRect(node.ScreenBounds(), {0, 90, 1920, 990});
}

TEST_F(LayoutTest, CanvasesDrawInSortingOrderAndChildrenAfterTheirParents) {
    // The front canvas is made first on purpose, so creation order alone would give the wrong
    // result.
    Object* front = MakeCanvas();
    front->name = "Front";
    front->GetComponent<engine::Canvas>()->sortingOrder = 5;
    AddWidget(front, "Popup");
    Object* back = MakeCanvas();
    back->name = "Back";
    RectTransform* first = AddWidget(back, "First");
    AddWidget(&first->gameObject(), "Inner");
    AddWidget(back, "Second");
    std::vector<engine::UINode> nodes;
    engine::UITree::Build({1920, 1080}, nodes);
    std::vector<std::string> order;
    for (const auto& n : nodes) order.push_back(n.object->path());
    const std::vector<std::string> want{"/Back", "/Back/First", "/Back/First/Inner", "/Back/Second", "/Front",
                                        "/Front/Popup"};
    EXPECT_EQ(order, want);
}

// An ad's overlay is destroyed when it ends, and the frame that destroys it is still drawn.
TEST_F(LayoutTest, ACanvasDestroyedThisFrameIsNotDrawnAndTheOthersAre) {
    Object* gone = MakeCanvas();
    gone->name = "Gone";
    AddWidget(gone, "Panel");
    Object* kept = MakeCanvas();
    kept->name = "Kept";
    // No frame runs after this, so Build itself has to leave out the canvas and the panel under
    // it.
    Object::Destroy(gone);
    std::vector<engine::UINode> nodes;
    engine::UITree::Build({1920, 1080}, nodes);
    std::vector<std::string> order;
    for (const auto& n : nodes) order.push_back(n.object->path());
    EXPECT_EQ(order, std::vector<std::string>{"/Kept"});
}

TEST_F(LayoutTest, LayoutGroupsLineChildrenUpAndFitTheirContent) {
    Object* canvas = MakeCanvas();
    RectTransform* list = AddWidget(canvas, "List");
    list->anchorMin = list->anchorMax = list->pivot = {0, 1};
    list->sizeDelta = {300, 10};
    auto* column = list->gameObject().AddComponent<engine::VerticalLayout>();
    column->padding = {10, 20, 30, 40};  // left, right, top, bottom
    column->spacing = 5;
    column->controlChildSize = true;
    column->fitContent = true;
    std::vector<RectTransform*> items;
    for (float h : {50.0f, 70.0f, 30.0f}) {
        items.push_back(AddWidget(&list->gameObject(), "Item"));
        // The width of 999 must be overruled by the column: 300 - 10 - 20 = 270. The heights are
        // kept.
        items.back()->sizeDelta = {999, h};
    }
    Object* hidden = Object::Create("Hidden", &list->transform());
    hidden->AddComponent<RectTransform>()->sizeDelta = {10, 500};
    hidden->SetActive(false);

    std::vector<engine::UINode> nodes;
    // The nodes go unread here; Build is called for its effect on the rectangles. The list grows
    // from 10 to 230 units downward, since its pivot is at the top.
    engine::UITree::Build({1920, 1080}, nodes);
    // 30 + 50 + 5 + 70 + 5 + 30 + 40: the hidden item takes no room.
    ExpectRect(list->screenRect(), {0, 0, 300, 230});
    ExpectRect(items[0]->screenRect(), {10, 30, 270, 50});
    ExpectRect(items[1]->screenRect(), {10, 85, 270, 70});
    ExpectRect(items[2]->screenRect(), {10, 160, 270, 30});

    RectTransform* row = AddWidget(canvas, "Row");
    row->sizeDelta = {1000, 200};
    auto* line = row->gameObject().AddComponent<engine::HorizontalLayout>();
    // Without controlChildSize the children keep their own sizes: B starts at 460 + 100 + 10 =
    // 570, and its top is at 540 - 20 = 520.
    line->spacing = 10;
    RectTransform* a = AddWidget(&row->gameObject(), "A");
    a->sizeDelta = {100, 80};
    RectTransform* b = AddWidget(&row->gameObject(), "B");
    b->sizeDelta = {150, 40};
    engine::UITree::Build({1920, 1080}, nodes);
    // The row spans x 460..1460 and y 440..640; children start at its left edge, centred across it.
    ExpectRect(a->screenRect(), {460, 500, 100, 80});
    ExpectRect(b->screenRect(), {570, 520, 150, 40});
}

}  // namespace
