/*
 * Describes the feedback components to the component registry, with one Register call per type
 * whose function lists fields by name and member pointer. Three helper templates hold the lists
 * that related components share; a component that uses one calls it first and then adds the fields
 * of its own. A derived component names its base's fields again in its own list. State that
 * belongs to a running animation, such as callbacks and tween sequences, is left out.
 */
#include "game/feedback/FeedbackComponents.h"

#include "engine/reflect/ContainerCodecs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"
#include "game/feedback/AnchorMover.h"
#include "game/feedback/CoinSender.h"
#include "game/feedback/CoinUpdater.h"
#include "game/feedback/CollectableEarnMessage.h"
#include "game/feedback/CollectableManager.h"
#include "game/feedback/CollectableSender.h"
#include "game/feedback/CollectableUI.h"
#include "game/feedback/CollectableUpdater.h"
#include "game/feedback/EarnObjectUI.h"
#include "game/feedback/Mover.h"
#include "game/feedback/PoolManager.h"
#include "game/feedback/ReturnToPool.h"
#include "game/feedback/Rotator.h"
#include "game/feedback/Scaler.h"
#include "game/feedback/SpriteColorChanger.h"
#include "game/feedback/TextBlinker.h"
#include "game/feedback/UniversalCollectableSender.h"

namespace CorvaneSDKSlim {
namespace {

// A template because FieldList is typed on the concrete component, so CollectableContainer and
// CollectableUpdater each need their own instantiation. &T::m_CollectableText also finds a member
// that T inherits, which lets the same lines serve both.
template <class T>
void CollectableContainerFields(engine::FieldList<T>& f) {
    f.Add("m_CollectableText", &T::m_CollectableText);
    f.Add("m_TextScaler", &T::m_TextScaler);
    f.Add("m_IconScaler", &T::m_IconScaler);
    f.Add("m_CollectableIcon", &T::m_CollectableIcon);
    f.Add("m_MoveTarget", &T::m_MoveTarget);
    f.Add("m_IsUseTextFormat", &T::m_IsUseTextFormat);
    f.Add("m_IsHideBigNumbers", &T::m_IsHideBigNumbers);
}

// Parallel to CollectableContainerFields but separate, since the coin counters name their members
// differently (m_CoinText, m_CoinIcon, m_CoinMoveTarget) and add m_IsFitToText. A new field meant
// for both families has to be added in both helpers.
template <class T>
void CoinContainerFields(engine::FieldList<T>& f) {
    f.Add("m_CoinText", &T::m_CoinText);
    f.Add("m_TextScaler", &T::m_TextScaler);
    f.Add("m_IconScaler", &T::m_IconScaler);
    f.Add("m_CoinIcon", &T::m_CoinIcon);
    f.Add("m_CoinMoveTarget", &T::m_CoinMoveTarget);
    f.Add("m_IsUseTextFormat", &T::m_IsUseTextFormat);
    f.Add("m_IsHideBigNumbers", &T::m_IsHideBigNumbers);
    f.Add("m_IsFitToText", &T::m_IsFitToText);
}

// T needs every member used here, under exactly these names, or its registration does not compile.
// Scaler, Mover, AnchorMover, Rotator, TextBlinker and SpriteColorChanger go through this list, so
// a field added here appears on all six.
template <class T>
void AnimatorFields(engine::FieldList<T>& f) {
    f.Add("PlayOnEnable", &T::PlayOnEnable);
    f.Add("RandomStartTime", &T::RandomStartTime);
    f.Add("StartTime", &T::StartTime).Range(0.0f, 1.0f);
    f.Add("UseTweenID", &T::UseTweenID);
    f.Add("Id", &T::Id);
    f.Add("TweenID", &T::TweenID);
    f.Add("Duration", &T::Duration).Range(0.0f, 3600.0f);
    f.Add("Ease", &T::Ease);
    f.Add("IsRelative", &T::IsRelative);
    // The string is independent of the C++ identifier: renaming the member does not rename the
    // field, and data that refers to the field by name has to match this spelling.
    f.Add("UpdateFrameIndependant", &T::UpdateFrameIndependant);
    f.Add("LoopCount", &T::LoopCount);
    f.Add("LoopType", &T::LoopType);
}

} // namespace

void RegisterFeedbackComponents(engine::ComponentRegistry& registry) {
    registry.Register<PoolManager>([](engine::FieldList<PoolManager>& f) {
        // CollectableManager takes its singleton fields from this same helper, so the two managers
        // stay alike.
        SingletonFields(f);
        // BuildFeedbackManagers also assigns this member in code when it is given pool
        // definitions.
        f.Add("PoolItemsDefinition", &PoolManager::PoolItemsDefinition);
        f.Add("PoolHolder", &PoolManager::PoolHolder);
    });
    using Animation::Scaler;
    registry.Register<Scaler>([](engine::FieldList<Scaler>& f) {
        AnimatorFields(f);
        f.Add("FinalScale", &Scaler::FinalScale);
        f.Add("SetInitialScaleStart", &Scaler::SetInitialScaleStart);
        f.Add("InitialScale", &Scaler::InitialScale);
    });
    registry.Register<UI::CoinSender>([](engine::FieldList<UI::CoinSender>& f) {
        f.Add("m_CoinSenderType", &UI::CoinSender::m_CoinSenderType);
        f.Add("m_EarnObjectUIAnimData", &UI::CoinSender::m_EarnObjectUIAnimData);
        f.Add("m_IsOverrideTarget", &UI::CoinSender::m_IsOverrideTarget);
        f.Add("m_CoinsTarget", &UI::CoinSender::m_CoinsTarget);
        f.Add("m_CoinIcon", &UI::CoinSender::m_CoinIcon);
        f.Add("m_CoinsText", &UI::CoinSender::m_CoinsText);
        f.Add("m_IsDecreaseSendAmount", &UI::CoinSender::m_IsDecreaseSendAmount);
    });
    using Animation::EarnObjectUI;
    // m_MoveCompleteCallback and m_AnimSequence are not listed: the callback is an argument of
    // Animate, and the sequence exists only for a flight.
    registry.Register<EarnObjectUI>(
        [](engine::FieldList<EarnObjectUI>& f) { f.Add("m_RectTransform", &EarnObjectUI::m_RectTransform); });
    using Animation::EarnCoinUI;
    registry.Register<EarnCoinUI>([](engine::FieldList<EarnCoinUI>& f) {
        // Declared in EarnObjectUI, yet named again because EarnCoinUI has its own list; dropping
        // the line would drop the rectangle from this list.
        f.Add("m_RectTransform", &EarnCoinUI::m_RectTransform);
        // Only a starting value, as SetCoinCost can overwrite it at run time.
        f.Add("CoinCost", &EarnCoinUI::CoinCost);
    });
    using Animation::Mover;
    registry.Register<Mover>([](engine::FieldList<Mover>& f) {
        AnimatorFields(f);
        f.Add("FinalPosition", &Mover::FinalPosition);
        f.Add("IsLocal", &Mover::IsLocal);
    });
    using Animation::AnchorMover;
    registry.Register<AnchorMover>([](engine::FieldList<AnchorMover>& f) {
        AnimatorFields(f);
        f.Add("FinalPosition", &AnchorMover::FinalPosition);
    });
    using Animation::Rotator;
    registry.Register<Rotator>([](engine::FieldList<Rotator>& f) {
        AnimatorFields(f);
        f.Add("FinalLocalRotation", &Rotator::FinalLocalRotation);
        f.Add("IsLocal", &Rotator::IsLocal);
    });
    using Animation::TextBlinker;
    registry.Register<TextBlinker>([](engine::FieldList<TextBlinker>& f) {
        AnimatorFields(f);
        f.Add("Text", &TextBlinker::Text);
        f.Add("Initial", &TextBlinker::Initial);
        f.Add("Final", &TextBlinker::Final);
    });
    using Animation::SpriteColorChanger;
    registry.Register<SpriteColorChanger>([](engine::FieldList<SpriteColorChanger>& f) {
        AnimatorFields(f);
        f.Add("m_SpriteRenderer", &SpriteColorChanger::m_SpriteRenderer);
        f.Add("m_Image", &SpriteColorChanger::m_Image);
    });
    registry.Register<ReturnToPool>([](engine::FieldList<ReturnToPool>& f) {
        // Uses the same 0 to 3600 bounds that AnimatorFields puts on Duration, so a negative
        // lifetime lies outside the declared range.
        f.Add("Lifetime", &ReturnToPool::Lifetime).Range(0.0f, 3600.0f);
    });
    using Collectable::CollectableManager;
    registry.Register<CollectableManager>([](engine::FieldList<CollectableManager>& f) {
        SingletonFields(f);
        f.Add("m_HUDCanvas", &CollectableManager::m_HUDCanvas);
        f.Add("m_IsOverrideCollectableParent", &CollectableManager::m_IsOverrideCollectableParent);
        f.Add("m_DefaultCollectableParent", &CollectableManager::m_DefaultCollectableParent);
    });
    using Collectable::CollectableEarnMessage;
    registry.Register<CollectableEarnMessage>([](engine::FieldList<CollectableEarnMessage>& f) {
        f.Add("m_CanvasGroup", &CollectableEarnMessage::m_CanvasGroup);
        f.Add("m_Panel", &CollectableEarnMessage::m_Panel);
        f.Add("m_Text", &CollectableEarnMessage::m_Text);
        f.Add("m_Icon", &CollectableEarnMessage::m_Icon);
        f.Add("m_EarnParticles", &CollectableEarnMessage::m_EarnParticles);
        // This flag and the next are the pair CounterText takes as parameters, and they carry the
        // same names on the collectable and coin counters and on CollectableSender.
        f.Add("m_IsUseTextFormat", &CollectableEarnMessage::m_IsUseTextFormat);
        f.Add("m_IsHideBigNumbers", &CollectableEarnMessage::m_IsHideBigNumbers);
    });
    using Collectable::CollectableUI;
    registry.Register<CollectableUI>([](engine::FieldList<CollectableUI>& f) {
        // Value and m_CollectableType are left out because the icon is pooled and reused:
        // SendRoutine writes Value and passes the type to Initialize for every launch.
        f.Add("m_RectTransform", &CollectableUI::m_RectTransform);
        f.Add("m_Image", &CollectableUI::m_Image);
    });
    using Collectable::UniversalCollectableSender;
    registry.Register<UniversalCollectableSender>([](engine::FieldList<UniversalCollectableSender>& f) {
        f.Add("m_RectTransform", &UniversalCollectableSender::m_RectTransform);
    });
    using Collectable::CollectableSender;
    // The amounts, completion callback and cooldown flag inherited from CollectableSenderBase
    // describe a send in progress and are not listed; m_TextFormat is not listed either.
    registry.Register<CollectableSender>([](engine::FieldList<CollectableSender>& f) {
        f.Add("m_CollectableType", &CollectableSender::m_CollectableType);
        f.Add("m_AnimType", &CollectableSender::m_AnimType);
        f.Add("m_IsOverrideAnimData", &CollectableSender::m_IsOverrideAnimData);
        f.Add("m_OverrideAnimData", &CollectableSender::m_OverrideAnimData);
        f.Add("m_IsOverrideTarget", &CollectableSender::m_IsOverrideTarget);
        f.Add("m_OverrideTarget", &CollectableSender::m_OverrideTarget);
        f.Add("m_CollectableIcon", &CollectableSender::m_CollectableIcon);
        f.Add("m_CollectableText", &CollectableSender::m_CollectableText);
        f.Add("m_IsDecreaseSendAmount", &CollectableSender::m_IsDecreaseSendAmount);
        f.Add("m_IsUseTextFormat", &CollectableSender::m_IsUseTextFormat);
        f.Add("m_IsHideBigNumbers", &CollectableSender::m_IsHideBigNumbers);
    });
    // The container adds nothing to the shared list, so the helper's instantiation is passed
    // directly in place of a lambda.
    registry.Register<Collectable::CollectableContainer>(
        &CollectableContainerFields<Collectable::CollectableContainer>);
    using Collectable::CollectableUpdater;
    registry.Register<CollectableUpdater>([](engine::FieldList<CollectableUpdater>& f) {
        // Brings in m_IsHideBigNumbers among others, which the CollectableUpdater constructor sets
        // to true, so that is the value the updater starts from.
        CollectableContainerFields(f);
        f.Add("m_CollectableType", &CollectableUpdater::m_CollectableType);
        f.Add("m_ReceiverType", &CollectableUpdater::m_ReceiverType);
        f.Add("m_IsOverrideAnimData", &CollectableUpdater::m_IsOverrideAnimData);
        f.Add("m_OverrideAnimData", &CollectableUpdater::m_OverrideAnimData);
    });
    registry.Register<UI::CoinContainer>(&CoinContainerFields<UI::CoinContainer>);
    registry.Register<UI::CoinUpdater>([](engine::FieldList<UI::CoinUpdater>& f) {
        // Without this call the list would hold only AutoPopAnimation and lack the text, icon and
        // move target.
        CoinContainerFields(f);
        f.Add("AutoPopAnimation", &UI::CoinUpdater::AutoPopAnimation);
    });
}

} // namespace CorvaneSDKSlim
