// The camera manager in the start-up scene: pinch zoom by zoom type within each limit, only while
// playing; and the switch slide between tracks, which resets the game after the slide out and
// starts it after the slide in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/content/Template.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/boot/GameComponents.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalEvents.h"
#include "tests/game/input/PlayWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using GMB = GameManagerV1::GameManagerBase;
using bt_test::Subscription;

// Each test sets its configuration, boots a PlayWorld, and then drives the camera manager either
// directly through onTouchZoomDelta, through scripted touches, or by raising OnStartSwitching. The
// results are read back from the virtual camera, the dolly and the game state. The accessors look
// up CameraManager::Instance() on each call, and the tests use them only after Boot. Configuration
// is written before Boot throughout, so keep that order when adding a case. The last test uses no
// fixture, because it boots its own world with a level template.
struct CameraManagerTest : ::testing::Test {
    bt_test::PlayWorld play;
    CameraManager& Manager() { return CameraManager::Instance(); }
    engine::VirtualCamera& VCam() { return *Manager().GameCam(); }
    float DollyZ() { return Manager().m_Dolly->transform().LocalPosition().z; }
};

TEST_F(CameraManagerTest, TheRigIsComplete) {
    play.Boot();
    EXPECT_EQ(Manager().SetRef(), "");
    // Addresses are compared, so this asks for the very camera the world renders with, not one
    // with equal settings.
    EXPECT_EQ(Manager().MainCamera(), &play.Camera());
    EXPECT_TRUE(Manager().UICamera());
    ASSERT_TRUE(Manager().MergePoint());
    EXPECT_EQ(GameManager::Instance().GameState, eGameState::Playing) << "the first load starts the game";
}

TEST_F(CameraManagerTest, APinchMovesEachZoomOfItsTypeWithinItsOwnLimits) {
    // The zoom type is a set of flags, combined through int because a scoped enum has no built-in
    // | operator. Perspective is left out on purpose, so that the field of view can show that an
    // unselected zoom stays put.
    play.env.config->Camera.ZoomType = static_cast<eCameraZoomType>(static_cast<int>(eCameraZoomType::Dolly) |
                                                                    static_cast<int>(eCameraZoomType::Ortho));
    play.Boot();
    struct Row {
        float delta;
        float dollyZ;
        float ortho;
    };
    // From dolly z 0 and size 5.6; the dolly stays in [-5, 5] and the size in [2, 5].
    const std::vector<Row> rows = {{-1, -1, 4.6f}, {3, 2, 5}, {-20, -5, 2}, {20, 5, 5}, {-0.5f, 4.5f, 4.5f}};
    // The rows build on each other, so their order matters. The first takes the dolly from 0 to -1
    // and the size from 5.6 to 4.6; the second adds 3, giving 2 and 7.6, which is cut to 5. The
    // last row shows that the clamped value is what is kept: after +20 both stand at 5, so -0.5
    // gives 4.5 at once instead of first working off the excess.
    for (const Row& r : rows) {
        Manager().onTouchZoomDelta(r.delta);
        EXPECT_FLOAT_EQ(DollyZ(), r.dollyZ) << r.delta;
        EXPECT_FLOAT_EQ(VCam().OrthographicSize(), r.ortho) << r.delta;
    }
    // The rows above only look at the virtual camera and the dolly; a frame has to run before the
    // real camera can be compared.
    play.Frames(1);
    EXPECT_FLOAT_EQ(play.Camera().OrthographicSize(), 4.5f) << "the zoom survives the camera driver";
    EXPECT_FLOAT_EQ(VCam().FieldOfView(), 60) << "perspective is not in the type";
}

TEST_F(CameraManagerTest, APinchOutsidePlayChangesNothing) {
    play.env.config->Camera.ZoomType = eCameraZoomType::Ortho;
    play.Boot();
    // The same delta of -1 during play would bring the size to 4.6, so an unchanged 5.6 shows that
    // the game state blocked it.
    GameManager::Instance().PauseGame();
    Manager().onTouchZoomDelta(-1);
    EXPECT_FLOAT_EQ(VCam().OrthographicSize(), 5.6f);
}

TEST_F(CameraManagerTest, AScriptedPinchZoomsThroughTheInputManager) {
    play.env.config->Camera.ZoomType = eCameraZoomType::Ortho;
    // Both settings matter here: this one has the two fingers evaluated as a pair, and the zoom
    // type decides what the resulting delta moves.
    play.env.config->Input.CalculateMultiTouch = true;
    play.Boot();
    play.input.PushTouchDown(1, {200, 400});
    play.input.PushTouchDown(2, {300, 400});
    // The touches start 100 pixels apart, and these frames run before the move so that the pinch
    // is measured from that distance.
    play.Frames(2);
    play.input.PushTouchMove(2, {250, 400}); // closer by half an inch at 100 dpi
    play.Frames(1);
    // The starting size of 5.6 already lies above the upper limit and stays there until a pinch is
    // applied. Reading 5 instead of 5.6 therefore proves that the gesture arrived, although the
    // clamp hides its exact amount.
    EXPECT_FLOAT_EQ(VCam().OrthographicSize(), 5.0f) << "5.6 - 0.5, clamped to 5";
}

// This repeats the gesture of the previous test with multi-touch still on and only the zoom type
// left at its default, so the missing flag is the sole reason why nothing moves.
TEST_F(CameraManagerTest, WithoutAZoomTypeAPinchZoomsNothing) {
    play.env.config->Input.CalculateMultiTouch = true;
    play.Boot();
    play.input.PushTouchDown(1, {200, 400});
    play.input.PushTouchDown(2, {300, 400});
    play.Frames(2);
    play.input.PushTouchMove(2, {250, 400});
    play.Frames(1);
    EXPECT_FLOAT_EQ(VCam().OrthographicSize(), 5.6f);
    EXPECT_FLOAT_EQ(DollyZ(), 0);
}

