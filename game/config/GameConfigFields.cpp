// The field descriptions of GameConfig's records: each field once, with the domain it must lie in.
#include "game/config/GameConfig.h"

namespace CorvaneSDKSlim {
namespace {

// Returns the fault text for a pair whose first value exceeds its second, and no text for a good
// pair. Equal values pass: [2, 5] and [5, 5] are accepted, while [5, 2] gives a message that names
// both numbers.
std::string Ordered(const Vec2& v) {
    if (v.x <= v.y)
        return {};
    return "expected [lower, upper] with lower <= upper, found [" + engine::WriteValue(v.x).dump() + ", " +
           engine::WriteValue(v.y).dump() + "]";
}

// The merge flight has no defaults in code, so its record must name every field.
bool EveryMergeFieldGiven(const engine::RecordValues&, const engine::json::Cursor& at) {
    // Looks at the JSON node instead of the values read, because once a record is filled in, a
    // field left at its constructed value can't be told from one the file gave.
    bool ok = true;
    // The names come from MergeFlightConfig::Fields itself, so a field added there becomes
    // required here without a second list to maintain.
    for (const auto& field : engine::FieldCodec<MergeFlightConfig>::Fields().All()) {
        // Tests only that the key is present; whether its value suits the field is not decided
        // here.
        if (at.Node().contains(field->Name()))
            continue;
        at.Fail("missing field \"" + field->Name() + "\" of MergeTween; the merge flight has no defaults");
        // Carries on after a miss, so one load reports all the missing fields together: a record
        // lacking FlyInEase and FlyOutPower gives two faults.
        ok = false;
    }
    return ok;
}

} // namespace

// Times may be 0 but not negative. LoopCount alone may go below zero, and no further than -1: -1
// and 0 pass, -2 is refused.
void TweenData::Fields(engine::FieldList<TweenData>& f) {
    f.Add("Delay", &TweenData::Delay).AtLeast(0);
    f.Add("Duration", &TweenData::Duration).AtLeast(0);
    f.Add("Ease", &TweenData::Ease);
    f.Add("LoopCount", &TweenData::LoopCount).AtLeast(-1);
}

template <class R>
void DebugVariablesEditorBase::Fields(engine::FieldList<R>& f) {
    // The raw switches are read as the file has them, in any kind of build. The gating happens
    // later in Effective, so a file with m_GodMode on loads without a fault and still has no
    // effect in a shipping build.
    f.Add("m_DebugMode", &R::m_DebugMode);
    f.Add("m_GodMode", &R::m_GodMode);
    f.Add("m_EmulateLowFPS", &R::m_EmulateLowFPS);
    f.Add("m_ShowFPSCounter", &R::m_ShowFPSCounter);
    f.Add("m_ShowGameLoopButtons", &R::m_ShowGameLoopButtons);
    f.Add("m_ShowMediationTester", &R::m_ShowMediationTester);
    // A fixed array of two integers with no bound on either.
    f.Add("LowFPSValues", &R::LowFPSValues);
    f.Add("IphoneXDiagramPrefab", &R::IphoneXDiagramPrefab);
    f.Add("AdsDebugButtonsPrefab", &R::AdsDebugButtonsPrefab);
    f.Add("FPSCounterPrefab", &R::FPSCounterPrefab);
    f.Add("GameLoopButtonsPrefab", &R::GameLoopButtonsPrefab);
    f.Add("MediationTesterPrefab", &R::MediationTesterPrefab);
}
// The records read through their empty game subclass.
template void DebugVariablesEditorBase::Fields(engine::FieldList<DebugVariablesEditor>&);

// The sizes may be 0 but not negative; the three flags are independent of each other as far as
// loading goes.
void JoystickData::Fields(engine::FieldList<JoystickData>& f) {
    using R = JoystickData;
    f.Add("IsShowVisuals", &R::IsShowVisuals);
    f.Add("IsStatic", &R::IsStatic);
    f.Add("IsResetDirection", &R::IsResetDirection);
    f.Add("Radius", &R::Radius).AtLeast(0);
    f.Add("HandleRadiusMultiplier", &R::HandleRadiusMultiplier).AtLeast(0);
}

// R is the subclass being read, so the list is typed for that subclass although the members are
// declared in the base. The body lives in this source file, which means other source files can use
// it only for an R instantiated here.
template <class R>
void InputVariablesEditorBase::Fields(engine::FieldList<R>& f) {
    f.Add("DragSensitivity", &R::DragSensitivity);
    f.Add("IsUseJoystick", &R::IsUseJoystick);
    f.Add("Joystick", &R::Joystick);
    f.Add("CalculateMultiTouch", &R::CalculateMultiTouch);
}
// Emits the code for the one subclass that adds no Fields of its own. The menu, camera and
// top-level bases need no such line, since the Fields of their derived records call them further
// down and instantiate them that way.
template void InputVariablesEditorBase::Fields(engine::FieldList<InputVariablesEditor>&);

void BallMaterials::Fields(engine::FieldList<BallMaterials>& f) {
    f.Add("Ball", &BallMaterials::Ball);
    f.Add("Text", &BallMaterials::Text);
}

void UnstackTweenConfig::Fields(engine::FieldList<UnstackTweenConfig>& f) {
    using R = UnstackTweenConfig;
    // The jump is a free vector, so negative parts are accepted; only its duration has a lower
    // bound.
    f.Add("JumpVector", &R::JumpVector);
    f.Add("JumpbackDuration", &R::JumpbackDuration).AtLeast(0);
    f.Add("JumpEase", &R::JumpEase);
    f.Add("ScaleCurve", &R::ScaleCurve);
}

// Adding a line here makes the field mandatory in the configuration, because EveryMergeFieldGiven
// walks this list. A new field therefore has to go into the content file in the same change, or
// loading reports it as missing.
void MergeFlightConfig::Fields(engine::FieldList<MergeFlightConfig>& f) {
    using R = MergeFlightConfig;
    f.Add("FlyInDuration", &R::FlyInDuration).AtLeast(0);
    f.Add("FlyInEase", &R::FlyInEase);
    f.Add("FlyInScale", &R::FlyInScale);
    f.Add("FlyOutDuration", &R::FlyOutDuration).AtLeast(0);
    f.Add("FlyOutPower", &R::FlyOutPower);
    f.Add("FlyOutScale", &R::FlyOutScale);
    f.Add("FlyOutEase", &R::FlyOutEase);
    f.Add("FlyInRotateVector", &R::FlyInRotateVector);
    f.Add("FlyInRotateDuration", &R::FlyInRotateDuration).AtLeast(0);
    f.Add("MergePunchValue", &R::MergePunchValue);
    f.Add("MergePunchDuration", &R::MergePunchDuration).AtLeast(0);
    f.Add("MergePunchVibration", &R::MergePunchVibration).AtLeast(0);
    // Elasticity is a share between 0 and 1, unlike the vibration above it, which has a lower
    // bound only.
    f.Add("MergePunchElasticity", &R::MergePunchElasticity).Range(0, 1);
    f.Add("NewBallPunchScale", &R::NewBallPunchScale);
    f.Add("NewBallPunchDuration", &R::NewBallPunchDuration).AtLeast(0);
    f.Add("NewBallPunchVibration", &R::NewBallPunchVibration).AtLeast(0);
    f.Add("NewBallPunchElasticity", &R::NewBallPunchElasticity).Range(0, 1);
    f.Add("NewBallRotateDuration", &R::NewBallRotateDuration).AtLeast(0);
    f.Add("NewBallRotateEase", &R::NewBallRotateEase);
    f.Add("NewBallRotateVector", &R::NewBallRotateVector);
}

// The quoted names are the keys of the content file and are not tied to the member names by the
// compiler. Renaming a member leaves existing files readable; changing a quoted key means that
// files written with the old one no longer set the field.
void GamePlayVariablesEditor::Fields(engine::FieldList<GamePlayVariablesEditor>& f) {
    using R = GamePlayVariablesEditor;
    f.Add("BallBounceHeight", &R::BallBounceHeight).AtLeast(0);
    f.Add("BallTweenSpeed", &R::BallTweenSpeed).AtLeast(0);
    f.Add("MinDistance", &R::MinDistance).AtLeast(0);
    f.Add("BallFrameInterval", &R::BallFrameInterval).AtLeast(0);
    f.Add("InitialMaterial", &R::InitialMaterial);
    f.Add("InitialTxt", &R::InitialTxt);
    f.Add("BallLevelMaterial", &R::BallLevelMaterial);
    f.Add("BallLayer", &R::BallLayer);
    f.Add("IsBallIntercollision", &R::IsBallIntercollision);
    f.Add("MinBallVelocity", &R::MinBallVelocity).AtLeast(0);
    // Strictly positive, where the neighbouring distances and times may be 0, so code that reads a
    // loaded value can divide by it.
    f.Add("BallDistanceInPiper", &R::BallDistanceInPiper).Above(0);
    f.Add("BallMoveInPipe", &R::BallMoveInPipe).AtLeast(0);
    f.Add("SpawnInterval", &R::SpawnInterval).AtLeast(0);
    f.Add("DelayInterval", &R::DelayInterval).AtLeast(0);
    f.Add("InitialReleaseForce", &R::InitialReleaseForce);
    f.Add("BallCountControl", &R::BallCountControl);
    f.Add("BallMoveInPipeReleaseRange", &R::BallMoveInPipeReleaseRange);
    f.Add("BallReleaseIntervalRange", &R::BallReleaseIntervalRange);
    f.Add("UnstackTween", &R::UnstackTween);
    // This check takes the record's values and its place in the JSON, where Ordered takes just a
    // value, because it has to see which keys were written. UnstackTween has no such check, so
    // fields left out of it keep their constructed values.
    f.Add("MergeTween", &R::MergeTween).Check(EveryMergeFieldGiven);
    f.Add("BallMaxStackDuration", &R::BallMaxStackDuration).AtLeast(0);
    f.Add("MaxVelocityDifferenceToReset", &R::MaxVelocityDifferenceToReset).AtLeast(0);
    f.Add("PlatformDragOffset", &R::PlatformDragOffset);
    f.Add("zOffset", &R::zOffset);
    f.Add("PlatfoemDragSpeed", &R::PlatfoemDragSpeed).AtLeast(0);
    f.Add("PlatformDragMaxSpeed", &R::PlatformDragMaxSpeed).AtLeast(0);
    f.Add("platformForceCull", &R::platformForceCull);
    f.Add("PlatformLayer", &R::PlatformLayer);
    f.Add("StartDragDistance", &R::StartDragDistance).AtLeast(0);
    // No lower bound, so a negative speed is accepted.
    f.Add("CameraRotationSpeed", &R::CameraRotationSpeed);
    f.Add("InputDelayForHandPointerActivation", &R::InputDelayForHandPointerActivation).AtLeast(0);
    f.Add("TapVfxPosOffset", &R::TapVfxPosOffset);
    f.Add("PlatformTweenDuration", &R::PlatformTweenDuration).AtLeast(0);
    f.Add("BallMergeDuration", &R::BallMergeDuration).AtLeast(0);
    // The lowest accepted value is 1, not 0: a file with 0.5 is refused.
    f.Add("MaxSpeed", &R::MaxSpeed).AtLeast(1);
    f.Add("SpeedIncreasingrate", &R::SpeedIncreasingrate).AtLeast(0);
    f.Add("SpeedDuration", &R::SpeedDuration).AtLeast(0);
    f.Add("InitialAddBallPrice", &R::InitialAddBallPrice).AtLeast(0);
    // Two rules apply to the list: it needs at least one entry, and no entry may be negative. So
    // [] is refused, [0] passes, and [2, -1] fails because of its second entry.
    f.Add("AddBallCostIncreaseRate", &R::AddBallCostIncreaseRate).NonEmpty().EachAtLeast(0);
    // The price curves carry no bounds of their own, so loading checks the starting prices and
    // rates but not the values a curve yields.
    f.Add("AddBallPriceCurve", &R::AddBallPriceCurve);
    f.Add("InitialPlatformPrice", &R::InitialPlatformPrice).AtLeast(0);
    f.Add("PlatformCostIncreaseRate", &R::PlatformCostIncreaseRate).NonEmpty().EachAtLeast(0);
    f.Add("PlatformPriceCurve", &R::PlatformPriceCurve);
    f.Add("EarningAmount", &R::EarningAmount).NonEmpty().EachAtLeast(0);
    f.Add("InitialMergePrice", &R::InitialMergePrice).AtLeast(0);
    f.Add("IncrementMergePrice", &R::IncrementMergePrice).AtLeast(0);
    // Has the rule on entries but not the one on length, so an empty list loads here and code that
    // indexes it can't count on a first entry.
    f.Add("MergeCostIncreaseRate", &R::MergeCostIncreaseRate).EachAtLeast(0);
    f.Add("MergePriceCurve", &R::MergePriceCurve);
    f.Add("NextTrackInitialCost", &R::NextTrackInitialCost).AtLeast(0);
    f.Add("NextTrackIncrement", &R::NextTrackIncrement).AtLeast(0);
}

void LevelsVariablesEditor::Fields(engine::FieldList<LevelsVariablesEditor>& f) {
    // An empty list is refused, so a list that was read from the file has a first level to start
    // from.
    f.Add("Levels", &LevelsVariablesEditor::Levels).NonEmpty();
    f.Add("CycleLevels", &LevelsVariablesEditor::CycleLevels);
}

void Ball_Config::Fields(engine::FieldList<Ball_Config>& f) {
    // Zero is refused along with negative values, since a ball scaled to nothing would have no
    // size.
    f.Add("Scale", &Ball_Config::Scale).Above(0);
}

void PlayerVariablesEditor::Fields(engine::FieldList<PlayerVariablesEditor>& f) {
    // A nested record, read through Ball_Config::Fields: the scale is found under Player, then
    // BallConfig, then Scale.
    f.Add("BallConfig", &PlayerVariablesEditor::BallConfig);
}

void TextData::Fields(engine::FieldList<TextData>& f) {
    using R = TextData;
    f.Add("TitleText", &R::TitleText);
    f.Add("TermsOfServiceLinkText", &R::TermsOfServiceLinkText);
    f.Add("PrivacyPolicyLinkText", &R::PrivacyPolicyLinkText);
    f.Add("AgreeConditionText", &R::AgreeConditionText);
    f.Add("AcceptButtonText", &R::AcceptButtonText);
}

void GDPRData::Fields(engine::FieldList<GDPRData>& f) {
    using R = GDPRData;
    f.Add("IsGDPRRequired", &R::IsGDPRRequired);
    // Both addresses are taken as they are written; loading does not check their form.
    f.Add("PrivacyPolicyURL", &R::PrivacyPolicyURL);
    f.Add("TermsOfServiceURL", &R::TermsOfServiceURL);
    f.Add("Text", &R::Text);
}

template <class R>
void MenuVariablesEditorBase::Fields(engine::FieldList<R>& f) {
    f.Add("UseScreenSettings", &R::UseScreenSettings);
    f.Add("OpenLevelFailedScreenAfterReviveScreen", &R::OpenLevelFailedScreenAfterReviveScreen);
    f.Add("TimeToShowNoThanks", &R::TimeToShowNoThanks).AtLeast(0);
    f.Add("ShowNoThanksDuration", &R::ShowNoThanksDuration).AtLeast(0);
    f.Add("ShowNoThanksEase", &R::ShowNoThanksEase);
    f.Add("RV_NeedleRotationDuration", &R::RV_NeedleRotationDuration).AtLeast(0);
    f.Add("RV_NeedleRotationEase", &R::RV_NeedleRotationEase);
    f.Add("RV_ButtonBlockDuration", &R::RV_ButtonBlockDuration).AtLeast(0);
    f.Add("ExtendedButtonCanDoScaleAnim", &R::ExtendedButtonCanDoScaleAnim);
    f.Add("ExtendedButtonCanDoHaptics", &R::ExtendedButtonCanDoHaptics);
    f.Add("ExtendedButtonScaleAnimType", &R::ExtendedButtonScaleAnimType);
    f.Add("ExtendedButtonPunchScale", &R::ExtendedButtonPunchScale);
    f.Add("ExtendedButtonPunchScaleDuration", &R::ExtendedButtonPunchScaleDuration).AtLeast(0);
    f.Add("ExtendedButtonPunchScaleVibrato", &R::ExtendedButtonPunchScaleVibrato).AtLeast(0);
    f.Add("ExtendedButtonPunchScaleElasticity", &R::ExtendedButtonPunchScaleElasticity);
    f.Add("ExtendedButtonPunchScaleEaseIn", &R::ExtendedButtonPunchScaleEaseIn);
    f.Add("ExtendedButtonPunchScaleEaseOut", &R::ExtendedButtonPunchScaleEaseOut);
    f.Add("TimeToAllowRevive", &R::TimeToAllowRevive).AtLeast(0);
    f.Add("GDPR", &R::GDPR);
}

void Screen_LevelCompleted_Config::Fields(engine::FieldList<Screen_LevelCompleted_Config>& f) {
    f.Add("AutoCloseDelay", &Screen_LevelCompleted_Config::AutoCloseDelay).AtLeast(0);
}

void MenuVariablesEditor::Fields(engine::FieldList<MenuVariablesEditor>& f) {
    using R = MenuVariablesEditor;
    // Called with this record's own list, so R becomes MenuVariablesEditor and the base's fields
    // land beside the ones below. In the file they form one flat section, with no inner object for
    // the base; a key must therefore not be used in both.
    MenuVariablesEditorBase::Fields(f);
    f.Add("ScreenFadeInDuration", &R::ScreenFadeInDuration).AtLeast(0);
    f.Add("ScreenFadeOutDuration", &R::ScreenFadeOutDuration).AtLeast(0);
    f.Add("ScreenWinConfig", &R::ScreenWinConfig);
}

void CameraZoomData::Fields(engine::FieldList<CameraZoomData>& f) {
    f.Add("Sensitivity", &CameraZoomData::Sensitivity);
    // The order is checked on the pair as a whole, since each number alone may be anything: the
    // dolly's default of -5 to 5 is as valid as 25 to 90.
    f.Add("Limits", &CameraZoomData::Limits).Check(Ordered);
}

void CameraManager_Config::Fields(engine::FieldList<CameraManager_Config>& f) {
    using R = CameraManager_Config;
    f.Add("StartXTarget", &R::StartXTarget);
    // Durations of 0 are accepted. The targets on either side have no bound, as a position may be
    // negative.
    f.Add("StartDuration", &R::StartDuration).AtLeast(0);
    f.Add("StartEase", &R::StartEase);
    f.Add("EndXTarget", &R::EndXTarget);
    f.Add("EndDuration", &R::EndDuration).AtLeast(0);
    f.Add("EndEase", &R::EndEase);
}

template <class R>
void CameraVariablesEditorBase::Fields(engine::FieldList<R>& f) {
    f.Add("ZoomType", &R::ZoomType);
    // The three zoom records share one description but start from different constructed values. A
    // file that gives ZoomPerspective only a Sensitivity keeps its limits of 25 to 90. All three
    // are read and checked whichever flags ZoomType holds, so a bad pair in an unused one is still
    // a fault.
    f.Add("ZoomDolly", &R::ZoomDolly);
    f.Add("ZoomOrtho", &R::ZoomOrtho);
    f.Add("ZoomPerspective", &R::ZoomPerspective);
}

void CameraVariablesEditor::Fields(engine::FieldList<CameraVariablesEditor>& f) {
    CameraVariablesEditorBase::Fields(f);
    f.Add("CameraDragSensivity", &CameraVariablesEditor::CameraDragSensivity);
    f.Add("SwitchConfig", &CameraVariablesEditor::SwitchConfig);
}

void AdsMediation::Fields(engine::FieldList<AdsMediation>& f) {
    // Only the members stored in the record are listed. The pass-through properties, such as
    // IsAdsEnabled and InterstitialMinLevel, live in the bound remote values, so they have no key
    // here and the file can't set them.
    f.Add("dummyText", &AdsMediation::dummyText);
    f.Add("m_UseDummyAdsOnDevice", &AdsMediation::m_UseDummyAdsOnDevice);
    f.Add("DefaultInterstitialCoolDown", &AdsMediation::DefaultInterstitialCoolDown).AtLeast(0);
    f.Add("DefaultRewardVideoCoolDown", &AdsMediation::DefaultRewardVideoCoolDown).AtLeast(0);
}

void CustomAdsConfig::Fields(engine::FieldList<CustomAdsConfig>& f) {
    // With 0 the wait is over as soon as the run has lasted any time at all.
    f.Add("InterstetialInitialCooldown", &CustomAdsConfig::InterstetialInitialCooldown).AtLeast(0);
}

void ResolutionData::Fields(engine::FieldList<ResolutionData>& f) {
    using R = ResolutionData;
    f.Add("Name", &R::Name);
    // Width, height and DPI can't be zero once loaded, so an aspect ratio or a size worked out
    // from the DPI never divides by zero.
    f.Add("Width", &R::Width).AtLeast(1);
    f.Add("Height", &R::Height).AtLeast(1);
    f.Add("DPI", &R::DPI).Above(0);
}

void ResolutionsData::Fields(engine::FieldList<ResolutionsData>& f) {
    f.Add("m_ResolutionDatas", &ResolutionsData::m_ResolutionDatas);
    f.Add("IsDebugEnabled", &ResolutionsData::IsDebugEnabled);
}

template <class R>
void GameConfigBase::Fields(engine::FieldList<R>& f) {
    f.Add("IsIOSATT", &R::IsIOSATT);
    f.Add("ATTPrivacyPolicy", &R::ATTPrivacyPolicy);
    f.Add("MAXControlsLocalizations", &R::MAXControlsLocalizations);
    // R::AdsMediation names the data member, which hides the class of the same name inside the
    // record. The same goes for ResolutionsData, and for CustomAdsConfig in GameConfig.
    f.Add("AdsMediation", &R::AdsMediation);
    f.Add("ResolutionsData", &R::ResolutionsData);
}

void GameConfig::Fields(engine::FieldList<GameConfig>& f) {
    using R = GameConfig;
    // Puts the base's fields at the top level of the file, next to the area sections. A new area
    // needs both a member in GameConfig and a line below; without the line it keeps its
    // constructed values whatever the file says.
    GameConfigBase::Fields(f);
    f.Add("Debug", &R::Debug);
    f.Add("Input", &R::Input);
    f.Add("GamePlay", &R::GamePlay);
    f.Add("Levels", &R::Levels);
    f.Add("HUD", &R::HUD);
    f.Add("Menus", &R::Menus);
    f.Add("Player", &R::Player);
    f.Add("Camera", &R::Camera);
    f.Add("Haptics", &R::Haptics);
    f.Add("CustomAdsConfig", &R::CustomAdsConfig);
}

} // namespace CorvaneSDKSlim
