#pragma once

#include <string>

#include "platform/net/RgbaImage.h"

namespace engine {

// Why a request ended without a body.
enum class HttpError {
    None,
    NoNetwork,   // no connection: refused, host unknown, network down, TLS failure
    HttpStatus,  // the server answered with a status outside 200..299
    Timeout,     // no complete answer within the timeout
    TooLarge,    // the body (or the decoded picture) is over the size limit
    BadAddress,  // not an http or https address the client can use
    BadImage,    // the body is no picture the decoder knows
    Cancelled,   // the client shut down (World::Reset) before the answer came
};

// One GET, started by HttpClient and filled in by it on the main thread at the
// start of a frame. Read the results once isDone is true. A timed sequence
// waits with `auto done = [r] { return r->isDone; }; co_await WaitUntil(done);`
// and not with the lambda written inside the co_await: GCC 12 destroys such a
// temporary twice, and the request with it.
struct HttpRequest {
    std::string url;
    bool isDone = false;
    // Finished with a body (and for a picture download, one that decoded).
    bool ok = false;
    // The HTTP status of the answer; 0 when none arrived.
    long status = 0;
    // The body as sent when ok; empty otherwise.
    std::string body;
    HttpError errorKind = HttpError::None;
    // What went wrong, in words, for the log; empty when ok.
    std::string error;
    // A picture download's pixels when ok; empty otherwise.
    RgbaImage image;
};

}  // namespace engine
