/*
 * Routes collectable feedback: it finds the counter of a kind, shows pooled earn messages and
 * passes send requests to the sender on the HUD. SetRefs rebuilds the links by searching the
 * scene. It runs on load, on waking, when the HUD canvas is set and when a counter lookup misses,
 * so the HUD may appear after the manager. Messages keep their world position, while the sender is
 * given a screen position.
 */
#include "game/feedback/CollectableManager.h"

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/feedback/CollectableEarnMessage.h"
#include "game/feedback/CollectableUpdater.h"
#include "game/feedback/PoolManager.h"
#include "game/feedback/UniversalCollectableSender.h"

namespace CorvaneSDKSlim::Collectable {

void CollectableManager::HUDCanvas(engine::Canvas* i_Canvas) {
    // Stored first, because SetRefs searches under this canvas.
    m_HUDCanvas = i_Canvas;
    SetRefs();
}

void CollectableManager::SetRefs() {
    m_WorldCanvas = gameObject().GetComponent<engine::Canvas>();
    const engine::GameObject* root = nullptr;
    // An override with no parent set falls through to the HUD canvas.
    if (m_IsOverrideCollectableParent && m_DefaultCollectableParent)
        root = m_DefaultCollectableParent.Get();
    else if (const engine::Canvas* hud = m_HUDCanvas.Get())
        root = &hud->gameObject();
    // Emptied before the early return below, so counters of a former root are not kept when there
    // is no root now.
    m_DefaultCollectableTargetDictionary.clear();
    // The sender is looked for under the HUD canvas even when the counters come from an overridden
    // parent. If no such child is found, the earlier reference stays.
    if (const engine::Canvas* hud = m_HUDCanvas.Get())
        if (engine::GameObject* sender = hud->gameObject().FindDeepChild("Collectable Sender"))
            m_CollectableSender = sender->GetComponent<UniversalCollectableSender>();
    if (!root)
        return;
    std::vector<CollectableUpdater*> counters;
    root->GetComponentsInChildren(counters, true);
    // An existing key is left alone, so of two counters for one kind the first in search order is
    // kept; plain assignment would keep the last.
    for (CollectableUpdater* counter : counters)
        m_DefaultCollectableTargetDictionary.try_emplace(counter->CollectableType(), counter);
}

void CollectableManager::OnLoaded(engine::LoadContext&) {
    SetRefs();
}

void CollectableManager::OnAwakeEvent() {
    SetRefs();
}

CollectableUpdater* CollectableManager::DefaultCollectableTarget(eCollectableType i_Type) {
    auto it = m_DefaultCollectableTargetDictionary.find(i_Type);
    // An entry whose counter has been destroyed counts as missing too. The search is repeated once
    // per call, so asking often for a kind that has no counter walks the hierarchy each time.
    if (it == m_DefaultCollectableTargetDictionary.end() || !it->second) {
        // The HUD may have been laid out after this manager woke.
        SetRefs();
        it = m_DefaultCollectableTargetDictionary.find(i_Type);
    }
    return it == m_DefaultCollectableTargetDictionary.end() ? nullptr : it->second.Get();
}

engine::GameObject* CollectableManager::ShowEarnMessage(eCollectableType i_Type, int i_EarnAmount,
                                                        eCollectableEarnMessageAnimType i_AnimType,
                                                        const engine::Vec3& i_Position) {
    engine::Canvas* canvas = m_WorldCanvas.Get();
    engine::GameObject* message =
        PoolManager::Instance().Dequeue(ePoolType::CollectableEarnMessage, std::nullopt, std::nullopt,
                                        std::nullopt, canvas ? &canvas->transform() : nullptr, true);
    if (!message)
        return nullptr;
    // A pooled object without the message component is still placed and returned, but no amount or
    // animation is set on it.
    if (auto* earn = message->GetComponent<CollectableEarnMessage>())
        earn->ShowMessage(i_Type, i_EarnAmount, i_AnimType, i_Position);
    else
        message->transform().Position(i_Position);
    return message;
}

void CollectableManager::SendCollectables(eCollectableType i_Type, int i_SendAmount,
                                          eCollectableSendAnimType i_AnimType, const engine::Vec3& i_Position,
                                          bool i_IsScreenSpace) {
    // A screen position is used as given, with its z ignored. A world position is projected by the
    // main camera first, and only x and y go on to the sender.
    engine::Vec2 screen{i_Position.x, i_Position.y};
    if (!i_IsScreenSpace)
        if (const engine::Camera* camera = engine::Camera::Main(GetWorld())) {
            const engine::Vec3 point = camera->WorldToScreenPoint(i_Position);
            screen = {point.x, point.y};
        }
    sendCollectables(i_Type, i_SendAmount, i_AnimType, screen);
}

void CollectableManager::sendCollectables(eCollectableType i_Type, int i_SendAmount,
                                          eCollectableSendAnimType i_SendType,
                                          engine::Vec2 i_ScreenPosition) {
    // Without a sender the request is dropped. The null is the completion callback, so this path
    // reports nothing when the flight ends.
    if (UniversalCollectableSender* sender = m_CollectableSender.Get())
        sender->Send(i_Type, i_SendAmount, i_SendType, i_ScreenPosition, nullptr);
}

std::minstd_rand& CollectableManager::VisualRandom() {
    // One generator shared by all callers, started from a fixed seed, so each run draws the same
    // sequence. Callers must keep the result as a reference: a copy would advance alone and leave
    // the shared stream where it was.
    static std::minstd_rand random(20240611u);
    return random;
}

} // namespace CorvaneSDKSlim::Collectable
