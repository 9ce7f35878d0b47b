/*
 * Reads and writes the player's progress, money, settings and counters through the preferences
 * store, and keeps the current run's level, score and session counts in memory. Counters and money
 * are read, changed and written back, so they pass MayWriteBack first, while flags are written
 * directly. Waking counts the launch and makes an installation id when there is none. Update then
 * retries a failing save, announces when saving fails or recovers, and counts down the
 * interstitial cooldown. Changes to collectables meet in the virtual SetCollectable, which raises
 * the change event; CoinsAmount goes there too when the configuration uses collectables.
 */
#include "game/storage/StorageManagerBase.h"

#include "game/storage/StorageManager.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/OsRandom.h"
#include "engine/core/Saturating.h"
#include "engine/device/DeviceId.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsValueText.h"
#include "game/config/GameConfig.h"

namespace CorvaneSDKSlim {
namespace {

using engine::Prefs;
namespace Keys = StorageKeys;

// The default is turned into 1 or 0 as well, so a missing key passes the same comparison:
// IsVibrationOn reads true until something is stored, the other flags false.
bool GetBool(std::string_view key, bool defaultValue) {
    return Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}
// Skips MayWriteBack on purpose of its data: a flag is a new choice, not computed from the old
// reading, so replacing an unreadable value loses no count.
void SetBool(std::string_view key, bool value) {
    Prefs::SetInt(key, value ? 1 : 0);
}

// Percent-encodes what may not stand in a URL path as it is.
std::string FileUrl(const std::filesystem::path& folder) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : folder.string()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            url.push_back(static_cast<char>(c));
        } else {
            url.push_back('%');
            url.push_back(kHex[c >> 4]);
            url.push_back(kHex[c & 15]);
        }
    }
    return url;
}

} // namespace

bool StorageManagerBase::MayWriteBack(std::string_view i_Key, engine::PrefsValueType i_Type) const {
    // A missing key may be written, since there is nothing to lose. With a key present, the stored
    // type must match: a damaged counter reads as 0, and writing 0 + 1 back would destroy what was
    // there.
    if (!Prefs::HasKey(i_Key) || Prefs::Store().StoredType(i_Key) == i_Type)
        return true;
    // Money is written at every coin: one line is enough.
    if (m_KeptKeys.find(i_Key) == m_KeptKeys.end()) {
        // The set is mutable so that this const check can remember which keys it has already
        // reported.
        m_KeptKeys.emplace(i_Key);
        engine::log::Error("\"{}\" holds a value that is not a readable {}; it is left as it is and not "
                           "written over until it is repaired (bouncetrack prefs set or delete)",
                           i_Key, engine::PrefsTypeName(i_Type));
    }
    return false;
}

// A refused write is dropped without a result, so a caller that needs to know must read the value
// again or ask MayWriteBack itself.
void StorageManagerBase::SetCount(std::string_view i_Key, int i_Value) {
    if (MayWriteBack(i_Key, engine::PrefsValueType::Int))
        Prefs::SetInt(i_Key, i_Value);
}

void StorageManagerBase::OnAwakeEvent() {
    Singleton<StorageManager>::OnAwakeEvent();
    // On a fresh save the missing count reads 0 and becomes 1, which is what IsFirstLaunch (below
    // 2) relies on; the second launch stores 2. Saturating keeps the count from wrapping to a
    // negative number, which would look like a first launch again.
    if (MayWriteBack(Keys::GameLaunchCount, engine::PrefsValueType::Int))
        GameLaunchCount(engine::SaturatingAdd(GameLaunchCount(), 1));
    // An empty reading can mean a missing id or one that could not be read. MayWriteBack tells
    // them apart, so an unreadable id is not replaced by a new one.
    if (InstallationID().empty() && MayWriteBack(Keys::InstallationID, engine::PrefsValueType::String)) {
        if (const std::string id = NewGuid(); !id.empty())
            InstallationID(id);
        else
            engine::log::Error(
                "the system gave no random bytes; the installation id is made at the next launch");
    }
}

