/*
 * Turns the program's argument words into a filled CommandLine, or into one error message about
 * the first word that cannot be used. Parse walks the words from left to right and writes straight
 * into the fields, so a repeated option keeps its last value, and after a failure the fields set
 * so far stay changed. Numeric options share one pattern: take the next word, convert it, then
 * refuse leftovers and values out of range. Rules that tie two options together wait until the
 * words are used up.
 */
#include "app/runner/CommandLine.h"

#include <cstdio>
#include <cstdlib>

namespace crashtest {

// Returns a string literal, so the caller has nothing to free. RunGame prints it to stderr after a
// parse error and to stdout for --help.
const char* CommandLine::Usage() {
    return "usage: crashtest [options]\n"
           "  --headless            no window and no audio; fixed frame step\n"
           "  --scene NAME          start in this scene instead of build index 0\n"
           "  --car NAME            choose this car before the scene loads\n"
           "  --prefs FILE          preferences file (default: the user's data folder)\n"
           "  --seed N              fix the random source\n"
           "  --script FILE         run an automation script; exit when it ends\n"
           "  --validate            load every scene of the build list and report every error\n"
           "  --list-scenes         print the build list\n"
           "  --list-cars           print the object name of every car model\n"
           "  --fullscreen          start in fullscreen (F11 toggles)\n"
           "  --screen WxH          report this screen size (tests)\n"
           "  --orientation O       landscape or portrait\n"
           "  --frame-step SECONDS  headless seconds per frame (default 1/60)\n"
           "  --frames N            headless: stop after N frames\n"
           "  --assets DIR          assets folder\n"
           "  --verbose             write the log on the terminal too (it always goes to the log file)\n"
           "  --replay FILE         play a saved crash replay\n"
           "  --export DIR          with --replay: write its frames to DIR as PNG files, then quit\n"
           "  --fps N               frames a second that --export writes (1 to 240, default 30)\n";
}

// Leaves error untouched on success. Options that are not given keep the defaults from the struct,
// which is how later code tells "not asked for" from a real value.
bool CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the word after the current option. It captures i by reference, so taking a value
        // also moves the loop past it. The word is taken as it stands, even when it is empty or
        // starts with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") headless = true;
        else if (a == "--validate") validate = true;
        else if (a == "--list-scenes") listScenes = true;
        else if (a == "--list-cars") listCars = true;
        else if (a == "--fullscreen") fullscreen = true;
        else if (a == "--verbose") verbose = true;
        else if (a == "--help" || a == "-h") help = true;
        else if (a == "--scene") { if (!value(scene)) return false; }
        else if (a == "--car") { if (!value(car)) return false; }
        else if (a == "--prefs") { if (!value(prefsPath)) return false; }
        else if (a == "--script") { if (!value(scriptPath)) return false; }
        else if (a == "--assets") { if (!value(assetsDir)) return false; }
        else if (a == "--replay") { if (!value(replayPath)) return false; }
        else if (a == "--export") { if (!value(exportDir)) return false; }
        else if (a == "--fps") {
            if (!value(v)) return false;
            char* end = nullptr;
            exportFps = std::strtof(v.c_str(), &end);
            // strtof stops at the first character it cannot use, so *end catches "30x". An empty
            // word leaves end on the terminator and would pass that test, hence v.empty(). The
            // range is written as a negated "inside" test so that "nan", which compares false with
            // everything, is refused too.
            if (v.empty() || *end != '\0' || !(exportFps >= 1.0f && exportFps <= 240.0f)) {
                error = "--fps takes frames a second from 1 to 240";
                return false;
            }
        }
        else if (a == "--orientation") {
            if (!value(orientation)) return false;
            if (orientation != "landscape" && orientation != "portrait") {
                error = "--orientation takes landscape or portrait";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            const unsigned long s = std::strtoul(v.c_str(), &end, 10);
            // strtoul accepts a minus sign and wraps the result, so "-1" would turn into a huge
            // number instead of failing; the sign is therefore tested on the text itself.
            if (v.empty() || *end != '\0' || v[0] == '-' || s > UINT32_MAX) {
                error = "--seed takes a whole number from 0 to 4294967295";
                return false;
            }
            seed = static_cast<uint32_t>(s);
        } else if (a == "--screen") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            char x = 0;
            char extra = 0;
            // The count must be exactly 3. "1920x1080" fills w, x and h and leaves nothing for
            // extra, while "1920x1080p" fills all four and is refused. "1920" alone gives 1.
            if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w <= 0 || h <= 0) {
                error = "--screen takes WIDTHxHEIGHT, for example 1920x1080";
                return false;
            }
            screenWidth = w;
            screenHeight = h;
        } else if (a == "--frame-step") {
            if (!value(v)) return false;
            char* end = nullptr;
            frameStep = std::strtof(v.c_str(), &end);
            // Zero is refused and 1 is allowed; the negated form also turns away "nan".
            if (v.empty() || *end != '\0' || !(frameStep > 0.0f && frameStep <= 1.0f)) {
                error = "--frame-step takes seconds between 0 and 1";
                return false;
            }
        } else if (a == "--frames") {
            if (!value(v)) return false;
            char* end = nullptr;
            maxFrames = std::strtol(v.c_str(), &end, 10);
            // Negative counts are refused because -1 is the field's own mark for no limit. Zero is
            // allowed and ends the loop before its first frame.
            if (v.empty() || *end != '\0' || maxFrames < 0) {
                error = "--frames takes a whole number";
                return false;
            }
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    // Tested after the loop so that --export may stand before or after --replay.
    if (!exportDir.empty() && replayPath.empty()) {
        error = "--export needs --replay";
        return false;
    }
    return true;
}

}  // namespace crashtest
