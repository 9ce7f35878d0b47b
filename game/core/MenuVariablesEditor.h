/*
 * Holds the menu settings as plain records whose in-class initializers supply the defaults, so an
 * object is usable before any configuration is applied. TextData sits inside GDPRData, which sits
 * inside MenuVariablesEditorBase, and MenuVariablesEditor extends that base with the fades and the
 * win screen's record. Each record offers a schema for its own type through a static Fields().
 */
#pragma once
// Menu screens, the extended button's press feedback and the consent screen's texts.
#include <string>

#include "game/core/ConfigSchema.h"

namespace CorvaneSDKSlim {

enum class eButtonScaleAnim : int { ScaleInOut = 0, Punch = 1 };

struct TextData {
    std::string TitleText = "We've updated our Terms";
    std::string TermsOfServiceLinkText = "Terms of Service";
    std::string PrivacyPolicyLinkText = "Privacy Policy";
    // The sentence quotes the default of AcceptButtonText, so a change to either text has to be
    // carried over to the other.
    std::string AgreeConditionText = "By tapping \"Accept\" you agree to them";
    std::string AcceptButtonText = "Accept";
    static const config::Schema<TextData>& Fields();
};

struct GDPRData {
    bool IsGDPRRequired = false;
    std::string PrivacyPolicyURL;
    std::string TermsOfServiceURL;
    TextData Text;
    static const config::Schema<GDPRData>& Fields();
};

class MenuVariablesEditorBase {
public:
    // A number or switch added here needs an initializer too, or a default-initialized object
    // would hold an indeterminate value.
    bool UseScreenSettings = false;
    bool OpenLevelFailedScreenAfterReviveScreen = false;
    float TimeToShowNoThanks = 2;
    float ShowNoThanksDuration = 1;
    Ease ShowNoThanksEase = Ease::InOutQuad;
    float RV_NeedleRotationDuration = 1.3f;
    Ease RV_NeedleRotationEase = Ease::InSine;
    float RV_ButtonBlockDuration = 3;
    bool ExtendedButtonCanDoScaleAnim = false;
    bool ExtendedButtonCanDoHaptics = false;
    eButtonScaleAnim ExtendedButtonScaleAnimType = eButtonScaleAnim::Punch;
    float ExtendedButtonPunchScale = 0.2f;
    float ExtendedButtonPunchScaleDuration = 0.25f;
    int ExtendedButtonPunchScaleVibrato = 7;
    float ExtendedButtonPunchScaleElasticity = 0.66f;
    Ease ExtendedButtonPunchScaleEaseIn = Ease::OutBack;
    Ease ExtendedButtonPunchScaleEaseOut = Ease::OutCubic;
    float TimeToAllowRevive = 10;
    CorvaneSDKSlim::GDPRData GDPR;
    static const config::Schema<MenuVariablesEditorBase>& Fields();
};

// The level-completed screen's record. The screen names it Screen_LevelCompleted::Config.
struct Screen_LevelCompleted_Config {
    float AutoCloseDelay = 0;
    static const config::Schema<Screen_LevelCompleted_Config>& Fields();
};

class MenuVariablesEditor : public MenuVariablesEditorBase {
public:
    float ScreenFadeInDuration = 0.25f;
    float ScreenFadeOutDuration = 0.15f;
    Screen_LevelCompleted_Config ScreenWinConfig;
    // Hides the base class's Fields(); the base schema is reached by naming
    // MenuVariablesEditorBase.
    static const config::Schema<MenuVariablesEditor>& Fields();
};

} // namespace CorvaneSDKSlim
