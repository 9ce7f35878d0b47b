/*
 * Runs a swinging needle whose angle decides the reward. A tween rotates the arrow object, and
 * Update reads the angle back from its transform, finds the sector and refreshes multiplier and
 * text when the sector changes. The video button's callbacks steer the rest: a successful result
 * stores the angle, and the claim restores it before the amount is worked out and sent. The two
 * subclasses supply the borders and the multiplier of a sector.
 */
#include "game/menus/Button_ClaimMoney_RV.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "game/config/GameConfig.h"
#include "game/feedback/CollectableSender.h"
#include "game/menus/ScreenParts.h"
#include "game/ui/ExtendedButton_RV.h"

namespace CorvaneSDKSlim {

void MoneyToReceiveData::Fields(engine::FieldList<MoneyToReceiveData>& f) {
    f.Add("m_Angle", &MoneyToReceiveData::m_Angle);
    f.Add("m_Multiplier", &MoneyToReceiveData::m_Multiplier);
}

void ClaimMoneyRVBase::SetRefs() {
    m_ClaimRV = gameObject().GetComponentInChildren<ExtendedButton_RV>(true);
    m_RewardArrowTransform = gameObject().FindDeepChild("Reward Arrow");
    m_CoinGroupScaler = gameObject().FindDeepChild("Coin Group Reward");
    m_RewardText = gameObject().FindDeepChild<engine::Text>("Reward Text");
    // May stay null: OnLoaded does not list it among the required children.
    m_MultipliedCoinSender = gameObject().GetComponent<Collectable::CollectableSender>();
}

void ClaimMoneyRVBase::OnLoaded(engine::LoadContext& context) {
    SetRefs();
    const std::string me(TypeName());
    RequireChild(context, m_ClaimRV, me, "(any)", "an ExtendedButton_RV on it or below it");
    RequireChild(context, m_RewardArrowTransform, me, "Reward Arrow", "a transform");
    RequireChild(context, m_CoinGroupScaler, me, "Coin Group Reward", "an object");
    RequireChild(context, m_RewardText, me, "Reward Text", "a Text");
}

void ClaimMoneyRVBase::Set(int i_CoinAmount, ResultCallback i_RewardVideoCallResult, Action i_OnClaimSuccess,
                           Action i_OnClaimFailed, Action i_OnClaimCompleted) {
    SetCoins(i_CoinAmount);
    SetEvents(std::move(i_RewardVideoCallResult), std::move(i_OnClaimSuccess), std::move(i_OnClaimFailed),
              std::move(i_OnClaimCompleted));
}

void ClaimMoneyRVBase::SetCoins(int i_Value) {
    m_MoneyToReceive = i_Value;
    UpdateMoneyToReceivedRV();
}

// Adds listeners and replaces none, so calling Set or SetEvents twice without ResetEvents between
// makes the callbacks run twice.
void ClaimMoneyRVBase::SetEvents(ResultCallback i_RewardVideoCallResult, Action i_OnClaimSuccess,
                                 Action i_OnClaimFailed, Action i_OnClaimCompleted) {
    // Empty functions are left out, because calling an empty std::function throws.
    if (i_RewardVideoCallResult)
        m_OnRewardVideoCallback.Add(std::move(i_RewardVideoCallResult));
    if (i_OnClaimSuccess)
        m_OnClaimSuccess.Add(std::move(i_OnClaimSuccess));
    if (i_OnClaimFailed)
        m_OnClaimFailed.Add(std::move(i_OnClaimFailed));
    if (i_OnClaimCompleted)
        m_OnClaimCompleted.Add(std::move(i_OnClaimCompleted));
}

void ClaimMoneyRVBase::ResetEvents() {
    m_OnRewardVideoCallback.Clear();
    m_OnClaimSuccess.Clear();
    m_OnClaimFailed.Clear();
    m_OnClaimCompleted.Clear();
}

void ClaimMoneyRVBase::UpdateMoneyToReceivedRV() {
    if (engine::Text* text = m_RewardText.Get())
        text->SetText(std::to_string(m_MoneyToReceivedRV()));
}

float ClaimMoneyRVBase::NeedleAngle() const {
    const engine::GameObject* arrow = m_RewardArrowTransform.Get();
    if (!arrow)
        return 0;
    // Brings the angle into the signed range the borders are compared in. 350 becomes -10; -190
    // stays -190 after fmod, since fmod keeps the sign, then becomes 170; 180 stays 180.
    float z = std::fmod(arrow->transform().LocalEulerAngles().z, 360.0f);
    if (z < 0)
        z += 360;
    return z > 180 ? z - 360 : z;
}

// Borders must run from largest to smallest; n borders make n - 1 sectors. With {90, 30, -30} an
// angle of -10 gives 1, 30 gives 0 as the first match wins, and 95 gives none. Writing i + 1 <
// size() keeps an empty list from wrapping around, as size() - 1 would.
std::optional<int> ClaimMoneyRVBase::SectorOf(float i_Angle, const std::vector<float>& i_Borders) {
    for (size_t i = 0; i + 1 < i_Borders.size(); ++i)
        if (i_Angle <= i_Borders[i] && i_Angle >= i_Borders[i + 1])
            return static_cast<int>(i);
    return std::nullopt;
}

void ClaimMoneyRVBase::CalculateMoneyToReceiveRV() {
    const std::optional<int> pick = PickSector(NeedleAngle());
    // Outside every sector, or still in the same one, the last multiplier stands. The text and the
    // pulse therefore change just when the needle crosses into another sector.
    if (!pick || *pick == m_LastMultiplierPick)
        return;
    m_LastMultiplierPick = *pick;
    m_MoneyMultiplier = MultiplierOf(*pick);
    UpdateMoneyToReceivedRV();
    if (engine::GameObject* group = m_CoinGroupScaler.Get())
        if (auto* tweens = GetWorld().GetSystem<engine::TweenSystem>()) {
            // The earlier pulse is ended first, so two punches never work on the same scale at
            // once.
            m_PulseTween.Kill(true);
            m_PulseTween = tweens->PunchScale(group->transform(), {0.15f, 0.15f, 0}, 0.2f, 4, 0.5f);
        }
}

void ClaimMoneyRVBase::OnEnable() {
    // Index and multiplier are a cached pair and are reset together: CalculateMoneyToReceiveRV
    // skips an unchanged index and would not refresh the multiplier alone.
    m_LastMultiplierPick = 0;
    m_MoneyMultiplier = 2;
    if (ExtendedButton_RV* claim = m_ClaimRV.Get()) {
        claim->Setup(
            [this](eRewardVideoCallResult r) { RewardVideoButtonCallback(r); },
            [this] { ClaimRewardSuccess(); }, [this] { ClaimRewardFailed(); }, k_Placement,
            [this](bool v, eButtonInteractivityChangeReason why) { OnClaimInteractivityChanged(v, why); });
        if (claim->Interactable())
            StartArrow();
        else
            ResetArrow(); // at rest on the first sector, whose multiplier the amount shows
    }
    UpdateMoneyToReceivedRV();
}

void ClaimMoneyRVBase::OnDisable() {
    // Paused, not killed, so the sweep can carry on from the same spot after the next enable.
    PauseArrow();
    // With this flag set the caller has to hand in its callbacks again after every disable.
    if (m_ResetEventsOnDisable)
        ResetEvents();
}

void ClaimMoneyRVBase::Update() {
    const ExtendedButton_RV* claim = m_ClaimRV.Get();
    // Once the button can't be pressed and DisableVisualOnClick is set, the needle is no longer
    // read and the shown amount stays as it is.
    if (claim && (claim->Interactable() || !claim->DisableVisualOnClick))
        CalculateMoneyToReceiveRV();
}

void ClaimMoneyRVBase::RewardVideoButtonCallback(eRewardVideoCallResult i_Result) {
    // The needle is stopped before its angle is stored, so both agree. Other results go to the
    // listeners without touching the needle.
    if (i_Result == eRewardVideoCallResult::Success) {
        PauseArrow();
        m_LastPickedAngle = NeedleAngle();
    }
    m_OnRewardVideoCallback.Raise(i_Result);
}

void ClaimMoneyRVBase::ClaimRewardSuccess() {
    PauseArrow();
    // The button's interactivity callback can restart the sweep after the angle was stored, so the
    // needle is put back and its sector read again before the amount is used. In RV_1 a base of 90
    // and sector 2 pay 90 * 4 = 360.
    SetNeedle(m_LastPickedAngle);
    CalculateMoneyToReceiveRV();
    SendRewardCoins(m_MultipliedCoinSender.Get(), m_MoneyToReceivedRV(),
                    [this] { m_OnClaimCompleted.Raise(); });
    m_OnClaimSuccess.Raise();
}

void ClaimMoneyRVBase::ClaimRewardFailed() {
    const ExtendedButton_RV* claim = m_ClaimRV.Get();
    // If the video can be tried again the sweep resumes; otherwise needle, multiplier and text go
    // back to their resting state.
    if (claim && claim->Interactable()) {
        StartArrow();
    } else {
        m_LastMultiplierPick = 0;
        m_MoneyMultiplier = 2;
        UpdateMoneyToReceivedRV();
        ResetArrow();
    }
    m_OnClaimFailed.Raise();
}

void ClaimMoneyRVBase::OnClaimInteractivityChanged(bool i_Value, eButtonInteractivityChangeReason) {
    if (i_Value)
        StartArrow();
    else
        PauseArrow();
}

void ClaimMoneyRVBase::SetNeedle(float i_Degrees) {
    if (engine::GameObject* arrow = m_RewardArrowTransform.Get())
        arrow->transform().LocalEulerAngles({0, 0, i_Degrees});
}

// The needle swings from one outer border to the other and back, one sweep per
// RV_NeedleRotationDuration; a paused sweep carries on from where it stood.
void ClaimMoneyRVBase::StartArrow() {
    if (m_ArrowTween.IsActive()) {
        // Duration and ease are read from the configuration when a sweep is built, so changed
        // values take effect only after the old tween has ended.
        m_ArrowTween.Play();
        return;
    }
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!tweens || !m_RewardArrowTransform)
        return;
    const auto [from, to] = SweepRange();
    // The tween starts from the angle its getter returns, so the needle must stand on the first
    // border before it is created.
    SetNeedle(from);
    const MenuVariablesEditor& menus = GameConfig::Instance()->Menus;
    m_ArrowTween = tweens->To(
        this, [this] { return NeedleAngle(); }, [this](float z) { SetNeedle(z); }, to,
        menus.RV_NeedleRotationDuration);
    m_ArrowTween.SetLoops(-1, engine::LoopType::Yoyo).SetTarget(*this);
    if (menus.RV_NeedleRotationEase)
        m_ArrowTween.SetEase(*menus.RV_NeedleRotationEase);
}

