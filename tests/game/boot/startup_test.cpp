// Start-up: the managers' creation hooks run by their order values whatever order the objects were
// made in, every listener is subscribed before the first frame, and the first frame loads the level,
// which the camera answers by starting it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/AdsManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/boot/GameStartup.h"
#include "game/boot/Managers.h"
#include "game/core/Culture.h"
#include "game/core/CultureInfoManager.h"
#include "game/core/GameManager.h"
#include "game/input/InputManager.h"
#include "game/menus/MenuManager.h"
#include "game/remoteconfig/RemoteSettingsManager.h"
#include "game/storage/StorageManager.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using Log = std::vector<std::string>;
using GMB = GameManagerV1::GameManagerBase;
// Recording subclasses of the managers and two fake ones write a name into one shared list as
// their hooks run, so a whole start-up can be compared with an expected sequence. The fixture
// points this at its log before a test creates any of them. One test builds the scene by hand in a
// scrambled order and compares the hooks at creation with those of the first frame. The other
// builds the game's own start-up scene and checks its wiring and its first load.
Log* g_notes = nullptr;
// Usable only while a StartupTest exists, since the fixture sets the list it writes to.
void Note(std::string s) {
    g_notes->push_back(std::move(s));
}

class RecCulture : public CultureInfoManager {
public:
    // The base call keeps the real culture set-up running; the note comes first, so it marks when
    // the hook began.
    void Awake() override {
        Note("CultureInfoManager");
        CultureInfoManager::Awake();
    }
};
// Like the other recording classes it names no order value, so it is sorted by what it inherits.
// Its hook replaces the inherited one and only notes the name.
class RecStorage : public StorageManager {
protected:
    void OnAwakeEvent() override { Note("StorageManager"); }
};
class RecAnalytics : public AnalyticsManager {
public:
    void LevelLoaded() override { Note("Analytics.LevelLoaded"); }
    void LevelStarted() override { Note("Analytics.LevelStarted"); }

protected:
    void OnAwakeEvent() override { Note("AnalyticsManager"); }
};
class RecAds : public AdsManager {
public:
    void LevelLoaded() override { Note("Ads.LevelLoaded"); }

protected:
    void OnAwakeEvent() override { Note("AdsManager"); }
};
class RecInput : public InputManager {
protected:
    void OnAwakeEvent() override { Note("InputManager"); }
};
class RecGameManager : public GameManager {
protected:
    // The real hook has to run here, because the level load and StartGame are tested through this
    // manager.
    void OnAwakeEvent() override {
        Note("GameManager");
        GameManager::OnAwakeEvent();
    }
};
class RecMenus : public MenuManager {
protected:
    void OnAwakeEvent() override { Note("MenuManager"); }
};
class RecRegistry : public Managers {
protected:
    void OnAwakeEvent() override {
        Note("Managers");
        // The call names ManagersBase, so an override in Managers itself would be passed over.
        ManagersBase::OnAwakeEvent();
    }
};

// The level manager's part at start-up: subscribes when enabled, answers the level load.
class FakeLevelManager : public engine::Component {
    BT_COMPONENT(FakeLevelManager)
    BT_EXECUTION_ORDER(eExecutionOrderBase::LevelManager)
public:
    void Awake() override { Note("LevelManager"); }
    // The event outlives the component, so what is added on enabling is removed on disabling;
    // otherwise the event would keep calling a destroyed object.
    void OnEnable() override { GMB::OnLevelLoaded.Add(this, &FakeLevelManager::OnLevelLoaded); }
    void OnDisable() override { GMB::OnLevelLoaded.Remove(this, &FakeLevelManager::OnLevelLoaded); }
    void OnLevelLoaded() { Note("LevelManager.OnLevelLoaded"); }
};

// The camera manager's part: last to wake; starts the game when the level has loaded.
class FakeCameraManager : public engine::Component {
    BT_COMPONENT(FakeCameraManager)
    BT_EXECUTION_ORDER(eExecutionOrderBase::CameraManager)
public:
    void Awake() override { Note("CameraManager"); }
    void OnEnable() override { GMB::OnLevelLoaded.Add(this, &FakeCameraManager::OnLevelLoaded); }
    void OnDisable() override { GMB::OnLevelLoaded.Remove(this, &FakeCameraManager::OnLevelLoaded); }
    void OnLevelLoaded() {
        Note("CameraManager.OnLevelLoaded");
        // Called from inside the level-loaded event, so the start of the level is announced before
        // that event has returned and within the same frame.
        GameManager::Instance().StartGame();
    }
};

