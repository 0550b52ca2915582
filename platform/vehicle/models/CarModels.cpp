/*
 * Holds the fixed table of car models, from which CarModelBuilder can make geometry. The first
 * call to Specs() fills the table through MakeSpecs(), and later calls hand back the same one.
 * Find() searches that table by the model's key and returns a pointer into it, so both give
 * read-only access to a single shared copy. Nothing here checks the numbers; BodyShape corrects
 * those out of range when a car is built.
 */
#include "platform/vehicle/models/CarModels.h"

#include "platform/core/Log.h"

namespace engine {
namespace {

// Each block starts from the defaults of CarModelParams, so a field it leaves out keeps its
// default: the sedan, for one, has a front door share of 0.52. The order of the push_back calls is
// the order callers see. Names must differ, since they prefix the mesh names and Find() stops at
// the first match.
std::vector<CarModelParams> MakeSpecs() {
    std::vector<CarModelParams> specs;

    CarModelParams hatch;  // short and tall, a steep hatch over a tailgate
    hatch.name = "hatchback";
    hatch.length = 3.95f;
    hatch.width = 1.76f;
    hatch.height = 1.47f;
    hatch.wheelbase = 2.55f;
    hatch.axleOffset = 0.05f;
    // Track plus wheel width is the distance between the tyres' outer sides: 1.52 + 0.2 = 1.72 m,
    // inside the 1.76 m body. The wider models use up the full width, as the sports car does with
    // 1.6 + 0.26 = 1.86 m.
    hatch.track = 1.52f;
    hatch.groundClearance = 0.15f;
    hatch.wheelRadius = 0.31f;
    hatch.wheelWidth = 0.2f;
    hatch.noseHeight = 0.74f;
    hatch.bonnetLength = 0.98f;
    hatch.cowlHeight = 0.98f;
    hatch.windscreenAngle = 31.0f;
    hatch.rearWindowAngle = 45.0f;
    hatch.bootLength = 0.06f;
    hatch.deckHeight = 1.0f;
    hatch.tailHeight = 0.98f;
    hatch.beltHeight = 0.95f;
    hatch.tumblehome = 0.14f;
    hatch.noseTaper = 0.07f;
    hatch.cornerRadius = 0.12f;
    hatch.bumperDepth = 0.06f;
    hatch.bumperHeight = 0.27f;
    // A deck lid would have no room here: it would start half a corner radius (0.06 m) ahead of
    // the back and end one seam short of the 0.06 m boot, at 0.048 m.
    hatch.backHood = BackHoodStyle::Tailgate;
    hatch.frontDoorShare = 0.6f;
    hatch.seatHeight = 0.5f;
    hatch.color = {0.95f, 0.5f, 0.08f, 1.0f};
    // Stats are the measured driving figures of each model (bench/vehicle_handling):
    // top speed in km/h, acceleration from the 0-100 km/h time, control from the grip on a 50 m circle.
    hatch.stats = {"Hatchback", 187.0f, 0.61f, 0.6f};
    // The list takes a copy, so a change to the local after this line is lost.
    specs.push_back(hatch);

    CarModelParams sedan;  // three boxes: bonnet, cabin, boot
    sedan.name = "sedan";
    sedan.length = 4.7f;
    sedan.width = 1.8f;
    sedan.height = 1.46f;
    sedan.wheelbase = 2.75f;
    sedan.axleOffset = 0.05f;
    sedan.track = 1.56f;
    sedan.groundClearance = 0.15f;
    sedan.wheelRadius = 0.33f;
    sedan.wheelWidth = 0.22f;
    sedan.noseHeight = 0.74f;
    sedan.bonnetLength = 1.25f;
    sedan.cowlHeight = 0.98f;
    sedan.windscreenAngle = 28.0f;
    sedan.rearWindowAngle = 30.0f;
    sedan.bootLength = 1.0f;
    sedan.deckHeight = 1.03f;
    sedan.tailHeight = 1.0f;
    sedan.beltHeight = 0.96f;
    sedan.tumblehome = 0.15f;
    sedan.noseTaper = 0.07f;
    sedan.cornerRadius = 0.12f;
    sedan.bumperDepth = 0.07f;
    sedan.bumperHeight = 0.26f;
    sedan.backHood = BackHoodStyle::DeckLid;
    sedan.seatHeight = 0.5f;
    sedan.color = {0.12f, 0.28f, 0.62f, 1.0f};
    sedan.stats = {"Sedan", 209.0f, 0.69f, 0.65f};
    specs.push_back(sedan);

    CarModelParams sports;  // low and wide, a long bonnet and a fastback
    sports.name = "sports";
    sports.length = 4.45f;
    sports.width = 1.86f;
    sports.height = 1.26f;
    sports.wheelbase = 2.5f;
    // Negative moves both axles back: with half the wheelbase at 1.25 m, they sit at z 1.2 and
    // -1.3.
    sports.axleOffset = -0.05f;
    sports.track = 1.6f;
    sports.groundClearance = 0.11f;
    sports.wheelRadius = 0.33f;
    sports.wheelWidth = 0.26f;
    sports.noseHeight = 0.62f;
    sports.bonnetLength = 1.35f;
    sports.cowlHeight = 0.9f;
    sports.windscreenAngle = 24.0f;
    sports.rearWindowAngle = 20.0f;
    sports.bootLength = 0.55f;
    sports.deckHeight = 0.96f;
    sports.tailHeight = 0.9f;
    sports.beltHeight = 0.88f;
    sports.tumblehome = 0.16f;
    sports.noseTaper = 0.12f;
    sports.cornerRadius = 0.11f;
    sports.bumperDepth = 0.05f;
    sports.bumperHeight = 0.22f;
    sports.backHood = BackHoodStyle::DeckLid;
    sports.frontDoorShare = 0.66f;
    sports.seatHeight = 0.42f;
    sports.color = {0.8f, 0.06f, 0.05f, 1.0f};
    // The display name is separate from the key: Find() knows this car as "sports", not "Sports
    // car".
    sports.stats = {"Sports car", 250.0f, 0.96f, 0.7f};
    specs.push_back(sports);

    CarModelParams suv;  // tall and square, high off the ground, a long roof
    suv.name = "suv";
    suv.length = 4.7f;
    suv.width = 1.9f;
    suv.height = 1.78f;
    suv.wheelbase = 2.8f;
    suv.axleOffset = 0.0f;
    suv.track = 1.64f;
    suv.groundClearance = 0.22f;
    suv.wheelRadius = 0.38f;
    suv.wheelWidth = 0.26f;
    suv.noseHeight = 1.0f;
    suv.bonnetLength = 1.2f;
    suv.cowlHeight = 1.16f;
    suv.windscreenAngle = 36.0f;
    suv.rearWindowAngle = 70.0f;
    suv.bootLength = 0.05f;
    // Only 0.18 m below the roof, under the 0.25 m that Plan() asks for a sloping rear window, so
    // the window is cut into the back face, above the tailgate.
    suv.deckHeight = 1.6f;
    suv.tailHeight = 1.58f;
    suv.beltHeight = 1.12f;
    suv.tumblehome = 0.12f;
    suv.noseTaper = 0.05f;
    suv.cornerRadius = 0.14f;
    suv.bumperDepth = 0.08f;
    suv.bumperHeight = 0.32f;
    suv.plasticBumpers = true;
    suv.backHood = BackHoodStyle::Tailgate;
    suv.seatHeight = 0.7f;
    suv.color = {0.16f, 0.32f, 0.2f, 1.0f};
    suv.stats = {"SUV", 191.0f, 0.8f, 0.55f};
    specs.push_back(suv);

    CarModelParams pickup;  // a crew cab and a long covered bed
    pickup.name = "pickup";
    pickup.length = 5.3f;
    pickup.width = 1.9f;
    pickup.height = 1.84f;
    pickup.wheelbase = 3.2f;
    pickup.axleOffset = -0.1f;
    pickup.track = 1.64f;
    pickup.groundClearance = 0.24f;
    pickup.wheelRadius = 0.38f;
    pickup.wheelWidth = 0.26f;
    pickup.noseHeight = 1.05f;
    pickup.bonnetLength = 1.3f;
    pickup.cowlHeight = 1.2f;
    pickup.windscreenAngle = 38.0f;
    pickup.rearWindowAngle = 78.0f;
    // Puts the cab's back at z -0.9, far ahead of the rear axle at -1.7, so the cab and not the
    // rear arch ends the door line.
    pickup.bootLength = 1.75f;
    pickup.deckHeight = 1.1f;
    pickup.tailHeight = 1.08f;
    pickup.beltHeight = 1.12f;
    pickup.tumblehome = 0.1f;
    pickup.noseTaper = 0.04f;
    pickup.cornerRadius = 0.12f;
    pickup.bumperDepth = 0.09f;
    pickup.bumperHeight = 0.3f;
    pickup.plasticBumpers = true;
    pickup.backHood = BackHoodStyle::DeckLid;
    pickup.seatHeight = 0.75f;
    pickup.color = {0.78f, 0.66f, 0.42f, 1.0f};
    pickup.stats = {"Pickup", 183.0f, 0.66f, 0.43f};
    specs.push_back(pickup);

    // It stands in the same list as the others, so code that walks through Specs() meets it too.
    CarModelParams hidden;  // the secret car: a flat, wide wedge
    hidden.name = "hidden";
    hidden.length = 4.4f;
    hidden.width = 1.98f;
    hidden.height = 1.2f;
    hidden.wheelbase = 2.55f;
    hidden.axleOffset = 0.0f;
    hidden.track = 1.68f;
    hidden.groundClearance = 0.1f;
    hidden.wheelRadius = 0.31f;
    hidden.wheelWidth = 0.3f;
    hidden.noseHeight = 0.58f;
    hidden.bonnetLength = 1.45f;
    hidden.cowlHeight = 0.84f;
    hidden.windscreenAngle = 22.0f;
    hidden.rearWindowAngle = 12.0f;
    hidden.bootLength = 0.4f;
    // The roof is 0.26 m higher, just enough for a rear window on the slope; a roof 2 cm lower
    // would move it to the back face.
    hidden.deckHeight = 0.94f;
    hidden.tailHeight = 0.92f;
    hidden.beltHeight = 0.82f;
    hidden.tumblehome = 0.2f;
    hidden.noseTaper = 0.16f;
    hidden.cornerRadius = 0.1f;
    hidden.bumperDepth = 0.04f;
    hidden.bumperHeight = 0.2f;
    hidden.backHood = BackHoodStyle::DeckLid;
    hidden.frontDoorShare = 0.72f;
    hidden.seatHeight = 0.39f;
    hidden.color = {0.85f, 0.65f, 0.12f, 1.0f};
    hidden.stats = {"Wedge", 256.0f, 0.96f, 0.95f};
    specs.push_back(hidden);

    return specs;
}

}  // namespace

const std::vector<CarModelParams>& CarModels::Specs() {
    // Built on first use, which also makes it usable from other static initialisers. The vector is
    // const and never grows, so references and pointers into it hold until the program's statics
    // are destroyed.
    static const std::vector<CarModelParams> specs = MakeSpecs();
    return specs;
}

// Compares the whole name, case included. An unknown or empty name is logged and gives null, which
// the caller must check for; the pointer otherwise belongs to the table and must not be deleted.
const CarModelParams* CarModels::Find(const std::string& name) {
    for (const CarModelParams& spec : Specs()) {
        if (spec.name == name) return &spec;
    }
    Log::Line("CarModels: no car model \"" + name + "\"");
    return nullptr;
}

}  // namespace engine
