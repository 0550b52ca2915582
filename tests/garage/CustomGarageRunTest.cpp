// The customisation garage "angar 1" played headless on the game's own
// scene files, as a player uses it: its menus, Back from every menu, the
// paint and handling panels, the drive out to the mode choice and the way
// back from the test drive and the free ride.
#include <string>
#include <vector>

#include "tests/support/ProgramRunTest.h"
#include "tests/support/ScriptDump.h"

namespace {

// The garage between the dummy choice (the scene before it, where Back
// leads) and the scenes the mode choice loads.
class CustomGarageRunTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        // The order of this list matters to the tests: Back leaves a garage for the entry before
        // it, so "angar 1" leads to ManekenChoose and "garage 1" leads to "angar 1". An entry put
        // between these pairs changes where the Back steps below land.
        UseGameAssetsWithBuild(R"(["start", "ManekenChoose", "angar 1", "garage 1", "test_angar", "FREEMODE", "HeadOnCrashTest"])");
    }

    // The menus have settled: the customisation choice on screen after its first half second.
    static constexpr const char* kOpen = R"(set pref carName string sedan
load "angar 1"
wait 1
expect onscreen /Canvas/CustomTypes
expect active /Canvas/BottomBar
)";

    // Back from a panel, then Back from the customisation choice: the car's customisation is saved.
    static constexpr const char* kSaveAndLeave = R"(click /Canvas/Back
wait 0.3
click /Canvas/Back
until scene ManekenChoose 20
)";

    // Drives out of the garage straight through the three checkpoints.
    static constexpr const char* kDriveOut = R"(click /Canvas/BottomBar/Drive
wait 0.3
expect offscreen /Canvas/CustomTypes
expect inactive /Canvas/BottomBar
hold throttle 1
until text /Canvas/MissionBack/Mission "drive to the checkpoint" 30
until active /Canvas/ChooseMode 30
release throttle
hold brake 1
expect inactive /Canvas/Controls
)";
};

