/*
 * Turns the index files and the model files of an assets folder into parameter structs. Load reads
 * an index, then the file of each name it lists; ReadFile parses one file and lets ReadCar or
 * ReadDummy pull the fields out through ModelFileReader. Errors gather in one list, and a model
 * whose file has any error is left out while the others still load. Current keeps one result per
 * folder and logs its errors when it first loads it.
 */
#include "platform/vehicle/models/ModelFiles.h"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/vehicle/models/ModelFileReader.h"

namespace engine {

template <>
struct EnumNames<BackHoodStyle> {
    static constexpr std::pair<const char*, BackHoodStyle> values[] = {{"DeckLid", BackHoodStyle::DeckLid},
                                                                       {"Tailgate", BackHoodStyle::Tailgate}};
};

namespace {

// Parses the file into document and reads it with read; false when it cannot
// be parsed or read finds anything wrong, which errors gets.
bool ReadFile(const std::string& path, nlohmann::json& document, std::vector<std::string>& errors,
              const std::function<void(LoadContext&)>& read) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": cannot be read");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!SceneBuilder::ParseJson(text.str(), path, document, error)) {
        errors.push_back(error);
        return false;
    }
    // errors may already hold messages from earlier files, so this file's own go into a separate
    // list first; whether that list is empty is what decides the result.
    std::vector<std::string> found;
    LoadContext ctx(found);
    LoadContext::FileScope file(ctx, path);
    read(ctx);
    errors.insert(errors.end(), found.begin(), found.end());
    return found.empty();
}

// The model names an index file lists, in its order.
std::vector<std::string> ReadIndex(const std::string& path, std::vector<std::string>& errors) {
    nlohmann::json document;
    std::vector<std::string> names;
    // The result is not checked. names stays empty when the file cannot be opened or parsed, but
    // an index that merely has an unknown field is reported and its names are still used. The
    // lambda sees the parsed document because ReadFile fills it before calling read.
    ReadFile(path, document, errors, [&](LoadContext& ctx) {
        ModelFileReader index(document, ctx);
        index.Read("models", names);
        index.RejectOthers();
    });
    return names;
}

void ReadCar(CarModelFile& car, LoadContext& ctx) {
    CarModelParams& m = car.model;
    // RejectOthers is not called on the root, since this reader asks for the paint only and would
    // report the shape, handling and stats sections as unknown.
    ModelFileReader(car.document, ctx).Read("paint", m.color);

    ModelFileReader shape(car.document, "shape", ctx);
    shape.Read("length", m.length);
    shape.Read("width", m.width);
    shape.Read("height", m.height);
    shape.Read("wheelbase", m.wheelbase);
    shape.Read("axleOffset", m.axleOffset);
    shape.Read("track", m.track);
    shape.Read("groundClearance", m.groundClearance);
    shape.Read("wheelRadius", m.wheelRadius);
    shape.Read("wheelWidth", m.wheelWidth);
    shape.Read("noseHeight", m.noseHeight);
    shape.Read("bonnetLength", m.bonnetLength);
    shape.Read("cowlHeight", m.cowlHeight);
    shape.Read("windscreenAngle", m.windscreenAngle);
    shape.Read("rearWindowAngle", m.rearWindowAngle);
    shape.Read("bootLength", m.bootLength);
    shape.Read("deckHeight", m.deckHeight);
    shape.Read("tailHeight", m.tailHeight);
    shape.Read("beltHeight", m.beltHeight);
    shape.Read("tumblehome", m.tumblehome);
    shape.Read("noseTaper", m.noseTaper);
    shape.Read("cornerRadius", m.cornerRadius);
    shape.Read("bumperDepth", m.bumperDepth);
    shape.Read("bumperHeight", m.bumperHeight);
    shape.Read("plasticBumpers", m.plasticBumpers);
    shape.Read("backHood", m.backHood);
    shape.Read("frontDoorShare", m.frontDoorShare);
    shape.Read("seatHeight", m.seatHeight);
    shape.RejectOthers();

    CarHandling& h = car.handling;
    // The name does not come from the file: Load must have set it in the model before this runs.
    h.model = m.name;
    ModelFileReader handling(car.document, "handling", ctx);
    handling.Read("mass", h.mass);
    handling.Read("centerOfMassHeight", h.centerOfMassHeight);
    handling.Read("centerOfMassForward", h.centerOfMassForward);
    handling.Read("maxEngineTorque", h.maxEngineTorque);
    handling.Read("peakTorqueRpm", h.peakTorqueRpm);
    handling.Read("maxEngineRpm", h.maxEngineRpm);
    handling.Read("maxSpeed", h.maxSpeed);
    handling.Read("gearRatios", h.gearRatios);
    handling.Read("drivetrain", h.drivetrain);
    handling.Read("brakeTorque", h.brakeTorque);
    handling.Read("steerAngle", h.steerAngle);
    handling.Read("springHz", h.springHz);
    handling.Read("dampingRatio", h.dampingRatio);
    handling.Read("suspensionDistance", h.suspensionDistance);
    handling.Read("friction", h.friction);
    handling.Read("aeroDrag", h.aeroDrag);
    handling.RejectOthers();

    ModelFileReader stats(car.document, "stats", ctx);
    stats.Read("name", m.stats.name);
    stats.Read("topSpeed", m.stats.topSpeed);
    stats.Read("acceleration", m.stats.acceleration);
    stats.Read("control", m.stats.control);
    stats.RejectOthers();
}

