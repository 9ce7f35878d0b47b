/*
 * Shows and hides the cross-promotion window from level events and three saved values. Level ends
 * raise the win and loss counts; a level load tests them and may call Show, which resets and saves
 * the state, activates the object and slides the panel in. Activation runs OnEnable, which picks
 * the creative and the line and starts the clip. The level handlers are removed in OnDestroy and
 * not in OnDisable, so a hidden window can bring itself back.
 */
#include "game/ads/dummy/CrossPromoVid.h"

#include <random>

#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoClips.h"
#include "engine/video/VideoPlayer.h"
#include "game/ads/dummy/CrossPromoUrlStore.h"
#include "game/core/GameManager.h"
#include "game/menus/MenuManager.h"
#include "game/menus/Screen_GDPR.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim {
namespace {

template <class T>
const T* PickAtRandom(const std::vector<T>& items, std::mt19937& random) {
    // Must come before the draw: the distribution includes both ends, so three items give 0 to 2,
    // while an empty list would make size() - 1 wrap to a huge index.
    if (items.empty())
        return nullptr;
    return &items[std::uniform_int_distribution<size_t>(0, items.size() - 1)(random)];
}

constexpr const char* kClosedKey = "CrossPromoClosed";
constexpr const char* kWonKey = "CrossPromoWon";
constexpr const char* kLostKey = "CrossPromoLost";

} // namespace

void CrossPromoVid::SetRefs() {
    engine::GameObject& self = gameObject();
    m_Parent = self.FindDeepChild<engine::RectTransform>("Window");
    m_Promotext = self.FindDeepChild<engine::Text>("PromoText");
    m_VideoPlayer = self.FindDeepChild<engine::VideoPlayer>("Video");
    m_PlayBtn = self.FindDeepChild<engine::Button>("PlayButton");
    m_CloseBtn = self.FindDeepChild<engine::Button>("CloseButton");
}

void CrossPromoVid::OnLoaded(engine::LoadContext& context) {
    SetRefs();
    const std::pair<bool, const char*> needed[] = {
        {static_cast<bool>(m_Parent), "a child \"Window\" with a RectTransform"},
        {static_cast<bool>(m_Promotext), "a child \"PromoText\" with a Text"},
        {static_cast<bool>(m_VideoPlayer), "a child \"Video\" with a VideoPlayer"},
        {static_cast<bool>(m_PlayBtn), "a child \"PlayButton\" with a Button"},
        {static_cast<bool>(m_CloseBtn), "a child \"CloseButton\" with a Button"}};
    for (const auto& [found, what] : needed)
        if (!found)
            context.Fail(std::string("the cross-promotion window needs ") + what);
    if (m_AdConfigs.empty())
        context.Fail("the cross-promotion window needs at least one creative in m_AdConfigs");
    for (const AdConfiguration& ad : m_AdConfigs)
        if (!engine::VideoClips::Find(ad.VideoClip))
            context.Fail("the creative \"" + ad.AndroidAppID + "\" names the clip \"" + ad.VideoClip +
                         "\", which the content's video folder does not hold");
}

void CrossPromoVid::Awake() {
    if (!m_Parent)
        SetRefs();
    // A missing key reads as 0, so a player who has never closed the window starts with the flag
    // off.
    m_StartCounters = engine::Prefs::GetInt(kClosedKey, 0) == 1;
    m_GameWonCounter = engine::Prefs::GetInt(kWonKey, 0);
    m_GameOverCounter = engine::Prefs::GetInt(kLostKey, 0);
    if (engine::Button* close = m_CloseBtn.Get())
        close->OnClick.Add(this, &CrossPromoVid::closeWindow);
    // Without a game manager there are no level events to follow. The close button is already
    // bound by now, and m_Subscribed stays false so that OnDestroy removes nothing.
    if (GameManager::IsInstanceNull() && !gameObject().GetScene().FindObjectOfType<GameManager>())
        return;
    GameManager::OnLevelLoaded.Add(this, &CrossPromoVid::OnLevelLoaded);
    GameManager::OnLevelStarted.Add(this, &CrossPromoVid::OnLevelStarted);
    GameManager::OnLevelCompleted.Add(this, &CrossPromoVid::OnLevelCompleted);
    GameManager::OnLevelFailedNoContinue.Add(this, &CrossPromoVid::OnLevelFailedNoContinue);
    m_Subscribed = true;
}

void CrossPromoVid::OnDestroy() {
    if (!m_Subscribed)
        return;
    GameManager::OnLevelLoaded.Remove(this, &CrossPromoVid::OnLevelLoaded);
    GameManager::OnLevelStarted.Remove(this, &CrossPromoVid::OnLevelStarted);
    GameManager::OnLevelCompleted.Remove(this, &CrossPromoVid::OnLevelCompleted);
    GameManager::OnLevelFailedNoContinue.Remove(this, &CrossPromoVid::OnLevelFailedNoContinue);
    m_Subscribed = false;
}

// Pairs with the increment in OnEnable. The count is shared by all windows, so IsAnyShowing stays
// true until the last one is inactive.
void CrossPromoVid::OnDisable() {
    --s_Showing;
}

