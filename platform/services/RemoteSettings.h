#pragma once

#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/net/HttpRequest.h"

namespace engine {

// Strings and booleans by key, set from a JSON object of keys fetched from the
// address at settings "/remoteSettings/url" when the game starts. Until the
// document arrives, when there is no address, when the fetch fails and when
// the document is not a JSON object (or nests deeper than
// InputLimits::kJsonDepth), every read returns its default; a key
// whose value has another type reads as its default too (logged once per key).
// The document is parsed on the download's worker thread, so a large or deeply
// nested one never holds up a frame. Main thread only.
class RemoteSettings : public EngineSystem {
public:
    // The remote settings of the world; added to it on first use.
    static RemoteSettings& Get();

    // Starts the fetch; once the settings file is loaded, at the start of the
    // game. Without an address it only logs that the defaults stay.
    static void FetchAtStart();

    static std::string GetString(const std::string& key, const std::string& fallback);
    static bool GetBool(const std::string& key, bool fallback);

    // True once a usable document has arrived.
    bool arrived() const { return arrived_; }

    SystemOrder order() const override { return SystemOrder::RemoteSettings; }
    // Takes the parsed document in once its download is done.
    void BeginFrame() override;
    // Takes a downloaded body in (source names it in the log): a JSON object
    // of keys becomes the settings; anything else leaves the defaults.
    void TakeDocument(const std::string& body, const std::string& source);

private:
    // A downloaded document as the worker thread parsed it.
    struct Parsed {
        nlohmann::json document;  // an object of keys when problem is empty
        std::string problem;      // why it is not usable: "is not JSON (...)"
    };
    // Runs on the worker thread.
    static Parsed Parse(const std::string& body);
    // The settings from a parsed document, or the defaults kept with the reason logged.
    void Take(Parsed parsed, const std::string& source);

    // The value of key when it has the expected type; nullptr otherwise.
    const nlohmann::json* Find(const std::string& key, nlohmann::json::value_t expected, const char* typeName);

    std::shared_ptr<HttpRequest> request_;
    std::shared_ptr<Parsed> parsed_;  // filled by the worker before request_ is done
    nlohmann::json values_ = nlohmann::json::object();
    std::set<std::string> wrongTypeLogged_;
    bool arrived_ = false;
};

}  // namespace engine
