/*
 * Paints interface pictures from geometry. A Shape is a signed distance function; Mask turns
 * distances into soft-edged coverage, joining and cutting shapes in call order; Picture blends
 * coloured layers through such masks in floating point, and Finish rounds the result to bytes in a
 * new Sprite. Makers ties names to the functions that run this chain, and SpriteArt::Draw looks a
 * name up there and paints the picture afresh on each call. Coordinates are pixels with y growing
 * downwards, and later layers cover earlier ones, so backgrounds come first and highlights last.
 * Digits take their coverage from a rendered font glyph instead of a Shape.
 */
#include "platform/ui/SpriteArt.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Sprite.h"

namespace engine {
namespace {

using glm::vec2;
// Signed distance in pixels from a point to a shape's edge, negative inside.
using Shape = std::function<float(vec2)>;

Shape Circle(vec2 c, float r) {
    return [=](vec2 p) { return glm::length(p - c) - r; };
}

// half is the full half size, corners included: the box is first shrunk by radius and then grown
// again. With c (48, 48), half (46, 46) and radius 28, the point (96, 48) gives q = (30, -18) and
// a distance of 30 - 28 = 2 pixels outside.
Shape RoundRect(vec2 c, vec2 half, float radius) {
    return [=](vec2 p) {
        const vec2 q = glm::abs(p - c) - half + vec2(radius);
        // The length term measures points beyond the shrunken box and is zero within it; the min
        // term then supplies the negative depth. At the centre of that example q is (-18, -18), so
        // the result is -18 - 28 = -46.
        return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

// Distance to the nearest point of the segment, not of the endless line. The two ends must differ,
// because the squared length of ab is the divisor.
float SegmentDistance(vec2 p, vec2 a, vec2 b) {
    const vec2 ab = b - a;
    // Clamping t holds the nearest point between a and b. Beyond an end the distance is measured
    // to that end, which is what gives Segment its round caps.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

Shape Segment(vec2 a, vec2 b, float halfWidth) {
    return [=](vec2 p) { return SegmentDistance(p, a, b) - halfWidth; };
}

// A closed polygon; rounding grows it outward with round corners.
Shape Polygon(std::vector<vec2> points, float rounding = 0.0f) {
    // A negative rounding insets the outline instead, as Star does with -2 for its fill. The
    // points may run in either direction, because the inside test only counts crossings.
    return [points = std::move(points), rounding](vec2 p) {
        float d = 1e9f;
        bool inside = false;
        // j starts at the last point and then trails i by one, so the edge from the last point
        // back to the first is included.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const vec2 a = points[j];
            const vec2 b = points[i];
            d = std::min(d, SegmentDistance(p, a, b));
            // Counts the edges crossed by a ray to the right; an odd count means inside. Comparing
            // both ends with > counts a shared corner consistently, and it rejects horizontal
            // edges before a.y - b.y could be a zero divisor.
            if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
        }
        return (inside ? -d : d) - rounding;
    };
}

// Part of a ring between two angles (degrees, clockwise on screen from the +x axis), with round ends.
Shape Arc(vec2 c, float r, float halfWidth, float fromDeg, float toDeg) {
    // fromDeg must not be below -180: atan2 yields -180 to 180 degrees and the loop below only
    // raises the angle. For an arc from -50 to 220, a point straight above the centre has -90,
    // becomes 270 and falls in the gap, while one at -170 becomes 190 and lies on the arc.
    const float a0 = glm::radians(fromDeg);
    const float a1 = glm::radians(toDeg);
    return [=](vec2 p) {
        const vec2 d = p - c;
        float angle = std::atan2(d.y, d.x);
        while (angle < a0) angle += 2.0f * std::numbers::pi_v<float>;
        if (angle <= a1) return std::abs(glm::length(d) - r) - halfWidth;
        // Outside the angles the nearest part of the arc is one of its two end points, so the
        // distance to the closer one draws the round caps.
        const vec2 e0 = c + r * vec2(std::cos(a0), std::sin(a0));
        const vec2 e1 = c + r * vec2(std::cos(a1), std::sin(a1));
        return std::min(glm::length(p - e0), glm::length(p - e1)) - halfWidth;
    };
}

// Ten corners alternate between the outer and inner radius, 36 degrees apart. Starting at -90 puts
// the first tip straight up: centre (64, 68) with outer 54 gives (64, 14).
std::vector<vec2> StarPoints(vec2 c, float outer, float inner) {
    std::vector<vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = glm::radians(-90.0f + 36.0f * static_cast<float>(i));
        points.push_back(c + r * vec2(std::cos(a), std::sin(a)));
    }
    return points;
}

// Coverage (0..1) of a shape built from unions and cuts of shapes.
class Mask {
public:
    // Coverage starts at zero, so a Cut before the first Add has no effect. A later Add can fill
    // what an earlier Cut removed, which icon_camera and icon_car rely on.
    Mask(int w, int h) : w_(w), h_(h), cover_(static_cast<size_t>(w * h), 0.0f) {}
    Mask& Add(const Shape& s) { return Apply(s, true); }
    Mask& Cut(const Shape& s) { return Apply(s, false); }
    // x and y are not checked; they must lie inside the size given to the constructor.
    float at(int x, int y) const { return cover_[static_cast<size_t>(y * w_ + x)]; }

private:
    // Shapes are distances, which change by no more than the step taken: a
    // tile whose centre lies further from the edge than its own half diagonal
    // plus the soft edge is wholly outside or inside, and the pixels of a
    // small shape on a big picture cost one look per tile.
    static constexpr int kTile = 8;

    Mask& Apply(const Shape& s, bool add) {
        // For tiles of 8 pixels this is 5.66 + 0.5, about 6.16. The shortcut needs true distances:
        // a Shape whose value changed faster than the distance moved could have tiles wrongly
        // skipped or filled.
        const float reach = kTile * std::numbers::sqrt2_v<float> / 2.0f + 0.5f;
        for (int ty = 0; ty < h_; ty += kTile) {
            for (int tx = 0; tx < w_; tx += kTile) {
                const int x1 = std::min(tx + kTile, w_);
                const int y1 = std::min(ty + kTile, h_);
                // Tiles cut short by the right or bottom border are still judged from the centre
                // of a full tile. Their pixels lie within that tile, so the same reach covers
                // them.
                const float centre = s(vec2(tx + kTile / 2.0f, ty + kTile / 2.0f));
                // Skipping suits both modes: coverage 0 leaves v as it is under max and under
                // multiplication by 1 - 0.
                if (centre > reach) continue;
                const bool inside = centre < -reach;
                for (int y = ty; y < y1; ++y) {
                    for (int x = tx; x < x1; ++x) {
                        // Half a pixel of soft edge on each side of the outline.
                        const float c = inside ? 1.0f : std::clamp(0.5f - s(vec2(x + 0.5f, y + 0.5f)), 0.0f, 1.0f);
                        float& v = cover_[static_cast<size_t>(y * w_ + x)];
                        // max keeps the seam between overlapping shapes from building up: 0.5
                        // joined with 0.5 stays 0.5. A cut scales by what the shape leaves free,
                        // so cutting 0.5 from 0.5 leaves 0.25.
                        v = add ? std::max(v, c) : v * (1.0f - c);
                    }
                }
            }
        }
        return *this;
    }
    int w_;
    int h_;
    std::vector<float> cover_;
};

// RGBA pixels painted layer over layer.
class Picture {
public:
    // Four floats per pixel, starting fully transparent. Colour is stored unmultiplied by alpha,
    // which is why Blend divides by the resulting alpha.
    Picture(int w, int h) : w_(w), h_(h), rgba_(static_cast<size_t>(w * h) * 4, 0.0f) {}
    int width() const { return w_; }
    int height() const { return h_; }
    Mask NewMask() const { return Mask(w_, h_); }

    // The mask must have this picture's size, which NewMask ensures. Returning the picture lets a
    // temporary be painted and finished in a single expression.
    Picture& Paint(const Mask& m, glm::vec4 color) {
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) Blend(x, y, color, m.at(x, y));
        }
        return *this;
    }
    Picture& Paint(const Shape& s, glm::vec4 color) { return Paint(NewMask().Add(s), color); }

