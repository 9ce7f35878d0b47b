// Which pairs report contacts, and to whom: the rules the game's money triggers, pipe-exit zones,
// visibility dimming and collectors stand on.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using bt::test::PhysicsTestScene;
using engine::Vec3;
using Strings = std::vector<std::string>;

enum class Kind { Static, Kinematic, Dynamic };

struct PairCase {
    const char* name;
    Kind a;
    bool aTrigger;
    Kind b;
    bool bTrigger;
    const char* expectOnA; // the first callback A hears, or "" for none
};

void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactPairRules : public ::testing::TestWithParam<PairCase> {};

// Two overlapping unit boxes, gravity off, one step: what does A hear?
TEST_P(ContactPairRules, FirstCallbackOfAnOverlappingPair) {
    const PairCase& c = GetParam();
    PhysicsTestScene s;
    auto make = [&](const char* name, Kind kind, bool trigger, Vec3 at) {
        auto& go = s.Object(name, at);
        s.Box(go, Vec3(1), trigger);
        if (kind != Kind::Static)
            s.Body(go, kind == Kind::Kinematic, false);
        return &go;
    };
    auto* a = make("A", c.a, c.aTrigger, {0, 0, 0});
    make("B", c.b, c.bTrigger, {0.5f, 0, 0});
    s.Listen(*a);
    s.Steps(1);
    const Strings heard = s.Heard("A");
    if (std::string(c.expectOnA).empty())
        EXPECT_TRUE(heard.empty()) << heard.front();
    else
        EXPECT_EQ(heard, Strings{std::string("A: ") + c.expectOnA + " B"});
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ContactPairRules,
    ::testing::Values(
        PairCase{"TriggerTriggerDynamic", Kind::Dynamic, true, Kind::Static, true, "TriggerEnter"},
        PairCase{"TriggerTriggerKinematic", Kind::Kinematic, true, Kind::Static, true, "TriggerEnter"},
        PairCase{"TriggerTriggerStatic", Kind::Static, true, Kind::Static, true, ""},
        PairCase{"KinematicSolidInStaticTrigger", Kind::Kinematic, false, Kind::Static, true, "TriggerEnter"},
        PairCase{"KinematicTriggerOnKinematic", Kind::Kinematic, true, Kind::Kinematic, false,
                 "TriggerEnter"},
        PairCase{"StaticSolidInStaticTrigger", Kind::Static, false, Kind::Static, true, ""},
        PairCase{"KinematicSolidOnStaticSolid", Kind::Kinematic, false, Kind::Static, false, ""},
        PairCase{"KinematicSolidOnKinematicSolid", Kind::Kinematic, false, Kind::Kinematic, false, ""},
        PairCase{"DynamicSolidOnStaticSolid", Kind::Dynamic, false, Kind::Static, false, "CollisionEnter"},
        PairCase{"DynamicSolidOnKinematicSolid", Kind::Dynamic, false, Kind::Kinematic, false,
                 "CollisionEnter"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContactTest, TriggerReportsEnterEveryStepStayThenExit) {
    PhysicsTestScene s;
    auto& zone = s.Object("Zone");
    s.Box(zone, {2, 0.5f, 2}, true);
    s.Listen(zone);
    auto& ball = s.Object("Ball", {0, 1, 0});
    s.Sphere(ball, 0.25f);
    s.Body(ball);
    s.Steps(100); // falls through the zone
    const Strings heard = s.Heard("Zone");
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard.front(), "Zone: TriggerEnter Ball");
    EXPECT_EQ(heard.back(), "Zone: TriggerExit Ball");
    for (size_t i = 1; i + 1 < heard.size(); ++i)
        EXPECT_EQ(heard[i], "Zone: TriggerStay Ball");
    // Overlapping 0.5 + 2 x 0.25 = 1 m at about 4-5 m/s is a good dozen steps of 20 ms.
    EXPECT_GE(heard.size(), 8u);
}

TEST(ContactTest, KinematicPlatformMovedByItsTransformEntersAndLeavesAStaticTrigger) {
    // A resting platform is kinematic; the visibility zones it is dragged into are static triggers.
    PhysicsTestScene s;
    auto& zone = s.Object("Visibility", {5, 0, 0});
    s.Box(zone, Vec3(1), true);
    s.Listen(zone);
    auto& platform = s.Object("Platform");
    s.Body(platform, true);
    s.Box(platform, {2, 0.2f, 1});
    s.Listen(platform);
    s.Steps(2);
    EXPECT_TRUE(s.log.empty());
    platform.transform().Position({4.5f, 0, 0});
    s.Steps(2);
    EXPECT_EQ(s.log, (Strings{"Visibility: TriggerEnter Platform", "Platform: TriggerEnter Visibility",
                              "Visibility: TriggerStay Platform", "Platform: TriggerStay Visibility"}));
    s.log.clear();
    platform.transform().Position({0, 0, 0});
    s.Steps(1);
    EXPECT_EQ(s.log, (Strings{"Visibility: TriggerExit Platform", "Platform: TriggerExit Visibility"}));
}

// Keeps the first Collision it hears.
class FirstCollision final : public engine::Component {
    BT_COMPONENT(FirstCollision)
public:
    void OnCollisionEnter(const engine::Collision& c) override {
        if (!heard)
            first = c;
        heard = true;
    }
    bool heard = false;
    engine::Collision first;
};

TEST(ContactTest, CollisionSaysWhoWasHitWhereAndHowFast) {
    PhysicsTestScene s;
    auto& floor = s.Object("Floor");
    auto& floorCollider = s.Box(floor, {4, 0.2f, 4});
    auto& ball = s.Object("Ball", {0, 1, 0});
    s.Sphere(ball, 0.25f);
    s.Body(ball);
    auto* onBall = ball.AddComponent<FirstCollision>();
    auto* onFloor = floor.AddComponent<FirstCollision>();
    s.Steps(40);
    ASSERT_TRUE(onBall->heard);
    ASSERT_TRUE(onFloor->heard);
    EXPECT_EQ(onBall->first.collider, &floorCollider);
    EXPECT_EQ(onBall->first.rigidbody, nullptr);
    EXPECT_EQ(onFloor->first.rigidbody, ball.GetComponent<engine::Rigidbody>());
    EXPECT_NEAR(onBall->first.normal.y, 1, 1e-3f);   // from the floor towards the ball
    EXPECT_NEAR(onFloor->first.normal.y, -1, 1e-3f); // from the ball towards the floor
    EXPECT_NEAR(onBall->first.point.y, 0.1f, 0.05f);
    EXPECT_LT(onBall->first.relativeVelocity.y, -1.0f); // the ball was falling onto a still floor
    EXPECT_GT(onFloor->first.relativeVelocity.y, 1.0f);
}

TEST(ContactTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    PhysicsTestScene s;
    auto& platform = s.Object("Platform", {0, 0, 0});
    s.Body(platform, true);
    s.Listen(platform);
    auto& money = s.Object("Money", {0, 0, 0}, &platform);
    auto& moneyTrigger = s.Box(money, {2, 0.5f, 2}, true);
    s.Listen(money);
    auto& ball = s.Object("Ball", {0, 1, 0});
    s.Sphere(ball, 0.25f);
    s.Body(ball);
    s.Listen(ball);

    EXPECT_EQ(moneyTrigger.AttachedRigidbody(), platform.GetComponent<engine::Rigidbody>());
    s.Steps(30);
    EXPECT_EQ(s.Count("Platform: TriggerEnter Ball"), 1);
    EXPECT_EQ(s.Count("Money: TriggerEnter Ball"), 1);
    EXPECT_EQ(s.Count("Ball: TriggerEnter Money"), 1);
}

TEST(ContactTest, CollidersOfOneBodyNeverTouchEachOther) {
    PhysicsTestScene s;
    auto& root = s.Object("Root");
    s.Body(root, false, false);
    s.Box(root, Vec3(1));
    s.Listen(root);
    auto& child = s.Object("Child", {0.2f, 0, 0}, &root);
    s.Box(child, Vec3(1), true);
    s.Steps(5);
    EXPECT_TRUE(s.log.empty());
    EXPECT_EQ(root.transform().Position(), Vec3(0)); // nothing pushed it
}

struct EndCase {
    const char* name;
    void (*end)(PhysicsTestScene&, engine::GameObject& zone, engine::GameObject& ball);
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactEndsWhenColliderLeaves : public ::testing::TestWithParam<EndCase> {};

// A ball held inside a trigger zone; ending either side during the contact gives one exit to the
// other side, at once, and nothing after.
TEST_P(ContactEndsWhenColliderLeaves, WithOneExitAtOnce) {
    PhysicsTestScene s;
    auto& zone = s.Object("Zone");
    s.Box(zone, Vec3(2), true);
    s.Listen(zone);
    auto& ball = s.Object("Ball");
    s.Sphere(ball, 0.25f);
    s.Body(ball, false, false);
    s.Steps(3);
    ASSERT_EQ(s.Count("Zone: TriggerEnter Ball"), 1);
    s.log.clear();

    GetParam().end(s, zone, ball);
    s.world.GetScene().FlushDestroyed(); // where a destroyed object's exit happens
    EXPECT_EQ(s.log, Strings{"Zone: TriggerExit Ball"});
    s.log.clear();
    s.Steps(3);
    EXPECT_TRUE(s.log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ContactEndsWhenColliderLeaves,
    ::testing::Values(EndCase{"DisableBallCollider",
                              [](PhysicsTestScene&, engine::GameObject&, engine::GameObject& ball) {
                                  ball.GetComponent<engine::Collider>()->Enabled(false);
                              }},
                      EndCase{"DeactivateBall", [](PhysicsTestScene&, engine::GameObject&,
                                                   engine::GameObject& ball) { ball.SetActive(false); }},
                      EndCase{"DestroyBall",
                              [](PhysicsTestScene& s, engine::GameObject&, engine::GameObject& ball) {
                                  s.world.GetScene().Destroy(ball);
                              }},
                      EndCase{"DestroyBallCollider",
                              [](PhysicsTestScene& s, engine::GameObject&, engine::GameObject& ball) {
                                  s.world.GetScene().Destroy(*ball.GetComponent<engine::Collider>());
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContactTest, DisablingTheListeningSideStillTellsTheOtherSide) {
    PhysicsTestScene s;
    auto& zone = s.Object("Zone");
    auto& zoneCollider = s.Box(zone, Vec3(2), true);
    auto& ball = s.Object("Ball");
    s.Sphere(ball, 0.25f);
    s.Body(ball, false, false);
    s.Listen(ball);
    s.Steps(2);
    s.log.clear();
    zoneCollider.Enabled(false);
    EXPECT_EQ(s.log, Strings{"Ball: TriggerExit Zone"});
    s.log.clear();
    zoneCollider.Enabled(true); // back: a new contact begins
    s.Steps(1);
    EXPECT_EQ(s.log, Strings{"Ball: TriggerEnter Zone"});
}

// A component that switches colliders off from inside a contact callback.
class DisableOnEnter final : public engine::Component {
    BT_COMPONENT(DisableOnEnter)
public:
    explicit DisableOnEnter(engine::Collider& target) : m_target(&target) {}
    void OnTriggerEnter(engine::Collider&) override { m_target->Enabled(false); }

private:
    engine::Collider* m_target;
};

TEST(ContactTest, ColliderDisabledInsideAnEnterCallbackEndsItsContactsCleanly) {
    PhysicsTestScene s;
    auto& zone = s.Object("Zone");
    s.Box(zone, Vec3(2), true);
    s.Listen(zone);
    auto& ball = s.Object("Ball");
    auto& ballCollider = s.Sphere(ball, 0.25f);
    s.Body(ball, false, false);
    // The zone hears the enter first (lower serial), its listener order puts the logger first.
    zone.AddComponent<DisableOnEnter>(ballCollider);
    s.Listen(ball);
    s.Steps(1);
    // The zone hears enter then the exit caused by its own callback; the ball's side never hears an
    // enter for a contact that ended before its turn came.
    EXPECT_EQ(s.log, (Strings{"Zone: TriggerEnter Ball", "Zone: TriggerExit Ball"}));
    s.log.clear();
    s.Steps(2);
    EXPECT_TRUE(s.log.empty());
}

TEST(ContactTest, RemovingTheBodyLeavesAStaticColliderWhoseSolidContactEnds) {
    PhysicsTestScene s;
    auto& floor = s.Object("Floor");
    s.Box(floor, {4, 0.2f, 4});
    s.Listen(floor);
    auto& ball = s.Object("Ball", {0, 0.35f, 0});
    auto& collider = s.Sphere(ball, 0.25f);
    auto& rb = s.Body(ball);
    s.Steps(5);
    ASSERT_EQ(s.Count("Floor: CollisionEnter Ball"), 1);
    s.world.GetScene().Destroy(rb);
    s.world.GetScene().FlushDestroyed();
    EXPECT_EQ(collider.AttachedRigidbody(), nullptr);
    s.Steps(2); // two static colliders do not touch: the contact ends
    EXPECT_EQ(s.Count("Floor: CollisionExit Ball"), 1);
    const engine::Vec3 at = ball.transform().Position();
    s.Steps(10);
    EXPECT_EQ(ball.transform().Position(), at); // static now: it stays put
}

TEST(ContactTest, BallTurnedSolidOnLeavingAZoneKeepsOtherTriggerContactsAndLands) {
    // The pipe exit: a released ball is a trigger until it leaves the blocker zone, then solid.
    PhysicsTestScene s;
    auto& blocker = s.Object("Blocker", {0, 2, 0});
    s.Box(blocker, {2, 1, 2}, true);
    auto& money = s.Object("Money", {0, 1.5f, 0});
    s.Box(money, {2, 1.5f, 2}, true);
    auto& floor = s.Object("Floor", {0, 0, 0});
    s.Box(floor, {4, 0.2f, 4});
    auto& ball = s.Object("Ball", {0, 2, 0});
    auto& ballCollider = s.Sphere(ball, 0.25f, true);
    s.Body(ball);
    s.Listen(ball);

    for (int i = 0; i < 100; ++i) {
        s.Steps(1);
        if (ballCollider.IsTrigger() && s.Count("Ball: TriggerExit Blocker") == 1)
            ballCollider.IsTrigger(false);
    }
    EXPECT_EQ(s.Count("Ball: TriggerEnter Money"), 1);
    EXPECT_EQ(s.Count("Ball: TriggerExit Money"), 1);
    EXPECT_EQ(s.Count("Ball: TriggerExit Blocker"), 1);
    EXPECT_EQ(s.Count("Ball: CollisionEnter Floor"), 1);
    EXPECT_FALSE(ballCollider.IsTrigger());
    // Resting on the floor (top at 0.1), not fallen through it.
    EXPECT_NEAR(ball.transform().Position().y, 0.35f, 0.02f);
}

} // namespace
