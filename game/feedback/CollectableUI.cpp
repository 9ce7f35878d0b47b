/*
 * Drives one pooled icon through a flight: Initialize resets it, Send or Receive starts a tween
 * sequence, and the sequence's completion returns it to the pool. Initialize has to come first,
 * because the other two start from the position it sets. Send ends in OnSendComplete, which adds
 * Value to the stored amount and runs the callback; Receive ends in OnReceiveComplete, which does
 * neither. m_AnimSequence holds the running sequence so that a restart can kill it.
 */
#include "game/feedback/CollectableUI.h"

#include "engine/core/Saturating.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/feedback/CollectableManager.h"
#include "game/feedback/FlightShapes.h"
#include "game/feedback/PoolManager.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim::Collectable {
using Flight::EaseOr;
using Flight::RandomIn;

void CollectableUI::SetRefs() {
    if (!m_RectTransform)
        m_RectTransform = gameObject().GetComponent<engine::RectTransform>();
    if (!m_Image)
        m_Image = gameObject().GetComponent<engine::Image>();
}

engine::Vec2 CollectableUI::AnchoredAt(const engine::Vec3& i_World) const {
    const engine::RectTransform* rect = m_RectTransform.Get();
    if (!rect)
        return {i_World.x, i_World.y};
    return Flight::AnchoredAt(gameObject(), *rect, i_World);
}

void CollectableUI::Initialize(const engine::RectTransform& i_OriginalTransform, eCollectableType i_Type) {
    SetRefs();
    // A reused icon may still have tweens attached. They are killed before the resets below, or
    // they could go on overwriting the values set here.
    m_AnimSequence.Kill();
    if (auto* tweens = GetWorld().GetSystem<engine::TweenSystem>())
        tweens->KillTarget(gameObject());
    // Rotation, scale and, further down, alpha are reset because Receive can leave the icon
    // turned, scaled and faded.
    transform().LocalRotation(engine::Quat(1, 0, 0, 0));
    transform().LocalScale(engine::Vec3(1));
    if (engine::RectTransform* rect = m_RectTransform.Get()) {
        rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                  AnchoredAt(i_OriginalTransform.transform().Position()),
                  {i_OriginalTransform.Width(), i_OriginalTransform.Height()});
    }
    if (engine::Image* image = m_Image.Get()) {
        engine::Color c = image->GetColor();
        c.a = 1;
        image->SetColor(c);
    }
    m_CollectableType = i_Type;
}

engine::Tween CollectableUI::MoveTo(engine::Vec2 i_AnchoredPosition, float i_Duration) {
    return Flight::MoveTo(*GetWorld().GetSystem<engine::TweenSystem>(), gameObject(), *m_RectTransform,
                          i_AnchoredPosition, i_Duration);
}

engine::Tween CollectableUI::MoveBy(engine::Vec2 i_Offset, float i_Duration) {
    // The offset is added to the position the icon has at the start: from (10, 5), an offset of
    // (30, -20) ends at (40, -15).
    return MoveTo(i_Offset, i_Duration).SetRelative();
}

void CollectableUI::Send(const engine::RectTransform& i_TargetTransform, eSendAnimMode i_AnimMode,
                         const SendAnimData& i_AnimData,
                         std::function<void(CollectableUI*)> i_CompleteMoveCallback) {
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    // These checks come before the callback is stored, so a refused flight leaves the icon's
    // callback and running sequence as they were, and the new callback is not called.
    if (!tweens || !m_RectTransform)
        return;
    if (i_AnimMode != eSendAnimMode::Linear && i_AnimMode != eSendAnimMode::Burst)
        return;
    m_MoveCompleteCallback = std::move(i_CompleteMoveCallback);
    m_AnimSequence.Kill();
    engine::Sequence sequence = Flight::Build(*tweens, gameObject(), *m_RectTransform, i_TargetTransform,
                                              i_AnimMode == eSendAnimMode::Linear, i_AnimData.LinearAnimMode,
                                              i_AnimData.BurstAnimMode);
    sequence.OnComplete([this] { OnSendComplete(); });
    m_AnimSequence = sequence;
}

void CollectableUI::Receive(eReceiveAnimMode i_AnimMode, const ReceiveBurstAnimData& i_AnimData) {
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (i_AnimMode != eReceiveAnimMode::Burst || !tweens || !m_RectTransform)
        return;
    m_AnimSequence.Kill();
    const ReceiveBurstAnimData& d = i_AnimData;
    // The tweens are inserted at time 0 with the same MoveDuration, so scale, fade, turn and move
    // run side by side and end together.
    engine::Sequence sequence = tweens->CreateSequence();
    engine::Transform& self = transform();
    if (d.IsScale)
        sequence.Insert(0, tweens->Scale(self, engine::Vec3(d.FinalScale, d.FinalScale, 0), d.MoveDuration)
                               .SetEase(EaseOr(d.ScaleEase)));
    if (engine::Image* image = m_Image.Get(); image && d.IsFade)
        sequence.Insert(0, tweens
                               ->Fade(
                                   &gameObject(), [image] { return image->GetColor(); },
                                   [image](engine::Color c) { image->SetColor(c); }, d.FinalFadeValue,
                                   d.MoveDuration)
                               .SetEase(EaseOr(d.FadeEase)));
    if (d.IsRotate) {
        const float turn = RandomIn(-d.RotateOffsetMax, d.RotateOffsetMax);
        sequence.Insert(0,
                        tweens->RotateLocal(self, {0, 0, turn}, d.MoveDuration, engine::RotateMode::Beyond360)
                            .SetRelative()
                            .SetEase(EaseOr(d.RotateEase)));
    }
    sequence.Insert(0, MoveBy(Flight::BurstDisplacement(d), d.MoveDuration).SetEase(EaseOr(d.MoveEase)));
    // Ties the sequence to the same object that Initialize passes to KillTarget, so the next reset
    // can find it.
    sequence.SetTarget(gameObject());
    sequence.OnComplete([this] { OnReceiveComplete(); });
    m_AnimSequence = sequence;
}

void CollectableUI::OnSendComplete() {
    m_AnimSequence = {};
    // The credit is made before the icon is queued, while Value and the type still belong to this
    // flight. The saturating add holds a total at the integer limit instead of letting it wrap
    // around.
    StorageManager& storage = StorageManager::Instance();
    storage.SetCollectable(m_CollectableType,
                           engine::SaturatingAdd(storage.GetCollectable(m_CollectableType), Value));
    // The callback may start the next flight on this very object once it is back in the pool.
    auto callback = std::move(m_MoveCompleteCallback);
    // A moved-from std::function has no guaranteed content, so it is emptied explicitly.
    m_MoveCompleteCallback = nullptr;
    if (!PoolManager::IsInstanceNull())
        PoolManager::Instance().Queue(ePoolType::CollectableUI, &gameObject());
    if (callback)
        callback(this);
}

void CollectableUI::OnReceiveComplete() {
    m_AnimSequence = {};
    if (!PoolManager::IsInstanceNull())
        PoolManager::Instance().Queue(ePoolType::CollectableUI, &gameObject());
}

} // namespace CorvaneSDKSlim::Collectable
