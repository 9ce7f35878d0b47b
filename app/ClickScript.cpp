/*
 * Parses NAME@SECONDS texts and plays the resulting clicks on the scene's buttons. The constructor
 * puts the clicks in time order; each Run call carries on at m_next and performs those that have
 * come due, so none runs twice. A click is sent as pointer events, with the coins read before and
 * after it for the printed line.
 */
#include "app/ClickScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/UpgradeBase.h"
#include "game/storage/StorageManager.h"

namespace app {
namespace {

// The button of that object name: an active one before a hidden one.
engine::Button* FindButton(engine::World& world, const std::string& name) {
    std::vector<engine::Button*> buttons;
    world.GetScene().FindObjectsOfType(buttons, true);
    // The first hidden match is only a fallback, so that Run can report a button as not pressable
    // instead of missing.
    engine::Button* hidden = nullptr;
    for (engine::Button* button : buttons) {
        if (button->gameObject().Name() != name)
            continue;
        if (button->IsActiveAndEnabled())
            return button;
        if (!hidden)
            hidden = button;
    }
    return hidden;
}

// Empty for a button without an UpgradeBase. Run calls it after the click, so it shows the level
// and cost the click led to.
std::string Describe(engine::Button& button) {
    std::string text;
    if (const auto* upgrade = button.gameObject().GetComponent<CorvaneSDKSlim::UpgradeBase>()) {
        text += ", level " + std::to_string(upgrade->m_CurrentUpgradeLevel());
        if (const engine::Text* cost = upgrade->m_RequiredMoneyText.Get())
            text += ", shows \"" + cost->GetText() + "\"";
    }
    return text;
}

} // namespace

std::optional<ScriptedClick> ParseClick(const std::string& text, std::string& error) {
    // Splitting at the last '@' lets a name contain one: "a@b@2" is the button "a@b" at 2 seconds.
    const size_t at = text.rfind('@');
    if (at == std::string::npos || at == 0 || at + 1 == text.size()) {
        error = "expected NAME@SECONDS, found \"" + text + "\"";
        return std::nullopt;
    }
    const std::string time = text.substr(at + 1);
    char* end = nullptr;
    const double seconds = std::strtod(time.c_str(), &end);
    // Comparing `end` with the end of the text refuses leftovers such as "5s"; strtod also accepts
    // "nan" and "inf", which the next test stops.
    if (end != time.c_str() + time.size() || !std::isfinite(seconds) || seconds < 0) {
        error = "the time of \"" + text + "\" must be game seconds, 0 or more";
        return std::nullopt;
    }
    return ScriptedClick{text.substr(0, at), seconds};
}

ClickScript::ClickScript(std::vector<ScriptedClick> clicks, bool quiet)
    : m_clicks(std::move(clicks)), m_quiet(quiet) {
    std::stable_sort(m_clicks.begin(), m_clicks.end(),
                     [](const ScriptedClick& a, const ScriptedClick& b) { return a.seconds < b.seconds; });
}

bool ClickScript::Run(engine::World& world) {
    // The player's time, the same as --seconds: tapping speeds up the balls, not the script.
    const double now = world.Time().UnscaledTimeAsDouble();
    // The small margin absorbs rounding in the clock: a click at 0.3 still runs in the frame whose
    // time reads 0.2999999999.
    while (m_next < m_clicks.size() && m_clicks[m_next].seconds <= now + 1e-9) {
        const ScriptedClick& click = m_clicks[m_next++];
        engine::Button* button = FindButton(world, click.name);
        if (!button) {
            std::fprintf(stderr, "bouncetrack: --click %s@%g: the scene has no button named \"%s\"\n",
                         click.name.c_str(), click.seconds, click.name.c_str());
            return false;
        }
        // Read before the events, because the click itself may disable or hide the button.
        const bool pressable = button->IsActiveAndEnabled() && button->IsInteractable();
        const int before = CorvaneSDKSlim::StorageManager::Instance().CoinsAmount();
        engine::PointerEventData data;
        data.pointerPress = &button->gameObject();
        data.pointerEnter = &button->gameObject();
        data.eligibleForClick = true;
        // A greyed-out button still gets the events and is left to ignore them; a hidden one gets
        // none.
        if (button->IsActiveAndEnabled()) {
            button->OnPointerDown(data);
            button->OnPointerUp(data);
            button->OnPointerClick(data);
        }
        if (m_quiet)
            continue;
        const int after = CorvaneSDKSlim::StorageManager::Instance().CoinsAmount();
        std::printf("click %s at %.3f s: %s; money %d -> %d%s\n", click.name.c_str(), now,
                    pressable ? "pressed" : "not pressable, nothing happens", before, after,
                    Describe(*button).c_str());
    }
    std::fflush(stdout);
    return true;
}

} // namespace app
