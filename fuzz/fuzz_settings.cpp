// A settings.json as the game reads it at launch, then the systems that take
// their tuning from it when they start.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzWorld.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/ads/AdNetwork.h"
#include "platform/vehicle/VehicleSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld::Start();
    FuzzWorld::Fresh();
    const std::string path =
        FuzzWorld::WriteScratch("settings.json", std::string_view(reinterpret_cast<const char*>(data), size));
    engine::Settings::Load(path);
    engine::PhysicsWorld::Get();
    engine::HttpClient::Get();
    engine::AdNetwork::Get();
    engine::VehicleSettings::Get();
    engine::AppPaths::companyName();
    engine::AppPaths::productName();
    engine::Settings::GetNumber("/net/timeoutSeconds", 10.0);
    engine::Settings::GetBool("/ads/video/ready", true);
    return 0;
}
