/*
 * Gathers the tunable values of the menu screens in nested records whose member initialisers are
 * the defaults. MenuVariablesEditorBase holds the shared settings and, through GDPRData and its
 * TextData, the consent texts; MenuVariablesEditor adds the screen fades and the win screen's
 * record. The records carry no logic: a static Fields describes their members to the engine's
 * field list, and other code reads the values directly.
 */
#pragma once
// Menu screens, the extended button's press feedback and the consent screen's texts.
#include <array>
#include <string>

#include "game/config/ConfigTypes.h"

namespace CorvaneSDKSlim {

enum class eButtonScaleAnim : int { ScaleInOut = 0, Punch = 1 };
// The parameter has no name because only its type matters: it selects this overload. Nothing ties
// the array to the enum, so an enumerator added above needs its own entry here to have a name.
constexpr auto EnumNames(eButtonScaleAnim) {
    using enum eButtonScaleAnim;
    return std::array{engine::EnumName{ScaleInOut, "ScaleInOut"}, engine::EnumName{Punch, "Punch"}};
}

struct TextData {
    std::string TitleText = "We've updated our Terms";
    std::string TermsOfServiceLinkText = "Terms of Service";
    std::string PrivacyPolicyLinkText = "Privacy Policy";
    // Quotes the button's caption literally; when AcceptButtonText changes, the word in quotes has
    // to change with it.
    std::string AgreeConditionText = "By tapping \"Accept\" you agree to them";
    std::string AcceptButtonText = "Accept";
    static void Fields(engine::FieldList<TextData>& f);
};

struct GDPRData {
    // ConsentRequest::IsNeeded() answers false while this is off, whatever consent is stored.
    bool IsGDPRRequired = false;
    // Unlike the texts, the two addresses have no default and stay empty until a configuration
    // fills them.
    std::string PrivacyPolicyURL;
    std::string TermsOfServiceURL;
    TextData Text;
    static void Fields(engine::FieldList<GDPRData>& f);
};

class MenuVariablesEditorBase {
public:
    bool UseScreenSettings = false;
    bool OpenLevelFailedScreenAfterReviveScreen = false;
    float TimeToShowNoThanks = 2;
    float ShowNoThanksDuration = 1;
    OptionalEase ShowNoThanksEase = Ease::InOutQuad;
    float RV_NeedleRotationDuration = 1.3f;
    OptionalEase RV_NeedleRotationEase = Ease::InSine;
    float RV_ButtonBlockDuration = 3;
    bool ExtendedButtonCanDoScaleAnim = false;
    bool ExtendedButtonCanDoHaptics = false;
    eButtonScaleAnim ExtendedButtonScaleAnimType = eButtonScaleAnim::Punch;
    float ExtendedButtonPunchScale = 0.2f;
    float ExtendedButtonPunchScaleDuration = 0.25f;
    int ExtendedButtonPunchScaleVibrato = 7;
    float ExtendedButtonPunchScaleElasticity = 0.66f;
    OptionalEase ExtendedButtonPunchScaleEaseIn = Ease::OutBack;
    OptionalEase ExtendedButtonPunchScaleEaseOut = Ease::OutCubic;
    float TimeToAllowRevive = 10;
    CorvaneSDKSlim::GDPRData GDPR;
    // Described for the game subclass that is read (R derives from this record).
    template <class R>
    static void Fields(engine::FieldList<R>& f);
};

// The level-completed screen's record. The screen names it Screen_LevelCompleted::Config.
struct Screen_LevelCompleted_Config {
    float AutoCloseDelay = 0;
    static void Fields(engine::FieldList<Screen_LevelCompleted_Config>& f);
};

class MenuVariablesEditor : public MenuVariablesEditorBase {
public:
    float ScreenFadeInDuration = 0.25f;
    float ScreenFadeOutDuration = 0.15f;
    Screen_LevelCompleted_Config ScreenWinConfig;
    // Hides the base's template of the same name, so the shared settings reach the list only
    // through what this definition adds.
    static void Fields(engine::FieldList<MenuVariablesEditor>& f);
};

} // namespace CorvaneSDKSlim
