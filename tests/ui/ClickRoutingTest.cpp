#include <cmath>
#include <functional>
#include <limits>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIImage.h"
#include "tests/ui/ClickRecorder.h"
#include "tests/ui/UiTestScene.h"

namespace {

using engine::Object;

// Two buttons of 400x200 side by side on the middle of a 1920x1080 canvas,
// overlapping from x 860 to 1060; "Upper" comes later, so it lies on top.
// Each click calls Recorder.Hit with the button's name.
const char* const kTwoButtons = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Lower", "components": [
      {"type": "RectTransform", "anchoredPosition": [-100, 0], "sizeDelta": [400, 200]},
      {"type": "UIImage", "sprite": "button"},
      {"type": "Button", "onClick": [{"target": "/Recorder", "method": "Hit", "arg": "Lower"}]}]},
    {"name": "Upper", "components": [
      {"type": "RectTransform", "anchoredPosition": [100, 0], "sizeDelta": [400, 200]},
      {"type": "UIImage", "sprite": "button"},
      {"type": "Button", "onClick": [{"target": "/Recorder", "method": "Hit", "arg": "Upper"}]}],
     "children": [
      {"name": "Label", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 80]},
        {"type": "Text", "text": "Upper"}]}]}]},
  {"name": "Recorder", "components": [{"type": "ClickRecorder"}]}
]})";

const glm::vec2 kOverlap{960, 540};
const glm::vec2 kLowerOnly{700, 540};
const glm::vec2 kUpperOnly{1200, 540};
const glm::vec2 kNowhere{100, 100};

class ClickRoutingTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Build(kTwoButtons);
        recorder = Object::Find("/Recorder")->GetComponent<ClickRecorder>();
    }
    ClickRecorder* recorder = nullptr;
};

struct RoutingCase {
    const char* what;
    std::function<void()> setUp;
    glm::vec2 press;
    glm::vec2 release;
    std::vector<std::string> clicked;
    const char* builtFirst = nullptr;  // a scene built before the two buttons, so earlier in the hierarchy
};

// A small button on a canvas of sorting order 1 over the middle of the
// screen, with its own recorder (the first one Find sees).
const char* const kFrontCanvas = R"({"objects": [
  {"name": "Front", "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
    {"name": "Cover", "components": [
      {"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "UIImage"},
      {"type": "Button", "onClick": [{"target": "/Recorder", "method": "Hit", "arg": "Front"}]}]}]},
  {"name": "Recorder", "components": [{"type": "ClickRecorder"}]}
]})";

TEST_F(ClickRoutingTest, APressReachesOnlyTheTopmostWidgetThatTakesIt) {
    auto upper = [] { return Object::Find("/Canvas/Upper"); };
    const RoutingCase cases[] = {
        {"the overlap goes to the later sibling only", [] {}, kOverlap, kOverlap, {"Upper"}},
        {"the lower button's own part", [] {}, kLowerOnly, kLowerOnly, {"Lower"}},
        {"a press on empty screen", [] {}, kNowhere, kNowhere, {}},
        {"a press on the label of a button clicks the button", [] {}, {1060, 540}, {1060, 540}, {"Upper"}},
        {"a locked button covers what lies beneath and clicks nothing",
         [&] { upper()->GetComponent<engine::Button>()->interactable = false; }, kOverlap, kOverlap, {}},
        {"a locked button blocks nothing it does not cover",
         [&] { upper()->GetComponent<engine::Button>()->interactable = false; }, kLowerOnly, kLowerOnly, {"Lower"}},
        {"a hidden button lets the press through", [&] { upper()->SetActive(false); }, kOverlap, kOverlap, {"Lower"}},
        {"an image that is no raycast target lets the press through",
         [&] { upper()->GetComponent<engine::UIImage>()->raycastTarget = false; }, kOverlap, kOverlap, {"Lower"}},
        {"a canvas group that does not block lets the press through",
         [&] { upper()->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false; }, kOverlap, kOverlap, {"Lower"}},
        {"a canvas group that forbids interaction still covers",
         [&] { upper()->AddComponent<engine::CanvasGroup>()->interactable = false; }, kOverlap, kOverlap, {}},
        {"a disabled button component is no button, but its image still covers",
         [&] { upper()->GetComponent<engine::Button>()->SetEnabled(false); }, kOverlap, kOverlap, {}},
        {"a release away from the pressed button clicks nothing", [] {}, kUpperOnly, kLowerOnly, {}},
        {"a press that began on nothing clicks nothing on release", [] {}, kNowhere, kUpperOnly, {}},
        {"a canvas of higher sorting order is on top though it comes first", [] {}, kOverlap, kOverlap, {"Front"},
         kFrontCanvas},
    };
    for (const RoutingCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        events_ = &engine::EventSystem::Install();
        if (c.builtFirst) Build(c.builtFirst);
        Build(kTwoButtons);
        recorder = Object::Find("/Recorder")->GetComponent<ClickRecorder>();
        c.setUp();
        Frames(1);
        events_->PointerDown(c.press);
        events_->PointerUp(c.release);
        EXPECT_EQ(recorder->clicks, c.clicked);
    }
}

