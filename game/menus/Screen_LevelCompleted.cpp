#include "game/menus/Screen_LevelCompleted.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdsManager.h"
#include "game/ads/dummy/CrossPromoVid.h"
#include "game/config/GameConfig.h"
#include "game/core/GlobalEvents.h"
#include "game/feedback/CollectableSender.h"
#include "game/hud/HUDManager.h"
#include "game/menus/Button_ClaimMoney_RV.h"
#include "game/menus/MenuManager.h"
#include "game/menus/ScreenParts.h"
#include "game/menus/UIConfetti.h"
#include "game/rateus/RateUsPopUp.h"
#include "game/storage/StorageManager.h"
#include "game/ui/ExtendedButton_FadeAnim.h"

namespace CorvaneSDKSlim {

engine::Button* Screen_LevelCompleted::BackButton() const {
    return m_NoThanks.Get();
}

void Screen_LevelCompleted::SetRefs() {
    MenuScreenBase::SetRefs();
    m_NormalAmountMoneyToReceiveText = gameObject().FindDeepChild<engine::Text>("Normal Amount to Receive");
    m_ClaimRV = gameObject().FindDeepChild<Button_ClaimMoney_RV_2>("Claim RV Button");
    m_NoThanks = gameObject().FindDeepChild<ExtendedButton_FadeAnim>("No Thanks Button");
    m_CoinSender =
        m_NoThanks ? m_NoThanks->gameObject().GetComponent<Collectable::CollectableSender>() : nullptr;
}

void Screen_LevelCompleted::OnLoaded(engine::LoadContext& context) {
    MenuScreenBase::OnLoaded(context);
    constexpr const char* me = "Screen_LevelCompleted";
    RequireChild(context, m_NormalAmountMoneyToReceiveText, me, "Normal Amount to Receive", "a Text");
    RequireChild(context, m_ClaimRV, me, "Claim RV Button", "a Button_ClaimMoney_RV_2");
    RequireChild(context, m_NoThanks, me, "No Thanks Button", "an ExtendedButton_FadeAnim");
}

void Screen_LevelCompleted::SetNormalAmountMoneyToReceive(int i_Amount) {
    m_NormalAmountMoneyToReceive = i_Amount;
    if (engine::Text* text = m_NormalAmountMoneyToReceiveText.Get())
        text->SetText("+ " + std::to_string(i_Amount));
}

void Screen_LevelCompleted::OnEnable() {
    m_SwitchPending = true;
    m_IsWaitingForVideo = false;
    m_IsPaid = false;
    m_IsLanded = false;
    m_IsCloseDeferred = false;
    m_PayingSender = nullptr;
    if (ExtendedButton_FadeAnim* noThanks = m_NoThanks.Get())
        noThanks->Setup(NoThanksTween(), [this] { OnNoThanksButtonClick(); });
    SetNormalAmountMoneyToReceive(k_RewardAmount);
    if (Collectable::CollectableSender* sender = m_CoinSender.Get())
        sender->Set(k_RewardAmount);
    if (ClaimMoneyRVBase* claim = m_ClaimRV.Get())
        claim->Set(
            k_RewardAmount, [this](eRewardVideoCallResult r) { onRVButtonCallback(r); },
            [this] { onRVClaimSuccess(); }, [this] { onRVClaimFailed(); }, [this] { onClaimFinished(); });
    ShowLevelLine(m_LevelNumber);
    PlayConfetti();
    m_AutoCloseLeft = std::max(m_MenuVars().ScreenWinConfig.AutoCloseDelay, 0.0f);
}

// The automatic close counts real time, and only the time the player has the screen in front.
void Screen_LevelCompleted::Update() {
    if (m_AutoCloseLeft < 0 || IsCovered())
        return;
    m_AutoCloseLeft -= GetWorld().Time().UnscaledDeltaTime();
    if (m_AutoCloseLeft > 0)
        return;
    m_AutoCloseLeft = -1;
    Close();
}

bool Screen_LevelCompleted::IsCovered() const {
    if (m_IsWaitingForVideo)
        return true;
    if (!AdsManager::IsInstanceNull() && AdsManager::Instance().IsFullScreenAdOpen())
        return true;
    if (const RateUsPopUp* rateUs = RateUsPopUp::Current(); rateUs && rateUs->IsShowing())
        return true;
    if (CrossPromoVid::IsAnyShowing())
        return true;
    // A screen opened after this one draws over it (the confirmation before a video, settings).
    if (MenuManager::IsInstanceNull())
        return false;
    const std::vector<std::string>& open = MenuManager::Instance().OpenedScreens;
    const auto self = std::find(open.begin(), open.end(), kTypeName);
    return self != open.end() && std::next(self) != open.end();
}

void Screen_LevelCompleted::onRVButtonCallback(eRewardVideoCallResult i_Result) {
    if (i_Result == eRewardVideoCallResult::Success) {
        m_IsWaitingForVideo = true;
        SetButtonsInteractivityOff(true);
    } else if (i_Result == eRewardVideoCallResult::OpenedRVConfirmationScreen) {
        m_IsWaitingForVideo = true;
        SetButtonsInteractivityOff(false);
    }
}

// The claim control has sent the multiplied reward: the screen closes once its coins have landed.
void Screen_LevelCompleted::onRVClaimSuccess() {
    m_IsWaitingForVideo = false;
    OnPaid(m_ClaimRV ? m_ClaimRV->m_MultipliedCoinSender.Get() : nullptr);
    PlayConfetti();
}

void Screen_LevelCompleted::onRVClaimFailed() {
    m_IsWaitingForVideo = false;
    if (!m_IsPaid)
        SetButtonsInteractivityOn();
}

// Not while a video asked for here may still pay: one reward per screen.
void Screen_LevelCompleted::OnNoThanksButtonClick() {
    if (m_IsPaid || m_IsWaitingForVideo)
        return;
    OnPaid(m_CoinSender.Get());
    SendRewardCoins(m_CoinSender.Get(), m_NormalAmountMoneyToReceive, [this] { onClaimFinished(); });
}

void Screen_LevelCompleted::OnPaid(Collectable::CollectableSender* i_Sender) {
    m_IsPaid = true;
    m_PayingSender = i_Sender;
    m_AutoCloseLeft = -1;
    CancelInvoke("SetButtonsInteractivityOn");
    LiftHUD();
    ResetButtonsState();
}

void Screen_LevelCompleted::onClaimFinished() {
    m_IsLanded = true;
    m_IsCloseDeferred = false;
    CloseAfter(m_ClaimClose, k_CloseAfterClaim);
}

void Screen_LevelCompleted::PlayConfetti() {
    for (const auto& confetti : m_Confetti)
        if (UIConfetti* p = confetti.Get())
            p->Play();
}

// Closes after `i_Seconds` of real time: a slowed or sped-up game does not change when.
void Screen_LevelCompleted::CloseAfter(engine::Tween& i_Slot, float i_Seconds) {
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!tweens)
        return;
    i_Slot.Kill(false);
    i_Slot = tweens->DelayedCall(i_Seconds, [this] { Close(); }).SetIgnoreTimeScale(true).SetTarget(*this);
}