void ReadDummy(const nlohmann::json& document, DummyModelParams& d, LoadContext& ctx) {
    // A dummy's fields lie directly in the root object, without sections, so one RejectOthers
    // covers the whole file.
    ModelFileReader dummy(document, ctx);
    dummy.Read("scale", d.scale);
    dummy.Read("recline", d.recline);
    dummy.Read("bodyColor", d.bodyColor);
    dummy.Read("jointColor", d.jointColor);
    dummy.Read("markColorA", d.markColorA);
    dummy.Read("markColorB", d.markColorB);
    dummy.RejectOthers();
}

}  // namespace

ModelFiles::Contents ModelFiles::Load(const std::string& assetsDir) {
    Contents c;
    for (const std::string& name : ReadIndex(assetsDir + "/cars/index.json", c.errors)) {
        CarModelFile car;
        car.path = assetsDir + "/cars/" + name + ".json";
        car.model.name = name;
        // One error in the file skips the car in all three lists, so the same index means the same
        // car in carModels, handling and cars. The move into cars comes last because the two
        // pushes before it still copy from car.
        if (!ReadFile(car.path, car.document, c.errors, [&](LoadContext& ctx) { ReadCar(car, ctx); })) continue;
        c.carModels.push_back(car.model);
        c.handling.push_back(car.handling);
        c.cars.push_back(std::move(car));
    }
    for (const std::string& name : ReadIndex(assetsDir + "/dummies/index.json", c.errors)) {
        DummyModelParams dummy;
        dummy.name = name;
        nlohmann::json document;
        const auto read = [&](LoadContext& ctx) { ReadDummy(document, dummy, ctx); };
        if (ReadFile(assetsDir + "/dummies/" + name + ".json", document, c.errors, read)) c.dummies.push_back(dummy);
    }
    return c;
}

const ModelFiles::Contents& ModelFiles::Current() {
    // One reading per folder: a test may point the assets elsewhere and back,
    // and what was handed out stays valid.
    static std::map<std::string, Contents> read;
    const std::string dir = AppPaths::assetsDir();
    auto it = read.find(dir);
    if (it == read.end()) {
        // A folder is read on its first request only, so later edits to its files are not picked
        // up and its errors are logged once. References handed out earlier survive this insertion
        // because std::map does not move its elements.
        it = read.emplace(dir, Load(dir)).first;
        for (const std::string& e : it->second.errors) Log::Line(e);
    }
    return it->second;
}

}  // namespace engine
