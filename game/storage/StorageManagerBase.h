#pragma once
// Everything kept for the player between runs, and a few values kept for one run. Every persisted
// value is read from and written to the preferences store at each access, with no copy kept here
// (the store keeps one in memory), so a value set is on disk at once and nothing needs flushing at
// exit. Booleans are stored as the ints 1 and 0 and read as true only for 1. A stored value of the
// wrong type or out of range reads as its default (logged with its key) and stays in the store
// until the game sets that value.
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/events/Event.h"
#include "engine/prefs/PrefsStore.h"
#include "game/config/CollectableAnimationData.h"
#include "game/core/GameEvents.h"
#include "game/core/Singleton.h"
#include "game/storage/TransformData.h"

namespace engine {
class Transform;
}

namespace CorvaneSDKSlim {

class StorageManager;

namespace StorageKeys {
inline constexpr std::string_view GameLaunchCount = "GameLaunchCount";
inline constexpr std::string_view IsGDPRConsentGiven = "IsGDPRConsentGiven";
inline constexpr std::string_view InstallationID = "InstallationID";
inline constexpr std::string_view CurrentLevelAttempts = "CurrentLevelAttempts";
inline constexpr std::string_view TotalAttempts = "TotalAttempts";
inline constexpr std::string_view TotalGameWins = "TotalGameWins";
inline constexpr std::string_view HighScore = "HighScore";
inline constexpr std::string_view HighScoreLevel = "HighScoreLevel";
inline constexpr std::string_view CoinsAmount = "CoinsAmount";
inline constexpr std::string_view IsSFXMuted = "IsSFXMuted";
inline constexpr std::string_view IsMusicMuted = "IsMusicMuted";
inline constexpr std::string_view IsVibrationOn = "IsVibrationOn";
inline constexpr std::string_view TotalVideosWatched = "TotalVideosWatched";
inline constexpr std::string_view TotalInterstitialsWatched = "TotalInterstitialsWatched";
inline constexpr std::string_view ExtendedVariablePersistent = "ExtendedVariablePersistent";
inline constexpr std::string_view TutorialHandShown = "TutorialHandShown";
inline constexpr std::string_view CameraDragTutorial = "CameraDragTutorial";
inline constexpr std::string_view BallCountData = "BallCountData";
inline constexpr std::string_view TransformDataPrefix = "TransformData_";
} // namespace StorageKeys

using CoinsAmountChangedEvent = engine::Event<int>;
using SaveFaultChangedEvent = engine::Event<bool>;
using CollectableAmountChangedEvent = engine::Event<eCollectableType, int, int>;

class StorageManagerBase : public Singleton<StorageManager> {
public:
    // Raised with the new total when money kept under "CoinsAmount" is set.
    static inline CoinsAmountChangedEvent OnCoinsAmountChanged =
        WithEmptySubscriber<CoinsAmountChangedEvent>();
    // Raised with the kind, the change (new minus old) and the new total when a collectable is set.
    static inline CollectableAmountChangedEvent OnCollectableAmountChanged =
        WithEmptySubscriber<CollectableAmountChangedEvent>();

    // Raised with true when saving starts failing (SaveFault says why) and with false once
    // everything is saved again; seen at the next frame.
    static inline SaveFaultChangedEvent OnSaveFaultChanged = WithEmptySubscriber<SaveFaultChangedEvent>();

    // The writes of one game action, committed together when the outermost group ends:
    // `StorageManager::WriteGroup group;` for the life of the scope.
    using WriteGroup = engine::PrefsWriteGroup;

    int DefaultStartlevel = 1;
    // Seconds before an interstitial may show; the ads manager sets it, it is counted down here once
    // per second of unscaled time.
    int InterstitialCoolDownCounter = 0;

    // Collectables: the amount is stored under the kind's member name ("Coin").
    int GetCollectable(eCollectableType i_CollectableType) const;
    virtual void SetCollectable(eCollectableType i_CollectableType, int i_Amount);
    void AddCollectable(eCollectableType i_CollectableType, int i_AddAmount);
    // No lower bound: the callers check prices first.
    void SubtractCollectable(eCollectableType i_CollectableType, int i_SubtractAmount);
    static std::string CollectableKey(eCollectableType i_CollectableType);

