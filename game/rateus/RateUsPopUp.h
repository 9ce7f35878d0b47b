#pragma once
// The star-rating pop-up. It may appear on the configured levels at the configured moment (level
// load or level completion), while the remote switch IsRateUsEnabled is on, at most once per level
// and never again after the player answered yes or no. Five stars and yes open the game's store
// page. Every answer is reported to analytics.
//
// Stored: "IsAllowedToShow" (1 while it may appear) and "RateUsLevelsBlackList" (every level it
// appeared on, each as "_{level}_").
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/config/GameSettings.h"
#include "game/rateus/RateUsPopupSchema.h"

namespace CorvaneSDKSlim {

class RateUsPopUp : public engine::Component {
    BT_COMPONENT(RateUsPopUp)
public:
    static constexpr const char* kIsAllowedToShowKey = "IsAllowedToShow";
    static constexpr const char* kBlackListKey = "RateUsLevelsBlackList";

    engine::Ref<engine::Button> ButtonLater;
    engine::Ref<engine::Button> ButtonNo;
    engine::Ref<engine::Button> ButtonYes;
    // Showing and hiding the pop-up activates and deactivates this object.
    engine::Ref<engine::GameObject> CanvasRoot;
    std::vector<RateUsPopupSchema> Schemas;
    RateUsPopupSchema SelectedSchema;
    // Stars start lit; when false, yes cannot be pressed until a star is chosen.
    bool StarsOnByDefault = true;
    std::vector<engine::Ref<engine::Image>> Stars;
    // A star button's place among its siblings is its star's index.
    std::vector<engine::Ref<engine::Button>> StarsButtons;
    std::string Message = "This field is missing a reference.";
    bool m_IsShownRateUs = false;

    // The enabled pop-up of the scene, or null.
    static RateUsPopUp* Current();

    // Shows the pop-up if every rule allows it; says whether it did.
    bool TryShowRateUsOnSpecificLevel(int i_LevelId, ePopupMode i_PopupMode);
    void ShowRateUs();
    void CloseRateUs();
    // The pop-up is up (screens under it wait for the player's answer).
    bool IsShowing() const;
    // Stars showing the lit sprite of the selected look.
    int NumberOfStars() const;
    // No star shows the unlit sprite.
    bool IsFiveStars() const;

    // What the buttons do.
    void ChooseStar(int i_StarIndex);
    void OnLater();
    void OnNo();
    void OnYes();

    // Finds the parts by name: "Panel" (the canvas object shown and hidden), "ButtonYes",
    // "ButtonLater", "ButtonNo" and the star buttons under "Stars", in order.
    void SetRefs();
    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;
    void OnDisable() override;

    static std::string BlackListEntry(int i_LevelId) { return "_" + std::to_string(i_LevelId) + "_"; }

private:
    struct Hook {
        engine::Ref<engine::Button> button;
        engine::EventHandle handle;
    };
    void Listen(const engine::Ref<engine::Button>& button, std::function<void()> action);
    void Light(engine::Image& star, bool on) const;
    std::vector<Hook> m_hooks;
};

} // namespace CorvaneSDKSlim
