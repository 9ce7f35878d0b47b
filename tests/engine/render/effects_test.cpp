// Trails, particles and gradients: the CPU side the renderer draws from.
#include <gtest/gtest.h>

#include "engine/render/Gradient.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"
#include "tests/support/AllocCounter.h"

namespace {

using engine::Color;
using engine::Vec3;

// Checks the values held by gradients, materials, trails and particle systems without opening a
// window. The trail and burst tests add a component to the fixture's Ball, step the World a known
// number of frames and compare what is left with the time that has passed at 60 frames a second.
// The cone test reads its particles straight after Emit(), before a frame can change them.
TEST(GradientTest, BlendsBetweenKeysAndHoldsBeyondThem) {
    // Colour and alpha have separate key lists. At 0.25 the colour is still the first key's red
    // while alpha has already fallen to 0.75; at 0.5 both are halfway, giving (0.5, 0, 0.5, 0.5).
    const engine::Gradient g({{{1, 0, 0, 1}, 0.25f}, {{0, 0, 1, 1}, 0.75f}}, {{1, 0}, {0, 1}});
    struct Case {
        float t;
        Color expect;
    };
    const Case cases[] = {{0, {1, 0, 0, 1}},
                          {0.25f, {1, 0, 0, 0.75f}},
                          {0.5f, {0.5f, 0, 0.5f, 0.5f}},
                          {1, {0, 0, 1, 0}},
                          {2, {0, 0, 1, 0}}};
    for (const auto& c : cases) {
        const Color v = g.Evaluate(c.t);
        EXPECT_NEAR(v.r, c.expect.r, 1e-5) << c.t;
        EXPECT_NEAR(v.b, c.expect.b, 1e-5) << c.t;
        EXPECT_NEAR(v.a, c.expect.a, 1e-5) << c.t;
    }
}

TEST(MaterialTest, AnInstanceIsACopyThatLeavesTheSharedOneAlone) {
    engine::World world;
    auto shared = std::make_shared<engine::Material>("Platform", Color{1, 1, 1, 0.8f});
    auto& go = world.GetScene().CreateGameObject("P");
    auto* r = go.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), shared);
    engine::Material& own = r->InstanceMaterial();
    EXPECT_EQ(&own, &r->InstanceMaterial()); // made once
    own.BaseColor({1, 1, 1, 0.2f});
    EXPECT_FLOAT_EQ(shared->BaseColor().a, 0.8f);
    // Once an instance exists, SharedMaterial() returns it, and the base colour can be read by its
    // property name.
    EXPECT_FLOAT_EQ(r->SharedMaterial()->GetColor("_BaseColor").a, 0.2f);
    // A property that was not set reads as transparent black.
    EXPECT_EQ(own.GetColor("_Missing"), (Color{0, 0, 0, 0}));
    r->SharedMaterial(shared); // assigning replaces the instance
    EXPECT_FALSE(r->HasInstanceMaterial());
}

struct EffectsTest : ::testing::Test {
    engine::World world;
    // Initialised from world, so it has to be declared after it.
    engine::GameObject& go = world.GetScene().CreateGameObject("Ball");
};

TEST_F(EffectsTest, ATrailRecordsWhileEmittingAndForgetsOldPoints) {
    auto* trail = go.AddComponent<engine::TrailRenderer>();
    trail->Time(0.1f);
    // Far below the 1 unit moved per frame, so no point is skipped for being too close.
    trail->MinVertexDistance(0.01f);
    for (int i = 0; i < 4; ++i) {
        go.transform().Position({float(i), 0, 0});
        world.Frame();
    }
    EXPECT_EQ(trail->Points().size(), 4u); // 4 frames at 60 fps is within 0.1 s
    trail->Emitting(false);
    // Eight frames are about 0.13 s, longer than the 0.1 s a point lives, so even the last one
    // recorded expires.
    for (int i = 4; i < 12; ++i) {
        go.transform().Position({float(i), 0, 0});
        world.Frame();
    }
    EXPECT_TRUE(trail->Points().empty()); // aged out, nothing new
    // The head follows the object even while the trail is not emitting.
    EXPECT_EQ(trail->Head(), (Vec3{11, 0, 0}));
    trail->Emitting(true);
    world.Frame();
    EXPECT_EQ(trail->Points().size(), 1u);
    trail->Clear();
    EXPECT_TRUE(trail->Points().empty());
}

TEST_F(EffectsTest, ABurstEmitsItsCountOnceAndParticlesDieAfterTheirLifetime) {
    auto* ps = go.AddComponent<engine::ParticleSystem>();
    ps->Main().startLifetime = 0.5f;
    ps->Main().duration = 1;
    // No steady emission, so the counts below come from the burst alone.
    ps->Emission().rateOverTime = 0;
    ps->Emission().bursts = {{0, 12}};
    ps->Play();
    world.Frame();
    EXPECT_EQ(ps->ParticleCount(), 12);
    world.Frames(20);
    EXPECT_EQ(ps->ParticleCount(), 12); // no second burst within the duration
    // 41 frames in all, about 0.68 s: past the 0.5 s lifetime but still within the 1 s duration.
    world.Frames(20);
    EXPECT_EQ(ps->ParticleCount(), 0);
    // 71 frames, about 1.2 s: the duration is over too and no particles are left.
    world.Frames(30);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(EffectsTest, PlayStartsChildSystemsTooAndReplaysWithoutAllocating) {
    auto* parent = go.AddComponent<engine::ParticleSystem>();
    auto& child = world.GetScene().CreateGameObject("Sparks", &go);
    auto* sparks = child.AddComponent<engine::ParticleSystem>();
    for (auto* ps : {parent, sparks}) {
        ps->Emission().rateOverTime = 0;
        ps->Emission().bursts = {{0, 5}};
        ps->Main().maxParticles = 8;
    }
    parent->Play();
    world.Frame();
    EXPECT_EQ(sparks->ParticleCount(), 5);
    parent->Stop(true, true);
    EXPECT_EQ(sparks->ParticleCount(), 0);
    // Starting the child on its own must not start the parent, whose count stays 0.
    sparks->Play(false);
    world.Frame();
    EXPECT_EQ(parent->ParticleCount(), 0);
    // 5 from the burst and 10 more would be 15; maxParticles stops it at 8.
    sparks->Emit(10); // the pool is the limit
    EXPECT_EQ(sparks->ParticleCount(), 8);
    const auto before = bt::test::AllocationCount();
    world.Frames(5);
    EXPECT_EQ(bt::test::AllocationCount(), before);
}

TEST_F(EffectsTest, ConeParticlesLeaveAlongTheShapesForwardAxis) {
    go.transform().EulerAngles({-90, 0, 0}); // local +Z points up
    auto* ps = go.AddComponent<engine::ParticleSystem>();
    ps->Shape().angle = 10;
    ps->Shape().radius = 0.1f;
    ps->Main().startSpeed = 2;
    ps->Emit(50);
    for (int i = 0; i < ps->ParticleCount(); ++i) {
        const Vec3 v = ps->Particles()[i].velocity;
        // At the cone's edge, 10 degrees off the axis, the upward part is 2 * cos(10°), about
        // 1.97.
        EXPECT_GT(v.y, 1.9f);
        EXPECT_NEAR(glm::length(v), 2, 1e-4);
    }
}

} // namespace
