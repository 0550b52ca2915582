#pragma once

#include <functional>
#include <string>
#include <vector>

namespace crashtest {

// The automation script: one command a line, "#" starts a comment, words may
// be quoted. Commands run between frames; wait, frames and until hold the
// script while the game goes on. A failed expectation or a bad command ends
// the script with the line number.
class ScriptRunner {
public:
    // Reads a script file; false (with error()) when it cannot be read.
    bool LoadFile(const std::string& path);
    void LoadText(const std::string& text, const std::string& label);

    // Runs commands until one waits or the script ends; call once before each frame.
    void Step();
    bool finished() const { return finished_; }
    bool failed() const { return !error_.empty(); }
    // "script.txt:12: expect pref X > 3 failed: X is 2"
    const std::string& error() const { return error_; }

    // Splits a line into words: whitespace separates, "double quotes" group
    // (with \" and \\ escapes), # outside quotes ends the line.
    static bool Tokenize(const std::string& line, std::vector<std::string>& words, std::string& error);

    // Where dump output goes (stdout by default; tests capture it).
    std::function<void(const std::string&)> output;

private:
    struct Line {
        int number;
        std::string text;
        std::vector<std::string> words;
    };

    // Runs one line; returns false when it waits (it is retried next frame).
    bool Run(const Line& line);
    bool RunWait(const Line& line);
    void Fail(const Line& line, const std::string& message);
    void Print(const std::string& text);

    std::string label_;
    std::vector<Line> lines_;
    size_t next_ = 0;
    bool finished_ = false;
    std::string error_;

    // The wait in progress (for the line at next_).
    bool waiting_ = false;
    double waitUntilReal_ = 0.0;
    long waitUntilFrame_ = 0;
};

}  // namespace crashtest
