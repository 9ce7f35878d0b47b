/*
 * Turns the raw debug switches into the ones the game acts on and creates the overlays they call
 * for. Effective combines the build kind, the master switch and the single switches;
 * TemplatesToCreate picks template references from its result, and InitOnGameManagerAwakeEvent
 * puts them into the current world's scene. Switches are worked out anew at each call, but
 * overlays are created only when that hook runs.
 */
#include "game/config/DebugVariablesEditor.h"

#include "engine/content/AssetLibrary.h"
#include "engine/content/Template.h"
#include "engine/scene/World.h"

namespace CorvaneSDKSlim {

DebugVariablesEditorBase::Switches DebugVariablesEditorBase::Effective(bool developmentBuild) const {
    Switches s;
    s.DebugMode = developmentBuild && m_DebugMode;
    // Gated by s.DebugMode, not the raw field, so DebugMode must be set first: m_GodMode on with
    // m_DebugMode off gives false.
    s.GodMode = s.DebugMode && m_GodMode;
    s.EmulateLowFPS = s.DebugMode && m_EmulateLowFPS;
    s.ShowFPSCounter = s.DebugMode && m_ShowFPSCounter;
    s.ShowGameLoopButtons = s.DebugMode && m_ShowGameLoopButtons;
    s.ShowMediationTester = s.DebugMode && m_ShowMediationTester;
    s.ShowAdsDebugButtons = s.DebugMode;
    return s;
}

// The pointers refer to this record's own members, so they must not outlive it.
std::vector<const AssetRef*> DebugVariablesEditorBase::TemplatesToCreate(bool developmentBuild) const {
    const Switches s = Effective(developmentBuild);
    std::vector<const AssetRef*> out;
    if (s.ShowFPSCounter)
        out.push_back(&FPSCounterPrefab);
    if (s.ShowGameLoopButtons)
        out.push_back(&GameLoopButtonsPrefab);
    if (s.ShowMediationTester)
        out.push_back(&MediationTesterPrefab);
    if (s.DebugMode)
        out.push_back(&AdsDebugButtonsPrefab);
    // The notch diagram shows itself only on screens of the notched phones' aspect.
    if (s.DebugMode && !IphoneXDiagramPrefab.Empty())
        out.push_back(&IphoneXDiagramPrefab);
    return out;
}

// Needs a current world; without a library each listed template becomes an empty object.
void DebugVariablesEditorBase::InitOnGameManagerAwakeEvent() const {
    engine::Scene& scene = engine::World::Current()->GetScene();
    const engine::AssetLibrary* library = engine::AssetLibrary::Current();
    for (const AssetRef* t : TemplatesToCreate(IsDevelopmentBuild())) {
        if (const engine::Template* original =
                library && !t->Empty() ? library->FindTemplate(t->path) : nullptr)
            original->Instantiate(scene);
        else
            scene.CreateGameObject(t->Empty() ? std::string("Debug overlay") : t->path);
    }
}

void DebugVariablesEditorBase::OnEmulateLowFPSChange() const {
    if (!EmulateLowFPS())
        OnDefaultFPSRequested.Raise();
}

} // namespace CorvaneSDKSlim
