#include "platform/net/HttpClient.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"

namespace engine {
namespace {

constexpr double kDefaultTimeoutSeconds = 10.0;
constexpr double kDefaultMaxBytes = 8.0 * 1024 * 1024;
constexpr double kDefaultMaxImagePixels = 4096.0 * 4096.0;
constexpr long kMaxRedirects = 5;

// The shortest text that reads back as the same number: "10", "0.5", "8388608".
std::string Number(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// A limit from the settings, or the default when it is not set; anything but
// a positive number is refused with a log line.
double PositiveSetting(const std::string& pointer, double fallback) {
    const nlohmann::json& all = Settings::All();
    const nlohmann::json::json_pointer at(pointer);
    if (!all.contains(at)) return fallback;
    const nlohmann::json& value = all.at(at);
    if (value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() > 0.0) return value.get<double>();
    Log::Line("[HttpClient] setting " + pointer + " = " + value.dump() + " is not a positive number; using " +
              Number(fallback));
    return fallback;
}

void InitCurlOnce() {
    static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) Log::Line(std::string("[HttpClient] libcurl did not start: ") + curl_easy_strerror(code));
}

}  // namespace

struct HttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    bool image = false;
    BodyDigest digest;  // text only: run on the worker before the request is done
    double timeoutSeconds = kDefaultTimeoutSeconds;
    size_t maxBytes = 0;
    long long maxPixels = 0;
    bool overLimit = false;  // the write callback stopped the body
    std::string body;        // filled while streaming; the request sees it only once done
    char errorText[CURL_ERROR_SIZE] = {};
};

// Runs decodes and digests one at a time on its own thread: a burst of fifty
// pictures on fifty threads would take every core from the frame loop.
class HttpClient::DecodeWorker {
public:
    ~DecodeWorker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

    std::future<Decoded> Add(std::packaged_task<Decoded()> job) {
        std::future<Decoded> result = job.get_future();
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        wake_.notify_one();
        return result;
    }

private:
    void Run() {
        for (;;) {
            std::packaged_task<Decoded()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<Decoded()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;  // started with the first job
};

HttpClient& HttpClient::Get() {
    World& world = World::Get();
    if (auto* existing = world.GetSystem<HttpClient>()) return *existing;
    auto made = std::make_unique<HttpClient>();
    HttpClient* client = made.get();
    world.AddSystem(std::move(made));
    return *client;
}

HttpClient::HttpClient() : decoder_(std::make_unique<DecodeWorker>()) {
    InitCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_) Log::Line("[HttpClient] libcurl cannot make a transfer set; every download fails");
}

HttpClient::~HttpClient() {
    for (auto& t : transfers_) {
        curl_multi_remove_handle(multi_, t->easy);
        curl_easy_cleanup(t->easy);
        HttpRequest& r = *t->request;
        r.errorKind = HttpError::Cancelled;
        r.error = "cancelled: the network client shut down";
        r.isDone = true;
    }
    CollectDecodes(true);
    if (multi_) curl_multi_cleanup(multi_);
}

std::shared_ptr<HttpRequest> HttpClient::DownloadText(const std::string& url, BodyDigest digest) {
    return Start(url, false, std::move(digest));
}

std::shared_ptr<HttpRequest> HttpClient::DownloadImage(const std::string& url) { return Start(url, true, {}); }

std::shared_ptr<HttpRequest> HttpClient::Start(const std::string& url, bool image, BodyDigest digest) {
    auto request = std::make_shared<HttpRequest>();
    request->url = url;
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) {
        request->errorKind = HttpError::NoNetwork;
        request->error = "libcurl cannot start a transfer";
        request->isDone = true;
        Log::Line("[HttpClient] GET " + url + " failed: " + request->error);
        return request;
    }

    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->easy = easy;
    t->image = image;
    t->digest = std::move(digest);
    t->timeoutSeconds = PositiveSetting("/net/timeoutSeconds", kDefaultTimeoutSeconds);
    t->maxBytes = static_cast<size_t>(PositiveSetting("/net/maxBytes", kDefaultMaxBytes));
    t->maxPixels = static_cast<long long>(PositiveSetting("/net/maxImagePixels", kDefaultMaxImagePixels));

    // Stops a body over the limit while it streams in; libcurl ends the
    // transfer with a write error when this returns less than it was given.
    constexpr curl_write_callback kWrite = [](char* data, size_t size, size_t count, void* user) -> size_t {
        auto& transfer = *static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (transfer.body.size() + n > transfer.maxBytes) {
            transfer.overLimit = true;
            return 0;
        }
        // Growing a large body step by step would copy it again and again,
        // many of them in the frame where a burst of downloads ends.
        curl_off_t announced = -1;
        if (transfer.body.empty() &&
            curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK &&
            announced > 0 && static_cast<size_t>(announced) <= transfer.maxBytes) {
            transfer.body.reserve(static_cast<size_t>(announced));
        }
        transfer.body.append(data, n);
        return n;
    };

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, kWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(t->timeoutSeconds * 1000.0)));
    // A body announced as too large is refused before it is sent.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBytes));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Timeouts must not use signals: the game has other threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_multi_add_handle(multi_, easy);
    transfers_.push_back(std::move(t));
    return request;
}

