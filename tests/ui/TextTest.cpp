#include <algorithm>
#include <set>

#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIMesh.h"
#include "platform/ui/UIRenderer.h"
#include "platform/ui/UITree.h"
#include "tests/ui/UiTestScene.h"

namespace {

using engine::Object;
using engine::Text;
using engine::UIMesh;
using engine::UIRect;

// One text in a 600x200 box in the middle of the screen (x 660..1260, y 440..640).
const char* const kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Label", "components": [
      {"type": "RectTransform", "sizeDelta": [600, 200]},
      {"type": "Text", "text": "Hello world", "fontSize": 41}]}]}
]})";

class TextTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Build(kScene);
        label = Find("/Canvas/Label")->GetComponent<Text>();
    }
    void Draw() { engine::UIRenderer::BuildMesh(engine::UITree::ScreenSize(), mesh); }
    // The pixel bounds of everything drawn.
    UIRect Ink() const {
        glm::vec2 lo{1e9f};
        glm::vec2 hi{-1e9f};
        for (const auto& v : mesh.vertices()) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        return UIRect::FromMinMax(lo, hi);
    }
    Text* label = nullptr;
    UIMesh mesh;
};

TEST_F(TextTest, AnUnchangedTextIsLaidOutAndRasterisedOnlyOnce) {
    const long rasterisedBefore = engine::Font::rasterisedCount();
    Draw();
    EXPECT_EQ(mesh.quadCount(), 10u);  // one quad per character but the space
    EXPECT_EQ(label->layoutCount(), 1);
    // H e l o w r d: repeated characters are drawn from the atlas.
    EXPECT_EQ(engine::Font::rasterisedCount() - rasterisedBefore, 7);
    const auto firstFrame = mesh.vertices().size();

    for (int i = 0; i < 5; ++i) Draw();
    EXPECT_EQ(label->layoutCount(), 1);
    EXPECT_EQ(engine::Font::rasterisedCount() - rasterisedBefore, 7);
    EXPECT_EQ(mesh.vertices().size(), firstFrame);

    // A new colour is only a new vertex colour.
    label->color = {1, 0, 0, 1};
    Draw();
    EXPECT_EQ(label->layoutCount(), 1);
    EXPECT_EQ(mesh.vertices().front().color, glm::vec4(1, 0, 0, 1));

    // New words from known characters need a layout but no rasterising.
    label->text = "hello, old world";
    Draw();
    EXPECT_EQ(label->layoutCount(), 2);
    EXPECT_EQ(engine::Font::rasterisedCount() - rasterisedBefore, 9);  // h and the comma are new

    // Another text of the same font and size shares the characters.
    Object* other = Object::Create("Other", &Find("/Canvas")->transform());
    other->AddComponent<engine::RectTransform>()->sizeDelta = {600, 100};
    auto* second = other->AddComponent<Text>();
    second->fontSize = 41;
    second->text = "world hello";
    Draw();
    EXPECT_EQ(engine::Font::rasterisedCount() - rasterisedBefore, 9);

    // A screen of another size draws at another pixel size: new glyphs.
    engine::Screen::Override(1280, 720);
    Draw();
    EXPECT_EQ(label->layoutCount(), 3);
    EXPECT_GT(engine::Font::rasterisedCount() - rasterisedBefore, 9);
}

