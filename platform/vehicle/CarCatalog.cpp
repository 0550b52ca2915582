#include "platform/vehicle/CarCatalog.h"

#include "platform/vehicle/models/CarModels.h"

namespace engine {

std::string CarCatalog::ModelNames() {
    std::string names;
    for (const CarModelSpec& spec : CarModels::Specs()) names += spec.name + "\n";
    return names;
}

}  // namespace engine
