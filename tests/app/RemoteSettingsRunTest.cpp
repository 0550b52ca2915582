// The game launched against a remote-settings server whose answer cannot be
// used: the game runs on with every remote setting at its default.
#include <string>

#include "tests/net/LoopbackServer.h"
#include "tests/support/GameAssetsWith.h"
#include "tests/support/ProgramRunTest.h"

namespace {

using RemoteSettingsRunTest = ProgramRunTest;

TEST_F(RemoteSettingsRunTest, ANumberOutOfRangeInTheAnswerKeepsTheDefaultsAndTheGameRuns) {
    engine::LoopbackServer server;
    server.routes().Get("/remote.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"ShowAds": 1e309})", "application/json");
    });
    server.routes().set_keep_alive_max_count(1);
    ASSERT_TRUE(server.Start());
    assetsDir = GameAssetsWith(dir, {{"settings.json", GameSettingsWithRemote(server.Url("/remote.json"))}});
    // The launch scene moves on to the main menu, the answer arriving on the way.
    const auto r = Run("until scene menu 10\nwait 1\n");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("[RemoteSettings] the document from " + server.Url("/remote.json") + " is not JSON"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("number overflow parsing '1e309'"), std::string::npos) << r.out;
}

}  // namespace
