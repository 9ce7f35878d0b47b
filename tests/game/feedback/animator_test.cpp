// The small animators: a scale pop that ends where it began, the reset rule (ids that survive a game
// reset keep running, the others are put back), and the counter popping its icon on a change.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManagerBase.h"
#include "game/core/TweenIDs.h"
#include "game/feedback/CollectableUpdater.h"
#include "game/feedback/Scaler.h"
#include "game/storage/StorageManager.h"
#include "tests/game/feedback/FeedbackWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using Animation::Scaler;

struct AnimatorTest : ::testing::Test {
    bt_test::FeedbackWorld w;

    Scaler& MakeScaler(engine::GameObject& object, int id, bool useTweenId) {
        object.SetActive(false);
        auto& scaler = *object.AddComponent<Scaler>();
        scaler.FinalScale = {2, 2, 2};
        scaler.Duration = 1;
        scaler.LoopCount = -1;
        scaler.LoopType = engine::LoopType::Yoyo;
        scaler.PlayOnEnable = true;
        scaler.UseTweenID = useTweenId;
        (useTweenId ? scaler.TweenID : scaler.Id) = id;
        object.SetActive(true);
        return scaler;
    }
    // What the game manager does at a game reset: kill all tweens but the kept ids, raise the event.
    void GameReset() {
        w.env.tweens->KillAll(false, TweenIDs::IdsToExcludeFromGameReset());
        GameManagerV1::GameManagerBase::OnGameReset.Raise();
    }
};

TEST_F(AnimatorTest, OnlyAnimatorsWithAKeptIdRunThroughAGameReset) {
    auto& kept = MakeScaler(w.Scene().CreateGameObject("Kept"), TweenIDsBase::NoKillOnReset, true);
    auto& reset = MakeScaler(w.Scene().CreateGameObject("Reset"), TweenIDsBase::Default, true);
    w.env.world->Frames(30);
    ASSERT_GT(kept.transform().LocalScale().x, 1.2f);
    ASSERT_GT(reset.transform().LocalScale().x, 1.2f);
    GameReset();
    w.env.world->Frames(2);
    EXPECT_GT(kept.transform().LocalScale().x, 1.2f) << "-90 keeps running";
    EXPECT_TRUE(kept.Tween.IsActive());
    EXPECT_EQ(reset.transform().LocalScale().x, 1.0f) << "-80 is back at its start scale";
    EXPECT_FALSE(reset.m_IsPlaying);
}

TEST_F(AnimatorTest, ACounterPopsItsIconAndTheIconEndsAtItsOwnScale) {
    auto& storage = *w.Scene().CreateGameObject("StorageManager").AddComponent<StorageManager>();
    auto& root = w.Scene().CreateGameObject("Counter");
    root.SetActive(false);
    auto& text = w.Scene().CreateGameObject("Collectable Text", &root);
    text.AddComponent<engine::RectTransform>();
    text.AddComponent<engine::Text>();
    auto& icon = w.Scene().CreateGameObject("Collectable Icon", &root);
    icon.AddComponent<engine::RectTransform>();
    auto& pop = *icon.AddComponent<Scaler>();
    pop.FinalScale = {1.5f, 1.5f, 1};
    pop.Duration = 0.1f;
    pop.LoopCount = 2;
    pop.LoopType = engine::LoopType::Yoyo;
    auto& counter = *root.AddComponent<Collectable::CollectableUpdater>();
    counter.SetRefs();
    root.SetActive(true);
    ASSERT_EQ(counter.m_IconScaler.Get(), &pop);

    storage.AddCollectable(eCollectableType::Coin, 5);
    w.env.world->Frames(6);
    EXPECT_GT(icon.transform().LocalScale().x, 1.1f) << "popping";
    storage.AddCollectable(eCollectableType::Coin, 5); // a second change starts the pop again
    w.env.world->Frames(30);
    EXPECT_FLOAT_EQ(icon.transform().LocalScale().x, 1.0f);
    EXPECT_FALSE(pop.Tween.IsActive());
}

} // namespace
