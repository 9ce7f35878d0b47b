#pragma once
// The QA recorder of development builds. It notes build and device facts once, the loading time and
// memory at start, and for each level played its playing time and, once per m_ReportFrequency
// seconds, the frame rate, draw calls, state changes (set-pass calls), triangles, resident memory and
// heap size, with every warning and error logged. When a level ends its save button shows; pressing
// it writes the whole report as one JSON file into the data folder ("com.corvane.qa_report/JSON/")
// and, when GameSettings "QAReport" names a service, uploads it there. A failed upload leaves the
// button for another try. In other builds the recorder switches itself off.
//
// The samples go to a temporary file as they are taken (QASampleSpool), so the process does not grow
// with the hours played; the report in memory holds the rest, and Report() puts the two together.
//
// Where the figures come from: the frame rate from the last 15 frame times of the clock, draw calls,
// state changes and triangles from the renderer's last frame (zero without a renderer), memory from
// /proc/self/statm (resident) and mallinfo2 (heap in use and reserved).
#include <array>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/ExecutionOrder.h"
#include "game/core/Singleton.h"
#include "game/qa/QALogSink.h"
#include "game/qa/QAReportData.h"
#include "game/qa/QASampleSpool.h"

namespace CorvaneSDKSlim::QAReport {

class QAReport : public Singleton<QAReport> {
    BT_COMPONENT(QAReport)
    BT_EXECUTION_ORDER(eExecutionOrderBase::QAReportManager)
public:
    static constexpr const char* PackageFolder = "/com.corvane.qa_report";
    static constexpr size_t kFrameTimeSamples = 15;

    float m_ReportFrequency = 1;
    engine::Ref<engine::Button> m_SaveReportButton;
    engine::Ref<engine::GameObject> m_PlayerTransform;
    std::string m_QAReportVersion = "1";
    bool m_RecordingLevel = false;
    std::vector<std::string> m_ValidationWarnings;
    std::vector<std::string> m_ValidateErrors;
    QAReportData m_Data;
    QA_LevelInfo m_TempLevelInfo;
    float m_LastTime = 0;
    float m_TimeToAddEntry = 0;

    // Where the report folder goes; empty: the folder of the save.
    std::filesystem::path m_DataFolder;
    // The local time the file name is made of (tests set a fixed one).
    std::function<std::tm()> m_LocalTime;

    // What the app knows of itself; set before the recorder wakes.
    static void BuildFacts(std::string i_Name, std::string i_Version, std::string i_EngineVersion);

    void AddValidationLogs(const std::vector<std::string>& i_Warnings,
                           const std::vector<std::string>& i_Errors);
    void PlayerTransform(engine::GameObject* i_Player) { m_PlayerTransform = i_Player; }

    // The data folder, then PackageFolder, then "/JSON/".
    static std::filesystem::path JSONFolderPath(const std::filesystem::path& i_DataFolder);
    // Name, "_", version, "_", the time as "yy-MM-dd_HH-mm", ".json".
    static std::string FileName(const QA_BuildInfo& i_Build, const std::tm& i_LocalTime);

    // The save button: writes the report and starts its upload. Returns the file written, or empty
    // (the reason logged) when it could not be written; then nothing is uploaded.
    std::filesystem::path exportData();
    // The whole report so far: m_Data with the spooled samples of every saved level.
    QAReportData Report() const;
    bool IsUploading() const { return m_Upload != 0; }
    bool IsSaveButtonShown() const;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void InitialSetup();
    void OnLevelStarted();
    void OnLevelFinished();
    void LevelSetup();
    void LevelSave();
    void addEntry();
    void OnLog(eLogKind i_Kind, const std::string& i_Text);
    void sendToSlack(const std::string& i_Json);
    void ShowSaveButton(bool i_Show);
    float TimeSinceLevelLoad() const;
    int CurrentLevel() const;
    std::string PlayerPos() const;
    std::tm LocalTime() const;
    std::filesystem::path DataFolder() const;

    std::shared_ptr<QALogSink> m_Sink;
    std::unique_ptr<engine::HttpClient> m_Http;
    engine::HttpRequestId m_Upload = 0;
    std::array<float, kFrameTimeSamples> m_FrameTimes{};
    size_t m_FrameTimeCount = 0;
    size_t m_FrameTimeNext = 0;
    bool m_Subscribed = false;
    QASampleSpool m_Spool;
    uint32_t m_Recording = 0;
    bool m_SpoolWriteFailed = false;
};

} // namespace CorvaneSDKSlim::QAReport