std::string StorageManagerBase::NewGuid() {
    std::array<unsigned char, 16> bytes{};
    if (!engine::OsRandomBytes(bytes.data(), bytes.size()))
        return {};
    return GuidFromBytes(bytes);
}

// Works on a copy and fixes six bits: a byte 6 of 0xFF becomes 0x4F and a byte 8 of 0xFF becomes
// 0xBF. The other 122 bits pass through, so the same bytes give the same text.
std::string StorageManagerBase::GuidFromBytes(const std::array<unsigned char, 16>& i_Bytes) {
    std::array<unsigned char, 16> b = i_Bytes;
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40); // version 4: random
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80); // the RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Hyphens go in before bytes 4, 6, 8 and 10, giving groups of 8, 4, 4, 4 and 12 digits: 32
        // digits and 4 hyphens fill the 36 reserved characters.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        text.push_back(kHex[b[i] >> 4]);
        text.push_back(kHex[b[i] & 15]);
    }
    return text;
}

std::string StorageManagerBase::SaveFault() const {
    return Prefs::Store().SaveFault();
}

void StorageManagerBase::Update() {
    engine::PrefsStore& store = Prefs::Store();
    if (!store.SaveFault().empty()) {
        // Unscaled time keeps the retries coming while the game is paused or slowed.
        m_SaveRetryTimer += GetWorld().Time().UnscaledDeltaTime();
        if (m_SaveRetryTimer >= 1.0f) {
            m_SaveRetryTimer = 0;
            store.RetryUnsaved();
        }
    }
    // The fault is read again after the retry, so a retry that succeeds is announced in the same
    // frame. Comparing with m_SaveFailing raises the event once per change, not once per frame.
    if (const bool failing = !store.SaveFault().empty(); failing != m_SaveFailing) {
        m_SaveFailing = failing;
        m_SaveRetryTimer = 0;
        OnSaveFaultChanged.Raise(failing);
    }
    if (InterstitialCoolDownCounter <= 0)
        return;
    m_Timer += GetWorld().Time().UnscaledDeltaTime();
    // With frames of 0.4 s the timer reads 0.4, 0.8, 1.2 and the counter drops at the third, so
    // that step lasts 1.2 s.
    if (m_Timer > 1.0f) {
        // The excess is dropped: each step waits for more than a full second of its own.
        m_Timer = 0;
        --InterstitialCoolDownCounter;
    }
}

std::string StorageManagerBase::CollectableKey(eCollectableType i_CollectableType) {
    if (const std::string_view* name = engine::NameOf(i_CollectableType))
        return std::string(*name);
    // A kind without a name is keyed by its number, as an enum without a member prints.
    return std::to_string(static_cast<int>(i_CollectableType));
}

int StorageManagerBase::GetCollectable(eCollectableType i_CollectableType) const {
    // Without a configuration, or an entry for this kind, an unset amount reads -1. Otherwise it
    // reads the configured InitialValue, which is not stored until the first set.
    int initial = -1;
    if (const GameConfig* config = GameConfig::Instance()) {
        const auto& data = config->HUD.CollectableData;
        if (auto it = data.find(i_CollectableType); it != data.end())
            initial = it->second.InitialValue;
    }
    return Prefs::GetInt(CollectableKey(i_CollectableType), initial);
}

void StorageManagerBase::SetCollectable(eCollectableType i_CollectableType, int i_Amount) {
    const std::string key = CollectableKey(i_CollectableType);
    if (!MayWriteBack(key, engine::PrefsValueType::Int))
        return;
    // The old amount must be read before the write or the change would come out as 0. With an
    // InitialValue of 100 and nothing stored, setting 150 raises a change of 50. Setting the same
    // amount again still raises, with a change of 0.
    const int old = GetCollectable(i_CollectableType);
    Prefs::SetInt(key, i_Amount);
    OnCollectableAmountChanged.Raise(i_CollectableType, engine::SaturatingSub(i_Amount, old), i_Amount);
}

