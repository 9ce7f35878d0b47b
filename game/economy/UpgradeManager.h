#pragma once
// The hub of the upgrade buttons: how much money there is, taking payments, and turning purchases
// into the events the ball spawner and the platform set listen to. Money is the storage manager's
// coin collectable; the manager holds none of its own.
#include "engine/events/Event.h"
#include "game/core/Singleton.h"

namespace CorvaneSDKSlim {

using UpgradeEvents = engine::Event<>;

class UpgradeManager : public Singleton<UpgradeManager> {
    BT_COMPONENT(UpgradeManager)
public:
    static constexpr const char* k_AddBallUpgradeLevel = "AddBallUpgradeLevel";
    static constexpr const char* k_UpgradeReset = "UpgradeReset";
    static constexpr const char* k_LatestPlatformPrice = "LatestPlatformPrice";

    static inline UpgradeEvents OnAddBallClick;
    static inline UpgradeEvents OnAddPlatformClick;
    static inline UpgradeEvents OnMergeClick;
    // Nothing raises it: the next-track purchase goes through the level manager.
    static inline UpgradeEvents OnNextTrackClick;

    int TotalMoney() const;
    bool CanPurchase(int i_cost) const;
    void PurchaseUpgrade(int i_cost);
    // No caller: money is earned through the coin collectable.
    void EarnMoney(int i_Money);

    void AddBall();
    void AddPlatform(int i_Price);
    void MergeBall();
    void NextTrack();

    bool IsUpgradeReset() const;
    int LatestPlatformPrice() const;
    void ResetUpgradeValues();
    void DoneResetting();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace CorvaneSDKSlim
