/*
 * Runs an automation script alongside the frame loop. Loading cuts the text into numbered lines of
 * words; each Step then runs lines from next_ onward until one has to wait or the script ends.
 * Commands and conditions come from engine::ScriptCommands by name, while expect and the three
 * waits are handled here. A waiting line is run again on the next Step, with its deadline kept in
 * the waiting_ fields between visits. Fail is the common way to stop on a bad line: it records the
 * message and sets finished_, which Step checks after each line.
 */
#include "app/runner/ScriptRunner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/core/InputLimits.h"
#include "platform/core/ScriptCommands.h"
#include "platform/core/Time.h"

namespace crashtest {
namespace {

// An amount a script waits: a number from 0 to max.
bool ParseAmount(const std::string& text, double max, double& out) {
    // Both ends are allowed. A value that is not a number fails the comparisons, and out may
    // already hold a refused amount when this returns false.
    return engine::ScriptCommands::ParseNumber(text, out) && out >= 0.0 && out <= max;
}

// What a wait's line may give: "seconds from 0 to 3600".
std::string Range(const char* unit, double max) {
    char text[64];
    std::snprintf(text, sizeof text, "%s from 0 to %g", unit, max);
    return text;
}

// Joins the words from index from up to but not including to, with single spaces. For "expect pref
// X > 3", Join(w, 1, 5) gives "pref X > 3". Quotes from the script are not put back.
std::string Join(const std::vector<std::string>& words, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to && i < words.size(); ++i) s += (s.empty() ? "" : " ") + words[i];
    return s;
}

}  // namespace

bool ScriptRunner::Tokenize(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // Counting the carriage return as space lets scripts with Windows line ends work without a
        // stray character on the last word.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Reached only where a new word would begin, so "a #b" gives one word and a comment, but
        // "a#b" stays a single word.
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash followed by n gives a newline; before another character it gives
                // that character, so \" does not close the word. A backslash at the very end of
                // the line has nothing to escape and is kept as it is.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    const char e = line[i + 1];
                    word += e == 'n' ? '\n' : e;
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word += line[i++];
                }
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        // Empty words are kept too: "" in quotes is how a script passes an empty argument.
        words.push_back(std::move(word));
    }
    return true;
}

bool ScriptRunner::LoadFile(const std::string& path) {
    // A folder opens as a stream that reads nothing, which would pass as an empty script.
    if (std::filesystem::is_directory(path)) {
        error_ = path + ": is a folder, not a script";
        finished_ = true;
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        error_ = path + ": the script cannot be read";
        finished_ = true;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    LoadText(text.str(), path);
    return !failed();
}

// Resets the progress and error of an earlier script, so one runner can load again; output stays
// as the caller set it. The whole text is split before a command runs, so a quoting error stops
// the script at the start.
void ScriptRunner::LoadText(const std::string& text, const std::string& label) {
    label_ = label;
    lines_.clear();
    next_ = 0;
    finished_ = false;
    error_.clear();
    waiting_ = false;
    // Editors may start a UTF-8 file with a byte-order mark; it is not part of the first command.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted although they are not stored, so error messages
        // match the line numbers of the file.
        ++number;
        Line line{number, raw, {}};
        std::string tokenError;
        if (!Tokenize(raw, line.words, tokenError)) {
            Fail(line, tokenError);
            return;
        }
        // Stored lines have at least one word; Run relies on this when it reads w[0] without a
        // check.
        if (!line.words.empty()) lines_.push_back(std::move(line));
    }
}

// Several commands can run in one call. When Run returns false, next_ stays put, so the same line
// is tried again before the next frame.
void ScriptRunner::Step() {
    while (!finished_) {
        if (next_ >= lines_.size()) {
            finished_ = true;
            return;
        }
        if (!Run(lines_[next_])) return;
        if (finished_) return;
        ++next_;
    }
}

void ScriptRunner::Fail(const Line& line, const std::string& message) {
    // The label and line number are put in front, so the text is never empty, and failed() depends
    // on that.
    error_ = label_ + ":" + std::to_string(line.number) + ": " + message;
    finished_ = true;
}

void ScriptRunner::Print(const std::string& text) {
    if (output) output(text);
    else std::cout << text << std::flush;
}

