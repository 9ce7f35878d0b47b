#pragma once
// The cross-promotion window: a video of another game, a promotional line, a play button that opens
// that game's store page, and a close button. It comes back at level loads: from the second run on
// at every load until the player closes it once, then after ShowGameOverCountdown final losses or
// ShowGameWonCountdown wins. Each time it becomes active it picks a creative and a line at random.
// The close and the counts since are kept in the save ("CrossPromoClosed", "CrossPromoWon",
// "CrossPromoLost"), so a player who closed it once does not meet it at every launch. It never
// stands over the consent screen: it does not show while that screen is up and steps aside when it
// opens. Off Android the play button opens the store's web page; a creative without a Google Play id
// has no page, and its play button is hidden.
//
// Its children, found by name when the layout is read: "Window" (the panel that slides in),
// "PromoText", "Video" (a VideoPlayer and a RawImage; a Button there opens the store too),
// "PlayButton" and "CloseButton".
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ads/dummy/AdConfiguration.h"

namespace engine {
class Button;
class RectTransform;
class Text;
class VideoPlayer;
} // namespace engine

namespace CorvaneSDKSlim {

class CrossPromoVid : public engine::Component {
    BT_COMPONENT(CrossPromoVid)
public:
    static constexpr float k_SlideDuration = 0.25f;

    engine::Ref<engine::Button> m_PlayBtn, m_CloseBtn;
    engine::Ref<engine::RectTransform> m_Parent;
    engine::Ref<engine::Text> m_Promotext;
    engine::Ref<engine::VideoPlayer> m_VideoPlayer;
    std::vector<std::string> m_PromoTexts;
    std::vector<AdConfiguration> m_AdConfigs;
    int m_GameOverCounter = 0;
    int m_GameWonCounter = 0;
    AdConfiguration m_CurrentAd;
    bool m_StartCounters = false;
    int ShowGameOverCountdown = 3;
    int ShowGameWonCountdown = 3;
    bool ShowOnFirstLaunch = false;

    void SetRefs();
    void OnLoaded(engine::LoadContext& context) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Show();
    void closeWindow();
    void onPlay();

    // A cross-promotion window is up (screens under it wait for the player).
    static bool IsAnyShowing() { return s_Showing > 0; }

private:
    void OnLevelLoaded();
    void OnLevelStarted();
    void OnLevelCompleted();
    void OnLevelFailedNoContinue();
    bool IsFirstRun() const;
    static bool IsConsentScreenUp();
    void Keep() const;

    bool m_Subscribed = false;
    std::int64_t m_ShownFrame = -1;
    static inline int s_Showing = 0;
};

} // namespace CorvaneSDKSlim
