// The arrows' light chase: each row dims its arrows one after the other and lights the previous one
// back up, the vertical row from its far end and on materials of its own, again every interval.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/tutorials/ArrowManager.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using CorvaneSDKSlim::ArrowManager;

struct ArrowChaseTest : ::testing::Test {
    bt_test::CoreTestWorld env;
    std::vector<engine::MeshRenderer*> vertical;
    std::vector<engine::MeshRenderer*> horizontal;
    ArrowManager* arrows = nullptr;
    // The vertical arrows share one material as authored.
    std::shared_ptr<engine::Material> shared =
        std::make_shared<engine::Material>("Arrow", engine::Color{1, 1, 1, 1});

    ArrowChaseTest() {
        engine::Scene& scene = env.Scene();
        auto& root = scene.CreateGameObject("Arrows");
        root.SetActive(false);
        for (int i = 0; i < 3; ++i) {
            auto* r = scene.CreateGameObject("Vertical", &root).AddComponent<engine::MeshRenderer>();
            r->SharedMaterial(shared);
            vertical.push_back(r);
        }
        for (int i = 0; i < 2; ++i) {
            auto* r = scene.CreateGameObject("Horizontal", &root).AddComponent<engine::MeshRenderer>();
            r->SharedMaterial(std::make_shared<engine::Material>("Arrow", engine::Color{1, 1, 1, 1}));
            horizontal.push_back(r);
        }
        arrows = root.AddComponent<ArrowManager>();
        for (auto* r : vertical)
            arrows->m_VerticleArrows.emplace_back(r);
        for (auto* r : horizontal)
            arrows->m_HorizontalArrows.emplace_back(r);
        arrows->m_Interval = 3;
        arrows->m_SequenceInterval = 0.5f;
        root.SetActive(true);
    }
    void Seconds(float s) { env.world->Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    static std::vector<float> Alphas(const std::vector<engine::MeshRenderer*>& row) {
        std::vector<float> a;
        for (auto* r : row)
            a.push_back(std::round(r->SharedMaterial()->BaseColor().a * 100) / 100);
        return a;
    }
};

TEST_F(ArrowChaseTest, EachRowDimsOneArrowAtATimeAndEndsWithItsLastArrowDim) {
    env.world->Frame(); // the first chase starts on the first frame
    Seconds(0.3f);
    for (auto* r : vertical)
        EXPECT_TRUE(r->HasInstanceMaterial()) << "each vertical arrow fades its own copy";
    EXPECT_EQ(Alphas(vertical), (std::vector<float>{0.62f, 1, 0.2f})) << "from the far end";
    EXPECT_EQ(Alphas(horizontal), (std::vector<float>{0.2f, 0.62f}));
    Seconds(0.5f);
    EXPECT_EQ(Alphas(vertical), (std::vector<float>{0.62f, 0.2f, 0.62f}));
    EXPECT_EQ(Alphas(horizontal), (std::vector<float>{0.62f, 0.2f}));
    Seconds(1.5f);
    EXPECT_EQ(Alphas(vertical), (std::vector<float>{0.2f, 0.62f, 0.62f}));
    EXPECT_EQ(Alphas(horizontal), (std::vector<float>{0.62f, 0.2f})) << "the chase ended on the last";
    EXPECT_EQ(shared->BaseColor().a, 1) << "the authored material is left alone";

    Seconds(1); // the next chase, one interval after the first
    EXPECT_EQ(Alphas(vertical), (std::vector<float>{0.62f, 0.62f, 0.2f}));
}

TEST_F(ArrowChaseTest, DisablingStopsTheChaseWhereItIs) {
    env.world->Frame();
    Seconds(0.6f); // the second step's fades are under way
    arrows->gameObject().SetActive(false);
    const std::vector<float> at = Alphas(vertical);
    Seconds(2);
    EXPECT_EQ(Alphas(vertical), at);
    EXPECT_GT(at[1], 0.2f);
    EXPECT_LT(at[1], 1);
}

} // namespace