// One game run goes through the four panels in turn, so a panel that fails to slide away also
// spoils the cases after it. The bottom bar is checked together with the choice because it has to
// vanish while a panel is open and return with the choice.
TEST_F(CustomGarageRunTest, BackFromEveryPanelReturnsToTheCustomisationChoice) {
    struct Case {
        const char* button;  // on the customisation choice
        const char* panel;   // what slides in
    };
    const Case cases[] = {
        {"Tyres", "/Canvas/TirePanel"},
        {"Paint", "/Canvas/PaintPanel"},
        {"Handling", "/Canvas/SusPanel"},
        {"Options", "/Canvas/Options"},
    };
    std::string script = kOpen;
    for (const Case& c : cases) {
        // For Tyres this reads: TirePanel is off screen, click the Tyres button, 0.3 s later the
        // panel is on screen and the choice is off it, then Back and the reverse after another 0.3
        // s. The waits give the slide time to finish before positions are checked.
        script += std::string("expect offscreen ") + c.panel + "\nclick /Canvas/CustomTypes/" + c.button +
                  "\nwait 0.3\nexpect onscreen " + c.panel +
                  "\nexpect offscreen /Canvas/CustomTypes\nexpect inactive /Canvas/BottomBar\n"
                  "click /Canvas/Back\nwait 0.3\nexpect offscreen " +
                  c.panel + "\nexpect onscreen /Canvas/CustomTypes\nexpect active /Canvas/BottomBar\n";
    }
    // A second Back leaves the garage for the scene before it.
    script += "expect pref sedan_DrivetrainMode unset\nclick /Canvas/Back\nuntil scene ManekenChoose 20\n"
              "expect pref sedan_DrivetrainMode == FWD\n";
    // The drivetrain setting is still unset just before the second Back and is FWD after it,
    // although no slider was moved. So it is leaving the garage that writes it, not Back from a
    // panel. Starting in the dummy choice lets the script set carName before the garage loads.
    const auto r = Run(script, "--scene ManekenChoose");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(CustomGarageRunTest, BackInTheFirstHalfSecondLeavesWithoutSaving) {
    // The script spells out its own opening because kOpen waits a whole second, which would be
    // past the half second under test. Two frames after the load, Back already leaves, and both a
    // handling setting and a paint setting must stay unset.
    const auto r = Run(R"(set pref carName string sedan
load "angar 1"
frames 2
click /Canvas/Back
until scene ManekenChoose 20
expect pref sedan_DrivetrainMode unset
expect pref sedan_BodyColor unset
)", "--scene ManekenChoose");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

// Each case is a run of its own, as the garage picks the car from carName while it loads. A name
// that matches no car falls back to the hatchback instead of leaving the garage empty.
TEST_F(CustomGarageRunTest, TheChosenCarIsShownAndANameOfNoCarShowsTheFirst) {
    struct Case {
        const char* saved;  // carName
        const char* shown;
    };
    const Case cases[] = {
        {"suv", "suv"},
        {"hidden", "hidden"},
        {"bus", "hatchback"},  // no such car
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        const auto r = Run(std::string("set pref carName string ") + c.saved + "\nload \"angar 1\"\nwait 1\ndump objects /Garage/Cars\n",
                           "--scene ManekenChoose");
        ASSERT_EQ(r.exitCode, 0) << r.out;
        // The dump's line for a car begins with 1 when the object is active and 0 when it is not.
        // Going through all six cars proves that the chosen one is shown and also that the other
        // five are hidden. An empty line gives an empty first character, which equals neither, so
        // it fails too.
        for (const char* car : {"hatchback", "sedan", "sports", "suv", "pickup", "hidden"}) {
            const std::string path = std::string("/Garage/Cars/") + car;
            const std::string line = ScriptDump(r.out, path)[path];
            EXPECT_EQ(line.substr(0, 1), std::string(car) == c.shown ? "1" : "0") << car;
        }
    }
}

TEST_F(CustomGarageRunTest, APaintAndADrivetrainSavedOnBackAreWornInACrashTest) {
    // The body is dumped before a slider moves, to record the starting paint. Green at 0.456 tells
    // cut from rounded: the caption must read 45%, where rounding would give 46%, while the saved
    // colour keeps 0.456. The Back inside the script leaves the paint panel; the two in
    // kSaveAndLeave leave the handling panel and then the garage, so one save has to carry changes
    // from both panels.
    const auto r = Run(std::string(kOpen) + R"(dump materials /Garage/Cars/sedan/Body
click /Canvas/CustomTypes/Paint
wait 0.3
set slider /Canvas/PaintPanel/Red/Bar 0.9
set slider /Canvas/PaintPanel/Green/Bar 0.456
set slider /Canvas/PaintPanel/Blue/Bar 0.1
expect text /Canvas/PaintPanel/Green/Value "45%"
frames 2
click /Canvas/Back
wait 0.3
click /Canvas/CustomTypes/Handling
wait 0.3
set slider /Canvas/SusPanel/DriveTrain/Bar 3
expect text /Canvas/SusPanel/DriveTrain/Value "AWD"
)" + kSaveAndLeave + R"(expect pref sedan_DrivetrainMode == AWD
expect pref sedan_BodyColor == "0.900,0.456,0.100,1.000"
load HeadOnCrashTest
until active /Canvas/Briefing 5
dump materials /Cars/sedan/Body
)",
                       "--scene ManekenChoose");
    // The run has to succeed before the dumps are read, since at() throws when a path is not in
    // the output.
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto paint = ScriptDump(r.out, "/Cars/sedan/Body");
    // A material line holds the material's name, a tab, and four channels with three decimals. The
    // crash test's car is a different object from the garage's, so these numbers show that the
    // saved colour was applied on loading.
    EXPECT_EQ(paint.at("/Cars/sedan/Body"), "car/sedan/paint\t0.900 0.456 0.100 1.000");
    // The garage opened on the model's own paint: the sliders started there.
    EXPECT_EQ(ScriptDump(r.out, "/Garage/Cars/sedan/Body").at("/Garage/Cars/sedan/Body"),
              "car/sedan/paint\t0.120 0.280 0.620 1.000");
}

TEST_F(CustomGarageRunTest, TheSuspensionSlidersStartAtTheCarAndWhatTheyChangeIsSavedAndShownAgain) {
    // The rear spring is left alone on purpose: it must read 41309 N/m again after the garage
    // reopens, which shows that saving its neighbours did not disturb it. Travel is set in metres
    // and captioned in centimetres, so 0.3 reads 30 cm. The saved travel is checked between 0.299
    // and 0.301 because 0.3 has no exact binary form; the spring's 70000 can be compared exactly.
    const auto r = Run(std::string(kOpen) + R"(click /Canvas/CustomTypes/Handling
wait 0.3
expect text /Canvas/SusPanel/RearSpring/Value "41309 N/m"
expect text /Canvas/SusPanel/FrontTravel/Value "20 cm"
set slider /Canvas/SusPanel/FrontSpring/Bar 70000
set slider /Canvas/SusPanel/RearTravel/Bar 0.3
expect text /Canvas/SusPanel/RearTravel/Value "30 cm"
)" + kSaveAndLeave + R"(expect pref sedan_FrontSuspensionsSpring == 70000
expect pref sedan_RearSuspensionsDistance < 0.301
expect pref sedan_RearSuspensionsDistance > 0.299
load "angar 1"
wait 1
click /Canvas/CustomTypes/Handling
wait 0.3
expect text /Canvas/SusPanel/FrontSpring/Value "70000 N/m"
expect text /Canvas/SusPanel/RearTravel/Value "30 cm"
expect text /Canvas/SusPanel/RearSpring/Value "41309 N/m"
)",
                       "--scene ManekenChoose");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

// Positions 1, 2 and 3 choose simulator, drift and fun, captioned realistic, DRIFT and simple.
// Opening the panel must not write a preset, so VehicleBehaviour is compared with its earlier
// value before the slider is touched.
TEST_F(CustomGarageRunTest, TheHandlingSliderShowsThePresetInUseAndChoosesOnlyWhenMoved) {
    struct Case {
        const char* saved;    // VehicleBehaviour before the garage opens; "" for a fresh install
        const char* caption;  // shown by the slider
        const char* moveTo;   // the player's move
        const char* chosen;   // the preset after it
    };
    // The fresh install comes first, before a run of this loop has chosen a preset.
    const Case cases[] = {
        {"", "simple", "3", "fun"},  // a first launch's semi-arcade shows as 3; moving back to 3 is fun
        {"simulator", "realistic", "2", "drift"},
        {"drift", "DRIFT", "1", "simulator"},
        {"fun", "simple", "1", "simulator"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // An empty saved value adds no line at all, so the setting stays unset instead of being
        // set to an empty name.
        std::string script = *c.saved ? std::string("set pref VehicleBehaviour string ") + c.saved + "\n" : "";
        // The slider goes to 2 before it goes to the case's target. Without that step the first
        // case would set 3 on a slider already showing 3, which is no move and chooses nothing.
        // With it, the slider passes through drift and comes back to 3 as fun. For the simulator
        // case the target is 2 itself, so the second set changes nothing and drift stays.
        script += std::string(kOpen) + "click /Canvas/CustomTypes/Handling\nwait 0.3\n" +
                  "expect text /Canvas/SusPanel/Behaviour/Value \"" + c.caption + "\"\n" +
                  (*c.saved ? std::string("expect pref VehicleBehaviour == ") + c.saved : "expect pref VehicleBehaviour unset") +
                  "\nset slider /Canvas/SusPanel/Behaviour/Bar 2\nset slider /Canvas/SusPanel/Behaviour/Bar " + c.moveTo +
                  "\nexpect pref VehicleBehaviour == " + c.chosen + "\n";
        const auto r = Run(script, "--scene ManekenChoose");
        EXPECT_EQ(r.exitCode, 0) << r.out;
    }
}

TEST_F(CustomGarageRunTest, TheDriveOutLetsTheCarGoAfterThreeSecondsAndEndsInTheModeChoice) {
    // The checks at 2.9 s and 3.1 s enclose the moment the car is let go: the mission banner must
    // still be hidden at the first and shown at the second. The throttle is held only after that.
    // The mission text then has to change from leaving the garage to the checkpoint before the
    // mode choice may appear, so a choice that opened too early would not pass.
    const auto r = Run(std::string(kOpen) + R"(click /Canvas/BottomBar/Drive
wait 2.9
expect inactive /Canvas/MissionBack
wait 0.2
expect active /Canvas/MissionBack
expect text /Canvas/MissionBack/Mission "exit the garage"
hold throttle 1
until speed >= 10 10
until text /Canvas/MissionBack/Mission "drive to the checkpoint" 30
until active /Canvas/ChooseMode 30
release throttle
expect inactive /Canvas/Controls
expect inactive /Canvas/MissionBack
expect offscreen /Canvas/CustomTypes
# The crash tests go through the level selection; Back returns to the mode choice.
click /Canvas/ChooseMode/CrashTests
expect inactive /Canvas/ChooseMode
click /Canvas/Back
expect active /Canvas/ChooseMode
# Back from the mode choice: the customisation choice again.
click /Canvas/Back
wait 0.3
expect inactive /Canvas/ChooseMode
expect onscreen /Canvas/CustomTypes
expect active /Canvas/BottomBar
)",
                       "--scene ManekenChoose");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(CustomGarageRunTest, TheTestDriveAndTheFreeRideFromTheModeChoiceHaveAWayBackToTheGarage) {
    struct Case {
        const char* button;  // under /Canvas/ChooseMode
        const char* scene;
    };
    // In the build list "garage 1" stands right before test_angar, and test_angar right before
    // FREEMODE. Expecting "angar 1" from both therefore tells ExitToGarage apart from a plain step
    // back to the previous entry.
    const Case cases[] = {{"TestDrive", "test_angar"}, {"FreeRide", "FREEMODE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Each ride starts from a new run that drives out through the checkpoints, as the mode
        // choice is reached that way and the ride's scene replaces the garage.
        const auto r = Run(std::string(kOpen) + kDriveOut + "click /Canvas/ChooseMode/" + c.button + "\nuntil scene " +
                               c.scene + R"( 20
wait 1
click /Canvas/ExitToGarage
until scene "angar 1" 20
wait 1
expect onscreen /Canvas/CustomTypes
)",
                           "--scene ManekenChoose");
        EXPECT_EQ(r.exitCode, 0) << r.out;
    }
}

TEST_F(CustomGarageRunTest, ACrashTestsGarageButtonLandsInTheGarageWithTheCarInItsPaint) {
    // The car and its paint are saved before the crash test loads, and the paint differs from the
    // sports car's default only if both scenes read the setting. The hatchback is checked as
    // hidden because it is what a garage shows when it finds no car by the saved name. Back at the
    // end leads from "garage 1" to "angar 1", the entry before it.
    const auto r = Run(R"(set pref carName string sports
set pref sports_BodyColor string "0.100,0.800,0.200,1.000"
load HeadOnCrashTest
until active /Canvas/Briefing 5
click /Canvas/Briefing/Panel/StartButton
wait 3.4
hold throttle 1
until active /Canvas/EndPanel 60
release throttle
click /Canvas/EndPanel/Panel/Garage
until scene "garage 1" 20
wait 1
expect active /Garage/Cars/sports
expect inactive /Garage/Cars/hatchback
expect onscreen /Canvas/CustomTypes
dump materials /Garage/Cars/sports/Body
click /Canvas/Back
until scene "angar 1" 20
)",
                       "--scene ManekenChoose");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(ScriptDump(r.out, "/Garage/Cars/sports/Body").at("/Garage/Cars/sports/Body"),
              "car/sports/paint\t0.100 0.800 0.200 1.000");
}

TEST_F(CustomGarageRunTest, TheDamperAndCamberSlidersChangeTheCarAndWhatTheyChangeIsSavedAndShownAgain) {
    struct Case {
        const char* slider;   // under /Canvas/SusPanel
        const char* at;       // caption when the garage opens on the sedan
        const char* moveTo;
        const char* shown;    // caption after the move, and again when the garage opens again
        const char* setting;  // saved under the car's name
    };
    // Captions carry the unit while the slider and the saved setting use the bare number, so each
    // row needs both forms. The cambers take one negative and one positive value to cover both
    // sides of zero.
    const Case cases[] = {
        {"FrontDamper", "3183 Ns/m", "5000", "5000 Ns/m", "_FrontSuspensionsDamper"},
        {"RearDamper", "2557 Ns/m", "1500", "1500 Ns/m", "_RearSuspensionsDamper"},
        {"FrontCamber", "0°", "-3", "-3°", "_FrontCamber"},
        {"RearCamber", "0°", "2", "2°", "_RearCamber"},
    };
    // One table feeds three pieces of script that run at different moments: the moves, the saved
    // settings and the captions expected afterwards.
    std::string moves, saved, seenAgain;
    for (const Case& c : cases) {
        const std::string path = std::string("/Canvas/SusPanel/") + c.slider;
        // The FrontDamper row becomes a check for "3183 Ns/m" and a move to 5000 here, then a
        // check that sedan_FrontSuspensionsDamper is 5000, then one for "5000 Ns/m". The starting
        // caption is checked before the move, or it would already show the new value.
        moves += "expect text " + path + "/Value \"" + c.at + "\"\nset slider " + path + "/Bar " + c.moveTo + "\n";
        saved += std::string("expect pref sedan") + c.setting + " == " + c.moveTo + "\n";
        seenAgain += "expect text " + path + "/Value \"" + c.shown + "\"\n";
    }
    const std::string openHandling = "click /Canvas/CustomTypes/Handling\nwait 0.3\n";
    // The captions are checked twice: once after all four moves, so that a slider which resets
    // another is noticed, and once in the reopened garage, where they can come only from what was
    // saved.
    const auto r = Run(std::string(kOpen) + openHandling + moves + seenAgain + kSaveAndLeave + saved +
                           "load \"angar 1\"\nwait 1\n" + openHandling + seenAgain,
                       "--scene ManekenChoose");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(CustomGarageRunTest, TheDrivingAidsAndGearboxOnTheOptionsChangeTheCarAndAreSavedAndShownAgain) {
    struct Case {
        const char* toggle;   // under /Canvas/Options/Aids
        const char* at;       // shown when the garage opens on the sedan
        int presses;
        const char* after;    // shown after them, and again when the garage opens again
        const char* setting;  // saved under the car's name
        const char* saved;    // 1 on, 0 off
    };
    // TCS ends as it began, yet it is expected as 1 and not unset: an aid is saved with its state
    // even when the player's presses cancel out.
    const Case cases[] = {
        {"ABS", "ON", 1, "OFF", "_ABS", "0"},
        {"ESP", "ON", 1, "OFF", "_ESP", "0"},
        {"TCS", "ON", 2, "ON", "_TCS", "1"},  // a second press turns it back on
        {"SteeringHelper", "ON", 1, "OFF", "_SH", "0"},
    };
    std::string presses, saved, seenAgain;
    for (const Case& c : cases) {
        const std::string path = std::string("/Canvas/Options/Aids/") + c.toggle;
        presses += "expect text " + path + "/State \"" + c.at + "\"\n";
        // Every press flips the state, so an odd count ends on the other state and an even count
        // on the first one.
        for (int i = 0; i < c.presses; ++i) presses += "click " + path + "\n";
        saved += std::string("expect pref sedan") + c.setting + " == " + c.saved + "\n";
        seenAgain += "expect text " + path + "/State \"" + c.after + "\"\n";
    }
    const std::string openOptions = "click /Canvas/CustomTypes/Options\nwait 0.3\n";
    // The gearbox sliders take fractions and show them as percentages of revs, so 0.75 reads 75%.
    // The starting caption of 88% makes sure that the later 75% comes from the move.
    const std::string gearbox = R"(expect text /Canvas/Options/ShiftUp/Value "88% revs"
set slider /Canvas/Options/ShiftUp/Bar 0.75
set slider /Canvas/Options/Launch/Bar 0.5
)";
    const std::string gearboxAgain = "expect text /Canvas/Options/ShiftUp/Value \"75% revs\"\n"
                                     "expect text /Canvas/Options/Launch/Value \"50% revs\"\n";
    // The captions are checked before leaving and again after the reload. Of the two gearbox
    // values, the shift point is also checked in the saved settings, within 0.001 of 0.75; the
    // launch value is followed by its caption alone.
    const auto r = Run(std::string(kOpen) + openOptions + presses + gearbox + gearboxAgain + kSaveAndLeave + saved +
                           "expect pref sedan_GearShiftingThreshold > 0.749\nexpect pref sedan_GearShiftingThreshold < 0.751\n"
                           "load \"angar 1\"\nwait 1\n" + openOptions + seenAgain + gearboxAgain,
                       "--scene ManekenChoose");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(CustomGarageRunTest, TheDrivingAidsShowWhatADrivingPresetChosenMeanwhileSets) {
    // Drift turns ABS, TCS and the steering helper off.
    const auto r = Run(std::string(kOpen) + R"(click /Canvas/CustomTypes/Handling
wait 0.3
set slider /Canvas/SusPanel/Behaviour/Bar 2
click /Canvas/Back
wait 0.3
click /Canvas/CustomTypes/Options
wait 0.3
expect text /Canvas/Options/Aids/ABS/State "OFF"
expect text /Canvas/Options/Aids/TCS/State "OFF"
expect text /Canvas/Options/Aids/SteeringHelper/State "OFF"
)",
                       "--scene ManekenChoose");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(CustomGarageRunTest, TheSmokeAndHeadlightsTabsColourTheirOwnPartLeaveTheBodyAloneAndAreSeenAgain) {
    struct Case {
        const char* tab;      // under /Canvas/PaintPanel
        const char* sliders;  // its sliders' group there
        const char* other;    // the other group, hidden meanwhile
        const char* green;    // the green channel's caption on the sedan's own colour
        const char* saved;    // the colour saved after the moves below (alpha kept)
        const char* setting;
    };
    // The smoke row expects an alpha of 0.500 and the headlights row 1.000, though the moves are
    // the same: the sliders set red, green and blue, and alpha must come through untouched. The
    // different green captions, 85% and 95%, show that each tab reads its own colour.
    const Case cases[] = {
        {"SmokeTab", "Smoke", "Headlights", "85%", "0.100,0.456,0.700,0.500", "_WheelsSmokeColor"},
        {"HeadlightsTab", "Headlights", "Smoke", "95%", "0.100,0.456,0.700,1.000", "_HeadlightsColor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        const std::string group = std::string("/Canvas/PaintPanel/") + c.sliders;
        // The body's sliders sit directly under PaintPanel while smoke and headlights have groups
        // of their own, so the body's Red stands for the body's sliders here. The steps are kept
        // in one string because they run twice, before the save and after the reload.
        const std::string openTab = std::string("click /Canvas/CustomTypes/Paint\nwait 0.3\nclick /Canvas/PaintPanel/") + c.tab +
                                    "\nframes 1\nexpect inactive /Canvas/PaintPanel/Red\nexpect inactive /Canvas/PaintPanel/" +
                                    c.other + "\nexpect active " + group + "\n";
        // The body is dumped while the other tab is still open and its sliders have moved, so a
        // tab that also painted the body shows up at once. The body's tab must then read 12%, from
        // its red of 0.120, and the saved body colour must be the original. After the reload 0.1,
        // 0.456 and 0.7 read as 10%, 45% and 70%.
        const auto r = Run(std::string(kOpen) + openTab + "expect text " + group + "/Green/Value \"" + c.green + "\"\n" +
                               "set slider " + group + "/Red/Bar 0.1\nset slider " + group + "/Green/Bar 0.456\nset slider " +
                               group + "/Blue/Bar 0.7\nexpect text " + group + "/Green/Value \"45%\"\nframes 2\n" +
                               "dump materials /Garage/Cars/sedan/Body\n"
                               "# Back on the body's tab its own sliders show the body's colour.\n"
                               "click /Canvas/PaintPanel/BodyTab\nexpect inactive " + group + "\n" +
                               "expect text /Canvas/PaintPanel/Red/Value \"12%\"\n" + kSaveAndLeave +
                               "expect pref sedan" + c.setting + " == \"" + c.saved + "\"\n" +
                               "expect pref sedan_BodyColor == \"0.120,0.280,0.620,1.000\"\nload \"angar 1\"\nwait 1\n" + openTab +
                               "expect text " + group + "/Red/Value \"10%\"\nexpect text " + group + "/Green/Value \"45%\"\n" +
                               "expect text " + group + "/Blue/Value \"70%\"\n",
                           "--scene ManekenChoose");
        ASSERT_EQ(r.exitCode, 0) << r.out;
        EXPECT_EQ(ScriptDump(r.out, "/Garage/Cars/sedan/Body").at("/Garage/Cars/sedan/Body"),
                  "car/sedan/paint\t0.120 0.280 0.620 1.000");
    }
}

TEST_F(CustomGarageRunTest, ThePaintPanelOpensOnTheBodysTabWhicheverTabItWasLeftOn) {
    // The panel is closed on the smoke tab and opened again without reloading the garage, so a
    // scene's starting state cannot hide a tab that was remembered. Both other groups must be
    // hidden, or two sets of sliders would overlap.
    const auto r = Run(std::string(kOpen) + R"(click /Canvas/CustomTypes/Paint
wait 0.3
click /Canvas/PaintPanel/SmokeTab
click /Canvas/Back
wait 0.3
click /Canvas/CustomTypes/Paint
wait 0.3
expect active /Canvas/PaintPanel/Red
expect inactive /Canvas/PaintPanel/Smoke
expect inactive /Canvas/PaintPanel/Headlights
)",
                       "--scene ManekenChoose");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

}  // namespace
