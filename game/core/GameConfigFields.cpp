// The field tables of GameConfig's records: each field once, with the domain it must lie in.
#include "game/core/ConfigEnums.h"
#include "game/core/GameConfig.h"

namespace CorvaneSDKSlim {
namespace {

using config::AtLeast;
using config::Schema;

// Zero itself passes this bound, so code that divides by such a field needs its own guard; fields
// that may not be zero use config::Above(0.0f) instead.
const auto kNonNegative = AtLeast(0.0f);
// The int twin of the bound above, so that counts and prices are compared with an int.
const auto kNonNegativeInt = AtLeast(0);

// Builds the check for a Vec2 that holds a range, x as the lower end and y as the upper. [2, 5]
// passes, [3, 3] passes as a range of one value, and [5, 2] fails.
config::Check<Vec2> Ordered() {
    return [](const Vec2& v, const config::Cursor& c) {
        // Any comparison with NaN is false, so a range with a NaN end is refused as well.
        if (v.x <= v.y)
            return true;
        // The cursor takes the message and the false below tells the caller that the value was
        // refused, so both are needed.
        c.Fail("expected [lower, upper] with lower <= upper, found [" + config::ShowNumber(v.x) + ", " +
               config::ShowNumber(v.y) + "]");
        return false;
    };
}

} // namespace

// A free function in config, while the game's own records carry their table as a static Fields()
// member. No bounds are set: values and tangents may be negative, and nothing here checks that
// keys come in rising time.
const Schema<AnimationCurve::Key>& config::CurveKeyFields() {
    using K = AnimationCurve::Key;
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. C++ makes this first build happen once even if several threads call together. The
    // tables below all follow this pattern.
    static const auto s = Schema<K>()
                              .Field("time", &K::time)
                              .Field("value", &K::value)
                              .Field("inTangent", &K::inTangent)
                              .Field("outTangent", &K::outTangent);
    return s;
}

// LoopCount goes one lower than the other counts: -1 and 0 pass, -2 fails, so code that reads it
// must be ready for -1.
const Schema<TweenData>& TweenData::Fields() {
    static const auto s = Schema<TweenData>()
                              .Field("Delay", &TweenData::Delay, kNonNegative)
                              .Field("Duration", &TweenData::Duration, kNonNegative)
                              .Field("Ease", &TweenData::Ease)
                              .Field("LoopCount", &TweenData::LoopCount, AtLeast(-1));
    return s;
}

// The compiler checks the member pointer but not the string beside it, so a slip in a string still
// compiles. No field here has a check, so the code that uses the prefabs and LowFPSValues has to
// cope with whatever was entered.
const Schema<DebugVariablesEditorBase>& DebugVariablesEditorBase::Fields() {
    using R = DebugVariablesEditorBase;
    static const auto s = Schema<R>()
                              .Field("m_DebugMode", &R::m_DebugMode)
                              .Field("m_GodMode", &R::m_GodMode)
                              .Field("m_EmulateLowFPS", &R::m_EmulateLowFPS)
                              .Field("m_ShowFPSCounter", &R::m_ShowFPSCounter)
                              .Field("m_ShowGameLoopButtons", &R::m_ShowGameLoopButtons)
                              .Field("m_ShowMediationTester", &R::m_ShowMediationTester)
                              .Field("LowFPSValues", &R::LowFPSValues)
                              .Field("IphoneXDiagramPrefab", &R::IphoneXDiagramPrefab)
                              .Field("AdsDebugButtonsPrefab", &R::AdsDebugButtonsPrefab)
                              .Field("FPSCounterPrefab", &R::FPSCounterPrefab)
                              .Field("GameLoopButtonsPrefab", &R::GameLoopButtonsPrefab)
                              .Field("MediationTesterPrefab", &R::MediationTesterPrefab);
    return s;
}

// Radius and HandleRadiusMultiplier may both be 0, so a division by either needs its own guard.
const Schema<JoystickData>& JoystickData::Fields() {
    using R = JoystickData;
    static const auto s = Schema<R>()
                              .Field("IsShowVisuals", &R::IsShowVisuals)
                              .Field("IsStatic", &R::IsStatic)
                              .Field("IsResetDirection", &R::IsResetDirection)
                              .Field("Radius", &R::Radius, kNonNegative)
                              .Field("HandleRadiusMultiplier", &R::HandleRadiusMultiplier, kNonNegative);
    return s;
}

// DragSensitivity has no lower bound, so a negative value is accepted here. The limits on the
// joystick's numbers stand in JoystickData's table, not in this one.
const Schema<InputVariablesEditorBase>& InputVariablesEditorBase::Fields() {
    using R = InputVariablesEditorBase;
    static const auto s = Schema<R>()
                              .Field("DragSensitivity", &R::DragSensitivity)
                              .Field("IsUseJoystick", &R::IsUseJoystick)
                              .Field("Joystick", &R::Joystick)
                              .Field("CalculateMultiTouch", &R::CalculateMultiTouch);
    return s;
}

// Neither field has a check, so this table does not promise that a material was set.
const Schema<BallMaterials>& BallMaterials::Fields() {
    static const auto s =
        Schema<BallMaterials>().Field("Ball", &BallMaterials::Ball).Field("Text", &BallMaterials::Text);
    return s;
}

// A JumpbackDuration of 0 is allowed, so progress through the jump cannot be found by dividing by
// it without a guard.
const Schema<UnstackTweenConfig>& UnstackTweenConfig::Fields() {
    using R = UnstackTweenConfig;
    static const auto s = Schema<R>()
                              .Field("JumpVector", &R::JumpVector)
                              .Field("JumpbackDuration", &R::JumpbackDuration, kNonNegative)
                              .Field("JumpEase", &R::JumpEase)
                              .Field("ScaleCurve", &R::ScaleCurve);
    return s;
}

// Durations and vibration counts stop at 0, while scales, power and elasticities carry no bound:
// an elasticity of 1.5, for instance, is taken as it stands.
const Schema<MergeFlightConfig>& MergeFlightConfig::Fields() {
    using R = MergeFlightConfig;
    static const auto s = Schema<R>()
                              .Field("FlyInDuration", &R::FlyInDuration, kNonNegative)
                              .Field("FlyInEase", &R::FlyInEase)
                              .Field("FlyInScale", &R::FlyInScale)
                              .Field("FlyOutDuration", &R::FlyOutDuration, kNonNegative)
                              .Field("FlyOutPower", &R::FlyOutPower)
                              .Field("FlyOutScale", &R::FlyOutScale)
                              .Field("FlyOutEase", &R::FlyOutEase)
                              .Field("FlyInRotateVector", &R::FlyInRotateVector)
                              .Field("FlyInRotateDuration", &R::FlyInRotateDuration, kNonNegative)
                              .Field("MergePunchValue", &R::MergePunchValue)
                              .Field("MergePunchDuration", &R::MergePunchDuration, kNonNegative)
                              .Field("MergePunchVibration", &R::MergePunchVibration, kNonNegativeInt)
                              .Field("MergePunchElasticity", &R::MergePunchElasticity)
                              .Field("NewBallPunchScale", &R::NewBallPunchScale)
                              .Field("NewBallPunchDuration", &R::NewBallPunchDuration, kNonNegative)
                              .Field("NewBallPunchVibration", &R::NewBallPunchVibration, kNonNegativeInt)
                              .Field("NewBallPunchElasticity", &R::NewBallPunchElasticity)
                              .Field("NewBallRotateDuration", &R::NewBallRotateDuration, kNonNegative)
                              .Field("NewBallRotateEase", &R::NewBallRotateEase)
                              .Field("NewBallRotateVector", &R::NewBallRotateVector);
    return s;
}

// A check sees the value of a single field, so a rule between two fields cannot be stated in this
// table and falls to the code that reads them.
const Schema<GamePlayVariablesEditor>& GamePlayVariablesEditor::Fields() {
    using R = GamePlayVariablesEditor;
    // Shared by the lists of cost steps: each entry must be 0 or more, so [10, 0, 25] passes and
    // [10, -5] fails. An empty list has no entry to fail. This local is read only while the static
    // table is built on the first call.
    const auto prices = config::EachAtLeast(0);
    // Three bounds differ from the rest. BallDistanceInPiper must be above 0, so 0 is refused.
    // MaxSpeed starts at 1, so 1.0 passes and 0.9 fails. EarningAmount must hold at least one
    // entry on top of the price rule, so [] fails here though it would pass as a cost list.
    static const auto s =
        Schema<R>()
            .Field("BallBounceHeight", &R::BallBounceHeight, kNonNegative)
            .Field("BallTweenSpeed", &R::BallTweenSpeed, kNonNegative)
            .Field("MinDistance", &R::MinDistance, kNonNegative)
            .Field("BallFrameInterval", &R::BallFrameInterval, kNonNegativeInt)
            .Field("InitialMaterial", &R::InitialMaterial)
            .Field("InitialTxt", &R::InitialTxt)
            .Field("BallLevelMaterial", &R::BallLevelMaterial)
            .Field("BallLayer", &R::BallLayer)
            .Field("IsBallIntercollision", &R::IsBallIntercollision)
            .Field("MinBallVelocity", &R::MinBallVelocity, kNonNegative)
            .Field("BallDistanceInPiper", &R::BallDistanceInPiper, config::Above(0.0f))
            .Field("BallMoveInPipe", &R::BallMoveInPipe, kNonNegative)
            .Field("SpawnInterval", &R::SpawnInterval, kNonNegative)
            .Field("DelayInterval", &R::DelayInterval, kNonNegative)
            .Field("InitialReleaseForce", &R::InitialReleaseForce)
            .Field("BallCountControl", &R::BallCountControl)
            .Field("BallMoveInPipeReleaseRange", &R::BallMoveInPipeReleaseRange)
            .Field("BallReleaseIntervalRange", &R::BallReleaseIntervalRange)
            .Field("UnstackTween", &R::UnstackTween)
            .Field("MergeTween", &R::MergeTween)
            .Field("BallMaxStackDuration", &R::BallMaxStackDuration, kNonNegative)
            .Field("MaxVelocityDifferenceToReset", &R::MaxVelocityDifferenceToReset, kNonNegative)
            .Field("PlatformDragOffset", &R::PlatformDragOffset)
            .Field("zOffset", &R::zOffset)
            .Field("PlatfoemDragSpeed", &R::PlatfoemDragSpeed, kNonNegative)
            .Field("platformForceCull", &R::platformForceCull)
            .Field("PlatformLayer", &R::PlatformLayer)
            .Field("StartDragDistance", &R::StartDragDistance, kNonNegative)
            .Field("CameraRotationSpeed", &R::CameraRotationSpeed)
            .Field("InputDelayForHandPointerActivation", &R::InputDelayForHandPointerActivation, kNonNegative)
            .Field("TapVfxPosOffset", &R::TapVfxPosOffset)
            .Field("PlatformTweenDuration", &R::PlatformTweenDuration, kNonNegative)
            .Field("BallMergeDuration", &R::BallMergeDuration, kNonNegative)
            .Field("MaxSpeed", &R::MaxSpeed, AtLeast(1.0f))
            .Field("SpeedIncreasingrate", &R::SpeedIncreasingrate, kNonNegative)
            .Field("SpeedDuration", &R::SpeedDuration, kNonNegative)
            .Field("InitialAddBallPrice", &R::InitialAddBallPrice, kNonNegativeInt)
            .Field("AddBallCostIncreaseRate", &R::AddBallCostIncreaseRate, prices)
            .Field("AddBallPriceCurve", &R::AddBallPriceCurve)
            .Field("InitialPlatformPrice", &R::InitialPlatformPrice, kNonNegativeInt)
            .Field("PlatformCostIncreaseRate", &R::PlatformCostIncreaseRate, prices)
            .Field("PlatformPriceCurve", &R::PlatformPriceCurve)
            .Field("EarningAmount", &R::EarningAmount,
                   config::All(config::NonEmpty<std::vector<int>>(), prices))
            .Field("InitialMergePrice", &R::InitialMergePrice, kNonNegativeInt)
            .Field("IncrementMergePrice", &R::IncrementMergePrice, kNonNegativeInt)
            .Field("MergeCostIncreaseRate", &R::MergeCostIncreaseRate, prices)
            .Field("MergePriceCurve", &R::MergePriceCurve)
            .Field("NextTrackInitialCost", &R::NextTrackInitialCost, kNonNegativeInt)
            .Field("NextTrackIncrement", &R::NextTrackIncrement, kNonNegativeInt);
    return s;
}

// The list must have an entry, so code that takes a level index modulo the list's size does not
// divide by 0. The check is on the list, not on whether an entry names a level that exists.
const Schema<LevelsVariablesEditor>& LevelsVariablesEditor::Fields() {
    using R = LevelsVariablesEditor;
    static const auto s = Schema<R>()
                              .Field("Levels", &R::Levels, config::NonEmpty<std::vector<std::string>>())
                              .Field("CycleLevels", &R::CycleLevels);
    return s;
}

// Zero would shrink the ball to nothing and a negative scale would mirror it, so both are refused;
// 0.01 still passes.
const Schema<Ball_Config>& Ball_Config::Fields() {
    static const auto s = Schema<Ball_Config>().Field("Scale", &Ball_Config::Scale, config::Above(0.0f));
    return s;
}

// Has no bound of its own: the ball's scale is limited in Ball_Config's table, so a change of
// limit belongs there.
const Schema<PlayerVariablesEditor>& PlayerVariablesEditor::Fields() {
    static const auto s =
        Schema<PlayerVariablesEditor>().Field("BallConfig", &PlayerVariablesEditor::BallConfig);
    return s;
}

// Empty text passes too, so a blank title or button is not caught here.
const Schema<TextData>& TextData::Fields() {
    using R = TextData;
    static const auto s = Schema<R>()
                              .Field("TitleText", &R::TitleText)
                              .Field("TermsOfServiceLinkText", &R::TermsOfServiceLinkText)
                              .Field("PrivacyPolicyLinkText", &R::PrivacyPolicyLinkText)
                              .Field("AgreeConditionText", &R::AgreeConditionText)
                              .Field("AcceptButtonText", &R::AcceptButtonText);
    return s;
}

// The flag and the two URLs are checked independently: turning IsGDPRRequired on does not make an
// empty URL fail.
const Schema<GDPRData>& GDPRData::Fields() {
    using R = GDPRData;
    static const auto s = Schema<R>()
                              .Field("IsGDPRRequired", &R::IsGDPRRequired)
                              .Field("PrivacyPolicyURL", &R::PrivacyPolicyURL)
                              .Field("TermsOfServiceURL", &R::TermsOfServiceURL)
                              .Field("Text", &R::Text);
    return s;
}

// Times and the vibrato count may be 0 but not below, so code that uses a duration must handle a
// step that takes no time. The punch scale and its elasticity have no bound.
const Schema<MenuVariablesEditorBase>& MenuVariablesEditorBase::Fields() {
    using R = MenuVariablesEditorBase;
    static const auto s =
        Schema<R>()
            .Field("UseScreenSettings", &R::UseScreenSettings)
            .Field("OpenLevelFailedScreenAfterReviveScreen", &R::OpenLevelFailedScreenAfterReviveScreen)
            .Field("TimeToShowNoThanks", &R::TimeToShowNoThanks, kNonNegative)
            .Field("ShowNoThanksDuration", &R::ShowNoThanksDuration, kNonNegative)
            .Field("ShowNoThanksEase", &R::ShowNoThanksEase)
            .Field("RV_NeedleRotationDuration", &R::RV_NeedleRotationDuration, kNonNegative)
            .Field("RV_NeedleRotationEase", &R::RV_NeedleRotationEase)
            .Field("RV_ButtonBlockDuration", &R::RV_ButtonBlockDuration, kNonNegative)
            .Field("ExtendedButtonCanDoScaleAnim", &R::ExtendedButtonCanDoScaleAnim)
            .Field("ExtendedButtonCanDoHaptics", &R::ExtendedButtonCanDoHaptics)
            .Field("ExtendedButtonScaleAnimType", &R::ExtendedButtonScaleAnimType)
            .Field("ExtendedButtonPunchScale", &R::ExtendedButtonPunchScale)
            .Field("ExtendedButtonPunchScaleDuration", &R::ExtendedButtonPunchScaleDuration, kNonNegative)
            .Field("ExtendedButtonPunchScaleVibrato", &R::ExtendedButtonPunchScaleVibrato, kNonNegativeInt)
            .Field("ExtendedButtonPunchScaleElasticity", &R::ExtendedButtonPunchScaleElasticity)
            .Field("ExtendedButtonPunchScaleEaseIn", &R::ExtendedButtonPunchScaleEaseIn)
            .Field("ExtendedButtonPunchScaleEaseOut", &R::ExtendedButtonPunchScaleEaseOut)
            .Field("TimeToAllowRevive", &R::TimeToAllowRevive, kNonNegative)
            .Field("GDPR", &R::GDPR);
    return s;
}

// A delay of 0 is valid and -1 is refused, so a negative delay cannot be used to mean that the
// screen stays open.
const Schema<Screen_LevelCompleted_Config>& Screen_LevelCompleted_Config::Fields() {
    static const auto s = Schema<Screen_LevelCompleted_Config>().Field(
        "AutoCloseDelay", &Screen_LevelCompleted_Config::AutoCloseDelay, kNonNegative);
    return s;
}

// Include brings in the base table's fields, so inherited and own fields form one table. Without
// it OpenLevelFailedScreenAfterReviveScreen, which GameManager reads to choose the failure screen,
// would not be in this table.
const Schema<MenuVariablesEditor>& MenuVariablesEditor::Fields() {
    using R = MenuVariablesEditor;
    // Calling the base's Fields() here builds that table first if needed, so the order of the
    // definitions does not matter. Two tables that included each other would re-enter an
    // unfinished static, which C++ leaves undefined.
    static const auto s = Schema<R>()
                              .Include(MenuVariablesEditorBase::Fields())
                              .Field("ScreenFadeInDuration", &R::ScreenFadeInDuration, kNonNegative)
                              .Field("ScreenFadeOutDuration", &R::ScreenFadeOutDuration, kNonNegative)
                              .Field("ScreenWinConfig", &R::ScreenWinConfig);
    return s;
}

// The ordered check lets Limits serve as the two ends of a clamp: with [2, 8], 10 becomes 8 and 1
// becomes 2. Swapped ends would leave such a clamp without a sensible result.
const Schema<CameraZoomData>& CameraZoomData::Fields() {
    static const auto s = Schema<CameraZoomData>()
                              .Field("Sensitivity", &CameraZoomData::Sensitivity)
                              .Field("Limits", &CameraZoomData::Limits, Ordered());
    return s;
}

// Only the durations are bounded, since an X target may lie on either side of 0.
const Schema<CameraManager_Config>& CameraManager_Config::Fields() {
    using R = CameraManager_Config;
    static const auto s = Schema<R>()
                              .Field("StartXTarget", &R::StartXTarget)
                              .Field("StartDuration", &R::StartDuration, kNonNegative)
                              .Field("StartEase", &R::StartEase)
                              .Field("EndXTarget", &R::EndXTarget)
                              .Field("EndDuration", &R::EndDuration, kNonNegative)
                              .Field("EndEase", &R::EndEase);
    return s;
}

// All three zoom records are listed whatever ZoomType holds; the table cannot make one of them
// depend on it.
const Schema<CameraVariablesEditorBase>& CameraVariablesEditorBase::Fields() {
    using R = CameraVariablesEditorBase;
    static const auto s = Schema<R>()
                              .Field("ZoomType", &R::ZoomType)
                              .Field("ZoomDolly", &R::ZoomDolly)
                              .Field("ZoomOrtho", &R::ZoomOrtho)
                              .Field("ZoomPerspective", &R::ZoomPerspective);
    return s;
}

// Renaming a member leaves its key alone, while changing the string changes what a file must say.
// CameraDragSensivity is therefore the spelling a file has to use.
const Schema<CameraVariablesEditor>& CameraVariablesEditor::Fields() {
    using R = CameraVariablesEditor;
    static const auto s = Schema<R>()
                              .Include(CameraVariablesEditorBase::Fields())
                              .Field("CameraDragSensivity", &R::CameraDragSensivity)
                              .Field("SwitchConfig", &R::SwitchConfig);
    return s;
}

// An empty table is enough while the record has no fields; a tuning value added to it needs a line
// here as well.
const Schema<HapticsVariablesEditor>& HapticsVariablesEditor::Fields() {
    static const auto s = Schema<HapticsVariablesEditor>();
    return s;
}

// Neither field has a limit, so both are taken as they come.
const Schema<AdsMediation>& AdsMediation::Fields() {
    static const auto s = Schema<AdsMediation>()
                              .Field("dummyText", &AdsMediation::dummyText)
                              .Field("m_UseDummyAdsOnDevice", &AdsMediation::m_UseDummyAdsOnDevice);
    return s;
}

// A cooldown of 0 passes and -1 fails.
const Schema<CustomAdsConfig>& CustomAdsConfig::Fields() {
    static const auto s = Schema<CustomAdsConfig>().Field(
        "InterstetialInitialCooldown", &CustomAdsConfig::InterstetialInitialCooldown, kNonNegative);
    return s;
}

// Width and Height start at 1 and DPI must be above 0, so an aspect ratio or a size in inches
// worked out from a checked entry has no zero divisor. A DPI of 0.5 passes, 0 does not.
const Schema<ResolutionData>& ResolutionData::Fields() {
    using R = ResolutionData;
    static const auto s = Schema<R>()
                              .Field("Name", &R::Name)
                              .Field("Width", &R::Width, AtLeast(1))
                              .Field("Height", &R::Height, AtLeast(1))
                              .Field("DPI", &R::DPI, config::Above(0.0f));
    return s;
}

// The list may be empty, unlike Levels, so code that takes its first entry must look first. The
// limits on an entry stand in ResolutionData's table.
const Schema<ResolutionsData>& ResolutionsData::Fields() {
    static const auto s = Schema<ResolutionsData>()
                              .Field("m_ResolutionDatas", &ResolutionsData::m_ResolutionDatas)
                              .Field("IsDebugEnabled", &ResolutionsData::IsDebugEnabled);
    return s;
}

// AdsMediation and ResolutionsData are records themselves and carry no check here, because their
// own tables say what they accept.
const Schema<GameConfigBase>& GameConfigBase::Fields() {
    using R = GameConfigBase;
    static const auto s = Schema<R>()
                              .Field("IsIOSATT", &R::IsIOSATT)
                              .Field("ATTPrivacyPolicy", &R::ATTPrivacyPolicy)
                              .Field("MAXControlsLocalizations", &R::MAXControlsLocalizations)
                              .Field("AdsMediation", &R::AdsMediation)
                              .Field("ResolutionsData", &R::ResolutionsData);
    return s;
}

// The root of the tables. Include puts the base settings beside the section names rather than in a
// section of their own. A bound inside a section is changed in that record's table, not here; a
// new section needs a member in GameConfig, a line here and a table for its record.
const Schema<GameConfig>& GameConfig::Fields() {
    using R = GameConfig;
    static const auto s = Schema<R>()
                              .Include(GameConfigBase::Fields())
                              .Field("Debug", &R::Debug)
                              .Field("Input", &R::Input)
                              .Field("GamePlay", &R::GamePlay)
                              .Field("Levels", &R::Levels)
                              .Field("HUD", &R::HUD)
                              .Field("Menus", &R::Menus)
                              .Field("Player", &R::Player)
                              .Field("Camera", &R::Camera)
                              .Field("Haptics", &R::Haptics)
                              .Field("CustomAdsConfig", &R::CustomAdsConfig);
    return s;
}

} // namespace CorvaneSDKSlim