void ClaimMoneyRVBase::PauseArrow() {
    if (m_ArrowTween.IsActive())
        m_ArrowTween.Pause();
}

void ClaimMoneyRVBase::ResetArrow() {
    // Killing the tween makes the next StartArrow build a new sweep from the first border.
    m_ArrowTween.Kill(false);
    SetNeedle(SweepRange().first);
}

std::optional<int> Button_ClaimMoney_RV_1::PickSector(float i_Angle) const {
    return SectorOf(i_Angle, m_MultiplierAngles);
}

std::pair<float, float> Button_ClaimMoney_RV_1::SweepRange() const {
    // front() and back() are undefined on an empty vector; without borders the needle rests at 0.
    if (m_MultiplierAngles.empty())
        return {0, 0};
    return {m_MultiplierAngles.front(), m_MultiplierAngles.back()};
}

// Sector i lies between entries i and i + 1 and pays the multiplier of entry i. With angles 60,
// 20, -20 and multipliers 2, 3, 2 an angle of 0 falls in sector 1 and gives 3. The last entry
// serves only as the closing border.
std::optional<int> Button_ClaimMoney_RV_2::PickSector(float i_Angle) const {
    std::vector<float> borders;
    borders.reserve(m_MultiplierData.size());
    for (const MoneyToReceiveData& d : m_MultiplierData)
        borders.push_back(d.m_Angle);
    return SectorOf(i_Angle, borders);
}

int Button_ClaimMoney_RV_2::MultiplierOf(int i_Sector) const {
    // The index is not checked here; it has to come from PickSector, which returns at most size()
    // - 2.
    return m_MultiplierData[static_cast<size_t>(i_Sector)].m_Multiplier;
}

std::pair<float, float> Button_ClaimMoney_RV_2::SweepRange() const {
    if (m_MultiplierData.empty())
        return {0, 0};
    return {m_MultiplierData.front().m_Angle, m_MultiplierData.back().m_Angle};
}

} // namespace CorvaneSDKSlim
