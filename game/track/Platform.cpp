/*
 * Runs one track platform through its life: it pops up, waits for balls to leave before turning
 * solid, follows the pointer while dragged, dims in visibility zones and saves its pose. SetRefs
 * gathers the parts and Awake records the normal scale and alphas. SpawnPlatform activates the
 * object, which starts the pop-up through OnEnable, and then frees the body until PopUpDone makes
 * it kinematic again. A drag goes from Initialize through repeated DragMove calls, with
 * FixedUpdate steering the body, to StoppedDragging, which saves. Poses are keyed by level id and
 * platform id and cleared when the level is completed.
 */
#include "game/track/Platform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/balls/BallDetector.h"
#include "game/camera/ZoomOutSystem.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManagerBase.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/feedback/PoolManager.h"
#include "game/storage/StorageManager.h"
#include "game/track/PlatformBounce.h"
#include "game/track/PlatformParent.h"
#include "game/track/eLayers.h"

namespace CorvaneSDKSlim {

namespace {

// Replaces the list rather than adding to it, so SetRefs can run again without doubling entries.
template <class T>
void CollectUnder(const engine::GameObject& root, std::vector<engine::Ref<T>>& out) {
    std::vector<T*> found;
    root.GetComponentsInChildren(found, true);
    out.assign(found.begin(), found.end());
}

} // namespace

float Platform::m_TweenDuration() const {
    return GameplayVars().PlatformTweenDuration;
}

GamePlayVariablesEditor& Platform::GameplayVars() {
    if (GameConfig* config = GameConfig::Instance())
        return config->GamePlay;
    // One shared set of defaults stands in when there is no configuration. The reference is
    // mutable, so a change made through it is seen by every later caller.
    static GamePlayVariablesEditor defaults;
    return defaults;
}

Level* Platform::m_LevelParent() {
    // The level is looked up once and cached. While none is found the search repeats at each call
    // and the result stays null, so callers must allow for that.
    if (!m_Level)
        m_Level = gameObject().GetComponentInParent<Level>();
    return m_Level.Get();
}

const char* Platform::TypeName(eTypes i_Type) {
    const std::string_view* name = engine::NameOf(i_Type);
    return name ? name->data() : "Common";
}

// The first number is padded to six digits and the second follows directly: 42 and 70 give
// "00004270" after the type name.
std::string Platform::NewId(eTypes i_Type, int i_A, int i_B) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06d%d", i_A, i_B);
    return std::string("Platform_") + TypeName(i_Type) + "_" + digits;
}

void Platform::SetRefs() {
    engine::GameObject& root = gameObject();
    CollectUnder(root, overleapBoxes);

    MoneyTriggers.clear();
    std::vector<engine::Collider*> colliders;
    root.GetComponentsInChildren(colliders, true);
    // Only triggers on the Platform layer count as money triggers; solid colliders and triggers on
    // other layers are passed over.
    for (engine::Collider* c : colliders)
        if (c->IsTrigger() && c->gameObject().Layer() == LayerOf(eLayers::Platform))
            MoneyTriggers.push_back(c);

    m_Rigidbody = root.GetComponent<engine::Rigidbody>();
    m_MeshColider = root.GetComponentInChildren<engine::MeshCollider>(true);
    m_collider = root.GetComponent<engine::Collider>();
    m_PlatformDetector = root.FindDeepChild<engine::Collider>("PlatformDetector");
    CollectUnder(root, m_MeshRenderers);
    CollectUnder(root, m_PlatformBounces);
    m_PlatformBounceColliders.clear();
    // One entry is added per bounce, and it is null where the bounce object has no collider, so
    // users of this list check each entry.
    for (const auto& bounce : m_PlatformBounces)
        m_PlatformBounceColliders.push_back(bounce->gameObject().GetComponent<engine::Collider>());
    m_HighlightEffect = root.GetComponent<engine::Outline>();
    if (engine::GameObject* manual = root.FindDeepChild("Manual Collider"))
        m_Manualcollider = manual;
    m_RayCastCollider = root.FindDeepChild<engine::Collider>("Raycast Collider");

    // An authored id is kept, because it is part of the key the pose is saved under; a new id
    // would no longer find the old pose. The drawn numbers run from 0 to 999 and from 65 to 89,
    // both ends included.
    if (m_Id.empty()) {
        auto& random = GetWorld().Random();
        const int a = std::uniform_int_distribution<int>(0, 999)(random);
        const int b = std::uniform_int_distribution<int>(65, 89)(random);
        m_Id = NewId(m_Type, a, b);
    }
}

