/*
 * Turns the game's events and per-frame scene readings into violation log entries. The handlers
 * subscribed in the constructor feed the coin books and the ad state as things happen. AfterFrame
 * then reads the scene once, passes that reading to the money, HUD, screen and ball checks, asks
 * the ad check about the time, and logs whatever text comes back. Around a restart, BeforeRestart
 * must run while the old world still stands, and AfterRestart compares the new world with what it
 * kept. Handlers know the time only through m_Now, so an event is stamped with the time last
 * passed in by the host.
 */
#include "game/qa/monkey/MonkeyWatch.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <string>

#include "engine/scene/World.h"
#include "game/ads/AdsManager.h"
#include "game/balls/Ball.h"
#include "game/core/GameManagerBase.h"
#include "game/core/LevelManager.h"
#include "game/economy/CoinLedger.h"
#include "game/qa/monkey/MonkeyProbe.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim::Monkey {
namespace {

using GameManagerV1::GameManagerBase;

} // namespace

// Every handler captures `this`, so the watch must stay at one address while subscribed, and each
// handle is kept for the destructor to remove.
Watch::Watch(std::FILE* i_Out) : m_Log(i_Out) {
    m_Coins = StorageManagerBase::OnCollectableAmountChanged.Add(
        [this](eCollectableType i_Type, int i_Change, int) {
            if (i_Type != eCollectableType::Coin)
                return;
            m_Changes.push_back(fmt::format("{:+} at {}", i_Change, Clock(m_Now)));
            // Four entries at most, the oldest dropped first, so a money fault quotes recent
            // changes and not the whole run.
            if (m_Changes.size() > 4)
                m_Changes.pop_front();
        });
    // The label goes on the newest entry, so it names the right change when the amount change is
    // raised before the earning or payment that explains it. The lambda holds only `this`; the
    // handlers below copy it, as it ends with the constructor.
    const auto told = [this](const char* i_What) {
        if (!m_Changes.empty())
            m_Changes.back() += std::string(" (") + i_What + ")";
    };
    m_Earn = Ball::OnBallEarn.Add([this, told](float i_Amount) {
        // Balls earn in floats but the books hold whole coins: 2.5 is booked as 3.
        m_Money.Earned(std::llround(i_Amount));
        told("earned");
    });
    m_Paid = CoinLedger::OnPaid.Add([this, told](int i_Coins) {
        m_Money.Paid(i_Coins);
        told("paid");
    });
    // A reward gets an entry of its own instead of a label on the newest change, so it is listed
    // even when no coin change has been recorded yet.
    m_Reward = CoinLedger::OnRewarded.Add([this](int i_Coins) {
        m_Money.Rewarded(i_Coins);
        m_Changes.push_back(fmt::format("reward {} granted at {}", i_Coins, Clock(m_Now)));
        if (m_Changes.size() > 4)
            m_Changes.pop_front();
    });
    // The next level begins at its load (its interstitial is decided there), or its start.
    m_LevelLoaded = GameManagerBase::OnLevelLoaded.Add([this] { m_Ads.LevelStarted(m_Now); });
    m_LevelStarted = GameManagerBase::OnLevelStarted.Add([this] { m_Ads.LevelStarted(m_Now); });
    m_LevelCompleted = GameManagerBase::OnLevelCompleted.Add([this] {
        m_Ads.LevelCompleted();
        ++m_Tracks;
    });
    using eFormat = AdCheck::eFormat;
    // The ad is counted before it is checked, so the count includes ads that break a rule.
    m_InterstitialShown =
        AdsManagerBase::InterstitialEventsGlobal.ShownEvent.Add([this](const std::string& p) {
            ++m_Interstitials;
            if (auto broken = m_Ads.Shown(m_Now, eFormat::Interstitial, p))
                m_Log.Add("ads", m_Now, *broken);
        });
    // The last argument says whether a reward was given; an interstitial gives none.
    m_InterstitialClosed = AdsManagerBase::InterstitialEventsGlobal.CloseEvent.Add(
        [this](const std::string&) { m_Ads.Closed(m_Now, eFormat::Interstitial, false); });
    m_RewardedOpened = AdsManagerBase::RewardVideoEventsGlobal.OpenEvent.Add([this](const std::string& p) {
        ++m_Rewarded;
        if (auto broken = m_Ads.Shown(m_Now, eFormat::Rewarded, p))
            m_Log.Add("ads", m_Now, *broken);
    });
    m_RewardedClosed = AdsManagerBase::RewardVideoEventsGlobal.CloseEvent.Add(
        [this](const std::string&, bool i_Rewarded) { m_Ads.Closed(m_Now, eFormat::Rewarded, i_Rewarded); });
}

