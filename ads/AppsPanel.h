#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/services/XmlDocument.h"
#include "platform/ui/RectTransform.h"

// The more-games panel: each time it is shown it downloads the maker's list
// of apps (XML: "document" with one "row" per app, whose first two "string"
// elements are the store link and the icon's address), rebuilds its items
// from the item template, one per app other than this game, and asks a probe
// page whether the device is online. Offline, or when the list cannot be
// read, the no-internet message shows over the panel.
class AppsPanel : public engine::Component {
public:
    // The list's address; empty in the scene: settings "/promotion/moreGamesUrl".
    std::string configUrl;
    std::string appTemplate;                      // prefab of one item, with an AppItemScript
    engine::Ref<engine::Object> noInternetPanel;  // the no-internet message
    engine::Ref<engine::RectTransform> layoutParent;  // holds the items
    engine::XmlDocument xmlDoc;                       // the last list downloaded
    glm::vec2 layoutParentOriginalPosition{0.0f};      // where the list starts
    std::vector<std::map<std::string, std::string>> allTextDic;  // "storeLink" and "iconLink" of each row read

    // Rows past this many are left out: a list is never allowed to flood the panel.
    static constexpr size_t kMaxApps = 100;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Empties the list and downloads it again.
    void Refresh();
    // Reads xmlDoc's rows and makes an item of each; stops at a broken row,
    // keeping the items before it.
    std::vector<std::map<std::string, std::string>> parseFile();
    // Makes one item for a row.
    void CreateApp(const std::map<std::string, std::string>& dic);

private:
    engine::Sequence checkInternetConnection();
    engine::Sequence LoadConfig();
    // The two lines a finished download of the list logs, its text in the second.
    static void LogDownloaded(const std::string& text);
    // A "string" element's value: its text as written, entities kept.
    static std::string StringValue(const engine::XmlElement& element);
};
