// The shipped pool definitions and templates, faults in a pool file reported with file and JSON
// path, and the start-up scene taking the tap particle, the platform particle and the earn message
// from the pool.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "game/feedback/CollectableEarnMessage.h"
#include "game/feedback/CollectableManager.h"
#include "game/feedback/ReturnToPool.h"
#include "game/input/Player.h"
#include "tests/game/feedback/FeedbackWorld.h"
#include "tests/game/input/PlayWorld.h"

namespace {

using namespace CorvaneSDKSlim;
namespace fs = std::filesystem;

// Pool definitions are checked at three depths: the shipped file against the shipped templates,
// small broken files against the loader's error reports, and a booted game that takes its
// particles and messages from the loaded pools. ShippedPools does the loading for the first and
// the last, and makes its assets the library in use for as long as it lives. The broken files need
// no shipped content and are written to a temporary directory one after another.
const fs::path kContent = fs::path(BT_SOURCE_DIR) / "content";

struct ShippedPools {
    engine::ComponentRegistry registry;
    engine::AssetLibrary assets;
    PoolDefinitions pools;

    ShippedPools() {
        // The order matters: components are registered before templates that use them are read,
        // and pools come last because a pool naming an unknown template is refused.
        RegisterGameComponents(registry);
        std::vector<engine::json::Error> errors;
        engine::AssetLibrary::Use(&assets);
        EXPECT_TRUE(assets.LoadMaterials(kContent, errors));
        EXPECT_TRUE(assets.LoadTemplates(kContent, registry, errors));
        EXPECT_TRUE(LoadPoolDefinitions(kContent / kPoolsFile, pools, errors));
        // Turns loader errors into test failures with their own text, since the EXPECTs above
        // would report no more than false.
        for (const auto& e : errors)
            ADD_FAILURE() << e.What();
    }
    // The library in use is a pointer to a member of this object, so it is cleared before that
    // member goes.
    ~ShippedPools() { engine::AssetLibrary::Use(nullptr); }
};

TEST(PoolContentTest, TheShippedPoolsNameShippedTemplatesThatGiveThemselvesBack) {
    bt_test::CoreTestWorld env;
    ShippedPools shipped;
    for (ePoolType type :
         {ePoolType::CollectableEarnMessage, ePoolType::PlatformParticle, ePoolType::TapParticle}) {
        auto it = shipped.pools.PoolItemsDefinition.find(type);
        ASSERT_NE(it, shipped.pools.PoolItemsDefinition.end()) << PoolTypeName(type);
        EXPECT_GT(it->second.InitialQuantity, 0) << PoolTypeName(type);
        const engine::Template* original = FindPoolTemplate(it->second.Prefab);
        ASSERT_NE(original, nullptr) << PoolTypeName(type);
        // The components are looked up on a live copy, the form in which the pool would hand the
        // template out.
        engine::GameObject& copy = original->Instantiate(env.Scene());
        // An earn message returns itself when its animation ends, so it carries its own component
        // and no ReturnToPool is asked of it. The particles need both ReturnToPool and a particle
        // system.
        if (type == ePoolType::CollectableEarnMessage) {
            EXPECT_NE(copy.GetComponent<Collectable::CollectableEarnMessage>(), nullptr);
            continue;
        }
        EXPECT_NE(copy.GetComponent<ReturnToPool>(), nullptr) << PoolTypeName(type);
        EXPECT_NE(copy.GetComponent<engine::ParticleSystem>(), nullptr) << PoolTypeName(type);
    }
}

struct BrokenPool {
    const char* what;
    const char* json;
    // The start of the JSON path the first error must have; the loader may point deeper.
    const char* path;
};

TEST(PoolContentTest, AFaultyPoolFileIsRefusedWithFileAndPath) {
    bt_test::FeedbackWorld w;
    // One fault per case, so that the first error is the one meant. Cases naming templates/thing
    // count on the test world having it. With UseList set, a Prefab does not make up for a missing
    // list, and list entries are counted from 0, so "x" is at /1.
    const BrokenPool cases[] = {
        {"unknown template", R"({"PoolItemsDefinition": {"TapParticle": {"Prefab": "templates/nope"}}})",
         "/PoolItemsDefinition/TapParticle/Prefab"},
        {"negative quantity",
         R"({"PoolItemsDefinition": {"TapParticle": {"Prefab": "templates/thing", "InitialQuantity": -1}}})",
         "/PoolItemsDefinition/TapParticle/InitialQuantity"},
        {"no template", R"({"PoolItemsDefinition": {"TapParticle": {"InitialQuantity": 3}}})",
         "/PoolItemsDefinition/TapParticle/Prefab"},
        {"empty list",
         R"({"PoolItemsDefinition": {"CoinUI": {"UseList": true, "Prefab": "templates/thing"}}})",
         "/PoolItemsDefinition/CoinUI/PrefabList"},
        {"unknown list entry",
         R"({"PoolItemsDefinition": {"CoinUI": {"UseList": true, "PrefabList": ["templates/thing", "x"]}}})",
         "/PoolItemsDefinition/CoinUI/PrefabList/1"},
        {"unknown kind", R"({"PoolItemsDefinition": {"Confetti": {"Prefab": "templates/thing"}}})",
         "/PoolItemsDefinition"},
    };
    const fs::path file = fs::path(testing::TempDir()) / "Pools.json";
    for (const auto& c : cases) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the load. Opening it also empties what the previous case wrote.
        std::ofstream(file) << c.json;
        PoolDefinitions out;
        // A marker value: it must survive the failed load, which shows that a refused file changes
        // nothing in the caller's definitions.
        out.PoolItemsDefinition[ePoolType::CoinUI].InitialQuantity = 7;
        std::vector<engine::json::Error> errors;
        EXPECT_FALSE(LoadPoolDefinitions(file, out, errors)) << c.what;
        ASSERT_FALSE(errors.empty()) << c.what;
        EXPECT_EQ(errors[0].file, file.string()) << c.what;
        // Searching backwards from position 0 can match at the very start alone, so this asks
        // whether the reported path begins with the expected one.
        EXPECT_EQ(errors[0].path.rfind(c.path, 0), 0u) << c.what << ": " << errors[0].What();
        EXPECT_EQ(out.PoolItemsDefinition[ePoolType::CoinUI].InitialQuantity, 7)
            << c.what << ": left as it was";
    }
    // The same path is loaded once more with the file gone: a missing file is an error and not an
    // empty set of pools.
    fs::remove(file);
    std::vector<engine::json::Error> errors;
    PoolDefinitions out;
    EXPECT_FALSE(LoadPoolDefinitions(file, out, errors)) << "the file must ship";
}