// Carries no order value, to show where such a component falls: after MenuManager and before
// Managers and CameraManager.
class Untagged : public engine::Component {
    BT_COMPONENT(Untagged)
public:
    void Awake() override { Note("untagged"); }
};

struct StartupTest : ::testing::Test {
    Log log;
    bt_test::CoreTestWorld env;
    StartupTest() { g_notes = &log; }
    // This body runs before the members are destroyed, so hooks that run while env is torn down
    // must not call Note.
    ~StartupTest() override { g_notes = nullptr; }
};

TEST_F(StartupTest, CreationHooksRunByOrderValueAndTheFirstFrameLoadsAndStartsTheLevel) {
    auto& scene = env.Scene();
    // The batch holds the creation hooks back until EndBatch. Without it objects would wake as
    // they are made, and the camera would be first instead of last.
    scene.BeginBatch();
    // Made in an order unlike the order values on purpose.
    scene.CreateGameObject("Camera").AddComponent<FakeCameraManager>();
    scene.CreateGameObject("Other").AddComponent<Untagged>();
    scene.CreateGameObject("Menus").AddComponent<RecMenus>();
    auto& root = scene.CreateGameObject("Managers");
    auto* registry = root.AddComponent<RecRegistry>();
    scene.CreateGameObject("GameManager", &root).AddComponent<RecGameManager>();
    scene.CreateGameObject("Ads", &root).AddComponent<RecAds>();
    scene.CreateGameObject("Analytics", &root).AddComponent<RecAnalytics>();
    scene.CreateGameObject("Storage", &root).AddComponent<RecStorage>();
    // The real class, which writes no notes, so it is absent from the expected list.
    scene.CreateGameObject("Remote", &root).AddComponent<RemoteSettingsManager>();
    registry->Reset();
    scene.CreateGameObject("Levels").AddComponent<FakeLevelManager>();
    scene.CreateGameObject("Input").AddComponent<RecInput>();
    scene.CreateGameObject("Culture").AddComponent<RecCulture>();
    bt_test::Subscription<> started(GMB::OnLevelStarted, [] { Note("OnLevelStarted"); });
    scene.EndBatch();

    EXPECT_EQ(log,
              (Log{"CultureInfoManager", "StorageManager", "AnalyticsManager", "AdsManager", "InputManager",
                   "GameManager", "LevelManager", "MenuManager", "untagged", "Managers", "CameraManager"}));
    log.clear();

    env.world->Frame();
    // The two managers are told before the event is raised, then the listeners answer in the order
    // they subscribed. The last two entries come from the StartGame call made by the camera's
    // listener.
    EXPECT_EQ(log, (Log{"Ads.LevelLoaded", "Analytics.LevelLoaded", "LevelManager.OnLevelLoaded",
                        "CameraManager.OnLevelLoaded", "Analytics.LevelStarted", "OnLevelStarted"}));
    EXPECT_EQ(GameManager::Instance().GameState, eGameState::Playing);

    log.clear();
    env.world->Frames(5);
    EXPECT_TRUE(log.empty()) << "the level loads once, in the first frame only";
}

TEST_F(StartupTest, TheGameStartupSceneWiresTheRegistryAndRunsItsFirstFrame) {
    env.settings->General.CultureName = "en-US";
    Culture::SetCurrent("");
    int loads = 0;
    // Subscribed before the scene is built, so a load during building would be counted. The count
    // must still be 0 until the first frame.
    bt_test::Subscription<> loaded(GMB::OnLevelLoaded, [&] { ++loads; });
    BuildStartupScene(*env.world);

    Managers& registry = Managers::Instance();
    EXPECT_TRUE(registry.Ads && registry.Analytics && registry.RemoteSettings && registry.Storage &&
                registry.GameManager && registry.HapticManager && registry.InteractionManager);
    // The registry has to hold the very object the singleton returns, not a second game manager.
    EXPECT_EQ(registry.GameManager.Get(), &GameManager::Instance());
    EXPECT_FALSE(engine::log::Enabled()) << "the registry switched the logger off";
    EXPECT_EQ(Culture::CurrentName(), "en-US");
    EXPECT_EQ(registry.Storage->CurrentLevel(), 1);
    EXPECT_EQ(loads, 0);

    env.world->Frame();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(GameManager::Instance().GameState, eGameState::Playing)
        << "the camera manager starts the level at its load";
}

} // namespace
