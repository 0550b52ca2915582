/*
 * Holds one quality level for the whole program and answers each getter from that level's row in a
 * fixed table. The getters read the level on every call, so a change shows the next time a caller
 * asks.
 */
#include "platform/render/QualitySettings.h"

#include "platform/core/Log.h"

namespace engine {
namespace {

struct QualityLevel {
    std::string name;
    int shadowMapSize;
    float particleMultiplier;
    float resolutionScale;
    float anisotropy;
    bool bloom;
};

// The row index is the level number, and the values follow the member order of QualityLevel.
const QualityLevel kLevels[QualitySettings::kLevelCount] = {
    {"low", 0, 0.35f, 0.75f, 1.0f, false},
    {"medium", 1024, 0.65f, 0.9f, 4.0f, true},
    {"high", 2048, 1.0f, 1.0f, 8.0f, true},
};

// Starts at the last row, high.
int& Current() {
    static int level = QualitySettings::kLevelCount - 1;
    return level;
}

}  // namespace

int QualitySettings::GetQualityLevel() { return Current(); }

void QualitySettings::SetQualityLevel(int level) {
    // This check is what lets the getters index kLevels without one of their own.
    if (level < 0 || level >= kLevelCount) {
        Log::Line("QualitySettings: level " + std::to_string(level) + " is not one of 0 (low), 1 (medium), 2 (high)");
        return;
    }
    Current() = level;
}

const std::string& QualitySettings::levelName(int level) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string unknown;
    return level >= 0 && level < kLevelCount ? kLevels[level].name : unknown;
}

int QualitySettings::shadowMapSize() { return kLevels[Current()].shadowMapSize; }

float QualitySettings::particleMultiplier() { return kLevels[Current()].particleMultiplier; }

float QualitySettings::resolutionScale() { return kLevels[Current()].resolutionScale; }

float QualitySettings::anisotropy() { return kLevels[Current()].anisotropy; }

bool QualitySettings::bloom() { return kLevels[Current()].bloom; }

}  // namespace engine
