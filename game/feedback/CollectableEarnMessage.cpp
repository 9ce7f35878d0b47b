/*
 * Plays one earn message from its placement to its return to the pool. ShowMessage sets the size,
 * tilt, position, icon and text, and showSimpleText builds a sequence of three phases whose
 * completion queues the object again. The particle burst runs beside that sequence on its own
 * delayed call. Because the same object is shown many times, state left by an earlier show has to
 * be overwritten or cancelled before the new one starts. Animation settings and collectable looks
 * are looked up in the HUD configuration at each show.
 */
#include "game/feedback/CollectableEarnMessage.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "engine/content/AssetLibrary.h"
#include "engine/reflect/LoadContext.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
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
    // The longest result, "+-2147483648", has 12 characters, so 16 bytes hold any int with its
    // terminator and n is the true length.
    char buffer[16];
    const int n = std::snprintf(buffer, sizeof buffer, "+%d", i_Amount);
    return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

} // namespace

// Returns a reference into the configuration's map or to the static fallback, not a copy, so code
// that runs later must copy what it needs, as showSimpleText does for the particles.
const EarnMessageAnimData& EarnMessageData(eCollectableEarnMessageAnimType i_AnimType) {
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

const CollectableData* CollectableDataOf(eCollectableType i_Type) {
    const GameConfig* config = GameConfig::Instance();
    if (!config)
        return nullptr;
    const auto& table = config->HUD.CollectableData;
    const auto it = table.find(i_Type);
    return it == table.end() ? nullptr : &it->second;
}

int EarnParticleCount(int i_Amount, const ParticlesData& i_Data) {
    // With an ItemCost of 10 and a MaxAmount of 8, an amount of 25 gives 2.5 and so 2 particles, 3
    // gives 0.3 and is raised to 1, and 500 gives 50 and is held at 8. A cost of 0 or less skips
    // the division and gives 1.
    const float perItem = i_Data.ItemCost > 0 ? static_cast<float>(i_Amount) / i_Data.ItemCost : 1.0f;
    // Keeps the upper bound at 1 or more, since std::clamp is undefined when its bounds are
    // reversed.
    const float most = std::max(1.0f, i_Data.MaxAmount);
    return static_cast<int>(std::floor(std::clamp(perItem, 1.0f, most)));
}

// Fills just the references that are still empty, so those the layout names win over the child
// names.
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
    if (!m_EarnParticles)
        m_EarnParticles = self.FindDeepChild<engine::ParticleSystem>("Earn Particles");
}

void CollectableEarnMessage::OnLoaded(engine::LoadContext& context) {
    SetRefs();
    // The panel, the icon and the particles may be missing: their uses below test for null and
    // skip them.
    if (!m_CanvasGroup || !m_Text)
        context.Fail("an earn message needs a canvas group below it and a child \"Text\" with a Text");
}

