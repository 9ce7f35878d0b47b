// The order of the component lifecycle steps, which the game's start-up depends on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace {

using Log = std::vector<std::string>;

// Records every lifecycle hook as "name.hook" in a log that the tests compare with the expected
// order. The fixture owns the log, the world and its scene, and Make adds an object carrying one
// recorder under the same name. Tests then run frames by hand, clearing the log between steps so
// that each comparison covers one action. Where only one hook matters, Only filters the log and
// keeps its order.
class Recorder : public engine::Component {
    BT_COMPONENT(Recorder)
public:
    Recorder(Log& log, std::string name, int order = 0)
        : m_log(&log), m_name(std::move(name)), m_order(order) {}
    int ExecutionOrder() const override { return m_order; }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate)
            onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // Called after "Update" is noted, so a test can change the scene from inside the update phase.
    // Left empty, it does nothing.
    std::function<void()> onUpdate;

private:
    void Note(const char* hook) { m_log->push_back(m_name + "." + hook); }
    // Not owned. The log has to outlive the component, because OnDisable and OnDestroy still write
    // to it during teardown.
    Log* m_log;
    std::string m_name;
    int m_order;
};

// Callers pass the dot with the hook name: ".Update" then leaves out "First.LateUpdate" and
// "First.FixedUpdate", which a bare "Update" would let through.
Log Only(const Log& log, const std::string& suffix) {
    Log out;
    for (const auto& s : log)
        if (s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(s);
    return out;
}

struct LifecycleTest : ::testing::Test {
    Log log; // outlives the world, whose teardown still records
    engine::World world;
    engine::Scene& scene = world.GetScene();

    Recorder* Make(const std::string& name, int order = 0, engine::GameObject* parent = nullptr) {
        auto& go = scene.CreateGameObject(name, parent);
        return go.AddComponent<Recorder>(log, name, order);
    }
};

TEST_F(LifecycleTest, ObjectsThatAppearTogetherWakeByExecutionOrderThenRunEachPhase) {
    // The batch holds back waking until EndBatch, so the execution orders -300, -70, 0 and 101
    // decide the sequence and not the order of creation, which starts with Camera.
    scene.BeginBatch();
    Make("Camera", 101);
    Make("Plain", 0);
    Make("Storage", -300);
    Make("Game", -70);
    scene.EndBatch();
    // OnEnable follows directly on the Awake of the same component; there is no separate pass of
    // all Awakes first.
    EXPECT_EQ(log, (Log{"Storage.Awake", "Storage.OnEnable", "Game.Awake", "Game.OnEnable", "Plain.Awake",
                        "Plain.OnEnable", "Camera.Awake", "Camera.OnEnable"}));

    log.clear();
    world.Frame(); // 1/60 s: no physics step fits yet
    // Each phase runs through all components before the next begins, so every Start has run before
    // the first Update.
    EXPECT_EQ(log, (Log{"Storage.Start", "Game.Start", "Plain.Start", "Camera.Start", "Storage.Update",
                        "Game.Update", "Plain.Update", "Camera.Update", "Storage.LateUpdate",
                        "Game.LateUpdate", "Plain.LateUpdate", "Camera.LateUpdate"}));

    log.clear();
    world.Frame(); // 2/60 s: one 0.02 s step, before the updates
    ASSERT_GE(log.size(), 4u);
    // One step of four recorders fills entries 0 to 3. Storage.Update at entry 4 therefore shows
    // that no second step ran: 0.0333 s holds one step of 0.02 s and leaves 0.0133 s.
    EXPECT_EQ(log[0], "Storage.FixedUpdate");
    EXPECT_EQ(log[3], "Camera.FixedUpdate");
    EXPECT_EQ(log[4], "Storage.Update");
}

TEST_F(LifecycleTest, ActivatingAParentWakesItsSubtreeInsideTheCall) {
    auto& level = scene.CreateGameObject("Level");
    level.SetActive(false);
    Make("Spawner", 0, &level);
    Make("PlatformSet", -1, &level);
    auto* nested = Make("Nested", 0, &scene.CreateGameObject("Group", &level));
    EXPECT_TRUE(log.empty()) << "nothing wakes under an inactive parent";

    level.SetActive(true);
    // PlatformSet was added after Spawner but has order -1, so it goes first. Spawner and Nested
    // share order 0 and come out as they were created.
    EXPECT_EQ(log, (Log{"PlatformSet.Awake", "PlatformSet.OnEnable", "Spawner.Awake", "Spawner.OnEnable",
                        "Nested.Awake", "Nested.OnEnable"}));
    EXPECT_TRUE(nested->IsActiveAndEnabled());

    log.clear();
    level.SetActive(false);
    // Disabling goes in the same execution order as enabling, not in reverse.
    EXPECT_EQ(log, (Log{"PlatformSet.OnDisable", "Spawner.OnDisable", "Nested.OnDisable"}));
    log.clear();
    level.SetActive(true);
    EXPECT_EQ(log, (Log{"PlatformSet.OnEnable", "Spawner.OnEnable", "Nested.OnEnable"})) << "Awake runs once";
}

TEST_F(LifecycleTest, ADisabledComponentWakesButIsNotEnabledOrStarted) {
    auto& go = scene.CreateGameObject("Off");
    go.SetActive(false);
    auto* r = go.AddComponent<Recorder>(log, "Off");
    // Disabled while the object is still inactive, so the component is already off when activation
    // first wakes it.
    r->Enabled(false);
    go.SetActive(true);
    world.Frames(2);
    // Awake depends on the object being active, while OnEnable and Start also need the component
    // to be enabled.
    EXPECT_EQ(log, (Log{"Off.Awake"}));
    r->Enabled(true);
    world.Frame();
    EXPECT_EQ(Only(log, ".Start"), (Log{"Off.Start"}));
}

TEST_F(LifecycleTest, AComponentDisabledMidFrameMissesTheRestOfThatFrame) {
    // Orders -1 and 1 make First update before Second, so the disabling comes before Second's turn
    // in the same frame.
    auto* first = Make("First", -1);
    auto* second = Make("Second", 1);
    world.Frame();
    first->onUpdate = [&] { second->Enabled(false); };
    log.clear();
    world.Frame();
    EXPECT_EQ(Only(log, ".Update"), (Log{"First.Update"}));
    EXPECT_EQ(Only(log, ".OnDisable"), (Log{"Second.OnDisable"}));
    EXPECT_EQ(Only(log, ".LateUpdate"), (Log{"First.LateUpdate"}));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrame) {
    auto* doomed = Make("Doomed");
    auto* killer = Make("Killer", 5);
    // The reference turns false once the object is gone. The plain pointer doomed cannot tell, and
    // must not be used after the frame that destroys it.
    engine::Ref<engine::GameObject> ref(&doomed->gameObject());
    world.Frame();
    killer->onUpdate = [&] {
        scene.Destroy(doomed->gameObject());
        EXPECT_TRUE(ref) << "still readable until the frame ends";
    };
    log.clear();
    world.Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(Only(log, ".OnDestroy"), (Log{"Doomed.OnDestroy"}));
    EXPECT_EQ(Only(log, ".LateUpdate"), (Log{"Killer.LateUpdate"}))
        << "a doomed object takes no further steps";
    // Disable comes before destroy.
    auto dis = std::find(log.begin(), log.end(), "Doomed.OnDisable");
    // OnDestroy is known to be in the log from the check above. Were OnDisable missing, its
    // iterator would be the end and the comparison would fail.
    auto des = std::find(log.begin(), log.end(), "Doomed.OnDestroy");
    EXPECT_LT(dis, des);
}

TEST_F(LifecycleTest, ObjectsAddedDuringUpdateStartOnTheNextFrame) {
    auto* spawner = Make("Spawner");
    world.Frame();
    Recorder* late = nullptr;
    spawner->onUpdate = [&] {
        // Spawns only once, as the callback runs again in the next frame.
        if (!late)
            late = Make("Late");
    };
    log.clear();
    world.Frame();
    EXPECT_EQ(Only(log, "Late.Update"), Log{});
    EXPECT_EQ(Only(log, ".Start"), Log{});
    log.clear();
    world.Frame();
    EXPECT_EQ(Only(log, ".Start"), (Log{"Late.Start"}));
    EXPECT_EQ(Only(log, ".Update"), (Log{"Spawner.Update", "Late.Update"}));
}

TEST_F(LifecycleTest, TearingDownTheWorldDisablesAndDestroysEverything) {
    {
        engine::World local;
        auto& go = local.GetScene().CreateGameObject("Manager");
        go.AddComponent<Recorder>(log, "Manager");
        local.Frame();
        // Cleared while the world is still alive, so what remains afterwards comes from its
        // destructor at the closing brace.
        log.clear();
    }
    EXPECT_EQ(log, (Log{"Manager.OnDisable", "Manager.OnDestroy"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    auto* child = Make("Child");
    auto& shelf = scene.CreateGameObject("Shelf");
    shelf.SetActive(false);
    child->gameObject().SetParent(&shelf);
    EXPECT_FALSE(child->IsActiveAndEnabled());
    // No frame has run, so the disabling happens inside SetParent itself.
    EXPECT_EQ(Only(log, ".OnDisable"), (Log{"Child.OnDisable"}));
}

} // namespace
