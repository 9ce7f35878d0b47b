/*
 * Follows the spawner's balls frame by frame and compares what they did with the money that came
 * in. Begin notes the starting time and money and subscribes to the ball events, Observe turns
 * state changes into releases, collections and time on the track, and Finish adds the closing
 * checks and returns the report. SeedSavedBalls belongs before the level start and Begin before
 * the first Observe. Observe and Finish add to the same capped list of faults.
 */
#include "game/balls/BallLoopCheck.h"

#include <algorithm>
#include <cstdio>

#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/balls/Ball.h"
#include "game/balls/BallServices.h"
#include "game/balls/BallSpawner.h"
#include "game/storage/PlayerProgress.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim {
namespace {

using State = Ball::eBallState;

constexpr size_t kMaxFaults = 20;

// All values travel as doubles, so a pattern must use floating conversions such as %.0f even for
// counts. Values the pattern does not use are ignored, and text beyond 255 characters is cut off.
std::string Format(const char* pattern, double a, double b = 0, double c = 0) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

// Needs a current world, whose clock it returns.
engine::Clock& Time() {
    return engine::World::Current()->Time();
}

} // namespace

BallLoopCheck::BallLoopCheck(Limits limits) : m_limits(limits) {}

BallLoopCheck::~BallLoopCheck() {
    // The events are static and the handlers capture this object, so they have to be gone before
    // it is.
    Ball::OnBallEarn.Remove(m_earnHandle);
    Ball::OnBallCollided.Remove(m_touchHandle);
}

void BallLoopCheck::SeedSavedBalls(int count, int levels) {
    engine::Prefs::SetInt(PlayerProgress::k_BallCountData, count);
    // Five balls and three levels give 1, 2, 3, 1, 2. The max keeps a `levels` of 0 from dividing
    // by zero; every ball is then level 1.
    for (int i = 0; i < count; ++i)
        engine::Prefs::SetInt(PlayerProgress::BallLevelKey(i), 1 + i % std::max(levels, 1));
}

BallSpawner* BallLoopCheck::Spawner() const {
    return balls::CurrentSpawner();
}

void BallLoopCheck::Fault(std::string fault) {
    // The closing note takes the size to kMaxFaults + 1, after which neither branch matches and
    // the list stops growing. A fault that returns every frame therefore cannot flood the report.
    if (m_faults.size() < kMaxFaults)
        m_faults.push_back(std::move(fault));
    else if (m_faults.size() == kMaxFaults)
        m_faults.push_back("(further faults left out)");
}

void BallLoopCheck::Begin(int expectedBalls) {
    m_expected = expectedBalls;
    m_start = Time().TimeAsDouble();
    m_moneyBefore = StorageManager::Instance().CoinsAmount();
    m_earnHandle = Ball::OnBallEarn.Add([this](float amount) {
        ++m_earnings;
        m_credited += amount;
    });
    m_touchHandle = Ball::OnBallCollided.Add([this] {
        ++m_touches;
        // Unscaled time, because a touch is credited after 0.1 s of unscaled time, whatever the
        // game speed.
        m_recentTouches.push_back(Time().UnscaledTimeAsDouble());
    });
}

void BallLoopCheck::Observe() {
    const double now = Time().TimeAsDouble();
    const double realNow = Time().UnscaledTimeAsDouble();
    // Keeps 0.2 s, more than the 0.1 s Finish looks back, so no touch Finish needs is dropped
    // here.
    std::erase_if(m_recentTouches, [&](double t) { return t < realNow - 0.2; });
    const BallSpawner* spawner = Spawner();
    if (!spawner)
        return;
    for (const auto& ref : spawner->ActiveBalls) {
        const Ball* ball = ref.Get();
        if (!ball)
            continue;
        auto [it, added] = m_tracks.try_emplace(ball);
        Track& t = it->second;
        // Counting from first sight gives a ball that is never released a fair start for the
        // release gap in Finish.
        if (added) {
            m_order.push_back(ball);
            t.lastRelease = now;
        }
        const int state = static_cast<int>(ball->State());
        const bool free = ball->State() == State::Physics;
        // A new track starts at state 0 (PipePositioning), so a ball first seen in Physics counts
        // as released in that frame.
        if (free && t.state != static_cast<int>(State::Physics)) {
            ++t.releases;
            t.lastRelease = now;
            t.freeSince = now;
        } else if (!free && t.state == static_cast<int>(State::Physics)) {
            // Any state other than Physics ends the stay, so a ball seen as Merging counts as
            // collected too.
            ++t.collections;
            m_longestOnTrack = std::max(m_longestOnTrack, now - t.freeSince);
            t.freeSince = -1;
        }
        t.state = state;
        if (free) {
            const double out = now - t.freeSince;
            m_longestOnTrack = std::max(m_longestOnTrack, out);
            // Reports a stay once, in the frame that passes the limit, as long as game time
            // advances by one target frame at a time. At 60 frames per second and a limit of 30 s,
            // 30.01 s is reported, but 30.03 s is not, since 30.03 - 0.017 is already above 30.
            if (out > m_limits.longestOnTrack &&
                out - 1.0 / Time().TargetFrameRate() <= m_limits.longestOnTrack)
                Fault(Format("a ball has been out on the track for %.0f s (at %.1f s)", out, now - m_start));
            const engine::Rigidbody* body = ball->BallRb();
            const engine::Vec3 p = ball->transform().Position();
            const bool flying = body && body->IsKinematic(); // flown back to the collector
            const bool inside = p.x >= m_limits.trackMin.x && p.x <= m_limits.trackMax.x &&
                                p.y >= m_limits.trackMin.y && p.y <= m_limits.trackMax.y &&
                                p.z >= m_limits.trackMin.z && p.z <= m_limits.trackMax.z;
            // A ball flown back is still in Physics but may cross the walls on its way, so a
            // kinematic body is exempt.
            if (!flying && !inside)
                Fault(Format("a ball is outside the track at (%.2f, %.2f) after %.1f s", p.x, p.y,
                             now - m_start));
        }
    }
}

