#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// Which of the 32 layers collide with which. Every pair collides unless
// settings.json lists it under "/physics/ignoreLayerPairs" as [[a, b], ...]
// or game code ignores it.
class LayerMatrix {
public:
    static constexpr int kLayers = 32;

    LayerMatrix();

    // Applies the pairs listed in the settings; a malformed entry is logged and skipped.
    void LoadSettings();
    // Layers outside 0..31 are refused with a log line.
    void SetIgnore(int a, int b, bool ignore);
    bool Ignores(int a, int b) const;
    // Bit b is set when layer collides with layer b.
    uint32_t MaskFor(int layer) const { return collides_[static_cast<size_t>(layer)]; }

private:
    std::array<uint32_t, kLayers> collides_{};
};

}  // namespace engine