// Returns true when the line is done, also when it has failed; Step tells the two apart by
// finished_. False means only "still waiting".
bool ScriptRunner::Run(const Line& line) {
    const auto& w = line.words;
    const std::string& command = w[0];
    if (command == "wait" || command == "frames" || command == "until") return RunWait(line);

    if (command == "expect") {
        if (w.size() < 2) {
            Fail(line, "expect needs a condition: expect active|inactive|pref|text|scene ...");
            return true;
        }
        const auto* condition = engine::ScriptCommands::FindCondition(w[1]);
        if (!condition) {
            Fail(line, "unknown condition '" + w[1] + "'");
            return true;
        }
        std::string error;
        const std::vector<std::string> args(w.begin() + 2, w.end());
        const bool holds = (*condition)(args, error);
        // The condition's own error comes first, because its result means nothing when it could
        // not be evaluated.
        if (!error.empty()) Fail(line, error);
        else if (!holds) Fail(line, "expectation failed: " + Join(w, 1, w.size()));
        return true;
    }

    // Commands of two words ("dump ui", "key down") are registered under both words.
    const engine::ScriptCommands::Command* handler = nullptr;
    size_t argsFrom = 1;
    // The two-word name is tried first. "set pref X 3" finds "set pref" and passes X and 3; "load
    // Menu" matches no such pair, falls back to "load" and passes Menu.
    if (w.size() >= 2) handler = engine::ScriptCommands::FindCommand(command + " " + w[1]);
    if (handler) argsFrom = 2;
    else handler = engine::ScriptCommands::FindCommand(command);
    if (!handler) {
        Fail(line, "unknown command '" + command + "'");
        return true;
    }
    const std::vector<std::string> args(w.begin() + static_cast<long>(argsFrom), w.end());
    // A handler reports failure through its returned text; empty means success.
    const std::string error = (*handler)(args);
    if (!error.empty()) Fail(line, error);
    return true;
}

// Called again each frame for the same line. The first visit sets the deadline and waiting_, later
// visits only test it, and each way out after that clears waiting_ so that the next wait starts
// afresh.
bool ScriptRunner::RunWait(const Line& line) {
    const auto& w = line.words;
    const std::string& command = w[0];
    if (command == "wait" || command == "frames") {
        if (!waiting_) {
            const bool isWait = command == "wait";
            double amount = 0.0;
            if (w.size() != 2) {
                Fail(line, isWait ? "usage: wait SECONDS" : "usage: frames COUNT");
                return true;
            }
            const double max = isWait ? engine::InputLimits::kScriptSeconds
                                      : static_cast<double>(engine::InputLimits::kScriptFrames);
            if (!ParseAmount(w[1], max, amount)) {
                Fail(line, command + " takes " + Range(isWait ? "seconds" : "frames", max) + ", not " + w[1]);
                return true;
            }
            waiting_ = true;
            waitUntilReal_ = engine::Time::realtimeSinceStartup() + amount;
            // Both deadlines are set, but only the one for the current command is read. The cast
            // drops fractions: "frames 2.7" started at frame 100 ends at frame 102.
            waitUntilFrame_ = engine::Time::frameCount() + static_cast<long>(amount);
        }
        // The small tolerance keeps rounding in the clock from costing one more frame when the
        // time lands just short of the target. An amount of 0 is done at once, in the same Step.
        const bool done = command == "wait" ? engine::Time::realtimeSinceStartup() >= waitUntilReal_ - 1e-9
                                            : engine::Time::frameCount() >= waitUntilFrame_;
        if (done) waiting_ = false;
        return done;
    }

    // until CONDITION ARGS... TIMEOUT
    double timeout = 0.0;
    if (w.size() < 3) {
        Fail(line, "usage: until CONDITION ARGS... TIMEOUT_SECONDS");
        return true;
    }
    // The timeout is the last word, so "until pref X > 3 10" tests pref with X > 3 for up to 10
    // seconds. It is parsed on each visit, but only the first sets the deadline.
    if (!ParseAmount(w.back(), engine::InputLimits::kScriptSeconds, timeout)) {
        Fail(line, "until takes a timeout in " + Range("seconds", engine::InputLimits::kScriptSeconds) + ", not " +
                       w.back());
        return true;
    }
    const auto* condition = engine::ScriptCommands::FindCondition(w[1]);
    if (!condition) {
        Fail(line, "unknown condition '" + w[1] + "'");
        return true;
    }
    if (!waiting_) {
        waiting_ = true;
        waitUntilReal_ = engine::Time::realtimeSinceStartup() + timeout;
    }
    std::string error;
    const std::vector<std::string> args(w.begin() + 2, w.end() - 1);
    // Tested before the deadline, so the condition gets a last chance in the step where time runs
    // out, and a timeout of 0 still tests it once.
    const bool holds = (*condition)(args, error);
    if (!error.empty()) {
        waiting_ = false;
        Fail(line, error);
        return true;
    }
    if (holds) {
        waiting_ = false;
        return true;
    }
    if (engine::Time::realtimeSinceStartup() >= waitUntilReal_) {
        waiting_ = false;
        Fail(line, "timed out after " + w.back() + " s waiting for " + Join(w, 1, w.size() - 1));
        return true;
    }
    return false;
}

}  // namespace crashtest