TEST_F(ClickRoutingTest, AButtonLooksPressedWhileHeldAndGreyWhenLocked) {
    auto* button = Find("/Canvas/Upper")->GetComponent<engine::Button>();
    auto* image = Find("/Canvas/Upper")->GetComponent<engine::UIImage>();
    Frames(1);
    EXPECT_EQ(image->tint, button->normalColor);
    events_->PointerDown(kUpperOnly);
    Frames(1);
    EXPECT_EQ(image->tint, button->pressedColor);
    events_->PointerUp(kUpperOnly);
    Frames(1);
    EXPECT_EQ(image->tint, button->normalColor);
    button->interactable = false;
    Frames(1);
    EXPECT_EQ(image->tint, button->disabledColor);
    EXPECT_FALSE(button->Press());
    EXPECT_TRUE(recorder->clicks == std::vector<std::string>{"Upper"});
}

TEST_F(ClickRoutingTest, MouseAndFingersFromTheInputModuleActAsPresses) {
    engine::InputSystem::Install();
    Frames(1);
    // The mouse clicks one button; two fingers hold the other two parts at once.
    engine::Input::InjectPointer({0, kUpperOnly.x, kUpperOnly.y, engine::PointerPhase::Down});
    engine::Input::InjectPointer({0, kUpperOnly.x, kUpperOnly.y, engine::PointerPhase::Up});
    engine::Input::InjectPointer({1, kLowerOnly.x, kLowerOnly.y, engine::PointerPhase::Down});
    engine::Input::InjectPointer({2, kOverlap.x, kOverlap.y, engine::PointerPhase::Down});
    Frames(1);
    EXPECT_EQ(recorder->clicks, (std::vector<std::string>{"Upper"}));
    engine::Input::InjectPointer({2, kOverlap.x, kOverlap.y, engine::PointerPhase::Up});
    engine::Input::InjectPointer({1, kLowerOnly.x, kLowerOnly.y, engine::PointerPhase::Up});
    Frames(1);
    EXPECT_EQ(recorder->clicks, (std::vector<std::string>{"Upper", "Upper", "Lower"}));
}

// A slider 0..2 in whole numbers whose fill area spans x 510 to 1410 (900
// pixels); value changes call Recorder.Value.
const char* const kSlider = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Slider", "components": [
      {"type": "RectTransform", "sizeDelta": [1000, 60]},
      {"type": "UIImage", "sprite": "bar"},
      {"type": "Slider", "minValue": 0, "maxValue": 2, "wholeNumbers": true,
       "fillRect": "/Canvas/Slider/FillArea/Fill", "handleRect": "/Canvas/Slider/FillArea/Knob",
       "onValueChanged": [{"target": "/Recorder", "method": "Value", "arg": 0.0}]}],
     "children": [
      {"name": "FillArea", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, 0]}],
       "children": [
        {"name": "Fill", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]},
          {"type": "UIImage", "sprite": "bar", "raycastTarget": false}]},
        {"name": "Knob", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "sizeDelta": [60, 60]},
          {"type": "UIImage", "sprite": "knob"}]}]}]}]},
  {"name": "Recorder", "components": [{"type": "ClickRecorder"}]}
]})";

TEST_F(UiTest, DraggingASliderClampsToItsRangeAndSnapsToWholeNumbers) {
    Build(kSlider);
    auto* slider = Find("/Canvas/Slider")->GetComponent<engine::Slider>();
    auto* recorder = Find("/Recorder")->GetComponent<ClickRecorder>();
    Frames(1);
    const float y = 540;
    events_->PointerDown({600, y});  // a tenth of the way: 0.2 snaps to 0, no change
    events_->PointerMove({1050, y});  // 0.6 of the way: 1.2 snaps to 1
    EXPECT_EQ(slider->value, 1.0f);
    Frames(1);
    // The fill reaches the value: half of the 900 pixel area.
    EXPECT_NEAR(Find("/Canvas/Slider/FillArea/Fill")->GetComponent<engine::RectTransform>()->screenRect().width, 450, 0.01f);
    events_->PointerMove({1230, y});  // 0.8: 1.6 snaps to 2
    events_->PointerMove({1900, y});  // past the right end: stays at the top of the range
    EXPECT_EQ(slider->value, 2.0f);
    events_->PointerMove({100, y});  // past the left end
    EXPECT_EQ(slider->value, 0.0f);
    events_->PointerUp({100, y});
    EXPECT_EQ(recorder->values, (std::vector<float>{1, 2, 0}));

    // A press on the knob moves the value too (the knob is part of the slider).
    Frames(1);
    events_->PointerDown({1410, y});
    events_->PointerUp({1410, y});
    EXPECT_EQ(slider->value, 2.0f);
}