    void Blend(int x, int y, glm::vec4 color, float cover) {
        const float sa = color.a * cover;
        // Besides saving work, this keeps oa above zero for the division below.
        if (sa <= 0.0f) return;
        float* d = &rgba_[static_cast<size_t>(y * w_ + x) * 4];
        const float da = d[3];
        const float oa = sa + da * (1.0f - sa);
        // Weights both colours by their share of the final alpha. White at cover 0.5 on an empty
        // pixel gives alpha 0.5 and colour 0.5 / 0.5 = 1, so soft edges stay white instead of
        // darkening.
        for (int i = 0; i < 3; ++i) d[i] = (color[i] * sa + d[i] * da * (1.0f - sa)) / oa;
        d[3] = oa;
    }

    // Copies the pixels out, leaving the picture unchanged. The single border value is used for
    // all four sides; 0 means no part is kept from stretching.
    std::shared_ptr<Sprite> Finish(const std::string& name, float border = 0.0f) const {
        std::vector<uint8_t> bytes(rgba_.size());
        for (size_t i = 0; i < rgba_.size(); ++i) {
            bytes[i] = static_cast<uint8_t>(std::lround(std::clamp(rgba_[i], 0.0f, 1.0f) * 255.0f));
        }
        auto sprite = std::make_shared<Sprite>(name, w_, h_, std::move(bytes));
        sprite->border = glm::vec4(border);
        return sprite;
    }

private:
    int w_;
    int h_;
    std::vector<float> rgba_;
};

const glm::vec4 kWhite{1.0f};

// draw is a plain function pointer, so the lambdas passed in may not capture anything. It should
// return the mask it was handed: Paint reads through that reference, and a local mask would be
// gone by then.
std::shared_ptr<Sprite> Icon(const std::string& name, const Mask& (*draw)(Mask&)) {
    Picture p(128, 128);
    Mask m = p.NewMask();
    return p.Paint(draw(m), kWhite).Finish(name);
}

std::shared_ptr<Sprite> Star(const std::string& name, bool full) {
    Picture p(128, 128);
    // The centre sits below the middle because a five-pointed star reaches 54 up but only about 44
    // down. With the rim of 4 it spans roughly y 10 to 116.
    const vec2 c{64.0f, 68.0f};
    const glm::vec4 edge = full ? glm::vec4(0.78f, 0.42f, 0.04f, 1.0f) : glm::vec4(0.55f, 0.56f, 0.6f, 1.0f);
    const glm::vec4 fill = full ? glm::vec4(1.0f, 0.8f, 0.16f, 1.0f) : glm::vec4(0.2f, 0.21f, 0.25f, 0.85f);
    // Grown by 4 here and inset by 2 in the next layer, the same outline leaves a rim 6 pixels
    // wide.
    p.Paint(Polygon(StarPoints(c, 54.0f, 25.0f), 4.0f), edge);
    // The empty star's fill has alpha 0.85 but lies on the opaque rim colour, so the result is
    // opaque with a little rim mixed in: red becomes 0.2 * 0.85 + 0.55 * 0.15, about 0.25.
    p.Paint(Polygon(StarPoints(c, 54.0f, 25.0f), -2.0f), fill);
    // A lighter upper half gives the gold star some body.
    if (full) {
        Mask shine = p.NewMask();
        // The cut rectangle covers y 70 to 150, so only the part of the fill above 70 is
        // lightened.
        shine.Add(Polygon(StarPoints(c, 54.0f, 25.0f), -2.0f)).Cut(RoundRect({64.0f, 110.0f}, {80.0f, 40.0f}, 0.0f));
        p.Paint(shine, {1.0f, 0.93f, 0.55f, 0.7f});
    }
    return p.Finish(name);
}

// Returns nullptr when the font, the rendering or the conversion fails, and Draw passes that on
// even though the name is known. The picture's size follows the glyph, unlike the fixed sizes of
// the icons.
std::shared_ptr<Sprite> Digit(const std::string& name, char digit) {
    Font* font = FontLibrary::Get("DejaVuSans-Bold", 160);
    if (!font) return nullptr;
    const char text[2] = {digit, '\0'};
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font->handle(), text, SDL_Color{255, 255, 255, 255});
    if (!raw) return nullptr;
    // A known 32-bit layout lets the loop below read alpha as the fourth byte of each pixel, which
    // holds on little-endian machines. The first surface is freed before the result is tested, so
    // a failed conversion does not leak it.
    SDL_Surface* glyph = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    if (!glyph) return nullptr;
    // The margin must be at least the outline's 7 pixels, or the outline would be clipped at the
    // picture's edge.
    const int pad = 10;
    Picture p(glyph->w + 2 * pad, glyph->h + 2 * pad);
    std::vector<float> alpha(static_cast<size_t>(p.width() * p.height()), 0.0f);
    for (int y = 0; y < glyph->h; ++y) {
        // Rows are stepped by pitch because a surface row can be longer than its width times 4
        // bytes.
        const auto* row = static_cast<const uint8_t*>(glyph->pixels) + y * glyph->pitch;
        for (int x = 0; x < glyph->w; ++x) alpha[static_cast<size_t>((y + pad) * p.width() + x + pad)] = row[x * 4 + 3] / 255.0f;
    }
    SDL_FreeSurface(glyph);
    // A dark outline: the glyph spread by a disc of 7 pixels.
    const int r = 7;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            float spread = 0.0f;
            for (int dy = -r; dy <= r; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    const int sx = x + dx;
                    const int sy = y + dy;
                    // Keeps to a disc and to the picture: an offset of (7, 0) gives 49 and counts,
                    // (7, 1) gives 50 and does not.
                    if (dx * dx + dy * dy > r * r || sx < 0 || sy < 0 || sx >= p.width() || sy >= p.height()) continue;
                    // Taking the strongest alpha in reach, rather than a yes or no, carries the
                    // glyph's soft edge over to the outline.
                    spread = std::max(spread, alpha[static_cast<size_t>(sy * p.width() + sx)]);
                }
            }
            p.Blend(x, y, {0.08f, 0.08f, 0.1f, 0.9f}, spread);
        }
    }
    // The white glyph goes on in a second pass, over the finished outline. Both passes read the
    // untouched alpha array, so the spread is not affected by what has been painted.
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) p.Blend(x, y, kWhite, alpha[static_cast<size_t>(y * p.width() + x)]);
    }
    return p.Finish(name);
}

