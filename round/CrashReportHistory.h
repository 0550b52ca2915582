#pragma once

#include <optional>
#include <string>
#include <vector>

#include "round/CrashReport.h"

// The crash reports of a test's last runs, newest last, kept in the
// preferences store under "CrashReports" + the test's scene name.
class CrashReportHistory {
public:
    static constexpr size_t kRuns = 20;

    static std::string Key(const std::string& test) { return "CrashReports" + test; }
    // The saved runs; a value that is not a list of reports reads as none (logged once here).
    static std::vector<CrashReport> Load(const std::string& test);
    // Saves the run after the others, dropping the oldest past kRuns.
    static void Add(const std::string& test, const CrashReport& report);
    // The run with the highest impact speed; none before the first measured run.
    static std::optional<CrashReport> Best(const std::vector<CrashReport>& runs);
};
