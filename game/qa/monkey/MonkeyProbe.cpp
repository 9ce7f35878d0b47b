/*
 * Reads the running game into plain values and changes nothing in it. Observe gathers what the
 * checks compare, such as money, screens, ads, the HUD and balls, while TakeState takes a snapshot
 * of progress: money, level, upgrades, balls and platforms. Both get their balls from the same
 * helper, so they agree on what counts as one. A manager that does not exist leaves its fields at
 * their defaults.
 */
#include "game/qa/monkey/MonkeyProbe.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/prefs/PrefsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/sandbox/SandboxAdOverlay.h"
#include "game/balls/Ball.h"
#include "game/balls/BallServices.h"
#include "game/balls/BallSpawner.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/economy/UpgradeBase.h"
#include "game/hud/HUDManager.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MenuScreenBase.h"
#include "game/storage/PlayerProgress.h"
#include "game/storage/StorageManager.h"
#include "game/track/Platform.h"
#include "game/track/PlatformParent.h"

namespace CorvaneSDKSlim::Monkey {
namespace {

// The spawner's balls, in play or waiting to enter, each once.
std::vector<const Ball*> Balls() {
    std::vector<const Ball*> all;
    // Without a spawner the list stays empty. A ball found in both lists is added only the first
    // time.
    if (const BallSpawner* spawner = balls::CurrentSpawner())
        for (const auto* list : {&spawner->ActiveBalls, &spawner->SpawningBallQueue})
            for (const auto& ref : *list)
                if (const Ball* ball = ref.Get();
                    ball && std::find(all.begin(), all.end(), ball) == all.end())
                    all.push_back(ball);
    return all;
}

void ReadHud(Observation& o) {
    if (HUDManager::IsInstanceNull()) {
        o.hud = "no HUD";
        return;
    }
    const HUDManager& hud = HUDManager::Instance();
    if (!hud.gameObject().ActiveInHierarchy()) {
        o.hud = "inactive";
        return;
    }
    // A HUD without a canvas group cannot be faded, so it counts as fully opaque.
    const engine::CanvasGroup* group = hud.m_CanvasGroup.Get();
    const float alpha = group ? group->Alpha() : 1.0f;
    // A HUD halfway through a fade counts as not shown: an alpha of 0.95 fails, while 0.99 and
    // above passes.
    o.hudShown = alpha >= 0.99f;
    o.hud = fmt::format("alpha {:.2f}", alpha);
}

} // namespace

Observation Observe(engine::World& i_World) {
    Observation o;
    if (!StorageManager::IsInstanceNull())
        o.money = StorageManager::Instance().CoinsAmount();
    if (!LevelManager::IsInstanceNull()) {
        const LevelManager& levels = LevelManager::Instance();
        // A won level is no longer played even though it still exists; from then on switching is
        // true until IsGameEnded clears.
        o.playing = levels.IsGameStarted && !levels.IsGameEnded && levels.CurrentLevel;
        o.switching = levels.IsGameEnded;
    }
    std::vector<MenuManagerV1::MenuScreenBase*> screens;
    i_World.GetScene().FindObjectsOfType(screens);
    for (const MenuManagerV1::MenuScreenBase* screen : screens)
        o.shownScreens.push_back(screen->gameObject().Name());
    // Taken from the manager's own list, apart from the screens found in the scene above, so that
    // the two can be compared.
    if (!MenuManager::IsInstanceNull())
        o.listedScreens = MenuManager::Instance().OpenedScreens;
    std::vector<SandboxAdOverlay*> overlays;
    i_World.GetScene().FindObjectsOfType(overlays);
    for (const SandboxAdOverlay* overlay : overlays)
        o.adOverlay = o.adOverlay || overlay->IsShowingFullScreen();
    ReadHud(o);
    o.ballsInPlay = static_cast<int>(Balls().size());
    // The owned count comes from the saved preferences, not from the scene, which keeps it
    // independent of the balls counted above; a missing entry reads as 0.
    o.ballsOwned = engine::Prefs::GetInt(PlayerProgress::k_BallCountData, 0);
    return o;
}

GameState TakeState(engine::World& i_World) {
    GameState s;
    if (!StorageManager::IsInstanceNull()) {
        s.money = StorageManager::Instance().CoinsAmount();
        s.level = StorageManager::Instance().CurrentLevel();
    }
    std::vector<UpgradeBase*> upgrades;
    i_World.GetScene().FindObjectsOfType(upgrades, true);
    // Keyed by object name, so upgrades with the same name would share an entry and the last one
    // found would stay.
    for (const UpgradeBase* upgrade : upgrades)
        s.upgrades[upgrade->gameObject().Name()] = upgrade->m_CurrentUpgradeLevel();
    for (const Ball* ball : Balls())
        s.balls.push_back(ball->BallLevel());
    // Sorted so that the snapshot does not depend on the spawner's order: levels 3, 1, 2 are kept
    // as 1, 2, 3.
    std::sort(s.balls.begin(), s.balls.end());
    if (const PlatformParent* set = BallSpawner::m_LevelPlatforms())
        for (const auto& ref : set->ActivePlatformList())
            if (const Platform* platform = ref.Get()) {
                const engine::Vec3 p = platform->transform().Position();
                // Keyed by platform ID, so the order of the list does not matter; only x and y are
                // kept.
                s.platforms[platform->ID()] = {p.x, p.y};
            }
    return s;
}

} // namespace CorvaneSDKSlim::Monkey
