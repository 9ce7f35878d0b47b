#pragma once
// The interstitial policy. Told that a level was won, that one was lost, or that a time-based
// interstitial is wanted, it decides whether an interstitial shows now, later or not at all, from
// the remote counters, the minimum level and the cool-down. With a remote counter of N and no
// cool-down, an interstitial follows every N-th won (or lost) level; the two counters are apart.
// An interstitial owed while none was loaded, or while the cool-down ran, is pending: the next won
// or lost level shows it once the cool-down is over and one is loaded, and counts nothing until then.
// While one is owed and none is loaded, every decision asks for a load: a load that failed before
// the network could retry it must not leave the debt unpaid for the rest of the run.
namespace CorvaneSDKSlim {

// What the policy asks of the ads manager.
class IInterstitialShower {
public:
    virtual ~IInterstitialShower() = default;
    virtual bool IsInterstitialLoaded() const = 0;
    // Shows one with no callbacks and the placement "None".
    virtual void ShowPolicyInterstitial() = 0;
    // Asks the network for one; an owed interstitial needs one loaded to ever show.
    virtual void RequestInterstitialLoad() = 0;
};

class InterstitialHandler {
public:
    enum class InterstitialType : int { LevelFailed = 0, LevelCompleted = 1, TimeBased = 2 };

    explicit InterstitialHandler(IInterstitialShower& i_Ads) : m_Ads(&i_Ads) {}

    void TryShowInterstitial(InterstitialType i_InterstitialType);

    // Read at each use: the level, the remote values and the storage's cool-down counter.
    int CurrentLevel() const;
    // The field, armed from the remote value first when it is below 0.
    int InterstitialLevelFailedCounter();
    int InterstitialLevelCompleteCounter();
    bool IsInterstitialRemotelyEnabled() const;
    bool IsInterstitialRemoteLevelFailedCounterPositive() const;
    bool IsInterstitialRemoteLevelCompletedCounterPositive() const;
    int InterstitialCoolDownCounter() const;
    bool IsInterstitialCoolDownSatisfied() const { return InterstitialCoolDownCounter() <= 0; }
    int InterstitialCoolDown() const;
    int InterstitialMinLevel() const;

    // Nothing, false or 0 for TimeBased.
    bool IsInterstitialRemoteCounterPositive(InterstitialType i_Type) const;
    int GetInterstitialCounter(InterstitialType i_Type);
    void DecreaseInterstitialCounter(InterstitialType i_Type);
    void SetInterstitialCounter(InterstitialType i_Type, int i_Value);

    bool IsInterstitialPendingToShow() const { return m_IsInterstitialPendingToShow; }

private:
    void TryShowPending();

    IInterstitialShower* m_Ads;
    int m_InterstitialLevelFailedCounter = -1;
    int m_InterstitialLevelCompleteCounter = -1;
    bool m_IsInterstitialPendingToShow = false;
};

} // namespace CorvaneSDKSlim
