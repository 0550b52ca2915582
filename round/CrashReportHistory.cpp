/*
 * Keeps a test's runs as one JSON array, stored as text under one preferences key. Add loads the
 * whole list, appends, trims and writes it all back, so entries that Load could not read are gone
 * after the next Add. Best works on runs already loaded and touches no storage.
 */
#include "round/CrashReportHistory.h"

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

std::vector<CrashReport> CrashReportHistory::Load(const std::string& test) {
    const std::string key = Key(test);
    const std::string text = engine::PlayerPrefs::GetString(key);
    if (text.empty()) return {};
    nlohmann::json list;
    std::string error;
    std::vector<CrashReport> runs;
    if (engine::JsonText::Parse(text, key, list, error) && list.is_array()) {
        for (const auto& item : list) {
            if (auto report = CrashReport::FromJson(item)) runs.push_back(std::move(*report));
        }
        // One bad entry is enough to reach the log line, but the readable runs are still returned.
        if (runs.size() == list.size()) return runs;
    }
    engine::Log::Line("[CrashReportHistory] " + key + " is not a list of crash reports; its runs are left out" +
                      (error.empty() ? "" : ": " + error));
    return runs;
}

void CrashReportHistory::Add(const std::string& test, const CrashReport& report) {
    std::vector<CrashReport> runs = Load(test);
    runs.push_back(report);
    // With 21 runs and kRuns at 20, end - 20 is the second run, so just the oldest goes.
    if (runs.size() > kRuns) runs.erase(runs.begin(), runs.end() - static_cast<std::ptrdiff_t>(kRuns));
    nlohmann::json list = nlohmann::json::array();
    for (const CrashReport& run : runs) list.push_back(run.ToJson());
    engine::PlayerPrefs::SetString(Key(test), list.dump());
}

std::optional<CrashReport> CrashReportHistory::Best(const std::vector<CrashReport>& runs) {
    std::optional<CrashReport> best;
    for (const CrashReport& run : runs) {
        // The strict comparison keeps the earlier of two equally fast runs.
        if (run.measured && (!best || run.impactSpeed > best->impactSpeed)) best = run;
    }
    return best;
}