void CollectableEarnMessage::ShowMessage(eCollectableType i_Type, int i_Amount,
                                         eCollectableEarnMessageAnimType i_AnimType,
                                         const engine::Vec3& i_Position) {
    m_AnimType = i_AnimType;
    const EarnMessageAnimData& data = EarnMessageData(i_AnimType);
    engine::Transform& self = transform();
    // The multiplier goes on the canvas group's transform, apart from the message's own scale,
    // which the phases animate, so the two multiply.
    if (engine::CanvasGroup* group = m_CanvasGroup.Get())
        group->transform().LocalScale(engine::Vec3(1) * data.SizeMultiplier);

    // A whole number of degrees in [-20, 19] about the view axis: consecutive messages fan out.
    // The tilt is drawn from the feedback's own stream so showing messages never shifts the
    // choices of play.
    std::minstd_rand& random = CollectableManager::VisualRandom();
    const int tilt = std::uniform_int_distribution<int>(-20, 19)(random);
    self.LocalEulerAngles({0, 0, static_cast<float>(tilt)});
    self.LocalScale(engine::Vec3(0));

    m_CollectableType = i_Type;
    m_EarnAmount = i_Amount;
    m_SpawnPosition = i_Position;
    // Must come before showSimpleText, which adds the start offset to the current position. The
    // tilt above must too, because the phases rise along the tilted up axis.
    self.Position(i_Position);
    applyIconSprite();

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
    if (!anim.IsShowPanel) {
        if (engine::Text* text = m_Text.Get())
            text->gameObject().SetActive(anim.IsShowText);
        if (engine::Image* icon = m_Icon.Get())
            icon->gameObject().SetActive(anim.IsShowText);
    }

    engine::TweenSystem* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    // Ends a sequence still running from an earlier show; otherwise two would drive the same
    // transform, and the old one's completion could queue the message while the new one plays.
    m_AnimSequence.Kill();
    if (!tweens)
        return;
    engine::Transform& self = transform();
    engine::CanvasGroup* group = m_CanvasGroup.Get();
    if (group)
        group->Alpha(anim.StartFade);
    self.LocalScale(engine::Vec3(anim.StartScale));
    // This offset is along world up, unlike the rises of the phases below.
    self.Position(self.Position() + engine::math::kUp * anim.StartOffset);

    // A burst still pending from an earlier show is dropped, so it can't go off during this one.
    m_ParticlesDelay.Kill(false);
    if (i_Data.IsSpawnParticles) {
        // Copied because the delayed call runs after this method has returned, when the reference
        // i_Data may no longer hold. The call also captures a Ref instead of a raw pointer, and
        // does nothing if the message is gone by then.
        const ParticlesData particles = i_Data.Particles;
        m_ParticlesDelay = tweens
                               ->DelayedCall(particles.SpawnDelay,
                                             [self = engine::Ref<CollectableEarnMessage>(this), particles] {
                                                 if (CollectableEarnMessage* message = self.Get())
                                                     message->spawnParticles(particles);
                                             })
                               .SetIgnoreTimeScale()
                               .SetTarget(gameObject());
    }

    const engine::Object* groupObject = group ? &group->gameObject() : nullptr;
    // Without a canvas group the tween still runs, reading 1 and writing nothing, so the phases
    // are built the same way.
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
    // Append places the scale after the previous phase, and the two joins start with it, so the
    // whole sequence lasts the sum of the three durations. Scale and fade are absolute end values,
    // but the move is relative to where the last phase ended: offsets of 0.5, 1 and 0.5 rise 2
    // units in all.
    auto phase = [&](float i_Duration, float i_Scale, float i_Fade, float i_Offset,
                     const OptionalEase& i_Ease) {
        const engine::Ease ease = EaseOf(i_Ease);
        sequence.Append(tweens->Scale(self, i_Scale, i_Duration).SetEase(ease));
        sequence.Join(fade(i_Fade, i_Duration).SetEase(ease));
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

// The icon shows the collectable's own sprite; without one in the configuration the authored icon
// stays. The sprite is only replaced when it changes, so a message shown again allocates nothing.
void CollectableEarnMessage::applyIconSprite() {
    engine::Image* icon = m_Icon.Get();
    const CollectableData* data = CollectableDataOf(m_CollectableType);
    if (!icon || !data || data->CollectableSprite.Empty())
        return;
    const std::shared_ptr<engine::Sprite>& current = icon->GetSprite();
    if (current && current->texture == data->CollectableSprite.path)
        return;
    // A new sprite is made instead of changing the current one's texture, because that one is held
    // through a shared pointer and others may hold it too.
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = data->CollectableSprite.path;
    icon->SetSprite(std::move(sprite));
}

// A burst of the collectable's particles at the message: material and per-axis size from the
// collectable, lifetime, speed and size drawn between the message data's pairs, a cone shape, and
// as many particles as the amount buys (at least 1, at most MaxAmount). They rise along world up.
void CollectableEarnMessage::spawnParticles(const ParticlesData& i_Data) {
    engine::ParticleSystem* system = m_EarnParticles.Get();
    if (!system)
        return;
    const CollectableData* data = CollectableDataOf(m_CollectableType);
    // If the path is empty, no library is current or the material isn't found, the renderer keeps
    // the material it has.
    if (data && !data->ParticlesMaterial.Empty())
        if (const engine::AssetLibrary* library = engine::AssetLibrary::Current())
            if (auto material = library->FindMaterial(data->ParticlesMaterial.path))
                system->RendererMaterial(std::move(material));
    std::minstd_rand& random = CollectableManager::VisualRandom();
    // Accepts the pair in either order: (3, 1) and (1, 3) both draw from 1 up to 3. Each value is
    // drawn once per burst, so the particles of one burst share their lifetime, speed and size.
    const auto between = [&](engine::Vec2 range) {
        const float lo = std::min(range.x, range.y), hi = std::max(range.x, range.y);
        return lo + (hi - lo) * std::uniform_real_distribution<float>(0, 1)(random);
    };
    engine::ParticleMainModule& main = system->Main();
    main.startLifetime = between(i_Data.ParticlesLifetime);
    main.startSpeed = between(i_Data.Speed);
    const float size = between(i_Data.ParticlesSize);
    const engine::Vec3 axes = data ? data->ParticlesSize : engine::Vec3(1);
    main.startSize3D = true;
    // The drawn size scales the collectable's proportions: axes of (1, 1, 0.5) with a size of 2
    // give (2, 2, 1).
    main.startSize = axes * size;
    engine::ParticleShapeModule& shape = system->Shape();
    shape.shapeType = engine::ParticleShapeType::Cone;
    shape.position = i_Data.SpawnParticlesOffset;
    shape.angle = i_Data.SpawnConeAngle;
    shape.radius = i_Data.SpawnConeRadius;
    engine::ParticleEmissionModule& emission = system->Emission();
    // With no continuous rate, the single burst below is the sole source, and its count is exactly
    // what the amount buys.
    emission.rateOverTime = 0;
    if (emission.bursts.empty())
        emission.bursts.push_back({});
    // Overwrites the first burst, so repeated shows don't pile up entries. It fires at time 0, as
    // the wait has already passed in the delayed call.
    emission.bursts.front() = {0, EarnParticleCount(m_EarnAmount, i_Data)};
    // The cone opens along the system's +Z: turn it to face world up.
    system->transform().Rotation(engine::Quat(engine::math::kForward, engine::math::kUp));
    // Comes last, so the burst at time 0 already uses the settings above.
    system->Play();
}

void CollectableEarnMessage::onShowMessageComplete() {
    m_AnimSequence = {};
    // If the spawn delay outlasts the three phases, the burst is cancelled here; otherwise it
    // would fire from a message already back in the pool.
    m_ParticlesDelay.Kill(false);
    // Without a pool manager the message is just hidden, so it doesn't stay in the scene after its
    // animation.
    if (PoolManager::IsInstanceNull()) {
        gameObject().SetActive(false);
        return;
    }
    PoolManager::Instance().Queue(ePoolType::CollectableEarnMessage, &gameObject());
}

} // namespace CorvaneSDKSlim::Collectable