// The pictures of the crash tests on the level selection: a scene in a
// rounded frame of 384x216 pixels, seen from the side or from above.
constexpr float kSceneW = 384.0f;
constexpr float kSceneH = 216.0f;
constexpr float kGroundY = 160.0f;  // side views: the top of the road

// One pixel is left free on each side, so the soft edge of the frame fits in the picture.
Shape SceneFrame() { return RoundRect({kSceneW / 2, kSceneH / 2}, {kSceneW / 2 - 1, kSceneH / 2 - 1}, 18.0f); }

// Sky over a road with its dashes, seen from the side.
Picture SideScene() {
    Picture p(static_cast<int>(kSceneW), static_cast<int>(kSceneH));
    p.Paint(SceneFrame(), {0.42f, 0.62f, 0.86f, 1.0f});
    Mask haze = p.NewMask();
    // The cut removes everything above y = 120. The road then covers the frame from 160 down, so
    // the haze shows only in the band between, near the horizon.
    haze.Add(SceneFrame()).Cut(RoundRect({kSceneW / 2, 40}, {kSceneW, 80}, 0));
    p.Paint(haze, {0.72f, 0.82f, 0.93f, 0.7f});
    Mask road = p.NewMask();
    // Starting from the frame and cutting away the part above kGroundY gives the road the frame's
    // rounded lower corners; a plain rectangle would stick out of them.
    road.Add(SceneFrame()).Cut(RoundRect({kSceneW / 2, kGroundY / 2}, {kSceneW, kGroundY / 2}, 0));
    p.Paint(road, {0.24f, 0.25f, 0.28f, 1.0f});
    for (float x = 24; x < kSceneW - 24; x += 64) p.Paint(RoundRect({x + 16, 188}, {16, 3}, 2), {0.95f, 0.95f, 0.9f, 1.0f});
    return p;
}

