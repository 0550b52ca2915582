/*
 * Finds a car model's handling by exact name in the current model files' list; the pointer
 * returned points into that list, not to a copy.
 */
#include "platform/vehicle/CarHandling.h"

#include "platform/core/Log.h"
#include "platform/vehicle/models/ModelFiles.h"

namespace engine {

const std::vector<CarHandling>& CarHandling::All() { return ModelFiles::Current().handling; }

const CarHandling* CarHandling::Find(const std::string& model) {
    for (const CarHandling& h : All()) {
        if (h.model == model) return &h;
    }
    Log::Line("[CarHandling] no handling for the car model \"" + model + "\"");
    return nullptr;
}

}  // namespace engine
