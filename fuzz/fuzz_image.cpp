// A downloaded picture's bytes, through the decoder the HTTP client hands
// every picture download to, with the client's default pixel limit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "platform/net/HttpClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld::Start();
    constexpr long long kMaxPixels = 4096LL * 4096LL;
    engine::HttpClient::DecodeImage(std::string(reinterpret_cast<const char*>(data), size), kMaxPixels);
    return 0;
}