// A road crossing seen from above: grey asphalt with a white centre line each way.
Picture TopScene() {
    Picture p(static_cast<int>(kSceneW), static_cast<int>(kSceneH));
    p.Paint(SceneFrame(), {0.3f, 0.52f, 0.28f, 1.0f});
    // Both roads meet the frame along its straight sides, away from the rounded corners, so plain
    // rectangles are enough here.
    p.Paint(RoundRect({kSceneW / 2, 108}, {kSceneW / 2 - 1, 46}, 0), {0.24f, 0.25f, 0.28f, 1.0f});
    p.Paint(RoundRect({192, 108}, {46, 106}, 0), {0.24f, 0.25f, 0.28f, 1.0f});
    for (float x = 16; x < kSceneW; x += 48) {
        // Leaves out the dashes starting at 160 and 208, which would lie in the crossing at x 146
        // to 238. The neighbours, 112 to 136 and 256 to 280, stay clear of it.
        if (x > 130 && x < 250) continue;
        p.Paint(RoundRect({x + 12, 108}, {12, 2.5f}, 1), {0.95f, 0.95f, 0.9f, 1.0f});
    }
    return p;
}

// A car seen from the side, its wheels on the road; x is its middle, dir +1 faces right.
void SideCar(Picture& p, float x, float bottom, float dir, glm::vec4 paint) {
    // Half the body's length, so the front bumper is at x + dir * 58. In level_headon_car the
    // fronts are at 130 + 58 = 188 and 254 - 58 = 196, with the burst between them at 192.
    const float w = 58.0f;
    // Mirrors offsets along the car, so one set of numbers serves both directions. Mirroring
    // reverses the order of the polygon corners, which Polygon accepts.
    auto at = [&](float dx, float y) { return vec2(x + dir * dx, y); };
    p.Paint(RoundRect({x, bottom - 22}, {w, 13}, 8), paint);
    p.Paint(Polygon({at(-34, bottom - 33), at(-22, bottom - 52), at(16, bottom - 52), at(34, bottom - 33)}, 3), paint);
    p.Paint(Polygon({at(-26, bottom - 35), at(-18, bottom - 47), at(-2, bottom - 47), at(-2, bottom - 35)}, 1), {0.7f, 0.85f, 0.95f, 1.0f});
    p.Paint(Polygon({at(3, bottom - 35), at(3, bottom - 47), at(14, bottom - 47), at(26, bottom - 35)}, 1), {0.7f, 0.85f, 0.95f, 1.0f});
    p.Paint(RoundRect({at(w - 4, bottom - 24)}, {4, 3}, 1.5f), {1.0f, 0.95f, 0.6f, 1.0f});
    // Wheel centres are 11 above bottom with radius 11, so the tyres just touch it. The road
    // scenes pass kGroundY + 14, which sets the wheels on the road's surface rather than on its
    // far edge.
    for (float dx : {-36.0f, 36.0f}) {
        p.Paint(Circle(at(dx, bottom - 11), 11), {0.08f, 0.08f, 0.09f, 1.0f});
        p.Paint(Circle(at(dx, bottom - 11), 5), {0.7f, 0.7f, 0.72f, 1.0f});
    }
}

