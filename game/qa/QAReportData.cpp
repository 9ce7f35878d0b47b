/*
 * Turns the report records into JSON and back, and joins two records of one level. Writing goes
 * from ToJson through LevelJson to EntriesJson, with the global floats rounded on the way. Reading
 * goes from ReportFromJson through a Reader that shares the caller's error string: the first fault
 * stored there turns later lookups into nulls, and the half-filled result is dropped at the end.
 * Writer and reader spell out the keys separately, so a key the reader asks for and the writer
 * leaves out makes a written report unreadable.
 */
#include "game/qa/QAReportData.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace CorvaneSDKSlim::QAReport {
namespace {

using ordered_json = nlohmann::ordered_json;
using json = nlohmann::json;

ordered_json EntriesJson(const QA_LevelDataEntries& e) {
    // Starting from array() writes an empty list as [] rather than null, which Reader::Entries
    // would reject.
    ordered_json list = ordered_json::array();
    for (const QA_LevelDataEntry& x : e.Entries)
        list.push_back(ordered_json{{"EntryType", static_cast<int>(x.EntryType)},
                                    {"Value", x.Value},
                                    {"TimeStamp", x.TimeStamp},
                                    {"PlayerPos", x.PlayerPos},
                                    {"LevelID", x.LevelID}});
    // A braced list of pairs that start with a string becomes an object, so this gives {"Entries":
    // [...]} and not a nested array.
    return ordered_json{{"Entries", std::move(list)}};
}

// A kind without entries is still written, because Reader::Level treats an absent key as a fault.
ordered_json LevelJson(const QA_LevelInfo& l) {
    return ordered_json{{"TimePlaying", EntriesJson(l.TimePlaying)},
                        {"Warnings", EntriesJson(l.Warnings)},
                        {"Errors", EntriesJson(l.Errors)},
                        {"FPS", EntriesJson(l.FPS)},
                        {"Batches", EntriesJson(l.Batches)},
                        {"SetPassCalls", EntriesJson(l.SetPassCalls)},
                        {"Triangles", EntriesJson(l.Triangles)},
                        {"SystemMemory", EntriesJson(l.SystemMemory)},
                        {"GC", EntriesJson(l.GC)}};
}

// The two must be different lists: inserting a vector's own range into itself is undefined.
void Append(QA_LevelDataEntries& to, const QA_LevelDataEntries& from) {
    to.Entries.insert(to.Entries.end(), from.Entries.begin(), from.Entries.end());
}

// A float as the double nearest its short decimal form, so 0.35f is written 0.35.
double Tidy(float v) {
    // 0.35f widens to about 0.349999994; times 1e6 that is 349999.994, which rounds to 350000 and
    // comes back as 0.35. Magnitudes below half a millionth become 0.
    return std::round(static_cast<double>(v) * 1e6) / 1e6;
}

// Memory figures are MiB to 2 decimals; the float they are kept in would write 40.2499 as
// 40.249901.
double MiB(float v) {
    return std::round(static_cast<double>(v) * 100) / 100;
}

double Number(const std::string& text) {
    double v = 0;
    // A value out of double's range also leaves v at 0, and text after the number is ignored.
    std::from_chars(text.data(), text.data() + text.size(), v); // locale-free; 0 when unreadable
    return v;
}

// A reader that remembers the first fault as a JSON path.
struct Reader {
    // Bound to the caller's string, which must be empty before the first lookup, since any text in
    // it counts as an earlier fault.
    std::string& error;

