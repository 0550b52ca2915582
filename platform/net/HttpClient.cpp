#include "platform/net/HttpClient.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"

namespace engine {
namespace {

constexpr double kDefaultTimeoutSeconds = 10.0;
constexpr double kDefaultMaxBytes = 8.0 * 1024 * 1024;
constexpr double kDefaultMaxImagePixels = 4096.0 * 4096.0;
constexpr long kMaxRedirects = 5;
// How long the transfer thread sleeps with nothing to do before it looks
// again; a new transfer or the client's end wakes it at once.
constexpr int kIdleWaitMs = 1000;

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
    // The static runs curl_global_init once per process, before the first curl_multi_init, and
    // later clients reuse its result code.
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
    CURLcode code = CURLE_OK;  // how the transfer ended
    long status = 0;           // the HTTP status of the answer, 0 when none came
};

// Drives libcurl's multi interface on a thread of its own, so that sending,
// receiving and the TLS work of fifty downloads never take time from a frame.
// A transfer goes in with Add, its easy handle set up, and comes back from
// TakeFinished once it ended, its handle cleaned up; in between only this
// thread touches it.
class HttpClient::TransferThread {
public:
    TransferThread() : multi_(curl_multi_init()) {}

    // Stops the thread; the transfers still in flight are left to their owner
    // with their easy handles out of the set.
    ~TransferThread() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        if (thread_.joinable()) {
            curl_multi_wakeup(multi_);
            thread_.join();
        }
        for (Transfer* t : inFlight_) curl_multi_remove_handle(multi_, t->easy);
        if (multi_) curl_multi_cleanup(multi_);
    }

    bool works() const { return multi_ != nullptr; }

    void Add(Transfer& transfer) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(&transfer);
        }
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        curl_multi_wakeup(multi_);
    }

    // The transfers that ended since the last call, in the order they ended.
    std::vector<Transfer*> TakeFinished() {
        std::lock_guard lock(mutex_);
        return std::exchange(finished_, {});
    }

private:
    void Run() {
        std::vector<Transfer*> arrived, ended;
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
                arrived.swap(incoming_);
            }
            for (Transfer* t : arrived) {
                curl_multi_add_handle(multi_, t->easy);
                inFlight_.push_back(t);
            }
            arrived.clear();
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                // The message dies with its handle, so read it first.
                const CURLcode code = msg->data.result;
                CURL* easy = msg->easy_handle;
                char* user = nullptr;
                curl_easy_getinfo(easy, CURLINFO_PRIVATE, &user);
                auto* t = reinterpret_cast<Transfer*>(user);
                t->code = code;
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &t->status);
                curl_multi_remove_handle(multi_, easy);
                curl_easy_cleanup(easy);
                t->easy = nullptr;
                std::erase(inFlight_, t);
                ended.push_back(t);
            }
            if (!ended.empty()) {
                std::lock_guard lock(mutex_);
                finished_.insert(finished_.end(), ended.begin(), ended.end());
            }
            ended.clear();
            curl_multi_poll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
        }
    }

    CURLM* multi_;
    std::vector<Transfer*> inFlight_;  // in the set; the thread's own
    std::mutex mutex_;                 // guards the three below
    std::vector<Transfer*> incoming_;
    std::vector<Transfer*> finished_;
    bool stopping_ = false;
    std::thread thread_;  // started with the first transfer
};

// Runs decodes and digests one at a time on its own thread: a burst of fifty
// pictures on fifty threads would take every core from the frame loop.
class HttpClient::DecodeWorker {
public:
    // Jobs still queued are run before the thread ends. The flag is set under the mutex so that
    // the worker cannot check it, miss the change and then sleep through the notification.
    ~DecodeWorker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

    std::future<Decoded> Add(std::packaged_task<Decoded()> job) {
        // The future must be taken before the task is moved into the queue.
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
                // The wait also ends for a stop, so an empty queue here means stopping; with jobs
                // left, the loop carries on until they are drained.
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs outside the lock, so Add does not wait for a picture to decode.
            job();
        }
    }

    // Guards jobs_ and stopping_. The worker never touches thread_, which belongs to the caller's
    // side.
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
    // Taken before the move, which leaves made empty.
    HttpClient* client = made.get();
    world.AddSystem(std::move(made));
    return *client;
}

HttpClient::HttpClient() : decoder_(std::make_unique<DecodeWorker>()) {
    InitCurlOnce();
    transferrer_ = std::make_unique<TransferThread>();
    if (!transferrer_->works()) Log::Line("[HttpClient] libcurl cannot make a transfer set; every download fails");
}

HttpClient::~HttpClient() {
    // Every transfer not handed back yet ends cancelled, even one whose answer
    // the transfer thread already had.
    transferrer_.reset();
    for (auto& t : transfers_) {
        if (t->easy) curl_easy_cleanup(t->easy);
        HttpRequest& r = *t->request;
        r.errorKind = HttpError::Cancelled;
        r.error = "cancelled: the network client shut down";
        r.isDone = true;
    }
    CollectDecodes(true);
}

std::shared_ptr<HttpRequest> HttpClient::DownloadText(const std::string& url, BodyDigest digest) {
    return Start(url, false, std::move(digest));
}

std::shared_ptr<HttpRequest> HttpClient::DownloadImage(const std::string& url) { return Start(url, true, {}); }

std::shared_ptr<HttpRequest> HttpClient::Start(const std::string& url, bool image, BodyDigest digest) {
    auto request = std::make_shared<HttpRequest>();
    request->url = url;
    CURL* easy = transferrer_->works() ? curl_easy_init() : nullptr;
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
    transferrer_->Add(*t);
    transfers_.push_back(std::move(t));
    return request;
}

void HttpClient::BeginFrame() {
    if (!transfers_.empty()) {
        for (Transfer* t : transferrer_->TakeFinished()) Finish(*t);
    }
    if (!decodes_.empty()) CollectDecodes(false);
}

void HttpClient::Finish(Transfer& t) {
    const CURLcode code = t.code;
    const long status = t.status;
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
        // Measure reads only the size, so the pixel limit is checked before any full decode. The
        // product is widened first because 50000 x 50000 does not fit an int. With the default
        // limit of 16777216, 4096 x 4096 passes and 4097 x 4096 is refused.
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
