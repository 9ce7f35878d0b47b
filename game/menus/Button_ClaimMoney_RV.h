#pragma once
// The money-multiplier claim controls of the level-completed screen. A needle sweeps over sectors
// of multipliers; pressing the rewarded-video button stops it, and a video watched to the end pays
// the base amount times the multiplier of the sector the needle stood in. RV_1 numbers its
// multipliers 2, 3, 4 ... by sector; RV_2 reads them from its sector table.
#include <functional>
#include <optional>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/ads/eRewardVideoCallResult.h"
#include "game/ui/ButtonTypes.h"

namespace CorvaneSDKSlim {

class ExtendedButton_RV;
namespace Collectable {
class CollectableSender;
}

struct MoneyToReceiveData {
    float m_Angle = 0;
    int m_Multiplier = 2;
    static void Fields(engine::FieldList<MoneyToReceiveData>& f);
};

// What both controls share; they differ only in how a sector gives its multiplier.
class ClaimMoneyRVBase : public engine::Component {
public:
    using ResultCallback = std::function<void(eRewardVideoCallResult)>;
    using Action = std::function<void()>;

    static constexpr const char* k_Placement = "LevelCompleted_ClaimRV";

    int m_MoneyToReceive = 90;
    int m_MoneyMultiplier = 2;
    int m_LastMultiplierPick = 0;
    float m_LastPickedAngle = 0; // the needle's local z rotation when the video started, degrees
    bool m_ResetEventsOnDisable = true;
    engine::Ref<ExtendedButton_RV> m_ClaimRV;
    engine::Ref<engine::GameObject> m_RewardArrowTransform; // "Reward Arrow"
    engine::Ref<engine::GameObject> m_CoinGroupScaler;
    engine::Ref<engine::Text> m_RewardText; // the shown reward, "Reward Text" under the coin group
    // Flies the claimed reward to the counter; on the control's object, none pays at once.
    engine::Ref<Collectable::CollectableSender> m_MultipliedCoinSender;

    engine::Event<eRewardVideoCallResult> m_OnRewardVideoCallback;
    engine::Event<> m_OnClaimSuccess;
    engine::Event<> m_OnClaimFailed;
    engine::Event<> m_OnClaimCompleted;

    int m_MoneyToReceivedRV() const { return m_MoneyToReceive * m_MoneyMultiplier; }

    void Set(int i_CoinAmount, ResultCallback i_RewardVideoCallResult, Action i_OnClaimSuccess,
             Action i_OnClaimFailed, Action i_OnClaimCompleted);
    void SetCoins(int i_Value);
    void SetEvents(ResultCallback i_RewardVideoCallResult, Action i_OnClaimSuccess, Action i_OnClaimFailed,
                   Action i_OnClaimCompleted);
    void ResetEvents();
    // Reads the needle and takes the multiplier of its sector (see PickSector).
    void CalculateMoneyToReceiveRV();
    void UpdateMoneyToReceivedRV();

    void SetRefs();
    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The needle's angle in (-180, 180].
    float NeedleAngle() const;

protected:
    // The sector index whose closed range holds `angle`, the lower index on a border; none when the
    // angle is outside every sector.
    virtual std::optional<int> PickSector(float i_Angle) const = 0;
    virtual int MultiplierOf(int i_Sector) const = 0;
    // The sweep's two ends: the outermost borders.
    virtual std::pair<float, float> SweepRange() const = 0;
    static std::optional<int> SectorOf(float i_Angle, const std::vector<float>& i_Borders);

private:
    void RewardVideoButtonCallback(eRewardVideoCallResult i_Result);
    void ClaimRewardSuccess();
    void ClaimRewardFailed();
    void OnClaimInteractivityChanged(bool i_Value, eButtonInteractivityChangeReason i_Reason);
    void StartArrow();
    void PauseArrow();
    void ResetArrow();
    void SetNeedle(float i_Degrees);

    engine::Tween m_ArrowTween;
    engine::Tween m_PulseTween;
};

class Button_ClaimMoney_RV_1 : public ClaimMoneyRVBase {
    BT_COMPONENT(Button_ClaimMoney_RV_1)
public:
    std::vector<float> m_MultiplierAngles; // sector borders, degrees, largest first

protected:
    std::optional<int> PickSector(float i_Angle) const override;
    int MultiplierOf(int i_Sector) const override { return i_Sector + 2; }
    std::pair<float, float> SweepRange() const override;
};

class Button_ClaimMoney_RV_2 : public ClaimMoneyRVBase {
    BT_COMPONENT(Button_ClaimMoney_RV_2)
public:
    std::vector<MoneyToReceiveData> m_MultiplierData; // borders largest first, each with its multiplier

protected:
    std::optional<int> PickSector(float i_Angle) const override;
    int MultiplierOf(int i_Sector) const override;
    std::pair<float, float> SweepRange() const override;
};

} // namespace CorvaneSDKSlim
