#pragma once
// A debug overlay shown only on screens of one aspect ratio (height over width, to two decimals):
// the layout of the notched phone family, drawn over the game to check panels against it.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Canvas;
}

namespace CorvaneSDKSlim {

class IphoneXDiagram : public engine::Component {
    BT_COMPONENT(IphoneXDiagram)
public:
    engine::Ref<engine::Canvas> Canvas;
    float IphoneXAspectRatio = 2.165333f;

    void Awake() override;
    void Update() override;
};

} // namespace CorvaneSDKSlim
