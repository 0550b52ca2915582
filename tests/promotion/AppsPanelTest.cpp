// The more-games panel on its prefab against a real server on loopback: the
// list it downloads each time it opens, the items it makes of it, their
// icons and store pages, and the no-internet message.
#include "ads/AppsPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AppItemScript.h"
#include "ads/StorePages.h"
#include "platform/core/Object.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIImage.h"
#include "tests/net/SilentListener.h"
#include "tests/promotion/PromotionFixture.h"

namespace {

class AppsPanelTest : public PromotionFixture {
protected:
    // The panel on a canvas, its list and probe on the loopback server; hidden until Open.
    void MakePanel() { MakePanel(server.Url("/games.xml"), server.Url("/probe")); }
    void MakePanel(const std::string& listUrl, const std::string& probeUrl) {
        engine::Settings::Set("/promotion/moreGamesUrl", listUrl);
        engine::Settings::Set("/promotion/probeUrl", probeUrl);
        Serve("/probe", {""});
        engine::Object* canvas = engine::Object::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        panel_ = engine::SceneBuilder::Instantiate("ui/AppsPanel", &canvas->transform());
        EXPECT_NE(panel_, nullptr);
        Frames(1);
    }
    // Opens the panel and runs until its list and icons are in (or the message is up).
    void OpenAndLoad(size_t iconsExpected) {
        panel_->SetActive(true);
        ASSERT_TRUE(engine::FrameUntil([&] {
            return NoInternet() || (Hits("/games.xml") > 0 && IconsLoaded() >= iconsExpected && Settled());
        }));
        Frames(3);  // what is still to come for the probe and the icons that fail
    }
    static bool NoInternet() { return engine::Object::Find("/Canvas/AppsPanel/Card/NoInternet")->activeSelf(); }
    // The items that stay, in order.
    static std::vector<AppItemScript*> Items() {
        std::vector<AppItemScript*> items;
        for (engine::Transform* child : engine::Object::Find("/Canvas/AppsPanel/Card/View/Apps")->transform().children()) {
            if (!child->object().destroyPending()) items.push_back(child->object().GetComponent<AppItemScript>());
        }
        return items;
    }
    static std::vector<std::string> StoreLinks() {
        std::vector<std::string> links;
        for (AppItemScript* item : Items()) links.push_back(item->storeLink);
        return links;
    }
    // Items whose icon is a downloaded picture (6 pixels wide, as served).
    static size_t IconsLoaded() {
        size_t n = 0;
        for (AppItemScript* item : Items()) n += item->icon->sprite && item->icon->sprite->width() == 6;
        return n;
    }
    bool Settled() { return engine::HttpClient::Get().pendingCount() == 0; }

    static std::string Row(const std::string& store, const std::string& icon) {
        return "<row><string>" + store + "</string><string>" + icon + "</string></row>";
    }
    std::string Icon(const std::string& name) { return server.Url("/icons/" + name + ".png"); }
    static std::string List(const std::string& rows) { return "<?xml version=\"1.0\"?><document>" + rows + "</document>"; }