    // The result points into the document being read, so it is valid only while that document
    // lives unchanged.
    const json* At(const json& node, const char* key, const std::string& path) {
        // Keeps the first fault from being overwritten: callers get null and return defaults
        // without touching the error.
        if (!error.empty())
            return nullptr;
        // The check has to precede the lookup below, because operator[] on a const object must not
        // be given an absent key.
        if (!node.is_object() || !node.contains(key)) {
            error = path + "/" + key + ": missing";
            return nullptr;
        }
        return &node[key];
    }
    std::string Text(const json& node, const char* key, const std::string& path) {
        const json* v = At(node, key, path);
        if (v && !v->is_string())
            error = path + "/" + key + ": expected a string";
        // The type is tested again because v is still set after a type fault, and get on a
        // non-string would throw.
        return v && v->is_string() ? v->get<std::string>() : std::string();
    }
    // Whole numbers are accepted too, so a hand-edited 3 reads as 3.0.
    float Float(const json& node, const char* key, const std::string& path) {
        const json* v = At(node, key, path);
        if (v && !v->is_number())
            error = path + "/" + key + ": expected a number";
        return v && v->is_number() ? v->get<float>() : 0.0f;
    }
    // Reads the object under `key` and the list inside it. With path "/GlobalInfo" and key
    // "Warnings", a numeric Value in the third entry is reported as
    // "/GlobalInfo/Warnings/Entries/2/Value: expected a string".
    QA_LevelDataEntries Entries(const json& node, const char* key, const std::string& path) {
        QA_LevelDataEntries out;
        const json* holder = At(node, key, path);
        const std::string here = path + "/" + key;
        const json* list = holder ? At(*holder, "Entries", here) : nullptr;
        if (!list)
            return out;
        if (!list->is_array()) {
            error = here + "/Entries: expected a list";
            return out;
        }
        // Stops after the entry that faulted; that entry is still pushed, but ReportFromJson then
        // returns nothing.
        for (size_t i = 0; i < list->size() && error.empty(); ++i) {
            const json& e = (*list)[i];
            const std::string at = here + "/Entries/" + std::to_string(i);
            QA_LevelDataEntry entry;
            const json* type = At(e, "EntryType", at);
            // The integer test comes first because get<int> throws on a string. The range matches
            // eLevelDataEntry, so a new kind there needs a higher limit here.
            if (type && (!type->is_number_integer() || type->get<int>() < 0 || type->get<int>() > 2))
                error = at + "/EntryType: expected 0, 1 or 2";
            else if (type)
                entry.EntryType = static_cast<eLevelDataEntry>(type->get<int>());
            entry.Value = Text(e, "Value", at);
            entry.TimeStamp = Text(e, "TimeStamp", at);
            entry.PlayerPos = Text(e, "PlayerPos", at);
            entry.LevelID = Text(e, "LevelID", at);
            out.Entries.push_back(std::move(entry));
        }
        return out;
    }
    QA_LevelInfo Level(const json& node, const std::string& path) {
        QA_LevelInfo l;
        l.TimePlaying = Entries(node, "TimePlaying", path);
        l.Warnings = Entries(node, "Warnings", path);
        l.Errors = Entries(node, "Errors", path);
        l.FPS = Entries(node, "FPS", path);
        l.Batches = Entries(node, "Batches", path);
        l.SetPassCalls = Entries(node, "SetPassCalls", path);
        l.Triangles = Entries(node, "Triangles", path);
        l.SystemMemory = Entries(node, "SystemMemory", path);
        l.GC = Entries(node, "GC", path);
        return l;
    }
};

} // namespace

// A linear search that returns the first match, or null for an unknown level. The pointer leads
// into valueData, so a later Add may leave it dangling.
QA_LevelInfo* DictionaryLevelNumberLevelInfo::Find(int i_Level) {
    for (size_t i = 0; i < keyData.size(); ++i)
        if (keyData[i] == i_Level)
            return &valueData[i];
    return nullptr;
}

// Both lists grow together, which keeps index i of one paired with index i of the other. The
// number is not checked for duplicates: Find would never reach a second record of the same level,
// so look the level up first.
void DictionaryLevelNumberLevelInfo::Add(int i_Level, QA_LevelInfo i_Info) {
    keyData.push_back(i_Level);
    valueData.push_back(std::move(i_Info));
}

// Playing time is a single figure and is replaced, not appended; the other kinds keep the stored
// entries first and the fresh ones after them.
void Merge(QA_LevelInfo& io_Stored, const QA_LevelInfo& i_Fresh) {
    const auto playing = [](const QA_LevelInfo& l) {
        return l.TimePlaying.Entries.empty() ? 0.0 : Number(l.TimePlaying.Entries.front().Value);
    };
    // The values are compared as numbers because as text "9.5" would beat "80". With 12.5 stored
    // and 80 fresh, the fresh list replaces the stored one; on a tie the stored one stays. A
    // record without a playing time counts as 0.
    if (playing(i_Fresh) > playing(io_Stored))
        io_Stored.TimePlaying = i_Fresh.TimePlaying;
    Append(io_Stored.Warnings, i_Fresh.Warnings);
    Append(io_Stored.Errors, i_Fresh.Errors);
    Append(io_Stored.FPS, i_Fresh.FPS);
    Append(io_Stored.Batches, i_Fresh.Batches);
    Append(io_Stored.SetPassCalls, i_Fresh.SetPassCalls);
    Append(io_Stored.Triangles, i_Fresh.Triangles);
    Append(io_Stored.SystemMemory, i_Fresh.SystemMemory);
    Append(io_Stored.GC, i_Fresh.GC);
}

nlohmann::ordered_json ToJson(const QAReportData& d) {
    const QA_BuildInfo& b = d.BuildInfo;
    const QA_DeviceInfo& v = d.DeviceInfo;
    const QA_GlobalInfo& g = d.GlobalInfo;
    // Filled in valueData order, so each record lines up with its number in keyData.
    ordered_json levels = ordered_json::array();
    for (const QA_LevelInfo& l : d.LevelInfo.valueData)
        levels.push_back(LevelJson(l));
    return ordered_json{
        {"BuildInfo", ordered_json{{"ReportVersion", b.ReportVersion},
                                   {"Name", b.Name},
                                   {"BundleID", b.BundleID},
                                   {"Version", b.Version},
                                   {"EngineVersion", b.EngineVersion}}},
        {"DeviceInfo", ordered_json{{"OS", v.OS},
                                    {"CPU", v.CPU},
                                    {"SystemMemory", v.SystemMemory},
                                    {"GPU", v.GPU},
                                    {"GPU_Memory", v.GPU_Memory},
                                    {"GraphicsAPI", v.GraphicsAPI},
                                    {"Resolution", v.Resolution},
                                    {"ScreenSize", v.ScreenSize}}},
        {"GlobalInfo", ordered_json{{"LoadingTime", Tidy(g.LoadingTime)},
                                    {"LoadingMemory", MiB(g.LoadingMemory)},
                                    {"LoadingGC", MiB(g.LoadingGC)},
                                    {"Warnings", EntriesJson(g.Warnings)},
                                    {"Errors", EntriesJson(g.Errors)}}},
        {"LevelInfo", ordered_json{{"keyData", d.LevelInfo.keyData}, {"valueData", std::move(levels)}}}};
}

