#pragma once
// The full-screen ads keep to their rules:
//   - no interstitial (and no second full-screen ad) opens while a full-screen ad is open;
//   - none is shown for a level that a rewarded video paid for: from the moment the level is won
//     until the interstitial decided at the next load would show (its countdown runs 1.5 s); one
//     that a purchase asks for later in the new level belongs to that level;
//   - a full-screen ad that opened also closes, within a bound.
// Fed from the ads manager's app-wide events.
#include <optional>
#include <string>
#include <string_view>

namespace CorvaneSDKSlim::Monkey {

class AdCheck {
public:
    enum class eFormat { Interstitial, Rewarded };

    struct Bounds {
        double afterNextStart = 2.5; // seconds after the next level's start the level's rule holds
        double longestAd = 60;       // an ad open for longer never closed
    };
    AdCheck() : AdCheck(Bounds{}) {}
    explicit AdCheck(Bounds i_Bounds) : m_Bounds(i_Bounds) {}

    std::optional<std::string> Shown(double i_Now, eFormat i_Format, std::string_view i_Placement);
    void Closed(double i_Now, eFormat i_Format, bool i_Rewarded);
    void LevelCompleted() { m_Ended = true; }
    void LevelStarted(double i_Now);
    // Every frame: an ad open for longer than the bound.
    std::optional<std::string> Observe(double i_Now);
    // The open ads went with the game that showed them; the level's rule stays (it is the level's,
    // not the launch's), and a fault of it says that a restart came between.
    void Restarted();

    bool FullScreenOpen() const { return m_OpenInterstitials > 0 || m_OpenRewarded > 0; }

private:
    Bounds m_Bounds;
    int m_OpenInterstitials = 0, m_OpenRewarded = 0;
    double m_OpenSince = 0;
    bool m_ToldLong = false;
    bool m_Ended = false;         // the level was won; the next has not started
    bool m_PaidThisLevel = false; // a rewarded video paid on the level being played (or just won)
    double m_PaidLevelUntil = -1; // the won level's rule holds until then, after the next start
    double m_PaidAt = 0;
    bool m_RestartedSincePaid = false;
};

} // namespace CorvaneSDKSlim::Monkey
