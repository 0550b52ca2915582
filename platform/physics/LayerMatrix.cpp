/*
 * Keeps one 32-bit row per layer and answers collision questions from it. All rows start full; the
 * settings and later calls then change single pairs through SetIgnore, which always writes both
 * rows, so the matrix stays symmetric and either layer of a pair gives the same answer.
 */
#include "platform/physics/LayerMatrix.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace engine {

namespace {
bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMatrix::kLayers; }
}  // namespace

LayerMatrix::LayerMatrix() { collides_.fill(0xffffffffu); }

// Only adds ignored pairs: one that is already ignored stays so even when the list does not name
// it.
void LayerMatrix::LoadSettings() {
    const nlohmann::json::json_pointer pointer("/physics/ignoreLayerPairs");
    const nlohmann::json& all = Settings::All();
    if (!all.contains(pointer)) return;
    const nlohmann::json& pairs = all.at(pointer);
    if (!pairs.is_array()) {
        Log::Line("settings /physics/ignoreLayerPairs: expected [[a, b], ...]");
        return;
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
        const nlohmann::json& pair = pairs[i];
        // The tests stop at the first failure, so the elements are read only once the entry is
        // known to hold two.
        const bool wellFormed = pair.is_array() && pair.size() == 2 && pair[0].is_number_integer() &&
                                pair[1].is_number_integer() && ValidLayer(pair[0].get<int>()) &&
                                ValidLayer(pair[1].get<int>());
        if (!wellFormed) {
            Log::Line("settings /physics/ignoreLayerPairs/" + std::to_string(i) +
                      ": expected two layer numbers from 0 to 31");
            continue;
        }
        SetIgnore(pair[0].get<int>(), pair[1].get<int>(), true);
    }
}

void LayerMatrix::SetIgnore(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Line("layer pair " + std::to_string(a) + ", " + std::to_string(b) + " refused (layers are 0 to 31)");
        return;
    }
    // Ignoring 2 and 5 clears bit 5 (0x20) in row 2 and bit 2 (0x4) in row 5.
    const uint32_t bitA = 1u << a;
    const uint32_t bitB = 1u << b;
    if (ignore) {
        collides_[static_cast<size_t>(a)] &= ~bitB;
        collides_[static_cast<size_t>(b)] &= ~bitA;
    } else {
        collides_[static_cast<size_t>(a)] |= bitB;
        collides_[static_cast<size_t>(b)] |= bitA;
    }
}

bool LayerMatrix::Ignores(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (collides_[static_cast<size_t>(a)] & (1u << b)) == 0;
}

}  // namespace engine
