#pragma once
// A box zone on a platform that holds the platform open while balls are inside it: the platform
// asks once per frame until no ball is left, and only then becomes solid. The zone's child
// colliders start switched off and come on once it is clear.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Collider;
}

namespace CorvaneSDKSlim {

class BallDetector : public engine::Component {
    BT_COMPONENT(BallDetector)
public:
    std::vector<engine::Ref<engine::Collider>> m_Colliders;

    // Whether a collider on the BallLayer layers is inside the box at the detector (its rotation,
    // half its world scale); when none is, the zone's colliders come on.
    bool CheckIfBallInside();
    void EnableColliders(bool i_value);
    // The colliders of the zone's children.
    void SetRefs();

    void OnLoaded(engine::LoadContext& context) override;
};

} // namespace CorvaneSDKSlim
