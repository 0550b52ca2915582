#include "platform/services/WebLinks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "tests/net/FrameUntil.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Puts a fake xdg-open first on PATH; it writes the arguments it gets, each
// ended by a NUL byte, to a file (renamed into place once complete).
class WebLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        wasHeadless_ = Application::isHeadless();
        dir_ = fs::temp_directory_path() / ("weblinks-test-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "bin");
        argsFile_ = (dir_ / "args").string();
        std::ofstream script(dir_ / "bin" / "xdg-open");
        script << "#!/bin/sh\n"
                  "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"" << argsFile_ << ".part\"\n"
                  "mv \"" << argsFile_ << ".part\" \"" << argsFile_ << "\"\n";
        script.close();
        fs::permissions(dir_ / "bin" / "xdg-open", fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        previousPath_ = path ? path : "";
        setenv("PATH", ((dir_ / "bin").string() + ":" + previousPath_).c_str(), 1);
    }
    void TearDown() override {
        World::Get().Reset();
        setenv("PATH", previousPath_.c_str(), 1);
        Application::SetHeadless(wasHeadless_);
        fs::remove_all(dir_);
    }

    // The arguments the fake opener got, once it has written them.
    std::vector<std::string> ArgumentsReceived() {
        EXPECT_TRUE(FrameUntil([&] { return fs::exists(argsFile_); }));
        std::ifstream in(argsFile_, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> args;
        for (size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1) {
            args.push_back(bytes.substr(start, end - start));
        }
        fs::remove(argsFile_);
        return args;
    }

    fs::path dir_;
    std::string argsFile_;
    std::string previousPath_;
    bool wasHeadless_ = false;
};

TEST_F(WebLinksTest, OnlyHttpAndHttpsAddressesAreOpened) {
    Application::SetHeadless(false);
    struct Case {
        const char* url;
        const char* reason;
    };
    const std::vector<Case> refused = {
        {"file:///etc/passwd", "only http and https addresses are opened, not file"},
        {"javascript:alert(1)", "not a web address"},
        {"mailto:someone@example.com", "not a web address"},
        {"ftp://files.example.com/car.apk", "only http and https addresses are opened, not ftp"},
        {"market://details?id=com.maker.game", "only http and https addresses are opened, not market"},
        {"", "not a web address"},
        {"http://", "not a web address"},
        {" https://example.com", "not a web address"},
        {"https://example.com/\nsecond line", "not a web address"},
        {"-https://example.com", "only http and https addresses are opened, not -https"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.url);
        Log::Clear();
        EXPECT_FALSE(WebLinks::Open(c.url));
        ASSERT_EQ(Log::Captured().size(), 1u);
        EXPECT_EQ(Log::Captured()[0].rfind("[WebLinks] refused to open \"" + std::string(c.url) + "\": " + c.reason, 0),
                  0u)
            << Log::Captured()[0];
    }
    EXPECT_TRUE(WebLinks::opened().empty());
    // Nothing was launched for any of them.
    for (int i = 0; i < 10; ++i) World::Get().Frame(1.0f / 60.0f);
    EXPECT_FALSE(fs::exists(argsFile_));
}

TEST_F(WebLinksTest, AddressReachesXdgOpenAsOneUntouchedArgument) {
    Application::SetHeadless(false);
    const std::vector<std::string> urls = {
        "https://store.example/details?id=com.crashtestlab.carcrashtest",
        "HTTP://Example.com/path with spaces/",
        R"(https://example.com/?q="double"&r='single')",
        "https://example.com/$(touch " + (dir_ / "injected").string() + ")`id`;ls|cat&",
        "https://example.com/Grüße/%20%zz",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        ASSERT_TRUE(WebLinks::Open(url));
        EXPECT_EQ(ArgumentsReceived(), std::vector<std::string>{url});
    }
    EXPECT_FALSE(fs::exists(dir_ / "injected"));
    EXPECT_EQ(WebLinks::opened(), urls);
}

TEST_F(WebLinksTest, HeadlessRunOnlyLogsAndRecords) {
    Application::SetHeadless(true);
    EXPECT_TRUE(WebLinks::Open("https://example.com/more-games"));
    EXPECT_EQ(WebLinks::opened(), std::vector<std::string>{"https://example.com/more-games"});
    EXPECT_TRUE(Log::Contains("[WebLinks] headless run, not opening https://example.com/more-games"));
    for (int i = 0; i < 10; ++i) World::Get().Frame(1.0f / 60.0f);
    EXPECT_FALSE(fs::exists(argsFile_));
}

TEST_F(WebLinksTest, RecordKeepsTheNewestAddressesOnly) {
    Application::SetHeadless(true);
    const size_t count = WebLinks::kOpenedLimit * 3 + 7;
    for (size_t i = 0; i < count; ++i) ASSERT_TRUE(WebLinks::Open("https://example.com/" + std::to_string(i)));
    const std::vector<std::string>& opened = WebLinks::opened();
    ASSERT_LE(opened.size(), WebLinks::kOpenedLimit);
    ASSERT_FALSE(opened.empty());
    for (size_t i = 0; i < opened.size(); ++i) {
        EXPECT_EQ(opened[i], "https://example.com/" + std::to_string(count - opened.size() + i));
    }
}

TEST_F(WebLinksTest, MissingOpenerIsLoggedAndNothingIsRecorded) {
    Application::SetHeadless(false);
    setenv("PATH", (dir_ / "nowhere").c_str(), 1);
    EXPECT_FALSE(WebLinks::Open("https://example.com/"));
    EXPECT_TRUE(WebLinks::opened().empty());
    EXPECT_TRUE(Log::Contains("[WebLinks] cannot start xdg-open for https://example.com/: No such file or directory"));
}

TEST_F(WebLinksTest, OpenerThatFailsIsLoggedWhenItEnds) {
    Application::SetHeadless(false);
    std::ofstream(dir_ / "bin" / "xdg-open", std::ios::trunc) << "#!/bin/sh\nexit 4\n";
    ASSERT_TRUE(WebLinks::Open("https://example.com/"));
    EXPECT_TRUE(FrameUntil([] { return Log::Contains("[WebLinks] xdg-open did not open https://example.com/ (exit code 4)"); }));
}

}  // namespace
}  // namespace engine
