#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite;

// Draws the game's interface art in code: anti-aliased shapes (stars, round
// buttons and panels, slider parts, arrows, icons) and digits from the bold
// font, all white or near white where a scene is expected to tint them, and
// the coloured pictures of the crash tests ("level_wall"...).
class SpriteArt {
public:
    // A fresh sprite of that name; nullptr for a name it does not draw.
    static std::shared_ptr<Sprite> Draw(const std::string& name);
    static const std::vector<std::string>& Names();
};

}  // namespace engine
