#pragma once
// The monkey player's watch over the game: it keeps the books of coins and the ads' state from the
// game's own events, and after every frame holds what it sees against the rules (MoneyCheck,
// AdCheck, HudCheck, ScreenCheck, BallCheck; RestartCheck around a restart). Whatever breaks goes
// to the violation log. Game time here runs on across restarts (the host passes it in).
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "game/qa/monkey/AdCheck.h"
#include "game/qa/monkey/BallCheck.h"
#include "game/qa/monkey/HudCheck.h"
#include "game/qa/monkey/MoneyCheck.h"
#include "game/qa/monkey/RestartCheck.h"
#include "game/qa/monkey/ScreenCheck.h"
#include "game/qa/monkey/ViolationLog.h"

namespace engine {
class World;
}

namespace CorvaneSDKSlim::Monkey {

class Watch {
public:
    explicit Watch(std::FILE* i_Out);
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    void AfterFrame(engine::World& i_World, double i_Now);
    // True when a restart now keeps everything there is to compare: a track is played with all its
    // balls in, no screen or full-screen ad is open, the money matches the books (no reward is
    // flying).
    bool QuietForRestart(engine::World& i_World) const;
    void BeforeRestart(engine::World& i_World);
    // Once the restarted game has started its track (or given up waiting for it).
    void AfterRestart(engine::World& i_World, double i_Now, bool i_Started);

    ViolationLog& Log() { return m_Log; }
    int Restarts() const { return m_Restarts; }
    int Interstitials() const { return m_Interstitials; }
    int Rewarded() const { return m_Rewarded; }
    int Tracks() const { return m_Tracks; }

private:
    double m_Now = 0;
    ViolationLog m_Log;
    MoneyCheck m_Money;
    AdCheck m_Ads;
    HudCheck m_Hud;
    ScreenCheck m_Screens;
    BallCheck m_Balls;
    std::optional<GameState> m_BeforeRestart;
    // The last changes of the money (when, by how much, what raised it), told with a money fault.
    std::deque<std::string> m_Changes;
    // The screens in sight after the last frame, and the last one that went out of sight (told with
    // a missing HUD).
    std::vector<std::string> m_Shown;
    std::string m_LastGone;
    bool m_Started = false;
    int m_Restarts = 0, m_Interstitials = 0, m_Rewarded = 0, m_Tracks = 0;
    engine::EventHandle m_Coins, m_Earn, m_Paid, m_Reward, m_LevelLoaded, m_LevelStarted, m_LevelCompleted;
    engine::EventHandle m_InterstitialShown, m_InterstitialClosed, m_RewardedOpened, m_RewardedClosed;
};

} // namespace CorvaneSDKSlim::Monkey