void Platform::OnLoaded(engine::LoadContext&) {
    // Levels are authored as content files, so the reference set-up runs when they are read.
    SetRefs();
}

void Platform::Awake() {
    // Must be read before a pop-up starts, since PopUpPlatform sets the scale to zero and grows
    // back to this value.
    m_initialScale = transform().LocalScale();
    m_PropertyBlock = std::make_unique<MaterialPropertyBlock>();
    m_Materials.clear();
    m_alphas.clear();
    // Alpha and material are added together and a missing renderer adds neither, so one index
    // means the same material in both lists. SetAlpha and MakeVisiblePlatform depend on that.
    for (const auto& ref : m_MeshRenderers) {
        engine::MeshRenderer* renderer = ref.Get();
        if (!renderer)
            continue;
        engine::Material& own = renderer->InstanceMaterial();
        m_alphas.push_back(own.BaseColor().a);
        m_Materials.push_back(renderer->SharedMaterial());
    }
}

void Platform::OnEnable() {
    // The game's trigger handlers hear balls and visibility zones only (a ball's own handlers sit on
    // the ball). A platform is kinematic and carries triggers, so without this every box of every
    // platform it lies against would pair with its boxes in every step, heard by no one.
    if (auto* physics = GetWorld().GetSystem<engine::PhysicsWorld>())
        physics->KinematicTriggerLayers(
            engine::LayerMask::Of({LayerOf(eLayers::Ball), LayerOf(eLayers::Visibility)}));
    // Without a tween system the pop-up finishes inside this call, PopUpDone included.
    PopUpPlatform(true);
    MakeVisiblePlatform();
    GameManagerV1::GameManagerBase::OnLevelCompleted.Add(this, &Platform::onLevelCompleted);
}

void Platform::OnDisable() {
    GameManagerV1::GameManagerBase::OnLevelCompleted.Remove(this, &Platform::onLevelCompleted);
    // The pop-up's completion callback holds this platform, so the tween is ended along with it.
    if (auto* tweens = GetWorld().GetSystem<engine::TweenSystem>())
        tweens->KillTarget(transform());
    // The handle is forgotten so that the next PopUpDone does not try to stop a routine started
    // before the disabling.
    m_Solidify = {};
}

void Platform::OnDestroy() {
    // The zoom-out subscription outlives disabling on purpose (a bought platform waits for the
    // framing while it exists), but not the platform: a raise must never reach a destroyed one.
    ZoomOutSystem::OnPlatformMovingEnded.Remove(this, &Platform::onZoomAnimationEnded);
}

void Platform::PopUpPlatform(bool i_PlayParticle) {
    transform().LocalScale(engine::Vec3(0));
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!tweens) {
        transform().LocalScale(m_initialScale);
        PopUpDone(i_PlayParticle);
        return;
    }
    // Ends any earlier tween first: two scale tweens on one transform would fight, and both would
    // call PopUpDone.
    tweens->KillTarget(transform());
    m_IsPopping = true;
    tweens->Scale(transform(), m_initialScale, m_TweenDuration())
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this, i_PlayParticle] { PopUpDone(i_PlayParticle); });
}

void Platform::PopUpDone(bool i_PlayParticle) {
    // A routine still waiting from an earlier pop-up is stopped, so at most one waits to turn the
    // colliders on.
    if (m_Solidify)
        StopRoutine(m_Solidify);
    m_Solidify = StartRoutine(EnablePlatform());
    if (i_PlayParticle)
        PlayPlatformParticle();
    // The pop-up runs as a body its neighbours can push. A restored platform nudged by its pop-up's
    // overshoot (a fraction of a unit) goes back to its saved place; one dragged or put elsewhere
    // meanwhile, and a bought one, is saved where it stopped. Either way the save says where it is.
    const engine::Rigidbody* popped = m_Rigidbody.Get();
    // Has to be read before MakeRbKinematic(true) below, after which it would always be false. It
    // tells a spawned platform, whose body SpawnPlatform has freed, from one that popped up while
    // kinematic and so could not be pushed.
    const bool pushable = popped && !popped->IsKinematic();
    // If a drag is under way, the next DragMove frees the body and sets the dragged mass again.
    MakeRbKinematic(true);
    if (engine::Rigidbody* body = m_Rigidbody.Get())
        body->Mass(1);
    HoldPlace(false);
    m_IsPopping = false;
    constexpr float k_LongestNudge = 0.5f;
    // With a restored place at x = 2.0, a platform ending at 2.1 is 0.1 away and is put back; one
    // ending at 2.7 is 0.7 away and stays there.
    const bool nudged = m_RestoredAt && !IsbeingDragged &&
                        glm::distance(transform().Position(), *m_RestoredAt) < k_LongestNudge;
    if (nudged)
        transform().Position(*m_RestoredAt);
    // Forgotten after use, so a later pop-up cannot pull the platform back to an old place.
    m_RestoredAt.reset();
    // A drag in progress saves for itself in StoppedDragging. Nothing is saved once the game has
    // ended, so a late pop-up does not refill a key that onLevelCompleted has cleared.
    if (!nudged && pushable && !IsbeingDragged && !LevelManager::IsInstanceNull() &&
        !LevelManager::Instance().IsGameEnded)
        StorageManager::Instance().SavePosition(OwnLevelId(), m_Id, transform());
}

