#pragma once
// The debug switches. The raw switches are what the configuration holds; the effective properties
// are what the game acts on, and all of them read false unless this is a development build.
#include <array>
#include <vector>

#include "engine/events/Event.h"
#include "game/config/ConfigTypes.h"

namespace CorvaneSDKSlim {

// A build setting, not a configuration value.
#ifdef BT_DEVELOPMENT
inline constexpr bool kIsDevelopmentBuild = true;
#else
inline constexpr bool kIsDevelopmentBuild = false;
#endif

class DebugVariablesEditorBase {
public:
    // This build's kind. A development build can be made to act as a shipping one (the tests of the
    // gates do); a shipping build never acts as a development one.
    static bool IsDevelopmentBuild() { return kIsDevelopmentBuild && !s_ActAsShippingBuild; }
    static void ActAsShippingBuild(bool i_Value) { s_ActAsShippingBuild = i_Value; }

    bool m_DebugMode = false;
    bool m_GodMode = false;
    bool m_EmulateLowFPS = false;
    bool m_ShowFPSCounter = false;
    bool m_ShowGameLoopButtons = false;
    bool m_ShowMediationTester = false;
    std::array<int, 2> LowFPSValues{};
    AssetRef IphoneXDiagramPrefab;
    AssetRef AdsDebugButtonsPrefab;
    AssetRef FPSCounterPrefab;
    AssetRef GameLoopButtonsPrefab;
    AssetRef MediationTesterPrefab;

    bool DebugMode() const { return Effective(IsDevelopmentBuild()).DebugMode; }
    bool GodMode() const { return Effective(IsDevelopmentBuild()).GodMode; }
    bool EmulateLowFPS() const { return Effective(IsDevelopmentBuild()).EmulateLowFPS; }
    bool ShowFPSCounter() const { return Effective(IsDevelopmentBuild()).ShowFPSCounter; }
    bool ShowGameLoopButtons() const { return Effective(IsDevelopmentBuild()).ShowGameLoopButtons; }
    void ShowGameLoopButtons(bool value) { m_ShowGameLoopButtons = value; }
    bool ShowMediationTester() const { return Effective(IsDevelopmentBuild()).ShowMediationTester; }
    void ShowMediationTester(bool value) { m_ShowMediationTester = value; }
    bool ShowAdsDebugButtons() const { return Effective(IsDevelopmentBuild()).ShowAdsDebugButtons; }

    // The effective properties for a build of the given kind; the getters above use this build's.
    struct Switches {
        bool DebugMode = false;
        bool GodMode = false;
        bool EmulateLowFPS = false;
        bool ShowFPSCounter = false;
        bool ShowGameLoopButtons = false;
        bool ShowMediationTester = false;
        bool ShowAdsDebugButtons = false;
    };
    Switches Effective(bool developmentBuild) const;

    // The debug templates the game manager's creation hook instantiates, in creation order.
    std::vector<const AssetRef*> TemplatesToCreate(bool developmentBuild) const;
    // Called by the game manager when it wakes: creates the debug overlays this build shows, each
    // from its template in the current asset library (an empty object named after a template the
    // library lacks).
    void InitOnGameManagerAwakeEvent() const;
    // Restores the normal frame rate whenever low-frame-rate emulation is off: raises
    // OnDefaultFPSRequested, which the game manager answers with SetDefaultFPS.
    void OnEmulateLowFPSChange() const;
    // The configuration sits below the game manager, so it asks through an event.
    static inline engine::Event<> OnDefaultFPSRequested;

    static inline bool s_ActAsShippingBuild = false;

    // Described for the game subclass that is read (R derives from this record).
    template <class R>
    static void Fields(engine::FieldList<R>& f);
};

class DebugVariablesEditor : public DebugVariablesEditorBase {};

} // namespace CorvaneSDKSlim
