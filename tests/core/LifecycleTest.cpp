/*
 * Checks the order in which components are created, enabled, started, updated, disabled and
 * destroyed, and how objects outlive or leave a scene and are found. Recorder writes its calls
 * into the shared journal, and most of the checks compare that journal with an expected list. The
 * table test builds a parent and child, runs a case's script on them and then one frame, while the
 * other tests drive World::Frame themselves. The journal is global, so it is emptied before each
 * test and each table case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace {

using engine::Object;
using engine::World;

// Records every lifecycle call and checks the order contract as it goes:
// created before enabled before started, never enabled twice in a row.
std::vector<std::string> journal;

class Recorder : public engine::Component {
public:
    // Read at the moment of each note, so calls made before a test sets it appear under "r".
    std::string label = "r";

    void Awake() override { Note("awake"); }
    void OnEnable() override {
        EXPECT_TRUE(awoke_) << label << " enabled before it was created";
        EXPECT_FALSE(enabledNow_) << label << " enabled twice without a disable";
        enabledNow_ = true;
        Note("enable");
    }
    void Start() override {
        EXPECT_TRUE(enabledNow_) << label << " started while disabled";
        EXPECT_FALSE(started_) << label << " started twice";
        started_ = true;
        Note("start");
    }
    void Update() override {
        // Checked even when noteUpdates is off, so the table cases cover this rule without
        // "update" entries in their journals.
        EXPECT_TRUE(started_) << label << " updated before it started";
        if (noteUpdates) Note("update");
    }
    void OnDisable() override {
        EXPECT_TRUE(enabledNow_) << label << " disabled without being enabled";
        enabledNow_ = false;
        Note("disable");
    }
    void OnDestroy() override { Note("destroy"); }

    bool noteUpdates = false;

private:
    // Also marks the component as created, which OnEnable checks; Awake has to go through here for
    // that to work.
    void Note(const char* what) {
        if (std::string(what) == "awake") awoke_ = true;
        journal.push_back(label + ":" + what);
    }
    bool awoke_ = false;
    bool enabledNow_ = false;
    bool started_ = false;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
    }
    void TearDown() override { World::Get().Reset(); }
};

// The script gets the pair already active but before its first frame, so expected lists open with
// the four awake and enable notes of the setup.
struct LifecycleCase {
    const char* name;
    void (*script)(Object* parent, Object* child);
    std::vector<std::string> expected;  // the journal after the script and one frame
};

// Each case acts on a parent with a child, each holding one recorder (p, c).
const LifecycleCase kCases[] = {
    {"active objects are created, enabled and started",
     [](Object*, Object*) {},
     {"p:awake", "p:enable", "c:awake", "c:enable", "p:start", "c:start"}},
    {"an inactive child is created only when first activated",
     [](Object*, Object* c) {
         // The child was created along with the parent during setup, so hiding it here brings a
         // disable. The script's own frame then starts only p; after the "--", showing c brings an
         // enable and its first start, but no second awake.
         c->SetActive(false);
         engine::World::Get().Frame(0.02f);
         journal.push_back("--");
         c->SetActive(true);
     },
     {"p:awake", "p:enable", "c:awake", "c:enable", "c:disable", "p:start", "--", "c:enable", "c:start"}},
    {"enabling twice calls OnEnable once",
     [](Object*, Object* c) {
         // The child is already active and its component enabled, so neither call may add a note.
         c->SetActive(true);
         c->GetComponent<Recorder>()->SetEnabled(true);
     },
     {"p:awake", "p:enable", "c:awake", "c:enable", "p:start", "c:start"}},
    {"deactivating the parent disables the child, reactivating enables it",
     [](Object* p, Object*) {
         // Both changes happen before the first frame, so each component is disabled and enabled
         // again but still starts just once, in the frame that follows.
         p->SetActive(false);
         p->SetActive(true);
     },
     {"p:awake", "p:enable", "c:awake", "c:enable", "p:disable", "c:disable", "p:enable", "c:enable", "p:start",
      "c:start"}},
    {"moving the child under a hidden object disables it, moving it back enables it",
     [](Object* p, Object* c) {
         // The shed has no recorder and leaves no notes itself. The "--" shows that the disable
         // and enable come within the SetParent calls and don't wait for the frame.
         Object* shed = Object::Create("shed");
         shed->SetActive(false);
         c->transform().SetParent(&shed->transform());
         journal.push_back("--");
         c->transform().SetParent(&p->transform());
     },
     {"p:awake", "p:enable", "c:awake", "c:enable", "c:disable", "--", "c:enable", "p:start", "c:start"}},
    {"a grandchild made under a hidden object is created when moved under the child",
     [](Object*, Object* c) {
         Object* shed = Object::Create("shed");
         shed->SetActive(false);
         Object* box = Object::Create("box", &shed->transform());
         // Under the hidden shed the recorder is not yet created, so the label is in place before
         // its first note, which reads "b:awake".
         box->AddComponent<Recorder>()->label = "b";
         journal.push_back("--");
         box->transform().SetParent(&c->transform());
     },
     {"p:awake", "p:enable", "c:awake", "c:enable", "--", "b:awake", "b:enable", "p:start", "c:start", "b:start"}},
    {"destruction waits for the end of the frame",
     [](Object* p, Object*) {
         // Since "queued" is noted ahead of "p:disable", Destroy itself has called nothing yet;
         // the frame run by the test does the rest, parent before child in both passes.
         Object::Destroy(p);
         journal.push_back("queued");
     },
     // never started: a component that dies in its first frame skips Start
     {"p:awake", "p:enable", "c:awake", "c:enable", "queued", "p:disable", "c:disable", "p:destroy", "c:destroy"}},
};

TEST_F(LifecycleTest, OrderOfCallsTable) {
    for (const LifecycleCase& tc : kCases) {
        SCOPED_TRACE(tc.name);
        World::Get().Reset();
        // Comes after the reset, because destroying the last case's recorders adds notes of its
        // own.
        journal.clear();
        // Build the pair without lifecycle noise: parent inactive while assembling.
        Object* p = Object::Create("parent");
        // On an active object AddComponent would call Awake at once, before the label is set, and
        // the note would read "r:awake".
        p->SetActive(false);
        Object* c = Object::Create("child", &p->transform());
        auto* pr = p->AddComponent<Recorder>();
        pr->label = "p";
        auto* cr = c->AddComponent<Recorder>();
        cr->label = "c";
        // Creates and enables both recorders now, parent first, with their labels set.
        p->SetActive(true);
        tc.script(p, c);
        World::Get().Frame(0.02f);
        EXPECT_EQ(journal, tc.expected);
    }
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeIsCreatedAtOnceAndStartsBeforeItsFirstUpdate) {
    Object* o = Object::Create("car");
    World::Get().Frame(0.02f);
    auto* r = o->AddComponent<Recorder>();
    // Comes too late for awake and enable, which were noted under the default "r"; the notes of
    // the next frame read "late".
    r->label = "late";
    r->noteUpdates = true;
    // Created and enabled inside AddComponent, before any frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:awake", "r:enable"}));
    journal.clear();
    World::Get().Frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"late:start", "late:update"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWaitsForActivation) {
    Object* o = Object::Create("hiddenCar");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    r->label = "h";
    World::Get().Frame(0.02f);
    // A whole frame passes without a note: on a hidden object even Awake is held back.
    EXPECT_TRUE(journal.empty());
    o->SetActive(true);
    World::Get().Frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"h:awake", "h:enable", "h:start"}));
}

TEST_F(LifecycleTest, ObjectSurvivesSceneChangeWhenAsked) {
    Object* kept = Object::Create("loader");
    Object* dropped = Object::Create("panel");
    auto* keptRecorder = kept->AddComponent<Recorder>();
    keptRecorder->label = "kept";
    // The Refs are taken before the unload because the raw pointer to the dropped object can't be
    // used after it.
    engine::Ref<Object> keptRef(kept);
    engine::Ref<Object> droppedRef(dropped);
    kept->DontDestroyOnLoad();
    World& world = World::Get();
    // Takes effect at once; the checks below run without a frame in between.
    world.UnloadScene(world.activeSceneId());
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(droppedRef) << "a reference to an unloaded object must read null";
    EXPECT_EQ(Object::Find("/loader"), kept);
    EXPECT_EQ(Object::Find("/panel"), nullptr);
}

TEST_F(LifecycleTest, DestroyInsideUpdateDoesNotDisturbOtherUpdates) {
    struct Killer : engine::Component {
        Object* victim = nullptr;
        void Update() override {
            if (victim) Object::Destroy(victim);
            // Cleared so that later updates don't ask again for an object that is already gone.
            victim = nullptr;
        }
    };
    struct Counter : engine::Component {
        // Points at the test's own variable, so the count can still be read after the component is
        // destroyed.
        int* updates = nullptr;
        void Update() override { ++*updates; }
    };
    int updates = 0;
    Object* a = Object::Create("a");
    Object* b = Object::Create("b");
    a->AddComponent<Killer>()->victim = b;
    b->AddComponent<Counter>()->updates = &updates;
    World::Get().Frame(0.02f);
    EXPECT_EQ(updates, 1) << "the victim still runs in the frame of its destruction";
    // By this second frame the victim is gone, so the count stays at 1.
    World::Get().Frame(0.02f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Object::Find("b"), nullptr);
}

TEST_F(LifecycleTest, FindingByTypeTagAndPath) {
    Object* canvas = Object::Create("Canvas");
    canvas->tag = "canvas";
    Object* panel = Object::Create("EndPanel", &canvas->transform());
    Object* star1 = Object::Create("Star", &panel->transform());
    Object* star2 = Object::Create("Star", &panel->transform());
    star2->AddComponent<Recorder>();
    // Hides both stars through their parent although their own flags stay on, which sets up the
    // searches below with and without inactive objects.
    panel->SetActive(false);

    // The index counts siblings of the same name from 0, so Star[1] is the second star and a bare
    // Star the first. Finding by path also reaches objects under the hidden panel, with or without
    // the leading slash.
    EXPECT_EQ(Object::Find("/Canvas/EndPanel/Star[1]"), star2);
    EXPECT_EQ(Object::Find("Canvas/EndPanel/Star"), star1);
    EXPECT_EQ(Object::Find("/Canvas/Missing"), nullptr);
    EXPECT_EQ(Object::FindGameObjectsWithTag("canvas"), std::vector<Object*>{canvas});
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), nullptr) << "inactive objects are skipped";
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(true), star2->GetComponent<Recorder>());
    EXPECT_EQ(canvas->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(canvas->GetComponentInChildren<Recorder>(true), star2->GetComponent<Recorder>());
    // The search upwards begins at the object itself, so star2 finds its own recorder, and it does
    // so while hidden.
    EXPECT_EQ(star2->GetComponentInParent<Recorder>(), star2->GetComponent<Recorder>());
    // The path carries no index, so both stars have the same one, and looking it up would give
    // star1.
    EXPECT_EQ(star2->path(), "/Canvas/EndPanel/Star");
}

}  // namespace