    // In memory, for this run. Setting another level zeroes CurrentLevelAttempts and raises
    // HighScoreLevel when the new level is above it.
    virtual int CurrentLevel() const;
    virtual void CurrentLevel(int value);
    int CurrentScore() const { return m_CurrentScore; }
    void CurrentScore(int value);
    int GameOverSessionAttempts() const { return m_GameOverSessionAttempts; }
    void GameOverSessionAttempts(int value);
    int GameWonSessionAttempts() const { return m_GameWonSessionAttempts; }
    void GameWonSessionAttempts(int value);
    bool IsFirstAttempt() const { return m_IsFirstAttempt; }
    void IsFirstAttempt(bool value) { m_IsFirstAttempt = value; }
    bool IsFirstLaunch() const { return GameLaunchCount() < 2; }
    // The platform's identifier of this device; never stored.
    std::string DeviceID() const;

    // Persisted.
    int GameLaunchCount() const;
    void GameLaunchCount(int value);
    bool IsGDPRConsentGiven() const;
    void IsGDPRConsentGiven(bool value);
    std::string InstallationID() const;
    void InstallationID(std::string_view value);
    int CurrentLevelAttempts() const;
    void CurrentLevelAttempts(int value);
    int TotalAttempts() const;
    void TotalAttempts(int value);
    int TotalGameWins() const;
    void TotalGameWins(int value);
    int HighScore() const;
    void HighScore(int value);
    int HighScoreLevel() const;
    void HighScoreLevel(int value);
    // Money: the collectable Coin while the configuration uses collectables (the game does),
    // otherwise the int under "CoinsAmount".
    int CoinsAmount() const;
    void CoinsAmount(int value);
    bool IsSFXMuted() const;
    void IsSFXMuted(bool value);
    bool IsMusicMuted() const;
    void IsMusicMuted(bool value);
    bool IsVibrationOn() const;
    void IsVibrationOn(bool value);
    int TotalVideosWatched() const;
    void TotalVideosWatched(int value);
    int TotalInterstitialsWatched() const;
    void TotalInterstitialsWatched(int value);

    // Why progress cannot be saved now (names the save); empty while everything is saved. Values
    // set meanwhile are kept and read back, and saving is tried again once a second.
    std::string SaveFault() const;

    // Deletes every key of the store (debug tools).
    void ClearPlayerPrefs();
    // The "file://" address of the folder the save lives in, logged; empty (and logged) when the
    // save is kept in memory. Opens nothing: a debug tool hands the address on.
    std::string OpenPersistentPath();

    // A random version-4 GUID, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx": its 122 random bits come from
    // the operating system, never from the world's seeded source, so no two installations (and no
    // two fresh headless saves) share one. Empty when the system gives no random bytes.
    static std::string NewGuid();
    // The text of a version-4 GUID made of these bytes (the version and variant bits are set).
    static std::string GuidFromBytes(const std::array<unsigned char, 16>& i_Bytes);

    void Update() override;

protected:
    void OnAwakeEvent() override;

    int m_CurrentLevel = 0;
    int m_CurrentScore = 0;
    int m_GameOverSessionAttempts = 0;
    int m_GameWonSessionAttempts = 0;
    bool m_IsFirstAttempt = true;
    float m_Timer = 0;
    float m_SaveRetryTimer = 0;
    bool m_SaveFailing = false;

private:
    // Whether a value derived from the key's reading may be written back: not over a stored value
    // of another type or a damaged one, which reads as the default but is kept so it can be
    // recovered. Said once per key.
    bool MayWriteBack(std::string_view i_Key, engine::PrefsValueType i_Type) const;
    // Counters and money are written from what was read: never over a value that could not be read.
    void SetCount(std::string_view i_Key, int i_Value);
    mutable std::set<std::string, std::less<>> m_KeptKeys;
};

} // namespace CorvaneSDKSlim