    engine::Object* panel_ = nullptr;
};

TEST_F(AppsPanelTest, TheListMakesOneItemPerAppWithItsIconAndLeavesThisGameOut) {
    for (const char* name : {"a", "b", "c"}) Serve(std::string("/icons/") + name + ".png", Picture(6, 50));
    const std::string ownPage = StorePages::AppPage(StorePages::CompanyId(), StorePages::ProductId());
    Serve("/games.xml", {List(Row(ownPage, Icon("own")) + Row("https://store.example/a", Icon("a")) +
                              Row("https://store.example/b", Icon("b")) + Row("https://store.example/c", Icon("c")))});
    MakePanel();
    OpenAndLoad(3);

    const std::vector<std::string> expected = {"https://store.example/a", "https://store.example/b", "https://store.example/c"};
    EXPECT_EQ(StoreLinks(), expected) << "this game's own page is left out, the others keep their order";
    EXPECT_EQ(IconsLoaded(), 3u);
    EXPECT_FALSE(NoInternet());
    EXPECT_EQ(Lines("error == null"), 1) << "the probe answered";

    Click("/Canvas/AppsPanel/Card/View/Apps/App[1]");
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://store.example/b"}) << "the second item that stays";
    EXPECT_EQ(Events("MORE CRASHTESTS: ON-APP CLICK"), 1);
}

// Rows as written in the list, and the store links of the items they make.
TEST_F(AppsPanelTest, RowsAreReadAsWrittenAndABrokenRowEndsTheList) {
    struct Case {
        const char* what;
        std::string rows;
        std::vector<std::string> links;
        const char* logged;  // a line the panel writes; "" for none
    };
    const Case cases[] = {
        {"a third string is ignored", "<row><string>https://store.example/x</string><string>icon</string><string>https://other</string></row>",
         {"https://store.example/x"}, ""},
        {"an escaped ampersand stays as written", Row("https://store.example/a?id=1&amp;ref=menu", "icon"),
         {"https://store.example/a?id=1&amp;ref=menu"}, ""},
        {"a row with one string stops the list after the rows before it",
         Row("https://store.example/1", "icon") + "<row><string>https://store.example/broken</string></row>" +
             Row("https://store.example/3", "icon"),
         {"https://store.example/1"}, "[AppsPanel] row 2 of the list has 1 \"string\" elements"},
        {"no rows at all", "", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartWorld();
        Serve("/games.xml", {List(c.rows)});
        MakePanel();
        OpenAndLoad(0);
        EXPECT_EQ(StoreLinks(), c.links);
        if (*c.logged) {
            EXPECT_EQ(LinesStarting(c.logged), 1);
        }
        EXPECT_FALSE(NoInternet());
        GameWorldTest::TearDown();
    }
}

TEST_F(AppsPanelTest, AMissingIconLeavesTheItemWithItsPlaceholder) {
    Serve("/icons/a.png", Picture(6, 50));
    Serve("/icons/junk.png", {"not a picture", 200, "image/png"});
    Serve("/games.xml", {List(Row("https://store.example/a", Icon("a")) + Row("https://store.example/gone", Icon("gone")) +
                              Row("https://store.example/junk", Icon("junk")))});
    MakePanel();
    OpenAndLoad(1);
    const std::shared_ptr<engine::Sprite> placeholder = engine::Sprite::Named("icon_car");
    ASSERT_EQ(Items().size(), 3u) << "every app stays listed";
    EXPECT_EQ(Items()[0]->icon->sprite->width(), 6);
    EXPECT_EQ(Items()[1]->icon->sprite, placeholder) << "404";
    EXPECT_EQ(Items()[2]->icon->sprite, placeholder) << "no picture";
}

// Whatever keeps the list from arriving leaves the panel empty with the
// no-internet message over it, and every frame runs meanwhile.
TEST_F(AppsPanelTest, OfflineOrUnreadableTheListStaysEmptyUnderTheMessage) {
    engine::SilentListener silent;
    const std::string down = "http://127.0.0.1:" + std::to_string(engine::SilentListener::UnusedPort());
    struct Case {
        const char* what;
        std::string listUrl;
        std::string probeUrl;
    };
    const Case cases[] = {
        {"offline: neither the probe nor the list answers", down + "/games.xml", down + "/probe"},
        {"the list's server never answers", silent.Url("/games.xml"), server.Url("/probe")},
        {"malformed XML", server.Url("/malformed.xml"), server.Url("/probe")},
        {"not XML at all", server.Url("/garbage.xml"), server.Url("/probe")},
        {"XML of something else", server.Url("/other.xml"), server.Url("/probe")},
        {"an error status", server.Url("/missing.xml"), server.Url("/probe")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartWorld();
        Serve("/malformed.xml", {"<document><row><string>https://store.example/a</string>"});
        Serve("/garbage.xml", {"{\"json\": true}"});
        Serve("/other.xml", {"<rss><row><string>a</string><string>b</string></row></rss>"});
        MakePanel(c.listUrl, c.probeUrl);
        panel_->SetActive(true);
        int frames = 0;
        ASSERT_TRUE(engine::FrameUntil([&] {
            ++frames;
            return NoInternet();
        }));
        EXPECT_GT(frames, 1) << "the download never held up a frame";
        EXPECT_TRUE(Items().empty());
        GameWorldTest::TearDown();
    }
}

// The lines a finished download logs, in order, from "loadconfig no error" on.
std::vector<std::string> LinesFromLoadConfig() {
    const std::vector<std::string>& lines = engine::Log::Captured();
    const auto from = std::find(lines.begin(), lines.end(), "loadconfig no error");
    std::vector<std::string> after(from, lines.end());
    std::erase_if(after, [](const std::string& l) {
        return !l.starts_with("loadconfig") && !l.starts_with("THIS IS THE XML") && !l.starts_with("[XmlDocument]");
    });
    return after;
}

TEST_F(AppsPanelTest, EveryDownloadEndedLogsItsTextOnceThenWhyItIsNoList) {
    const std::string list = List(Row("https://store.example/a", Icon("a")));
    const std::string broken = "<document><row>";
    struct Case {
        const char* what;
        std::string path;
        std::vector<std::string> logged;  // after "loadconfig no error"
    };
    const std::vector<Case> cases = {
        {"a list", "/games.xml", {"THIS IS THE XML: " + list}},
        {"a broken list", "/broken.xml",
         {"THIS IS THE XML: " + broken,
          "[XmlDocument] " + server.Url("/broken.xml") + " is not XML: byte 14: Start-end tags mismatch"}},
        {"an error status, whose text is empty", "/missing.xml",
         {"THIS IS THE XML: ",
          "[XmlDocument] " + server.Url("/missing.xml") + " is not XML: byte 0: No document element found"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartWorld();
        Serve("/games.xml", {list});
        Serve("/broken.xml", {broken});
        MakePanel(server.Url(c.path), server.Url("/probe"));
        panel_->SetActive(true);
        ASSERT_TRUE(engine::FrameUntil([&] { return NoInternet() || !Items().empty(); }));
        std::vector<std::string> expected = {"loadconfig no error"};
        expected.insert(expected.end(), c.logged.begin(), c.logged.end());
        EXPECT_EQ(LinesFromLoadConfig(), expected);
        GameWorldTest::TearDown();
    }
}

TEST_F(AppsPanelTest, AListThatArrivesAfterThePanelIsHiddenIsNeitherLoggedNorRead) {
    Serve("/games.xml", {List(Row("https://store.example/a", Icon("a"))), 200, "text/xml", 300});
    MakePanel();
    panel_->SetActive(true);
    Frames(2);
    panel_->SetActive(false);
    ASSERT_TRUE(engine::FrameUntil([&] { return Hits("/games.xml") == 1 && Settled(); }));
    Frames(2);
    EXPECT_EQ(LinesStarting("loadconfig no error"), 0);
    EXPECT_EQ(LinesStarting("THIS IS THE XML"), 0);
    EXPECT_TRUE(Items().empty());
}

TEST_F(AppsPanelTest, EachShowingDownloadsTheListAgainAndBuildsItOnce) {
    Serve("/icons/a.png", Picture(6, 50));
    Serve("/games.xml", {List(Row("https://store.example/a", Icon("a")) + Row("https://store.example/b", Icon("a")))});
    MakePanel();
    OpenAndLoad(2);
    panel_->SetActive(false);
    Frames(1);
    OpenAndLoad(2);
    EXPECT_EQ(Items().size(), 2u) << "the old items went before the new ones came";
    EXPECT_EQ(Hits("/games.xml"), 2);
    EXPECT_EQ(Hits("/probe"), 2);
    EXPECT_EQ(LinesStarting("layourParent childcount: 2"), 1) << "the second showing found the first one's items";
}

TEST_F(AppsPanelTest, AStoreLinkOfAnotherSchemeIsRefusedWithALogLine) {
    Serve("/games.xml", {List(Row("javascript:alert(1)", "icon") + Row("file:///etc/passwd", "icon"))});
    MakePanel();
    OpenAndLoad(0);
    ASSERT_EQ(Items().size(), 2u);
    Click("/Canvas/AppsPanel/Card/View/Apps/App[0]");
    Click("/Canvas/AppsPanel/Card/View/Apps/App[1]");
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(LinesStarting("[WebLinks] refused to open \"javascript:alert(1)\""), 1);
    EXPECT_EQ(LinesStarting("[WebLinks] refused to open \"file:///etc/passwd\""), 1);
}

}  // namespace
