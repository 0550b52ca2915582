#pragma once

#include <memory>
#include <utility>

#include "platform/scene/FieldCodec.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Sprite;

// Simple stretches the sprite over the rectangle; Sliced keeps the sprite's
// borders at their size and stretches the middle (buttons, panels); Filled
// shows the part fillAmount of the sprite from the left edge (gauges).
enum class ImageType { Simple, Sliced, Filled };

template <>
struct EnumNames<ImageType> {
    static constexpr std::pair<const char*, ImageType> values[] = {
        {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}};
};

// A picture or a plain coloured rectangle (no sprite) on the interface
// (UIImage, as engine::Image is the renderer's pixel buffer).
class UIImage : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;  // none: a plain rectangle of color
    ImageType imageType = ImageType::Simple;  // "type" names the component in scene files
    float fillAmount = 1.0f;         // Filled: 0 shows nothing, 1 the whole sprite
    bool preserveAspect = false;     // Simple: fit the sprite's shape inside the rectangle, centred
    float pixelsPerUnit = 1.0f;      // Sliced: sprite pixels per canvas unit of the borders

    void Populate(UIMesh& mesh, const UINode& node) override;
};

}  // namespace engine
