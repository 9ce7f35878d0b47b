#pragma once
// The balance simulator's player. It acts only through the game's own input: pointer presses on
// the play field (taps that speed the game up, drags of platforms) and on the upgrade buttons, all
// queued on the engine's input system like a finger's, at a pace a person could keep.
//
// Strategies:
//   - idle: buys nothing and never touches the screen;
//   - greedy: presses the cheapest upgrade button it can press, drags each new platform to its place
//     in the track's layout once it has popped up, drags back a platform that the physics shoved off
//     its place (looking every few seconds, trying each platform again only after a while), and taps
//     the free play field in bursts of a few taps a second with short rests between them.
// Its own random source (seeded from the run's seed) spaces the taps, so a seed gives one run.
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/events/Event.h"
#include "engine/scene/Object.h"
#include "game/qa/PointerHand.h"

namespace engine {
class Button;
class World;
} // namespace engine

namespace CorvaneSDKSlim {

class Platform;

// Pace of the greedy player, in seconds of unscaled game time.
struct AutoPlayerPace {
    double tapGapMin = 0.2, tapGapMax = 0.35; // between taps of a burst (3 to 5 a second)
    double tapHold = 0.07;
    int burstMin = 10, burstMax = 30; // taps in a burst
    double restMin = 1.0, restMax = 3.0;
    double reaction = 0.3;   // before a press on a button
    double readScreen = 1.0; // before a press on a screen that just opened
    double clickHold = 0.1;
    double settleBeforeDrag = 1.5; // a new platform pops up and the camera reframes first
    float handSpeed = 1200;        // screen pixels per second while dragging
    double longestDrag = 8;        // holds no longer than this, placed or not
    float placeTolerance = 0.3f;   // world units; closer to its place than this counts as placed
    int dragAttempts = 3;          // drags in a row to place a new platform
    // Once a platform has been placed (or its first drags ran out), it is looked at only every
    // recheckEvery seconds, dragged back only when it stands farther than replaceTolerance from its
    // place, and no sooner than replaceGap seconds after its last drag ended, a gap that doubles
    // (up to longestReplaceGap) each time a drag brought it no closer: a platform that the others
    // keep boxed in costs a drag now and then, not the whole game. Buying comes before these drags.
    double recheckEvery = 3;
    double replaceGap = 10;
    double longestReplaceGap = 160;
    double unplacedGap = 60; // for a platform that never stood in its place
    float replaceTolerance = 1.0f;
};

class AutoPlayer {
public:
    enum class eStrategy { Idle, Greedy };
    static std::optional<eStrategy> StrategyNamed(std::string_view i_Name);
    static const char* StrategyName(eStrategy i_Strategy);

    using Pace = AutoPlayerPace;

    // Call before the level's first frame: the places of the platforms are read from the track's
    // layout as the level content holds it.
    AutoPlayer(engine::World& i_World, eStrategy i_Strategy, unsigned i_Seed, Pace i_Pace = {});
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Before every frame: decides and hands the due pointer events to the input system.
    void BeforeFrame();

    eStrategy Strategy() const { return m_Strategy; }
    struct Counts {
        int taps = 0;
        int clicks = 0;
        int drags = 0;
    };
    const Counts& Done() const { return m_Counts; }

private:
    double Now() const;
    bool Playing() const;
    double Uniform(double i_Min, double i_Max);
    bool TryBuy(double i_Now);
    // New platforms first (i_Shoved false), or those placed before and shoved off since.
    bool TryPlace(double i_Now, bool i_Shoved);
    void ContinueDrag(double i_Now);
    void EndDrag(double i_Now);
    bool TryTap(double i_Now);
    // After a track is complete: press the button of the screen that follows it.
    bool TryContinue(double i_Now);
    // A pop-up over the play field (the rate-us one): answer "later" once it has been read.
    bool TryAnswerPopUp(double i_Now);
    // Presses the middle of a button if a press there reaches it.
    bool TryPress(engine::Button& i_Button, double i_Now);
    // A screen point over the free play field: on the input surface and over no platform.
    std::optional<engine::Vec2> FreeSpot();
    bool OverPlatform(engine::Vec2 i_Screen) const;
    bool OverInputSurface(engine::Vec2 i_Screen) const;
    std::optional<engine::Vec2> ScreenOf(engine::Vec3 i_World) const;
    void RecordLayout();

    engine::World* m_World;
    eStrategy m_Strategy;
    Pace m_Pace;
    std::mt19937 m_Rng;
    PointerHand m_Hand;
    Counts m_Counts;
    int m_BurstLeft = 0;
    double m_NextTap = 0;
    // Each platform's place in the layout (by id), and when each new one was first seen out.
    std::map<std::string, engine::Vec3> m_Places;
    std::map<std::string, double> m_SeenOut;
    std::map<std::string, int> m_Attempts;
    std::map<std::string, double> m_LastDrag; // when its last drag ended
    std::map<std::string, double> m_ReplaceGap;
    std::set<std::string> m_Placed; // seen in its place once
    double m_NextRecheck = 0;
    // The drag under way: the platform held and where it goes.
    struct DragPlan {
        engine::Ref<Platform> platform;
        engine::Vec3 target{0, 0, 0};
        double started = 0;
        float off = 0; // how far it stood from its place when it was taken
    };
    std::optional<DragPlan> m_Drag;
    engine::Vec2 m_PointerAt{0, 0};
    double m_EndedSince = -1; // when the track was seen complete, -1 while it is played
    double m_PopUpSince = -1; // when a pop-up was seen, -1 while none is up
};

} // namespace CorvaneSDKSlim
