/*
 * Plays the game through simulated pointer input, choosing at most one new action per frame.
 * BeforeFrame first lets m_Hand pass on the input that is due, then carries on a running drag or,
 * when the hand is free, tries its options in order: the pop-up, the buttons after a level's end,
 * platforms not yet placed, upgrades, platforms shoved out of place, and last a tap on free
 * ground. Drag targets are the platform positions recorded at construction, and the idle strategy
 * stops after the pump.
 */
#include "game/qa/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdsManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/economy/UpgradeBase.h"
#include "game/hud/HUDManager.h"
#include "game/input/Player.h"
#include "game/qa/QAReport.h"
#include "game/qa/UpgradeOffers.h"
#include "game/rateus/RateUsPopUp.h"
#include "game/track/Platform.h"
#include "game/track/PlatformParent.h"
#include "game/ui/ExtendedButton.h"

namespace CorvaneSDKSlim {
namespace {

engine::InputSystem& InputOf(engine::World& i_World) {
    auto* input = i_World.GetSystem<engine::InputSystem>();
    // The runner adds the input and UI systems before it makes the player.
    return *input;
}

// Where on the screen the greedy player looks for room to tap: the middle of the play field, clear
// of the button row at the bottom and the counters at the top.
constexpr std::array<float, 4> k_SpotColumns{0.2f, 0.4f, 0.6f, 0.8f};
constexpr std::array<float, 4> k_SpotRows{0.4f, 0.55f, 0.7f, 0.8f};

} // namespace

std::optional<AutoPlayer::eStrategy> AutoPlayer::StrategyNamed(std::string_view i_Name) {
    if (i_Name == "greedy")
        return eStrategy::Greedy;
    if (i_Name == "idle")
        return eStrategy::Idle;
    return std::nullopt;
}

const char* AutoPlayer::StrategyName(eStrategy i_Strategy) {
    return i_Strategy == eStrategy::Greedy ? "greedy" : "idle";
}

// The input system must already be in the world, since m_Hand takes it in the initializer list.
// The layout is recorded here because the positions held at this moment become the drag targets,
// so the player has to be made before anything moves the platforms.
AutoPlayer::AutoPlayer(engine::World& i_World, eStrategy i_Strategy, unsigned i_Seed, Pace i_Pace)
    : m_World(&i_World), m_Strategy(i_Strategy), m_Pace(i_Pace), m_Rng(i_Seed ^ 0x5eed5eedu),
      m_Hand(InputOf(i_World)) {
    RecordLayout();
    // The upper end of Uniform is never reached, so 1 is added before truncating: a range of 3 to
    // 6 draws from 3 up to just under 7 and gives 3, 4, 5 or 6.
    m_BurstLeft = static_cast<int>(Uniform(m_Pace.burstMin, m_Pace.burstMax + 1));
}

AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::RecordLayout() {
    std::vector<Platform*> platforms;
    m_World->GetScene().FindObjectsOfType(platforms, true);
    // If two platforms shared an ID, emplace would keep the position of the first.
    for (Platform* platform : platforms)
        m_Places.emplace(platform->ID(), platform->transform().Position());
}

// Unscaled time keeps the player's pauses and gaps the same when the game slows or stops its own
// clock.
double AutoPlayer::Now() const {
    return m_World->Time().UnscaledTimeAsDouble();
}

// Dividing by 2^32 maps a 32-bit draw to 0 up to just under 1, so i_Min can come out and i_Max
// cannot.
double AutoPlayer::Uniform(double i_Min, double i_Max) {
    // The engine's generator gives the same numbers everywhere; the library's distributions may not.
    return i_Min + (i_Max - i_Min) * (static_cast<double>(m_Rng()) / 4294967296.0);
}

bool AutoPlayer::Playing() const {
    if (LevelManager::IsInstanceNull())
        return false;
    const LevelManager& levels = LevelManager::Instance();
    return levels.IsGameStarted && !levels.IsGameEnded && levels.CurrentLevel;
}

void AutoPlayer::BeforeFrame() {
    const double now = Now();
    m_Hand.Pump(now);
    // A running drag comes before the other checks, so the finger is let go by ContinueDrag and
    // not left down when something else appears.
    if (m_Drag) {
        ContinueDrag(now);
        return;
    }
    // The game sees the last press or release in the coming frame: look again after it.
    if (m_Strategy == eStrategy::Idle || !m_Hand.Idle() || m_Hand.LastHandedOver() >= now)
        return;
    // A full-screen ad covers the game: a player watches it out (the network closes it headless).
    if (!AdsManager::IsInstanceNull() && AdsManager::Instance().IsFullScreenAdOpen())
        return;
    if (TryAnswerPopUp(now))
        return;
    if (!Playing()) {
        TryContinue(now);
        return;
    }
    // Clears the end-of-level clock, so the next ended level gets its full reading time.
    m_EndedSince = -1;
    // The order is the priority: first drags of unplaced platforms, then purchases, and only then
    // the repair of platforms that have used up their first attempts.
    if (TryPlace(now, false) || TryBuy(now) || TryPlace(now, true))
        return;
    TryTap(now);
}

// Gives nothing without a main camera or when the point falls outside the screen, where no finger
// could reach it.
std::optional<engine::Vec2> AutoPlayer::ScreenOf(engine::Vec3 i_World) const {
    const engine::Camera* camera = engine::Camera::Main(*m_World);
    if (!camera)
        return std::nullopt;
    const engine::Vec3 s = camera->WorldToScreenPoint(i_World);
    const engine::InputSystem& input = InputOf(*m_World);
    if (s.x < 0 || s.y < 0 || s.x > static_cast<float>(input.ScreenWidth()) ||
        s.y > static_cast<float>(input.ScreenHeight()))
        return std::nullopt;
    return engine::Vec2{s.x, s.y};
}

// Starts at most one drag per call. With i_Shoved false it serves platforms that still have first
// attempts left; with true, those that were placed once or have used them up.
bool AutoPlayer::TryPlace(double i_Now, bool i_Shoved) {
    const Level* level = LevelManager::Instance().CurrentLevel.Get();
    const PlatformParent* set = level ? level->LevelPlatformParent() : nullptr;
    if (!set)
        return false;
    if (i_Shoved) {
        if (i_Now < m_NextRecheck)
            return false;
        // Set before the scan, so a scan that finds nothing also waits its turn.
        m_NextRecheck = i_Now + m_Pace.recheckEvery;
    }
    const Platform* grabbed = Player::IsInstanceNull() ? nullptr : Player::Instance().GrabbedPlatform();
    for (const auto& ref : set->ActivePlatformList()) {
        Platform* platform = ref.Get();
        if (!platform || platform == grabbed)
            continue;
        const auto place = m_Places.find(platform->ID());
        if (place == m_Places.end())
            continue;
        // try_emplace keeps the time of the first sighting, so the settling delay below runs from
        // when the platform was first met in the active list.
        const double seen = m_SeenOut.try_emplace(platform->ID(), i_Now).first->second;
        const engine::Vec3 at = platform->transform().Position();
        const engine::Vec3 to = place->second;
        // Depth is left out: a drag moves a platform in x and y, and its target keeps the
        // platform's own z.
        const float off = std::sqrt(engine::math::SqrMagnitude(engine::Vec3{at.x - to.x, at.y - to.y, 0}));
        int& attempts = m_Attempts[platform->ID()];
        if (off <= m_Pace.placeTolerance) {
            attempts = std::max(attempts, m_Pace.dragAttempts); // placed: from now on only re-placed
            m_Placed.insert(platform->ID());
            continue;
        }
        if (i_Now - seen < m_Pace.settleBeforeDrag)
            continue;
        // With 3 allowed attempts, counts 0 to 2 pass only in the normal scan and 3 or more only
        // in the shoved one.
        if ((attempts >= m_Pace.dragAttempts) != i_Shoved)
            continue;
        if (i_Shoved) {
            const auto last = m_LastDrag.find(platform->ID());
            // One never seen in its place (its first drags found no way there) is tried more rarely.
            const double first = m_Placed.count(platform->ID()) ? m_Pace.replaceGap : m_Pace.unplacedGap;
            // The stored gap can grow in EndDrag, but the wait is never shorter than the base gap
            // of the platform's group. With a stored gap of 8, a platform never seen in place and
            // an unplaced gap of 20 waits 20.
            const double gap = std::max(first, m_ReplaceGap.try_emplace(platform->ID(), first).first->second);
            if (off <= m_Pace.replaceTolerance || (last != m_LastDrag.end() && i_Now - last->second < gap))
                continue;
        }
        const auto from = ScreenOf(at);
        const auto target = ScreenOf({to.x, to.y, at.z});
        if (!from || !target || !OverInputSurface(*from))
            continue;
        // This is a reference into m_Attempts, so the count lasts beyond the call.
        ++attempts;
        ++m_Counts.drags;
        m_Hand.Press(*from, i_Now, m_Pace.reaction);
        m_PointerAt = *from;
        // The starting distance goes along so that EndDrag can tell whether the drag helped.
        m_Drag = DragPlan{platform, {to.x, to.y, at.z}, i_Now, off};
        return true;
    }
    return false;
}

// Like a player: hold the platform, move the finger to where it should go at a hand's pace, and
// let go once it is there (or after a while, wherever it is).
void AutoPlayer::ContinueDrag(double i_Now) {
    // Nothing is decided until the hand waits for its next move and the game has had a frame to
    // answer the last one; checked sooner, a fresh press would look as if it had grabbed nothing.
    if (!m_Hand.Waiting() || m_Hand.LastHandedOver() >= i_Now)
        return;
    Platform* held = Player::IsInstanceNull() ? nullptr : Player::Instance().GrabbedPlatform();
    if (!Playing() || !held) {
        EndDrag(i_Now); // the press took no platform (it was a tap), or the level ended
        return;
    }
    if (held != m_Drag->platform.Get()) {
        // Two platforms under the finger: the other one came along; it goes to its own place.
        const auto place = m_Places.find(held->ID());
        if (place == m_Places.end()) {
            EndDrag(i_Now);
            return;
        }
        m_Drag->platform = held;
        m_Drag->target = {place->second.x, place->second.y, held->transform().Position().z};
        const engine::Vec3 from = held->transform().Position();
        // Measured anew for the platform really held, or EndDrag would judge its progress by the
        // other one's distance.
        m_Drag->off = std::sqrt(
            engine::math::SqrMagnitude(engine::Vec3{from.x - place->second.x, from.y - place->second.y, 0}));
    }
    const engine::Vec3 at = held->transform().Position();
    const engine::Vec3 to = m_Drag->target;
    const float off = std::sqrt(engine::math::SqrMagnitude(engine::Vec3{at.x - to.x, at.y - to.y, 0}));
    const auto target = ScreenOf(to);
    // Letting go at half the tolerance leaves a margin, so a small slip after the release still
    // counts as placed. The drag also ends when its target leaves the screen or it has lasted too
    // long.
    if (!target || off <= m_Pace.placeTolerance * 0.5f || i_Now - m_Drag->started > m_Pace.longestDrag) {
        EndDrag(i_Now);
        return;
    }
    constexpr double k_Step = 1.0 / 30;
    const engine::Vec2 gap = *target - m_PointerAt;
    const float length = std::sqrt(gap.x * gap.x + gap.y * gap.y);
    // The farthest the finger may go in one step. At 900 pixels a second that is 30 pixels, so a
    // gap of 120 is closed by a quarter; a gap within reach is closed exactly.
    const float reach = m_Pace.handSpeed * static_cast<float>(k_Step);
    if (length > 0.5f)
        m_PointerAt = length <= reach ? *target : m_PointerAt + gap * (reach / length);
    m_Hand.Move(m_PointerAt, i_Now, k_Step);
}

void AutoPlayer::EndDrag(double i_Now) {
    if (const Platform* platform = m_Drag ? m_Drag->platform.Get() : nullptr) {
        m_LastDrag[platform->ID()] = i_Now;
        const engine::Vec3 at = platform->transform().Position();
        const engine::Vec3 to = m_Drag->target;
        const float off = std::sqrt(engine::math::SqrMagnitude(engine::Vec3{at.x - to.x, at.y - to.y, 0}));
        // A drag that brought the platform closer by more than the tolerance resets its wait;
        // otherwise the wait doubles up to the longest gap, for example 4, 8, 16. Platforms that
        // keep sliding away thus take up less and less of the player's time.
        double& gap = m_ReplaceGap.try_emplace(platform->ID(), m_Pace.replaceGap).first->second;
        gap = off < m_Drag->off - m_Pace.placeTolerance ? m_Pace.replaceGap
                                                        : std::min(gap * 2, m_Pace.longestReplaceGap);
    }
    // The button may already be up, so a release is queued only while it is down.
    if (m_Hand.Down())
        m_Hand.Release(m_PointerAt, i_Now, 0.05);
    // Cleared last, because the platform and target above are read from it.
    m_Drag.reset();
}

bool AutoPlayer::TryBuy(double i_Now) {
    const std::vector<UpgradeOffer> offers = VisibleUpgradeOffers(*m_World);
    const UpgradeOffer* best = nullptr;
    // The cheapest; at the same price (free offers) the later one in the bar, which takes the track
    // further (next track, merge, platform, then ball).
    for (const UpgradeOffer& offer : offers)
        if (offer.pressable && (!best || offer.cost <= best->cost))
            best = &offer;
    if (!best)
        return false;
    // The count goes up when the tap is queued, not when the game confirms a purchase.
    ++m_Counts.clicks;
    m_Hand.Tap(best->screen, i_Now, m_Pace.reaction, m_Pace.clickHold);
    return true;
}

namespace {

// Recognised by identity with the HUD's input button. TryContinue leaves it out because pressing
// it would be a tap on the play field, not a way onward.
bool IsInputSurface(const engine::Button& i_Button) {
    return !HUDManager::IsInstanceNull() && HUDManager::Instance().m_InputButton.Get() == &i_Button;
}

} // namespace

bool AutoPlayer::TryContinue(double i_Now) {
    if (LevelManager::IsInstanceNull() || !LevelManager::Instance().IsGameEnded)
        return false;
    // The first call after the end only starts the clock; presses begin once the reading time has
    // passed. A negative value means that no end has been noticed yet.
    if (m_EndedSince < 0)
        m_EndedSince = i_Now;
    if (i_Now - m_EndedSince < m_Pace.readScreen)
        return false;
    std::vector<engine::Button*> buttons;
    m_World->GetScene().FindObjectsOfType(buttons);
    for (engine::Button* button : buttons) {
        engine::GameObject& object = button->gameObject();
        // Not the upgrade buttons, nor the tester's tools (the QA report's save button).
        if (!button->IsInteractable() || IsInputSurface(*button) ||
            object.GetComponentInParent<UpgradeBase>() || object.GetComponentInParent<QAReport::QAReport>())
            continue;
        // A button that is covered is refused here and the search goes on with the next one.
        if (TryPress(*button, i_Now)) {
            m_EndedSince = i_Now; // one press, then a look again
            return true;
        }
    }
    return false;
}

bool AutoPlayer::TryAnswerPopUp(double i_Now) {
    RateUsPopUp* popUp = RateUsPopUp::Current();
    engine::GameObject* canvas = popUp ? popUp->CanvasRoot.Get() : nullptr;
    engine::Button* later = popUp ? popUp->ButtonLater.Get() : nullptr;
    if (!canvas || !canvas->ActiveInHierarchy() || !later) {
        // Resets the clock while no pop-up is shown, so the next one is again read before it is
        // answered.
        m_PopUpSince = -1;
        return false;
    }
    if (m_PopUpSince < 0)
        m_PopUpSince = i_Now;
    // The clock restarts after a press, so a pop-up that stays up is pressed again only after
    // another full reading time.
    if (i_Now - m_PopUpSince >= m_Pace.readScreen && later->IsInteractable() && TryPress(*later, i_Now))
        m_PopUpSince = i_Now;
    return true; // nothing else is played while it is up
}

// Queues a tap on the button's middle, but only if the UI raycast there lands on this button or
// one of its children. A button hidden behind another is therefore not counted as pressed.
bool AutoPlayer::TryPress(engine::Button& i_Button, double i_Now) {
    auto* ui = m_World->GetSystem<engine::UISystem>();
    const auto* rect = i_Button.gameObject().GetComponent<engine::RectTransform>();
    if (!ui || !rect)
        return false;
    engine::Vec3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 lie opposite each other, so their average is the middle: (100, 200) and
    // (300, 260) give (200, 230).
    const engine::Vec2 middle{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    const engine::GameObject* hit = ui->Raycast(middle);
    if (!hit || hit->GetComponentInParent<engine::Button>() != &i_Button)
        return false;
    ++m_Counts.clicks;
    m_Hand.Tap(middle, i_Now, m_Pace.reaction, m_Pace.clickHold);
    return true;
}

bool AutoPlayer::TryTap(double i_Now) {
    if (i_Now < m_NextTap)
        return false;
    const auto spot = FreeSpot();
    if (!spot) {
        // With no room to tap, the search pauses for the shortest rest instead of casting rays
        // every frame; the burst is not used up.
        m_NextTap = i_Now + m_Pace.restMin;
        return false;
    }
    ++m_Counts.taps;
    m_Hand.Tap(*spot, i_Now, 0, m_Pace.tapHold);
    // A burst of 3 gives two taps followed by short gaps, then a third followed by a long rest and
    // a newly drawn burst length.
    if (--m_BurstLeft > 0) {
        m_NextTap = i_Now + Uniform(m_Pace.tapGapMin, m_Pace.tapGapMax);
        return true;
    }
    m_BurstLeft = static_cast<int>(Uniform(m_Pace.burstMin, m_Pace.burstMax + 1));
    m_NextTap = i_Now + Uniform(m_Pace.restMin, m_Pace.restMax);
    return true;
}

std::optional<engine::Vec2> AutoPlayer::FreeSpot() {
    const engine::InputSystem& input = InputOf(*m_World);
    const auto w = static_cast<float>(input.ScreenWidth());
    const auto h = static_cast<float>(input.ScreenHeight());
    constexpr size_t k_Spots = k_SpotColumns.size() * k_SpotRows.size();
    // A random start with wrap-around tries each of the 16 spots once without favouring the first.
    // Index 6 is column 2 and row 1, so 0.6 of the width and 0.55 of the height.
    const auto first = static_cast<size_t>(Uniform(0, k_Spots));
    for (size_t i = 0; i < k_Spots; ++i) {
        const size_t n = (first + i) % k_Spots;
        const engine::Vec2 spot{k_SpotColumns[n % k_SpotColumns.size()] * w,
                                k_SpotRows[n / k_SpotColumns.size()] * h};
        if (OverInputSurface(spot) && !OverPlatform(spot))
            return spot;
    }
    return std::nullopt;
}

// Casts with the Player's own layer, distance and buffer size, so that both agree on what a
// platform hit is. Without a camera, physics or Player the spot counts as free.
bool AutoPlayer::OverPlatform(engine::Vec2 i_Screen) const {
    const engine::Camera* camera = engine::Camera::Main(*m_World);
    auto* physics = m_World->GetSystem<engine::PhysicsWorld>();
    if (!camera || !physics || Player::IsInstanceNull())
        return false;
    const engine::Ray ray = camera->ScreenPointToRay(i_Screen);
    std::array<engine::RaycastHit, Player::k_HitBufferSize> hits{};
    return physics->Raycast(ray.origin, ray.direction, hits.data(), static_cast<int>(hits.size()),
                            Player::k_RayDistance, Player::Instance().RayHitLayer) > 0;
}

// True only when the topmost UI hit belongs to the HUD's input button, so a spot under another
// panel or button is refused. Drags and free taps both depend on this, since their presses are
// meant for the play field.
bool AutoPlayer::OverInputSurface(engine::Vec2 i_Screen) const {
    auto* ui = m_World->GetSystem<engine::UISystem>();
    if (!ui)
        return false;
    if (HUDManager::IsInstanceNull())
        return false;
    const engine::Button* surface = HUDManager::Instance().m_InputButton.Get();
    const engine::GameObject* hit = ui->Raycast(i_Screen);
    // The surface is checked for null first; otherwise a hit outside any button would compare
    // equal to a missing surface.
    return surface && hit && hit->GetComponentInParent<engine::Button>() == surface;
}

} // namespace CorvaneSDKSlim
