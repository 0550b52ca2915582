/*
 * Builds scenes from JSON text and small prefab files, then checks the objects, references and
 * calls that come out, or the exact wording of the errors. The fixture points the engine's assets
 * directory at a temporary folder, where the tests write the prefabs and scenes they name. Two
 * components registered with the type registry give the JSON fields of several kinds to fill,
 * references to bind and a method to call. Text goes through Load, which activates objects only
 * after a build without failure, so the world's object count shows whether a broken file left
 * something behind. World, assets directory and prefab cache are shared by the whole process, so
 * each test sets them up and clears them again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"

namespace {

using engine::Object;
using engine::Ref;
using engine::World;

// The unnamed namespace closes straight after this enum because the specialisation that follows
// must stand in a namespace enclosing engine, and it must come before the registration of the
// field that uses it.
enum class Pace { Slow, Fast };

}  // namespace

// Gives the spellings that JSON may use for a Pace. Their order here shows in the error for a
// wrong one: "expected one of Slow, Fast".
template <>
struct engine::EnumNames<Pace> {
    static constexpr std::pair<const char*, Pace> values[] = {{"Slow", Pace::Slow}, {"Fast", Pace::Fast}};
};

namespace {

// A second component type, so that a reference can ask for a component rather than an object, and
// fail when the object found has none of this type.
class TestPart : public engine::Component {
public:
    // The default of 1 differs from the 5 in the car prefab, so a reading of 5 proves that the
    // prefab's value was applied.
    float strength = 1.0f;
};

// Has fields of different kinds for the loader to fill. The defaults matter: a field that neither
// prefab nor scene mentions must still hold them, as wheels does with 4 and speed with 10.
class TestCar : public engine::Component {
public:
    float speed = 10.0f;
    int wheels = 4;
    std::string label;
    glm::vec4 paint{1, 1, 1, 1};
    Pace pace = Pace::Slow;
    Ref<Object> door;
    Ref<TestPart> body;
    std::vector<Ref<Object>> lamps;
    engine::CallList onCrash;
    // Kept out of the registration, as is the flag below: these two are results that the tests
    // read, not fields a file may set.
    int honks = 0;
    bool bodyWasSetAtAwake = false;

    // Takes note of the binding at this very moment. A test that looked at body after loading
    // could not tell a reference bound before Awake from one bound after it.
    void Awake() override { bodyWasSetAtAwake = static_cast<bool>(body); }
    // Adds the argument instead of counting calls, so the total shows both that the call arrived
    // and that its "arg" came through: one call with 2 gives 2.
    void Honk(int times) { honks += times; }
};

// The string is the JSON key, and it is also what the unknown-field error lists as "(fields:
// strength)". Renaming it changes the expected text in the error table.
REGISTER_COMPONENT(TestPart) { type.Field("strength", &TestPart::strength); }

// Binds JSON keys to members. Honk is registered by name because an onCrash entry in a file names
// its method as text; a name that is not registered, such as Beep, is reported as an error.
REGISTER_COMPONENT(TestCar) {
    type.Field("speed", &TestCar::speed)
        .Field("wheels", &TestCar::wheels)
        .Field("label", &TestCar::label)
        .Field("paint", &TestCar::paint)
        .Field("pace", &TestCar::pace)
        .Field("door", &TestCar::door)
        .Field("body", &TestCar::body)
        .Field("lamps", &TestCar::lamps)
        .Field("onCrash", &TestCar::onCrash)
        .Method("Honk", &TestCar::Honk);
}

// Gives each test an assets folder of its own with one prefab, car, already in it. Tests add
// further files with Write before they load anything that names them.
class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the folder name, which keeps the files of different
        // tests in this fixture apart.
        assets = std::filesystem::temp_directory_path() /
                 ("crashtest-scenes-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folders have to exist before the first Write, since an ofstream creates a file but
        // not its missing directories.
        std::filesystem::create_directories(assets / "prefabs");
        std::filesystem::create_directories(assets / "scenes");
        // Read before the directory is replaced on the next line; TearDown puts this value back.
        savedAssets = engine::AppPaths::assetsDir();
        engine::AppPaths::SetAssetsDir(assets.string());
        // The cache outlives a single test, so a prefab of the same name read earlier could
        // otherwise be used in place of the file written below.
        engine::SceneBuilder::ClearCache();
        // Four objects: the root, Body, Lamp under Body, and Door. The object counts and the
        // "(children: Body, Door)" lists in the tests depend on this set and order. In lamps, "."
        // stands for the root of the instance itself.
        Write("prefabs/car.json", R"({
            // A car: its own references are relative to its root.
            "name": "car", "tag": "car",
            "components": [{"type": "TestCar", "door": "Door", "body": "Body", "lamps": ["Body/Lamp", "."]}],
            "children": [
                {"name": "Body", "components": [{"type": "TestPart", "strength": 5}],
                 "children": [{"name": "Lamp"}]},
                {"name": "Door", "position": [1, 0, 0]}
            ]})");
    }

    // Undoes SetUp for the next test in the process: the objects go first, then the former assets
    // directory returns and the cache is emptied, so that nothing keeps pointing at the folder
    // deleted last.
    void TearDown() override {
        World::Get().Reset();
        engine::AppPaths::SetAssetsDir(savedAssets);
        engine::SceneBuilder::ClearCache();
        std::filesystem::remove_all(assets);
    }

    // The path is relative to the assets folder, and an existing file is overwritten. The stream
    // is a temporary that closes at the end of the statement, so the text is on disk before a
    // build reads it.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(assets / relative) << text;
    }

    // Builds and activates scene text; returns the errors.
    std::vector<std::string> Load(const std::string& text) {
        // Holds the objects outside the active scene until Activate takes them over. When the
        // build fails they are dropped with this local, and the world stays as it was.
        engine::BuiltObjects built;
        std::vector<std::string> errors;
        // The name "test.json" is only a label for the error messages; the scene itself comes from
        // the text.
        if (engine::SceneBuilder::BuildJson(text, "test.json", built, errors)) {
            engine::SceneBuilder::Activate(std::move(built), World::Get().activeSceneId());
        }
        return errors;
    }

    std::filesystem::path assets;
    std::string savedAssets;
};

// Follows one scene with two instances of the same prefab, the first heavily overridden and the
// second left plain, so that each change can be checked on sedan and its absence on pickup.
TEST_F(SceneFileTest, PrefabsOverridesAndReferencesBuildTheSceneAsWritten) {
    // The sedan's onCrash names /pickup, which stands later in the file, so targets can only be
    // bound once all objects of the scene exist.
    const auto errors = Load(R"({"objects": [
        {"prefab": "car", "name": "sedan", "position": [0, 0, 20],
         "components": [{"type": "TestCar", "speed": 99, "pace": "Fast", "paint": [1, 0, 0],
                         "onCrash": [{"target": "/pickup", "method": "Honk", "arg": 2}]}],
         "children": [{"name": "Door", "active": false}], "add": [{"name": "Spoiler"}]},
        {"prefab": "car", "name": "pickup"}
    ]})");
    // The message after << is evaluated only when the assertion fails, that is, when errors has a
    // first element. On success front() is not called on the empty vector.
    ASSERT_TRUE(errors.empty()) << errors.front();

    Object* sedan = Object::Find("/sedan");
    Object* pickup = Object::Find("/pickup");
    // Must stop the test on failure, because the lines below dereference both pointers.
    ASSERT_TRUE(sedan && pickup);
    auto* car = sedan->GetComponent<TestCar>();
    ASSERT_EQ(sedan->GetComponents<TestCar>().size(), 1u) << "an override sets fields, it adds no second component";
    EXPECT_EQ(car->speed, 99.0f);
    EXPECT_EQ(car->wheels, 4) << "a field the scene leaves alone keeps its default";
    EXPECT_EQ(car->pace, Pace::Fast);
    // The scene gives three numbers for a field of four; the fourth, alpha, ends up as 1.
    EXPECT_EQ(car->paint, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(sedan->tag, "car");
    EXPECT_EQ(sedan->transform().position(), glm::vec3(0, 0, 20));

    // Relative references point inside their own instance.
    EXPECT_EQ(car->door.get(), Object::Find("/sedan/Door"));
    // The path "Body" names an object, but the field wants a TestPart, so the reference is bound
    // to that component of the object found.
    EXPECT_EQ(car->body.get(), Object::Find("/sedan/Body")->GetComponent<TestPart>());
    EXPECT_EQ(car->body->strength, 5.0f);
    // Both instances come from the same prefab text, yet each must get its own Door. One binding
    // shared through the prefab would show up here.
    EXPECT_EQ(pickup->GetComponent<TestCar>()->door.get(), Object::Find("/pickup/Door"));
    ASSERT_EQ(car->lamps.size(), 2u);
    EXPECT_EQ(car->lamps[0].get(), Object::Find("/sedan/Body/Lamp"));
    EXPECT_EQ(car->lamps[1].get(), sedan);
    EXPECT_TRUE(car->bodyWasSetAtAwake) << "references are wired before the first Awake";

    EXPECT_FALSE(Object::Find("/sedan/Door")->activeSelf());
    EXPECT_NE(Object::Find("/sedan/Spoiler"), nullptr);
    EXPECT_EQ(Object::Find("/pickup/Spoiler"), nullptr);

    // The entry was bound from text to a call of Honk(2) on the pickup's component, so its honks
    // go from 0 to 2.
    car->onCrash.Invoke();
    EXPECT_EQ(pickup->GetComponent<TestCar>()->honks, 2);
}

TEST_F(SceneFileTest, PathsFromTheSceneRootFindTheFirstRootOfTheirNameThatHasThePath) {
    // Two roots named Stand, only the second with a flag; a root named after
    // the one that points at it; a last root past many others of other names.
    std::string objects = R"({"name": "Stand"}, {"name": "Stand", "children": [{"name": "Flag"}]},
        {"name": "Pole", "components": [{"type": "TestCar", "door": "/Stand/Flag", "lamps": ["/Stand", "/Last", "/Stand/Flag"]}]})";
    // Puts Crate0 to Crate299 between the pole and the root it points to. With the two Stands, the
    // Pole and Last this makes 304 roots, Last being the final one.
    for (int i = 0; i < 300; ++i) objects += R"(, {"name": "Crate)" + std::to_string(i) + R"("})";
    objects += R"(, {"name": "Last"})";
    const auto errors = Load(R"({"objects": [)" + objects + "]}");
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto* pole = Object::Find("/Pole")->GetComponent<TestCar>();
    // Roots keep the order of the file, so index 0 is the Stand without a flag. The assertion on
    // its name guards the comparisons that rely on that.
    const Object* firstStand = World::Get().roots()[0];
    ASSERT_EQ(firstStand->name, "Stand");
    // The index in brackets counts from zero among objects of the same name, so /Stand[1] is the
    // second Stand. The file's own "/Stand/Flag" carries no index and has to pass over the first
    // one.
    EXPECT_EQ(pole->door.get(), Object::Find("/Stand[1]/Flag")) << "the first Stand has no flag: the second's";
    ASSERT_EQ(pole->lamps.size(), 3u);
    EXPECT_EQ(pole->lamps[0].get(), firstStand) << "a bare name is the first root of that name";
    EXPECT_EQ(pole->lamps[1].get(), Object::Find("/Last")) << "a root after the reference is found too";
    EXPECT_EQ(pole->lamps[2].get(), pole->door.get());
    // Compares the whole list, so a single bad path must give exactly one error and no follow-up
    // errors.
    EXPECT_EQ(Load(R"({"objects": [{"name": "Pole", "components": [{"type": "TestCar", "door": "/Nowhere/Flag"}]}]})"),
              std::vector<std::string>{"test.json: /objects/0/components/0/door: no object at /Nowhere/Flag"});
}

// Each case is a complete scene with one mistake. The expected text pins both the place, as a path
// into the JSON, and the wording, so rewording a message in the loader means changing this table
// too.
TEST_F(SceneFileTest, BrokenFilesReportEveryErrorWithFileAndJsonPath) {
    // The mistake is in the prefab and not in the scene, so its path must start at the root of the
    // prefab's own file.
    Write("prefabs/badpart.json", R"({"name": "part", "components": [{"type": "TestPart", "strength": "hard"}]})");
    // The field error holds only the beginning of the first message, because the loop compares
    // that many characters. A case may therefore leave off the tail.
    struct Case {
        const char* what;
        const char* scene;
        std::string error;
    };
    // Paths count from zero and point at the offending value. Removals take effect in order: with
    // ["Body", "Wing"], Body has gone by the time Wing at index 1 is looked up, so the error lists
    // Door as the only child left. Removing Door is itself accepted, but the prefab's reference to
    // it then finds nothing, and the error is reported against the prefab.
    const Case cases[] = {
        {"not JSON", "{\"objects\": [\n{\"name\": \"a\",,}]}", "test.json: line 2: syntax error"},
        {"unknown component type", R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})",
         "test.json: /objects/0/components/0/type: unknown component type 'Nope'"},
        {"unknown field", R"({"objects": [{"name": "a", "components": [{"type": "TestPart", "strenght": 1}]}]})",
         "test.json: /objects/0/components/0/strenght: unknown field 'strenght' of TestPart (fields: strength)"},
        {"wrong value type", R"({"objects": [{"name": "a", "components": [{"type": "TestCar", "speed": "fast"}]}]})",
         "test.json: /objects/0/components/0/speed: expected a number"},
        {"enum name", R"({"objects": [{"name": "a", "components": [{"type": "TestCar", "pace": "Medium"}]}]})",
         "test.json: /objects/0/components/0/pace: expected one of Slow, Fast"},
        {"reference to nothing", R"({"objects": [{"name": "a", "components": [{"type": "TestCar", "door": "/Gone"}]}]})",
         "test.json: /objects/0/components/0/door: no object at /Gone"},
        {"reference without the component",
         R"({"objects": [{"name": "a", "components": [{"type": "TestCar", "body": "/a"}]}]})",
         "test.json: /objects/0/components/0/body: object /a has no component of the expected type"},
        {"unknown method",
         R"({"objects": [{"name": "a", "components": [{"type": "TestCar", "onCrash": [{"target": "/a", "method": "Beep"}]}]}]})",
         "test.json: /objects/0/components/0/onCrash/0: object /a has no component with a method Beep"},
        {"method argument of the wrong type",
         R"({"objects": [{"name": "a", "components": [{"type": "TestCar", "onCrash": [{"target": "/a", "method": "Honk", "arg": "x"}]}]}]})",
         "test.json: /objects/0/components/0/onCrash/0: method Honk takes a whole number"},
        {"misspelt object key", R"({"objects": [{"name": "a", "colour": [1, 0, 0]}]})",
         "test.json: /objects/0/colour: unknown key 'colour' of an object"},
        {"layer out of range", R"({"objects": [{"name": "a", "layer": 40}]})",
         "test.json: /objects/0/layer: expected a layer from 0 to 31"},
        {"missing prefab", R"({"objects": [{"prefab": "truck"}]})",
         "test.json: /objects/0/prefab: no prefab truck"},
        {"error inside a prefab names the prefab", R"({"objects": [{"prefab": "badpart"}]})",
         "prefab badpart: /components/0/strength: expected a number"},
        {"prefab path escaping the assets", R"({"objects": [{"prefab": "../secret"}]})",
         "test.json: /objects/0/prefab: prefab name ../secret must be a path inside assets/prefabs"},
        {"no objects array", R"({"object": []})", "test.json: /: unknown key 'object' (keys: objects)"},
        {"override of a child the prefab lacks", R"({"objects": [{"prefab": "car", "children": [{"name": "Spoiler"}]}]})",
         "test.json: /objects/0/children/0/name: no child 'Spoiler' to override in car (children: Body, Door)"},
        {"remove of a child the prefab lacks", R"({"objects": [{"prefab": "car", "remove": ["Body", "Wing"]}]})",
         "test.json: /objects/0/remove/1: no child 'Wing' to remove from car (children: Door)"},
        {"removed child still referenced by the prefab", R"({"objects": [{"prefab": "car", "remove": ["Door"]}]})",
         "prefab car: /components/0/door: no object at Door (in test.json at /objects/0/prefab)"},
        {"add outside an instance", R"({"objects": [{"name": "a", "add": [{"name": "b"}]}]})",
         "test.json: /objects/0/add: only a prefab instance adds children"},
        {"repeat of no copies", R"({"objects": [{"name": "a", "repeat": {"count": 0, "step": [0, 0, 1]}}]})",
         "test.json: /objects/0/repeat: expected {\"count\": N of 1 or more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from an empty world, so that the count of 0 at the end speaks for this
        // case alone.
        World::Get().Reset();
        const auto errors = Load(c.scene);
        ASSERT_FALSE(errors.empty());
        // Cuts the message to the length of the expected text. A message shorter than that is left
        // whole by substr and fails the comparison.
        EXPECT_EQ(errors.front().substr(0, c.error.size()), c.error) << errors.front();
        EXPECT_EQ(World::Get().objectCount(), 0u) << "a broken file builds nothing";
    }
}

// Prefabs inside prefabs: a garage holds a car and a sign; the scene changes
// what it needs by name, several levels down.
class NestedPrefabTest : public SceneFileTest {
protected:
    // The base set-up has to run first: it creates the assets folder and writes car.json, which
    // the garage prefab includes.
    void SetUp() override {
        SceneFileTest::SetUp();
        // An instance of garage makes six objects: the garage, the four of the car under the name
        // Car1, and Sign.
        Write("prefabs/garage.json", R"({"name": "garage",
            "children": [{"prefab": "car", "name": "Car1", "position": [0, 0, 5]}, {"name": "Sign"}]})");
        Write("prefabs/badpart.json", R"({"name": "part", "components": [{"type": "TestPart", "strength": "hard"}]})");
        // Reaches the broken part through one more file, so that an error has two inclusions to
        // report.
        Write("prefabs/badgarage.json", R"({"name": "garage", "children": [{"prefab": "badpart"}]})");
        // Includes loopB, which includes loopA again; expanding the pair without a check would
        // never end.
        Write("prefabs/loopA.json", R"({"name": "a", "children": [{"prefab": "loopB"}]})");
        Write("prefabs/loopB.json", R"({"name": "b", "children": [{"prefab": "loopA"}]})");
        // Its horn calls something no scene has: every instance must rebind it.
        Write("prefabs/horn.json", R"({"name": "horn",
            "components": [{"type": "TestCar", "onCrash": [{"target": "/Nowhere", "method": "Honk", "arg": 1}], "door": "/Nowhere"}]})");
    }
};

// Overrides go down by child name: garage, then Car1, then Body. At each level a component entry
// changes the component of that type if there is one, and otherwise adds it.
TEST_F(NestedPrefabTest, OverridesReachIntoNestedInstances) {
    const auto errors = Load(R"({"objects": [
        {"prefab": "garage", "remove": ["Sign"],
         "children": [{"name": "Car1", "position": [2, 0, 5],
                       "components": [{"type": "TestCar", "speed": 55}, {"type": "TestPart", "strength": 3}],
                       "children": [{"name": "Body", "components": [{"type": "TestPart", "strength": 8}]}],
                       "add": [{"name": "Spoiler"}, {"prefab": "car", "name": "Trailer"}]}]},
        {"prefab": "garage", "name": "spare"}
    ]})");
    ASSERT_TRUE(errors.empty()) << errors.front();

    Object* car = Object::Find("/garage/Car1");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->transform().position(), glm::vec3(2, 0, 5));
    EXPECT_EQ(car->GetComponent<TestCar>()->speed, 55.0f);
    EXPECT_EQ(car->GetComponent<TestCar>()->wheels, 4);
    ASSERT_NE(car->GetComponent<TestPart>(), nullptr) << "a component the instance lacks is added";
    EXPECT_EQ(car->GetComponent<TestPart>()->strength, 3.0f);
    // The prefab's 5 is replaced by 8 two levels below the instance, while the 3 given to Car1
    // itself stays on Car1.
    EXPECT_EQ(Object::Find("/garage/Car1/Body")->GetComponent<TestPart>()->strength, 8.0f);
    // Car1 now has a TestPart too, but the reference says "Body" and must still lead to the part
    // on that child.
    EXPECT_EQ(car->GetComponent<TestCar>()->body.get(), Object::Find("/garage/Car1/Body")->GetComponent<TestPart>());
    EXPECT_NE(Object::Find("/garage/Car1/Spoiler"), nullptr);
    // Trailer hangs below Car1, which has a Door as well. Its reference must be resolved from
    // Trailer's root and not from the car around it.
    EXPECT_EQ(Object::Find("/garage/Car1/Trailer")->GetComponent<TestCar>()->door.get(),
              Object::Find("/garage/Car1/Trailer/Door"))
        << "an added instance's references stay inside it";
    EXPECT_EQ(Object::Find("/garage/Sign"), nullptr);

    // The second instance is the prefab as written: nothing leaked from the first.
    EXPECT_NE(Object::Find("/spare/Sign"), nullptr);
    EXPECT_EQ(Object::Find("/spare/Car1")->GetComponent<TestCar>()->speed, 10.0f);
    EXPECT_EQ(Object::Find("/spare/Car1")->GetComponent<TestPart>(), nullptr);
    EXPECT_EQ(Object::Find("/spare/Car1/Spoiler"), nullptr);
    // The first garage has 6 - 1 objects without its sign, plus Spoiler and the 4 of Trailer,
    // which makes 10; the spare adds 6 more, 16 in all.
    EXPECT_EQ(World::Get().objectCount(), 16u) << "the removed sign is not in the world";
}

TEST_F(NestedPrefabTest, AnOverrideReplacesReferencesAndCallsAndPlacesAddedChildren) {
    // The horn prefab points at /Nowhere, which would be an error. The scene loads only because
    // overrides are applied before references and calls are bound.
    const auto errors = Load(R"({"objects": [
        {"prefab": "car", "add": [{"name": "Mirror", "before": "Door"}, {"name": "Hook"}]},
        {"prefab": "horn", "components": [{"type": "TestCar", "door": "/car/Door",
                                           "onCrash": [{"target": "/car", "method": "Honk", "arg": 3}]}]}
    ]})");
    ASSERT_TRUE(errors.empty()) << errors.front();
    std::vector<std::string> order;
    for (const engine::Transform* child : Object::Find("/car")->transform().children()) order.push_back(child->object().name);
    // Mirror goes in ahead of the Door it names, and Hook, which names no sibling, goes to the
    // end.
    EXPECT_EQ(order, (std::vector<std::string>{"Body", "Mirror", "Door", "Hook"}));

    auto* horn = Object::Find("/horn")->GetComponent<TestCar>();
    EXPECT_EQ(horn->door.get(), Object::Find("/car/Door"));
    horn->onCrash.Invoke();
    EXPECT_EQ(Object::Find("/car")->GetComponent<TestCar>()->honks, 3) << "the prefab's own call is gone, not kept beside";
}

// Covers repeat on a plain child and on a prefab instance at the top of the scene. The count
// includes the first object: 3 gives three dashes, not one and three copies.
TEST_F(NestedPrefabTest, RepeatLaysCopiesAStepApart) {
    const auto errors = Load(R"({"objects": [
        {"name": "Road", "children": [{"name": "Dash", "position": [1, 0, 10], "repeat": {"count": 3, "step": [0, 0, 5]}}]},
        {"prefab": "car", "repeat": {"count": 2, "step": [4, 0, 0]}}
    ]})");
    ASSERT_TRUE(errors.empty()) << errors.front();
    Object* road = Object::Find("/Road");
    ASSERT_EQ(road->transform().childCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(road->transform().children()[i]->object().name, "Dash");
        // The step is added once more for each copy, starting from the written position: z is 10,
        // 15 and 20.
        EXPECT_EQ(road->transform().children()[i]->localPosition(), glm::vec3(1, 0, 10 + 5 * i));
    }
    // Copies keep the same name, so the second is reached by index. It lies one step of 4 from the
    // first, which has no position and stands at the origin.
    EXPECT_EQ(Object::Find("/car[1]")->transform().position(), glm::vec3(4, 0, 0));
    // References are bound for each copy separately, so the second car gets its own door.
    EXPECT_EQ(Object::Find("/car[1]")->GetComponent<TestCar>()->door.get(), Object::Find("/car[1]/Door"));
}

// When an error arises inside a prefab, the message ends with the chain of inclusions, innermost
// first. An error in the scene's own text, such as an override of a missing child, has no such
// chain.
TEST_F(NestedPrefabTest, ErrorsNameTheFileThePathAndWhereThePrefabWasIncluded) {
    struct Case {
        const char* what;
        const char* scene;
        std::string error;
    };
    // In the loop case loopA is opened from the scene and loopB from loopA. The fault is found at
    // loopB's child, which asks for loopA while that is still being expanded, so loopB is the file
    // named.
    const Case cases[] = {
        {"error inside a nested prefab", R"({"objects": [{"prefab": "badgarage"}]})",
         "prefab badpart: /components/0/strength: expected a number "
         "(in prefab badgarage at /children/0/prefab; in test.json at /objects/0/prefab)"},
        {"override of a missing child of a nested instance",
         R"({"objects": [{"prefab": "garage", "children": [{"name": "Car1", "children": [{"name": "Wing"}]}]}]})",
         "test.json: /objects/0/children/0/children/0/name: no child 'Wing' to override in Car1 (children: Body, Door)"},
        {"a prefab that includes itself through another", R"({"objects": [{"prefab": "loopA"}]})",
         "prefab loopB: /children/0/prefab: prefab loopA contains itself "
         "(in prefab loopA at /children/0/prefab; in test.json at /objects/0/prefab)"},
        {"an override that re-instances a child", R"({"objects": [{"prefab": "garage", "children": [{"prefab": "car", "name": "Car1"}]}]})",
         "test.json: /objects/0/children/0: an override of a child changes it in place; new children go under add"},
        {"an added child placed before a child the instance lacks",
         R"({"objects": [{"prefab": "car", "add": [{"name": "Mirror", "before": "Wing"}]}]})",
         "test.json: /objects/0/add/0/before: no child 'Wing' in car to go before (children: Body, Door)"},
        {"an instance whose prefab's reference is left standing", R"({"objects": [{"prefab": "horn"}]})",
         "prefab horn: /components/0/door: no object at /Nowhere (in test.json at /objects/0/prefab)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().Reset();
        const auto errors = Load(c.scene);
        ASSERT_FALSE(errors.empty());
        // Compares the entire message, unlike the prefix check above, because the chain of
        // inclusions is at its end.
        EXPECT_EQ(errors.front(), c.error);
        EXPECT_EQ(World::Get().objectCount(), 0u) << "a broken file builds nothing";
    }
}

// depth objects each the only child of the one before, the deepest holding inner.
std::string NestedObjects(int depth, const std::string& inner = "") {
    // Writes all the openings, then inner, then as many closings. Depth 2 with no inner gives
    // {"name": "n", "children": [{"name": "n", "children": []}]}; depth 0 gives just inner.
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    text += inner;
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

// Used for long expected paths and for deeply nested brackets; zero times gives an empty string.
std::string Repeated(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

// The limit itself is allowed: 64 levels build, and the next test shows that 65 do not. An object
// at the top of the scene counts as level 1.
TEST_F(SceneFileTest, ObjectsNestedUpToTheLimitBuild) {
    EXPECT_EQ(Load(R"({"objects": [)" + NestedObjects(64) + "]}"), std::vector<std::string>{});
    EXPECT_EQ(World::Get().objectCount(), 64u);
}

TEST_F(SceneFileTest, NumbersOutOfRangeAndNestingPastTheLimitsAreErrorsNotCrashes) {
    // A prefab 40 objects deep: an instance under 30 more goes past the limit inside the prefab.
    Write("prefabs/tower.json", NestedObjects(40));
    // The largest double is about 1.8e308, so 1e309 cannot be held even before the value is
    // narrowed to the float field.
    Write("prefabs/huge.json", R"({"name": "huge", "components": [{"type": "TestPart", "strength": 1e309}]})");
    struct Case {
        const char* what;
        // A string here, since several scenes are put together at run time from the helpers above.
        std::string scene;
        std::string error;  // the start of the first error
    };
    // Two limits apply. Objects: 65 nested ones fail at the 65th, 64 steps below the first; under
    // 30 objects the tower's 35th is the 65th, 34 steps below its root. JSON levels: the file's
    // object, the array and the first object make 3 and each child adds 2, so 127 steps reach 257,
    // one past 256. The label's first bracket is level 6, so 251 steps inside it also reach 257.
    const Case cases[] = {
        {"a number past a double in a field", R"({"objects": [{"name": "a", "components": [{"type": "TestCar", "speed": 1e309}]}]})",
         "test.json: /objects/0/components/0/speed: number overflow parsing '1e309'"},
        {"a negative one in a position", R"({"objects": [{"name": "a", "position": [0, -1e309, 0]}]})",
         "test.json: /objects/0/position/1: number overflow parsing '-1e309'"},
        // Within a double but not a float: the field would hold inf.
        {"a number past a float in a field", R"({"objects": [{"name": "a", "components": [{"type": "TestCar", "speed": 1e39}]}]})",
         "test.json: /objects/0/components/0/speed: expected a number"},
        {"one in a position", R"({"objects": [{"name": "a", "position": [0, 0, -1e300]}]})",
         "test.json: /objects/0/position: expected [x, y, z]"},
        {"one in a prefab", R"({"objects": [{"prefab": "huge"}]})",
         "test.json: /objects/0/prefab: prefab huge: /components/0/strength: number overflow parsing '1e309'"},
        {"objects one level past the limit", R"({"objects": [)" + NestedObjects(65) + "]}",
         "test.json: /objects/0" + Repeated("/children/0", 64) + ": objects nested deeper than 64 levels"},
        {"ten thousand objects deep (270 KB)", R"({"objects": [)" + NestedObjects(10000) + "]}",
         "test.json: /objects/0" + Repeated("/children/0", 127) + ": nested deeper than 256 levels"},
        {"a prefab instance that takes its objects past the limit", R"({"objects": [)" +
             NestedObjects(30, R"({"prefab": "tower"})") + "]}",
         "prefab tower: " + Repeated("/children/0", 34) + ": objects nested deeper than 64 levels"},
        // An instance's overrides are copied as they are applied.
        {"a value nested ten thousand deep in an instance's overrides",
         R"({"objects": [{"prefab": "car", "components": [{"type": "TestCar", "label": )" + Repeated("[", 10000) +
             Repeated("]", 10000) + "}]}]}",
         "test.json: /objects/0/components/0/label" + Repeated("/0", 251) + ": nested deeper than 256 levels"},
        {"a repeat past its limit", R"({"objects": [{"name": "a", "repeat": {"count": 2147483647}}]})",
         "test.json: /objects/0/repeat: expected {\"count\": N of 1 or more, at most 1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().Reset();
        // Makes each case read its prefabs from disk again, independent of what an earlier case
        // left in the cache.
        engine::SceneBuilder::ClearCache();
        const auto errors = Load(c.scene);
        ASSERT_FALSE(errors.empty());
        // Only 400 characters of the message are printed, since a path of 127 steps alone runs to
        // about 1,400.
        EXPECT_EQ(errors.front().substr(0, c.error.size()), c.error) << errors.front().substr(0, 400);
        EXPECT_EQ(World::Get().objectCount(), 0u) << "a broken file builds nothing";
    }
}

TEST_F(SceneFileTest, EveryErrorOfAFileIsReportedNotJustTheFirst) {
    // Three mistakes at different depths: a boolean for a number, a fraction for a whole number in
    // the same component, and an unknown type in the next object. Checking must go on after each
    // of them.
    const auto errors = Load(R"({"objects": [
        {"name": "a", "components": [{"type": "TestCar", "speed": true, "wheels": 2.5}]},
        {"name": "b", "components": [{"type": "Ghost"}]}
    ]})");
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(SceneFileTest, BrokenSceneLeavesTheCurrentSceneRunning) {
    Write("scenes/good.json", R"({"objects": [{"name": "Track"}]})");
    Write("scenes/broken.json", R"({"objects": [{"name": "Wall", "components": [{"type": "Nope"}]}]})");
    auto& scenes = engine::SceneManager::Get();
    // The order of this list gives the build indices, good 0 and broken 1, so the 7 tried below is
    // outside it.
    scenes.SetBuildList({{"good", (assets / "scenes/good.json").string()},
                         {"broken", (assets / "scenes/broken.json").string()}});
    ASSERT_TRUE(scenes.LoadScene("good"));
    EXPECT_FALSE(scenes.LoadScene("broken"));
    EXPECT_FALSE(scenes.LoadScene("nowhere"));
    EXPECT_FALSE(scenes.LoadScene(7));
    // Three failed loads by name and by index came after the good one, and neither the active name
    // nor its objects may have changed.
    EXPECT_EQ(scenes.activeSceneName(), "good");
    EXPECT_NE(Object::Find("/Track"), nullptr);
    EXPECT_TRUE(engine::Log::Contains("unknown component type 'Nope'"));
    EXPECT_TRUE(engine::Log::Contains("scene 'nowhere' is not in the build"));

    // The asynchronous path fails the same way and keeps the scene too.
    auto load = scenes.LoadSceneAsync("broken");
    // The scene is in the list, so a load object is returned although the file is broken; the
    // failure shows later in its failed flag. A name not in the list gives null at once.
    ASSERT_NE(load, nullptr);
    // An asynchronous load advances as the world runs frames, so the test has to drive them. The
    // bound of three keeps a load that never finishes from hanging the test.
    for (int i = 0; i < 3 && !load->isDone; ++i) World::Get().Frame(0.02f);
    EXPECT_TRUE(load->failed);
    EXPECT_EQ(scenes.LoadSceneAsync("nowhere"), nullptr);
    EXPECT_NE(Object::Find("/Track"), nullptr);
}

TEST_F(SceneFileTest, AsyncLoadWaitsForActivationAndReplacesTheScene) {
    Write("scenes/a.json", R"({"objects": [{"name": "A"}]})");
    Write("scenes/b.json", R"({"objects": [{"name": "B"}]})");
    auto& scenes = engine::SceneManager::Get();
    scenes.SetBuildList({{"a", (assets / "scenes/a.json").string()}, {"b", (assets / "scenes/b.json").string()}});
    ASSERT_TRUE(scenes.LoadScene(0));
    Object* keeper = Object::Create("Keeper");
    // Marks the object to outlive the scene change; it is checked at the end next to A, which must
    // be gone.
    keeper->DontDestroyOnLoad();

    auto load = scenes.LoadSceneAsync(1);
    ASSERT_NE(load, nullptr);
    // Set before the first frame runs, so the load has no chance to activate early.
    load->allowSceneActivation = false;
    float lastProgress = 0.0f;
    // Ten frames are ample for so small a file. The load therefore ends up waiting for permission,
    // with its progress high and never falling, but not done.
    for (int i = 0; i < 10; ++i) {
        World::Get().Frame(0.02f);
        EXPECT_GE(load->progress, lastProgress);
        lastProgress = load->progress;
    }
    EXPECT_FALSE(load->isDone);
    EXPECT_GT(load->progress, 0.8f);
    EXPECT_NE(Object::Find("/A"), nullptr) << "the old scene runs until activation";
    load->allowSceneActivation = true;
    // With the file already read, a single frame after the permission must complete the whole
    // switch.
    World::Get().Frame(0.02f);
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(Object::Find("/A"), nullptr);
    EXPECT_NE(Object::Find("/B"), nullptr);
    EXPECT_NE(Object::Find("/Keeper"), nullptr);
    EXPECT_EQ(scenes.activeSceneName(), "b");
    EXPECT_EQ(scenes.activeSceneBuildIndex(), 1);
}

// Instantiate differs from loading a scene: there is no separate activation and no frame has to
// pass, so the caller can use the object as soon as it is returned.
TEST_F(SceneFileTest, InstantiatedPrefabIsCreatedAtOnceWhereItIsPut) {
    Object* parent = Object::Create("Debris");
    // The glm::quat constructor takes w first, so (1, 0, 0, 0) is no rotation.
    Object* car = engine::SceneBuilder::Instantiate("car", glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0), &parent->transform());
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->transform().parent(), &parent->transform());
    EXPECT_EQ(car->transform().position(), glm::vec3(5, 0, 0));
    // Checked without running a frame, which shows that Awake ran during the call itself.
    EXPECT_TRUE(car->GetComponent<TestCar>()->isAwake());
    EXPECT_EQ(car->GetComponent<TestCar>()->door.get(), Object::Find("/Debris/car/Door"));
    // A missing prefab gives null and a line in the log instead of a list of errors, so a caller
    // has to check the result.
    EXPECT_EQ(engine::SceneBuilder::Instantiate("nothing"), nullptr);
    EXPECT_TRUE(engine::Log::Contains("no prefab nothing"));
}

}  // namespace
