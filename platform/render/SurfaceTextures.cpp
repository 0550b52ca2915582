#include "platform/render/SurfaceTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include <glm/glm.hpp>

namespace engine {
namespace {

constexpr int N = SurfaceTextures::kSize;

// A texel: multiplier of the material's colour (1 keeps it), and how much of
// that tinted colour shows over the texel's own colour (1 all of it).
struct Texel {
    glm::vec3 tint{1.0f};
    float materialShare = 1.0f;
};

// Our own hash, so that textures never draw on the game's seeded random source.
float Hash(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xffffffu) / float(0x1000000);
}

int Wrap(int i, int period) { return ((i % period) + period) % period; }

// Smooth noise in 0..1 with `across` by `down` lattice cells over the texture, so that it repeats with it.
float Noise(float u, float v, int across, int down, int seed) {
    const float x = u * float(across), y = v * float(down);
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
    const auto at = [&](int dx, int dy) { return Hash(Wrap(x0 + dx, across), Wrap(y0 + dy, down), seed); };
    const float top = glm::mix(at(0, 0), at(1, 0), sx);
    const float bottom = glm::mix(at(0, 1), at(1, 1), sx);
    return glm::mix(top, bottom, sy);
}

float Noise(float u, float v, int period, int seed) { return Noise(u, v, period, period, seed); }

// Octaves of noise from `period` cells upwards, in 0..1.
float Fractal(float u, float v, int period, int octaves, int seed) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += Noise(u, v, period << i, seed + i * 31) * weight;
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

// Distance (in cells) to the nearest and second nearest of one random point
// per cell, and the nearest point's cell id; repeats every `period` cells.
struct Cells {
    float nearest = 9.0f, second = 9.0f;
    int id = 0;
};

Cells CellsAt(float u, float v, int period, int seed) {
    const float x = u * float(period), y = v * float(period);
    const int cx = int(std::floor(x)), cy = int(std::floor(y));
    Cells c;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int gx = Wrap(cx + dx, period), gy = Wrap(cy + dy, period);
            const float px = float(cx + dx) + 0.15f + 0.7f * Hash(gx, gy, seed);
            const float py = float(cy + dy) + 0.15f + 0.7f * Hash(gx, gy, seed + 7);
            const float d = std::hypot(px - x, py - y);
            if (d < c.nearest) {
                c.second = c.nearest;
                c.nearest = d;
                c.id = gy * period + gx;
            } else if (d < c.second) {
                c.second = d;
            }
        }
    }
    return c;
}

// Worn dark asphalt: stone grain, lighter aggregate, a few repair patches and tar-sealed cracks.
Texel Asphalt(float u, float v, int x, int y) {
    float t = 0.92f + (Fractal(u, v, 16, 4, 11) - 0.5f) * 0.22f;
    const float speck = Hash(x, y, 12);
    if (speck > 0.93f) t *= 1.28f;
    else if (speck < 0.06f) t *= 0.78f;
    // Repair patches: rectangles of newer, darker tarmac with a sealed rim.
    const glm::vec4 patches[] = {{0.12f, 0.18f, 0.30f, 0.14f}, {0.58f, 0.62f, 0.22f, 0.26f}, {0.70f, 0.08f, 0.12f, 0.10f}};
    for (const glm::vec4& p : patches) {
        const float du = std::abs(u - p.x - p.z * 0.5f) - p.z * 0.5f;
        const float dv = std::abs(v - p.y - p.w * 0.5f) - p.w * 0.5f;
        const float inside = std::max(du, dv);
        if (inside < 0.0f) t *= inside > -0.006f ? 0.55f : 0.8f + (Noise(u, v, 64, 13) - 0.5f) * 0.08f;
    }
    // Cracks filled with tar: thin dark lines where a noise field crosses its middle.
    const float crack = std::abs(Fractal(u, v, 6, 3, 14) - 0.5f);
    if (crack < 0.006f) t *= 0.6f;
    return {glm::vec3(t)};
}

// Cast concrete: slabs 2 m across with dark seams, blotchy stains and a fine grain.
Texel Concrete(float u, float v, int x, int y) {
    // Seams run through the middle of the texture, never along its edges, so that repeats meet smoothly.
    const int sx = (x + N / 4) % N, sy = (y + N / 4) % N;
    const int slab = (sx * 2 / N) + 2 * (sy * 2 / N);
    float t = 0.97f + (Hash(slab, 0, 21) - 0.5f) * 0.1f;
    t += (Fractal(u, v, 32, 3, 22) - 0.5f) * 0.14f;
    const float stain = Fractal(u, v, 4, 4, 23);
    if (stain > 0.62f) t *= 1.0f - std::min((stain - 0.62f) * 1.2f, 0.1f);
    if (sx % (N / 2) < 2 || sy % (N / 2) < 2) t *= 0.58f;
    return {glm::vec3(t * glm::vec3(1.0f, 0.99f, 0.96f))};
}

