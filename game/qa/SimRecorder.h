#pragma once
// What the balance simulator writes down while the game runs: one row per game second (money, the
// income the HUD shows, the balls in play by level, the platforms out, the level number) and, per
// track played, when it started and was completed, what it earned and what was bought on it.
//
// Game time here is the player's time: frames / frame rate, unscaled. The tap speed-up makes more
// happen in a game second, it does not make the second longer.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/events/Event.h"

namespace CorvaneSDKSlim {

class SimRecorder {
public:
    struct Purchases {
        int balls = 0;
        int platforms = 0;
        int merges = 0;
        int nextTracks = 0;
        int Total() const { return balls + platforms + merges + nextTracks; }
    };
    struct Track {
        int level = 0;      // the level number it was played as
        double started = 0; // game seconds
        std::optional<double> completed;
        double earned = 0; // coins earned by the balls on it
        Purchases bought;
        double Duration(double i_Now) const { return (completed ? *completed : i_Now) - started; }
    };
    struct Row {
        std::int64_t second = 0;
        int money = 0;
        float income = 0;
        std::vector<int> ballsByLevel;
        int platforms = 0;
        int level = 0;
    };

    // Rows go to `i_Csv` when given (written and flushed as they are made, so a run that is cut
    // short leaves every finished second behind).
    explicit SimRecorder(std::ostream* i_Csv, int i_FrameRate);
    ~SimRecorder();
    SimRecorder(const SimRecorder&) = delete;
    SimRecorder& operator=(const SimRecorder&) = delete;

    // After every frame; `i_Frames` is the number of frames run so far.
    void AfterFrame(std::int64_t i_Frames);

    double Now() const { return m_Now; }
    const std::vector<Track>& Tracks() const { return m_Tracks; }
    Purchases TotalBought() const;
    const Row& LastRow() const { return m_Last; }
    // Ball levels in a row: one per earning amount of the configuration.
    int BallLevels() const { return m_BallLevels; }

    // The state of the game now, as a row for `i_Second`.
    Row Sample(std::int64_t i_Second) const;
    static std::string CsvHeader(int i_BallLevels);
    static std::string CsvLine(const Row& i_Row);

private:
    Track* Current();
    void OnStarted();
    void OnCompleted();

    std::ostream* m_Csv;
    int m_FrameRate;
    int m_BallLevels;
    double m_Now = 0;
    Row m_Last;
    std::vector<Track> m_Tracks;
    engine::EventHandle m_StartedHandle, m_CompletedHandle, m_EarnHandle;
    engine::EventHandle m_BallHandle, m_PlatformHandle, m_MergeHandle;
};

} // namespace CorvaneSDKSlim
