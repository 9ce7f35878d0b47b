// The shipped ball content: the ball template, track 1 and the ball values of the configuration
// hold what the loop relies on, and broken ball content is refused with the file and the place.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Contrast.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/spline/SplinePath.h"
#include "game/balls/Ball.h"
#include "game/balls/BallContentCheck.h"
#include "game/balls/BallPool.h"
#include "game/balls/BallSpawner.h"
#include "game/balls/Collector.h"
#include "game/core/LevelManager.h"
#include "tests/game/boot/TrackWorld.h"

namespace {

using namespace CorvaneSDKSlim;

// The shipped configuration and content are loaded for each test and checked at three depths:
// values read straight from the configuration, the level and pool of a booted world, and content
// broken on purpose. Tests that look at the level or at balls call Boot first, because its first
// frame is what loads the level. The fault test stands outside the fixture, builds its own
// TrackWorld and breaks only copies and inline templates.
struct TrackContentTest : ::testing::Test {
    bt_test::TrackWorld track;
    // A fatal failure in SetUp makes googletest skip the test body, so no test goes on with
    // content that did not load.
    void SetUp() override { ASSERT_TRUE(track.Loaded()) << track.Faults(); }
    // Returns the registered configuration itself, not a copy, so a write through it would reach
    // the code under test.
    GamePlayVariablesEditor& Vars() { return GameConfig::Instance()->GamePlay; }
};

TEST_F(TrackContentTest, TheBallValuesNameMaterialsThatExistAndLooksAreDistinct) {
    EXPECT_TRUE(CheckBallContent(Vars(), track.assets).empty());
    const auto& levels = Vars().BallLevelMaterial;
    ASSERT_GE(levels.size(), 10u);
    // A set drops equal entries, so two levels sharing a colour make it smaller than expected.
    // Only red, green and blue are compared.
    std::set<std::tuple<float, float, float>> colours;
    // The first look is kept apart from the per-level list. With 10 entries in the list, 11
    // different colours are needed.
    colours.insert({track.assets.FindMaterial(Vars().InitialMaterial.path)->BaseColor().r,
                    track.assets.FindMaterial(Vars().InitialMaterial.path)->BaseColor().g,
                    track.assets.FindMaterial(Vars().InitialMaterial.path)->BaseColor().b});
    for (const auto& entry : levels) {
        const engine::Color c = track.assets.FindMaterial(entry.Ball.path)->BaseColor();
        colours.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(colours.size(), levels.size() + 1) << "one colour per level";
    // One earning per level that has a look, growing with the level.
    const auto& earn = Vars().EarningAmount;
    ASSERT_EQ(earn.size(), levels.size() + 1);
    // Each amount is compared with the one before it, so the loop starts at 1. Equal neighbours
    // fail too.
    for (size_t i = 1; i < earn.size(); ++i)
        EXPECT_GT(earn[i], earn[i - 1]);
    EXPECT_NE(Vars().BallCountControl.x, Vars().BallCountControl.y);
    EXPECT_GT(Vars().BallReleaseIntervalRange.y, 0);
    EXPECT_GT(Vars().UnstackTween.JumpbackDuration, 0);
    EXPECT_FALSE(Vars().UnstackTween.ScaleCurve.Empty());
}

TEST_F(TrackContentTest, EveryBallsNumberStandsOutFromItsBall) {
    // The pairs point into the live configuration and copy nothing. The first look is added by
    // hand, as the list does not hold it.
    std::vector<std::pair<const AssetRef*, const AssetRef*>> looks{
        {&Vars().InitialMaterial, &Vars().InitialTxt}};
    for (const auto& entry : Vars().BallLevelMaterial)
        looks.emplace_back(&entry.Ball, &entry.Text);
    for (const auto& [ball, text] : looks) {
        const engine::Color surface = track.assets.FindMaterial(ball->path)->BaseColor();
        const engine::Color number = track.assets.FindMaterial(text->path)->BaseColor();
        // Above the large-text floor of 3 on the ball itself; the outline carries it past the edge.
        EXPECT_GE(engine::ContrastRatio(surface, number), 3.5f) << ball->path << " with " << text->path;
    }
}

TEST_F(TrackContentTest, TrackOneHoldsAboutTwentyBallsAndThePoolCoversThePipe) {
    track.Boot();
    const Level& level = *LevelManager::Instance().CurrentLevel;
    EXPECT_EQ(level.gameObject().Name(), "Level 1");
    const BallSpawner& spawner = *level.BallSpawner();
    // Rounding up follows from that rule. With a length of 10.2 and a spacing of 0.5, 20 balls
    // take up 10.0, so one more may be bought; 21 would take up 10.5, so the capacity is 21.
    const float spacing = Vars().BallDistanceInPiper;
    // A ball may be bought while the pipe is longer than the spacing times the balls in play.
    const int capacity = static_cast<int>(std::ceil(spawner.PipeLength() / spacing));
    EXPECT_GE(capacity, 20);
    EXPECT_LE(capacity, 23);
    EXPECT_GE(BallPool::Instance().BallCount, capacity) << "at least every ball the pipe can take";

    // The pipe runs from the collector to the release end, which launches into the track.
    const Collector& collector = *level.Collector();
    // The order of the points matters as well as their places: the first is the collector end and
    // the last the release end, the way the balls travel.
    EXPECT_EQ(spawner.SplineComputer->Points().front(), collector.Origin());
    EXPECT_EQ(spawner.SplineComputer->Points().back(), spawner.End()->Position());
    EXPECT_NEAR(spawner.End()->Forward().x, 1, 1e-5) << "the release goes along +X";

    // The release end sits inside a PlatformBlocker zone, so released balls turn solid on leaving it.
    const engine::GameObject* blocker = level.gameObject().FindDeepChild("Pipe Exit Blocker");
    // Fatal, because the layer and the collider are read through this pointer next.
    ASSERT_TRUE(blocker);
    EXPECT_EQ(blocker->Layer(), 12);
    const engine::Bounds zone = blocker->GetComponent<engine::BoxCollider>()->WorldBounds();
    const engine::Vec3 end = spawner.End()->Position();
    EXPECT_TRUE(zone.Contains(end));

    // Money triggers are triggers on layer 7.
    int triggers = 0;
    std::vector<engine::BoxCollider*> boxes;
    level.gameObject().GetComponentsInChildren(boxes, true);
    for (const engine::BoxCollider* box : boxes)
        if (box->gameObject().Layer() == 7) {
            EXPECT_TRUE(box->IsTrigger()) << box->gameObject().Name();
            ++triggers;
        }
    // Without a count, a track that has no box on layer 7 would pass the loop above with nothing
    // checked.
    EXPECT_GE(triggers, 1);
}

TEST_F(TrackContentTest, TheBallTemplateCarriesEveryPartOfABall) {
    track.Boot();
    const Ball& ball = *BallPool::Instance().BallList().front();
    EXPECT_EQ(ball.gameObject().Layer(), 6);
    EXPECT_TRUE(ball.m_Rigidbody && ball.m_Collider && ball.m_MeshRenderer && ball.m_Follower);
    EXPECT_TRUE(ball.m_trailRenderer && ball.m_trailRendererNormal && ball.m_ValueText);
    // Both trails could be found and still be the same component, which the null checks above
    // would not notice.
    EXPECT_NE(ball.m_trailRenderer, ball.m_trailRendererNormal);
    EXPECT_GT(ball.m_Collider->Material().bounciness, 0);
    EXPECT_TRUE(
        engine::HasConstraint(ball.m_Rigidbody->Constraints(), engine::RigidbodyConstraints::FreezePositionZ))
        << "balls stay in the track's plane";
    EXPECT_TRUE(ball.m_ValueText->FaceCamera()) << "the number never rolls or turns away";
    EXPECT_GT(ball.m_ValueText->MaxWidth(), 0) << "long numbers shrink to stay near the ball";
}

TEST(BallContentFaults, ABrokenBallTemplateOrMissingLookIsNamed) {
    bt_test::TrackWorld track;
    // A ball without its normal trail.
    const std::string text = R"({"objects": [{"name": "Ball", "components": [
        {"type": "Rigidbody"}, {"type": "SphereCollider"}, {"type": "SplineFollower"},
        {"type": "MeshRenderer", "fields": {"mesh": "Sphere", "material": "materials/Ball_L1"}}, {"type": "Ball"}],
      "children": [{"name": "Trail Fast", "components": [{"type": "TrailRenderer"}]},
                   {"name": "Value Root", "children": [{"name": "Text", "components": [{"type": "TextMesh"}]}]}]}]})";
    // Parsing succeeds because each component in the text is valid by itself. The absent child is
    // noticed only when the template is instantiated.
    std::vector<engine::json::Error> errors;
    auto original = engine::Template::FromText(text, "broken_ball.json", track.registry, errors);
    ASSERT_TRUE(original);
    engine::World world;
    // The template holds a body and a collider, so the world is given physics before the ball is
    // made in it.
    world.AddSystem<engine::PhysicsWorld>(world);
    original->Instantiate(world.GetScene(), nullptr, &errors);
    // Exactly one error: the parts that are present must not be reported along with the one that
    // is not.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "broken_ball.json");
    EXPECT_NE(errors[0].message.find("Trail Normal"), std::string::npos) << errors[0].What();

    // A material the library does not hold, named by a renderer and by the configuration.
    errors.clear();
    const std::string badMaterial = R"({"objects": [{"name": "Slab", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "Box", "material": "materials/Nope"}}]}]})";
    // Unlike the absent trail, an unknown material is refused while the text is read, so no
    // template comes back.
    EXPECT_FALSE(engine::Template::FromText(badMaterial, "slab.json", track.registry, errors));
    ASSERT_FALSE(errors.empty());
    // The path leads to the field itself: first object, first component, then its material.
    EXPECT_EQ(errors[0].path, "/objects/0/components/0/fields/material");
    EXPECT_NE(errors[0].message.find("materials/Nope"), std::string::npos);

    // A copy, so the registered configuration stays whole while four values are broken, each
    // expected to give one fault.
    GamePlayVariablesEditor vars = GameConfig::Instance()->GamePlay;
    vars.BallLevelMaterial[3].Ball.path = "materials/Nope";
    vars.EarningAmount.clear();
    vars.BallMoveInPipeReleaseRange = {0, 0};
    // This mask holds bit 7 alone, which is 128. The ball template is on layer 6, whose bit is 64,
    // so the mask leaves the balls out.
    vars.BallLayer.value = 1u << 7;
    const auto faults = CheckBallContent(vars, track.assets);
    ASSERT_EQ(faults.size(), 4u);
    // Searching backwards from position 0 can match only at the very start, so this tests a prefix
    // and leaves the rest of the message free.
    EXPECT_EQ(faults[0].rfind("/GamePlay/BallLevelMaterial/3/Ball: no material \"materials/Nope\"", 0), 0u);
    EXPECT_EQ(faults[1].rfind("/GamePlay/EarningAmount", 0), 0u);
    EXPECT_EQ(faults[2].rfind("/GamePlay/BallMoveInPipeReleaseRange", 0), 0u);
    EXPECT_EQ(faults[3].rfind("/GamePlay/BallLayer", 0), 0u);
}

} // namespace