// A car seen from above, nose to the right (across) or downwards (along).
void TopCar(Picture& p, vec2 c, bool downwards, glm::vec4 paint) {
    // Turning the car swaps the two half sizes, and nose points to its front: the larger window
    // lies 12 pixels ahead of the centre, the smaller one 20 behind.
    const vec2 half = downwards ? vec2(19, 36) : vec2(36, 19);
    const vec2 nose = downwards ? vec2(0, 1) : vec2(1, 0);
    p.Paint(RoundRect(c, half, 10), paint);
    const vec2 glass = downwards ? vec2(15, 7) : vec2(7, 15);
    p.Paint(RoundRect(c + nose * 12.0f, glass, 3), {0.7f, 0.85f, 0.95f, 1.0f});
    p.Paint(RoundRect(c - nose * 20.0f, glass * vec2(0.8f), 3), {0.7f, 0.85f, 0.95f, 1.0f});
}

// A burst where the cars meet.
void Impact(Picture& p, vec2 c, float size) {
    // size is the distance from the centre to the tips before rounding. The smaller yellow star is
    // painted second so that it glows inside the orange one; callers draw the burst after the cars
    // and walls it covers.
    p.Paint(Polygon(StarPoints(c, size, size * 0.45f), 2), {1.0f, 0.55f, 0.08f, 1.0f});
    p.Paint(Polygon(StarPoints(c, size * 0.55f, size * 0.25f), 1), {1.0f, 0.92f, 0.4f, 1.0f});
}

// A concrete wall standing on the road, its left face at x.
void Wall(Picture& p, float x, float width, float height, bool hazardStripes) {
    p.Paint(RoundRect({x + width / 2, kGroundY - height / 2}, {width / 2, height / 2}, 2), {0.66f, 0.66f, 0.64f, 1.0f});
    if (!hazardStripes) return;
    // Each stripe rises 10 pixels from left to right and is 9 thick. Repeating every 22 leaves 13
    // pixels of concrete between two stripes.
    for (float y = kGroundY - height + 6; y < kGroundY - 4; y += 22) {
        p.Paint(Polygon({{x + 2, y + 10}, {x + width - 2, y}, {x + width - 2, y + 9}, {x + 2, y + 19}}), {0.98f, 0.78f, 0.1f, 1.0f});
    }
}

const glm::vec4 kBlueCar{0.16f, 0.42f, 0.85f, 1.0f};
const glm::vec4 kRedCar{0.85f, 0.18f, 0.14f, 1.0f};
const glm::vec4 kGreyCar{0.62f, 0.64f, 0.68f, 1.0f};

