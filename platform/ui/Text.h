#pragma once

#include <string>
#include <utility>

#include "platform/scene/FieldCodec.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace engine {

class Font;

// Where the lines of a text sit in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::pair<const char*, TextAnchor> values[] = {
        {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
};

// A text on the interface: one or several lines ('\n'), wrapped at the
// rectangle's width unless wrap is off. The layout is kept until the text,
// its font, size, alignment or the rectangle's width change, and characters
// are rasterised once per font size, so an unchanged text costs only its quads.
class Text : public Graphic {
public:
    std::string text;
    std::string font = "DejaVuSans";  // a TrueType file name without .ttf (see FontLibrary)
    int fontSize = 36;                // canvas units from one line to the next at lineSpacing 1
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool wrap = true;
    // With bestFit the size is the largest from minSize to maxSize whose lines fit the rectangle.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 60;

    Text() { raycastTarget = false; }

    void Populate(UIMesh& mesh, const UINode& node) override;

    // Times the layout was rebuilt since the text was made (the cache at work).
    long layoutCount() const { return layoutCount_; }

private:
    struct LayoutKey {
        std::string text;
        const Font* font = nullptr;
        float wrapWidth = 0.0f;
        float lineSpacing = 0.0f;
        bool operator==(const LayoutKey&) const = default;
    };
    // The size in canvas units: fontSize, or with bestFit the largest that fits.
    int ChooseSize(const UINode& node);

    LayoutKey key_;
    // The last best fit: the size chosen for that text, rectangle and canvas scale.
    struct FitKey {
        std::string text;
        glm::vec2 rect{0.0f};
        float scale = 0.0f;
        bool operator==(const FitKey&) const = default;
    };
    FitKey fitKey_;
    int fitSize_ = 0;
    TextLayout layout_;
    long layoutCount_ = 0;
};

}  // namespace engine
