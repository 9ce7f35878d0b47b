/*
 * Builds a plain-text snapshot of a running session as one string, one fact per line. The entry
 * point at the bottom writes the money, then lets four helpers append to the same string in a
 * fixed order: upgrades, balls, platforms, layout. The ball and platform helpers run only if a
 * current level exists and has the object they need. A missing part leaves its lines out rather
 * than failing, so two reports can differ in their number of lines.
 */
#include "app/SessionReport.h"

#include <cstdio>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/balls/Ball.h"
#include "game/balls/BallSpawner.h"
#include "game/core/LevelManager.h"
#include "game/economy/UpgradeBase.h"
#include "game/storage/StorageManager.h"
#include "game/track/Platform.h"
#include "game/track/PlatformParent.h"

namespace app {
namespace {

// The arguments go straight to snprintf, so strings must be passed as c_str() and types must match
// the format. A line holds at most 255 characters; the rest is cut.
std::string Format(const char* format, auto... values) {
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

void Upgrades(engine::World& world, std::string& out) {
    std::vector<CorvaneSDKSlim::UpgradeBase*> upgrades;
    world.GetScene().FindObjectsOfType(upgrades, true);
    for (const CorvaneSDKSlim::UpgradeBase* upgrade : upgrades) {
        const engine::GameObject& object = upgrade->gameObject();
        const engine::Text* cost = upgrade->m_RequiredMoneyText.Get();
        const auto* button = object.GetComponent<engine::Button>();
        // Hidden wins over the button state: an inactive object is never reported as pressable. An
        // active object without a Button component counts as greyed.
        const char* state = !object.ActiveInHierarchy()          ? "hidden"
                            : button && button->IsInteractable() ? "pressable"
                                                                 : "greyed";
        out += Format("upgrade %s: level %d, shows \"%s\", %s\n", object.Name().c_str(),
                      upgrade->m_CurrentUpgradeLevel(), cost ? cost->GetText().c_str() : "", state);
    }
}

// The levels are gathered first because the count is printed ahead of them. Balls of level 1, 1
// and 3 give "balls 3: 1 1 3"; no balls give "balls 0:". References that no longer resolve are
// skipped and not counted.
void Balls(const CorvaneSDKSlim::BallSpawner& spawner, std::string& out) {
    std::string levels;
    int count = 0;
    for (const auto* list : {&spawner.ActiveBalls, &spawner.SpawningBallQueue})
        for (const auto& ref : *list)
            if (const CorvaneSDKSlim::Ball* ball = ref.Get()) {
                levels += " " + std::to_string(ball->BallLevel());
                ++count;
            }
    out += Format("balls %d:%s\n", count, levels.c_str());
}

void Platforms(const CorvaneSDKSlim::PlatformParent& set, std::string& out) {
    out += Format("platforms %d\n", set.ActivePlatformCount());
    for (const auto& ref : set.ActivePlatformList())
        if (const CorvaneSDKSlim::Platform* platform = ref.Get()) {
            // Three decimals are printed, so drift well below a thousandth of a unit seldom shows
            // up in a comparison.
            const engine::Vec3 p = platform->transform().Position();
            out += Format("platform %s at %.3f %.3f %.3f\n", platform->ID().c_str(), p.x, p.y, p.z);
        }
}

// Where the parts that must stay clear of notches and the home indicator are, in screen pixels
// from the top-left corner (an overlay's world position is its screen pixel).
void Layout(engine::World& world, std::string& out) {
    const struct {
        const char* root;
        const char* child;
    } parts[] = {{"HUD", "Top Bar"}, {"HUD", "Coin Counter"}, {"HUD", "Settings"}, {"UpgradeButtons", "Bar"}};
    // World y grows upwards while the report measures down from the top, so each y is subtracted
    // from the height. At height 1920, a top edge at y 1900 prints as 20 and a bottom edge at y
    // 1800 as 120.
    const float height = static_cast<float>(engine::Screen::Height());
    for (const auto& part : parts) {
        engine::GameObject* root = world.GetScene().Find(part.root);
        engine::GameObject* object = root ? root->FindDeepChild(part.child) : nullptr;
        const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect)
            continue;
        // Only two opposite corners are used: index 0 gives left and bottom, index 2 gives right
        // and top.
        engine::Vec3 c[4];
        rect->GetWorldCorners(c);
        out += Format("ui %s: left %.0f top %.0f right %.0f bottom %.0f\n", part.child, c[0].x,
                      height - c[2].y, c[2].x, height - c[0].y);
    }
}

} // namespace

std::string SessionReport(engine::World& world) {
    std::string out = Format("money %d\n", CorvaneSDKSlim::StorageManager::Instance().CoinsAmount());
    Upgrades(world, out);
    // The null check comes before Instance(), and the level itself may still be null; both cases
    // skip the ball and platform lines.
    const CorvaneSDKSlim::Level* level = CorvaneSDKSlim::LevelManager::IsInstanceNull()
                                             ? nullptr
                                             : CorvaneSDKSlim::LevelManager::Instance().CurrentLevel.Get();
    if (const CorvaneSDKSlim::BallSpawner* spawner = level ? level->BallSpawner() : nullptr)
        Balls(*spawner, out);
    if (const CorvaneSDKSlim::PlatformParent* set = level ? level->LevelPlatformParent() : nullptr)
        Platforms(*set, out);
    Layout(world, out);
    return out;
}

} // namespace app
