// An XML document as the game downloads one (the remote configuration, the
// more-games list): parsed through the game's XML layer, then every element
// read the ways a reader of those documents reads it.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzWorld.h"
#include "platform/services/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld::Start();
    FuzzWorld::Fresh();
    const engine::XmlDocument document =
        engine::XmlDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xml");
    if (!document.ok()) return 0;
    const engine::XmlElement root = document.root();
    root.text();
    root.outerXml();
    // The remote configuration: the game's own element under the root, four texts in it.
    const engine::XmlElement game = root.child("CarCrashTest");
    for (const char* value : {"FeatureImgLink", "FeatureAppLink", "appLink", "imgUrl"}) game.child(value).text();
    // The more-games list: rows of strings, each kept as written.
    for (const engine::XmlElement& row : root.children("row")) {
        for (const engine::XmlElement& value : row.children("string")) {
            value.outerXml();
            value.attribute("lang", "en");
        }
    }
    // Every element, without recursion here: a deep document must only test the layer's own walks.
    std::vector<engine::XmlElement> pending{root};
    while (!pending.empty()) {
        const engine::XmlElement element = pending.back();
        pending.pop_back();
        element.name();
        element.attribute("name");
        element.child("string");
        for (const engine::XmlElement& child : element.children()) pending.push_back(child);
    }
    return 0;
}
