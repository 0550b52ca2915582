/*
 * Puts a small object tree through hiding, showing, moving, destroying and unloading, and checks
 * after each step which objects are active in the hierarchy. A table holds the cases; the test
 * builds a fresh Tree for each one and runs its steps in order on that tree, so a step starts from
 * the state the last one left. Tree compares the engine's answer for each surviving node with a
 * plain walk up its parents and with what its ActiveWitness recorded from OnEnable and OnDisable.
 * The names found active must then equal the step's expected string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/TypeRegistry.h"

namespace {

using engine::Object;
using engine::Ref;
using engine::Transform;
using engine::World;

// The definition the engine's answer must always agree with: an object is
// active in the hierarchy when it and every object above it are active.
bool ActiveByWalkingUp(const Object& o) {
    // The walk starts at the object itself, so its own flag counts too, and the first inactive one
    // settles the answer. With only Garage off, Door passes Door, Body and Car and fails at
    // Garage.
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        if (!t->object().activeSelf()) return false;
    }
    return true;
}

// Knows whether its OnEnable stands unmatched by an OnDisable; when told, it
// hides another object the moment it is enabled.
class ActiveWitness : public engine::Component {
public:
    bool enabledNow = false;
    Object* hideWhenEnabled = nullptr;

    // The flag goes up before the other object is hidden. When that object is an ancestor,
    // SetActive runs this component's own OnDisable inside the call, and setting the flag
    // afterwards would overwrite its false with true.
    void OnEnable() override {
        enabledNow = true;
        if (Object* o = hideWhenEnabled) {
            // Cleared before the call so that the trap springs once; a later enable finds null and
            // hides nothing.
            hideWhenEnabled = nullptr;
            o->SetActive(false);
        }
    }
    void OnDisable() override { enabledNow = false; }
};

}  // namespace

// Registration lets the JSON in BuildCrateOnShelf ask for this component by its type name.
REGISTER_COMPONENT(ActiveWitness) {}

namespace {

// Garage > Car > Body > Door and Shed > Shelf, each with a witness; nodes are
// reached by name whatever their place in the tree.
class Tree {
public:
    // A parent must be added before its children, because Add looks it up by name. The same order
    // is the order of the names in CheckedActiveNames, so kAll has to follow it.
    Tree() {
        Add("Garage", nullptr);
        Add("Car", "Garage");
        Add("Body", "Car");
        Add("Door", "Body");
        Add("Shed", nullptr);
        Add("Shelf", "Shed");
    }

    // A null parent makes a scene root. The node needs its witness because CheckedActiveNames
    // reads one from each survivor.
    void Add(const std::string& name, const char* parent) {
        Object* o = Object::Create(name, parent ? &node(parent).transform() : nullptr);
        o->AddComponent<ActiveWitness>();
        Adopt(o);
    }
    // The name is copied now and serves for later lookups, while the Ref turns null once the
    // object is gone.
    void Adopt(Object* o) { nodes_.emplace_back(o->name, Ref<Object>(o)); }

    Object& node(const std::string& name) {
        for (auto& [n, ref] : nodes_) {
            if (n == name && ref) return *ref;
        }
        // ADD_FAILURE marks the test as failed but lets it run on, so a reference still has to be
        // returned; the first node stands in.
        ADD_FAILURE() << "no node " << name;
        return *nodes_.front().second;
    }

    // Names of the surviving nodes that are active in the hierarchy, in the
    // order they were added, after checking every survivor against the
    // definition and against its witness.
    std::string CheckedActiveNames() {
        std::string names;
        for (auto& [name, ref] : nodes_) {
            // Destroyed and unloaded nodes drop out here, which is why neither Car nor Body is
            // expected once the car has been destroyed.
            if (!ref) continue;
            const Object& o = *ref;
            EXPECT_EQ(o.activeInHierarchy(), ActiveByWalkingUp(o)) << name;
            // Catches a change where the answer is right but an OnEnable or OnDisable call was
            // missed.
            EXPECT_EQ(o.GetComponent<ActiveWitness>()->enabledNow, o.activeInHierarchy())
                << name << ": its component's enabled state disagrees";
            // The space goes in front of each name but the first, so the result has none at either
            // end and can be compared directly with a string like "Garage Shed Shelf".
            if (o.activeInHierarchy()) names += (names.empty() ? "" : " ") + name;
        }
        return names;
    }

private:
    std::vector<std::pair<std::string, Ref<Object>>> nodes_;
};

// One change and the names expected active after it, listed in the order the nodes were added, not
// by their place in the tree. The plain function pointer takes only lambdas without captures, so
// they reach their nodes through the tree argument.
struct Step {
    const char* what;
    void (*act)(Tree& tree);
    const char* activeAfter;
};

struct HierarchyCase {
    const char* name;
    std::vector<Step> steps;
};

// A crate with a lid (hidden in the file, holding a hinge) and a base, built
// as a scene file is and put into the world on the shelf.
void BuildCrateOnShelf(Tree& t) {
    // Hinge is active itself but sits under the inactive Lid, so switching on Lid alone must later
    // show both.
    const char* file = R"({"objects": [{"name": "Crate", "components": [{"type": "ActiveWitness"}], "children": [
        {"name": "Lid", "active": false, "components": [{"type": "ActiveWitness"}],
         "children": [{"name": "Hinge", "components": [{"type": "ActiveWitness"}]}]},
        {"name": "Base", "components": [{"type": "ActiveWitness"}]}]}]})";
    engine::BuiltObjects built;
    std::vector<std::string> errors;
    // A failed ASSERT_TRUE returns from this function only, which is why it must return void. The
    // front of errors is read just when the build has failed.
    ASSERT_TRUE(engine::SceneBuilder::BuildJson(file, "crate.json", built, errors)) << errors.front();
    const std::vector<Object*> tops =
        engine::SceneBuilder::Activate(std::move(built), World::Get().activeSceneId(), &t.node("Shelf").transform());
    Object* crate = tops.front();
    // The empty string stands for the crate itself, as the other paths are relative to it. Adopt
    // stores the object's own name, so Lid/Hinge is later found as Hinge, and this order gives
    // "Crate Lid Hinge Base" in the expected strings.
    for (const char* part : {"", "Lid", "Lid/Hinge", "Base"}) {
        t.Adopt(*part ? &crate->transform().Find(part)->object() : crate);
    }
}

const char* const kAll = "Garage Car Body Door Shed Shelf";

// Expected names follow from each object's own flag and those above it. In the third case Body,
// Car and Garage are all off; showing Garage gives "Garage Shed Shelf", because Car is still off
// and keeps Body and Door hidden with it.
const HierarchyCase kCases[] = {
    {"hiding the car hides what it holds, showing it shows them again",
     {{"car off", [](Tree& t) { t.node("Car").SetActive(false); }, "Garage Shed Shelf"},
      {"car on", [](Tree& t) { t.node("Car").SetActive(true); }, kAll}}},
    {"a door hidden itself stays hidden while the garage goes off and on",
     {{"door off", [](Tree& t) { t.node("Door").SetActive(false); }, "Garage Car Body Shed Shelf"},
      {"garage off", [](Tree& t) { t.node("Garage").SetActive(false); }, "Shed Shelf"},
      {"garage on", [](Tree& t) { t.node("Garage").SetActive(true); }, "Garage Car Body Shed Shelf"},
      {"door on", [](Tree& t) { t.node("Door").SetActive(true); }, kAll}}},
    {"three levels hidden one over the other, shown again from the top",
     {{"body off", [](Tree& t) { t.node("Body").SetActive(false); }, "Garage Car Shed Shelf"},
      {"car off", [](Tree& t) { t.node("Car").SetActive(false); }, "Garage Shed Shelf"},
      {"garage off", [](Tree& t) { t.node("Garage").SetActive(false); }, "Shed Shelf"},
      {"garage on", [](Tree& t) { t.node("Garage").SetActive(true); }, "Garage Shed Shelf"},
      {"car on", [](Tree& t) { t.node("Car").SetActive(true); }, "Garage Car Shed Shelf"},
      {"body on", [](Tree& t) { t.node("Body").SetActive(true); }, kAll}}},
    {"an active body moved under a hidden shelf and back",
     {{"shed off", [](Tree& t) { t.node("Shed").SetActive(false); }, "Garage Car Body Door"},
      {"body to the shelf", [](Tree& t) { t.node("Body").transform().SetParent(&t.node("Shelf").transform()); },
       "Garage Car"},
      {"body back to the car", [](Tree& t) { t.node("Body").transform().SetParent(&t.node("Car").transform()); },
       "Garage Car Body Door"},
      {"shed on", [](Tree& t) { t.node("Shed").SetActive(true); }, kAll}}},
    {"a body taken out of a hidden car onto an active shelf shows",
     {{"car off", [](Tree& t) { t.node("Car").SetActive(false); }, "Garage Shed Shelf"},
      {"body to the shelf", [](Tree& t) { t.node("Body").transform().SetParent(&t.node("Shelf").transform()); },
       "Garage Body Door Shed Shelf"},
      {"shed off", [](Tree& t) { t.node("Shed").SetActive(false); }, "Garage"}}},
    {"a body made a scene root leaves its hidden garage behind",
     {{"garage off", [](Tree& t) { t.node("Garage").SetActive(false); }, "Shed Shelf"},
      {"body to the root", [](Tree& t) { t.node("Body").transform().SetParent(nullptr); }, "Body Door Shed Shelf"},
      {"body back under the car", [](Tree& t) { t.node("Body").transform().SetParent(&t.node("Car").transform()); },
       "Shed Shelf"}}},
    {"a whole hidden shed moved under the car keeps the shelf hidden until the shed shows",
     {{"shed off", [](Tree& t) { t.node("Shed").SetActive(false); }, "Garage Car Body Door"},
      {"shed to the car", [](Tree& t) { t.node("Shed").transform().SetParent(&t.node("Car").transform()); },
       "Garage Car Body Door"},
      {"shed on", [](Tree& t) { t.node("Shed").SetActive(true); }, kAll},
      {"car off", [](Tree& t) { t.node("Car").SetActive(false); }, "Garage"}}},
    {"destroying a hidden car takes its body; the door moved out before survives",
     {{"door to the shelf", [](Tree& t) { t.node("Door").transform().SetParent(&t.node("Shelf").transform()); },
       kAll},
      {"car off", [](Tree& t) { t.node("Car").SetActive(false); }, "Garage Door Shed Shelf"},
      {"car destroyed",
       [](Tree& t) {
           // Destroy only queues the car, so a frame has to run before the check for it and Body
           // to be gone.
           Object::Destroy(&t.node("Car"));
           World::Get().Frame(0.02f);
       },
       "Garage Door Shed Shelf"},
      {"shed off", [](Tree& t) { t.node("Shed").SetActive(false); }, "Garage"},
      {"shed on", [](Tree& t) { t.node("Shed").SetActive(true); }, "Garage Door Shed Shelf"}}},
    {"a persistent shed keeps its hidden shelf through the unload of the garage's scene",
     {{"shelf off", [](Tree& t) { t.node("Shelf").SetActive(false); }, "Garage Car Body Door Shed"},
      {"unload",
       [](Tree& t) {
           // The shed must be marked before the unload, or it would go with the scene. Shelf is
           // kept as its child, and no frame is needed before the check.
           t.node("Shed").DontDestroyOnLoad();
           World::Get().UnloadScene(World::Get().activeSceneId());
       },
       "Shed"},
      {"shelf on", [](Tree& t) { t.node("Shelf").SetActive(true); }, "Shed Shelf"}}},
    {"a door that hides the car the moment it is enabled",
     {{"garage off", [](Tree& t) { t.node("Garage").SetActive(false); }, "Shed Shelf"},
      {"garage on with the door's trap set",
       [](Tree& t) {
           // The trap springs inside the pass that showing the garage starts: Door is enabled,
           // hides Car, and Car, Body and Door must all end up disabled although that pass had set
           // out to enable them.
           t.node("Door").GetComponent<ActiveWitness>()->hideWhenEnabled = &t.node("Car");
           t.node("Garage").SetActive(true);
       },
       "Garage Shed Shelf"}}},
    {"a crate built from a file with a hidden lid, put on a hidden shelf",
     {{"shed off", [](Tree& t) { t.node("Shed").SetActive(false); }, "Garage Car Body Door"},
      {"crate built on the shelf", &BuildCrateOnShelf, "Garage Car Body Door"},
      {"shed on", [](Tree& t) { t.node("Shed").SetActive(true); }, "Garage Car Body Door Shed Shelf Crate Base"},
      {"lid on", [](Tree& t) { t.node("Lid").SetActive(true); }, "Garage Car Body Door Shed Shelf Crate Lid Hinge Base"},
      {"crate to the door", [](Tree& t) { t.node("Crate").transform().SetParent(&t.node("Door").transform()); },
       "Garage Car Body Door Shed Shelf Crate Lid Hinge Base"},
      {"car off", [](Tree& t) { t.node("Car").SetActive(false); }, "Garage Shed Shelf"}}},
};

class HierarchyActiveTest : public ::testing::Test {
protected:
    void TearDown() override { World::Get().Reset(); }
};

TEST_F(HierarchyActiveTest, EveryChangeToTheTreeKeepsEveryAnswerRight) {
    for (const HierarchyCase& tc : kCases) {
        SCOPED_TRACE(tc.name);
        // Clears the objects of the case before, so its nodes can't affect this tree.
        World::Get().Reset();
        Tree tree;
        // Checking the untouched tree first keeps a fault in building it from being blamed on the
        // first step.
        EXPECT_EQ(tree.CheckedActiveNames(), kAll);
        for (const Step& step : tc.steps) {
            SCOPED_TRACE(step.what);
            step.act(tree);
            EXPECT_EQ(tree.CheckedActiveNames(), step.activeAfter);
        }
    }
}

}  // namespace