// Amounts stop at the ends of int's range: an idle game reaches the top, and wrapping round would
// turn the player's money negative.
void StorageManagerBase::AddCollectable(eCollectableType i_CollectableType, int i_AddAmount) {
    // Goes through the virtual SetCollectable, so StorageManager's override also sees every
    // addition and subtraction.
    SetCollectable(i_CollectableType, engine::SaturatingAdd(GetCollectable(i_CollectableType), i_AddAmount));
}

void StorageManagerBase::SubtractCollectable(eCollectableType i_CollectableType, int i_SubtractAmount) {
    SetCollectable(i_CollectableType,
                   engine::SaturatingSub(GetCollectable(i_CollectableType), i_SubtractAmount));
}

int StorageManagerBase::CurrentLevel() const {
    return m_CurrentLevel;
}

void StorageManagerBase::CurrentLevel(int value) {
    // m_CurrentLevel starts at 0 in each run, so the first nonzero level set also zeroes the
    // stored attempts. The comparison must come before the assignment below.
    if (value != m_CurrentLevel)
        CurrentLevelAttempts(0);
    m_CurrentLevel = value;
    // A missing high score level reads as DefaultStartlevel, so with the default of 1, setting
    // level 1 writes nothing and level 2 stores 2.
    if (HighScoreLevel() < value)
        HighScoreLevel(value);
}

void StorageManagerBase::CurrentScore(int value) {
    m_CurrentScore = value;
    if (HighScore() < value)
        HighScore(value);
}

void StorageManagerBase::GameOverSessionAttempts(int value) {
    // Only a rise counts, and as one attempt whatever its size: going from 0 to 3 adds 1 to both
    // stored counters. Setting the same or a lower value, such as a reset to 0, just stores it.
    if (value > m_GameOverSessionAttempts) {
        CurrentLevelAttempts(engine::SaturatingAdd(CurrentLevelAttempts(), 1));
        TotalAttempts(engine::SaturatingAdd(TotalAttempts(), 1));
        m_IsFirstAttempt = false;
    }
    m_GameOverSessionAttempts = value;
}

void StorageManagerBase::GameWonSessionAttempts(int value) {
    // A win ends the first attempt and adds one to the wins, but leaves the attempt counters
    // alone.
    if (value > m_GameWonSessionAttempts) {
        m_IsFirstAttempt = false;
        TotalGameWins(engine::SaturatingAdd(TotalGameWins(), 1));
    }
    m_GameWonSessionAttempts = value;
}

std::string StorageManagerBase::DeviceID() const {
    return engine::DeviceUniqueIdentifier();
}

int StorageManagerBase::GameLaunchCount() const {
    return Prefs::GetInt(Keys::GameLaunchCount, 0);
}
void StorageManagerBase::GameLaunchCount(int value) {
    SetCount(Keys::GameLaunchCount, value);
}
bool StorageManagerBase::IsGDPRConsentGiven() const {
    return GetBool(Keys::IsGDPRConsentGiven, false);
}
void StorageManagerBase::IsGDPRConsentGiven(bool value) {
    SetBool(Keys::IsGDPRConsentGiven, value);
}
std::string StorageManagerBase::InstallationID() const {
    return Prefs::GetString(Keys::InstallationID, "");
}
void StorageManagerBase::InstallationID(std::string_view value) {
    Prefs::SetString(Keys::InstallationID, value);
}
int StorageManagerBase::CurrentLevelAttempts() const {
    return Prefs::GetInt(Keys::CurrentLevelAttempts, 0);
}
void StorageManagerBase::CurrentLevelAttempts(int value) {
    SetCount(Keys::CurrentLevelAttempts, value);
}
int StorageManagerBase::TotalAttempts() const {
    return Prefs::GetInt(Keys::TotalAttempts, 0);
}
void StorageManagerBase::TotalAttempts(int value) {
    SetCount(Keys::TotalAttempts, value);
}
int StorageManagerBase::TotalGameWins() const {
    return Prefs::GetInt(Keys::TotalGameWins, 0);
}
void StorageManagerBase::TotalGameWins(int value) {
    SetCount(Keys::TotalGameWins, value);
}
int StorageManagerBase::HighScore() const {
    return Prefs::GetInt(Keys::HighScore, 0);
}
void StorageManagerBase::HighScore(int value) {
    SetCount(Keys::HighScore, value);
}
int StorageManagerBase::HighScoreLevel() const {
    return Prefs::GetInt(Keys::HighScoreLevel, DefaultStartlevel);
}
void StorageManagerBase::HighScoreLevel(int value) {
    SetCount(Keys::HighScoreLevel, value);
}