engine::Routine Platform::EnablePlatform() {
    // Waits for the boxes one after another, looking again each frame, so the platform does not
    // turn solid around a ball. The reference is tested on every pass because the box may be gone
    // by the next frame.
    for (const auto& box : overleapBoxes) {
        while (box && box->CheckIfBallInside())
            co_await engine::NextFrame();
    }
    if (engine::Collider* c = m_collider.Get())
        c->Enabled(true);
    if (engine::GameObject* manual = m_Manualcollider.Get())
        manual->SetActive(true);
    // A finished routine must not look like a waiting one to PopUpDone.
    m_Solidify = {};
}

void Platform::PlayPlatformParticle() {
    engine::GameObject* effect =
        PoolManager::Instance().Dequeue(ePoolType::PlatformParticle, transform().Position());
    if (!effect)
        return;
    if (engine::ParticleSystem* particle = effect->GetComponent<engine::ParticleSystem>())
        particle->Play(true);
}

void Platform::SpawnPlatform(bool i_PlayParticle) {
    // Activation comes first because it runs OnEnable, which starts the pop-up. The colliders are
    // switched off after it and come back through EnablePlatform.
    gameObject().SetActive(true);
    if (engine::Collider* c = m_collider.Get())
        c->Enabled(false);
    if (engine::GameObject* manual = m_Manualcollider.Get())
        manual->SetActive(false);
    // The flag separates a new platform from a restored one. A new one is not ready, and so
    // ignores visibility zones, until the zoom-out ends or a drag starts; a restored one is ready
    // at once.
    if (i_PlayParticle) {
        m_IsReady = false;
        // Removing before adding keeps a single subscription when the same platform is spawned
        // again.
        ZoomOutSystem::OnPlatformMovingEnded.Remove(this, &Platform::onZoomAnimationEnded);
        ZoomOutSystem::OnPlatformMovingEnded.Add(this, &Platform::onZoomAnimationEnded);
        OnPlatformIsSpawned.Raise(this);
    } else {
        m_IsReady = true;
    }
    if (engine::Rigidbody* body = m_Rigidbody.Get())
        body->Mass(1);
    if (i_PlayParticle)
        m_RestoredAt.reset();
    else
        m_RestoredAt = transform().Position();
    // Frees the body for the pop-up; PopUpDone makes it kinematic again.
    MakeRbKinematic(false);
    // A restored platform stands where the player let it go. It pops up as a free body, and its
    // growing collider (the pop-up overshoots its size) was pushed off a wall it had been dragged
    // against: it came back a few pixels away. Its place is held until the pop-up ends (or a drag
    // takes it).
    if (!i_PlayParticle && m_IsPopping)
        HoldPlace(true);
}

// m_HeldConstraints doubles as the "is held" flag. A second hold does nothing, so the frozen state
// is never recorded as the original one, and a release without a hold is harmless. Only X and Y
// are frozen; the other constraints stay as they were.
void Platform::HoldPlace(bool i_Hold) {
    engine::Rigidbody* body = m_Rigidbody.Get();
    if (!body)
        return;
    if (i_Hold && !m_HeldConstraints) {
        m_HeldConstraints = body->Constraints();
        body->Constraints(*m_HeldConstraints | engine::RigidbodyConstraints::FreezePositionX |
                          engine::RigidbodyConstraints::FreezePositionY);
    } else if (!i_Hold && m_HeldConstraints) {
        body->Constraints(*m_HeldConstraints);
        m_HeldConstraints.reset();
    }
}

void Platform::MakeRbKinematic(bool value) {
    // The mesh is convex just while the body is free, since physics engines commonly do not
    // support concave meshes on dynamic bodies. A kinematic platform gets its exact shape back.
    if (engine::MeshCollider* mesh = m_MeshColider.Get())
        mesh->Convex(!value);
    if (engine::Rigidbody* body = m_Rigidbody.Get())
        body->IsKinematic(value);
}

