#include "tests/support/TestReset.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"

void TestReset::StartFresh() {
    engine::World::Get().Reset();
    engine::Input::Reset();
    engine::Log::Clear();
    engine::Log::SetEcho(false);
    // A case that opened a file of its own leaves it; the next one is back home.
    engine::PlayerPrefs::Open("");
    engine::PlayerPrefs::DeleteAll();
    engine::Random::Seed(kSeed);
}
