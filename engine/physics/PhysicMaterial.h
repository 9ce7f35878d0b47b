#pragma once
// How two touching surfaces slide and bounce. Each collider carries its own copy.
//
// When the two sides ask for different combine rules, the stronger rule wins, in the order
// Average < Minimum < Multiply < Maximum. Average is the default for both values: an author who
// gives a ball a bounciness of 0.6 sees it bounce on a platform that was never given one, which a
// multiplying rule (Bullet's own) would silently turn into 0.
namespace engine {

enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

struct PhysicMaterial {
    float bounciness = 0;  // 0 (no bounce) to 1 (no energy lost)
    float friction = 0.6f; // Coulomb friction coefficient, 0 = ice
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

// The value used for a contact between a surface with (a, ruleA) and one with (b, ruleB).
float CombineMaterialValue(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB);

} // namespace engine
