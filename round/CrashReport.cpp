/*
 * Turns one crash's measurements into readable lines and into JSON, and reads them back from JSON.
 * The printed dent depth and the zone named beside it come from the same array, so the two agree.
 * ToJson and FromJson share one set of keys: a field written but not read is lost, and one
 * required but not written makes saved reports unreadable.
 */
#include "round/CrashReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Rounds rather than cuts: 186.6 with 0 decimals gives "187". At most 31 characters are kept, so a
// huge value comes out shortened.
std::string Fixed(float value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    return buffer;
}

}  // namespace

float CrashReport::deepestDent() const { return *std::max_element(zoneDents.begin(), zoneDents.end()); }

std::optional<CrashReport::Zone> CrashReport::deepestZone() const {
    const auto at = std::max_element(zoneDents.begin(), zoneDents.end());
    // Negated so that a NaN found as the maximum also counts as no dent.
    if (!(*at > 0.0f)) return std::nullopt;
    // The position in the array is the enum value: dents of {0, 12, 30, 30} give index 2, kLeft,
    // since max_element returns the first of equals.
    return static_cast<Zone>(at - zoneDents.begin());
}

std::string CrashReport::Figures() const {
    if (!measured) return "No impact was measured in this run.";
    std::string parts;
    for (const std::string& part : partsOff) parts += (parts.empty() ? "" : ", ") + part;
    const auto zone = deepestZone();
    return "Impact speed: " + Fixed(impactSpeed, 0) + " km/h\n" +
           "Delta-v of the car: " + Fixed(carDeltaV, 0) + " km/h\n" +
           "Delta-v of the dummy: " + Fixed(dummyDeltaV, 0) + " km/h\n" +
           "Chest: peak " + Fixed(chestPeak, 1) + " g, 3 ms " + Fixed(chestClip, 1) + " g\n" +
           "Head: peak " + Fixed(headPeak, 1) + " g, 3 ms " + Fixed(headClip, 1) + " g\n" +
           "Energy absorbed: " + Fixed(energy, 1) + " kJ\n" +
           "Deepest dent: " + (zone ? Fixed(deepestDent(), 0) + " cm, " + kZoneNames[*zone] : std::string("none")) +
           "\n" + "Parts off: " + (parts.empty() ? std::string("none") : parts) + "\n" +
           "Head injury (game estimate): " + Fixed(injury, 0);
}

nlohmann::json CrashReport::ToJson() const {
    // Each inner pair begins with a string, which makes the library build an object and not an
    // array. A NaN or infinity is dumped as null, so FromJson refuses that report once it has been
    // through text.
    return {{"measured", measured},     {"impactSpeed", impactSpeed}, {"carDeltaV", carDeltaV},
            {"dummyDeltaV", dummyDeltaV}, {"chestPeak", chestPeak},   {"chestClip", chestClip},
            {"headPeak", headPeak},     {"headClip", headClip},       {"injury", injury},
            {"energy", energy},         {"zoneDents", zoneDents},     {"partsOff", partsOff}};
}

std::optional<CrashReport> CrashReport::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    CrashReport r;
    // False for a missing key, a non-number or a value that is not finite; one false drops the
    // whole report.
    auto number = [&](const char* key, float& out) {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_number()) return false;
        out = it->get<float>();
        return std::isfinite(out);
    };
    const auto measured = j.find("measured");
    if (measured == j.end() || !measured->is_boolean()) return std::nullopt;
    r.measured = measured->get<bool>();
    if (!number("impactSpeed", r.impactSpeed) || !number("carDeltaV", r.carDeltaV) ||
        !number("dummyDeltaV", r.dummyDeltaV) || !number("chestPeak", r.chestPeak) ||
        !number("chestClip", r.chestClip) || !number("headPeak", r.headPeak) || !number("headClip", r.headClip) ||
        !number("injury", r.injury) || !number("energy", r.energy))
        return std::nullopt;
    const auto dents = j.find("zoneDents");
    // The length is checked first because the loop below indexes by the size of r.zoneDents.
    if (dents == j.end() || !dents->is_array() || dents->size() != r.zoneDents.size()) return std::nullopt;
    for (size_t i = 0; i < r.zoneDents.size(); ++i) {
        if (!(*dents)[i].is_number()) return std::nullopt;
        r.zoneDents[i] = (*dents)[i].get<float>();
    }
    const auto parts = j.find("partsOff");
    if (parts == j.end() || !parts->is_array()) return std::nullopt;
    for (const auto& part : *parts) {
        if (!part.is_string()) return std::nullopt;
        r.partsOff.push_back(part.get<std::string>());
    }
    return r;
}
