/*
 * Runs the HTTP client against real local sockets and checks what a finished request reports:
 * body, picture, status, error kind and log lines. The fixture starts a fresh loopback server for
 * each test, and the client moves bytes on threads of its own while a request turns done only when
 * the test runs a frame or resets the world. Tests therefore start a download, then drive frames
 * until it is done, or hold frames back on purpose to see what happens without them. Limits come
 * from the shared settings under /net, which a test must change before it starts its request.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "tests/net/FrameUntil.h"
#include "tests/net/LoopbackServer.h"
#include "tests/net/PngBytes.h"
#include "tests/net/SilentListener.h"

namespace engine {
namespace {

// A 3 x 2 picture whose every pixel differs, so that a swapped row, column or
// channel shows.
const std::vector<uint8_t> kPixels = {
    255, 0,   0,   255, /**/ 0,  255, 0,  255, /**/ 0,   0,   255, 128,  // top row
    10,  20,  30,  255, /**/ 40, 50,  60, 0,   /**/ 200, 100, 50,  255,  // bottom row
};

// Waits without running a frame until done() holds; false after 10 real seconds.
bool WaitWithoutFrames(const std::function<bool()>& done) {
    // The condition is tested before the clock, so one that already holds returns true at once. No
    // frame may run here, because a frame would hand finished answers in and spoil what the
    // callers check afterwards.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Counts lines, not occurrences: a line that holds the fragment twice counts once. The search is
// for plain text, so dots and question marks in an address need no escaping.
size_t LinesMentioning(const std::string& fragment) {
    const auto& lines = Log::Captured();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    }));
}

// Gives each test its own server, with the shared routes in place before it starts, and a clean
// set of network settings.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings outlive a test, so limits left by an earlier one, such as a timeout of 1 s,
        // would otherwise apply here too.
        Settings::Set("/net", nlohmann::json::object());
        auto& routes = server.routes();
        routes.Get("/hello.txt", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello, crash test", "text/plain");
        });
        routes.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(PngBytes(3, 2, kPixels), "image/png");
        });
        routes.Get("/garbage.png", [](const httplib::Request&, httplib::Response& res) {
            // The content type claims a PNG while the body is HTML, so only a look at the bytes
            // themselves can tell that it is no picture.
            res.set_content("<html>this is no picture</html>", "image/png");
        });
        routes.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // 200000 bytes lie over the limit of 100000 that the failure test sets and under the
            // default of 8388608, so the same route serves both a refusal and a success.
            res.set_content(std::string(200000, 'x'), "application/octet-stream");
        });
        // No length announced: the limit must stop the body while it streams.
        routes.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                // Ends the stream even for a client that ignores its limit. Chunks of 16384 bytes
                // reach 3997696 after 244 of them, still below the mark, so one more goes out and
                // the body ends at 4014080 bytes.
                if (offset >= 4000000) {
                    sink.done();
                    return true;
                }
                const std::string chunk(16384, 'y');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        routes.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        routes.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello.txt"); });
        routes.Get(R"(/echo/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("body " + req.matches[1].str(), "text/plain");
        });
        ASSERT_TRUE(server.Start());
    }
    // Runs before the fixture's members are destroyed, so requests still in flight are cancelled
    // while the server they talk to is alive.
    void TearDown() override { World::Get().Reset(); }

    // Uses EXPECT because gtest's ASSERT macros cannot return from a function that yields a value.
    // After a hang the request comes back unfinished, with its address in the failure message.
    std::shared_ptr<HttpRequest> Finished(std::shared_ptr<HttpRequest> request) {
        EXPECT_TRUE(FrameUntil([&] { return request->isDone; })) << request->url;
        return request;
    }

    LoopbackServer server;
};

