// Single-instance managers: registration, duplicates, creation on demand, and the registry start-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/boot/Managers.h"
#include "game/config/SingletonScriptableObject.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using Log = std::vector<std::string>;
// Runs single-instance components in a small scene and reads back a shared call log to see which
// hooks ran and in what order. The fixture points g_log at its own vector before the test body
// starts, and the probes write through that pointer unchecked, so a probe may wake only while a
// fixture is alive. Several tests build their objects inside a scene batch, which holds back
// waking until EndBatch and leaves time to set tags or read the instance early. The asset test at
// the end needs no scene, but it shares class-wide state that it has to clear itself.
Log* g_log = nullptr;

class ProbeManager : public CorvaneSDKSlim::Singleton<ProbeManager> {
    BT_COMPONENT(ProbeManager)
public:
    int Value = 7;
    // Empty until Place sets it, so a probe that Instance() creates by itself has no name in front
    // of its log entries.
    std::string Tag;
    void OnEnable() override { g_log->push_back(Tag + ".OnEnable"); }

protected:
    void OnAwakeEvent() override { g_log->push_back(Tag + ".OnAwakeEvent"); }
};

// Another component on the same object as a manager.
class Passenger : public engine::Component {
    BT_COMPONENT(Passenger)
public:
    std::string Tag;
    void Awake() override { g_log->push_back(Tag + ".Awake"); }
    void Start() override { g_log->push_back(Tag + ".Start"); }
};

struct SingletonTest : ::testing::Test {
    // Declared before env, so it is destroyed after the world whose components write to it.
    Log log;
    bt_test::CoreTestWorld env;
    SingletonTest() { g_log = &log; }
    // This body runs before env is destroyed, so a hook that logged during teardown would go
    // through a null pointer. The probes log only when they wake, are enabled or start.
    ~SingletonTest() override { g_log = nullptr; }

    ProbeManager& Place(engine::GameObject& go, const std::string& tag) {
        auto* m = go.AddComponent<ProbeManager>();
        // The tag arrives after AddComponent, so a test that checks tagged entries must call this
        // inside a batch. Outside one the component may wake first and log without its tag.
        m->Tag = tag;
        return *m;
    }
};

TEST_F(SingletonTest, TheFirstToWakeStaysAndADuplicateRemovesItsWholeObjectWithoutItsHook) {
    auto& scene = env.Scene();
    scene.BeginBatch();
    auto& first = scene.CreateGameObject("First");
    Place(first, "first");
    auto& second = scene.CreateGameObject("Second");
    ProbeManager& dup = Place(second, "second");
    second.AddComponent<Passenger>()->Tag = "passenger";
    scene.EndBatch();
    // Read before the frame: the duplicate is marked as soon as the batch ends, but its object
    // leaves the scene only later.
    EXPECT_TRUE(dup.m_IsDestroyed);
    env.world->Frame();

    EXPECT_EQ(ProbeManager::Instance().Tag, "first");
    EXPECT_EQ(scene.Find("Second"), nullptr) << "the duplicate's object is gone after the frame";
    // rfind with position 0 can match only at the start, so this is a prefix test:
    // "second.OnEnable" gives 0, "first.OnEnable" gives npos.
    for (const auto& entry : log)
        EXPECT_EQ(entry.rfind("second", 0), std::string::npos) << entry;
    EXPECT_EQ(std::count(log.begin(), log.end(), "passenger.Start"), 0)
        << "the object's other components stop too";
    EXPECT_EQ(std::count(log.begin(), log.end(), "first.OnAwakeEvent"), 1);
}

TEST_F(SingletonTest, InstanceReadBeforeTheCreationStepFindsTheObjectWhichThenStartsNormally) {
    auto& scene = env.Scene();
    scene.BeginBatch();
    auto& go = scene.CreateGameObject("Probe");
    ProbeManager& placed = Place(go, "placed");
    // Another manager that wakes earlier looks it up (the object is active, not yet woken).
    EXPECT_EQ(&ProbeManager::Instance(), &placed);
    // The early lookup returns the component without waking it.
    EXPECT_TRUE(log.empty());
    scene.EndBatch();
    // Compares the whole log, so a hook that ran twice because of the early lookup would fail here
    // as well as a wrong order.
    EXPECT_EQ(log, (Log{"placed.OnAwakeEvent", "placed.OnEnable"}));
    EXPECT_EQ(&ProbeManager::Instance(), &placed);
}