// Bricks in stretcher bond, each fired a little differently, in grey mortar.
Texel Brick(float u, float v, int x, int y) {
    constexpr int rowHeight = N / 16, brickLength = N / 4, mortar = 3;
    // Joints kept off the texture's edges, so that repeats meet in the middle of bricks.
    y = (y + rowHeight / 2) % N;
    const int row = y / rowHeight;
    const int shifted = (x + brickLength / 4) % N + (row % 2) * (brickLength / 2);
    const int column = (shifted / brickLength) % 4;
    const int bx = shifted % brickLength, by = y % rowHeight;
    const float grain = (Noise(u, v, 128, 31) - 0.5f) * 0.12f;
    if (bx < mortar || by < mortar) {
        const float m = 0.33f + grain * 0.5f + (Hash(x, y, 32) - 0.5f) * 0.04f;
        return {glm::vec3(m, m * 0.98f, m * 0.93f), 0.0f};
    }
    const float fired = 0.82f + Hash(column, row, 33) * 0.3f;
    const float soot = Hash(column, row, 34) > 0.85f ? 0.8f : 1.0f;
    const float chipped = (bx < mortar + 2 || by < mortar + 2) ? 0.88f : 1.0f;
    const float t = fired * soot * chipped + grain + (Fractal(u, v, 16, 2, 35) - 0.5f) * 0.1f;
    return {glm::vec3(t, t * (0.96f + Hash(column, row, 36) * 0.08f), t)};
}

// Mown grass: light and dark patches, blades and a little straw.
Texel Grass(float u, float v, int x, int y) {
    const float patch = Fractal(u, v, 4, 3, 41);
    const float blades = Noise(u, v, 128, 32, 42);
    float t = 0.95f + (patch - 0.5f) * 0.45f + (blades - 0.5f) * 0.3f + (Hash(x, y, 43) - 0.5f) * 0.12f;
    const float straw = std::clamp((Fractal(u, v, 8, 2, 44) - 0.62f) * 4.0f, 0.0f, 1.0f);
    return {t * glm::mix(glm::vec3(1.0f), glm::vec3(1.25f, 1.05f, 0.7f), straw)};
}

// Loose gravel: rounded stones of several greys and browns with dark gaps between.
Texel Gravel(float u, float v, int x, int y) {
    const Cells c = CellsAt(u, v, 28, 51);
    const float edge = c.second - c.nearest;
    const float shade = 0.95f + Hash(c.id, 0, 52) * 0.5f;
    const glm::vec3 stone = shade * glm::mix(glm::vec3(1.0f), glm::vec3(1.12f, 1.0f, 0.86f), Hash(c.id, 1, 53));
    const float gap = std::clamp(edge * 6.0f, 0.35f, 1.0f);
    return {stone * gap * (0.94f + Hash(x, y, 54) * 0.12f)};
}

// Painted metal: an even coat with faint orange peel and a few fine scratches.
Texel Paint(float u, float v, int, int) {
    float t = 1.0f + (Fractal(u, v, 32, 3, 61) - 0.5f) * 0.05f;
    const float scratch = std::abs(Noise(u, v, 16, 4, 62) - 0.5f);
    if (scratch < 0.004f) t *= 1.12f;
    return {glm::vec3(t)};
}

// Bare steel brushed along one way.
Texel Metal(float u, float v, int x, int) {
    const float brushed = Noise(u, v, 256, 4, 71) - 0.5f;
    const float t = 1.0f + brushed * 0.14f + (Hash(x, 0, 72) - 0.5f) * 0.05f + (Fractal(u, v, 8, 2, 73) - 0.5f) * 0.08f;
    return {glm::vec3(t)};
}

// Rubber: a fine rough grain with moulded ribs.
Texel Rubber(float u, float v, int x, int y) {
    float t = 1.0f + (Hash(x, y, 81) - 0.5f) * 0.16f + (Fractal(u, v, 32, 2, 82) - 0.5f) * 0.1f;
    if (((y + 12) / 8) % 4 == 0) t *= 0.78f;
    return {glm::vec3(t)};
}

// Glass: clear with faint dried streaks of rain.
Texel Glass(float u, float v, int, int) {
    const float streak = Noise(u, v, 64, 6, 91);
    const float t = 1.0f + (streak - 0.5f) * 0.08f + (Fractal(u, v, 8, 2, 92) - 0.5f) * 0.06f;
    return {glm::vec3(t)};
}

// Moulded plastic: nearly smooth.
Texel Plastic(float u, float v, int x, int y) {
    return {glm::vec3(1.0f + (Hash(x, y, 101) - 0.5f) * 0.05f + (Fractal(u, v, 16, 2, 102) - 0.5f) * 0.04f)};
}

