#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/vehicle/CarHandling.h"
#include "platform/vehicle/models/CarModelParams.h"

namespace engine {

// One car model as its data file, assets/cars/<name>.json, gives it.
struct CarModelFile {
    std::string path;         // the file, for error messages
    nlohmann::json document;  // the whole file: the game reads its own sections from it
    CarModelParams model;     // "shape", "paint" and "stats"
    CarHandling handling;     // "handling"
};

}  // namespace engine