// Each branch paints from back to front, so the order of its calls decides what hides what. A new
// picture needs a branch here and its name in the list in Makers; without the branch the result is
// nullptr.
std::shared_ptr<Sprite> LevelPicture(const std::string& name) {
    if (name == "level_wall") {
        Picture p = SideScene();
        Wall(p, 300, 44, 110, false);
        SideCar(p, 226, kGroundY + 14, 1, kBlueCar);
        Impact(p, {294, 128}, 22);
        return p.Finish(name);
    }
    if (name == "level_walls") {
        Picture p = SideScene();
        for (float x : {190.0f, 250.0f, 310.0f}) {
            p.Paint(RoundRect({x, kGroundY - 40}, {9, 40}, 1), {0.72f, 0.32f, 0.2f, 1.0f});
            for (float y = kGroundY - 70; y < kGroundY; y += 16) p.Paint(Segment({x - 9, y}, {x + 9, y}, 1), {0.92f, 0.85f, 0.75f, 1.0f});
        }
        SideCar(p, 106, kGroundY + 14, 1, kRedCar);
        return p.Finish(name);
    }
    if (name == "level_glass") {
        Picture p = SideScene();
        // The panes are translucent, so the scene behind them shows through, while the blended
        // pixels remain opaque because the backdrop already is.
        for (float x : {150.0f, 200.0f, 250.0f}) p.Paint(RoundRect({x, kGroundY - 42}, {5, 42}, 1), {0.75f, 0.92f, 1.0f, 0.75f});
        p.Paint(Polygon({{262, kGroundY}, {300, kGroundY}, {300, kGroundY - 26}}), {0.55f, 0.45f, 0.35f, 1.0f});
        Wall(p, 336, 34, 120, false);
        SideCar(p, 76, kGroundY + 14, 1, kBlueCar);
        return p.Finish(name);
    }
    if (name == "level_headon_car") {
        Picture p = SideScene();
        SideCar(p, 130, kGroundY + 14, 1, kBlueCar);
        SideCar(p, 254, kGroundY + 14, -1, kRedCar);
        Impact(p, {192, 134}, 24);
        return p.Finish(name);
    }
    if (name == "level_ramp") {
        Picture p = SideScene();
        p.Paint(Polygon({{40, kGroundY}, {170, kGroundY}, {170, kGroundY - 46}}), {0.55f, 0.45f, 0.35f, 1.0f});
        // Speed streaks behind the car in the air, and the finish flag ahead.
        for (float y : {52.0f, 64.0f, 76.0f}) p.Paint(Segment({150, y}, {180, y}, 2), {1, 1, 1, 0.75f});
        SideCar(p, 250, 88, 1, kRedCar);
        p.Paint(RoundRect({344, kGroundY - 22}, {2, 22}, 1), {0.95f, 0.95f, 0.95f, 1.0f});
        for (int i = 0; i < 8; ++i) {
            const vec2 c{349 + 6 * (i % 4), kGroundY - 41 + 6 * (i / 4)};
            // Adding the row number i / 4 shifts the pattern by one in the second row: square 0 is
            // white and square 4 below it is dark. With i alone, whole columns would share a
            // colour.
            p.Paint(RoundRect(c, {3, 3}, 0), (i + i / 4) % 2 ? glm::vec4(0.1f, 0.1f, 0.1f, 1.0f) : glm::vec4(1.0f));
        }
        return p.Finish(name);
    }
    if (name == "level_side" || name == "level_side2") {
        Picture p = TopScene();
        TopCar(p, {192, 108}, false, kGreyCar);
        TopCar(p, {192, 42}, true, kBlueCar);
        Impact(p, {192, 80}, 18);
        if (name == "level_side2") {
            // The second car comes up from below, its nose to the other side.
            p.Paint(RoundRect({192, 182}, {19, 36}, 10), kRedCar);
            p.Paint(RoundRect({192, 170}, {15, 7}, 3), {0.7f, 0.85f, 0.95f, 1.0f});
            Impact(p, {192, 136}, 18);
        }
        return p.Finish(name);
    }
    if (name == "level_headon_wall") {
        Picture p = SideScene();
        Wall(p, 296, 52, 124, true);
        SideCar(p, 212, kGroundY + 14, 1, kGreyCar);
        Impact(p, {290, 126}, 26);
        return p.Finish(name);
    }
    if (name == "level_soon") {
        Picture p = SideScene();
        // A closed road: a striped barrier on two legs between two cones.
        for (float x : {150.0f, 234.0f}) p.Paint(RoundRect({x, kGroundY - 24}, {4, 24}, 1), {0.85f, 0.85f, 0.85f, 1.0f});
        p.Paint(RoundRect({192, kGroundY - 52}, {72, 14}, 3), {0.95f, 0.95f, 0.95f, 1.0f});
        // Five leaning stripes start at 128, 156, 184, 212 and 240. Each is 24 wide including its
        // slant, so the last ends at 264, exactly the right end of the board.
        for (float x = 128; x < 256; x += 28) {
            p.Paint(Polygon({{x, kGroundY - 38}, {x + 12, kGroundY - 38}, {x + 24, kGroundY - 66}, {x + 12, kGroundY - 66}}), {0.9f, 0.15f, 0.1f, 1.0f});
        }
        for (float x : {84.0f, 300.0f}) {
            p.Paint(Polygon({{x - 16, kGroundY}, {x + 16, kGroundY}, {x + 4, kGroundY - 44}, {x - 4, kGroundY - 44}}, 1), {1.0f, 0.45f, 0.05f, 1.0f});
            p.Paint(RoundRect({x, kGroundY - 22}, {10, 4}, 1), {0.98f, 0.98f, 0.98f, 1.0f});
        }
        return p.Finish(name);
    }
    return nullptr;
}

using Maker = std::function<std::shared_ptr<Sprite>(const std::string&)>;