void Platform::DeactivatePlatform() {
    if (engine::Collider* c = m_collider.Get())
        c->Enabled(false);
    if (engine::GameObject* manual = m_Manualcollider.Get())
        manual->SetActive(false);
    // The zero scale is not lasting: the next pop-up grows to m_initialScale, not to the scale
    // found here.
    transform().LocalScale(engine::Vec3(0));
    gameObject().SetActive(false);
}

void Platform::MakeUntouchablePlatform() {
    // A trigger reports overlaps without blocking, so the detector stops pushing against other
    // bodies.
    if (engine::Collider* c = m_PlatformDetector.Get())
        c->IsTrigger(true);
}

void Platform::MakeTouchablePlatform() {
    if (engine::Collider* c = m_PlatformDetector.Get())
        c->IsTrigger(false);
}

// The index must be below m_Materials.size(); it is not checked here, the loops that call this
// keep to it. Only the alpha changes, the colour stays.
void Platform::SetAlpha(size_t i_Index, float i_Alpha) {
    engine::Material& m = *m_Materials[i_Index];
    engine::Color c = m.BaseColor();
    c.a = i_Alpha;
    m.BaseColor(c);
}

// Switches three groups together: the ball detector objects, the bounce colliders and the extra
// colliders listed for visibility. A dimmed platform therefore stops taking part in these contacts
// as well as fading.
void Platform::SetVisibilityColliders(bool i_Enabled) {
    for (const auto& box : overleapBoxes)
        if (BallDetector* detector = box.Get())
            detector->gameObject().SetActive(i_Enabled);
    for (const auto& ref : m_PlatformBounceColliders)
        if (engine::Collider* c = ref.Get())
            c->Enabled(i_Enabled);
    for (const auto& ref : m_CollidersForVisibility)
        if (engine::Collider* c = ref.Get())
            c->Enabled(i_Enabled);
}

void Platform::MakeInvisiblePlatform() {
    // Set at once rather than through a zero-length fade: a fade lands at the next tween update
    // and could overwrite a restore made later in the same frame.
    for (size_t i = 0; i < m_Materials.size(); ++i)
        SetAlpha(i, k_DimmedAlpha);
    SetVisibilityColliders(false);
}

void Platform::MakeVisiblePlatform() {
    // Each material returns to its own recorded alpha, so one authored at 0.8 goes back to 0.8 and
    // not to 1.
    for (size_t i = 0; i < m_Materials.size() && i < m_alphas.size(); ++i)
        SetAlpha(i, m_alphas[i]);
    SetVisibilityColliders(true);
}

void Platform::OnTriggerStay(engine::Collider& other) {
    if (m_IsReady && other.gameObject().Layer() == LayerOf(eLayers::Visibility)) {
        // Stamps the current step so that FixedUpdate can tell whether some zone still held the
        // platform when another one was left.
        m_LastVisibilityStay = m_Step;
        MakeInvisiblePlatform();
    }
}

void Platform::OnTriggerExit(engine::Collider& other) {
    // Restored once the step's contacts are all in: only when no Visibility contact stayed.
    if (m_IsReady && other.gameObject().Layer() == LayerOf(eLayers::Visibility))
        m_VisibilityExitPending = true;
}

void Platform::onZoomAnimationEnded() {
    m_IsReady = true;
}

void Platform::Initialize(const engine::Vec3& i_Point) {
    // Keeps the gap between the body and the grabbed point, so the platform does not jump to the
    // pointer. A body at x = 5 grabbed at 4 gives an offset of 1, and moving the pointer to 7 aims
    // at 8. The point's z is not used.
    const engine::Vec3 body = m_Rigidbody ? m_Rigidbody->transform().Position() : transform().Position();
    m_Offset = {body.x - i_Point.x, body.y - i_Point.y, body.z - transform().Position().z};
}

// Gives 0 for a point inside the box, looking at X and Y only. Without a box detector it falls
// back to the distance from the platform's centre, which is above 0 even on the platform itself.
float Platform::DistanceOutsideBody(const engine::Vec3& i_Point) const {
    const auto* box = dynamic_cast<const engine::BoxCollider*>(m_PlatformDetector.Get());
    if (!box) {
        const engine::Vec3 d = i_Point - transform().Position();
        return std::hypot(d.x, d.y);
    }
    // In the box's own frame, then back to world units along the track plane.
    const engine::Vec3 local = box->transform().InverseTransformPoint(i_Point) - box->Centre();
    const engine::Vec3 half = box->Size() * 0.5f;
    const engine::Vec3 scale = box->transform().LossyScale();
    // With a half width of 2, a scale of 1.5 and a local x of 3, the point lies (3 - 2) * 1.5 =
    // 1.5 units outside. The absolute scale keeps the result positive for a mirrored box.
    const float dx = std::max(std::fabs(local.x) - half.x, 0.0f) * std::fabs(scale.x);
    const float dy = std::max(std::fabs(local.y) - half.y, 0.0f) * std::fabs(scale.y);
    return std::hypot(dx, dy);
}

