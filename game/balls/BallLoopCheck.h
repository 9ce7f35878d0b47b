#pragma once
// A watch over a running ball loop, for the long headless check: after every frame it notes, for
// each ball in play, when it was released and collected, how long it has been out on the track and
// whether it is inside the track; it sums the earnings credited and compares them with the money.
// At the end it says whether every ball kept looping:
//   - no ball lost: the balls in play are the ones there were, each once;
//   - none stuck for good: no ball out on the track longer than `longestOnTrack`, and every ball
//     released again within the last `releaseGap` seconds;
//   - none outside the track: a free ball stays inside `track` (the walls' inner faces);
//   - the money grew by exactly the sum of the earnings credited.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/events/Event.h"

namespace CorvaneSDKSlim {

class Ball;
class BallSpawner;

class BallLoopCheck {
public:
    struct Limits {
        engine::Vec3 trackMin{-3.05f, -0.2f, -0.1f};
        engine::Vec3 trackMax{3.05f, 13.5f, 0.1f};
        double longestOnTrack = 30;
        double releaseGap = 120;
    };

    explicit BallLoopCheck(Limits limits);
    ~BallLoopCheck();
    BallLoopCheck(const BallLoopCheck&) = delete;
    BallLoopCheck& operator=(const BallLoopCheck&) = delete;

    // Writes a saved track of `count` balls with levels 1, 2, ..., `levels`, 1, 2, ... so the next
    // level start brings them all into play.
    static void SeedSavedBalls(int count, int levels);

    // Starts watching: the balls expected in play, the money now.
    void Begin(int expectedBalls);
    // After every frame.
    void Observe();

    struct Report {
        int balls = 0;
        double seconds = 0;
        int loops = 0;
        int fewestReleases = 0;
        int mostReleases = 0;
        double longestOnTrack = 0;
        long long earnings = 0; // how many
        double credited = 0;    // their sum
        long long touches = 0;  // money triggers entered
        long long pending = 0;  // touches whose earning is still due
        int moneyBefore = 0;
        int moneyAfter = 0;
        std::vector<std::string> faults;
        bool Ok() const { return faults.empty(); }
        std::string Text() const;
    };
    Report Finish();

private:
    struct Track {
        int releases = 0;
        int collections = 0;
        double lastRelease = 0;
        double freeSince = -1; // game time the ball went out on the track, -1 while in the pipe
        int state = 0;
    };

    BallSpawner* Spawner() const;
    void Fault(std::string fault);

    Limits m_limits;
    int m_expected = 0;
    double m_start = 0;
    int m_moneyBefore = 0;
    std::map<const Ball*, Track> m_tracks; // looked up by address, never iterated for an outcome
    std::vector<const Ball*> m_order;      // the balls in the order first seen
    long long m_earnings = 0;
    double m_credited = 0;
    long long m_touches = 0;
    std::vector<double> m_recentTouches; // unscaled times of the touches of the last 0.2 s
    double m_longestOnTrack = 0;
    std::vector<std::string> m_faults;
    engine::EventHandle m_earnHandle;
    engine::EventHandle m_touchHandle;
};

} // namespace CorvaneSDKSlim
