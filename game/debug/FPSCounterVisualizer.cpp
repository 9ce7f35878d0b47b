/*
 * Polls the debug switch and the frame-rate meter each frame instead of listening for changes, and
 * touches the scene objects only when something differs. The visualizer controls whether the
 * button and the display are active, while FPSCounterText writes the number.
 */
#include "game/debug/FPSCounterVisualizer.h"

#include <string>

#include "engine/reflect/LoadContext.h"
#include "game/config/GameConfig.h"
#include "game/debug/FPSManager.h"

namespace CorvaneSDKSlim {

void FPSCounterVisualizer::SetRefs() {
    ToggleButton = gameObject().FindDeepChild<engine::Button>("ToggleButton");
    FPSObject = gameObject().FindDeepChild("FPSObject");
}

void FPSCounterVisualizer::OnLoaded(engine::LoadContext& context) {
    SetRefs();
    if (!ToggleButton || !FPSObject)
        context.Fail("the FPS counter needs children \"ToggleButton\" with a Button and \"FPSObject\"");
}

void FPSCounterVisualizer::OnEnable() {
    // Covers an enable that comes before OnLoaded has found the children.
    if (!ToggleButton)
        SetRefs();
    if (engine::Button* b = ToggleButton.Get())
        b->OnClick.Add(this, &FPSCounterVisualizer::OnToggle);
}

void FPSCounterVisualizer::OnDisable() {
    if (engine::Button* b = ToggleButton.Get())
        b->OnClick.Remove(this, &FPSCounterVisualizer::OnToggle);
}

void FPSCounterVisualizer::OnToggle() {
    if (engine::GameObject* display = FPSObject.Get())
        display->SetActive(!display->ActiveSelf());
}

void FPSCounterVisualizer::Update() {
    const GameConfig* config = GameConfig::Instance();
    // A missing configuration counts as the switch being off.
    const bool shown = config && config->Debug.ShowFPSCounter();
    engine::Button* toggle = ToggleButton.Get();
    if (toggle && toggle->gameObject().ActiveSelf() != shown)
        toggle->gameObject().SetActive(shown);
    engine::GameObject* display = FPSObject.Get();
    // Only hiding is forced: when the switch comes on again, the display stays hidden until the
    // button is clicked.
    if (display && !shown && display->ActiveSelf())
        display->SetActive(false);
}

void FPSCounterText::Update() {
    // m_Shown starts at -1, which no reading equals, so the first update writes the text even for
    // 0.
    if (FPSManager::FPSAverageLastUpdate == m_Shown)
        return;
    m_Shown = FPSManager::FPSAverageLastUpdate;
    if (engine::Text* text = gameObject().GetComponent<engine::Text>())
        text->SetText("FPS " + std::to_string(m_Shown));
}

} // namespace CorvaneSDKSlim
