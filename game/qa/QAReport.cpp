/*
 * Records how the game runs during play and turns it into a JSON report. Enabling hooks the level
 * events and the logger, then fills in the build, device and loading facts. A level start opens a
 * fresh recording, fixed updates add timed samples to it, and the level's end moves it into m_Data
 * under its level number. Samples go to the temporary spool file when it is open and to memory
 * otherwise, so a report is m_Data joined with what the spool reads back. Export writes that to a
 * private file first and then uploads the same text if an upload is configured.
 */
#include "game/qa/QAReport.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/PrivateFiles.h"
#include "engine/device/Screen.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/RenderStats.h"
#include "engine/scene/World.h"
#include "game/config/DebugVariablesEditor.h"
#include "game/config/GameSettings.h"
#include "game/core/GameManager.h"
#include "game/debug/FPSManager.h"
#include "game/qa/QAProcessFacts.h"
#include "game/qa/QAReportUpload.h"
#include "game/storage/StorageManager.h"
#include "game/ui/ScreenData.h"

namespace CorvaneSDKSlim::QAReport {
namespace {

struct AppFacts {
    std::string name = "bouncetrack";
    std::string version;
    std::string engineVersion;
};
AppFacts& Facts() {
    static AppFacts facts;
    return facts;
}

// Callers pass "" for what does not apply: messages within a level leave the level id empty,
// global ones leave the player position empty.
QA_LevelDataEntry Entry(eLevelDataEntry type, std::string value, std::string timeStamp, std::string playerPos,
                        std::string levelId) {
    return {type, std::move(value), std::move(timeStamp), std::move(playerPos), std::move(levelId)};
}

std::string BundleId() {
    const GameSettings* settings = GameSettings::Instance();
    return settings && !settings->General.GooglePlayId.empty() ? settings->General.GooglePlayId
                                                               : Facts().name;
}

// Completed, failed, failed for good, level reset and game reset: each ends the level's recording.
std::array<engine::Event<>*, 5> LevelEndEvents() {
    // Subscribing and unsubscribing both walk this one list, so an event added here is also
    // removed on disable.
    return {&GameManager::OnLevelCompleted, &GameManager::OnLevelFailed,
            &GameManager::OnLevelFailedNoContinue, &GameManager::OnLevelReset, &GameManager::OnGameReset};
}

} // namespace

void QAReport::BuildFacts(std::string i_Name, std::string i_Version, std::string i_EngineVersion) {
    // InitialSetup copies these facts into the report, so they have to be set before the component
    // is enabled to appear in it.
    Facts() = {std::move(i_Name), std::move(i_Version), std::move(i_EngineVersion)};
}

void QAReport::AddValidationLogs(const std::vector<std::string>& i_Warnings,
                                 const std::vector<std::string>& i_Errors) {
    // Replaces the earlier lists. The texts become report entries when InitialSetup runs, so they
    // too must arrive before enabling.
    m_ValidationWarnings = i_Warnings;
    m_ValidateErrors = i_Errors;
}

std::filesystem::path QAReport::JSONFolderPath(const std::filesystem::path& i_DataFolder) {
    // Joined as text because operator/ would drop the data folder if the right side began with a
    // slash.
    return std::filesystem::path(i_DataFolder.string() + PackageFolder + "/JSON/");
}

std::string QAReport::FileName(const QA_BuildInfo& i_Build, const std::tm& t) {
    // tm_year counts from 1900 and tm_mon from 0: year 124, month 0, day 5 at 9:07 gives
    // "Name_Version_24-01-05_09-07.json".
    return fmt::format("{}_{}_{:02}-{:02}-{:02}_{:02}-{:02}.json", i_Build.Name, i_Build.Version,
                       t.tm_year % 100, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min);
}

void QAReport::OnEnable() {
    // Leaving before m_Subscribed is set means OnDisable finds nothing to undo for an object
    // switched off here.
    if (!DebugVariablesEditorBase::IsDevelopmentBuild()) {
        gameObject().SetActive(false);
        return;
    }
    GameManager::OnLevelStarted.Add(this, &QAReport::OnLevelStarted);
    for (engine::Event<>* finished : LevelEndEvents())
        finished->Add(this, &QAReport::OnLevelFinished);
    // The handler holds a bare pointer to this object, which is why OnDisable must detach the sink
    // before letting go of it.
    m_Sink =
        std::make_shared<QALogSink>([this](eLogKind kind, const std::string& text) { OnLog(kind, text); });
    engine::log::AddSink(m_Sink);
    m_Subscribed = true;
    // Empties the ring of frame times, so the mean does not mix in frames from before a pause in
    // recording.
    m_FrameTimeCount = m_FrameTimeNext = 0;
    if (engine::Button* button = m_SaveReportButton.Get()) {
        // Without the clearing, enabling a second time would add a second handler and one click
        // would export twice.
        button->OnClick.Clear();
        button->OnClick.Add([this] { exportData(); });
    }
    ShowSaveButton(false);
    // A spool left open by an earlier enable is kept. If opening fails, m_Recording stays 0 and
    // addEntry stores samples in m_TempLevelInfo instead.
    if (std::string problem; !m_Spool.IsOpen() && !m_Spool.Open(problem))
        engine::log::Warn("QA report: {}; the samples are kept in memory", problem);
    InitialSetup();
}

void QAReport::OnDisable() {
    if (!m_Subscribed)
        return;
    m_Subscribed = false;
    GameManager::OnLevelStarted.Remove(this, &QAReport::OnLevelStarted);
    for (engine::Event<>* finished : LevelEndEvents())
        finished->Remove(this, &QAReport::OnLevelFinished);
    m_Sink->Detach();
    engine::log::RemoveSink(m_Sink);
    m_Sink.reset();
    if (m_Http)
        m_Http->Shutdown();
    m_Http.reset();
    // A request number belongs to the client that issued it; a stale one would make the next
    // upload cancel something on a new client.
    m_Upload = 0;
}

void QAReport::InitialSetup() {
    const ProcessMemory memory = ReadProcessMemory();
    QA_GlobalInfo& global = m_Data.GlobalInfo;
    // The age of the process at this moment stands for the loading time, so enabling the component
    // later lengthens it.
    global.LoadingTime = static_cast<float>(SecondsSinceProcessStart());
    global.LoadingMemory = static_cast<float>(ToMiB(memory.residentBytes));
    global.LoadingGC = static_cast<float>(ToMiB(memory.heapInUseBytes));
    // "Project Validator" fills the second text of the message, which OnLog leaves empty, and so
    // marks where the entry came from.
    for (const std::string& w : m_ValidationWarnings)
        global.Warnings.Entries.push_back(
            Entry(eLevelDataEntry::Messages, ToJsonText({w, "Project Validator"}),
                  NumberText(TimeSinceLevelLoad()), "", std::to_string(CurrentLevel())));
    for (const std::string& e : m_ValidateErrors)
        global.Errors.Entries.push_back(Entry(eLevelDataEntry::Messages, ToJsonText({e, "Project Validator"}),
                                              NumberText(TimeSinceLevelLoad()), "",
                                              std::to_string(CurrentLevel())));

    QA_BuildInfo& build = m_Data.BuildInfo;
    build.Name = Facts().name;
    build.BundleID = BundleId();
    build.Version = Facts().version;
    build.EngineVersion = Facts().engineVersion;
    build.ReportVersion = m_QAReportVersion;

    const MachineFacts machine = ReadMachineFacts();
    QA_DeviceInfo& device = m_Data.DeviceInfo;
    device.OS = machine.os;
    device.CPU = machine.cpu;
    device.SystemMemory = std::to_string(machine.memoryMB);
    device.GPU_Memory = "0"; // the graphics interface does not tell
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    // Height comes first: a window 1080 wide and 1920 high reads "1920 / 1080".
    device.Resolution = std::to_string(height) + " / " + std::to_string(width);
    const double inches = ScreenData().ScreenDiagonalSizeInches();
    // Rounds to one decimal: 6.13 becomes 61.3, then 61, then 6.1.
    device.ScreenSize = fmt::format("~{}\"", std::round(inches * 10) / 10);
}

void QAReport::OnLevelStarted() {
    LevelSetup();
}

void QAReport::LevelSetup() {
    m_RecordingLevel = true;
    // m_LastTime stays at the level's start as the zero of its time stamps, while m_TimeToAddEntry
    // moves with each sample. Starting both at now puts the first sample one full interval into
    // the level.
    m_LastTime = m_TimeToAddEntry = TimeSinceLevelLoad();
    m_TempLevelInfo = QA_LevelInfo{};
    // 0 means no spool recording, and addEntry reads it that way.
    m_Recording = m_Spool.IsOpen() ? m_Spool.BeginRecording() : 0;
}

void QAReport::OnLevelFinished() {
    // One attempt can raise several end events, such as a failure followed by a reset. The flag
    // lets the first one save; the later ones merely show the button.
    if (m_RecordingLevel)
        LevelSave();
    ShowSaveButton(true);
}

void QAReport::LevelSave() {
    // Cleared first, so a message logged from here on goes to the global lists and not into the
    // level entry being handed over.
    m_RecordingLevel = false;
    m_TempLevelInfo.TimePlaying.Entries = {
        Entry(eLevelDataEntry::SingleEntry, NumberText(TimeSinceLevelLoad() - m_LastTime), "", "", "")};
    const int level = CurrentLevel();
    // A level played before already has an entry, so the new attempt is merged into it instead of
    // replacing it.
    if (QA_LevelInfo* stored = m_Data.LevelInfo.Find(level))
        Merge(*stored, m_TempLevelInfo);
    else
        m_Data.LevelInfo.Add(level, std::move(m_TempLevelInfo));
    // After the move the contents are unspecified, so a clean value is put back.
    m_TempLevelInfo = QA_LevelInfo{};
    // Samples were appended under the recording's number; this ties them to the level, so that
    // Report can put them with the right entry.
    m_Spool.Save(m_Recording, level);
    m_Recording = 0;
}

void QAReport::FixedUpdate() {
    if (m_Sink)
        m_Sink->Drain();
    // The interval counts from the last sample actually taken: with a frequency of 1, a sample at
    // 1.02 is followed by one after 2.02. A late step therefore delays the next sample and causes
    // no burst to catch up.
    if (m_RecordingLevel && TimeSinceLevelLoad() - m_TimeToAddEntry > m_ReportFrequency)
        addEntry();
}

void QAReport::Update() {
    // A ring buffer: once full, the newest frame time overwrites the oldest. Unscaled time keeps a
    // change of game speed from looking like a change of frame rate.
    m_FrameTimes[m_FrameTimeNext] = GetWorld().Time().UnscaledDeltaTime();
    m_FrameTimeNext = (m_FrameTimeNext + 1) % kFrameTimeSamples;
    m_FrameTimeCount = std::min(m_FrameTimeCount + 1, kFrameTimeSamples);
    if (m_Sink)
        m_Sink->Drain();
}

void QAReport::addEntry() {
    m_TimeToAddEntry = TimeSinceLevelLoad();
    QASample sample;
    sample.timeStamp = TimeSinceLevelLoad() - m_LastTime;
    if (const engine::GameObject* player = m_PlayerTransform.Get()) {
        const engine::Vec3 p = player->transform().Position();
        sample.hasPlayerPos = true;
        sample.playerPos[0] = p.x, sample.playerPos[1] = p.y, sample.playerPos[2] = p.z;
    }
    // The frame times in nanoseconds, as a profiler keeps them; the mean of none is 0.
    double meanNs = 0;
    // Until the ring is full the used slots are 0 to m_FrameTimeCount - 1, and afterwards all are
    // used, so counting from 0 reads valid times. Their order does not matter to a mean.
    for (size_t i = 0; i < m_FrameTimeCount; ++i)
        meanNs += static_cast<double>(m_FrameTimes[i]) * 1e9;
    meanNs = m_FrameTimeCount ? meanNs / static_cast<double>(m_FrameTimeCount) : 0;
    // At a steady 1/60 s the mean is about 16,666,667 ns, or 16.667 ms, which gives 60. The check
    // avoids dividing by zero before any frame was timed.
    sample.fps = meanNs > 0 ? RoundHalfToEven(1000.0 / (meanNs * 1e-6)) : 0;
    const engine::FrameStats render = engine::RenderStats::Of(GetWorld()).Last();
    const ProcessMemory memory = ReadProcessMemory();
    sample.batches = render.drawCalls;
    sample.setPassCalls = render.stateChanges;
    sample.triangles = render.triangles;
    sample.systemMemoryMiB = ToMiB(memory.residentBytes);
    // This is the heap reserved from the system, whereas LoadingGC in InitialSetup is the part in
    // use.
    sample.gcMiB = ToMiB(memory.heapReservedBytes);
    // The append comes before the flag in the condition, so later samples are still tried after a
    // failure; the flag only limits the warning to one.
    if (!m_Recording) {
        AppendSample(m_TempLevelInfo, sample);
    } else if (!m_Spool.Append(m_Recording, sample) && !m_SpoolWriteFailed) {
        m_SpoolWriteFailed = true;
        engine::log::Warn("QA report: writing a sample to the temporary file failed; it and later ones "
                          "that fail are left out of the report");
    }
}

// The time is taken here, so a line from another thread carries the moment it was drained, not the
// moment it was logged.
void QAReport::OnLog(eLogKind i_Kind, const std::string& i_Text) {
    const std::string message = ToJsonText({i_Text, ""});
    if (m_RecordingLevel) {
        QA_LevelDataEntries& list =
            i_Kind == eLogKind::Error ? m_TempLevelInfo.Errors : m_TempLevelInfo.Warnings;
        list.Entries.push_back(Entry(eLevelDataEntry::Messages, message,
                                     NumberText(TimeSinceLevelLoad() - m_LastTime), PlayerPos(), ""));
        return;
    }
    // Outside a level there is no level start to count from, so the time runs from the game's
    // start and the level number is stored.
    QA_LevelDataEntries& list =
        i_Kind == eLogKind::Error ? m_Data.GlobalInfo.Errors : m_Data.GlobalInfo.Warnings;
    list.Entries.push_back(Entry(eLevelDataEntry::Messages, message, NumberText(TimeSinceLevelLoad()), "",
                                 std::to_string(CurrentLevel())));
}

// Returns the path written, or an empty path on failure. Messages of a level still being recorded
// are not included, since they reach m_Data in LevelSave.
std::filesystem::path QAReport::exportData() {
    // The device's graphics facts are known once a window renders.
    if (m_Data.DeviceInfo.GPU.empty())
        if (const auto* stats = GetWorld().GetSystem<engine::RenderStats>();
            stats && !stats->Device().empty()) {
            m_Data.DeviceInfo.GPU = stats->Device();
            m_Data.DeviceInfo.GraphicsAPI = "OpenGL";
        }
    const std::string json = ToJson(Report()).dump(2);
    const std::filesystem::path data = DataFolder();
    if (data.empty()) {
        engine::log::Warn(
            "QA report: the save is kept in memory, so there is no data folder to write the report to");
        return {};
    }
    const std::filesystem::path folder = JSONFolderPath(data);
    std::error_code ec;
    if (!engine::CreatePrivateDirectories(folder, ec)) {
        engine::log::Warn("QA report: creating {} failed: {}", folder.string(), ec.message());
        return {};
    }
    // Names have minute resolution: a second report in the same minute is numbered ("_2.json"),
    // never written over the first.
    const std::string name = FileName(m_Data.BuildInfo, LocalTime());
    const std::string stem = name.substr(0, name.size() - std::string_view(".json").size());
    std::filesystem::path file;
    int fd = -1;
    // O_EXCL makes the open fail with EEXIST when the name is taken, which moves on to the next
    // number. Other errors would repeat for every name, so they end the loop.
    for (int n = 1; fd < 0 && n <= 1000; ++n) {
        file = folder / (n == 1 ? name : fmt::format("{}_{}.json", stem, n));
        fd = engine::OpenPrivateFile(file, O_WRONLY | O_CREAT | O_EXCL);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    const std::string text = json + '\n';
    bool written = fd >= 0;
    int err = written ? 0 : errno;
    // A write may accept fewer bytes than asked, so the loop goes on from where it stopped, and a
    // call interrupted by a signal is repeated.
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            err = errno;
            written = false;
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    // Closing can report a write error that was held back, so it counts as a failure too. An error
    // already found in the loop is kept.
    if (fd >= 0 && ::close(fd) != 0 && written) {
        err = errno;
        written = false;
    }
    if (!written) {
        engine::log::Warn("QA report: writing {} failed: {}", file.string(), std::strerror(err));
        // The descriptor is closed by now, but its value still tells that this call created the
        // file. Without the check, running out of free names would delete an older report.
        if (fd >= 0)
            std::filesystem::remove(file, ec);
        return {};
    }
    engine::log::Info("QA report written to {}", file.string());
    sendToSlack(json);
    return file;
}

QAReportData QAReport::Report() const {
    // Works on a copy: reading the samples into m_Data itself would add them again at each export.
    QAReportData report = m_Data;
    if (!m_Spool.ReadInto(report.LevelInfo))
        engine::log::Warn("QA report: the samples' temporary file could not be read back; they are left out");
    return report;
}

void QAReport::sendToSlack(const std::string& i_Json) {
    const GameSettings* settings = GameSettings::Instance();
    // No configured upload is a normal setup and passes silently; a configured but unusable one is
    // worth a warning.
    if (!settings || !settings->QAReport.IsConfigured())
        return;
    if (const std::string problem = settings->QAReport.Problem(); !problem.empty()) {
        engine::log::Warn("QA report not uploaded: {}", problem);
        return;
    }
    if (!m_Http)
        m_Http = std::make_unique<engine::HttpClient>(GetWorld().Dispatcher());
    if (m_Upload)
        m_Http->Cancel(m_Upload); // the newer report holds everything the older one did
    // The name is built anew from the clock, without the number that a second file in the same
    // minute gets on disk.
    engine::HttpRequest request = MakeUploadRequest(settings->QAReport, m_Data.BuildInfo.BundleID,
                                                    FileName(m_Data.BuildInfo, LocalTime()), i_Json);
    // Taken before the request is moved away, and redacted because these log lines can also end up
    // in the report.
    const std::string shown = engine::RedactedUrl(request.url);
    m_Upload = m_Http->Send(std::move(request), [this, shown](const engine::HttpResponse& reply) {
        // The request is over, so the next export must not try to cancel it.
        m_Upload = 0;
        if (const UploadAnswer answer = ReadUploadAnswer(reply); answer.ok) {
            engine::log::Info("QA report uploaded to {}", shown);
            // Hidden after success only; after a failure the button stays as it was, so the export
            // can be tried again.
            ShowSaveButton(false);
        } else {
            engine::log::Warn("QA report upload to {} failed: {}", shown, answer.why);
        }
    });
}

void QAReport::ShowSaveButton(bool i_Show) {
    if (engine::Button* button = m_SaveReportButton.Get())
        if (button->gameObject().ActiveSelf() != i_Show)
            button->gameObject().SetActive(i_Show);
}

bool QAReport::IsSaveButtonShown() const {
    const engine::Button* button = m_SaveReportButton.Get();
    return button && button->gameObject().ActiveSelf();
}

float QAReport::TimeSinceLevelLoad() const {
    // No scene is ever reloaded: the level's load is the game's start.
    return GetWorld().Time().Time();
}

int QAReport::CurrentLevel() const {
    return StorageManager::IsInstanceNull() ? 0 : StorageManager::Instance().CurrentLevel();
}

std::string QAReport::PlayerPos() const {
    const engine::GameObject* player = m_PlayerTransform.Get();
    if (!player)
        return {};
    const engine::Vec3 p = player->transform().Position();
    return PositionText(p.x, p.y, p.z);
}

std::tm QAReport::LocalTime() const {
    // A clock supplied from outside takes precedence, which makes file names predictable.
    if (m_LocalTime)
        return m_LocalTime();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::filesystem::path QAReport::DataFolder() const {
    if (!m_DataFolder.empty())
        return m_DataFolder;
    const std::filesystem::path save = engine::Prefs::Store().Path();
    // A save without a folder in its path, or with no path at all, yields an empty result, on
    // which exportData gives up with a warning.
    return save.has_parent_path() ? save.parent_path() : std::filesystem::path();
}

} // namespace CorvaneSDKSlim::QAReport
