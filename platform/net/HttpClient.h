#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "platform/core/EngineSystem.h"
#include "platform/net/HttpRequest.h"

namespace engine {

// Downloads over HTTP and HTTPS (peers verified) without ever blocking a
// frame: libcurl's multi interface runs on a transfer thread of its own, which
// hands finished transfers back to be read at the start of a frame, and
// pictures are decoded (and text bodies digested, see BodyDigest) one after
// another on a second thread.
// Every request ends, with a body or an error. Its timeout (settings
// "/net/timeoutSeconds", default 10 real seconds) and size limit
// ("/net/maxBytes", default 8 MiB; pictures also "/net/maxImagePixels",
// default 4096 x 4096) are read when it starts. Each failure is logged once.
// Main thread only.
class HttpClient : public EngineSystem {
public:
    // The client of the world; added to it on first use.
    static HttpClient& Get();

    HttpClient();
    ~HttpClient() override;
    SystemOrder order() const override { return SystemOrder::Http; }
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Work on a finished text body that can take longer than a frame (parsing
    // a large document). It runs on the client's worker thread before the
    // request is done, so its results are there once isDone is; it must not
    // touch the world, and it keeps what it makes where it captured it.
    using BodyDigest = std::function<void(const std::string& body)>;

    // Starts a GET whose body is the result, handed to `digest` first when one is given.
    std::shared_ptr<HttpRequest> DownloadText(const std::string& url, BodyDigest digest = {});
    // Starts a GET whose body is decoded into request->image.
    std::shared_ptr<HttpRequest> DownloadImage(const std::string& url);

    // Requests started and not yet done.
    size_t pendingCount() const { return transfers_.size() + decodes_.size(); }

    void BeginFrame() override;

    // A downloaded picture after decoding: the image, or why there is none.
    struct Decoded {
        std::optional<RgbaImage> image;
        HttpError errorKind = HttpError::None;
        std::string error;
        std::string body;  // handed back to the request
    };
    // Decodes a downloaded body, refusing a picture of more than maxPixels
    // before decoding it. Any thread (the client runs it on its worker).
    static Decoded DecodeImage(std::string bytes, long long maxPixels);

private:
    struct Transfer;
    class TransferThread;
    class DecodeWorker;
    struct Decode {
        std::shared_ptr<HttpRequest> request;
        std::future<Decoded> result;
    };

    std::shared_ptr<HttpRequest> Start(const std::string& url, bool image, BodyDigest digest);
    void Finish(Transfer& transfer);
    void CollectDecodes(bool wait);
    // Run on the worker thread.
    static Decoded Digest(std::string bytes, const BodyDigest& digest);

    // Every transfer not yet handed back, owned here; the transfer thread
    // works on them in between.
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::unique_ptr<TransferThread> transferrer_;
    std::vector<Decode> decodes_;
    std::unique_ptr<DecodeWorker> decoder_;
};

}  // namespace engine
