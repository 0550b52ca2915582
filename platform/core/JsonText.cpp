#include "platform/core/JsonText.h"

#include <algorithm>
#include <vector>

#include "platform/core/InputLimits.h"

namespace engine {
namespace {

using nlohmann::json;

// Follows the parser through the document so that an error can name the JSON
// path it happened at, and stops it at the depth limit before anything walks
// the document recursively.
class PathTracker {
public:
    struct TooDeep {};

    bool Event(int /*depth*/, json::parse_event_t event, const json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                // Checked before the value counts, so that the path names the container refused.
                if (frames_.size() >= static_cast<size_t>(InputLimits::kJsonDepth)) throw TooDeep{};
                BeginValue();
                frames_.push_back({event == json::parse_event_t::array_start, 0, {}});
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                frames_.pop_back();
                break;
            case json::parse_event_t::key:
                frames_.back().key = parsed.get<std::string>();
                break;
            case json::parse_event_t::value:
                BeginValue();
                break;
        }
        return true;
    }

    // The path of the value being read: in an array, the element after the
    // last one begun unless that one is still open.
    std::string Path() const {
        std::string path;
        for (size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            const bool open = i + 1 < frames_.size();
            path += "/" + (f.isArray ? std::to_string(open ? f.begun - 1 : f.begun) : f.key);
        }
        return path.empty() ? "/" : path;
    }

private:
    struct Frame {
        bool isArray;
        size_t begun;  // elements of an array begun so far
        std::string key;
    };

    void BeginValue() {
        if (!frames_.empty() && frames_.back().isArray) ++frames_.back().begun;
    }

    std::vector<Frame> frames_;
};

// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." -> the reason only.
std::string Reason(const json::exception& e) {
    std::string what = e.what();
    if (const size_t colon = what.find(": "); colon != std::string::npos) return what.substr(colon + 2);
    if (const size_t bracket = what.find("] "); bracket != std::string::npos) return what.substr(bracket + 2);
    return what;
}

}  // namespace

bool JsonText::Parse(const std::string& text, const std::string& label, nlohmann::json& out, std::string& error) {
    PathTracker tracker;
    const json::parser_callback_t callback = [&tracker](int depth, json::parse_event_t event, json& parsed) {
        return tracker.Event(depth, event, parsed);
    };
    try {
        out = json::parse(text, callback, true, true);
        return true;
    } catch (const json::parse_error& e) {
        const size_t byte = std::min(static_cast<size_t>(e.byte), text.size());
        const long line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(byte > 0 ? byte - 1 : 0), '\n');
        error = label + ": line " + std::to_string(line) + ": " + Reason(e);
    } catch (const json::exception& e) {
        error = label + ": " + tracker.Path() + ": " + Reason(e);
    } catch (const PathTracker::TooDeep&) {
        error = label + ": " + tracker.Path() + ": nested deeper than " + std::to_string(InputLimits::kJsonDepth) +
                " levels of objects and arrays";
    }
    out = json();
    return false;
}

}  // namespace engine
