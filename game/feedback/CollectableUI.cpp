#include "game/feedback/CollectableUI.h"

#include <numbers>
#include <random>

#include "engine/core/Saturating.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/feedback/CollectableManager.h"
#include "game/feedback/PoolManager.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim::Collectable {
namespace {

engine::Ease EaseOr(const OptionalEase& ease) {
    return ease.value_or(engine::kDefaultEase);
}

float RandomIn(float i_Min, float i_Max) {
    if (!(i_Max > i_Min))
        return i_Min;
    return std::uniform_real_distribution<float>(i_Min, i_Max)(CollectableManager::VisualRandom());
}

} // namespace

void CollectableUI::SetRefs() {
    if (!m_RectTransform)
        m_RectTransform = gameObject().GetComponent<engine::RectTransform>();
    if (!m_Image)
        m_Image = gameObject().GetComponent<engine::Image>();
}

engine::Vec2 CollectableUI::AnchoredAt(const engine::Vec3& i_World) const {
    const engine::RectTransform* rect = m_RectTransform.Get();
    const engine::GameObject* parent = gameObject().Parent();
    if (!rect || !parent)
        return {i_World.x, i_World.y};
    const engine::Vec4 local = parent->transform().WorldToLocalMatrix() * engine::Vec4(i_World, 1);
    return engine::Vec2(local.x, local.y) - rect->ParentRect().Center();
}

void CollectableUI::Initialize(const engine::RectTransform& i_OriginalTransform, eCollectableType i_Type) {
    SetRefs();
    m_AnimSequence.Kill();
    if (auto* tweens = GetWorld().GetSystem<engine::TweenSystem>())
        tweens->KillTarget(gameObject());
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

engine::Tween CollectableUI::SizeTo(engine::Vec2 i_Size, float i_Duration) {
    engine::RectTransform* rect = m_RectTransform.Get();
    return GetWorld().GetSystem<engine::TweenSystem>()->To<engine::Vec2>(
        &gameObject(), [rect] { return rect->SizeDelta(); }, [rect](engine::Vec2 v) { rect->SizeDelta(v); },
        i_Size, i_Duration);
}

engine::Tween CollectableUI::MoveTo(engine::Vec2 i_AnchoredPosition, float i_Duration) {
    engine::RectTransform* rect = m_RectTransform.Get();
    return GetWorld().GetSystem<engine::TweenSystem>()->To<engine::Vec2>(
        &gameObject(), [rect] { return rect->AnchoredPosition(); },
        [rect](engine::Vec2 v) { rect->AnchoredPosition(v); }, i_AnchoredPosition, i_Duration);
}

engine::Tween CollectableUI::MoveBy(engine::Vec2 i_Offset, float i_Duration) {
    return MoveTo(i_Offset, i_Duration).SetRelative();
}

template <class Data>
engine::Vec2 CollectableUI::BurstDisplacement(const Data& i_Data) const {
    const float degrees =
        i_Data.IsLimitAngle ? RandomIn(i_Data.AngleLimitMin, i_Data.AngleLimitMax) : RandomIn(0, 360);
    const float radius = RandomIn(i_Data.BurstRadius * (1 - i_Data.RadiusThickness), i_Data.BurstRadius);
    const float a = degrees * std::numbers::pi_v<float> / 180;
    return engine::Vec2(std::cos(a), std::sin(a)) * radius + i_Data.BurstOffset;
}

void CollectableUI::Send(const engine::RectTransform& i_TargetTransform, eSendAnimMode i_AnimMode,
                         const SendAnimData& i_AnimData,
                         std::function<void(CollectableUI*)> i_CompleteMoveCallback) {
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!tweens || !m_RectTransform)
        return;
    if (i_AnimMode != eSendAnimMode::Linear && i_AnimMode != eSendAnimMode::Burst)
        return;
    m_MoveCompleteCallback = std::move(i_CompleteMoveCallback);
    m_AnimSequence.Kill();
    const engine::Vec2 targetSize{i_TargetTransform.Width(), i_TargetTransform.Height()};
    // The target's pivot in this icon's parent: the icon flies there wherever the parent hangs.
    const engine::Vec2 landing = AnchoredAt(i_TargetTransform.transform().Position());
    engine::Sequence sequence = tweens->CreateSequence();
    const TweenData* final = nullptr;
    if (i_AnimMode == eSendAnimMode::Linear) {
        const LinearAnimData& d = i_AnimData.LinearAnimMode;
        sequence.Append(SizeTo(engine::Vec2(d.InitialSizeDeltaAmount), d.InitialSizeDeltaDuration)
                            .SetEase(EaseOr(d.InitialSizeDeltaEase)));
        sequence.Join(MoveBy({d.InitialMoveOffset.x, d.InitialMoveOffset.y}, d.InitialSizeDeltaDuration)
                          .SetEase(EaseOr(d.InitialMoveEase)));
        sequence.Append(SizeTo(engine::Vec2(d.FinalSizeDeltaAmount), d.FinalSizeDeltaDuration)
                            .SetEase(EaseOr(d.FinalSizeDeltaEase)));
        final = &d.FinalAnimData;
    } else {
        const BurstAnimData& d = i_AnimData.BurstAnimMode;
        sequence.Append(SizeTo(engine::Vec2(d.BurstSizeDeltaAmount), d.BurstDuration)
                            .SetEase(EaseOr(d.BurstSizeDeltaEase)));
        sequence.Join(MoveBy(BurstDisplacement(d), d.BurstDuration).SetEase(EaseOr(d.BurstMoveEase)));
        sequence.Append(SizeTo(engine::Vec2(d.WaitSizeDeltaAmount), d.WaitSizeDeltaDuration)
                            .SetEase(EaseOr(d.WaitSizeDeltaEase)));
        final = &d.FinalAnimData;
    }
    sequence.Append(SizeTo(targetSize, final->Duration).SetEase(EaseOr(final->Ease)));
    sequence.Join(MoveTo(landing, final->Duration).SetEase(EaseOr(final->Ease)));
    sequence.SetTarget(gameObject());
    sequence.OnComplete([this] { OnSendComplete(); });
    m_AnimSequence = sequence;
}

void CollectableUI::Receive(eReceiveAnimMode i_AnimMode, const ReceiveBurstAnimData& i_AnimData) {
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (i_AnimMode != eReceiveAnimMode::Burst || !tweens || !m_RectTransform)
        return;
    m_AnimSequence.Kill();
    const ReceiveBurstAnimData& d = i_AnimData;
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
    sequence.Insert(0, MoveBy(BurstDisplacement(d), d.MoveDuration).SetEase(EaseOr(d.MoveEase)));
    sequence.SetTarget(gameObject());
    sequence.OnComplete([this] { OnReceiveComplete(); });
    m_AnimSequence = sequence;
}

void CollectableUI::OnSendComplete() {
    m_AnimSequence = {};
    StorageManager& storage = StorageManager::Instance();
    storage.SetCollectable(m_CollectableType,
                           engine::SaturatingAdd(storage.GetCollectable(m_CollectableType), Value));
    // The callback may start the next flight on this very object once it is back in the pool.
    auto callback = std::move(m_MoveCompleteCallback);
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
