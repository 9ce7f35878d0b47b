#pragma once
// The QA report's once-a-second samples, kept in an unnamed temporary file rather than in memory: a
// day of play is 86 400 samples of six kinds, which as entries in memory grew the process by about
// 3 MiB an hour. Each sample is one fixed-size row tagged with the recording (one level played) it
// belongs to; when a recording is saved under a level number the rows of that recording count for
// that level, and rows of a recording that was replaced before it was saved are skipped. Reading
// the rows back turns them into the report's entries, exactly as they would have been recorded.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/qa/QAReportData.h"

namespace CorvaneSDKSlim::QAReport {

struct QASample {
    float timeStamp = 0; // seconds since the level's recording began
    bool hasPlayerPos = false;
    float playerPos[3] = {0, 0, 0};
    int fps = 0;
    int batches = 0;
    int setPassCalls = 0;
    long long triangles = 0;
    double systemMemoryMiB = 0;
    double gcMiB = 0;
};

// A position as the report writes it: "(x, y, z)" with two decimals.
std::string PositionText(float i_X, float i_Y, float i_Z);

// The six entries of a sample, appended to the record's lists of those kinds.
void AppendSample(QA_LevelInfo& io_Level, const QASample& i_Sample);

class QASampleSpool {
public:
    // Opens the temporary file; false (and the reason in `error`) when none can be made.
    bool Open(std::string& error);
    bool IsOpen() const { return m_File != nullptr; }

    // A new recording; its rows count for no level until it is saved.
    uint32_t BeginRecording();
    // False when the row could not be written (the disk is full); it is then lost.
    bool Append(uint32_t i_Recording, const QASample& i_Sample);
    void Save(uint32_t i_Recording, int i_Level);

    // Adds every saved row to the records of `io_Levels`, in the order they were taken. Every level
    // a row belongs to is already there (it was added when its recording was saved). False when the
    // file could not be read back.
    bool ReadInto(DictionaryLevelNumberLevelInfo& io_Levels) const;
    uint64_t RowCount() const { return m_Rows; }

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> m_FileOwner;
    std::FILE* m_File = nullptr;
    // The level each recording was saved under, by recording number (1 up); none while unsaved.
    std::vector<std::optional<int>> m_SavedLevel;
    uint64_t m_Rows = 0;
};

} // namespace CorvaneSDKSlim::QAReport
