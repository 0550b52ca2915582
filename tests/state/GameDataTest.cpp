/*
 * Checks the player's saved progress and the loading of promoted app images. The progress calls
 * are static and work straight on the preferences store, so each test opens a store of its own
 * before using them. The image tests instead add a GameData component to the world, hand it an
 * image address on a local server and a link, and run frames until the download has had time to
 * finish. The server counts the requests, which shows how often the component tried. The last test
 * opens a stored preferences file and reads it with the same calls.
 */
#include <gtest/gtest.h>


#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "state/GameData.h"
#include "tests/net/LoopbackServer.h"

namespace {

using engine::PlayerPrefs;
using engine::World;

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the file name, so tests running side by side do not
        // share a store.
        path = std::filesystem::temp_directory_path() /
               ("crashtest-gamedata-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db");
        // A run that was cut short may have left its file behind, and old values would spoil the
        // checks of defaults.
        std::filesystem::remove(path);
        PlayerPrefs::Open(path.string());
    }
    void TearDown() override {
        // The world is emptied while the store is still open, and the file is deleted only after
        // the store is closed.
        World::Get().Reset();
        PlayerPrefs::Close();
        std::filesystem::remove(path);
    }
    std::filesystem::path path;
};

TEST_F(GameDataTest, FreshInstallReadsEveryDefault) {
    EXPECT_EQ(GameData::GetLevelsPassedCount(), 0);
    EXPECT_EQ(GameData::LastLoadedLevelID(), "1");
    EXPECT_EQ(GameData::SuccessfullyPassedLevelCounter(), 0);
    for (int level = 1; level <= 15; ++level) {
        SCOPED_TRACE(level);
        EXPECT_FALSE(GameData::IsLevelPassed(std::to_string(level)));
    }
    // A default written by a mere read would later look like a value the player had saved.
    EXPECT_TRUE(PlayerPrefs::All().empty()) << "reading defaults writes nothing";
}

TEST_F(GameDataTest, PassingALevelTwiceCountsOnceUnderItsOwnKey) {
    GameData::SetLevelPassed("10");
    GameData::SetLevelPassed("10");
    GameData::SetLevelPassed("3");
    EXPECT_EQ(GameData::GetLevelsPassedCount(), 2);
    EXPECT_TRUE(GameData::IsLevelPassed("10"));
    EXPECT_FALSE(GameData::IsLevelPassed("1")) << "level 1 is not level 10 without its zero";
    // The level's id is appended whole to the key, which keeps 1 and 10 apart. Three calls leave a
    // count of 2 because the second one for level 10 finds its key already set. Entries are
    // compared in the text order of their keys, so 10 comes before 3.
    const std::vector<PlayerPrefs::Entry> expected = {
        {"IsLevelPassed10", "int", "1"}, {"IsLevelPassed3", "int", "1"}, {"LevelPassedCount", "int", "2"}};
    EXPECT_EQ(PlayerPrefs::All(), expected);
}

TEST_F(GameDataTest, CountersAndLastLevelPersistThroughTheStore) {
    GameData::IncrementSuccessfullyPassedLevelCounter();
    GameData::IncrementSuccessfullyPassedLevelCounter();
    GameData::SetLastLoadedLevelID("7");
    // Reopening the same path makes the checks read what reached the file.
    PlayerPrefs::Close();
    PlayerPrefs::Open(path.string());
    EXPECT_EQ(GameData::SuccessfullyPassedLevelCounter(), 2);
    EXPECT_EQ(GameData::LastLoadedLevelID(), "7");
}

// A loopback server with a tiny PNG at /ok.png and a failing /missing.png.
class ImageServer {
public:
    // The handlers capture this, so the object must stay where it was built for as long as the
    // server runs. The start is checked with EXPECT because ASSERT returns from the function,
    // which a constructor does not allow.
    ImageServer() {
        server.routes().Get("/ok.png", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(Png(), "image/png");
        });
        server.routes().Get("/missing.png", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = 404;
        });
        EXPECT_TRUE(server.Start());
    }
    std::string Url(const std::string& path) const { return server.Url(path); }

    // A 2x2 red PNG.
    static std::string Png() {
        static const unsigned char bytes[] = {
            0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
            0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xFD, 0xD4, 0x9A, 0x73, 0x00,
            0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x44, 0x0C, 0x10,
            0x0A, 0x00, 0x1F, 0xEE, 0x03, 0xFD, 0x8B, 0x5F, 0x14, 0xD4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E,
            0x44, 0xAE, 0x42, 0x60, 0x82};
        // The length is passed because the data contains zero bytes; without it the string would
        // end at the first of them.
        return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }

    engine::LoopbackServer server;
    // Raised by the server while it answers requests and read by the test, hence atomic.
    std::atomic<int> hits{0};
};

