#pragma once
// The game's storage manager: the SDK's values plus the game's own (tutorial flags, the saved
// ball count, the saved platform poses), and the coin event the HUD counter listens to.
#include <optional>
#include <string>
#include <string_view>

#include "game/core/ExecutionOrder.h"
#include "game/storage/StorageManagerBase.h"

namespace CorvaneSDKSlim {

class StorageManager : public StorageManagerBase {
    BT_COMPONENT(StorageManager)
    BT_EXECUTION_ORDER(eExecutionOrderBase::StorageManager)
public:
    // Raised with the new total whenever the collectable Coin is set (after OnCollectableAmountChanged).
    static inline CoinsAmountChangedEvent OnCoinsAmountChanged =
        WithEmptySubscriber<CoinsAmountChangedEvent>();

    // In memory; nothing reads it.
    int ExtendedVariableNonPersistent = 0;

    void SetCollectable(eCollectableType i_CollectableType, int i_Amount) override;

    int ExtendedVariablePersistent() const;
    void ExtendedVariablePersistent(int value);
    int TutorialHandShown() const;
    void TutorialHandShown(int value);
    int CameraDragTutorial() const;
    void CameraDragTutorial(int value);
    int BallCountData() const;
    void BallCountData(int value);

    // Saved platform poses, under "TransformData_" + level id + "_" + platform id.
    static std::string PositionKey(int i_LevelId, std::string_view i_Id);
    // Nothing when no pose is saved, or the saved text is damaged (logged; the key is left as it
    // is, so nothing of the save is thrown away): the platform is then placed afresh.
    std::optional<TransformData> LoadPosition(int i_LevelId, std::string_view i_Id) const;
    // The transform's world position and world Euler angles.
    void SavePosition(int i_LevelId, std::string_view i_Id, const engine::Transform& i_Transform);
    void SavePosition(int i_LevelId, std::string_view i_Id, const TransformData& i_Data);
    // Stores "" under the key (the key stays, empty).
    void ClearPlatform(int i_LevelId, std::string_view i_Id);
};

} // namespace CorvaneSDKSlim
