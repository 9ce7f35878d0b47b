#pragma once
// One piece of the track the balls bounce down. Bought platforms pop up from zero scale and turn
// solid only once no ball is inside their overlap boxes; the player drags them by velocity, and the
// place they are released at is saved for this level. Contact with a Visibility collider dims them.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/events/Event.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/EnumNames.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {
class Collider;
class Material;
class MeshCollider;
class MeshRenderer;
class Outline;
class Rigidbody;
} // namespace engine

namespace CorvaneSDKSlim {

class BallDetector;
class GamePlayVariablesEditor;
class Level;
class Platform;
class PlatformBounce;

using OnPlatformSpawnEvent = engine::Event<Platform*>;

// Per-renderer colour overrides would go here; the renderer keeps its own material instead.
struct MaterialPropertyBlock {};

class Platform : public engine::Component {
    BT_COMPONENT(Platform)
public:
    enum class eTypes { Common };

    static constexpr float k_DimmedAlpha = 0.2f;
    static constexpr float k_DraggedMass = 20;

    engine::Ref<engine::GameObject> m_Manualcollider;
    std::vector<engine::Ref<BallDetector>> overleapBoxes;
    std::vector<engine::Ref<engine::Collider>> MoneyTriggers;
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    engine::Ref<engine::MeshCollider> m_MeshColider;
    engine::Ref<engine::Collider> m_PlatformDetector;
    std::vector<engine::Ref<engine::MeshRenderer>> m_MeshRenderers;
    float RayDistance = 0;
    engine::Ref<engine::Collider> m_collider;
    std::vector<engine::Ref<PlatformBounce>> m_PlatformBounces;
    std::vector<engine::Ref<engine::Collider>> m_PlatformBounceColliders;
    engine::Ref<engine::Outline> m_HighlightEffect;
    std::vector<engine::Ref<engine::Collider>> m_CollidersForVisibility;
    std::string m_Id;
    eTypes m_Type = eTypes::Common;
    engine::Ref<engine::Collider> m_RayCastCollider;
    std::unique_ptr<MaterialPropertyBlock> m_PropertyBlock;
    std::vector<std::shared_ptr<engine::Material>> m_Materials;
    engine::Ref<Level> m_Level;
    bool m_OffsetChecker = false;
    engine::Vec3 m_initialScale{1, 1, 1};
    engine::Vec3 m_TouchDistanceToPlatform{0, 0, 0};
    bool m_IsReady = false;
    std::vector<float> m_alphas;
    engine::Vec3 m_Offset{0, 0, 0};
    bool IsbeingDragged = false;
    engine::Vec3 Destination{0, 0, 0};
    float ForceMultiplier = 1;

    // Raised for a platform spawned by a purchase (not by a restore).
    static inline OnPlatformSpawnEvent OnPlatformIsSpawned;

    float m_TweenDuration() const;
    engine::Collider* RaycastCollider() const { return m_RayCastCollider.Get(); }
    static GamePlayVariablesEditor& GameplayVars();
    Level* m_LevelParent();
    const std::string& ID() const { return m_Id; }

    // Gathers the child references by the names the levels are authored with; assigns an id once.
    void SetRefs();
    void SpawnPlatform(bool i_PlayParticle);
    void DeactivatePlatform();
    void MakeUntouchablePlatform();
    void MakeTouchablePlatform();
    void Initialize(const engine::Vec3& i_Point);
    // How far a world point lies outside the platform's body (its detector box, the part the
    // player sees) in the plane of the track; 0 on it. Without a detector box, the distance to the
    // platform's position.
    float DistanceOutsideBody(const engine::Vec3& i_Point) const;
    void DragMove();
    void StoppedDragging();
    void MakeVisiblePlatform();
    void MakeInvisiblePlatform();
    void onZoomAnimationEnded();
    void onLevelCompleted();

    // "Platform_" + type + "_" + six digits of 0..999 + a number of 65..89.
    static std::string NewId(eTypes i_Type, int i_A, int i_B);
    static const char* TypeName(eTypes i_Type);

    void OnLoaded(engine::LoadContext& context) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // A restored platform's constraints before its place was held for the pop-up.
    std::optional<engine::RigidbodyConstraints> m_HeldConstraints;
    bool m_IsPopping = false;
    void HoldPlace(bool i_Hold);

    void PopUpPlatform(bool i_PlayParticle);
    void PopUpDone(bool i_PlayParticle);
    engine::Routine EnablePlatform();
    void PlayPlatformParticle();
    void MakeRbKinematic(bool value);
    void SetAlpha(size_t i_Index, float i_Alpha);
    void SetVisibilityColliders(bool i_Enabled);
    int OwnLevelId();

    engine::RoutineHandle m_Solidify;
    // Where a restore put the platform: its pop-up ends there, whatever pushed it meanwhile.
    std::optional<engine::Vec3> m_RestoredAt;
    // Physics steps seen, the step of the last Visibility stay, and an exit waiting for the step to
    // end: dimming switches colliders off, and each of their contacts then ends on its own while the
    // platform's other colliders are still in the zone.
    std::uint64_t m_Step = 0;
    std::uint64_t m_LastVisibilityStay = 0;
    bool m_VisibilityExitPending = false;
};

constexpr auto EnumNames(Platform::eTypes) {
    return std::array{engine::EnumName{Platform::eTypes::Common, "Common"}};
}

} // namespace CorvaneSDKSlim