struct PooledStartupTest : ::testing::Test {
    bt_test::PlayWorld play;
    ShippedPools shipped;
    // Booting waits for the constructor body, when the pools have been loaded. The content passes
    // a pointer to them, so they are kept as a member beside the world.
    PooledStartupTest() {
        CorvaneSDKSlim::StartupContent content;
        content.pools = &shipped.pools;
        play.Boot(content);
    }
    PoolManager& Pool() { return PoolManager::Instance(); }
};

TEST_F(PooledStartupTest, ATapPlaysAParticleFromThePoolThatComesBackOnItsOwn) {
    // Taken before the tap. The same number at the end means the particle came back and the pool
    // did not grow to serve it.
    const size_t idle = Pool().AvailableObjects[ePoolType::TapParticle].size();
    play.Press({0, -3, 0});
    play.Release();
    Player& player = Player::Instance();
    ASSERT_TRUE(player.m_DummyParticle);
    EXPECT_TRUE(player.m_DummyParticle->IsAlive());
    EXPECT_EQ(Pool().ActiveObjects[ePoolType::TapParticle].size(), 1u);
    // Nothing here returns the particle; within these frames it has to end and give itself back.
    play.Frames(120);
    EXPECT_TRUE(Pool().ActiveObjects[ePoolType::TapParticle].empty());
    EXPECT_EQ(Pool().AvailableObjects[ePoolType::TapParticle].size(), idle) << "nothing new was made";
}

TEST_F(PooledStartupTest, AnEarnMessageIsPlacedOnTheWorldCanvasAndGoesBack) {
    auto& manager = Collectable::CollectableManager::Instance();
    ASSERT_TRUE(manager.m_WorldCanvas);
    engine::GameObject* message = manager.ShowEarnMessage(
        eCollectableType::Coin, 4, Collectable::eCollectableEarnMessageAnimType::Default, {1, 2, 0});
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Parent(), &manager.gameObject());
    // Checked before a frame runs, while the message is still at the height asked for; its
    // animation lifts it afterwards.
    EXPECT_NEAR(message->transform().Position().y, 2, 1e-5);
    // Long enough for the whole message animation, so a longer shipped duration would need more
    // frames here.
    play.Frames(60);
    EXPECT_FALSE(message->ActiveSelf());
    EXPECT_TRUE(Pool().ActiveObjects[ePoolType::CollectableEarnMessage].empty());
}

} // namespace
