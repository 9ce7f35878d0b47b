#pragma once
// The monkey player: plays without a plan, through the game's own input only. Between pauses of
// its own length it presses a random control it can reach (any active, interactable button whose
// middle a press reaches: upgrade buttons, screen buttons, toggles, the settings button, an ad's
// close), taps the play field in short bursts, drags a platform somewhere, presses a random spot
// of the screen, or does nothing for a while. A full-screen ad is answered after a wait of its own:
// sometimes as soon as it can be closed (before its reward), mostly after it has played out.
// It also asks its host for what only the host can do: a new screen size, another device profile,
// a restart of the game on the same save. One seed gives one run.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Math.h"
#include "game/qa/PointerHand.h"

namespace engine {
class Button;
class World;
} // namespace engine

namespace CorvaneSDKSlim::Monkey {

class MonkeyPlayer {
public:
    struct Wish {
        enum class eKind { None, Resize, Device, Restart };
        eKind kind = eKind::None;
        int width = 0, height = 0; // Resize
        double pick = 0;           // Device: which one, 0 to 1
    };
    struct Counts {
        int presses = 0, taps = 0, drags = 0, spots = 0, adsClosed = 0, adsClosedEarly = 0;
        std::map<std::string, int> pressed; // by button name
    };

    MonkeyPlayer(engine::World& i_World, unsigned i_Seed);
    ~MonkeyPlayer();
    MonkeyPlayer(const MonkeyPlayer&) = delete;
    MonkeyPlayer& operator=(const MonkeyPlayer&) = delete;

    // The world after a restart (the hand lets go of everything it held).
    void Attach(engine::World& i_World);
    // Before every frame: hands the due pointer events over, decides what comes next.
    Wish BeforeFrame();
    // Nothing planned, the pointer up, no platform held.
    bool Idle() const;
    const Counts& Done() const { return m_Counts; }

private:
    double Now() const;
    double Uniform(double i_Min, double i_Max);
    Wish Decide(double i_Now);
    bool AnswerAd(double i_Now);
    bool PressSomething(double i_Now);
    bool TapBurst(double i_Now);
    bool DragPlatform(double i_Now);
    void PressSpot(double i_Now);
    engine::Vec2 ScreenSize() const;
    std::optional<engine::Vec2> Reach(engine::Button& i_Button) const;

    engine::World* m_World;
    std::mt19937 m_Rng;
    std::unique_ptr<PointerHand> m_Hand;
    Counts m_Counts;
    double m_NextDecision = 0;
    double m_NextRestart = 0;
    // The full-screen ad being answered: when it was seen, when the monkey answers it.
    double m_AdSeen = -1, m_AdAnswer = 0;
    bool m_AdEarly = false;
    // How often this monkey closes an ad early: seeds differ, so some runs watch few videos to the end
    // (and levels without a paid video get their interstitials) and others most.
    double m_EarlyShare = 0.25;
};

} // namespace CorvaneSDKSlim::Monkey
