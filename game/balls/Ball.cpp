/*
 * Runs one ball through its life: it moves along the pipe by distance, becomes ready at its queue
 * place, is launched into physics, earns on each platform it enters, and flies back to the pipe
 * when it has lain still too long. m_State decides which of these steps apply, and MakeRbKinematic
 * and the collider's trigger flag must change along with it. The queue, merging and reactions to a
 * stuck ball are driven from outside through the public methods and the static events. Settings
 * are read from the shared configuration at each use.
 */
#include "game/balls/Ball.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/AssetLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/LoadContext.h"
#include "engine/render/Contrast.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/TweenSystem.h"
#include "game/balls/BallPool.h"
#include "game/balls/BallServices.h"
#include "game/balls/BallSpawner.h"
#include "game/core/Culture.h"
#include "game/feedback/CollectableManager.h"
#include "game/storage/StorageManager.h"
#include "game/track/eLayers.h"

namespace CorvaneSDKSlim {
namespace {

using engine::Vec3;

std::shared_ptr<engine::Material> FindMaterial(const AssetRef& ref) {
    // An empty reference is a normal "nothing set" and stays silent, while a named material that
    // is not found is logged. Both give null, which UpdateBallColor takes as "keep the present
    // look".
    if (ref.Empty())
        return nullptr;
    const engine::AssetLibrary* library = engine::AssetLibrary::Current();
    auto material = library ? library->FindMaterial(ref.path) : nullptr;
    if (!material)
        engine::log::Error("Ball: no material \"{}\" in the content", ref.path);
    return material;
}

std::string ValueText(int level) {
    // 2^level, raised to at least 2; levels are small, but a damaged save must not overflow.
    if (level <= 1)
        return Culture::FormatInt(2);
    // Level 3 shows 8. 62 is the last level whose power of two fits a signed 64-bit number, so
    // higher ones are worked out as doubles.
    if (level <= 62)
        return Culture::FormatInt(1LL << level);
    return Culture::FormatNumber(std::ldexp(1.0, level), "0");
}

} // namespace

Ball_Config& Ball::m_Config() {
    return balls::BallConfig();
}

GamePlayVariablesEditor& Ball::GameplayVars() {
    return balls::GamePlay();
}

engine::Rigidbody* Ball::BallRb() const {
    return m_Rigidbody.Get();
}

// Changes the level and its number only; the colours follow when UpdateBallColor is called.
void Ball::BallLevel(int value) {
    m_ballLevel = value;
    if (engine::TextMesh* text = m_ValueText.Get())
        text->Text(ValueText(value));
}

// Looks up every part and returns one message for each fault, so OnLoaded can report them all at
// once. A missing merge particle is not reported.
std::vector<std::string> Ball::SetRefs() {
    std::vector<std::string> missing;
    engine::GameObject& self = gameObject();
    m_Rigidbody = self.GetComponent<engine::Rigidbody>();
    m_Collider = self.GetComponent<engine::SphereCollider>();
    m_MeshRenderer = self.GetComponent<engine::MeshRenderer>();
    m_trailRenderer = self.GetComponentInChildren<engine::TrailRenderer>(true);
    m_MergeParticle = self.GetComponentInChildren<engine::ParticleSystem>(true);
    m_Follower = self.GetComponentInChildren<engine::SplineFollower>(true);
    m_trailRendererNormal = self.FindDeepChild<engine::TrailRenderer>("Trail Normal");
    m_ValueRoot = self.FindDeepChild("Value Root");
    m_ValueText = m_ValueRoot ? m_ValueRoot->FindDeepChild<engine::TextMesh>("Text") : nullptr;

    if (!m_Rigidbody)
        missing.push_back("no Rigidbody on the ball");
    if (!m_Collider)
        missing.push_back("no SphereCollider on the ball");
    if (!m_MeshRenderer)
        missing.push_back("no MeshRenderer on the ball");
    if (!m_Follower)
        missing.push_back("no SplineFollower on the ball or its children");
    if (!m_trailRendererNormal)
        missing.push_back("no child \"Trail Normal\" with a TrailRenderer");
    // The fast trail is simply the first TrailRenderer found, so if "Trail Normal" comes first
    // both references name the same trail.
    if (!m_trailRenderer || m_trailRenderer == m_trailRendererNormal)
        missing.push_back("no fast trail: the first TrailRenderer must come before \"Trail Normal\"");
    if (!m_ValueRoot)
        missing.push_back("no child \"Value Root\"");
    else if (!m_ValueText)
        missing.push_back("no TextMesh \"Text\" under \"Value Root\"");
    return missing;
}

void Ball::OnLoaded(engine::LoadContext& context) {
    for (const std::string& fault : SetRefs())
        context.Fail(fault);
}

void Ball::OnEnable() {
    // Read before the configured scale is applied at the end of this method; afterwards the
    // original would be lost.
    InitialScale = transform().LocalScale();
    if (auto* collider = m_Collider.Get())
        collider->IsTrigger(true);
    m_Distance = 0;
    if (auto* follower = m_Follower.Get()) {
        follower->Follow(false);
        follower->Distance(0);
    }
    m_State = eBallState::PipePositioning;
    // The returned handle is kept because OnDisable needs it to unsubscribe; without that, each
    // re-enable would add another handler.
    if (auto* follower = m_Follower.Get())
        m_EndReached = follower->OnEndReached.Add([this](engine::SplineFollower& f) { OnEndReached(f); });
    m_GroupId = 0;
    for (engine::TrailRenderer* trail : {m_trailRenderer.Get(), m_trailRendererNormal.Get()})
        if (trail) {
            trail->Enabled(false);
            trail->Emitting(false);
        }
    transform().LocalScale(Vec3(m_Config().Scale));
}

void Ball::OnDisable() {
    StopAllRoutines();
    if (auto* follower = m_Follower.Get())
        follower->OnEndReached.Remove(m_EndReached);
    m_EndReached = {};
}

void Ball::UpdateBallColor() {
    const GamePlayVariablesEditor& vars = GameplayVars();
    std::shared_ptr<engine::Material> surface;
    std::shared_ptr<engine::Material> text;
    if (m_ballLevel <= 1) {
        surface = FindMaterial(vars.InitialMaterial);
        text = FindMaterial(vars.InitialTxt);
    } else if (!vars.BallLevelMaterial.empty()) {
        // The list starts at level 2, so level 4 uses entry 2. With only 3 entries, level 5 would
        // ask for entry 3 and gets entry 2.
        size_t index = static_cast<size_t>(m_ballLevel - 2);
        if (index >= vars.BallLevelMaterial.size()) {
            // The configuration must cover every level merging reaches; a level beyond it (a damaged
            // save, a shortened list) shows the top level's look rather than failing.
            engine::log::Error(
                "Ball: level {} has no entry in BallLevelMaterial ({} entries); showing the last",
                m_ballLevel, vars.BallLevelMaterial.size());
            index = vars.BallLevelMaterial.size() - 1;
        }
        surface = FindMaterial(vars.BallLevelMaterial[index].Ball);
        text = FindMaterial(vars.BallLevelMaterial[index].Text);
    } else {
        engine::log::Error("Ball: level {} has no entry in BallLevelMaterial (the list is empty)",
                           m_ballLevel);
    }
    if (auto* renderer = m_MeshRenderer.Get(); renderer && surface)
        renderer->SharedMaterial(surface);
    if (auto* valueText = m_ValueText.Get(); valueText && text) {
        // The outline takes the shade opposite the number's, so the number reads on any ball colour
        // and where it runs past the ball's edge.
        valueText->TextColor(text->BaseColor());
        valueText->Style().outlineColor = engine::ContrastingShade(text->BaseColor());
    }

    const engine::MeshRenderer* renderer = m_MeshRenderer.Get();
    if (!renderer || !renderer->SharedMaterial())
        return;
    // Read back from the renderer, not from the material looked up above, so the trail matches
    // what the ball shows even when that lookup found nothing.
    const engine::Color colour = renderer->SharedMaterial()->GetColor(engine::Material::kBaseColor);
    if (auto* trail = m_trailRenderer.Get()) {
        // The keys are copied and recoloured in place, which keeps their number and their
        // positions along the trail.
        std::vector<engine::GradientColorKey> colours = trail->ColorGradient().ColorKeys();
        std::vector<engine::GradientAlphaKey> alphas = trail->ColorGradient().AlphaKeys();
        for (auto& key : colours)
            key.color = colour;
        for (auto& key : alphas)
            key.alpha = colour.a;
        trail->ColorGradient(engine::Gradient(std::move(colours), std::move(alphas)));
    }
}

void Ball::MakeRbKinematic(bool i_value) {
    if (auto* body = m_Rigidbody.Get())
        body->IsKinematic(i_value);
    // A kinematic ball also has its collider switched off, so it cannot hit or trigger anything
    // while it is being moved by code.
    if (auto* collider = m_Collider.Get())
        collider->Enabled(!i_value);
}

void Ball::SetTrailActive(bool i_value) {
    // The two trails are opposites: turning the fast one on turns the normal one off, and the
    // reverse.
    if (auto* fast = m_trailRenderer.Get()) {
        fast->Enabled(i_value);
        fast->Emitting(i_value);
    }
    if (auto* normal = m_trailRendererNormal.Get()) {
        normal->Enabled(!i_value);
        normal->Emitting(!i_value);
    }
}

void Ball::SetDistance(float i_Distance, float i_Speed, float i_Reach) {
    if (!OnPipe())
        return;
    const float step = GetWorld().Time().DeltaTime() * i_Speed;
    // Moving forward stops at the target and at i_Reach, whichever is nearer, but never goes
    // backwards. From 1.0 towards 3.0 with a step of 0.2 the ball gets to 1.2, or to 1.1 if the
    // reach is 1.1, and a reach of 0.8 leaves it at 1.0. Moving back ignores the reach.
    if (m_Distance < i_Distance)
        m_Distance = std::min({m_Distance + step, i_Distance, std::max(m_Distance, i_Reach)});
    else
        m_Distance = std::max(m_Distance - step, i_Distance);
    if (auto* follower = m_Follower.Get())
        follower->Distance(m_Distance);
    if (engine::GameObject* root = m_ValueRoot.Get()) {
        engine::Transform& t = root->transform();
        // The world rotation is set first, so the turns of the pipe do not carry over to the
        // number; the local angles read next depend on it.
        t.Rotation(engine::Quat(1, 0, 0, 0));
        Vec3 euler = t.LocalEulerAngles();
        euler.x = 0;
        t.LocalEulerAngles(euler);
    }
    const float gap = m_Distance - i_Distance;
    // Squared, so the ball counts as arrived within about 0.07 of its place on either side. It
    // then snaps there once; the state check keeps this from repeating.
    if (gap * gap < 0.005f && m_State != eBallState::ReleaseReady) {
        m_State = eBallState::ReleaseReady;
        m_Distance = i_Distance;
        if (auto* follower = m_Follower.Get())
            follower->Distance(m_Distance);
    }
}

float Ball::Diameter() const {
    const engine::SphereCollider* sphere = gameObject().GetComponent<engine::SphereCollider>();
    const engine::Vec3 scale = transform().LossyScale();
    // The largest axis counts: radius 0.5 at scale 0.4 gives 0.4. Without a sphere collider the
    // scale itself is taken as the diameter.
    const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return sphere ? 2 * sphere->Radius() * largest : largest;
}

void Ball::Launch() {
    if (auto* follower = m_Follower.Get())
        follower->Follow(false);
    // Must come before the push, as a kinematic body does not respond to forces.
    MakeRbKinematic(false);
    m_State = eBallState::Physics;
    const BallSpawner* spawner = balls::CurrentSpawner();
    const engine::Transform* end = spawner ? spawner->End() : nullptr;
    // The ball is already under physics at this point, so without a pipe end it still moves freely
    // and only lacks the push.
    if (!end) {
        engine::log::Error("Ball: released without a pipe end to take the direction from");
        return;
    }
    if (auto* body = m_Rigidbody.Get())
        body->AddForce(end->Forward() * GameplayVars().InitialReleaseForce, engine::ForceMode::Impulse);
}

void Ball::SetRelease() {
    if (m_State != eBallState::ReleaseReady)
        return;
    Launch();
    const engine::TrailRenderer* fast = m_trailRenderer.Get();
    // A fast trail that is already running is left on; otherwise the normal one is switched on,
    // both having been off since OnEnable.
    if (!fast || !fast->Emitting())
        SetTrailActive(false);
}

void Ball::OnEndReached(engine::SplineFollower&) {
    // The follower never runs by itself here, so this does not fire; kept for a path that does.
    if (auto* body = m_Rigidbody.Get())
        body->Velocity(Vec3(0));
    Launch();
}

void Ball::MoveInQueue() {
    // A ball already finding its place keeps its distance; resetting it again would throw it back
    // to the start of the pipe.
    if (m_State == eBallState::PipePositioning)
        return;
    // Only a ball coming back from play loses its group; one that was still waiting in the pipe
    // keeps it.
    if (m_State == eBallState::Physics)
        m_GroupId = -1;
    m_State = eBallState::PipePositioning;
    MakeRbKinematic(true);
    m_Distance = 0;
    // Back to a trigger, as after OnEnable, until the ball next leaves a platform blocker.
    if (auto* collider = m_Collider.Get())
        collider->IsTrigger(true);
}

void Ball::TweenBackToPipe(const Vec3& i_Endpoint) {
    // Physics must let go before the tween moves the ball. The state remains Physics during the
    // flight, and MoveInQueue relies on that at the end to clear the group.
    MakeRbKinematic(true);
    GameplayVars().UnstackTween.Execute(*this, m_UnstackTween, i_Endpoint, [this] { MoveInQueue(); });
}

void Ball::LateUpdate() {
    if (m_State == eBallState::Released) {
        const engine::SplineFollower* follower = m_Follower.Get();
        const engine::SplinePath* path = follower ? follower->Path() : nullptr;
        if (path && path->Length() - follower->Distance() < 0.005f)
            OnEndReached(*m_Follower.Get());
    }
    const engine::Rigidbody* body = m_Rigidbody.Get();
    const Vec3 velocity = body ? body->Velocity() : Vec3(0);
    const GamePlayVariablesEditor& vars = GameplayVars();
    // The setting is compared with a squared speed: 0.04 means 0.2 units per second. One faster
    // frame starts the count again, and real time is used, so slow motion does not stretch it.
    if (m_State == eBallState::Physics &&
        engine::math::SqrMagnitude(velocity) < vars.MaxVelocityDifferenceToReset)
        m_CheckerTimer += GetWorld().Time().UnscaledDeltaTime();
    else
        m_CheckerTimer = 0;
    if (m_State == eBallState::Physics) {
        if (engine::GameObject* root = m_ValueRoot.Get()) {
            const engine::GameObject* parent = gameObject().Parent();
            const Vec3 axis = parent ? parent->transform().Forward() : engine::math::kForward;
            // Rolls the number with the sideways speed: at velocity.x 2 and a frame of 0.02 s the
            // angle is 0.02 * -360 = -7.2.
            root->transform().Rotate(axis, GetWorld().Time().DeltaTime() * (-180.0f * velocity.x),
                                     engine::Transform::Space::Self);
        }
    }
    // Raised in every frame while the timer stays over the limit, so listeners must cope with
    // repeats for the same ball.
    if (m_CheckerTimer > vars.BallMaxStackDuration)
        OnBallStacked.Raise(this);
}

void Ball::EarnMoney(const Vec3& i_position) {
    const std::vector<int>& amounts = GameplayVars().EarningAmount;
    if (amounts.empty()) {
        engine::log::Error("Ball: EarningAmount is empty; the configuration must set it");
        return;
    }
    const size_t n = amounts.size();
    // Level 1 takes the first amount, and levels past the end take the last: with 3 amounts, level
    // 5 uses index 2.
    const size_t index = std::min(static_cast<size_t>(std::max(m_ballLevel, 1)), n) - 1;
    const int amount = amounts[index];
    engine::TweenSystem* tweens = balls::Tweens();
    if (!tweens) {
        engine::log::Error("Ball: no tween system to credit an earning with");
        return;
    }
    // No id: a game reset within the delay kills it and the earning is lost.
    tweens
        ->DelayedCall(0.1f,
                      [amount, i_position] {
                          if (!Collectable::CollectableManager::IsInstanceNull())
                              Collectable::CollectableManager::Instance().ShowEarnMessage(
                                  eCollectableType::Coin, amount,
                                  Collectable::eCollectableEarnMessageAnimType::Default, i_position);
                          // The coins are added before OnBallEarn is raised, so listeners see the
                          // new balance. The sum stops at the type's limit instead of wrapping.
                          // The call captures only the amount and the position, so it does not
                          // depend on the ball still being there.
                          StorageManager::Instance().CoinsAmount(
                              engine::SaturatingAdd(StorageManager::Instance().CoinsAmount(), amount));
                          OnBallEarn.Raise(static_cast<float>(amount));
                      })
        .SetIgnoreTimeScale(true);
}

void Ball::ImpulseBall(const Vec3& i_direction, float i_force) {
    engine::Rigidbody* body = m_Rigidbody.Get();
    if (!body)
        return;
    // This setting too is compared with a squared speed: at 4, balls moving at up to 2 get the
    // impulse and faster ones do not, which keeps impulses from piling up.
    if (engine::math::SqrMagnitude(body->Velocity()) <= GameplayVars().BallBounceHeight)
        body->AddForce(i_direction * i_force, engine::ForceMode::Impulse);
}

void Ball::onReset() {
    BallPool& pool = BallPool::Instance();
    gameObject().SetParent(&pool.gameObject());
    BallLevel(1);
    if (auto* collider = m_Collider.Get())
        collider->IsTrigger(true);
    // Handed over last, so the pool receives a ball that is already back at level 1 and a trigger.
    pool.Queue(this);
}

void Ball::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().Layer() != LayerOf(eLayers::Platform))
        return;
    // The earning appears at the platform's position, while the hit event below carries the ball's
    // own.
    EarnMoney(other.transform().Position());
    OnBallCollided.Raise();
    OnBallHitPlatform.Raise(transform().Position(), &other.gameObject());
    balls::PlayHaptic(eHapticTypes::LightImpact);
}

