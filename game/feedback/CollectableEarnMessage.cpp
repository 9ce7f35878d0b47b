/*
 * Plays one pooled earn message from its placement to its return. ShowMessage sets the tilt, scale
 * and position, lets showSimpleText build the animation when the data asks for that mode, and
 * writes the amount. The animation is one sequence of three phases: appear, move and disappear.
 * Its completion calls onShowMessageComplete, which gives the object back to the pool, so the same
 * component is shown again later with other values.
 */
#include "game/feedback/CollectableEarnMessage.h"

#include <random>

#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfig.h"
#include "game/feedback/CollectableManager.h"
#include "game/feedback/CounterText.h"
#include "game/feedback/PoolManager.h"

namespace CorvaneSDKSlim::Collectable {
namespace {

engine::Ease EaseOf(const OptionalEase& ease) {
    return ease.value_or(engine::kDefaultEase);
}

// "+N" in a fixed buffer: a message shows a new amount every time, and the usual amounts fit a
// short string, so this never reaches the heap.
std::string PlusAmount(int i_Amount) {
    // The longest result is "+-2147483648", 12 characters and the terminator, so 16 bytes hold any
    // 32-bit amount and the returned length never passes the buffer. A negative length means
    // formatting failed and gives an empty string.
    char buffer[16];
    const int n = std::snprintf(buffer, sizeof buffer, "+%d", i_Amount);
    return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

} // namespace

const EarnMessageAnimData& EarnMessageData(eCollectableEarnMessageAnimType i_AnimType) {
    // Static because the function returns a reference, which must stay valid after the call when
    // no entry applies.
    static const EarnMessageAnimData kConstruction;
    const GameConfig* config = GameConfig::Instance();
    if (!config)
        return kConstruction;
    const auto& messages = config->HUD.AnimationData.EarnMessageAnim;
    auto it = messages.find(i_AnimType);
    if (it == messages.end())
        it = messages.find(eCollectableEarnMessageAnimType::Default);
    return it == messages.end() ? kConstruction : it->second;
}

void CollectableEarnMessage::SetRefs() {
    const engine::GameObject& self = gameObject();
    if (!m_CanvasGroup)
        m_CanvasGroup = self.GetComponentInChildren<engine::CanvasGroup>(true);
    if (!m_Panel)
        m_Panel = self.FindDeepChild<engine::Image>("Background");
    if (!m_Text)
        m_Text = self.FindDeepChild<engine::Text>("Text");
    if (!m_Icon)
        m_Icon = self.FindDeepChild<engine::Image>("Icon");
}

void CollectableEarnMessage::OnLoaded(engine::LoadContext& context) {
    SetRefs();
    if (!m_CanvasGroup || !m_Text)
        context.Fail("an earn message needs a canvas group below it and a child \"Text\" with a Text");
}

void CollectableEarnMessage::ShowMessage(eCollectableType i_Type, int i_Amount,
                                         eCollectableEarnMessageAnimType i_AnimType,
                                         const engine::Vec3& i_Position) {
    m_AnimType = i_AnimType;
    const EarnMessageAnimData& data = EarnMessageData(i_AnimType);
    engine::Transform& self = transform();
    // The size multiplier goes on the canvas group's transform, because the tweens drive the scale
    // of the message's own. With the group below the message the two multiply: a multiplier of 1.5
    // and a phase scale of 1.2 show it at 1.8.
    if (engine::CanvasGroup* group = m_CanvasGroup.Get())
        group->transform().LocalScale(engine::Vec3(1) * data.SizeMultiplier);

    // A whole number of degrees in [-20, 19] about the view axis: consecutive messages fan out.
    // The tilt is drawn from the feedback's own stream so showing messages never shifts the
    // choices of play.
    std::minstd_rand& random = CollectableManager::VisualRandom();
    const int tilt = std::uniform_int_distribution<int>(-20, 19)(random);
    // The tilt has to be set before showSimpleText, which reads the message's up direction for the
    // rise.
    self.LocalEulerAngles({0, 0, static_cast<float>(tilt)});
    self.LocalScale(engine::Vec3(0));

    m_CollectableType = i_Type;
    m_EarnAmount = i_Amount;
    m_SpawnPosition = i_Position;
    // Also needed before showSimpleText, which adds the start offset to the current position; a
    // reused message would otherwise start from where its last showing ended.
    self.Position(i_Position);

    if (data.isSimpleText())
        showSimpleText(data);

    if (engine::Text* text = m_Text.Get()) {
        if (m_IsUseTextFormat)
            text->SetText(CounterText(i_Amount, true, m_IsHideBigNumbers, m_TextFormat, *text));
        else
            text->SetText(PlusAmount(i_Amount));
    }
}

void CollectableEarnMessage::showSimpleText(const EarnMessageAnimData& i_Data) {
    const SimpleTextAnimData& anim = i_Data.SimpleTextAnimMode;
    if (engine::Image* panel = m_Panel.Get()) {
        panel->gameObject().SetActive(anim.IsShowPanel);
        if (anim.IsShowPanel)
            panel->SetColor(anim.PanelColor);
    }
    // The text and icon switch is read only when the panel is off, and it turns both on or off
    // together.
    if (!anim.IsShowPanel) {
        if (engine::Text* text = m_Text.Get())
            text->gameObject().SetActive(anim.IsShowText);
        if (engine::Image* icon = m_Icon.Get())
            icon->gameObject().SetActive(anim.IsShowText);
    }

    engine::TweenSystem* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    // A sequence left from an earlier showing would keep driving the same transform, and its
    // completion could return the object to the pool in the middle of this one.
    m_AnimSequence.Kill();
    if (!tweens)
        return;
    engine::Transform& self = transform();
    engine::CanvasGroup* group = m_CanvasGroup.Get();
    if (group)
        group->Alpha(anim.StartFade);
    self.LocalScale(engine::Vec3(anim.StartScale));
    // The start offset goes straight up in the world, unlike the rise in the phases, which follows
    // the tilt.
    self.Position(self.Position() + engine::math::kUp * anim.StartOffset);

    const engine::Object* groupObject = group ? &group->gameObject() : nullptr;
    // Without a canvas group the getter reads 1 and the setter does nothing, so the phases can be
    // built the same way.
    auto fade = [&](float i_To, float i_Duration) {
        return tweens->To<float>(
            groupObject, [group] { return group ? group->Alpha() : 1.0f; },
            [group](float a) {
                if (group)
                    group->Alpha(a);
            },
            i_To, i_Duration);
    };
    // Each phase scales, fades and rises together; the rise follows the message's own (tilted) up.
    const engine::Vec3 up = self.Up();
    engine::Sequence sequence = tweens->CreateSequence();
    auto phase = [&](float i_Duration, float i_Scale, float i_Fade, float i_Offset,
                     const OptionalEase& i_Ease) {
        const engine::Ease ease = EaseOf(i_Ease);
        // Append starts a new step after everything so far, and each Join runs beside it, so the
        // append has to come first. Durations of 0.2, 0.5 and 0.3 start the phases at 0, 0.2 and
        // 0.7 and end the message at 1.0.
        sequence.Append(tweens->Scale(self, i_Scale, i_Duration).SetEase(ease));
        sequence.Join(fade(i_Fade, i_Duration).SetEase(ease));
        // Relative moves add up from wherever the phase begins: offsets of 0.2, 0.5 and 0.3 carry
        // the message 1.0 in all along its up direction.
        sequence.Join(tweens->Move(self, up * i_Offset, i_Duration).SetRelative().SetEase(ease));
    };
    phase(anim.AppearDuration, anim.AppearScale, anim.AppearFade, anim.AppearOffset, anim.AppearEase);
    phase(anim.MoveDuration, anim.MoveScale, anim.MoveFade, anim.MoveOffset, anim.MoveEase);
    phase(anim.DisappearDuration, anim.DisappearScale, anim.DisappearFade, anim.DisappearOffset,
          anim.DisappearEase);
    sequence.SetTarget(gameObject());
    sequence.OnComplete([this] { onShowMessageComplete(); });
    m_AnimSequence = sequence;
}

void CollectableEarnMessage::onShowMessageComplete() {
    // Dropped before the object is handed back, so the next showing does not kill a sequence that
    // has already finished.
    m_AnimSequence = {};
    // With no pool to return to, the message is only hidden.
    if (PoolManager::IsInstanceNull()) {
        gameObject().SetActive(false);
        return;
    }
    PoolManager::Instance().Queue(ePoolType::CollectableEarnMessage, &gameObject());
}

} // namespace CorvaneSDKSlim::Collectable
