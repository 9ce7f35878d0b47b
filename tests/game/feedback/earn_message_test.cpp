// Earn messages on the shipped track: one per earning, showing what the ball earned, each back in
// the pool once its animation has played, and the pool never growing however long the balls earn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/balls/Ball.h"
#include "game/config/GameConfig.h"
#include "game/feedback/CollectableEarnMessage.h"
#include "game/feedback/CollectableManager.h"
#include "game/feedback/PoolManager.h"
#include "tests/game/feedback/PooledTrack.h"

namespace {

using namespace CorvaneSDKSlim;
using Collectable::CollectableEarnMessage;

// One earning as the listener saw it: the amount the ball raised, and what the message showed at
// that moment. Without a message the amount is -1, the text empty and the pointer null, so the
// comparisons in the tests fail instead of passing unnoticed.
struct Shown {
    int earned;
    int amount;
    std::string text;
    engine::GameObject* message;
};

struct EarnMessageTest : ::testing::Test {
    bt_test::TrackWorld track;
    std::vector<Shown> shown;
    // Kept so that the listener can be taken off again.
    engine::EventHandle earnings;

    void SetUp() override {
        ASSERT_TRUE(track.Loaded()) << track.Faults();
        bt_test::BootWithPools(track);
        // The ball raises its earning right after it asked for the message: the message taken last.
        earnings = Ball::OnBallEarn.Add([this](float i_Amount) {
            auto& active = PoolManager::Instance().ActiveObjects[ePoolType::CollectableEarnMessage];
            engine::GameObject* object = active.empty() ? nullptr : active.back().Get();
            auto* message = object ? object->GetComponent<CollectableEarnMessage>() : nullptr;
            shown.push_back({static_cast<int>(i_Amount), message ? message->m_EarnAmount : -1,
                             message && message->m_Text ? message->m_Text->GetText() : "", object});
        });
    }
    // The event is static and outlives the fixture, while the listener holds a pointer to it. Left
    // in place, it would write into a destroyed fixture at the next earning.
    void TearDown() override { Ball::OnBallEarn.Remove(earnings); }

    // Messages in use plus messages waiting. One that moves between the two lists leaves the sum
    // alone, so a change means that the pool made or lost an object.
    static size_t Made() {
        auto& pool = PoolManager::Instance();
        return pool.ActiveObjects[ePoolType::CollectableEarnMessage].size() +
               pool.AvailableObjects[ePoolType::CollectableEarnMessage].size();
    }
    // The three phases play one after the other, so their sum is the time a message stays up. It
    // is read from the configuration, so the tests follow when the durations are tuned.
    static float MessageSeconds() {
        const auto& anim = Collectable::EarnMessageData(Collectable::eCollectableEarnMessageAnimType::Default)
                               .SimpleTextAnimMode;
        return anim.AppearDuration + anim.MoveDuration + anim.DisappearDuration;
    }
};

TEST_F(EarnMessageTest, EveryEarningShowsItsAmountAndTheMessageGoesBackAfterItsAnimation) {
    const size_t made = Made();
    const int fps = static_cast<int>(track.world->Time().TargetFrameRate());
    // 20 seconds of game time at the target rate, which would be 1200 frames at 60 per second.
    track.world->Frames(20 * fps);
    ASSERT_GE(shown.size(), 3u) << "the ball should earn a few times in 20 s";
    const int levelOne = GameConfig::Instance()->GamePlay.EarningAmount.at(0);
    for (const Shown& s : shown) {
        EXPECT_EQ(s.earned, levelOne) << "a fresh save's ball is of level 1";
        EXPECT_EQ(s.amount, s.earned);
        EXPECT_EQ(s.text, "+" + std::to_string(s.earned));
    }
    EXPECT_EQ(Made(), made) << "messages are reused, none made";

    // The last message: still up just before its animation ends, back in the pool just after.
    shown.clear();
    // Stops in the very frame of the next earning, so the frames counted from here start with a
    // message that was only just taken.
    while (shown.empty())
        track.world->Frame();
    engine::GameObject* last = shown.back().message;
    ASSERT_NE(last, nullptr);
    const int playFrames = static_cast<int>(MessageSeconds() * static_cast<float>(fps));
    // The wait below is three frames shorter than the animation, so it needs a length that leaves
    // some frames to run.
    ASSERT_GT(playFrames, 4);
    // Earnings from this index on came after the message under test was taken.
    const size_t before = shown.size();
    // Only this message counts: the pool hands an object out again only once it is back, so the
    // same object shown again proves it went back; another message proves nothing.
    const auto shownAgain = [&] {
        return std::any_of(shown.begin() + static_cast<std::ptrdiff_t>(before), shown.end(),
                           [&](const Shown& s) { return s.message == last; });
    };
    // Looks three frames before the computed end and, after six more, three frames past it. An
    // animation of 60 frames is checked at 57 and 63, which leaves room for the fraction lost in
    // the cast to whole frames.
    track.world->Frames(playFrames - 3);
    ASSERT_FALSE(shownAgain()) << "taken again while its animation still played";
    EXPECT_TRUE(last->ActiveSelf()) << "still up just before its animation ends";
    EXPECT_EQ(last->Parent(), &Collectable::CollectableManager::Instance().gameObject());
    track.world->Frames(6);
    const auto& idle = PoolManager::Instance().AvailableObjects[ePoolType::CollectableEarnMessage];
    const bool back = std::any_of(idle.begin(), idle.end(), [&](const auto& o) { return o.Get() == last; });
    // Another earning may have taken the message again within those six frames, so being idle now
    // or having been shown again both count as returned.
    EXPECT_TRUE(back || shownAgain()) << "the message went back when its animation ended";
}

TEST_F(EarnMessageTest, AMessageRisesAndFadesOut) {
    auto& manager = Collectable::CollectableManager::Instance();
    engine::GameObject* object = manager.ShowEarnMessage(
        eCollectableType::Coin, 25000, Collectable::eCollectableEarnMessageAnimType::Default, {1, 2, 0});
    ASSERT_NE(object, nullptr);
    auto* message = object->GetComponent<CollectableEarnMessage>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->m_Text->GetText(), "+25k") << "the authored format, shortened";
    // Read from the object and not assumed from the position passed in, so the rise is measured
    // from where the message really starts.
    const engine::Vec3 start = object->transform().Position();
    const int fps = static_cast<int>(track.world->Time().TargetFrameRate());
    // Two frames before the end the message is still up, but late in its fade. The four frames
    // that follow carry it two past the end, where it must be switched off.
    track.world->Frames(static_cast<int>(MessageSeconds() * static_cast<float>(fps)) - 2);
    EXPECT_GT(object->transform().Position().y, start.y + 0.3f) << "it rose";
    EXPECT_LT(message->m_CanvasGroup->Alpha(), 0.5f) << "and faded";
    track.world->Frames(4);
    EXPECT_FALSE(object->ActiveSelf());
}

