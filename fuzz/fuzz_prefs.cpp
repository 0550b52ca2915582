// A damaged preferences file: the input's bytes are written as the database
// file, which the store then opens, reads and writes as a launch does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzWorld.h"
#include "platform/prefs/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld::Start();
    FuzzWorld::Fresh();
    const std::string path =
        FuzzWorld::WriteScratch("prefs.db", std::string_view(reinterpret_cast<const char*>(data), size));
    engine::PlayerPrefs::Open(path);
    engine::PlayerPrefs::All();
    engine::PlayerPrefs::GetInt("LevelsPassed", 0);
    engine::PlayerPrefs::GetFloat("HeadOnCrashSpeed", 0.0f);
    engine::PlayerPrefs::GetString("carName", "sedan");
    engine::PlayerPrefs::HasKey("carName");
    engine::PlayerPrefs::SetInt("LevelsPassed", 1);
    engine::PlayerPrefs::SetString("carName", "sports");
    engine::PlayerPrefs::DeleteKey("carName");
    engine::PlayerPrefs::All();
    // Back to memory, so the file is closed before the next input replaces it.
    engine::PlayerPrefs::Open(":memory:");
    return 0;
}
