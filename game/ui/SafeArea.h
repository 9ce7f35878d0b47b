#pragma once
// Fits a full-screen panel to the part of the screen clear of notches and rounded corners: which
// edges it respects is the panel's choice (left/right, top and/or bottom), landscape has its own
// rule, and with m_IsBannerOffset its bottom edge rises above a visible banner.
#include <array>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/config/ConfigTypes.h"

namespace engine {
class Canvas;
class RectTransform;
} // namespace engine

namespace CorvaneSDKSlim {

enum class eSafeAreaVersion : int { Version1 = 0, Version2 = 1 };
constexpr auto EnumNames(eSafeAreaVersion) {
    return std::array{engine::EnumName{eSafeAreaVersion::Version1, "Version1"},
                      engine::EnumName{eSafeAreaVersion::Version2, "Version2"}};
}
enum class eSafeAreaType : int { None = 0, OnlyTop = 1, OnlyBottom = 2, TopAndBottom = 3 };
constexpr auto EnumNames(eSafeAreaType) {
    using enum eSafeAreaType;
    return std::array{engine::EnumName{None, "None"}, engine::EnumName{OnlyTop, "OnlyTop"},
                      engine::EnumName{OnlyBottom, "OnlyBottom"},
                      engine::EnumName{TopAndBottom, "TopAndBottom"}};
}

struct LandscapeModeData {
    bool IsWork = true;
    bool ConformX = true;
    bool ConformY = false;
    static void Fields(engine::FieldList<LandscapeModeData>& f);
};

class SafeArea : public engine::Component {
    BT_COMPONENT(SafeArea)
public:
    enum class SimDevice : int { None = 0, iPhoneX = 1, iPhoneXsMax = 2 };

    // Banners are this tall (density-independent units) across the full width of a phone.
    static constexpr float kBannerHeightDp = 50;

    eSafeAreaVersion Version = eSafeAreaVersion::Version1;
    engine::Ref<engine::RectTransform> Panel;
    // x, y, width, height in pixels.
    engine::Vec4 LastSafeArea{0, 0, 0, 0};
    bool ConformX = false;
    bool ConformY = true;
    bool OnlyTop = false;
    eSafeAreaType m_SafeAreaType = eSafeAreaType::TopAndBottom;
    bool m_IsBannerOffset = false;
    LandscapeModeData m_LandscapeMode;
    engine::Ref<engine::Canvas> m_RootCanvas;

    // The simulated device of the development tools (class-wide), read only while
    // UseSimulatedDevice is on; a --device profile sets the screen's own safe area instead.
    static inline SimDevice Sim = SimDevice::None;
    static inline bool UseSimulatedDevice = false;

    void Refresh();
    engine::Vec4 GetSafeArea() const;
    void ApplySafeArea(engine::Vec4 r);
    void onScreenChanged(int i_Width, int i_Height);
    void adjustBannerArea(bool i_IsBannerVisible);
    void onBannerVisibilityChanged();
    void onSafeAreaTypeChanged() { LastSafeArea = {0, 0, 0, 0}; }
    // Cycles the simulated device None -> iPhoneX -> iPhoneXsMax -> None.
    static void SimulateDevice();

    void OnLoaded(engine::LoadContext& context) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The screen size LastSafeArea was applied for: anchors are fractions of it.
    engine::Vec2 m_AppliedScreen{0, 0};

    void onBannerShown() { adjustBannerArea(true); }
    void onBannerHidden() { adjustBannerArea(false); }
};

constexpr auto EnumNames(SafeArea::SimDevice) {
    using enum SafeArea::SimDevice;
    return std::array{engine::EnumName{None, "None"}, engine::EnumName{iPhoneX, "iPhoneX"},
                      engine::EnumName{iPhoneXsMax, "iPhoneXsMax"}};
}

} // namespace CorvaneSDKSlim
