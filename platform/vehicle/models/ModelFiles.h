#pragma once

#include <string>
#include <vector>

#include "platform/vehicle/CarHandling.h"
#include "platform/vehicle/models/CarModelFile.h"
#include "platform/vehicle/models/CarModelParams.h"
#include "platform/vehicle/models/DummyModelParams.h"

namespace engine {

// The car and dummy models as the data files of an assets folder give them:
// cars/index.json names the car models in garage order and cars/<name>.json
// holds one model's shape, paint, handling and stats (other sections of it
// are the game's); dummies/index.json and dummies/<name>.json do the same for
// the dummy models. assets/cars/README.md lists every field with its unit.
class ModelFiles {
public:
    struct Contents {
        std::vector<CarModelFile> cars;
        std::vector<CarModelParams> carModels;  // the cars' models, in the same order
        std::vector<CarHandling> handling;      // the cars' handling, in the same order
        std::vector<DummyModelParams> dummies;
        // "<file>: <json path>: <what is wrong>"; a model with an error is left out.
        std::vector<std::string> errors;
    };

    // Reads every model file under assetsDir.
    static Contents Load(const std::string& assetsDir);
    // The models of the current assets folder (AppPaths::assetsDir()), read
    // the first time that folder is asked for, when its errors are logged.
    static const Contents& Current();
};

}  // namespace engine
