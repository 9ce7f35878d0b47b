/*
 * Decides whether the star-rating pop-up may appear, shows it, and handles the player's answer.
 * OnLoaded finds the parts and sets the stars' first look, OnEnable hooks the buttons, and
 * OnDisable unhooks them. TryShowRateUsOnSpecificLevel applies the rules, using two stored values
 * that outlast the session: the levels already used and whether the pop-up may still appear. The
 * rating itself is held nowhere but in the sprites the stars show, which is where OnYes reads it.
 */
#include "game/rateus/RateUsPopUp.h"

#include <algorithm>

#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/LoadContext.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/rateus/OpenAppStoreURL.h"
#include "game/remoteconfig/RemoteSettingsManager.h"

namespace CorvaneSDKSlim {
namespace {

engine::Ref<RateUsPopUp> s_currentRateUs;

// Without a settings manager, the switch takes the value a freshly made config holds, so the
// question has an answer either way.
bool RemoteSwitchOn() {
    if (!RemoteSettingsManager::IsInstanceNull())
        return RemoteSettingsManager::Instance().FirebaseRemoteConfig.IsRateUsEnabled.Value();
    return FirebaseRemoteConfigBase{}.IsRateUsEnabled.Value();
}

// Null when there is no analytics manager; the answer handlers then skip the report but still
// store and close.
AnalyticsManager* RateUsAnalytics() {
    return AnalyticsManager::IsInstanceNull() ? nullptr : &AnalyticsManager::Instance();
}

} // namespace

RateUsPopUp* RateUsPopUp::Current() {
    return s_currentRateUs.Get();
}

bool RateUsPopUp::TryShowRateUsOnSpecificLevel(int i_LevelId, ePopupMode i_PopupMode) {
    // Cleared first, so a refusal does not leave the true of an earlier showing.
    m_IsShownRateUs = false;
    const GameSettings* settings = GameSettings::Instance();
    if (!settings || !RemoteSwitchOn() || i_PopupMode != settings->RateUs.RateUsPopupMode)
        return false;
    const std::vector<int>& levels = settings->RateUs.RateUsLevels;
    if (std::find(levels.begin(), levels.end(), i_LevelId) == levels.end())
        return false;
    const std::string blackList = engine::Prefs::GetString(kBlackListKey);
    // The underscores on both sides keep levels apart: "_1_" is not found in "_11_".
    if (blackList.find(BlackListEntry(i_LevelId)) != std::string::npos)
        return false;
    // The default of 1 allows the pop-up until a yes or no has stored 0.
    if (engine::Prefs::GetInt(kIsAllowedToShowKey, 1) != 1)
        return false;
    // The level is used up when the pop-up is shown, not when it is answered, so Later does not
    // bring it back on this level.
    engine::Prefs::SetString(kBlackListKey, blackList + BlackListEntry(i_LevelId));
    ShowRateUs();
    m_IsShownRateUs = true;
    return m_IsShownRateUs;
}

void RateUsPopUp::ShowRateUs() {
    if (engine::GameObject* canvas = CanvasRoot.Get())
        canvas->SetActive(true);
}

bool RateUsPopUp::IsShowing() const {
    const engine::GameObject* canvas = CanvasRoot.Get();
    return canvas && canvas->ActiveInHierarchy();
}

void RateUsPopUp::CloseRateUs() {
    if (engine::GameObject* canvas = CanvasRoot.Get())
        canvas->SetActive(false);
}

int RateUsPopUp::NumberOfStars() const {
    // A star counts as lit by which sprite object it holds; its tint is not looked at, and null
    // references are not counted.
    return static_cast<int>(
        std::count_if(Stars.begin(), Stars.end(), [this](const engine::Ref<engine::Image>& star) {
            return star && star->GetSprite() == SelectedSchema.StarOn;
        }));
}

// Asks that no star is unlit instead of counting to five, so the result follows however many stars
// the panel has. Null references are passed over.
bool RateUsPopUp::IsFiveStars() const {
    return std::none_of(Stars.begin(), Stars.end(), [this](const engine::Ref<engine::Image>& star) {
        return star && star->GetSprite() == SelectedSchema.StarOff;
    });
}

// Lights every star up to the chosen one and unlights the rest: index 2 lights 0, 1 and 2. A lower
// choice afterwards takes stars back.
void RateUsPopUp::ChooseStar(int i_StarIndex) {
    if (engine::Button* yes = ButtonYes.Get())
        yes->Interactable(true);
    for (int i = 0; i < static_cast<int>(Stars.size()); ++i)
        if (engine::Image* star = Stars[i].Get())
            Light(*star, i <= i_StarIndex);
}

// Sprite and tint change together: the counting reads the sprite, the player sees the tint.
void RateUsPopUp::Light(engine::Image& star, bool on) const {
    star.SetSprite(on ? SelectedSchema.StarOn : SelectedSchema.StarOff);
    star.SetColor(on ? SelectedSchema.StarOnColor : SelectedSchema.StarOffColor);
}

void RateUsPopUp::SetRefs() {
    CanvasRoot = gameObject().FindDeepChild("Panel");
    ButtonYes = gameObject().FindDeepChild<engine::Button>("ButtonYes");
    ButtonLater = gameObject().FindDeepChild<engine::Button>("ButtonLater");
    ButtonNo = gameObject().FindDeepChild<engine::Button>("ButtonNo");
    // Emptied first, so finding the parts again does not list the stars twice.
    Stars.clear();
    StarsButtons.clear();
    if (engine::GameObject* stars = gameObject().FindDeepChild("Stars"))
        for (const auto& star : stars->Children()) {
            // Both lists grow by one for each child, even when a component is missing, so one
            // index fits both and OnLoaded can name the faulty child.
            Stars.emplace_back(star->GetComponent<engine::Image>());
            StarsButtons.emplace_back(star->GetComponent<engine::Button>());
        }
}

void RateUsPopUp::OnLoaded(engine::LoadContext& context) {
    SetRefs();
    if (!CanvasRoot)
        context.Fail("\"Panel\": " + Message);
    if (Stars.empty())
        context.Fail("\"Stars\": " + Message + " (the star buttons go under it, in order)");
    for (std::size_t i = 0; i < Stars.size(); ++i)
        if (!Stars[i] || !StarsButtons[i])
            context.Fail("\"Stars\" child " + std::to_string(i) + ": a star needs an Image and a Button");
    // Two sprites of their own, so a star's sprite says whether it is lit.
    if (!SelectedSchema.StarOn)
        SelectedSchema.StarOn = std::make_shared<engine::Sprite>();
    if (!SelectedSchema.StarOff)
        SelectedSchema.StarOff = std::make_shared<engine::Sprite>();
    // Must come after the sprites are made; with both still null, lit and unlit stars could not be
    // told apart.
    for (const engine::Ref<engine::Image>& star : Stars)
        if (engine::Image* image = star.Get())
            Light(*image, StarsOnByDefault);
}

// Stores nothing, so the pop-up may still appear on another configured level.
void RateUsPopUp::OnLater() {
    if (AnalyticsManager* analytics = RateUsAnalytics())
        analytics->LogRateUsEvent("Later");
    CloseRateUs();
}

// The stored 0 holds for all levels, not just this one.
void RateUsPopUp::OnNo() {
    engine::Prefs::SetInt(kIsAllowedToShowKey, 0);
    if (AnalyticsManager* analytics = RateUsAnalytics())
        analytics->LogRateUsEvent("No");
    CloseRateUs();
}

// Any yes ends further showings, whatever the rating. With four of five stars lit, 4 is reported
// and the store stays closed.
void RateUsPopUp::OnYes() {
    engine::Prefs::SetInt(kIsAllowedToShowKey, 0);
    if (AnalyticsManager* analytics = RateUsAnalytics())
        analytics->LogRateUsEvent("Yes", NumberOfStars());
    if (IsFiveStars())
        OpenAppStoreURL();
    CloseRateUs();
}

// Keeps the button with its handle, since OnDisable needs both to unhook; a missing button is
// skipped.
void RateUsPopUp::Listen(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (engine::Button* b = button.Get())
        m_hooks.push_back({button, b->OnClick.Add(std::move(action))});
}

void RateUsPopUp::OnEnable() {
    s_currentRateUs = this;
    Listen(ButtonLater, [this] { OnLater(); });
    Listen(ButtonNo, [this] { OnNo(); });
    Listen(ButtonYes, [this] { OnYes(); });
    if (!StarsOnByDefault)
        if (engine::Button* yes = ButtonYes.Get())
            yes->Interactable(false);
    for (const engine::Ref<engine::Button>& star : StarsButtons)
        if (engine::Button* b = star.Get()) {
            // The index is captured by value and matches the star's place in Stars, because
            // SetRefs walks the same children in order.
            const int index = b->gameObject().SiblingIndex();
            Listen(star, [this, index] { ChooseStar(index); });
        }
}

void RateUsPopUp::OnDisable() {
    // A button that no longer exists is skipped. The list is then cleared, so that enabling again
    // hooks each button just once.
    for (const Hook& hook : m_hooks)
        if (engine::Button* b = hook.button.Get())
            b->OnClick.Remove(hook.handle);
    m_hooks.clear();
    // Another pop-up may have been enabled since and taken the place; it is then left there.
    if (s_currentRateUs.Get() == this)
        s_currentRateUs = nullptr;
}

} // namespace CorvaneSDKSlim