TEST_F(HttpClientTest, ATextBodyIsDigestedOnTheWorkerWhileFramesGoOnAndIsDoneOnlyAfterIt) {
    std::mutex mutex;
    std::condition_variable released;
    bool mayFinish = false;
    std::thread::id digestedOn;
    size_t digestedBytes = 0;
    const auto request = HttpClient::Get().DownloadText(server.Url("/hello.txt"), [&](const std::string& body) {
        std::unique_lock lock(mutex);
        digestedOn = std::this_thread::get_id();
        digestedBytes = body.size();
        // Waiting releases the mutex, which lets the frame loop below take it to read
        // digestedBytes. The mayFinish condition covers a spurious wake-up.
        released.wait(lock, [&] { return mayFinish; });
    });
    // The digest holds on until the test lets it go: frames run on meanwhile.
    ASSERT_TRUE(FrameUntil([&] {
        std::lock_guard lock(mutex);
        // The body has 17 bytes, so a count above zero means that the digest has been entered.
        return digestedBytes > 0;
    }));
    for (int i = 0; i < 10; ++i) World::Get().Frame(1.0f / 60.0f);
    EXPECT_FALSE(request->isDone);
    // A request whose body has arrived still counts as pending until its digest returns.
    EXPECT_EQ(HttpClient::Get().pendingCount(), 1u);
    {
        std::lock_guard lock(mutex);
        mayFinish = true;
    }
    released.notify_one();
    Finished(request);
    EXPECT_NE(digestedOn, std::this_thread::get_id());
    EXPECT_EQ(digestedBytes, std::string("hello, crash test").size());
    EXPECT_TRUE(request->ok);
    EXPECT_EQ(request->body, "hello, crash test");
}

TEST_F(HttpClientTest, TextArrivesInALaterFrameWithItsBody) {
    auto request = HttpClient::Get().DownloadText(server.Url("/hello.txt"));
    // Starting a request never waits for the network.
    EXPECT_FALSE(request->isDone);
    Finished(request);
    EXPECT_TRUE(request->ok);
    EXPECT_EQ(request->status, 200);
    EXPECT_EQ(request->body, "hello, crash test");
    EXPECT_EQ(request->errorKind, HttpError::None);
    EXPECT_EQ(request->error, "");
    EXPECT_EQ(HttpClient::Get().pendingCount(), 0u);
}

TEST_F(HttpClientTest, RedirectWithinTheWebIsFollowed) {
    auto request = Finished(HttpClient::Get().DownloadText(server.Url("/moved")));
    EXPECT_TRUE(request->ok);
    EXPECT_EQ(request->body, "hello, crash test");
}

// The comparison is exact for half and fully transparent pixels too: 40, 50, 60 with alpha 0 must
// come back unchanged, so colours may not be multiplied by alpha.
TEST_F(HttpClientTest, PictureDecodesToRgbaRowsTopFirst) {
    auto request = Finished(HttpClient::Get().DownloadImage(server.Url("/picture.png")));
    ASSERT_TRUE(request->ok) << request->error;
    EXPECT_EQ(request->image.width, 3);
    EXPECT_EQ(request->image.height, 2);
    EXPECT_EQ(request->image.pixels, kPixels);
}

TEST_F(HttpClientTest, ConcurrentRequestsEachGetTheirOwnBody) {
    std::vector<std::shared_ptr<HttpRequest>> requests;
    // Starts twenty downloads before any frame runs. Each path carries its own number and the
    // server echoes it, so an answer given to the wrong request shows up as a wrong body.
    for (int i = 0; i < 20; ++i) requests.push_back(HttpClient::Get().DownloadText(server.Url("/echo/" + std::to_string(i))));
    ASSERT_TRUE(FrameUntil([&] { return HttpClient::Get().pendingCount() == 0; }));
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(requests[i]->ok);
        EXPECT_EQ(requests[i]->body, "body " + std::to_string(i));
    }
}

// One way for a download to fail, and what the request must then report.
struct FailureCase {
    const char* what;
    std::string path;  // on the test server, or a whole address when it has "://" or is empty
    bool image;
    HttpError kind;
    // The last HTTP status received, 0 when no answer came. A refused redirect keeps its 302, and
    // a body refused for its size or content keeps its 200.
    long status;
    const char* errorFragment;
};