TEST_F(UiTest, ASliderValueStaysInItsRange) {
    struct Case {
        float min, max;
        bool whole;
        float set, want;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f},   // inside the range: kept exactly
        {0, 1, false, 5, 1},           // above: the maximum
        {0, 1, false, -1, 0},          // below: the minimum
        {10, 20, false, 12.5f, 12.5f},
        {0, 2, true, 1.4f, 1},         // whole numbers round to the nearest
        {0, 2, true, 1.6f, 2},
        {0.5f, 2.5f, true, 2.6f, 2},   // rounding never leaves a fractional range
        {0.5f, 2.5f, true, 0.4f, 1},
        {0, 2, true, nan, 0},          // nonsense reads as the minimum
        {5, 1, false, 3, 3},           // a range given the wrong way round still holds
        {5, 1, false, 9, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + (c.whole ? " whole" : "") + " set " +
                     std::to_string(c.set));
        auto* slider = Object::Create("Slider")->AddComponent<engine::Slider>();
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value, c.want);
    }
}

TEST_F(UiTest, ASliderTellsItsListenersOfEveryChangeOnly) {
    auto* slider = Object::Create("Slider")->AddComponent<engine::Slider>();
    slider->maxValue = 10;
    std::vector<float> heard;
    const engine::Subscription hearing = slider->onValueChanged.Subscribe([&] { heard.push_back(slider->value); });
    slider->SetValue(4);
    slider->SetValue(4);   // no change
    slider->SetValue(12);  // clamped to 10: a change
    slider->SetValue(11);  // clamped to 10 again: none
    slider->SetValueWithoutNotify(2);
    EXPECT_EQ(heard, (std::vector<float>{4, 10}));
    EXPECT_EQ(slider->value, 2);
}

// A scroll view 300 units tall showing a list of ten 100-unit buttons; each
// click calls Recorder.Hit with the item's name.
std::string ScrollScene() {
    std::string items;
    for (int i = 0; i < 10; ++i) {
        items += std::string(i ? "," : "") + R"({"name": "Item)" + std::to_string(i) + R"(", "components": [
            {"type": "RectTransform", "sizeDelta": [0, 100]}, {"type": "UIImage", "sprite": "button"},
            {"type": "Button", "onClick": [{"target": "/Recorder", "method": "Hit", "arg": "Item)" +
                 std::to_string(i) + R"("}]}]})";
    }
    return R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "View", "components": [
          {"type": "RectTransform", "sizeDelta": [400, 300]}, {"type": "UIImage"},
          {"type": "ScrollRect", "content": "/Canvas/View/List"}],
         "children": [
          {"name": "List", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
            {"type": "VerticalLayout", "controlChildSize": true, "fitContent": true}],
           "children": [)" + items + R"(]}]}]},
      {"name": "Recorder", "components": [{"type": "ClickRecorder"}]}
    ]})";
}

TEST_F(UiTest, AScrollViewScrollsOnDragsAndClicksOnTaps) {
    Build(ScrollScene());
    auto* recorder = Find("/Recorder")->GetComponent<ClickRecorder>();
    auto* list = Find("/Canvas/View/List")->GetComponent<engine::RectTransform>();
    Frames(2);
    // The view spans y 390..690 on the screen; Item0 fills 390..490, Item1 490..590.
    Tap({960, 440});
    EXPECT_EQ(recorder->clicks, (std::vector<std::string>{"Item0"}));

    // Dragging up by 150 pixels moves the list with the finger and clicks nothing.
    events_->PointerDown({960, 600});
    events_->PointerMove({960, 500});
    events_->PointerMove({960, 450});
    events_->PointerUp({960, 450});
    EXPECT_NEAR(list->anchoredPosition.y, 150, 0.01f);
    EXPECT_EQ(recorder->clicks.size(), 1u);
    Tap({960, 460});  // Item1 now lies from 340 to 440 on the screen, Item2 from 440 to 540
    EXPECT_EQ(recorder->clicks.back(), "Item2");

    // Items scrolled out of the view cannot be pressed where they would lie.
    Tap({960, 360});
    EXPECT_EQ(recorder->clicks.size(), 2u);

    // The list never leaves a gap: dragged far down it stops at its top, far up at its bottom.
    events_->PointerDown({960, 400});
    events_->PointerMove({960, 1000});
    events_->PointerUp({960, 1000});
    EXPECT_NEAR(list->anchoredPosition.y, 0, 0.01f);
    events_->PointerDown({960, 680});
    events_->PointerMove({960, -2000});
    events_->PointerUp({960, -2000});
    EXPECT_NEAR(list->anchoredPosition.y, 1000 - 300, 0.01f);
}

}  // namespace
