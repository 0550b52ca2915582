/*
 * Gives each mesh of a built car or dummy model a path-like name and hands it to MeshLibrary.
 * RegisterAll walks the car specs and then the dummy specs, builds each one's geometry and passes
 * it to the matching Register overload, which takes its names from CarMesh or DummyMesh.
 */
#include "platform/vehicle/models/ModelMeshes.h"

#include "platform/render/MeshLibrary.h"
#include "platform/vehicle/models/CarModelBuilder.h"
#include "platform/vehicle/models/CarModels.h"
#include "platform/vehicle/models/DummyBuilder.h"

namespace engine {

void ModelMeshes::RegisterAll() {
    // The initialiser of a function-local static runs once, even when several threads arrive
    // together; later calls pass straight through, so specs changed afterwards are not built
    // again.
    static const bool done = [] {
        for (const CarModelParams& spec : CarModels::Specs()) Register(CarModelBuilder::Build(spec));
        for (const DummyModelParams& spec : DummyBuilder::Specs()) Register(DummyBuilder::Build(spec));
        return true;
    }();
    (void)done;
}

void ModelMeshes::Register(const CarGeometry& car) {
    MeshLibrary::Register(CarMesh(car.model, "body"), car.body);
    MeshLibrary::Register(CarMesh(car.model, "glass"), car.glass);
    MeshLibrary::Register(CarMesh(car.model, "wheel"), car.wheel);
    MeshLibrary::Register(CarMesh(car.model, "glass_cracked"), car.crackedGlass);
    MeshLibrary::Register(CarMesh(car.model, "interior"), car.interior);
    MeshLibrary::Register(CarMesh(car.model, "trim"), car.trim);
    // A part "door_fl" of "sedan" gives "car/sedan/door_fl" and "car/sedan/tear_door_fl". The
    // handle's name leaves the part out, so all handles of a model go under "car/sedan/handle".
    for (const CarGeometry::Part& part : car.parts) {
        MeshLibrary::Register(CarMesh(car.model, part.meshName), part.mesh);
        if (part.handle) MeshLibrary::Register(CarMesh(car.model, "handle"), part.handle);
        MeshLibrary::Register(CarMesh(car.model, "tear_" + part.meshName), part.tear);
    }
    for (const CarGeometry::Node& node : car.nodes) {
        MeshLibrary::Register(CarMesh(car.model, node.meshName), node.mesh);
        if (node.indicator) MeshLibrary::Register(CarMesh(car.model, "indicator"), node.indicator);
    }
}

void ModelMeshes::Register(const DummyGeometry& dummy) {
    MeshLibrary::Register(DummyMesh(dummy.model, "seated"), dummy.seated);
    for (const DummyGeometry::Part& part : dummy.parts) {
        MeshLibrary::Register(DummyMesh(dummy.model, part.meshName), part.mesh);
    }
}

std::string ModelMeshes::CarMesh(const std::string& model, const std::string& item) {
    return "car/" + model + "/" + item;
}

std::string ModelMeshes::DummyMesh(const std::string& model, const std::string& item) {
    return "dummy/" + model + "/" + item;
}

}  // namespace engine
