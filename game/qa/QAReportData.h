#pragma once
// The records of the QA report and their JSON form: the keys are the field names in declaration
// order, an entry's kind is written as its number, and the level map as two parallel lists
// ("keyData", "valueData") in the order levels were first recorded. A log message is kept inside an
// entry's Value as its own JSON text.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace CorvaneSDKSlim::QAReport {

enum class eLevelDataEntry : int { SingleEntry = 0, Messages = 1, Values = 2 };

struct QA_LevelDataEntry {
    eLevelDataEntry EntryType = eLevelDataEntry::SingleEntry;
    std::string Value;
    std::string TimeStamp;
    std::string PlayerPos;
    std::string LevelID;
};

struct QA_LevelDataEntries {
    std::vector<QA_LevelDataEntry> Entries;
};

struct QA_LogMessages {
    std::string Log;
    std::string StackTrace;
};

struct QA_BuildInfo {
    std::string ReportVersion;
    std::string Name;
    std::string BundleID;
    std::string Version;
    std::string EngineVersion;
};

struct QA_DeviceInfo {
    std::string OS;
    std::string CPU;
    std::string SystemMemory;
    std::string GPU;
    std::string GPU_Memory;
    std::string GraphicsAPI;
    std::string Resolution;
    std::string ScreenSize;
};

struct QA_GlobalInfo {
    float LoadingTime = 0;
    float LoadingMemory = 0;
    float LoadingGC = 0;
    QA_LevelDataEntries Warnings;
    QA_LevelDataEntries Errors;
};

struct QA_LevelInfo {
    QA_LevelDataEntries TimePlaying;
    QA_LevelDataEntries Warnings;
    QA_LevelDataEntries Errors;
    QA_LevelDataEntries FPS;
    QA_LevelDataEntries Batches;
    QA_LevelDataEntries SetPassCalls;
    QA_LevelDataEntries Triangles;
    QA_LevelDataEntries SystemMemory;
    QA_LevelDataEntries GC;
};

// Level number to level record, in the order of first insertion.
struct DictionaryLevelNumberLevelInfo {
    std::vector<int> keyData;
    std::vector<QA_LevelInfo> valueData;

    QA_LevelInfo* Find(int i_Level);
    void Add(int i_Level, QA_LevelInfo i_Info);
    size_t Count() const { return keyData.size(); }
};

struct QAReportData {
    QA_BuildInfo BuildInfo;
    QA_DeviceInfo DeviceInfo;
    QA_GlobalInfo GlobalInfo;
    DictionaryLevelNumberLevelInfo LevelInfo;
};

// Appends the fresh record's entries of every kind to the stored one; the longer playing time wins.
void Merge(QA_LevelInfo& io_Stored, const QA_LevelInfo& i_Fresh);

nlohmann::ordered_json ToJson(const QAReportData& i_Data);
std::string ToJsonText(const QA_LogMessages& i_Message);
// Reads a report written by ToJson. Nothing (with `error` naming the JSON path) when a key is
// missing or of the wrong type.
std::optional<QAReportData> ReportFromJson(const nlohmann::json& i_Json, std::string& error);

// Bytes to MiB, rounded to 2 decimals.
double ToMiB(double i_Bytes);
// A number as the report writes it: the shortest text that reads back the same, with a decimal
// point whatever the user's locale.
std::string NumberText(double i_Value);
std::string NumberText(float i_Value);

} // namespace CorvaneSDKSlim::QAReport
