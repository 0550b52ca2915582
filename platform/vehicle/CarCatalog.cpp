/*
 * Joins the names from CarModels::Specs, in that order, each followed by a line break.
 */
#include "platform/vehicle/CarCatalog.h"

#include "platform/vehicle/models/CarModels.h"

namespace engine {

std::string CarCatalog::ModelNames() {
    std::string names;
    for (const CarModelParams& model : CarModels::Specs()) names += model.name + "\n";
    return names;
}

}  // namespace engine
