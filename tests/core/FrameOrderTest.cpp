#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {

using engine::Object;
using engine::SystemOrder;
using engine::World;

std::vector<std::string> journal;

// Notes every call of the frame and of the reset under its name.
class RecordingSystem : public engine::EngineSystem {
public:
    RecordingSystem(std::string name, SystemOrder order) : name_(std::move(name)), order_(order) {}

    std::function<void()> duringBeginFrame;  // runs inside this system's BeginFrame

    SystemOrder order() const override { return order_; }
    void BeginFrame() override {
        Note("begin");
        if (duringBeginFrame) std::exchange(duringBeginFrame, nullptr)();
    }
    void PhysicsStep(float) override { Note("step"); }
    void Render() override { Note("render"); }
    void EndFrame() override { Note("end"); }
    void OnWorldReset() override { Note("reset"); }

private:
    void Note(const char* what) { journal.push_back(name_ + ":" + what); }

    std::string name_;
    SystemOrder order_;
};

// Notes the component calls that the systems' phases fall between.
class RecordingComponent : public engine::Component {
public:
    bool destroyInUpdate = false;  // its object goes at the end of that frame

    void FixedUpdate() override { journal.push_back("FixedUpdate"); }
    void AfterPhysicsStep() override { journal.push_back("AfterPhysicsStep"); }
    void Update() override {
        journal.push_back("Update");
        if (destroyInUpdate) Object::Destroy(&gameObject());
    }
    void LateUpdate() override { journal.push_back("LateUpdate"); }
    void OnDestroy() override { journal.push_back("OnDestroy"); }
};

struct Installed {
    const char* name;
    SystemOrder order;
};

// Five systems in their declared order.
const std::vector<Installed> kDeclared = {{"scenes", SystemOrder::Scenes},
                                          {"input", SystemOrder::Input},
                                          {"physics", SystemOrder::Physics},
                                          {"renderer", SystemOrder::Renderer},
                                          {"links", SystemOrder::WebLinks}};

RecordingSystem& Install(const char* name, SystemOrder order) {
    auto system = std::make_unique<RecordingSystem>(name, order);
    RecordingSystem& installed = *system;
    World::Get().AddSystem(std::move(system));
    return installed;
}

// Each system's call of one phase, in the declared order.
std::vector<std::string> Phase(const std::string& what) {
    std::vector<std::string> calls;
    for (const Installed& s : kDeclared) calls.push_back(std::string(s.name) + ":" + what);
    return calls;
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class FrameOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
    }
    void TearDown() override { World::Get().Reset(); }
};

TEST_F(FrameOrderTest, SystemsRunInTheirDeclaredOrderWhateverOrderTheyWereInstalledIn) {
    const std::vector<std::vector<int>> installOrders = {
        {0, 1, 2, 3, 4},  // as declared
        {4, 3, 2, 1, 0},  // reversed
        {3, 0, 4, 2, 1},  // scrambled: the renderer before physics, input last
    };
    // One physics step's frame: the systems' phases between the component calls they must follow.
    const std::vector<std::string> frame = Joined({Phase("begin"),
                                                   {"FixedUpdate"},
                                                   Phase("step"),
                                                   {"AfterPhysicsStep", "Update", "LateUpdate"},
                                                   Phase("render"),
                                                   {"OnDestroy"},
                                                   Phase("end")});
    for (const std::vector<int>& installOrder : installOrders) {
        SCOPED_TRACE(::testing::PrintToString(installOrder));
        World::Get().Reset();
        for (int i : installOrder) Install(kDeclared[i].name, kDeclared[i].order);
        auto* car = Object::Create("car")->AddComponent<RecordingComponent>();
        // The component starts in the first frame, after that frame's physics step.
        World::Get().Frame(engine::Time::kFixedStep);
        car->destroyInUpdate = true;
        journal.clear();
        World::Get().Frame(engine::Time::kFixedStep);
        EXPECT_EQ(journal, frame);

        journal.clear();
        World::Get().Reset();
        EXPECT_EQ(journal, Phase("reset"));
    }
}

TEST_F(FrameOrderTest, ASystemInstalledDuringAPassJoinsItOnlyWhenItsPlaceIsStillToCome) {
    RecordingSystem& input = Install("input", SystemOrder::Input);
    input.duringBeginFrame = [] {
        Install("links", SystemOrder::WebLinks);  // after input: called in this pass
        Install("scenes", SystemOrder::Scenes);   // before input: from the next pass
    };
    World::Get().Frame(0.0f);
    // Input is called once although the scenes went in before it.
    EXPECT_EQ(journal, (std::vector<std::string>{"input:begin", "links:begin", "scenes:render", "input:render",
                                                 "links:render", "scenes:end", "input:end", "links:end"}));
}

}  // namespace