// Built once, on the first call; the stored functions paint nothing until Draw calls them. The map
// is ordered by name, which also sets the order of SpriteArt::Names.
const std::map<std::string, Maker>& Makers() {
    static const std::map<std::string, Maker> makers = [] {
        std::map<std::string, Maker> m;
        // The rectangle reaches 2 pixels past the picture on each side, so no pixel falls on its
        // soft edge and all 16 are fully opaque.
        m["white"] = [](const std::string& n) { return Picture(4, 4).Paint(RoundRect({2, 2}, {4, 4}, 0), kWhite).Finish(n); };
        m["circle"] = [](const std::string& n) { return Picture(128, 128).Paint(Circle({64, 64}, 62), kWhite).Finish(n); };
        m["ring"] = [](const std::string& n) {
            return Picture(128, 128).Paint(Arc({64, 64}, 56, 5, 0, 360), kWhite).Finish(n);
        };
        m["button"] = [](const std::string& n) {
            // A grey lip under a white face: reads as a raised key when tinted.
            Picture p(96, 96);
            p.Paint(RoundRect({48, 49}, {46, 46}, 30), {0.72f, 0.72f, 0.74f, 1.0f});
            // The face ends at y 89 and the lip at 95, so 6 pixels of grey show below; their top
            // edges coincide at y 3.
            p.Paint(RoundRect({48, 46}, {46, 43}, 29), kWhite);
            // The border has to enclose the corners: the face's lower ones begin at 89 - 29 = 60,
            // which is 36 above the bottom edge. A smaller value would stretch part of the curve.
            return p.Finish(n, 36.0f);
        };
        m["panel"] = [](const std::string& n) {
            Picture p(96, 96);
            p.Paint(RoundRect({48, 48}, {46, 46}, 28), {0.6f, 0.6f, 0.62f, 1.0f});
            // Half size and radius both shrink by 4, which keeps the rim equally wide around the
            // corners.
            p.Paint(RoundRect({48, 48}, {42, 42}, 24), kWhite);
            return p.Finish(n, 36.0f);
        };
        m["bar"] = [](const std::string& n) {
            Picture p(64, 40);
            p.Paint(RoundRect({32, 20}, {31, 19}, 15), kWhite);
            // One pixel of margin plus the corner radius of 15 makes 16, the smallest border that
            // keeps the round ends whole.
            return p.Finish(n, 16.0f);
        };
        m["knob"] = [](const std::string& n) {
            Picture p(64, 64);
            p.Paint(Circle({32, 33}, 29), {0.45f, 0.46f, 0.5f, 1.0f});
            p.Paint(Circle({32, 31}, 25), kWhite);
            return p.Finish(n);
        };
        m["arrow"] = [](const std::string& n) {
            Picture p(128, 128);
            Mask a = p.NewMask();
            // The shaft runs to x 72, past the head's base at 66, so the two overlap and no gap
            // shows between them.
            a.Add(RoundRect({42, 64}, {30, 14}, 4)).Add(Polygon({{66, 22}, {116, 64}, {66, 106}}, 3));
            return p.Paint(a, kWhite).Finish(n);
        };
        m["star_full"] = [](const std::string& n) { return Star(n, true); };
        m["star_empty"] = [](const std::string& n) { return Star(n, false); };
        m["icon_pause"] = [](const std::string& n) {
            return Icon(n, [](Mask& k) -> const Mask& {
                return k.Add(RoundRect({44, 64}, {12, 40}, 4)).Add(RoundRect({84, 64}, {12, 40}, 4));
            });
        };
        m["icon_play"] = [](const std::string& n) {
            return Icon(n, [](Mask& k) -> const Mask& { return k.Add(Polygon({{42, 26}, {104, 64}, {42, 102}}, 4)); });
        };
        m["icon_restart"] = [](const std::string& n) {
            return Icon(n, [](Mask& k) -> const Mask& {
                // The arc leaves a quarter open at the top, from 220 to 310 degrees. The triangle
                // covers its end at -50 degrees, near (88, 37), as the arrow head.
                return k.Add(Arc({64, 66}, 38, 8, -50, 220)).Add(Polygon({{84, 12}, {112, 40}, {78, 48}}, 2));
            });
        };
        m["icon_home"] = [](const std::string& n) {
            return Icon(n, [](Mask& k) -> const Mask& {
                return k.Add(Polygon({{64, 14}, {114, 60}, {14, 60}}, 3))
                    .Add(RoundRect({64, 82}, {34, 28}, 3))
                    .Cut(RoundRect({64, 96}, {11, 16}, 2));
            });
        };
        m["icon_back"] = [](const std::string& n) {
            return Icon(n, [](Mask& k) -> const Mask& {
                return k.Add(Segment({82, 22}, {40, 64}, 9)).Add(Segment({40, 64}, {82, 106}, 9));
            });
        };
        m["icon_close"] = [](const std::string& n) {
            return Icon(n, [](Mask& k) -> const Mask& {
                return k.Add(Segment({32, 32}, {96, 96}, 10)).Add(Segment({96, 32}, {32, 96}, 10));
            });
        };
        m["icon_check"] = [](const std::string& n) {
            return Icon(n, [](Mask& k) -> const Mask& {
                return k.Add(Segment({24, 66}, {52, 94}, 10)).Add(Segment({52, 94}, {104, 36}, 10));
            });
        };
        m["icon_settings"] = [](const std::string& n) {
            return Icon(n, [](Mask& k) -> const Mask& {
                k.Add(Circle({64, 64}, 38));
                for (int i = 0; i < 8; ++i) {
                    const float a = glm::radians(45.0f * static_cast<float>(i));
                    const vec2 dir{std::cos(a), std::sin(a)};
                    // Teeth start at 30, inside the disc of 38, so they join it without a gap;
                    // with the round end they reach 50 + 9 = 59 from the centre.
                    k.Add(Segment(vec2(64) + dir * 30.0f, vec2(64) + dir * 50.0f, 9));
                }
                return k.Cut(Circle({64, 64}, 16));
            });
        };
        m["icon_lock"] = [](const std::string& n) {
            return Icon(n, [](Mask& k) -> const Mask& {
                // With y downwards, 180 to 360 degrees is the upper half of the ring. The two
                // segments carry its ends from y 50 down into the body, which begins at 58.
                return k.Add(Arc({64, 50}, 24, 6, 180, 360))
                    .Add(Segment({40, 50}, {40, 64}, 6))
                    .Add(Segment({88, 50}, {88, 64}, 6))
                    .Add(RoundRect({64, 86}, {38, 28}, 7))
                    .Cut(Circle({64, 80}, 8))
                    .Cut(Segment({64, 80}, {64, 98}, 4));
            });
        };
        m["icon_sound"] = [](const std::string& n) {
            return Icon(n, [](Mask& k) -> const Mask& {
                return k.Add(RoundRect({30, 64}, {12, 16}, 2))
                    .Add(Polygon({{38, 48}, {66, 22}, {66, 106}, {38, 80}}, 2))
                    .Add(Arc({66, 64}, 22, 5, -45, 45))
                    .Add(Arc({66, 64}, 40, 5, -45, 45));
            });
        };
        m["icon_music"] = [](const std::string& n) {
            return Icon(n, [](Mask& k) -> const Mask& {
                return k.Add(Circle({44, 96}, 16))
                    .Add(Circle({92, 84}, 16))
                    .Add(Segment({58, 96}, {58, 30}, 5))
                    .Add(Segment({106, 84}, {106, 18}, 5))
                    .Add(Polygon({{58, 28}, {106, 16}, {106, 34}, {58, 46}}, 1));
            });
        };
        m["icon_camera"] = [](const std::string& n) {
            return Icon(n, [](Mask& k) -> const Mask& {
                return k.Add(RoundRect({64, 72}, {52, 34}, 10))
                    .Add(RoundRect({64, 36}, {20, 10}, 4))
                    .Cut(Circle({64, 72}, 24))
                    .Add(Circle({64, 72}, 15));
            });
        };
        m["icon_car"] = [](const std::string& n) {
            return Icon(n, [](Mask& k) -> const Mask& {
                return k.Add(RoundRect({64, 76}, {56, 18}, 10))
                    .Add(Polygon({{30, 60}, {46, 34}, {84, 34}, {102, 60}}, 3))
                    .Cut(Circle({36, 94}, 17))
                    .Cut(Circle({92, 94}, 17))
                    .Add(Circle({36, 94}, 12))
                    .Add(Circle({92, 94}, 12));
            });
        };
        m["icon_video"] = [](const std::string& n) {
            return Icon(n, [](Mask& k) -> const Mask& {
                return k.Add(RoundRect({64, 64}, {54, 40}, 10)).Cut(Polygon({{50, 42}, {86, 64}, {50, 86}}, 2));
            });
        };
        m["icon_clock"] = [](const std::string& n) {
            return Icon(n, [](Mask& k) -> const Mask& {
                return k.Add(Arc({64, 64}, 48, 6, 0, 360)).Add(Segment({64, 64}, {64, 32}, 6)).Add(Segment({64, 64}, {88, 76}, 6));
            });
        };
        for (const char* level : {"level_wall", "level_walls", "level_glass", "level_headon_car", "level_ramp", "level_side",
                                  "level_headon_wall", "level_side2", "level_soon"}) {
            // One function serves these names, picking the picture by the name Draw hands it, so
            // the spelling must match its branches.
            m[level] = LevelPicture;
        }
        for (char d = '0'; d <= '9'; ++d) {
            // d is captured by value because the stored function runs long after the loop variable
            // is gone.
            m[std::string("digit_") + d] = [d](const std::string& n) { return Digit(n, d); };
        }
        return m;
    }();
    return makers;
}

}  // namespace

// Nothing is kept between calls, so a caller that wants to share a picture has to hold on to the
// sprite.
std::shared_ptr<Sprite> SpriteArt::Draw(const std::string& name) {
    const auto& makers = Makers();
    auto it = makers.find(name);
    return it == makers.end() ? nullptr : it->second(name);
}

const std::vector<std::string>& SpriteArt::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, maker] : Makers()) n.push_back(name);
        return n;
    }();
    return names;
}

}  // namespace engine
