// The captions of the garage's sliders.
#include <string>

#include "garage/SliderTextShow.h"
#include "garage/SliderTextShowText.h"
#include "tests/support/GameWorldTest.h"

namespace {

class SliderCaptionTest : public GameWorldTest {
protected:
    // Puts the text on the object before the caption component, so that it is there from the
    // caption's start. The word "before" marks a text that no caption has written to.
    template <typename Caption>
    Caption* Make() {
        engine::Object* o = engine::Object::Create("Caption");
        o->AddComponent<engine::Text>()->text = "before";
        return o->AddComponent<Caption>();
    }
};

TEST_F(SliderCaptionTest, APositionShowsTheWordOfItsKindAndAPositionWithoutOneLeavesTheText) {
    using Type = SliderTextShowText::Type;
    struct Case {
        Type type;
        float value;
        const char* shown;
    };
    // The position is the value with its fraction cut off, not rounded: 2.7 is position 2 and
    // shows DRIFT, while 0.9 is position 0, which has no word. The words start at position 1.
    const Case cases[] = {
        {Type::DrivingType, 1.0f, "realistic"}, {Type::DrivingType, 2.7f, "DRIFT"}, {Type::DrivingType, 3.0f, "simple"},
        {Type::DriveType, 1.0f, "FWD"},         {Type::DriveType, 2.0f, "RWD"},     {Type::DriveType, 3.0f, "AWD"},
        {Type::Gear, 1.0f, "AUTO"},             {Type::Gear, 2.0f, "MANUAL"},
        {Type::Gear, 3.0f, "before"},           // the gearbox has no third word
        {Type::DriveType, 0.9f, "before"},      // below the first position
        {Type::DrivingType, 4.0f, "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.value));
        // A new caption for each case, so that "before" means this value wrote nothing and not
        // that an earlier word was put back.
        SliderTextShowText* caption = Make<SliderTextShowText>();
        caption->type = c.type;
        engine::Log::Clear();
        caption->ShowValue(c.value);
        EXPECT_EQ(caption->txt->text, c.shown);
        // The log line comes even where no word is shown, and with the cut value: 0.9 logs 0 and
        // 4.0 logs 4.
        EXPECT_EQ(Lines("showvalue " + std::to_string(static_cast<int>(c.value))), 1);
    }
}

TEST_F(SliderCaptionTest, NumbersAreWrittenPlainlyAndAHundredfoldOnesTruncated) {
    SliderTextShow* caption = Make<SliderTextShow>();
    caption->add = "%";
    // 0.456 becomes 45.6 and loses its fraction, so 45 is shown where rounding would give 46.
    // ShowValue below keeps the fraction, as 0.5 shows, but writes 12.0 without decimals.
    caption->ShowValueMultipliedBy100(0.456f);
    EXPECT_EQ(caption->txt->text, "45%");
    caption->ShowValueMultipliedBy100(1.0f);
    EXPECT_EQ(caption->txt->text, "100%");
    caption->add = " km/h";
    caption->ShowValue(12.0f);
    EXPECT_EQ(caption->txt->text, "12 km/h");
    caption->ShowValue(0.5f);
    EXPECT_EQ(caption->txt->text, "0.5 km/h");
}

TEST_F(SliderCaptionTest, AValueThatComesBeforeTheCaptionIsCreatedShowsOnceItIs) {
    engine::Object* o = engine::Object::Create("Caption");
    // Switched off before the caption is added, which holds back the caption's creation. The value
    // then arrives first and has to be kept, suffix included, until the object is switched on.
    o->SetActive(false);
    auto* text = o->AddComponent<engine::Text>();
    text->text = "before";
    auto* caption = o->AddComponent<SliderTextShow>();
    caption->add = " m";
    caption->ShowValue(0.25f);
    // Read through the test's own pointer, since the caption need not have found its text yet.
    EXPECT_EQ(text->text, "before");
    o->SetActive(true);
    Simulate(0.04f);
    EXPECT_EQ(text->text, "0.25 m");
}

}  // namespace