TEST_F(CameraManagerTest, TheSwitchSlidesOutResetsLoadsSlidesInThenStarts) {
    CameraManager_Config& config = play.env.config->Camera.SwitchConfig;
    config.StartXTarget = 12;
    config.StartDuration = 0.5f;
    // Linear easing makes the position proportional to time, which the bounds further down rely
    // on: out from 0 to 12 in half a second, then in from -12 to 0 in another half.
    config.StartEase = Ease::Linear;
    config.EndXTarget = -12;
    config.EndDuration = 0.5f;
    config.EndEase = Ease::Linear;
    play.Boot();
    // The subscriptions are made after Boot, so the events of the first load are not recorded. The
    // list is declared before them because their callbacks hold a reference to it and locals are
    // destroyed in reverse order.
    std::vector<std::string> heard;
    Subscription<> reset(GMB::OnGameReset, [&] { heard.push_back("reset"); });
    Subscription<> loaded(GMB::OnLevelLoaded, [&] { heard.push_back("loaded"); });
    Subscription<> started(GMB::OnLevelStarted, [&] { heard.push_back("started"); });

    // The x of 3 is a deliberate offset that the slide must discard, while the y of 1 is there to
    // show at the end that the other axis is left alone.
    VCam().transform().Position({3, 1, -10});
    GlobalEvents::OnStartSwitching.Raise();
    EXPECT_TRUE(Manager().m_IsSwitchNeeded);
    EXPECT_FLOAT_EQ(VCam().transform().Position().x, 0) << "the slide starts from 0 at once";
    play.Frames(15);
    // The bound is loose on purpose: 4 is a third of the way to 12, which a linear slide passes
    // after about 0.17 s.
    EXPECT_GT(VCam().transform().Position().x, 4);
    EXPECT_TRUE(heard.empty()) << "nothing resets before the slide out ends";

    // These frames must carry the switch past the end of the slide out, but less than halfway
    // through the slide in, since x reaches -6 after 0.25 s of it.
    play.Frames(20);
    EXPECT_EQ(heard, (std::vector<std::string>{"reset", "loaded"}));
    EXPECT_EQ(GameManager::Instance().GameState, eGameState::Idle) << "reset, not yet started";
    EXPECT_LT(VCam().transform().Position().x, -6) << "sliding in from the other side";

    play.Frames(35);
    EXPECT_EQ(heard, (std::vector<std::string>{"reset", "loaded", "started"}));
    EXPECT_FLOAT_EQ(VCam().transform().Position().x, 0);
    EXPECT_FLOAT_EQ(VCam().transform().Position().y, 1) << "only x slides";
    EXPECT_FALSE(Manager().m_IsSwitchNeeded);
    EXPECT_EQ(GameManager::Instance().GameState, eGameState::Playing);

    heard.clear();
    // This reset comes without OnStartSwitching, and the switch flag has been cleared by now, so
    // no slide holds back the start. The list was emptied first so that the count covers this load
    // alone.
    GameManager::Instance().ResetGame();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "started"), 1)
        << "a load without a switch starts at once";
    EXPECT_EQ(GameManager::Instance().GameState, eGameState::Playing);
}

} // namespace

namespace {

// A level with a camera of its own, whose position, field of view and far plane are the values the
// test looks for afterwards. The name "Level 1" has to agree with the configured level list and
// with the CameraTarget path.
constexpr const char* kFramedLevel =
    R"({"objects": [{"name": "LevelManager", "components": [{"type": "LevelManager"}],
  "children": [{"name": "Level 1", "active": false,
    "components": [{"type": "Level", "fields": {"CameraTarget": "LevelManager/Level 1/Camera Target"}}],
    "children": [
      {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0.4, 6.4, -17]},
       "components": [{"type": "Camera", "fields": {"fieldOfView": 50, "farClipPlane": 200}}]},
      {"name": "Camera Target", "transform": {"position": [0.4, 6.4, 0]}}]}]}]})";

TEST(CameraFramingTest, TheGameCameraTakesThePlaceAndLensOfTheLevelsOwnCamera) {
    bt_test::PlayWorld play;
    play.env.config->Levels.Levels = {"Level 1"};
    engine::ComponentRegistry registry;
    // The component types must be registered before the text is read, because the template names
    // them by type.
    RegisterGameComponents(registry);
    std::vector<engine::json::Error> errors;
    auto levels = engine::Template::FromText(kFramedLevel, "levels.json", registry, errors);
    ASSERT_TRUE(levels) << (errors.empty() ? "" : errors.front().What());
    play.Boot({&*levels, nullptr});
    CameraManager& manager = CameraManager::Instance();
    engine::Camera& main = play.Camera();
    // There are two cameras tagged or used as main here, so identity is checked first; the checks
    // after it then show that the rig's camera took over the level camera's values.
    EXPECT_EQ(&main, manager.MainCamera()) << "the rig's camera, not the level's";
    EXPECT_FALSE(main.Orthographic()) << "the level's camera is a perspective one";
    EXPECT_EQ(main.transform().Position(), (engine::Vec3{0.4f, 6.4f, -17}));
    EXPECT_FLOAT_EQ(main.FieldOfView(), 50);
    EXPECT_FLOAT_EQ(main.FarClipPlane(), 200);
    const engine::GameObject* marker = play.env.Scene().Find("LevelManager/Level 1/Main Camera");
    ASSERT_TRUE(marker);
    EXPECT_FALSE(marker->GetComponent<engine::Camera>()->Enabled()) << "left as a marker only";
}

} // namespace