void CrossPromoVid::OnEnable() {
    ++s_Showing;
    std::mt19937& random = GetWorld().Random();
    // Copied, so onPlay later opens the page of the creative on screen. An empty list leaves the
    // previous choice in place.
    if (const AdConfiguration* ad = PickAtRandom(m_AdConfigs, random))
        m_CurrentAd = *ad;
    if (const std::string* line = PickAtRandom(m_PromoTexts, random))
        if (engine::Text* text = m_Promotext.Get())
            text->SetText(*line);
    if (engine::VideoPlayer* player = m_VideoPlayer.Get()) {
        if (player->Clip(m_CurrentAd.VideoClip))
            player->Play();
        // The picture itself opens the store page as well.
        if (auto* button = player->gameObject().GetComponent<engine::Button>()) {
            // This runs at each activation; clearing first leaves onPlay as the one listener
            // however often the window comes back. Listeners added elsewhere are dropped too.
            button->OnClick.Clear();
            button->OnClick.Add(this, &CrossPromoVid::onPlay);
        }
    }
    if (engine::Button* play = m_PlayBtn.Get()) {
        play->OnClick.Clear();
        play->OnClick.Add(this, &CrossPromoVid::onPlay);
        // With the button hidden, a click on the picture still reaches onPlay, but the store
        // helper returns on the empty id.
        play->gameObject().SetActive(!m_CurrentAd.AndroidAppID.empty());
    }
}

void CrossPromoVid::Keep() const {
    engine::Prefs::SetInt(kClosedKey, m_StartCounters ? 1 : 0);
    engine::Prefs::SetInt(kWonKey, m_GameWonCounter);
    engine::Prefs::SetInt(kLostKey, m_GameOverCounter);
}

bool CrossPromoVid::IsConsentScreenUp() {
    if (MenuManager::IsInstanceNull())
        return false;
    const MenuManager& menus = MenuManager::Instance();
    if (menus.IsScreenOpened("Screen_GDPR"))
        return true;
    // Second test: the consent screen also counts as up when its object is active though the menus
    // do not report it opened.
    const auto* consent = menus.GetMenuScreen<Screen_GDPR>();
    return consent && consent->gameObject().ActiveInHierarchy();
}

// The consent screen comes first: the window steps aside, as if never shown, and comes back at a
// later level load.
void CrossPromoVid::Update() {
    if (IsConsentScreenUp())
        gameObject().SetActive(false);
}

bool CrossPromoVid::IsFirstRun() const {
    return StorageManager::Instance().GameLaunchCount() == 1;
}

void CrossPromoVid::Start() {
    if (ShowOnFirstLaunch) {
        // In this mode the consent screen alone decides; neither the launch count nor the saved
        // close is looked at.
        gameObject().SetActive(!IsConsentScreenUp());
        return;
    }
    const int launches = StorageManager::Instance().GameLaunchCount();
    // Launch 1 hides the window; launch 2 keeps it up unless the player has closed it. A count of
    // 0 with no consent screen matches neither branch and changes nothing.
    if (launches == 1 || IsConsentScreenUp() || (launches > 1 && m_StartCounters))
        gameObject().SetActive(false);
    else if (launches > 1)
        gameObject().SetActive(true);
}

void CrossPromoVid::OnLevelCompleted() {
    ++m_GameWonCounter;
    Keep();
}

void CrossPromoVid::OnLevelFailedNoContinue() {
    ++m_GameOverCounter;
    Keep();
}

void CrossPromoVid::OnLevelLoaded() {
    // Wins and losses are not added together: after a close, with both limits at 3, two losses and
    // two wins show nothing, and a third loss shows the window at the next load.
    if ((!m_StartCounters && !IsFirstRun()) || m_GameOverCounter >= ShowGameOverCountdown ||
        m_GameWonCounter >= ShowGameWonCountdown)
        Show();
}

void CrossPromoVid::OnLevelStarted() {
    // The first level of a run starts in the frame it loads: hiding the window then would take it
    // away before it was ever drawn, so a start in the frame of the show leaves it up.
    if (GetWorld().Time().FrameCount() == m_ShownFrame)
        return;
    // Not a close by the player: the flag and counts stay as they are.
    gameObject().SetActive(false);
}

void CrossPromoVid::Show() {
    // Returning before the resets keeps the counts, so a later load still qualifies.
    if (IsConsentScreenUp())
        return;
    m_GameOverCounter = 0;
    m_GameWonCounter = 0;
    // Until the player closes the window again, each load from the second run on shows it.
    m_StartCounters = false;
    Keep();
    m_ShownFrame = GetWorld().Time().FrameCount();
    gameObject().SetActive(true);
    engine::RectTransform* window = m_Parent.Get();
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    const engine::ObjectId id = engine::IdOf(gameObject());
    // The same id is set on the tween below, so a second Show during a slide stops here and does
    // not take a halfway position for the resting one.
    if (!window || !tweens || tweens->IsTweening(id))
        return;
    const engine::Vec2 at = window->AnchoredPosition();
    // Starts from the mirrored x: a panel resting at 200 jumps to -200 and slides back to 200. The
    // y is read afresh at each step, so the slide changes x alone.
    window->AnchoredPosition({-at.x, at.y});
    tweens
        ->To<float>(
            window, [window] { return window->AnchoredPosition().x; },
            [window](float x) {
                window->AnchoredPosition({x, window->AnchoredPosition().y});
            },
            at.x, k_SlideDuration)
        .SetId(id)
        .SetTarget(*window)
        .SetIgnoreTimeScale();
}

void CrossPromoVid::closeWindow() {
    m_GameOverCounter = 0;
    m_GameWonCounter = 0;
    // Ends the show-at-every-load rule; the zeroed counts make the player wait for a full set of
    // wins or losses from here.
    m_StartCounters = true;
    Keep();
    gameObject().SetActive(false);
}

// Opening the store is not a close: the window stays up and nothing is saved.
void CrossPromoVid::onPlay() {
    OpenCrossPromoPage(m_CurrentAd.AndroidAppID, m_CurrentAd.IOSAppID);
}

} // namespace CorvaneSDKSlim
