/*
 * Turns one stream of random numbers into pointer gestures and requests to the host. Before each
 * frame BeforeFrame hands over the due events, and once the hand has nothing left it answers a
 * shown ad or, when the pause is over, lets Decide choose. Decide either queues a gesture on the
 * PointerHand, which plays out over later frames, or returns a Wish for the host to carry out. All
 * choices draw from the same generator, so adding, removing or reordering a draw changes the whole
 * run that a seed gives. After a restart, Attach must be called with the new world before the next
 * frame.
 */
#include "game/qa/monkey/MonkeyPlayer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/ads/sandbox/SandboxAdOverlay.h"
#include "game/balls/BallSpawner.h"
#include "game/hud/HUDManager.h"
#include "game/input/Player.h"
#include "game/qa/QAReport.h"
#include "game/track/Platform.h"
#include "game/track/PlatformParent.h"
#include "game/ui/ExtendedButton.h"

namespace CorvaneSDKSlim::Monkey {
namespace {

// Window shapes a player's window or phone takes: portrait phones, a square, landscape, a narrow
// strip, the default.
constexpr std::array<std::array<int, 2>, 7> k_Sizes{
    {{540, 960}, {720, 1280}, {1080, 2400}, {800, 800}, {1280, 720}, {400, 1000}, {360, 640}}};

// How a restart is spaced, in game seconds.
constexpr double k_RestartMin = 90, k_RestartMax = 420;

engine::InputSystem& InputOf(engine::World& i_World) {
    return *i_World.GetSystem<engine::InputSystem>();
}

// Compares by identity, not by name; without a HUD no button counts as the input surface.
bool IsInputSurface(const engine::Button& i_Button) {
    return !HUDManager::IsInstanceNull() && HUDManager::Instance().m_InputButton.Get() == &i_Button;
}

const SandboxAdOverlay* ShownAd(engine::World& i_World) {
    std::vector<SandboxAdOverlay*> overlays;
    i_World.GetScene().FindObjectsOfType(overlays);
    for (const SandboxAdOverlay* overlay : overlays)
        if (overlay->IsShowingFullScreen())
            return overlay;
    return nullptr;
}

} // namespace

MonkeyPlayer::MonkeyPlayer(engine::World& i_World, unsigned i_Seed)
    : m_World(&i_World), m_Rng(i_Seed ^ 0x6d6f6e6bu) {
    // Drawn once and kept across restarts, because Attach does not touch it.
    m_EarlyShare = Uniform(0.1, 0.8);
    Attach(i_World);
}

MonkeyPlayer::~MonkeyPlayer() = default;

void MonkeyPlayer::Attach(engine::World& i_World) {
    // Set first, since Now() below reads the clock of this world.
    m_World = &i_World;
    // A new hand drops whatever the old one still had queued, which was meant for the previous
    // input system.
    m_Hand = std::make_unique<PointerHand>(InputOf(i_World));
    m_NextDecision = Now() + Uniform(0.3, 1.5);
    m_NextRestart = Now() + Uniform(k_RestartMin, k_RestartMax);
    m_AdSeen = -1;
}

double MonkeyPlayer::Now() const {
    return m_World->Time().UnscaledTimeAsDouble();
}

// The generator yields 32-bit values, so the fraction is at least 0 and below 1: a raw 2147483648
// gives 0.5. Callers rely on i_Max staying out of reach when they cut the result down to an index.
double MonkeyPlayer::Uniform(double i_Min, double i_Max) {
    // The generator's raw numbers are the same everywhere; the library's distributions may not be.
    return i_Min + (i_Max - i_Min) * (static_cast<double>(m_Rng()) / 4294967296.0);
}

bool MonkeyPlayer::Idle() const {
    return m_Hand->Idle() && (Player::IsInstanceNull() || !Player::Instance().GrabbedPlatform());
}

engine::Vec2 MonkeyPlayer::ScreenSize() const {
    const engine::InputSystem& input = InputOf(*m_World);
    return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

MonkeyPlayer::Wish MonkeyPlayer::BeforeFrame() {
    const double now = Now();
    m_Hand->Pump(now);
    // The game sees the last event in the coming frame: look again after it.
    if (!m_Hand->Waiting() || m_Hand->LastHandedOver() >= now)
        return {};
    // Comes before the pause check, so a shown ad holds back every other decision, a due restart
    // included.
    if (AnswerAd(now))
        return {};
    if (now < m_NextDecision)
        return {};
    return Decide(now);
}

MonkeyPlayer::Wish MonkeyPlayer::Decide(double i_Now) {
    // Set before the choice, so that the branch that looks away can replace it with a longer
    // pause.
    m_NextDecision = i_Now + Uniform(0.3, 1.5);
    if (i_Now >= m_NextRestart) {
        m_NextRestart = i_Now + Uniform(k_RestartMin, k_RestartMax);
        return {Wish::eKind::Restart};
    }
    // The bounds are cumulative: 45% press a button, 25% tap, 10% drag, 5% press a spot, 8% look
    // away, 4% resize and 3% change device. A draw of 0.82 therefore presses a spot.
    const double r = Uniform(0, 1);
    if (r < 0.45) {
        if (!PressSomething(i_Now))
            TapBurst(i_Now);
    } else if (r < 0.70) {
        TapBurst(i_Now);
    } else if (r < 0.80) {
        if (!DragPlatform(i_Now))
            PressSpot(i_Now);
    } else if (r < 0.85) {
        PressSpot(i_Now);
    } else if (r < 0.93) {
        m_NextDecision = i_Now + Uniform(3, 20); // looks away: auto-closes and ads play out
    } else if (r < 0.97) {
        // Seven sizes give a draw from 0 to just under 7, cut down to an index from 0 to 6.
        const auto& size = k_Sizes[static_cast<size_t>(Uniform(0, k_Sizes.size()))];
        return {Wish::eKind::Resize, size[0], size[1]};
    } else {
        return {Wish::eKind::Device, 0, 0, Uniform(0, 1)};
    }
    return {};
}

// A shown ad takes every press; it is answered once its wait is over: early ones as soon as they
// can be closed, the others a little after they have played out.
bool MonkeyPlayer::AnswerAd(double i_Now) {
    if (!ShownAd(*m_World)) {
        m_AdSeen = -1;
        return false;
    }
    // A negative m_AdSeen means no ad is being answered, so the wait is drawn once per ad and not
    // again each frame.
    if (m_AdSeen < 0) {
        m_AdSeen = i_Now;
        m_AdEarly = Uniform(0, 1) < m_EarlyShare;
        m_AdAnswer = i_Now + (m_AdEarly ? Uniform(0, 2) : Uniform(5, 12));
    }
    // If no button can be reached yet, m_AdAnswer stays in the past and the press is tried again
    // on the next call.
    if (i_Now >= m_AdAnswer && PressSomething(i_Now)) {
        ++m_Counts.adsClosed;
        m_Counts.adsClosedEarly += m_AdEarly;
        m_AdAnswer = i_Now + Uniform(0.5, 2); // again, if that press did not close it
    }
    return true;
}

// Gives the point to press, or nothing when a press there would not arrive at this button.
std::optional<engine::Vec2> MonkeyPlayer::Reach(engine::Button& i_Button) const {
    auto* ui = m_World->GetSystem<engine::UISystem>();
    const auto* rect = i_Button.gameObject().GetComponent<engine::RectTransform>();
    if (!ui || !rect)
        return std::nullopt;
    engine::Vec3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 lie opposite each other: (100, 200) and (300, 260) give the middle (200,
    // 230).
    const engine::Vec2 middle{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    const engine::Vec2 size = ScreenSize();
    if (middle.x < 0 || middle.y < 0 || middle.x > size.x || middle.y > size.y)
        return std::nullopt;
    // The topmost hit may be a label or icon inside the button, so its parents are searched; a
    // button covered by something else fails here.
    const engine::GameObject* hit = ui->Raycast(middle);
    if (!hit || hit->GetComponentInParent<engine::Button>() != &i_Button)
        return std::nullopt;
    return middle;
}

bool MonkeyPlayer::PressSomething(double i_Now) {
    std::vector<engine::Button*> buttons;
    m_World->GetScene().FindObjectsOfType(buttons);
    struct Reachable {
        engine::Button* button;
        engine::Vec2 at;
    };
    std::vector<Reachable> reachable;
    for (engine::Button* button : buttons) {
        // Not the play field's input surface (taps are taps), nor the tester's tools.
        if (!button->IsActiveAndEnabled() || !button->IsInteractable() || IsInputSurface(*button) ||
            button->gameObject().GetComponentInParent<QAReport::QAReport>())
            continue;
        if (const auto at = Reach(*button))
            reachable.push_back({button, *at});
    }
    // The caller falls back to another action, and the index below needs at least one entry.
    if (reachable.empty())
        return false;
    const Reachable& pick = reachable[static_cast<size_t>(Uniform(0, static_cast<double>(reachable.size())))];
    ++m_Counts.presses;
    // Buttons that share an object name share one count.
    ++m_Counts.pressed[pick.button->gameObject().Name()];
    m_Hand->Tap(pick.at, i_Now, 0, Uniform(0.05, 0.2));
    return true;
}

bool MonkeyPlayer::TapBurst(double i_Now) {
    const engine::Vec2 size = ScreenSize();
    const engine::Vec2 at{static_cast<float>(Uniform(0.15, 0.85)) * size.x,
                          static_cast<float>(Uniform(0.3, 0.8)) * size.y};
    // Cutting the draw down gives 2 to 8 taps, all on the same point.
    const int taps = static_cast<int>(Uniform(2, 9));
    for (int i = 0; i < taps; ++i)
        m_Hand->Tap(at, i_Now, i == 0 ? 0 : Uniform(0.15, 0.35), 0.07);
    m_Counts.taps += taps;
    return true;
}

bool MonkeyPlayer::DragPlatform(double i_Now) {
    const PlatformParent* set = BallSpawner::m_LevelPlatforms();
    const engine::Camera* camera = engine::Camera::Main(*m_World);
    if (!set || !camera || set->ActivePlatformList().empty())
        return false;
    const auto& list = set->ActivePlatformList();
    const Platform* platform = list[static_cast<size_t>(Uniform(0, static_cast<double>(list.size())))].Get();
    // A list entry may hold no platform any more.
    if (!platform)
        return false;
    const engine::Vec3 s = camera->WorldToScreenPoint(platform->transform().Position());
    const engine::Vec2 size = ScreenSize();
    // A pointer cannot grab a platform whose centre lies outside the screen.
    if (s.x < 0 || s.y < 0 || s.x > size.x || s.y > size.y)
        return false;
    engine::Vec2 at{s.x, s.y};
    const engine::Vec2 to{static_cast<float>(Uniform(0.1, 0.9)) * size.x,
                          static_cast<float>(Uniform(0.2, 0.85)) * size.y};
    m_Hand->Press(at, i_Now, 0);
    const int steps = static_cast<int>(Uniform(8, 40));
    // Equal parts of the straight line: with 10 steps, step 5 is halfway and step 10 lands on the
    // target, where the release follows.
    for (int i = 1; i <= steps; ++i)
        m_Hand->Move(at + (to - at) * (static_cast<float>(i) / static_cast<float>(steps)), i_Now, 1.0 / 30);
    m_Hand->Release(to, i_Now, Uniform(0.05, 0.5));
    ++m_Counts.drags;
    return true;
}

// Unlike PressSomething, this does not look at what lies under the point, so it may hit a button,
// the field or nothing.
void MonkeyPlayer::PressSpot(double i_Now) {
    const engine::Vec2 size = ScreenSize();
    m_Hand->Tap({static_cast<float>(Uniform(0, 1)) * size.x, static_cast<float>(Uniform(0, 1)) * size.y},
                i_Now, 0, Uniform(0.05, 0.3));
    ++m_Counts.spots;
}

} // namespace CorvaneSDKSlim::Monkey
