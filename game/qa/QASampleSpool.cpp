/*
 * Stores samples as raw fixed-size rows in a temporary file and later expands them into report
 * entries. Open comes first, then BeginRecording gives the number that Append writes into each
 * row. Save only notes the level for that number in memory, so rows are never rewritten, and
 * ReadInto uses those notes to sort or skip them.
 */
#include "game/qa/QASampleSpool.h"

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace CorvaneSDKSlim::QAReport {
namespace {

// Written and read back as raw bytes by the same process, so it must stay trivially copyable: no
// strings or other owning members.
struct Row {
    uint32_t recording = 0;
    QASample sample;
};

QA_LevelDataEntry ValueEntry(std::string value, const std::string& stamp, const std::string& pos) {
    return {eLevelDataEntry::Values, std::move(value), stamp, pos, ""};
}

} // namespace

std::string PositionText(float x, float y, float z) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", x, y, z);
}

// Each list gets one entry per call with the same stamp and position, so entries of one sample can
// be matched across kinds.
void AppendSample(QA_LevelInfo& io_Level, const QASample& s) {
    const std::string stamp = NumberText(s.timeStamp);
    const std::string pos =
        s.hasPlayerPos ? PositionText(s.playerPos[0], s.playerPos[1], s.playerPos[2]) : std::string();
    io_Level.FPS.Entries.push_back(ValueEntry(std::to_string(s.fps), stamp, pos));
    io_Level.Batches.Entries.push_back(ValueEntry(std::to_string(s.batches), stamp, pos));
    io_Level.SetPassCalls.Entries.push_back(ValueEntry(std::to_string(s.setPassCalls), stamp, pos));
    io_Level.Triangles.Entries.push_back(ValueEntry(std::to_string(s.triangles), stamp, pos));
    io_Level.SystemMemory.Entries.push_back(ValueEntry(NumberText(s.systemMemoryMiB), stamp, pos));
    io_Level.GC.Entries.push_back(ValueEntry(NumberText(s.gcMiB), stamp, pos));
}

bool QASampleSpool::Open(std::string& error) {
    // A repeated call keeps the open file; replacing it would delete the rows already written.
    if (m_File)
        return true;
    m_FileOwner.reset(std::tmpfile());
    m_File = m_FileOwner.get();
    if (!m_File)
        error = fmt::format("no temporary file for the samples: {}", std::strerror(errno));
    return m_File != nullptr;
}

uint32_t QASampleSpool::BeginRecording() {
    m_SavedLevel.emplace_back();
    // The size after the insertion is the number, so the first recording is 1 and 0 is never
    // valid.
    return static_cast<uint32_t>(m_SavedLevel.size());
}

bool QASampleSpool::Append(uint32_t i_Recording, const QASample& i_Sample) {
    if (!m_File)
        return false;
    Row row;
    std::memset(static_cast<void*>(&row), 0, sizeof row); // no stray padding bytes in the file
    row.recording = i_Recording;
    row.sample = i_Sample;
    if (std::fwrite(&row, sizeof row, 1, m_File) != 1) {
        std::clearerr(m_File);
        return false;
    }
    ++m_Rows;
    return true;
}

void QASampleSpool::Save(uint32_t i_Recording, int i_Level) {
    // Unknown numbers are ignored, and the lower bound keeps 0 from wrapping the index. Several
    // recordings may share a level.
    if (i_Recording >= 1 && i_Recording <= m_SavedLevel.size())
        m_SavedLevel[i_Recording - 1] = i_Level;
}

// Adds to what is already in the lists, so a second call on the same records would double their
// samples.
bool QASampleSpool::ReadInto(DictionaryLevelNumberLevelInfo& io_Levels) const {
    if (!m_File || m_Rows == 0)
        return true;
    // C requires a flush or a seek between writing and reading the same stream.
    bool ok = std::fflush(m_File) == 0 && std::fseek(m_File, 0, SEEK_SET) == 0;
    Row rows[256];
    for (uint64_t left = m_Rows; ok && left > 0;) {
        // Reads in blocks: 600 rows come as 256, 256 and 88.
        const size_t want = left < std::size(rows) ? static_cast<size_t>(left) : std::size(rows);
        const size_t got = std::fread(rows, sizeof(Row), want, m_File);
        // A short read ends the loop, but the complete rows it returned are still added.
        ok = got == want;
        left -= got;
        for (size_t i = 0; i < got; ++i) {
            const uint32_t recording = rows[i].recording;
            if (recording < 1 || recording > m_SavedLevel.size() || !m_SavedLevel[recording - 1])
                continue;
            if (QA_LevelInfo* level = io_Levels.Find(*m_SavedLevel[recording - 1]))
                AppendSample(*level, rows[i].sample);
        }
    }
    // Back to the end, where the next row is written.
    ok = std::fseek(m_File, 0, SEEK_END) == 0 && ok;
    std::clearerr(m_File);
    return ok;
}

} // namespace CorvaneSDKSlim::QAReport