// The icon is the collectable's own sprite, and the burst has as many coins as the amount buys:
// with ItemCost 10 and MaxAmount 5, 3 coins burst 1 particle and 80 burst 5.
TEST_F(EarnMessageTest, TheIconIsTheCollectablesSpriteAndTheBurstFollowsTheAmount) {
    // A reference to the live configuration: the changes below must be in place before the
    // messages are asked for.
    GameConfig& config = *GameConfig::Instance();
    config.HUD.CollectableData[eCollectableType::Coin].CollectableSprite.path = "sprites/coin.png";
    auto& data =
        config.HUD.AnimationData.EarnMessageAnim[Collectable::eCollectableEarnMessageAnimType::Default];
    data.IsSpawnParticles = true;
    // One particle per 10 coins, within limits: 3 coins are worth less than one and are lifted to
    // 1, while 80 would give 8 and are cut to 5.
    data.Particles.ItemCost = 10;
    data.Particles.MaxAmount = 5;
    // No delay and a lifetime of 5 seconds: after two frames the whole burst is out and none of it
    // has died, so the live count equals the burst.
    data.Particles.SpawnDelay = 0;
    data.Particles.ParticlesLifetime = {5, 5};
    auto& manager = Collectable::CollectableManager::Instance();
    for (const auto& [amount, particles] : {std::pair{3, 1}, std::pair{80, 5}}) {
        SCOPED_TRACE(amount);
        engine::GameObject* object = manager.ShowEarnMessage(
            eCollectableType::Coin, amount, Collectable::eCollectableEarnMessageAnimType::Default, {1, 2, 0});
        ASSERT_NE(object, nullptr);
        auto* message = object->GetComponent<CollectableEarnMessage>();
        ASSERT_NE(message->m_Icon->GetSprite(), nullptr);
        EXPECT_EQ(message->m_Icon->GetSprite()->texture, "sprites/coin.png");
        ASSERT_NE(message->m_EarnParticles.Get(), nullptr) << "the shipped message has its particles";
        track.world->Frames(2);
        EXPECT_EQ(message->m_EarnParticles->ParticleCount(), particles);
    }
    // Even an amount of 0 gives one particle, so the lower limit does not depend on there being
    // something to divide.
    EXPECT_EQ(Collectable::EarnParticleCount(0, data.Particles), 1) << "at least one";
}

} // namespace