// Sand: a coarse grain with wind ripples.
Texel Sand(float u, float v, int x, int y) {
    const float ripple = std::sin((v * 24.0f + Fractal(u, v, 4, 2, 111) * 3.0f) * 6.2831853f) * 0.05f;
    return {glm::vec3(0.97f + ripple + (Hash(x, y, 112) - 0.5f) * 0.2f + (Fractal(u, v, 32, 2, 113) - 0.5f) * 0.08f)};
}

// Planks with grain along them and dark gaps between.
Texel Wood(float u, float v, int x, int) {
    const int across = (x + N / 8) % N;  // the gaps between planks kept off the texture's edges
    const int plank = across / (N / 4);
    if (across % (N / 4) < 3) return {glm::vec3(0.5f)};
    const float rings = std::sin((u * 40.0f + Noise(u, v, 8, 2, 121 + plank) * 6.0f) * 6.2831853f);
    const float t = 0.95f + Hash(plank, 0, 122) * 0.2f + rings * 0.07f + (Noise(u, v, 256, 12, 123) - 0.5f) * 0.1f;
    return {glm::vec3(t)};
}

// Woven cloth: threads over and under.
Texel Fabric(float, float, int x, int y) {
    const bool warp = ((x / 4) + (y / 4)) % 2 == 0;
    const int across = warp ? x % 4 : y % 4;
    const float t = 0.95f + (across == 0 ? -0.15f : 0.05f) + (Hash(x / 4, y / 4, 131) - 0.5f) * 0.1f;
    return {glm::vec3(t)};
}

// Still water: soft ripples.
Texel Water(float u, float v, int, int) {
    return {glm::vec3(0.92f + (Fractal(u, v, 8, 4, 141) - 0.5f) * 0.3f)};
}

// Clumps of leaves with shade between.
Texel Foliage(float u, float v, int x, int y) {
    const Cells c = CellsAt(u, v, 20, 151);
    const float leaf = std::clamp((c.second - c.nearest) * 4.0f, 0.45f, 1.0f);
    const float t = leaf * (1.0f + Hash(c.id, 0, 152) * 0.35f) * (0.92f + Hash(x, y, 153) * 0.16f);
    return {glm::vec3(t, t * (0.95f + Hash(c.id, 1, 154) * 0.1f), t)};
}

// Not a surface: the sky's clouds, billows of several sizes.
Texel Clouds(float u, float v, int, int) { return {glm::vec3(Fractal(u, v, 4, 5, 161) * 2.0f)}; }

struct Kind {
    std::string name;
    float tileMetres;
    std::function<Texel(float, float, int, int)> texel;
};

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"asphalt", 8.0f, Asphalt}, {"concrete", 4.0f, Concrete}, {"brick", 1.0f, Brick},
        {"grass", 6.0f, Grass},     {"gravel", 2.0f, Gravel},     {"paint", 2.0f, Paint},
        {"metal", 1.0f, Metal},     {"rubber", 0.5f, Rubber},     {"glass", 2.0f, Glass},
        {"plastic", 1.0f, Plastic}, {"sand", 3.0f, Sand},         {"wood", 1.2f, Wood},
        {"fabric", 0.2f, Fabric},   {"water", 5.0f, Water},       {"foliage", 1.5f, Foliage},
        {"clouds", 1.0f, Clouds},
    };
    return kinds;
}

const Kind* KindOf(const std::string& name) {
    for (const Kind& k : Kinds()) {
        if (k.name == name) return &k;
    }
    return nullptr;
}

uint8_t Byte(float value) { return uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

std::unique_ptr<Image> Draw(const Kind& kind) {
    auto image = std::make_unique<Image>(N, N);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const Texel t = kind.texel((float(x) + 0.5f) / float(N), (float(y) + 0.5f) / float(N), x, y);
            // Tints are stored halved so that a texel can brighten its material too.
            const glm::vec3 stored = t.materialShare > 0.0f ? t.tint * 0.5f : t.tint;
            uint8_t* p = &image->pixels[(size_t(y) * N + x) * 4];
            p[0] = Byte(stored.r);
            p[1] = Byte(stored.g);
            p[2] = Byte(stored.b);
            p[3] = Byte(t.materialShare);
        }
    }
    return image;
}

}  // namespace

const Image* SurfaceTextures::Find(const std::string& name) {
    static std::map<std::string, std::unique_ptr<Image>> drawn;
    const Kind* kind = KindOf(name);
    if (!kind) return nullptr;
    std::unique_ptr<Image>& slot = drawn[name];
    if (!slot) slot = Draw(*kind);
    return slot.get();
}

float SurfaceTextures::tileMetres(const std::string& name) {
    const Kind* kind = KindOf(name);
    return kind ? kind->tileMetres : 0.0f;
}

const std::vector<std::string>& SurfaceTextures::names() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        for (const Kind& k : Kinds()) out.push_back(k.name);
        return out;
    }();
    return all;
}

}  // namespace engine
