/*
 * Adds the game's own saved values to those of the base class, passing each access straight to the
 * preferences store. Platform poses are stored as JSON text, one key per level and platform;
 * TransformData does the conversion and rejects bad values in both directions. An empty text
 * stands for no pose, which ties clearing to loading.
 */
#include "game/storage/StorageManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Transform.h"

namespace CorvaneSDKSlim {

using engine::Prefs;
namespace Keys = StorageKeys;

// The base stores the amount first, so a coin listener that reads the total back gets the new one.
// The event raised here is this class's own, which hides the base's event of the same name; a
// subscriber must pick the right one.
void StorageManager::SetCollectable(eCollectableType i_CollectableType, int i_Amount) {
    StorageManagerBase::SetCollectable(i_CollectableType, i_Amount);
    if (i_CollectableType == eCollectableType::Coin)
        OnCoinsAmountChanged.Raise(i_Amount);
}

int StorageManager::ExtendedVariablePersistent() const {
    return Prefs::GetInt(Keys::ExtendedVariablePersistent, 0);
}
void StorageManager::ExtendedVariablePersistent(int value) {
    Prefs::SetInt(Keys::ExtendedVariablePersistent, value);
}
int StorageManager::TutorialHandShown() const {
    return Prefs::GetInt(Keys::TutorialHandShown, 0);
}
void StorageManager::TutorialHandShown(int value) {
    Prefs::SetInt(Keys::TutorialHandShown, value);
}
int StorageManager::CameraDragTutorial() const {
    return Prefs::GetInt(Keys::CameraDragTutorial, 0);
}
void StorageManager::CameraDragTutorial(int value) {
    Prefs::SetInt(Keys::CameraDragTutorial, value);
}
int StorageManager::BallCountData() const {
    return Prefs::GetInt(Keys::BallCountData, 0);
}
void StorageManager::BallCountData(int value) {
    Prefs::SetInt(Keys::BallCountData, value);
}

// Level 3 and id "A" give "TransformData_3_A". The number holds no underscore, so two different
// pairs cannot share a key even when an id contains one.
std::string StorageManager::PositionKey(int i_LevelId, std::string_view i_Id) {
    std::string key(Keys::TransformDataPrefix);
    key += std::to_string(i_LevelId);
    key += '_';
    key += i_Id;
    return key;
}

std::optional<TransformData> StorageManager::LoadPosition(int i_LevelId, std::string_view i_Id) const {
    const std::string key = PositionKey(i_LevelId, i_Id);
    // A key that was never written and one emptied by ClearPlatform both read as "" here, and
    // neither is logged as damage.
    const std::string text = Prefs::GetString(key, "");
    if (text.empty())
        return std::nullopt;
    std::string problem;
    auto data = TransformData::FromJson(text, problem);
    if (!data)
        engine::log::Warn("saved platform pose \"{}\" is damaged ({}); the platform is placed afresh", key,
                          problem);
    return data;
}

void StorageManager::SavePosition(int i_LevelId, std::string_view i_Id,
                                  const engine::Transform& i_Transform) {
    SavePosition(i_LevelId, i_Id, TransformData{i_Transform.Position(), i_Transform.EulerAngles()});
}

void StorageManager::SavePosition(int i_LevelId, std::string_view i_Id, const TransformData& i_Data) {
    const std::string key = PositionKey(i_LevelId, i_Id);
    // ToJson gives nothing when a component is infinite or not a number.
    if (auto json = i_Data.ToJson()) {
        Prefs::SetString(key, *json);
        return;
    }
    // Keeping the last good pose beats writing a record that could never be read back.
    engine::log::Warn("platform pose for \"{}\" is not finite; the last saved pose is kept", key);
}

void StorageManager::ClearPlatform(int i_LevelId, std::string_view i_Id) {
    Prefs::SetString(PositionKey(i_LevelId, i_Id), "");
}

} // namespace CorvaneSDKSlim