// A close for any reason drops the other pending close, so a closed screen is never closed again.
// While the reward flies the close waits for its last coin: closing would stop the flight.
void Screen_LevelCompleted::Close(bool i_Animate) {
    if (IsRewardInFlight()) {
        m_IsCloseDeferred = true;
        return;
    }
    m_AutoCloseLeft = -1;
    m_ClaimClose.Kill(false);
    MenuScreenBase::Close(i_Animate);
}

// The reward's coins fly in the HUD's canvas, which draws under the screens, behind the dim and the
// claim control. From the payment until the screen has closed the HUD draws over it, so the coins
// and the counter they land on stay in sight; the screen's buttons are blocked meanwhile.
void Screen_LevelCompleted::LiftHUD() {
    if (m_HUDSortingOrder || HUDManager::IsInstanceNull())
        return;
    engine::Canvas* hud = HUDManager::Instance().m_Canvas.Get();
    const engine::Canvas* screens = gameObject().GetComponentInParent<engine::Canvas>();
    if (!hud || !screens || hud->SortingOrder() > screens->SortingOrder())
        return;
    m_HUDSortingOrder = hud->SortingOrder();
    hud->SortingOrder(screens->SortingOrder() + 1);
}

void Screen_LevelCompleted::LowerHUD() {
    if (!m_HUDSortingOrder)
        return;
    if (!HUDManager::IsInstanceNull())
        if (engine::Canvas* hud = HUDManager::Instance().m_Canvas.Get())
            hud->SortingOrder(*m_HUDSortingOrder);
    m_HUDSortingOrder.reset();
}

// Taken away mid-flight all the same (a reset): the coins not yet sent are credited here, so the
// reward still arrives whole; those already flying land on their own.
void Screen_LevelCompleted::OnDisable() {
    if (IsRewardInFlight())
        if (Collectable::CollectableSender* sender = m_PayingSender.Get()) {
            const int unsent = sender->m_CollectableAmount - sender->m_SentCollectableAmount;
            if (unsent > 0) {
                sender->m_SentCollectableAmount = sender->m_CollectableAmount;
                StorageManager::Instance().AddCollectable(eCollectableType::Coin, unsent);
            }
        }
    m_IsLanded = true;
    m_AutoCloseLeft = -1;
    LowerHUD();
    MenuScreenBase::OnDisable();
}

void Screen_LevelCompleted::OnScreenCloseEnd() {
    LowerHUD();
    MenuScreenBase::OnScreenCloseEnd();
    if (!m_SwitchPending)
        return;
    m_SwitchPending = false;
    GlobalEvents::OnStartSwitching.Raise();
}

} // namespace CorvaneSDKSlim
