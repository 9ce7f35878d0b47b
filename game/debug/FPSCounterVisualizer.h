#pragma once
// The FPS display and its toggle. The toggle button shows while the debug switch ShowFPSCounter is
// on and flips the display; while the toggle is hidden the display is hidden too. The display
// (FPSCounterText) writes the meter's last reading.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace CorvaneSDKSlim {

class FPSCounterVisualizer : public engine::Component {
    BT_COMPONENT(FPSCounterVisualizer)
public:
    engine::Ref<engine::Button> ToggleButton;
    engine::Ref<engine::GameObject> FPSObject;

    // Children "ToggleButton" (a Button) and "FPSObject".
    void SetRefs();
    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnToggle();
};

// Shows FPSManager::FPSAverageLastUpdate in the Text of its object, as "FPS 60".
class FPSCounterText : public engine::Component {
    BT_COMPONENT(FPSCounterText)
public:
    void Update() override;

private:
    int m_Shown = -1;
};

} // namespace CorvaneSDKSlim