TEST_F(HttpClientTest, EveryFailureEndsTheRequestWithItsKindAndOneLogLine) {
    Settings::Set("/net/timeoutSeconds", 1);
    Settings::Set("/net/maxBytes", 100000);
    // The test picture has 3 x 2 = 6 pixels, one more than allowed here.
    Settings::Set("/net/maxImagePixels", 5);
    // The system completes the connection although nobody accepts it, so the request fails while
    // waiting for an answer and not while connecting.
    SilentListener silent;
    const std::string refused = "http://127.0.0.1:" + std::to_string(SilentListener::UnusedPort()) + "/x";

    const std::vector<FailureCase> cases = {
        {"missing page", "/nothing-here", false, HttpError::HttpStatus, 404, "answered 404"},
        {"server that never answers", silent.Url("/slow"), false, HttpError::Timeout, 0, "within 1 s"},
        {"announced body over the limit", "/big", false, HttpError::TooLarge, 200, "limit of 100000 bytes"},
        {"streamed body over the limit", "/endless", false, HttpError::TooLarge, 200, "limit of 100000 bytes"},
        {"refused connection", refused, false, HttpError::NoNetwork, 0, "no connection (Failed to connect"},
        {"file address", "file:///etc/passwd", false, HttpError::BadAddress, 0, "not an http or https address"},
        {"empty address", "", false, HttpError::BadAddress, 0, "not an http or https address"},
        {"redirect to a file", "/to-file", false, HttpError::BadAddress, 302, "not an http or https address"},
        {"body that is no picture", "/garbage.png", true, HttpError::BadImage, 200, "not a picture"},
        {"picture over the pixel limit", "/picture.png", true, HttpError::TooLarge, 200, "3 x 2 pixels"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string url =
            c.path.empty() || c.path.find("://") != std::string::npos ? c.path : server.Url(c.path);
        // Drops the lines of earlier cases, so that the count below covers this request alone.
        Log::Clear();
        auto& client = HttpClient::Get();
        auto request = Finished(c.image ? client.DownloadImage(url) : client.DownloadText(url));
        EXPECT_FALSE(request->ok);
        EXPECT_EQ(request->errorKind, c.kind);
        EXPECT_EQ(request->status, c.status);
        EXPECT_EQ(request->body, "");
        EXPECT_EQ(request->image.pixels.size(), 0u);
        EXPECT_NE(request->error.find(c.errorFragment), std::string::npos) << request->error;
        EXPECT_EQ(LinesMentioning("GET " + url + " failed: " + request->error), 1u);
        // The client goes on serving after a failure.
        EXPECT_TRUE(Finished(client.DownloadText(server.Url("/hello.txt")))->ok);
    }
}

// Covers a number out of range and a value of the wrong type. The 200000 bytes arrive whole
// because the default limit of 8388608 replaces the -5.
TEST_F(HttpClientTest, BadLimitSettingsAreLoggedAndTheDefaultsApply) {
    Settings::Set("/net/maxBytes", -5);
    Settings::Set("/net/timeoutSeconds", "soon");
    auto request = Finished(HttpClient::Get().DownloadText(server.Url("/big")));
    EXPECT_TRUE(request->ok);
    EXPECT_EQ(request->body.size(), 200000u);
    EXPECT_TRUE(Log::Contains("/net/maxBytes = -5 is not a positive number; using 8388608"));
    EXPECT_TRUE(Log::Contains("/net/timeoutSeconds = \"soon\" is not a positive number; using 10"));
}

TEST_F(HttpClientTest, HttpsServerWithAnUntrustedCertificateIsRefused) {
    // A certificate that no authority signed: peer verification must refuse it.
    const std::string dir = ::testing::TempDir();
    const std::string cert = dir + "/loopback-cert.pem", key = dir + "/loopback-key.pem";
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
                             "subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert + " 2>/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0);
    LoopbackServer secure(cert, key);
    secure.routes().Get("/secret", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("must not arrive", "text/plain");
    });
    ASSERT_TRUE(secure.Start());
    auto request = Finished(HttpClient::Get().DownloadText(secure.Url("/secret")));
    EXPECT_FALSE(request->ok);
    // A failed TLS handshake shares its kind with a refused connection; only the error text tells
    // that the certificate was the cause.
    EXPECT_EQ(request->errorKind, HttpError::NoNetwork);
    EXPECT_EQ(request->body, "");
    EXPECT_NE(request->error.find("certificate"), std::string::npos) << request->error;
}