void Platform::DragMove() {
    // A drag makes the platform react to visibility zones at once, even if the zoom-out has not
    // ended.
    m_IsReady = true;
    engine::Vec3 world = transform().Position();
    auto* input = GetWorld().GetSystem<engine::InputSystem>();
    if (engine::Camera* camera = engine::Camera::Main(GetWorld()); camera && input) {
        const engine::Vec2 pointer = input->PointerPosition();
        world = camera->ScreenToWorldPoint({pointer.x, pointer.y, GameplayVars().zOffset});
    }
    // The hold of a restored platform freezes X and Y, so it must go before the body can follow
    // the pointer.
    HoldPlace(false);
    if (engine::Rigidbody* body = m_Rigidbody.Get()) {
        if (body->IsKinematic())
            MakeRbKinematic(false);
        body->Mass(k_DraggedMass);
    }
    const float z = transform().Position().z;
    // X and Y come from the pointer, while the depth comes from the platform, so a drag stays in
    // its own plane.
    Destination = {world.x + m_Offset.x, world.y + m_Offset.y, z + m_Offset.z};
    // Clamped after the offset is added, so the limit applies to the platform's position and not
    // to the pointer. Without a level or a platform parent there is no limit.
    if (Level* level = m_LevelParent())
        if (PlatformParent* set = level->LevelPlatformParent())
            Destination = set->ClampToDragArea(Destination);
    if (!IsbeingDragged) {
        if (engine::Outline* outline = m_HighlightEffect.Get())
            outline->Enabled(true);
        IsbeingDragged = true;
    }
}

void Platform::FixedUpdate() {
    // The contacts of the previous step have all been delivered by now.
    if (m_VisibilityExitPending) {
        m_VisibilityExitPending = false;
        // Compared before m_Step advances: if the contacts came in step 7, a stay stamped 7 keeps
        // the platform dimmed although another zone was left. An older stamp means no zone held
        // it, and it is restored.
        if (m_LastVisibilityStay != m_Step)
            MakeVisiblePlatform();
    }
    ++m_Step;
    if (!IsbeingDragged)
        return;
    engine::Rigidbody* body = m_Rigidbody.Get();
    if (!body)
        return;
    const engine::Vec3 d = Destination - body->transform().Position();
    const float length = glm::length(d);
    // A body already at its destination has no direction; dividing by a length of about zero would
    // give it an invalid velocity.
    const engine::Vec3 direction = length < 1e-5f ? engine::Vec3(0) : d / length;
    const float gain = GetWorld().Time().FixedUnscaledDeltaTime() * GameplayVars().PlatfoemDragSpeed;
    const float cap = GameplayVars().PlatformDragMaxSpeed;
    // Speed grows with distance, so the platform slows as it arrives. With a gain of 10 and a
    // distance of 3 it is 30, which a cap of 20 lowers to 20; a cap of 0 or less means no limit.
    const float speed = cap > 0 ? std::min(length * gain, cap) : length * gain;
    body->Velocity(direction * speed);
}

void Platform::StoppedDragging() {
    // Cleared first, so FixedUpdate no longer sets a velocity on the body that is made kinematic
    // next.
    IsbeingDragged = false;
    MakeRbKinematic(true);
    if (engine::Rigidbody* body = m_Rigidbody.Get())
        body->Mass(1);
    ForceMultiplier = 1;
    if (engine::Outline* outline = m_HighlightEffect.Get())
        outline->Enabled(false);
    m_OffsetChecker = false;
    StorageManager::Instance().SavePosition(OwnLevelId(), m_Id, transform());
}

// Runs only while the platform is enabled, as OnDisable unsubscribes it, and clears this
// platform's pose alone.
void Platform::onLevelCompleted() {
    StorageManager::Instance().ClearPlatform(OwnLevelId(), m_Id);
}

// Saving and clearing both take the level id from here, so they always address the same key.
int Platform::OwnLevelId() {
    return LevelManager::Instance().GetLevelId(m_LevelParent());
}

} // namespace CorvaneSDKSlim
