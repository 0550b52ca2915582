#include "platform/services/RemoteSettings.h"

#include <string_view>

#include "platform/core/InputLimits.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/net/HttpClient.h"

namespace engine {
namespace {

// A value for a log line: a short scalar as JSON with its kind, or only the kind.
std::string Shown(const nlohmann::json& value) {
    if (value.is_null()) return "null";
    if (value.is_structured()) return std::string("an ") + value.type_name();
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Text of up to 60 bytes is kept whole; 61 or more becomes 57 bytes and three dots, 60 again.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text + " (a " + value.type_name() + ")";
}

// True when the objects and arrays of a JSON text nest deeper than limit,
// found in one pass without building anything: brackets inside strings do not
// count. Where the text is not JSON the parser stops at the first fault, and
// up to there it sees the same nesting as this count.
bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

RemoteSettings& RemoteSettings::Get() {
    World& world = World::Get();
    if (auto* existing = world.GetSystem<RemoteSettings>()) return *existing;
    auto made = std::make_unique<RemoteSettings>();
    RemoteSettings* settings = made.get();
    world.AddSystem(std::move(made));
    return *settings;
}

void RemoteSettings::FetchAtStart() {
    const std::string url = Settings::GetString("/remoteSettings/url", "");
    if (url.empty()) {
        Log::Line("[RemoteSettings] no address at /remoteSettings/url; every remote setting keeps its default");
        Get();
        return;
    }
    // The client's place in the frame comes before these settings': they see the answer in the frame it arrives.
    auto parsed = std::make_shared<Parsed>();
    auto request = HttpClient::Get().DownloadText(url, [parsed](const std::string& body) { *parsed = Parse(body); });
    RemoteSettings& self = Get();
    self.request_ = std::move(request);
    self.parsed_ = std::move(parsed);
}

RemoteSettings::Parsed RemoteSettings::Parse(const std::string& body) {
    Parsed parsed;
    // Refused before parsing: a body of the largest size nested all the way
    // down would grow to hundreds of megabytes and take as long to free.
    if (NestsDeeperThan(body, InputLimits::kJsonDepth)) {
        parsed.problem = "is nested deeper than " + std::to_string(InputLimits::kJsonDepth) +
                         " levels of objects and arrays";
        return parsed;
    }
    try {
        parsed.document = nlohmann::json::parse(body);
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number out of range
        parsed.problem = std::string("is not JSON (") + e.what() + ")";
        return parsed;
    }
    if (!parsed.document.is_object()) {
        parsed.problem = std::string("is a JSON ") + parsed.document.type_name() + ", not an object of keys";
        // Let go of it here: a large tree takes long to free as well.
        parsed.document = nullptr;
    }
    return parsed;
}

void RemoteSettings::BeginFrame() {
    if (!request_ || !request_->isDone) return;
    const std::shared_ptr<HttpRequest> request = std::move(request_);
    const std::shared_ptr<Parsed> parsed = std::move(parsed_);
    // A failed download is logged by the client; the defaults simply stay.
    if (!request->ok) return;
    Take(std::move(*parsed), request->url);
}

void RemoteSettings::TakeDocument(const std::string& body, const std::string& source) { Take(Parse(body), source); }

void RemoteSettings::Take(Parsed parsed, const std::string& source) {
    if (!parsed.problem.empty()) {
        Log::Line("[RemoteSettings] the document from " + source + " " + parsed.problem +
                  "; every remote setting keeps its default");
        return;
    }
    values_ = std::move(parsed.document);
    arrived_ = true;
    Log::Line("[RemoteSettings] " + std::to_string(values_.size()) + " values from " + source);
}

// The pointer leads into values_ and is good only until a new document replaces it, so the getters
// copy the value at once. Types must match exactly, with no conversion: for {"x": "true"},
// GetBool("x", false) logs that x is a string and returns false.
const nlohmann::json* RemoteSettings::Find(const std::string& key, nlohmann::json::value_t expected,
                                           const char* typeName) {
    const auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (it->type() == expected) return &*it;
    // insert reports true only for a key not yet in the set, which limits the log to one line per
    // key even if the key is read every frame.
    if (wrongTypeLogged_.insert(key).second) {
        Log::Line("[RemoteSettings] \"" + key + "\" is " + Shown(*it) + ", not a " + typeName + "; it reads as its default");
    }
    return nullptr;
}

std::string RemoteSettings::GetString(const std::string& key, const std::string& fallback) {
    const nlohmann::json* v = Get().Find(key, nlohmann::json::value_t::string, "string");
    return v ? v->get<std::string>() : fallback;
}

bool RemoteSettings::GetBool(const std::string& key, bool fallback) {
    const nlohmann::json* v = Get().Find(key, nlohmann::json::value_t::boolean, "boolean");
    return v ? v->get<bool>() : fallback;
}

}  // namespace engine