// Game code waits for a download from a timed sequence.
class Downloader : public Component {
public:
    std::string url;
    std::string received;
    bool finished = false;

    void Start() override { StartSequence(Fetch()); }

    Sequence Fetch() {
        auto request = HttpClient::Get().DownloadText(url);
        // Named, not a temporary: GCC 12 destroys a lambda temporary inside a
        // co_await expression twice, which frees the request under the wait.
        auto done = [request] { return request->isDone; };
        co_await WaitUntil(done);
        received = request->body;
        // Set after the body is copied, so whoever sees finished can read received.
        finished = true;
    }
};

TEST_F(HttpClientTest, TimedSequenceWaitsForTheBody) {
    auto* downloader = Object::Create("Downloader")->AddComponent<Downloader>();
    // The address is filled in after the component is added, so the test relies on Start running
    // only once frames do.
    downloader->url = server.Url("/hello.txt");
    ASSERT_TRUE(FrameUntil([&] { return downloader->finished; }));
    EXPECT_EQ(downloader->received, "hello, crash test");
}

TEST_F(HttpClientTest, ABodyStreamsInWhileNoFrameRunsAndIsHandedInByTheNextFrame) {
    // Far more than the loopback socket holds: the server can only send it
    // all when the client reads while the frame loop stands still.
    constexpr size_t kBytes = 6 * 1024 * 1024, kPiece = 65536;
    std::atomic<bool> allSent = false;
    server.routes().Get("/stream", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(kBytes, "application/octet-stream", [&](size_t offset, size_t, httplib::DataSink& sink) {
            // The body goes out in 96 pieces of 65536 bytes; the minimum keeps a piece from
            // running past the announced length. The 6291456 bytes in total stay under the default
            // limit of 8388608.
            const std::string piece(std::min(kPiece, kBytes - offset), 'z');
            const bool written = sink.write(piece.data(), piece.size());
            // True only after the last piece was written: offset 6225920 plus 65536 gives the full
            // length. The flag is atomic because a server thread sets it while the test thread
            // polls.
            if (written && offset + piece.size() == kBytes) allSent = true;
            return written;
        });
    });
    auto request = HttpClient::Get().DownloadText(server.Url("/stream"));
    ASSERT_TRUE(WaitWithoutFrames([&] { return allSent.load(); }));
    EXPECT_FALSE(request->isDone);  // handed in only at the start of a frame
    Finished(request);
    ASSERT_TRUE(request->ok) << request->error;
    EXPECT_EQ(request->body, std::string(kBytes, 'z'));
}

TEST_F(HttpClientTest, AnAnswerNotHandedInBeforeTheResetEndsCancelledAndEmpty) {
    std::atomic<bool> answered = false;
    server.routes().Get("/answered", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content("too late", "text/plain");
        // Set inside the handler, before the server writes the response to the socket, so the flag
        // alone does not prove that the client has the answer.
        answered = true;
    });
    auto request = HttpClient::Get().DownloadText(server.Url("/answered"));
    ASSERT_TRUE(WaitWithoutFrames([&] { return answered.load(); }));
    // Give the transfer thread time to take the answer in whole.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // No frame has run since the download began, so the answer was never handed in. The reset must
    // end the request itself and leave its body empty.
    World::Get().Reset();
    EXPECT_TRUE(request->isDone);
    EXPECT_FALSE(request->ok);
    EXPECT_EQ(request->errorKind, HttpError::Cancelled);
    EXPECT_EQ(request->body, "");
}

// The listener never answers, so nothing but the reset can end this request so soon: the default
// timeout is 10 s, and the kind must be Cancelled, not Timeout.
TEST_F(HttpClientTest, WorldResetCancelsRequestsInFlight) {
    SilentListener silent;
    auto request = HttpClient::Get().DownloadText(silent.Url("/never"));
    World::Get().Frame(1.0f / 60.0f);
    World::Get().Reset();
    EXPECT_TRUE(request->isDone);
    EXPECT_FALSE(request->ok);
    EXPECT_EQ(request->errorKind, HttpError::Cancelled);
}

}  // namespace
}  // namespace engine
