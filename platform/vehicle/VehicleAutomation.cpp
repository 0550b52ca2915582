// The automation script's driving: "hold throttle|brake|steer|handbrake|nitro VALUE",
// "release NAME" (the player's virtual controls), "drive along PATH [KMH]"
// (the computer drives the current car along the Route at PATH, 80 km/h
// unless told, and stops at its end) and the condition "speed OP KMH"
// (OP one of >= > <= < ==) on the current car.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/ScriptCommands.h"
#include "platform/input/Input.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Route.h"

namespace engine {
namespace {

using Args = std::vector<std::string>;

bool IsDrivingControl(const std::string& name) {
    return name == "throttle" || name == "brake" || name == "steer" || name == "handbrake" || name == "nitro";
}

std::string Hold(const Args& args) {
    const char* usage = "usage: hold throttle|brake|steer|handbrake|nitro VALUE";
    double value = 0.0;
    if (args.size() != 2 || !IsDrivingControl(args[0]) || !ScriptCommands::ParseNumber(args[1], value)) return usage;
    const double low = args[0] == "steer" ? -1.0 : 0.0;
    if (value < low || value > 1.0) {
        return args[0] + " takes " + (args[0] == "steer" ? "-1 to 1" : "0 to 1") + ", not " + args[1];
    }
    Input::SetControl(args[0], static_cast<float>(value));
    return "";
}

std::string Release(const Args& args) {
    if (args.size() != 1 || !IsDrivingControl(args[0])) return "usage: release throttle|brake|steer|handbrake|nitro";
    Input::ReleaseControl(args[0]);
    return "";
}

std::string DriveAlong(const Args& args) {
    const char* usage = "usage: drive along PATH [KMH]";
    double kmh = 80.0;
    // A car drives at no more than 500 km/h.
    if (args.empty() || args.size() > 2 ||
        (args.size() == 2 && (!ScriptCommands::ParseNumber(args[1], kmh) || !(kmh > 0.0 && kmh <= 500.0)))) {
        return usage;
    }
    Object* path = Object::Find(args[0]);
    Route* route = path ? path->GetComponent<Route>() : nullptr;
    if (!route) return "drive along: no route at " + args[0];
    CarController* car = CarController::Current();
    if (!car) return "drive along: no car in the scene";
    AIDriver* driver = car->GetComponent<AIDriver>();
    if (!driver) driver = car->gameObject().AddComponent<AIDriver>();
    driver->mode = AIMode::FollowWaypoints;
    driver->route = route;
    driver->targetSpeed = static_cast<float>(kmh);
    driver->SetEnabled(true);
    return "";
}

bool SpeedCondition(const Args& args, std::string& error) {
    double number = 0.0;
    const std::string op = args.size() == 2 ? args[0] : "";
    if ((op != ">=" && op != ">" && op != "<=" && op != "<" && op != "==") || !ScriptCommands::ParseNumber(args[1], number) ||
        std::abs(number) > std::numeric_limits<float>::max()) {
        error = "usage: speed >=|>|<=|<|== KMH";
        return false;
    }
    const float kmh = static_cast<float>(number);
    // Before the scene has a car there is nothing to hold yet.
    const CarController* car = CarController::Current();
    if (!car) return false;
    const float v = car->speed;
    if (op == ">=") return v >= kmh;
    if (op == ">") return v > kmh;
    if (op == "<=") return v <= kmh;
    if (op == "<") return v < kmh;
    return v == kmh;
}

[[maybe_unused]] const bool registered = [] {
    ScriptCommands::AddCommand("hold", Hold);
    ScriptCommands::AddCommand("release", Release);
    ScriptCommands::AddCommand("drive along", DriveAlong);
    ScriptCommands::AddCondition("speed", SpeedCondition);
    return true;
}();

}  // namespace
}  // namespace engine