BallLoopCheck::Report BallLoopCheck::Finish() {
    Report r;
    const double now = Time().TimeAsDouble();
    const BallSpawner* spawner = Spawner();
    r.seconds = now - m_start;
    r.loops = spawner ? spawner->LoopCount() : 0;
    r.longestOnTrack = m_longestOnTrack;
    r.earnings = m_earnings;
    r.credited = m_credited;
    r.touches = m_touches;
    // A touch of the last 0.1 s may or may not have been credited yet: one made exactly 0.1 s before
    // the end is paid in the last frame or not, by how the frame times round. Only those may be due.
    const auto recent =
        static_cast<long long>(std::count_if(m_recentTouches.begin(), m_recentTouches.end(), [&](double t) {
            return t > Time().UnscaledTimeAsDouble() - 0.1 - 1e-6;
        }));
    // The shortfall, but no more than recent touches can explain. With 10 touches, 7 earnings and
    // 2 recent touches, 2 are pending, and the comparison further down fails with 8 against 7.
    r.pending = std::clamp(m_touches - m_earnings, 0LL, recent);
    r.moneyBefore = m_moneyBefore;
    r.moneyAfter = StorageManager::Instance().CoinsAmount();

    if (!spawner) {
        Fault("no level with a ball spawner is loaded");
    } else {
        std::vector<const Ball*> inPlay;
        for (const auto& ref : spawner->ActiveBalls)
            if (ref)
                inPlay.push_back(ref.Get());
        r.balls = static_cast<int>(inPlay.size());
        // Sorting a copy brings equal addresses together for adjacent_find.
        std::vector<const Ball*> sorted = inPlay;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            Fault("a ball is in play twice");
        if (r.balls != m_expected)
            Fault(Format("%.0f balls in play, %.0f expected", r.balls, m_expected));
        for (const Ball* ball : inPlay)
            if (!ball->gameObject().ActiveInHierarchy())
                Fault("a ball in play is switched off");
    }
    // Starts above any real count so that the first ball's releases replace it; with no ball seen
    // the answer is 0.
    r.fewestReleases = m_order.empty() ? 0 : 1 << 30;
    // Going through m_order rather than the map lists faults in the order the balls were first
    // seen, not by address. A ball that has left play stays in this list.
    for (const Ball* ball : m_order) {
        const Track& t = m_tracks.at(ball);
        r.fewestReleases = std::min(r.fewestReleases, t.releases);
        r.mostReleases = std::max(r.mostReleases, t.releases);
        if (now - t.lastRelease > m_limits.releaseGap)
            Fault(Format("a ball was last released %.0f s before the end", now - t.lastRelease));
    }
    if (r.touches - r.pending != r.earnings)
        Fault(Format("%.0f money triggers entered but %.0f earnings credited (%.0f still due)",
                     static_cast<double>(r.touches), static_cast<double>(r.earnings),
                     static_cast<double>(r.pending)));
    // Compared exactly: the money is a whole number, so the credited amounts must sum to one as
    // well.
    if (static_cast<double>(r.moneyAfter - r.moneyBefore) != r.credited)
        Fault(Format("the money grew by %.0f, the earnings credited sum to %.0f",
                     static_cast<double>(r.moneyAfter - r.moneyBefore), r.credited));
    // Copied last, so the faults found above are in the report.
    r.faults = m_faults;
    return r;
}

std::string BallLoopCheck::Report::Text() const {
    // Built in pieces because Format takes at most three values.
    std::string text =
        Format("balls check: %.0f balls, %.1f game seconds, %.0f loops", balls, seconds, loops);
    text += Format("; releases per ball %.0f to %.0f; longest out on the track %.1f s\n", fewestReleases,
                   mostReleases, longestOnTrack);
    text += Format("balls check: %.0f money triggers entered, %.0f earnings credited",
                   static_cast<double>(touches), static_cast<double>(earnings));
    text += Format(" summing to %.0f; money %.0f -> ", credited, moneyBefore);
    text += Format("%.0f (%+.0f)\n", moneyAfter, moneyAfter - moneyBefore);
    for (const std::string& f : faults)
        text += "balls check: FAULT: " + f + "\n";
    text += Ok() ? "balls check: every ball kept looping\n" : "balls check: FAILED\n";
    return text;
}

} // namespace CorvaneSDKSlim
