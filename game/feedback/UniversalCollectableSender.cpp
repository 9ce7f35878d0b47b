/*
 * Places its own rectangle at the requested screen point and then starts the flight from it with
 * StartSend, passing on the completion callback.
 */
#include "game/feedback/UniversalCollectableSender.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/feedback/CollectableManager.h"

namespace CorvaneSDKSlim::Collectable {

void UniversalCollectableSender::Awake() {
    if (!m_RectTransform)
        m_RectTransform = gameObject().GetComponent<engine::RectTransform>();
}

void UniversalCollectableSender::Send(eCollectableType i_CollectableType, int i_CollectableAmount,
                                      eCollectableSendAnimType i_AnimType, engine::Vec2 i_ScreenPosition,
                                      std::function<void()> i_CompleteCallback) {
    engine::RectTransform* rect = m_RectTransform.Get();
    // Without a rectangle no flight starts and the callback is not called.
    if (!rect)
        return;
    float scale = 1;
    if (!CollectableManager::IsInstanceNull())
        if (const engine::Canvas* hud = CollectableManager::Instance().HUDCanvas())
            scale = hud->ScaleFactor();
    // Screen pixels become canvas units: at a scale of 2, (300, 200) gives (150, 100). With no HUD
    // canvas the scale stays 1.
    rect->AnchoredPosition(i_ScreenPosition / scale);
    StartSend(i_CollectableType, i_CollectableAmount, SendAnimOf(i_AnimType), rect,
              DefaultSendTarget(i_CollectableType), std::move(i_CompleteCallback));
}

} // namespace CorvaneSDKSlim::Collectable