// Runs frames of real time until done() or the limit, sleeping a little so
// that the loopback server can answer.
template <typename F>
void RunFrames(double seconds, F done) {
    const double end = engine::Time::realtimeSinceStartup() + seconds;
    // The condition is checked before each frame, so one that already holds runs none. Reaching
    // the limit is not reported; the caller has to check the outcome.
    while (engine::Time::realtimeSinceStartup() < end && !done()) {
        World::Get().Frame(0.05f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

TEST_F(GameDataTest, FailingImageKeepsTheLinkAndRetriesEveryFiveRealSeconds) {
    ImageServer server;
    GameData* data = engine::Object::Create("GameData")->AddComponent<GameData>();
    engine::Time::SetTimeScale(0.0f);  // the retry wait is real time: a paused game still retries
    data->SetFreeAppConfig(server.Url("/missing.png"), "https://store.example/app?id=free");
    EXPECT_EQ(data->FreeAppLink, "https://store.example/app?id=free") << "the link is set at once";
    // The window ends well between the third try at 10 s and a fourth at 15 s, so small delays do
    // not change the count.
    RunFrames(12.4, [] { return false; });
    EXPECT_EQ(data->GetFreeAppSprite(), nullptr);
    EXPECT_EQ(server.hits.load(), 3) << "tries at 0, 5 and 10 seconds";
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(GameDataTest, TwoSettersRacingKeepTheFirstImageAndTheLaterLink) {
    ImageServer server;
    GameData* data = engine::Object::Create("GameData")->AddComponent<GameData>();
    data->SetFeatureAppConfig(server.Url("/ok.png"), "first-link");
    // Comes before any frame has run, so the first request cannot have delivered its image yet.
    data->SetFeatureAppConfig(server.Url("/ok.png"), "second-link");
    RunFrames(3.0, [&] { return data->GetFeatureAppSprite() != nullptr; });
    auto first = data->GetFeatureAppSprite();
    ASSERT_NE(first, nullptr);
    // Eleven seconds span two retry waits of five seconds, so a download that kept repeating would
    // raise the count above 2.
    RunFrames(11.0, [] { return false; });
    EXPECT_EQ(data->GetFeatureAppSprite(), first) << "a later image never replaces the first";
    EXPECT_EQ(data->FeatureAppLink, "second-link");
    EXPECT_EQ(server.hits.load(), 2) << "both downloads ran once; neither repeats after the image arrived";
    EXPECT_EQ(data->GetFreeAppSprite(), nullptr);
}

}  // namespace

namespace {

// A preferences file saved by the first release of the game: key names and
// types are the saved format, so this build must read every value back.
TEST(SavedFormatTest, PreferencesOfAnEarlierReleaseReadBack) {
    // Works on a copy so that opening the store cannot alter the test data. There is no fixture
    // here, so the test closes and removes the copy itself.
    const auto copy = std::filesystem::temp_directory_path() / "crashtest-earlier-release.db";
    std::filesystem::copy_file(std::string(CRASHTEST_TEST_DATA) + "/prefs-from-first-release.db", copy,
                               std::filesystem::copy_options::overwrite_existing);
    PlayerPrefs::Open(copy.string());
    EXPECT_EQ(PlayerPrefs::GetString("carName"), "sports");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("HeadOnCrashSpeed"), 147.9f);
    EXPECT_EQ(PlayerPrefs::GetInt("CrashTestWallMaxSpeed"), 133);
    EXPECT_EQ(GameData::GetLevelsPassedCount(), 2);
    EXPECT_TRUE(GameData::IsLevelPassed("10"));
    EXPECT_TRUE(GameData::IsLevelPassed("1"));
    EXPECT_FALSE(GameData::IsLevelPassed("2"));
    EXPECT_EQ(GameData::LastLoadedLevelID(), "10");
    // The fallback differs from the expected value here and for MusicVolume below (20 against 35),
    // so a missing key fails the check.
    EXPECT_EQ(PlayerPrefs::GetInt("FirstLaunch", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Maneken"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("MusicVolume", 20), 35);
    EXPECT_EQ(PlayerPrefs::GetString("sports_DrivetrainMode"), "RWD");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sports_MaximumSpeed"), 245.5f);
    PlayerPrefs::Close();
    std::filesystem::remove(copy);
}

}  // namespace