// The text becomes an entry's Value and is escaped again when the report is dumped: a line break
// in the log is \n in this text and \\n in the file.
std::string ToJsonText(const QA_LogMessages& m) {
    return ordered_json{{"Log", m.Log}, {"StackTrace", m.StackTrace}}.dump();
}

// Keys the reader does not ask for are ignored. The sections are read in turn without checking for
// faults between them, since after the first one the remaining lookups do nothing.
std::optional<QAReportData> ReportFromJson(const nlohmann::json& j, std::string& error) {
    error.clear();
    // The clearing above must come first; old text in `error` would make every lookup fail.
    Reader r{error};
    QAReportData d;
    if (const json* b = r.At(j, "BuildInfo", "")) {
        d.BuildInfo.ReportVersion = r.Text(*b, "ReportVersion", "/BuildInfo");
        d.BuildInfo.Name = r.Text(*b, "Name", "/BuildInfo");
        d.BuildInfo.BundleID = r.Text(*b, "BundleID", "/BuildInfo");
        d.BuildInfo.Version = r.Text(*b, "Version", "/BuildInfo");
        d.BuildInfo.EngineVersion = r.Text(*b, "EngineVersion", "/BuildInfo");
    }
    if (const json* v = r.At(j, "DeviceInfo", "")) {
        QA_DeviceInfo& o = d.DeviceInfo;
        o.OS = r.Text(*v, "OS", "/DeviceInfo");
        o.CPU = r.Text(*v, "CPU", "/DeviceInfo");
        o.SystemMemory = r.Text(*v, "SystemMemory", "/DeviceInfo");
        o.GPU = r.Text(*v, "GPU", "/DeviceInfo");
        o.GPU_Memory = r.Text(*v, "GPU_Memory", "/DeviceInfo");
        o.GraphicsAPI = r.Text(*v, "GraphicsAPI", "/DeviceInfo");
        o.Resolution = r.Text(*v, "Resolution", "/DeviceInfo");
        o.ScreenSize = r.Text(*v, "ScreenSize", "/DeviceInfo");
    }
    if (const json* g = r.At(j, "GlobalInfo", "")) {
        d.GlobalInfo.LoadingTime = r.Float(*g, "LoadingTime", "/GlobalInfo");
        d.GlobalInfo.LoadingMemory = r.Float(*g, "LoadingMemory", "/GlobalInfo");
        d.GlobalInfo.LoadingGC = r.Float(*g, "LoadingGC", "/GlobalInfo");
        d.GlobalInfo.Warnings = r.Entries(*g, "Warnings", "/GlobalInfo");
        d.GlobalInfo.Errors = r.Entries(*g, "Errors", "/GlobalInfo");
    }
    const json* levels = r.At(j, "LevelInfo", "");
    const json* keys = levels ? r.At(*levels, "keyData", "/LevelInfo") : nullptr;
    const json* values = levels ? r.At(*levels, "valueData", "/LevelInfo") : nullptr;
    // Both are set only if no fault has occurred so far, so the length message cannot replace an
    // earlier one.
    if (keys && values) {
        if (!keys->is_array() || !values->is_array() || keys->size() != values->size())
            error = "/LevelInfo: keyData and valueData must be lists of the same length";
        // The error test also skips the loop when the lengths differ, so one index is valid for
        // both lists.
        for (size_t i = 0; error.empty() && i < keys->size(); ++i) {
            if (!(*keys)[i].is_number_integer()) {
                error = "/LevelInfo/keyData/" + std::to_string(i) + ": expected a level number";
                break;
            }
            d.LevelInfo.Add((*keys)[i].get<int>(),
                            r.Level((*values)[i], "/LevelInfo/valueData/" + std::to_string(i)));
        }
    }
    // Covers faults from every section, including those inside a level already added above, so a
    // partial report is never returned.
    if (!error.empty())
        return std::nullopt;
    return d;
}

double ToMiB(double i_Bytes) {
    // 5,000,000 bytes are 4.76837 MiB; times 100 and rounded that is 477, giving 4.77.
    return std::round(i_Bytes / (1024.0 * 1024.0) * 100.0) / 100.0;
}

std::string NumberText(double i_Value) {
    return fmt::format("{}", i_Value);
}

// Kept apart from the double overload because widening would expose the float's error: 0.1f prints
// as 0.1 here, but as 0.10000000149011612 if converted to double first.
std::string NumberText(float i_Value) {
    return fmt::format("{}", i_Value);
}

} // namespace CorvaneSDKSlim::QAReport