int StorageManagerBase::CoinsAmount() const {
    const GameConfig* config = GameConfig::Instance();
    // The same test stands in the setter. Both must agree, or money would be written under one key
    // and read from another.
    if (config && config->HUD.IsUseCollectables)
        return GetCollectable(eCollectableType::Coin);
    return Prefs::GetInt(Keys::CoinsAmount, 0);
}

void StorageManagerBase::CoinsAmount(int value) {
    const GameConfig* config = GameConfig::Instance();
    if (config && config->HUD.IsUseCollectables) {
        SetCollectable(eCollectableType::Coin, value);
        return;
    }
    if (!MayWriteBack(Keys::CoinsAmount, engine::PrefsValueType::Int))
        return;
    Prefs::SetInt(Keys::CoinsAmount, value);
    // This is the base class's own event, distinct from the one of the same name in
    // StorageManager.
    OnCoinsAmountChanged.Raise(value);
}

bool StorageManagerBase::IsSFXMuted() const {
    return GetBool(Keys::IsSFXMuted, false);
}
void StorageManagerBase::IsSFXMuted(bool value) {
    SetBool(Keys::IsSFXMuted, value);
}
bool StorageManagerBase::IsMusicMuted() const {
    return GetBool(Keys::IsMusicMuted, false);
}
void StorageManagerBase::IsMusicMuted(bool value) {
    SetBool(Keys::IsMusicMuted, value);
}
bool StorageManagerBase::IsVibrationOn() const {
    return GetBool(Keys::IsVibrationOn, true);
}
void StorageManagerBase::IsVibrationOn(bool value) {
    SetBool(Keys::IsVibrationOn, value);
}
int StorageManagerBase::TotalVideosWatched() const {
    return Prefs::GetInt(Keys::TotalVideosWatched, 0);
}
void StorageManagerBase::TotalVideosWatched(int value) {
    SetCount(Keys::TotalVideosWatched, value);
}
int StorageManagerBase::TotalInterstitialsWatched() const {
    return Prefs::GetInt(Keys::TotalInterstitialsWatched, 0);
}
void StorageManagerBase::TotalInterstitialsWatched(int value) {
    SetCount(Keys::TotalInterstitialsWatched, value);
}

void StorageManagerBase::ClearPlayerPrefs() {
    // Only the store is emptied: the level, score and session counts held in memory keep their
    // values until they are set again.
    Prefs::DeleteAll();
}

std::string StorageManagerBase::OpenPersistentPath() {
    const std::filesystem::path file = Prefs::Store().Path();
    if (file.empty() || !file.has_parent_path()) {
        engine::log::Info("the save is kept in memory: there is no data folder to open");
        return {};
    }
    std::error_code ec;
    // The error_code overload reports failure instead of throwing; the folder is then used as the
    // store gave it, possibly relative.
    std::filesystem::path folder = std::filesystem::absolute(file.parent_path(), ec);
    if (ec)
        folder = file.parent_path();
    const std::string url = FileUrl(folder);
    engine::log::Info("data folder: {}", url);
    return url;
}

} // namespace CorvaneSDKSlim
