#include "ads/AppsPanel.h"

#include <memory>

#include "ads/AppItemScript.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/TypeRegistry.h"

using engine::Log;

REGISTER_COMPONENT(AppsPanel) {
    type.Field("configUrl", &AppsPanel::configUrl)
        .Field("appTemplate", &AppsPanel::appTemplate)
        .Field("noInternetPanel", &AppsPanel::noInternetPanel)
        .Field("layoutParent", &AppsPanel::layoutParent)
        .Method("Refresh", &AppsPanel::Refresh);
}

void AppsPanel::Awake() {
    if (configUrl.empty()) configUrl = engine::Settings::GetString("/promotion/moreGamesUrl", "");
    if (layoutParent) layoutParentOriginalPosition = layoutParent->anchoredPosition;
}

void AppsPanel::Start() {
    if (configUrl.empty()) Log::Line("!!! MISSING CONFIG LINK");
}

void AppsPanel::OnEnable() { Refresh(); }

// A hidden panel stops its downloads; the next showing starts them afresh.
void AppsPanel::OnDisable() { StopAllSequences(); }

void AppsPanel::Refresh() {
    StopAllSequences();
    allTextDic.clear();
    if (layoutParent) {
        engine::Transform& items = layoutParent->gameObject().transform();
        Log::Line("layourParent childcount: " + std::to_string(items.childCount()));
        layoutParent->gameObject().SetActive(true);
        for (engine::Transform* item : items.children()) engine::Object::Destroy(&item->object());
        layoutParent->anchoredPosition = layoutParentOriginalPosition;
    }
    if (noInternetPanel) noInternetPanel->SetActive(false);
    StartSequence(checkInternetConnection());
    StartSequence(LoadConfig());
}

engine::Sequence AppsPanel::checkInternetConnection() {
    std::shared_ptr<engine::HttpRequest> probe =
        engine::HttpClient::Get().DownloadText(engine::Settings::GetString("/promotion/probeUrl", ""));
    auto answered = [probe] { return probe->isDone; };
    co_await engine::WaitUntil(answered);
    if (!probe->ok) {
        if (noInternetPanel) noInternetPanel->SetActive(true);
    } else {
        Log::Line("error == null");
    }
}

engine::Sequence AppsPanel::LoadConfig() {
    Log::Line("load config");
    // The downloaded text is logged and read on the network client's worker: a list of
    // the largest size takes longer than a frame to copy into the log and to parse. A
    // failed download never reaches the worker; its empty text is logged here, and the
    // reading of it made beforehand stands. A panel hidden before the list arrives has
    // stopped this sequence and let go of the reading: the worker leaves the text alone.
    auto read = std::make_shared<engine::XmlDocument>(engine::XmlDocument::Read(""));
    std::shared_ptr<engine::HttpRequest> request = engine::HttpClient::Get().DownloadText(
        configUrl, [wanted = std::weak_ptr<engine::XmlDocument>(read)](const std::string& body) {
            const std::shared_ptr<engine::XmlDocument> into = wanted.lock();
            if (!into) return;
            LogDownloaded(body);
            *into = engine::XmlDocument::Read(body);
        });
    auto arrived = [request] { return request->isDone; };
    co_await engine::WaitUntil(arrived);
    if (!request->ok) LogDownloaded(request->body);
    xmlDoc = std::move(*read);
    xmlDoc.LogProblem(configUrl);
    // Text that is no list (a failed download's empty text among it) leaves the list empty, with the message.
    if (!xmlDoc.ok() || xmlDoc.root().name() != "document") {
        if (xmlDoc.ok()) Log::Line("[AppsPanel] the list from " + configUrl + " has no root \"document\"");
        if (noInternetPanel) noInternetPanel->SetActive(true);
        co_return;
    }
    allTextDic = parseFile();
}

void AppsPanel::LogDownloaded(const std::string& text) {
    Log::Line("loadconfig no error");
    Log::Line("THIS IS THE XML: " + text);
}

std::string AppsPanel::StringValue(const engine::XmlElement& element) {
    std::string text = element.outerXml();
    for (const std::string tag : {"<string>", "</string>"}) {
        for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag)) text.erase(at, tag.size());
    }
    return text;
}

std::vector<std::map<std::string, std::string>> AppsPanel::parseFile() {
    std::vector<std::map<std::string, std::string>> rows;
    const std::vector<engine::XmlElement> found = xmlDoc.root().children("row", kMaxApps + 1);
    for (size_t i = 0; i < found.size(); ++i) {
        if (rows.size() == kMaxApps) {
            Log::Line("[AppsPanel] the list has more than " + std::to_string(kMaxApps) + " apps; the rest are left out");
            break;
        }
        const std::vector<engine::XmlElement> strings = found[i].children("string");
        if (strings.size() < 2) {
            Log::Line("[AppsPanel] row " + std::to_string(i + 1) + " of the list has " + std::to_string(strings.size()) +
                      " \"string\" elements, not a store link and an icon; the list stops there");
            break;
        }
        std::map<std::string, std::string> row = {{"storeLink", StringValue(strings[0])},
                                                  {"iconLink", StringValue(strings[1])}};
        rows.push_back(row);
        CreateApp(row);
    }
    return rows;
}

void AppsPanel::CreateApp(const std::map<std::string, std::string>& dic) {
    if (!layoutParent) return;
    engine::Object* item = engine::SceneBuilder::Instantiate(appTemplate, &layoutParent->gameObject().transform());
    if (!item) return;
    item->transform().SetLocalScale(glm::vec3(1.0f));
    auto* script = item->GetComponent<AppItemScript>();
    if (!script) {
        Log::Line("[AppsPanel] the item template " + appTemplate + " has no AppItemScript");
        return;
    }
    script->CreateApp(dic.at("storeLink"), dic.at("iconLink"));
}
