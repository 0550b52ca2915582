/*
 * Serves car models straight from the current ModelFiles data, keeping no list of its own.
 */
#include "platform/vehicle/models/CarModels.h"

#include "platform/core/Log.h"
#include "platform/vehicle/models/ModelFiles.h"

namespace engine {

const std::vector<CarModelParams>& CarModels::Specs() { return ModelFiles::Current().carModels; }

const CarModelParams* CarModels::Find(const std::string& name) {
    for (const CarModelParams& spec : Specs()) {
        // The match is exact and case-sensitive; among duplicate names the first wins.
        if (spec.name == name) return &spec;
    }
    Log::Line("CarModels: no car model \"" + name + "\"");
    return nullptr;
}

}  // namespace engine