// The events are static and outlive the watch. A handler left behind would run on a destroyed
// object, so each handle goes back to the event it came from.
Watch::~Watch() {
    StorageManagerBase::OnCollectableAmountChanged.Remove(m_Coins);
    Ball::OnBallEarn.Remove(m_Earn);
    CoinLedger::OnPaid.Remove(m_Paid);
    CoinLedger::OnRewarded.Remove(m_Reward);
    GameManagerBase::OnLevelLoaded.Remove(m_LevelLoaded);
    GameManagerBase::OnLevelStarted.Remove(m_LevelStarted);
    GameManagerBase::OnLevelCompleted.Remove(m_LevelCompleted);
    AdsManagerBase::InterstitialEventsGlobal.ShownEvent.Remove(m_InterstitialShown);
    AdsManagerBase::InterstitialEventsGlobal.CloseEvent.Remove(m_InterstitialClosed);
    AdsManagerBase::RewardVideoEventsGlobal.OpenEvent.Remove(m_RewardedOpened);
    AdsManagerBase::RewardVideoEventsGlobal.CloseEvent.Remove(m_RewardedClosed);
}

void Watch::AfterFrame(engine::World& i_World, double i_Now) {
    m_Now = i_Now;
    const Observation o = Observe(i_World);
    if (!m_Started) {
        // The books open with the money of the first frame (the save's, topped up to the starting
        // coins and told so).
        m_Started = true;
        // Only the part the books do not expect yet is passed on: with 150 in the scene and 50
        // already expected, the start is 100. Coins booked by events before the first frame are
        // thus not counted twice.
        m_Money.Start(o.money - m_Money.Expected());
    }
    if (auto broken = m_Money.Observe(i_Now, o.money)) {
        std::string changes;
        for (const std::string& change : m_Changes)
            changes += (changes.empty() ? "" : ", ") + change;
        m_Log.Add("money", i_Now, *broken + "; the last changes: " + changes);
    }
    if (auto broken = m_Ads.Observe(i_Now))
        m_Log.Add("ads", i_Now, *broken);
    // Compares the previous frame's screens with this frame's, so it must run before m_Shown is
    // overwritten, and before the HUD check, whose message quotes m_LastGone. If several screens
    // vanish in one frame, the last in the list is kept.
    for (const std::string& name : m_Shown)
        if (std::find(o.shownScreens.begin(), o.shownScreens.end(), name) == o.shownScreens.end())
            m_LastGone = fmt::format("{} went out of sight at {}", name, Clock(i_Now));
    m_Shown = o.shownScreens;
    // Any of the three explains a missing HUD: a screen, the drawn ad overlay, or an ad that the
    // ad check holds to be open.
    const bool covered = !o.shownScreens.empty() || o.adOverlay || m_Ads.FullScreenOpen();
    if (auto broken = m_Hud.Observe(i_Now, covered, o.hudShown, o.hud))
        m_Log.Add("hud", i_Now, *broken + (m_LastGone.empty() ? "" : "; the last screen: " + m_LastGone));
    for (const std::string& broken : m_Screens.Observe(i_Now, o.shownScreens, o.listedScreens))
        m_Log.Add("screens", i_Now, broken);
    if (auto broken = m_Balls.Observe(i_Now, o.playing, o.ballsInPlay, o.ballsOwned))
        m_Log.Add("balls", i_Now, *broken);
}

// Reads the scene afresh and changes nothing, so it can be polled. One ball short is enough to
// refuse: 3 in play of 4 owned gives false.
bool Watch::QuietForRestart(engine::World& i_World) const {
    const Observation o = Observe(i_World);
    return o.playing && o.ballsInPlay == o.ballsOwned && o.shownScreens.empty() && o.listedScreens.empty() &&
           !o.adOverlay && !m_Ads.FullScreenOpen() && m_Money.Settled() && o.money == m_Money.Expected();
}

void Watch::BeforeRestart(engine::World& i_World) {
    m_BeforeRestart = TakeState(i_World);
}

// The ad, HUD and screen checks forget the old game, but the money and ball checks are not reset.
// m_Started also stays true, so the coin books run on across the restart and are not opened again.
void Watch::AfterRestart(engine::World& i_World, double i_Now, bool i_Started) {
    m_Now = i_Now;
    ++m_Restarts;
    m_Ads.Restarted();
    m_Hud.Restarted();
    m_Screens.Restarted();
    // Otherwise the next frame would report the old game's screens as just gone out of sight.
    m_Shown.clear();
    if (!i_Started)
        m_Log.Add("restart", i_Now, "the restarted game did not start its track");
    if (!m_BeforeRestart)
        return;
    for (const std::string& difference :
         CompareRestart(*m_BeforeRestart, TakeState(i_World), LevelManager::k_MinimumCoins))
        m_Log.Add("restart", i_Now, difference);
    // Dropped after use, so a later restart without BeforeRestart is not compared with an outdated
    // state.
    m_BeforeRestart.reset();
}

} // namespace CorvaneSDKSlim::Monkey