void HttpClient::BeginFrame() {
    if (!transfers_.empty()) {
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // The message dies with its handle, so read it first.
            const CURLcode code = msg->data.result;
            char* transfer = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &transfer);
            Finish(*reinterpret_cast<Transfer*>(transfer), code);
        }
    }
    if (!decodes_.empty()) CollectDecodes(false);
}

void HttpClient::Finish(Transfer& t, CURLcode code) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    const std::string detail = t.errorText[0] ? t.errorText : curl_easy_strerror(code);

    HttpError kind = HttpError::None;
    std::string problem;
    if (code == CURLE_OK) {
        if (status < 200 || status > 299) {
            kind = HttpError::HttpStatus;
            problem = "the server answered " + std::to_string(status);
        }
    } else if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && t.overLimit)) {
        kind = HttpError::TooLarge;
        problem = "the body is over the limit of " + std::to_string(t.maxBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        kind = HttpError::Timeout;
        problem = "no complete answer within " + Number(t.timeoutSeconds) + " s";
    } else if (code == CURLE_URL_MALFORMAT || code == CURLE_UNSUPPORTED_PROTOCOL) {
        kind = HttpError::BadAddress;
        problem = "not an http or https address (" + detail + ")";
    } else {
        kind = HttpError::NoNetwork;
        problem = "no connection (" + detail + ")";
    }

    std::shared_ptr<HttpRequest> request = t.request;
    std::string body = std::move(t.body);
    const bool image = t.image;
    BodyDigest digest = std::move(t.digest);
    const long long maxPixels = t.maxPixels;
    curl_multi_remove_handle(multi_, t.easy);
    curl_easy_cleanup(t.easy);
    std::erase_if(transfers_, [&](const std::unique_ptr<Transfer>& p) { return p.get() == &t; });

    HttpRequest& r = *request;
    r.status = status;
    if (kind != HttpError::None) {
        r.errorKind = kind;
        r.error = problem;
        r.isDone = true;
        Log::Line("[HttpClient] GET " + r.url + " failed: " + problem);
    } else if (image) {
        // Decoding a large picture takes longer than a frame.
        decodes_.push_back({request, decoder_->Add(std::packaged_task<Decoded()>(
                                         [bytes = std::move(body), maxPixels]() mutable {
                                             return DecodeImage(std::move(bytes), maxPixels);
                                         }))});
    } else if (digest) {
        decodes_.push_back({request, decoder_->Add(std::packaged_task<Decoded()>(
                                         [bytes = std::move(body), digest = std::move(digest)]() mutable {
                                             return Digest(std::move(bytes), digest);
                                         }))});
    } else {
        r.body = std::move(body);
        r.ok = true;
        r.isDone = true;
    }
}

HttpClient::Decoded HttpClient::Digest(std::string bytes, const BodyDigest& digest) {
    digest(bytes);
    Decoded d;
    d.body = std::move(bytes);
    return d;
}

HttpClient::Decoded HttpClient::DecodeImage(std::string bytes, long long maxPixels) {
    Decoded d;
    int w = 0, h = 0;
    if (!RgbaImage::Measure(bytes, w, h, d.error)) {
        d.errorKind = HttpError::BadImage;
    } else if (static_cast<long long>(w) * h > maxPixels) {
        // A small file can claim a huge picture; refuse it before the decoder allocates for it.
        d.errorKind = HttpError::TooLarge;
        d.error = "the picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is over the limit of " +
                  std::to_string(maxPixels) + " pixels";
    } else if (!(d.image = RgbaImage::Decode(bytes, d.error))) {
        d.errorKind = HttpError::BadImage;
    }
    d.body = std::move(bytes);
    return d;
}

void HttpClient::CollectDecodes(bool wait) {
    std::erase_if(decodes_, [wait](Decode& d) {
        if (!wait && d.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        Decoded result = d.result.get();
        HttpRequest& r = *d.request;
        if (result.errorKind == HttpError::None) {
            if (result.image) r.image = std::move(*result.image);
            r.body = std::move(result.body);
            r.ok = true;
        } else {
            r.errorKind = result.errorKind;
            r.error = result.error;
            Log::Line("[HttpClient] GET " + r.url + " failed: " + result.error);
        }
        r.isDone = true;
        return true;
    });
}

}  // namespace engine
