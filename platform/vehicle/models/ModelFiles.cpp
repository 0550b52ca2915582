#include "platform/vehicle/models/ModelFiles.h"

#include <fstream>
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

// The parsed file, or false with the error.
bool Parse(const std::string& path, nlohmann::json& out, std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": cannot be read");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (SceneBuilder::ParseJson(text.str(), path, out, error)) return true;
    errors.push_back(error);
    return false;
}

// The model names an index file lists, in its order.
std::vector<std::string> ReadIndex(const std::string& path, std::vector<std::string>& errors) {
    nlohmann::json document;
    std::vector<std::string> names;
    if (!Parse(path, document, errors)) return names;
    LoadContext ctx(errors);
    LoadContext::FileScope file(ctx, path);
    ModelFileReader index(document, ctx);
    index.Read("models", names);
    index.RejectOthers();
    return names;
}

bool ReadCar(CarModelFile& car, std::vector<std::string>& errors) {
    if (!Parse(car.path, car.document, errors)) return false;
    std::vector<std::string> found;
    LoadContext ctx(found);
    LoadContext::FileScope file(ctx, car.path);
    CarModelParams& m = car.model;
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

    errors.insert(errors.end(), found.begin(), found.end());
    return found.empty();
}

bool ReadDummy(const std::string& path, DummyModelParams& d, std::vector<std::string>& errors) {
    nlohmann::json document;
    if (!Parse(path, document, errors)) return false;
    std::vector<std::string> found;
    LoadContext ctx(found);
    LoadContext::FileScope file(ctx, path);
    ModelFileReader dummy(document, ctx);
    dummy.Read("scale", d.scale);
    dummy.Read("recline", d.recline);
    dummy.Read("bodyColor", d.bodyColor);
    dummy.Read("jointColor", d.jointColor);
    dummy.Read("markColorA", d.markColorA);
    dummy.Read("markColorB", d.markColorB);
    dummy.RejectOthers();
    errors.insert(errors.end(), found.begin(), found.end());
    return found.empty();
}

}  // namespace

ModelFiles::Contents ModelFiles::Load(const std::string& assetsDir) {
    Contents c;
    for (const std::string& name : ReadIndex(assetsDir + "/cars/index.json", c.errors)) {
        CarModelFile car;
        car.path = assetsDir + "/cars/" + name + ".json";
        car.model.name = name;
        if (!ReadCar(car, c.errors)) continue;
        c.carModels.push_back(car.model);
        c.handling.push_back(car.handling);
        c.cars.push_back(std::move(car));
    }
    for (const std::string& name : ReadIndex(assetsDir + "/dummies/index.json", c.errors)) {
        DummyModelParams dummy;
        dummy.name = name;
        if (ReadDummy(assetsDir + "/dummies/" + name + ".json", dummy, c.errors)) c.dummies.push_back(dummy);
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
        it = read.emplace(dir, Load(dir)).first;
        for (const std::string& e : it->second.errors) Log::Line(e);
    }
    return it->second;
}

}  // namespace engine
