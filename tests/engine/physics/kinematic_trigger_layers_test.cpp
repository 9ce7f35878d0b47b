// Trigger pairs without a dynamic body count only on the kinematic trigger layers; the others are
// never narrow-phased, and a change of the layers ends or begins them.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using bt::test::PhysicsTestScene;
using engine::Vec3;
using Strings = std::vector<std::string>;

constexpr int kHeardLayer = 5;

// Static means a collider with no Rigidbody at all, see Make; the other two get one.
enum class PairBody { Static, Kinematic, Dynamic };

// A is a trigger in every case, so only B carries a trigger flag.
struct LayerCase {
    const char* name;
    PairBody a;
    int aLayer;
    PairBody b;
    bool bTrigger;
    int bLayer;
    bool heard;
};

void PrintTo(const LayerCase& c, std::ostream* os) {
    *os << c.name;
}

engine::GameObject& Make(PhysicsTestScene& s, const char* name, PairBody kind, bool trigger, int layer,
                         Vec3 at) {
    auto& go = s.Object(name, at);
    go.Layer(layer);
    s.Box(go, Vec3(1), trigger);
    if (kind != PairBody::Static)
        s.Body(go, kind == PairBody::Kinematic, false);
    return go;
}

// Counts the contact points the narrow phase finds (Bullet calls the contact-added hook for each
// point of our colliders), passing them on to the world's own hook.
struct NarrowPhaseCounter {
    // Static because Bullet's hook is a plain function pointer that carries no object. Only one
    // counter may live at a time: a second would save Count itself as the world's hook and recurse
    // without end.
    static inline int points = 0;
    static inline ContactAddedCallback world = nullptr;
    // Returns the world's answer unchanged, so counting does not alter the contacts. The saved
    // hook is called without a null check and has to be set before a counter is made.
    static bool Count(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int p0, int i0,
                      const btCollisionObjectWrapper* w1, int p1, int i1) {
        ++points;
        return world(cp, w0, p0, i0, w1, p1, i1);
    }
    NarrowPhaseCounter() {
        points = 0;
        world = gContactAddedCallback;
        gContactAddedCallback = &Count;
    }
    ~NarrowPhaseCounter() { gContactAddedCallback = world; }
};

class KinematicTriggerLayers : public ::testing::TestWithParam<LayerCase> {};

// A's trigger overlaps B; only layer 5 is a kinematic trigger layer.
TEST_P(KinematicTriggerLayers, DecideWhetherAPairWithoutADynamicBodyIsHeard) {
    const LayerCase& c = GetParam();
    PhysicsTestScene s;
    s.physics.KinematicTriggerLayers(engine::LayerMask::Of({kHeardLayer}));
    auto& a = Make(s, "A", c.a, true, c.aLayer, {0, 0, 0});
    Make(s, "B", c.b, c.bTrigger, c.bLayer, {0.5f, 0, 0});
    s.Listen(a);
    s.Steps(1);
    // Made after the scene, so it is destroyed first and hands the hook back while the scene still
    // exists. The first step stays uncounted; points covers the two steps that follow.
    const NarrowPhaseCounter counter;
    s.Steps(2);
    if (c.heard) {
        // One event for each of the three steps: the pair enters in the first and stays in the
        // next two.
        EXPECT_EQ(s.Heard("A"), (Strings{"A: TriggerEnter B", "A: TriggerStay B", "A: TriggerStay B"}));
        EXPECT_GT(NarrowPhaseCounter::points, 0);
    } else {
        EXPECT_TRUE(s.Heard("A").empty());
        EXPECT_EQ(NarrowPhaseCounter::points, 0) << "never narrow-phased";
    }
}

// One side on layer 5 is enough, whether the trigger or its partner. The last case is off the
// layers on both sides and still heard, because its dynamic body exempts the pair from the filter.
INSTANTIATE_TEST_SUITE_P(
    Pairs, KinematicTriggerLayers,
    ::testing::Values(
        LayerCase{"KinematicOnStaticOffTheLayers", PairBody::Kinematic, 0, PairBody::Static, false, 0, false},
        LayerCase{"KinematicOnKinematicTriggerOffTheLayers", PairBody::Kinematic, 0, PairBody::Kinematic,
                  true, 0, false},
        LayerCase{"TriggerOnTheLayer", PairBody::Kinematic, kHeardLayer, PairBody::Kinematic, false, 0, true},
        LayerCase{"PartnerOnTheLayer", PairBody::Kinematic, 0, PairBody::Static, true, kHeardLayer, true},
        LayerCase{"DynamicBodyOffTheLayers", PairBody::Dynamic, 0, PairBody::Static, false, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KinematicTriggerLayersTest, AChangeEndsTheContactsNoLongerHeardAndBeginsThemAgain) {
    PhysicsTestScene s;
    auto& a = Make(s, "A", PairBody::Kinematic, true, 0, {0, 0, 0});
    Make(s, "B", PairBody::Kinematic, false, 0, {0.5f, 0, 0});
    s.Listen(a);
    EXPECT_EQ(s.physics.KinematicTriggerLayers().value, ~0u) << "all layers unless set";
    s.Steps(1);
    s.physics.KinematicTriggerLayers(engine::LayerMask::Of({kHeardLayer}));
    // The first step reports the exit; the second must add nothing, neither a repeated exit nor a
    // new enter.
    s.Steps(2);
    s.physics.KinematicTriggerLayers(engine::LayerMask{~0u});
    s.Steps(1);
    EXPECT_EQ(s.Heard("A"), (Strings{"A: TriggerEnter B", "A: TriggerExit B", "A: TriggerEnter B"}));
}

} // namespace