TEST_F(SingletonTest, InstanceWithNoObjectCreatesOneNamedAfterTheFullTypeName) {
    EXPECT_TRUE(ProbeManager::IsInstanceNull());
    EXPECT_TRUE(ProbeManager::IsInstanceNull()) << "asking never creates";
    ProbeManager& made = ProbeManager::Instance();
    EXPECT_FALSE(ProbeManager::IsInstanceNull());
    EXPECT_EQ(made.gameObject().Name(),
              "[Singleton] " + std::string(CorvaneSDKSlim::FullTypeName<ProbeManager>()));
    EXPECT_EQ(made.Value, 7) << "a freshly constructed component";
    EXPECT_EQ(&ProbeManager::Instance(), &made);

    // Destroyed with its object: the next read makes a new one.
    env.Scene().Destroy(made.gameObject());
    // Completes the destruction without running a frame, so the null check below sees the object
    // already gone.
    env.Scene().FlushDestroyed();
    EXPECT_TRUE(ProbeManager::IsInstanceNull());
    EXPECT_NE(&ProbeManager::Instance().gameObject(), nullptr);
}

TEST_F(SingletonTest, FullTypeNameIsQualified) {
    EXPECT_EQ(CorvaneSDKSlim::FullTypeName<CorvaneSDKSlim::Managers>(), "CorvaneSDKSlim::Managers");
}

TEST_F(SingletonTest, TheRegistryStartingSwitchesTheChatterOffButNotTheWarnings) {
    ASSERT_TRUE(engine::log::Enabled());
    env.Scene().CreateGameObject("Managers").AddComponent<CorvaneSDKSlim::Managers>();
    EXPECT_FALSE(engine::log::Enabled());
    // spdlog drops messages below its level, so at warn the info and debug lines vanish while
    // warnings and errors still come out.
    EXPECT_EQ(engine::log::Get().level(), spdlog::level::warn);
}

TEST_F(SingletonTest, RegistryResetFillsOnlyEmptyReferencesFromItsOwnSubtree) {
    auto& scene = env.Scene();
    scene.BeginBatch();
    auto& root = scene.CreateGameObject("Managers");
    auto* registry = root.AddComponent<CorvaneSDKSlim::Managers>();
    auto& child = scene.CreateGameObject("Haptics", &root);
    child.SetActive(false);
    auto* haptics = child.AddComponent<CorvaneSDKSlim::HapticManager>();
    // A second candidate outside the root, so Reset has to choose by subtree and not by type
    // alone.
    auto& other = scene.CreateGameObject("Other haptics");
    auto* outside = other.AddComponent<CorvaneSDKSlim::HapticManager>();
    scene.EndBatch();

    registry->Reset();
    EXPECT_EQ(registry->HapticManager.Get(), haptics) << "inactive children count";
    registry->HapticManager = outside;
    registry->Reset();
    EXPECT_EQ(registry->HapticManager.Get(), outside) << "a set reference stays";
    EXPECT_FALSE(registry->Storage) << "nothing of that type below the registry";
}

struct Asset : CorvaneSDKSlim::SingletonScriptableObject<Asset> {
    int Value = 1;
};

TEST(SingletonScriptableObjectTest, AbsentUntilRegisteredOrLoaded) {
    // The instance and its loader belong to the class, not to a test, so both are cleared before
    // the first read.
    Asset::Unregister();
    Asset::Loader(nullptr);
    EXPECT_EQ(Asset::Instance(), nullptr);
    int loads = 0;
    // The null result above is not remembered: a loader set afterwards is still used by the next
    // read.
    Asset::Loader([&] {
        ++loads;
        auto a = std::make_shared<Asset>();
        a->Value = 5;
        return a;
    });
    ASSERT_NE(Asset::Instance(), nullptr);
    EXPECT_EQ(Asset::Instance()->Value, 5);
    EXPECT_EQ(loads, 1) << "loaded once, then kept";
    Asset::Unregister();
    // The loader captures loads by reference, so it must be gone before this body returns.
    Asset::Loader(nullptr);
}

} // namespace