TEST_F(TextTest, LinesSitInTheRectangleAsTheAlignmentSays) {
    label->text = "Tag\nline two";
    struct Case {
        engine::TextAnchor anchor;
        const char* what;
        int horizontal;  // -1 at the left edge, 0 centred, 1 at the right edge
        int vertical;    // -1 at the top, 0 centred, 1 at the bottom
    };
    const Case cases[] = {
        {engine::TextAnchor::UpperLeft, "upper left", -1, -1},
        {engine::TextAnchor::MiddleCenter, "middle centre", 0, 0},
        {engine::TextAnchor::LowerRight, "lower right", 1, 1},
        {engine::TextAnchor::UpperRight, "upper right", 1, -1},
        {engine::TextAnchor::LowerCenter, "lower centre", 0, 1},
    };
    const UIRect box{660, 440, 600, 200};
    // Glyph ink starts a little inside the line box (side bearings, the space above capitals and below the baseline).
    const float slack = 12.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        label->alignment = c.anchor;
        Draw();
        const UIRect ink = Ink();
        EXPECT_GT(ink.height, 41.0f);  // two lines
        switch (c.horizontal) {
            case -1: EXPECT_NEAR(ink.x, box.x, slack); break;
            case 0: EXPECT_NEAR(ink.center().x, box.center().x, slack); break;
            default: EXPECT_NEAR(ink.max().x, box.max().x, slack); break;
        }
        switch (c.vertical) {
            case -1: EXPECT_NEAR(ink.y, box.y, slack); break;
            case 0: EXPECT_NEAR(ink.center().y, box.center().y, slack); break;
            default: EXPECT_NEAR(ink.max().y, box.max().y, slack); break;
        }
    }
}

// The characters of each line, read back from a layout.
std::vector<std::u32string> Lines(const engine::TextLayout& layout) {
    std::vector<std::u32string> lines(layout.lineWidths().size());
    for (const auto& p : layout.glyphs()) lines[static_cast<size_t>(p.line)] += p.c;
    return lines;
}

TEST_F(TextTest, WrappingBreaksBetweenWordsAndOnlyInsideAWordTooLongForALine) {
    engine::Font* font = engine::FontLibrary::Get("DejaVuSans", 40);
    ASSERT_NE(font, nullptr);
    engine::TextLayout layout;
    const float width = 300;
    layout.Build(*font, "the quick brown fox jumps over the lazy dog", width, 1.0f);
    const auto lines = Lines(layout);
    ASSERT_GT(lines.size(), 2u);
    std::u32string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(layout.lineWidths()[i], width);
        EXPECT_NE(lines[i].front(), U' ');
        joined += lines[i];
        if (joined.back() != U' ') joined += U' ';
    }
    // Every word arrives whole, in order.
    EXPECT_EQ(joined, U"the quick brown fox jumps over the lazy dog ");

    layout.Build(*font, "Supercalifragilistic", 200, 1.0f);
    const auto broken = Lines(layout);
    ASSERT_GT(broken.size(), 1u);
    for (size_t i = 0; i < broken.size(); ++i) EXPECT_LE(layout.lineWidths()[i], 200.0f);

    // A line break is kept, without wrapping, and blank lines count.
    layout.Build(*font, "result: 147/210km/h\n\nbest: 190/210km/h", 0, 1.0f);
    EXPECT_EQ(Lines(layout), (std::vector<std::u32string>{U"result: 147/210km/h", U"", U"best: 190/210km/h"}));
    EXPECT_NEAR(layout.size().y, 2 * font->lineHeight() + font->lineHeight(), 0.01f);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    label->bestFit = true;
    label->minSize = 10;
    label->maxSize = 120;
    label->text = "A long caption that must fit inside its box";
    Draw();
    const UIRect ink = Ink();
    EXPECT_LE(ink.max().y, 640.5f);
    EXPECT_GE(ink.y, 439.5f);
    // One size larger no longer fits: the chosen size fills most of the height.
    EXPECT_GT(ink.height, 100.0f);
}

TEST_F(TextTest, TextsDecodeUtf8AndAMissingFontFallsBackOnce) {
    EXPECT_EQ(engine::TextLayout::DecodeUtf8("km/h \xC2\xB0 \xE2\x82\xAC"), U"km/h ° €");
    EXPECT_EQ(engine::TextLayout::DecodeUtf8("a\xFFz"), U"a\uFFFDz");
    EXPECT_EQ(engine::TextLayout::DecodeUtf8("\xE2\x82"), U"\uFFFD\uFFFD");

    label->font = "NoSuchFont";
    Draw();
    Draw();
    EXPECT_EQ(mesh.quadCount(), 10u);  // drawn with the default font
    const auto& lines = engine::Log::Captured();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("font 'NoSuchFont' not found") != std::string::npos &&
                                       l.find("DejaVuSans stands in") != std::string::npos;
                            }),
              1);
}

}  // namespace
