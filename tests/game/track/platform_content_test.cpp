// The shipped platform template: it reads with the shipped materials, its references are gathered
// by the child names the code expects, and a copy spawned on a track pops up, stays in place and
// holds a ball that lands on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/content/AssetLibrary.h"
#include "engine/content/Template.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/boot/GameComponents.h"
#include "tests/game/track/TrackTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;

struct PlatformContentTest : ::testing::Test {
    // Built with no platforms, so the copy made from the template is the only one on the track.
    bt_test::TrackTestWorld t{0};
    engine::ComponentRegistry registry;
    engine::AssetLibrary assets;
    const engine::Template* platform = nullptr;

    PlatformContentTest() {
        // The component types have to be known before any template is read, because the registry
        // is what LoadTemplates works from. Materials are loaded and the library made current
        // before that, so the templates read with their materials present.
        RegisterGameComponents(registry);
        const std::filesystem::path content = std::filesystem::path(BT_SOURCE_DIR) / "content";
        std::vector<engine::json::Error> errors;
        EXPECT_TRUE(assets.LoadMaterials(content, errors));
        engine::AssetLibrary::Use(&assets);
        EXPECT_TRUE(assets.LoadTemplates(content, registry, errors));
        for (const auto& e : errors)
            ADD_FAILURE() << e.What();
        // Failed expectations in a constructor do not stop the test, and this may be null. Each
        // test therefore asserts it before making a copy.
        platform = assets.FindTemplate("templates/platform");
    }
    // Takes the library out of global use before the assets member is destroyed, so later tests do
    // not reach a dead object.
    ~PlatformContentTest() override { engine::AssetLibrary::Use(nullptr); }
};

TEST_F(PlatformContentTest, TheTemplateCarriesEveryPartThePlatformLooksFor) {
    ASSERT_NE(platform, nullptr);
    auto& copy = engine::Instantiate(*platform, t.Scene());
    auto* p = copy.GetComponent<Platform>();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(copy.ActiveSelf()) << "authored inactive";
    EXPECT_TRUE(p->m_Rigidbody);
    EXPECT_TRUE(p->m_collider);
    EXPECT_TRUE(p->m_HighlightEffect);
    ASSERT_TRUE(p->m_PlatformDetector);
    EXPECT_FALSE(p->m_PlatformDetector->IsTrigger()) << "touchable";
    ASSERT_TRUE(p->m_RayCastCollider);
    EXPECT_EQ(p->m_RayCastCollider->gameObject().Layer(), 8) << "the layer the grab ray tests";
    EXPECT_TRUE(p->m_Manualcollider);
    ASSERT_EQ(p->MoneyTriggers.size(), 1u);
    EXPECT_EQ(p->MoneyTriggers[0]->gameObject().Layer(), LayerOf(eLayers::Platform));
    EXPECT_EQ(p->m_PlatformBounces.size(), 2u);
    // Asserted and not just expected, because the next line indexes the list.
    ASSERT_EQ(p->m_PlatformBounceColliders.size(), 2u);
    EXPECT_FALSE(p->m_PlatformBounceColliders[0]->IsTrigger()) << "the solid one is the bounce collider";
    ASSERT_EQ(p->overleapBoxes.size(), 1u);
    EXPECT_EQ(p->overleapBoxes[0]->m_Colliders.size(), 1u);
    EXPECT_EQ(p->m_CollidersForVisibility.size(), 1u);
    EXPECT_EQ(p->m_MeshRenderers.size(), 3u);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the id open.
    EXPECT_EQ(p->ID().rfind("Platform_Common_", 0), 0u);
}

TEST_F(PlatformContentTest, ASpawnedCopyStaysInPlaceAndHoldsABallThatLandsOnIt) {
    ASSERT_NE(platform, nullptr);
    auto& copy = engine::Instantiate(*platform, t.Scene());
    copy.transform().Position({0, 2, 0});
    copy.transform().EulerAngles({0, 0, -10});
    Platform& p = *copy.GetComponent<Platform>();
    p.SpawnPlatform(false);
    // Gives the pop-up time to finish, so position, angle and collider are checked in the settled
    // state.
    t.Seconds(0.5f);
    EXPECT_NEAR(glm::distance(copy.transform().Position(), engine::Vec3(0, 2, 0)), 0, 1e-4);
    EXPECT_NEAR(copy.transform().EulerAngles().z, 350, 1e-2) << "-10 degrees, read back in 0..360";
    EXPECT_TRUE(p.m_collider->Enabled());

    auto& ball = t.Scene().CreateGameObject("Ball");
    ball.Layer(LayerOf(eLayers::Ball));
    ball.transform().Position({0, 4, 0});
    // Only z is frozen, so the ball falls and rolls freely but cannot leave the platform sideways
    // in depth.
    ball.AddComponent<engine::Rigidbody>()->Constraints(engine::RigidbodyConstraints::FreezePositionZ);
    ball.AddComponent<engine::SphereCollider>()->Radius(0.18f);
    t.Seconds(1.0f);
    // The ball starts 2 above the platform centre. In one second of free fall at 9.81 it would
    // drop about 4.9, to around -0.9, so 1.5 clearly separates a miss from a landing while leaving
    // room to slide down the 10 degree slope.
    EXPECT_GT(ball.transform().Position().y, 1.5f) << "the ball did not fall through the platform";
}

} // namespace
