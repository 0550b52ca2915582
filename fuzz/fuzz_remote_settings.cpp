// A remote-settings server's answer, taken in as the game takes a finished
// download, then read back with the keys and types the game asks for.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "platform/services/RemoteSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld::Start();
    FuzzWorld::Fresh();
    engine::RemoteSettings& remote = engine::RemoteSettings::Get();
    remote.TakeDocument(std::string(reinterpret_cast<const char*>(data), size), "https://fuzz.example/settings");
    // The same keys twice: a wrong type is logged on the first read only.
    for (int read = 0; read < 2; ++read) {
        engine::RemoteSettings::GetBool("ShowAds", true);
        engine::RemoteSettings::GetString("imgUrl", "default");
        engine::RemoteSettings::GetString("appLink", "default");
    }
    return 0;
}