void Ball::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().Layer() != LayerOf(eLayers::PlatformBlocker))
        return;
    // From here on the ball bounces on what it meets.
    if (auto* collider = m_Collider.Get())
        collider->IsTrigger(false);
}

float UnstackTweenConfig::DurationFor(float i_Distance) const {
    // JumpbackDuration divides the distance, so it acts as a speed: 6 units at 5 take 1.2 s, and 1
    // unit gives 0.2, raised to 0.35 s. Zero, negative and NaN settings avoid the division and get
    // the longest time, or the shortest for no distance.
    if (!(JumpbackDuration > 0))
        return i_Distance > 0 ? 2.0f : 0.35f;
    return std::clamp(i_Distance / JumpbackDuration, 0.35f, 2.0f);
}

void UnstackTweenConfig::Execute(Ball& i_Ball, engine::Tween& i_UnstackTween, const Vec3& i_Endpoint,
                                 std::function<void()> i_Callback) const {
    engine::TweenSystem* tweens = balls::Tweens();
    if (!tweens)
        return;
    engine::Transform& t = i_Ball.transform();
    const Vec3 p0 = t.Position();
    const float half = 0.5f;
    // The halfway point lifted by JumpVector: from (0,0,0) to (4,6,0) with a jump of (0,2,0) it is
    // (2,5,0).
    const Vec3 p1 = p0 + (i_Endpoint - p0) * half + JumpVector;
    const std::array<Vec3, 3> points{p0, p1, i_Endpoint};
    const float duration = DurationFor(glm::length(i_Endpoint - p0));
    // A second report restarts the flight from where the ball is; two flights on one ball would fight.
    i_UnstackTween.Kill();
    // The ball keeps the curve and the callback (copied into what it already holds), so each
    // callback below fits in std::function's own room.
    i_Ball.m_UnstackCurve = ScaleCurve;
    i_Ball.m_UnstackDone = std::move(i_Callback);
    Ball* ball = &i_Ball;
    i_UnstackTween = tweens->MovePath(t, points, duration, 10)
                         .SetEase(JumpEase.value_or(engine::kDefaultEase))
                         .OnUpdate([ball](float elapsed) {
                             ball->transform().LocalScale(
                                 Vec3(ball->m_UnstackCurve.Evaluate(elapsed) * Ball::m_Config().Scale));
                         })
                         .OnComplete([ball] {
                             // Taken out first: the callback may start another flight.
                             const std::function<void()> done = std::move(ball->m_UnstackDone);
                             ball->m_UnstackDone = nullptr;
                             if (done)
                                 done();
                             // The curve may end at a value other than 1, so the configured size
                             // is put back explicitly.
                             ball->transform().LocalScale(Vec3(Ball::m_Config().Scale));
                         });
}

} // namespace CorvaneSDKSlim
