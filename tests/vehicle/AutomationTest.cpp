// The automation script's driving commands and the list of car models.
#include "VehicleFixture.h"
#include "platform/core/ScriptCommands.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarCatalog.h"

namespace {

using Args = std::vector<std::string>;

// A command that isn't registered returns a text of its own, which matches no expected result and
// so names the problem in the failure.
std::string RunCommand(const std::string& command, const Args& args) {
    const auto* handler = engine::ScriptCommands::FindCommand(command);
    if (!handler) return "no command " + command;
    return (*handler)(args);
}

TEST_F(VehicleTest, HoldAndReleaseWorkTheVirtualControlsAndRefuseWhatIsNoControl) {
    struct Case {
        const char* command;
        Args args;
        const char* error;  // "" when it works
    };
    // An unknown control, a value that is no number and a missing argument all get the usage line.
    // A number out of range gets a message with that control's limits, which differ: steer goes
    // down to -1, brake only to 0.
    const Case cases[] = {
        {"hold", {"throttle", "1"}, ""},
        {"hold", {"steer", "-0.5"}, ""},
        {"hold", {"nitro", "0"}, ""},
        {"hold", {"steer", "-1.5"}, "steer takes -1 to 1, not -1.5"},
        {"hold", {"brake", "2"}, "brake takes 0 to 1, not 2"},
        {"hold", {"horn", "1"}, "usage: hold throttle|brake|steer|handbrake|nitro VALUE"},
        {"hold", {"throttle", "full"}, "usage: hold throttle|brake|steer|handbrake|nitro VALUE"},
        {"hold", {"throttle"}, "usage: hold throttle|brake|steer|handbrake|nitro VALUE"},
        {"release", {"handbrake"}, ""},
        {"release", {}, "usage: release throttle|brake|steer|handbrake|nitro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.args.empty() ? "" : " " + c.args[0]));
        // Without this, a value held by an earlier case could pass for the work of a later one.
        engine::Input::Reset();
        EXPECT_EQ(RunCommand(c.command, c.args), c.error);
        // Only a hold that worked has a second argument to read back; release cases and refused
        // ones may have fewer.
        if (*c.error == '\0' && std::string(c.command) == "hold") {
            EXPECT_EQ(engine::Input::GetControl(c.args[0]), std::stof(c.args[1]));
        }
    }
    RunCommand("hold", {"throttle", "1"});
    RunCommand("release", {"throttle"});
    EXPECT_FALSE(engine::Input::IsControlHeld("throttle"));
}

TEST_F(VehicleTest, SpeedConditionReadsThePlayersCarNotTheComputers) {
    const auto* speed = engine::ScriptCommands::FindCondition("speed");
    ASSERT_NE(speed, nullptr);
    std::string error;
    // A speed of zero would satisfy >= 0, so false here means that there is no car to read. The
    // empty error tells this from a badly written condition.
    EXPECT_FALSE((*speed)({">=", "0"}, error)) << "no car yet: nothing holds";
    EXPECT_EQ(error, "");

    Ground();
    engine::CarController* player = Car("sedan", {0.0f, 0.0f, -3900.0f});
    engine::CarController* bot = Car("sports", {20.0f, 0.0f, -3900.0f});
    ASSERT_NE(player, nullptr);
    ASSERT_NE(bot, nullptr);
    // The driver component is what marks the second car as the computer's; Current() must go on
    // returning the first.
    bot->gameObject().AddComponent<engine::AIDriver>()->mode = engine::AIMode::ChaseTarget;
    Simulate(1.0f);
    ASSERT_EQ(engine::CarController::Current(), player);
    RunCommand("hold", {"throttle", "1"});
    // All readings share one error string that isn't cleared between them, so the check after them
    // covers every poll.
    const auto reads = [&](const std::string& op, const std::string& kmh) { return (*speed)({op, kmh}, error); };
    const float took = SimulateUntil(20.0f, [&] { return reads(">=", "50"); });
    EXPECT_GT(took, 0.0f);
    EXPECT_GE(player->speed, 50.0f);
    EXPECT_FALSE(reads("<", "50"));
    EXPECT_TRUE(reads(">", "49.5"));
    EXPECT_TRUE(reads("<=", "300"));
    // The run stops on the first step at 50 or more, which lands a little above it, for example
    // 50.1, and == makes no allowance for that.
    EXPECT_FALSE(reads("==", "50"));
    EXPECT_EQ(error, "");

    struct Bad {
        Args args;
    };
    for (const Bad& b : {Bad{{"=>", "50"}}, Bad{{">=", "fast"}}, Bad{{">="}}, Bad{{}}}) {
        // Cleared for each case, or the usage text of the previous one would satisfy the check.
        error.clear();
        EXPECT_FALSE((*speed)(b.args, error));
        EXPECT_EQ(error, "usage: speed >=|>|<=|<|== KMH");
    }
}

TEST(CarCatalogTest, ListsEveryCarModelsObjectNameOneALine) {
    // The whole text is compared, so order and the final newline count, and a new model has to be
    // added here too.
    EXPECT_EQ(engine::CarCatalog::ModelNames(), "hatchback\nsedan\nsports\nsuv\npickup\nhidden\n");
}

TEST_F(VehicleTest, SameDriveTwiceEndsInTheSamePose) {
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };
    Pose poses[2];
    for (Pose& pose : poses) {
        // World, input and random seed all go back to the same state, as a leftover from the first
        // run would make the second differ.
        engine::World::Get().Reset();
        engine::Input::Reset();
        engine::Random::Seed(5);
        Ground();
        engine::CarController* car = Car("pickup", {0.0f, 0.0f, -3900.0f});
        ASSERT_NE(car, nullptr);
        Hold("throttle", 1.0f);
        Simulate(3.0f);
        Hold("steer", 0.6f);
        Hold("handbrake", 1.0f);
        Simulate(1.0f);
        Release("handbrake");
        Hold("steer", -0.3f);
        Simulate(3.0f);
        pose = {car->transform().position(), car->transform().rotation()};
    }
    // Exact equality is intended: after 7 s of identical inputs even a tiny difference means that
    // the simulation isn't repeatable.
    EXPECT_EQ(poses[0].position, poses[1].position);
    EXPECT_EQ(poses[0].rotation, poses[1].rotation);
}

}  // namespace
