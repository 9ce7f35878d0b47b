// The QA recorder: a scripted level on the virtual clock gives one sample per second, the report's
// JSON keeps the field order, messages land in the level or the global lists, a level played twice
// keeps one record, and the save button writes the file and uploads it (to a server of the test's
// own on 127.0.0.1), keeping the button after a failed upload.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/sinks/ostream_sink.h>

#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/boot/Managers.h"
#include "game/config/DebugVariablesEditor.h"
#include "game/core/GameManager.h"
#include "game/qa/QAReport.h"
#include "game/remoteconfig/RemoteSettingsManager.h"
#include "game/storage/StorageManager.h"
#include "tests/game/core/CoreTestWorld.h"
#include "tests/game/debug/GameFlowManagers.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using namespace CorvaneSDKSlim;
using QAReport::QA_LevelDataEntries;
using QAReport::QA_LevelInfo;
using Recorder = QAReport::QAReport;
using ordered_json = nlohmann::ordered_json;

// Serve puts this in the settings, and the upload tests then search the request body, the written
// file and the log for it. It has to be a text that turns up in none of them by itself.
constexpr const char* kToken = "QATOKEN0123456"; // as long as the service's tokens

// The keys come out in the order the object stores them. That is insertion order for ordered_json;
// a plain nlohmann::json sorts its keys by name, so a check of the field order would prove nothing
// with it.
std::vector<std::string> Keys(const ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items())
        keys.push_back(item.key());
    return keys;
}

// Reads the number at the start of a text, whatever the locale, and ignores what follows it. A
// text that starts with no number leaves -1, which fails the checks made on times and memory
// sizes.
double Seconds(const std::string& text) {
    double v = -1;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// The raw pointers lead to objects in env's scene and are only good while env lives. The recorder
// gets a fixed clock and a folder of its own, so file names and paths can be compared as whole
// texts.
struct QAReportTest : ::testing::Test {
    bt_test::CoreTestWorld env;
    GameManager* gm = nullptr;
    StorageManager* storage = nullptr;
    Recorder* qa = nullptr;
    engine::Button* save = nullptr;
    std::filesystem::path folder;

    QAReportTest() {
        folder = std::filesystem::temp_directory_path() /
                 ("bt_qa_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // With the clock fixed, a report left by an aborted run would have the very name a test
        // expects, and the new one would be written as "_2" instead.
        std::filesystem::remove_all(folder);
        // The build facts are static and outlive the test, so they are set before the recorder is
        // made and the destructor puts other values back for the tests that follow in this
        // process.
        Recorder::BuildFacts("Game", "1.2", "engine 1.2");
        auto& scene = env.Scene();
        scene.BeginBatch();
        auto& qaObject = scene.CreateGameObject("QA Report");
        save = scene.CreateGameObject("SaveReportButton", &qaObject).AddComponent<engine::Button>();
        qa = qaObject.AddComponent<Recorder>();
        // The button, the folder and the clock are all assigned inside the batch, before the first
        // frame runs.
        qa->m_SaveReportButton = save;
        qa->m_DataFolder = folder;
        qa->m_LocalTime = [] {
            std::tm t{};
            // tm counts years from 1900 and months from 0, so 126 and 2 come out as "26" and "03"
            // in the file name.
            t.tm_year = 126, t.tm_mon = 2, t.tm_mday = 3, t.tm_hour = 14, t.tm_min = 5;
            return t;
        };
        gm = &bt_test::MakeGameFlowManagers<GameManager>(scene);
        storage = &StorageManager::Instance();
        scene.EndBatch();
        env.world->Frame();
    }
    ~QAReportTest() override {
        Recorder::BuildFacts("bouncetrack", "", "");
        std::filesystem::remove_all(folder);
    }
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, while the fixture's destructor still
        // runs and clears the folder and the build facts.
        if (!kIsDevelopmentBuild)
            GTEST_SKIP() << "the QA recorder runs only in development builds";
    }
    // Plays a level of that many game seconds at 60 fps and completes it.
    void PlayLevel(int frames) {
        // The argument counts frames, 60 to a game second: 90 is 1.5 s, 630 is 10.5 s. To play the
        // same level again, a test first sets storage's CurrentLevel back to its number.
        gm->StartGame();
        env.world->Frames(frames);
        gm->LevelCompleted();
    }
    // The report as it would be written, spooled samples included.
    QAReport::QAReportData Report() const { return qa->Report(); }
    // Gives a copy, because Report() returns a temporary. The level must have been recorded
    // already: the result of Find is dereferenced unchecked.
    QA_LevelInfo Level(int number) { return *Report().LevelInfo.Find(number); }
};

TEST_F(QAReportTest, AScriptedLevelGivesOneSamplePerSecondOfEveryKind) {
    EXPECT_FALSE(qa->IsSaveButtonShown()) << "hidden until a level ends";
    PlayLevel(630); // 10.5 s
    ASSERT_EQ(qa->m_Data.LevelInfo.keyData, std::vector<int>{1});
    const QA_LevelInfo level = Level(1);
    // Samples lie more than 1 s apart, so at 1/60 s a frame each one takes 61 frames. Ten need 610
    // of the 630 frames and an eleventh would need 671. The same sum gives the counts in the other
    // tests: 90 frames give 1, 150 give 2, 250 give 4.
    for (const QA_LevelDataEntries* kind :
         {&level.FPS, &level.Batches, &level.SetPassCalls, &level.Triangles, &level.SystemMemory, &level.GC})
        EXPECT_EQ(kind->Entries.size(), 10u) << "samples come more than 1 s apart";
    double last = 0;
    for (const auto& e : level.FPS.Entries) {
        EXPECT_EQ(e.EntryType, QAReport::eLevelDataEntry::Values);
        EXPECT_EQ(e.Value, "60") << "the virtual clock's frames are 1/60 s";
        EXPECT_GT(Seconds(e.TimeStamp) - last, 1.0);
        EXPECT_EQ(e.PlayerPos, "") << "no player transform";
        EXPECT_EQ(e.LevelID, "");
        last = Seconds(e.TimeStamp);
    }
    EXPECT_EQ(level.Batches.Entries.front().Value, "0") << "nothing rendered without a window";
    EXPECT_GT(Seconds(level.SystemMemory.Entries.front().Value), 0) << "resident memory";
    ASSERT_EQ(level.TimePlaying.Entries.size(), 1u);
    // The tolerance is a little over one frame (0.0167 s), so it does not matter whether the first
    // or last frame is counted.
    EXPECT_NEAR(Seconds(level.TimePlaying.Entries[0].Value), 10.5, 0.02);
    EXPECT_EQ(level.TimePlaying.Entries[0].EntryType, QAReport::eLevelDataEntry::SingleEntry);
    EXPECT_TRUE(qa->IsSaveButtonShown());
    // Two more seconds would add at least one sample if recording went on after the level.
    env.world->Frames(120);
    EXPECT_EQ(Level(1).FPS.Entries.size(), 10u) << "nothing is sampled between levels";
}

TEST_F(QAReportTest, TheReportJsonHasTheKeysInFieldOrder) {
    // 90 frames are enough for one sample, which the checks on Entries[0] below rely on. The
    // warning comes after the level's end, so it goes to GlobalInfo.
    PlayLevel(90);
    engine::log::Warn("a warning between levels");
    const ordered_json j = QAReport::ToJson(Report());
    EXPECT_EQ(Keys(j), (std::vector<std::string>{"BuildInfo", "DeviceInfo", "GlobalInfo", "LevelInfo"}));
    EXPECT_EQ(Keys(j["BuildInfo"]),
              (std::vector<std::string>{"ReportVersion", "Name", "BundleID", "Version", "EngineVersion"}));
    EXPECT_EQ(Keys(j["DeviceInfo"]),
              (std::vector<std::string>{"OS", "CPU", "SystemMemory", "GPU", "GPU_Memory", "GraphicsAPI",
                                        "Resolution", "ScreenSize"}));
    EXPECT_EQ(Keys(j["GlobalInfo"]),
              (std::vector<std::string>{"LoadingTime", "LoadingMemory", "LoadingGC", "Warnings", "Errors"}));
    EXPECT_EQ(Keys(j["LevelInfo"]), (std::vector<std::string>{"keyData", "valueData"}));
    // Memory in MiB, written with at most 2 decimals whatever the float holds.
    for (const char* key : {"LoadingMemory", "LoadingGC"}) {
        const std::string text = j["GlobalInfo"][key].dump();
        const size_t dot = text.find('.');
        // Counts the characters after the dot: "40.25" has 5 characters with the dot at 2, so 5 -
        // 2 - 1 = 2 decimals. A whole number may have no dot at all.
        EXPECT_TRUE(dot == std::string::npos || text.size() - dot - 1 <= 2) << key << " " << text;
    }
    QAReport::QAReportData rounded = qa->m_Data;
    // 40.2499 rounds to 40.25. Written unrounded, the float would show the long tail of digits it
    // gets when widened to a double.
    rounded.GlobalInfo.LoadingMemory = 40.2499f;
    EXPECT_EQ(QAReport::ToJson(rounded)["GlobalInfo"]["LoadingMemory"].dump(), "40.25");
    EXPECT_EQ(Keys(j["LevelInfo"]["valueData"][0]),
              (std::vector<std::string>{"TimePlaying", "Warnings", "Errors", "FPS", "Batches", "SetPassCalls",
                                        "Triangles", "SystemMemory", "GC"}));
    const ordered_json& entry = j["LevelInfo"]["valueData"][0]["FPS"]["Entries"][0];
    EXPECT_EQ(Keys(entry),
              (std::vector<std::string>{"EntryType", "Value", "TimeStamp", "PlayerPos", "LevelID"}));
    EXPECT_EQ(entry["EntryType"], 2) << "written as its number";
    EXPECT_EQ(j["BuildInfo"]["Name"], "Game");
    EXPECT_EQ(j["DeviceInfo"]["Resolution"], "960 / 540") << "height first";
    // The size is the diagonal: the root of 960² + 540² is about 1101 px, and 1101 / 320 = 3.44,
    // shown with one decimal.
    EXPECT_EQ(j["DeviceInfo"]["ScreenSize"], "~3.4\"") << "1101 px at 320 dpi";
    // A message's Value is a string that itself holds JSON text, so it has to be parsed a second
    // time to reach the log line and the stack trace.
    const ordered_json message =
        ordered_json::parse(std::string(j["GlobalInfo"]["Warnings"]["Entries"][0]["Value"]));
    EXPECT_EQ(Keys(message), (std::vector<std::string>{"Log", "StackTrace"}));
    EXPECT_EQ(message["Log"], "a warning between levels");
}

TEST_F(QAReportTest, MessagesLandInTheLevelWhileRecordingAndGloballyBetweenLevels) {
    gm->StartGame();
    env.world->Frames(30);
    engine::log::Error("an error during the level");
    engine::log::Info("a plain line");
    gm->LevelCompleted();
    engine::log::Error("an error between levels");
    const QA_LevelInfo level = Level(1);
    ASSERT_EQ(level.Errors.Entries.size(), 1u);
    EXPECT_EQ(level.Errors.Entries[0].LevelID, "");
    EXPECT_EQ(level.Errors.Entries[0].EntryType, QAReport::eLevelDataEntry::Messages);
    // The error was logged after 30 frames, and 30 / 60 = 0.5 s into the level.
    EXPECT_NEAR(Seconds(level.Errors.Entries[0].TimeStamp), 0.5, 0.02) << "level-relative";
    EXPECT_TRUE(level.Warnings.Entries.empty()) << "plain lines are not reported";
    const auto& global = qa->m_Data.GlobalInfo.Errors.Entries;
    ASSERT_EQ(global.size(), 1u);
    // An entry in the global lists carries the current level's number, as nothing else ties it to
    // a level. Entries inside a level's record leave LevelID empty.
    EXPECT_EQ(global[0].LevelID, std::to_string(storage->CurrentLevel()));
    EXPECT_NE(global[0].Value.find("an error between levels"), std::string::npos);
}

TEST_F(QAReportTest, ALevelPlayedTwiceKeepsOneRecordWithTheLongerTimeAndAllSamples) {
    PlayLevel(250);
    // Files the second play under the same number. The first lasted 250 / 60 = 4.17 s with 4
    // samples, the second 2.5 s with 2: the record keeps the longer time but the samples of both.
    storage->CurrentLevel(1);
    PlayLevel(150);
    ASSERT_EQ(qa->m_Data.LevelInfo.Count(), 1u);
    const QA_LevelInfo level = Level(1);
    EXPECT_NEAR(Seconds(level.TimePlaying.Entries.at(0).Value), 250.0 / 60, 0.02);
    EXPECT_EQ(level.FPS.Entries.size(), 4u + 2u);
}

TEST_F(QAReportTest, SamplesWaitOnDiskAndCountOnlyForTheLevelTheyWereSavedUnder) {
    PlayLevel(150); // level 1: 2 samples
    storage->CurrentLevel(2);
    PlayLevel(250); // level 2: 4 samples
    storage->CurrentLevel(1);
    gm->StartGame();
    env.world->Frames(130);
    // 130 frames have given 2 samples by now. Raising the event again without completing the level
    // must throw them away, or level 1 would end with 7 samples instead of 2 + 3 = 5.
    GameManager::OnLevelStarted.Raise(); // started over: the 2 samples so far are dropped
    env.world->Frames(190);
    gm->LevelCompleted(); // level 1 again: 3 more
    const QAReport::QAReportData report = Report();
    ASSERT_EQ(report.LevelInfo.keyData, (std::vector<int>{1, 2}));
    const QA_LevelInfo& one = report.LevelInfo.valueData[0];
    const QA_LevelInfo& two = report.LevelInfo.valueData[1];
    ASSERT_EQ(one.GC.Entries.size(), 5u);
    EXPECT_EQ(two.GC.Entries.size(), 4u);
    std::vector<double> stamps;
    for (const auto& e : one.Triangles.Entries)
        stamps.push_back(Seconds(e.TimeStamp));
    // The stamps run at about 1, 2, then 1, 2, 3 s. Had the clock not restarted with the level,
    // the third would be about 130 / 60 + 1 = 3.2 s and fail the check below.
    EXPECT_GT(stamps[1], 1.5) << "the first play's two";
    EXPECT_LT(stamps[2], 1.5) << "then the replay's three, timed from its own start";
    EXPECT_GT(stamps[4], 2.5);
    // Looks at m_Data itself, since Report() adds the samples waiting on disk and would hide where
    // they are kept.
    EXPECT_TRUE(qa->m_Data.LevelInfo.Find(1)->FPS.Entries.empty())
        << "a day of samples would otherwise grow the process by tens of MiB";
    EXPECT_EQ(ordered_json::parse(std::ifstream(qa->exportData())), QAReport::ToJson(report))
        << "the file holds them all";
}

TEST_F(QAReportTest, TheFileNameIsNameVersionAndTheLocalTime) {
    QAReport::QA_BuildInfo build;
    build.Name = "Game";
    build.Version = "1.2";
    std::tm t{};
    // Hour and minute follow the date, and one-digit parts are padded to two, so minute 5 becomes
    // "05".
    t.tm_year = 126, t.tm_mon = 2, t.tm_mday = 3, t.tm_hour = 14, t.tm_min = 5;
    EXPECT_EQ(Recorder::FileName(build, t), "Game_1.2_26-03-03_14-05.json");
}

// What the server saw of the request. The handler fills it in while the test's own thread reads
// it, so both take the mutex. The parameters are kept sorted by key, not in the order they were
// sent.
struct Received {
    std::mutex mutex;
    int requests = 0;
    std::string path, body;
    httplib::Params query, form;
};

struct QAUploadTest : QAReportTest {
    testing_support::LocalHttpServer server;
    Received received;
    std::ostringstream logged;
    spdlog::sink_ptr logSink = std::make_shared<spdlog::sinks::ostream_sink_mt>(logged);

    QAUploadTest() { engine::log::AddSink(logSink); }
    ~QAUploadTest() override {
        // The sink writes into `logged` by reference, so it must leave the logger before that
        // stream is destroyed.
        engine::log::RemoveSink(logSink);
        // The recorder's client lets go of its kept-alive connection before the server stops.
        qa->gameObject().SetActive(false);
    }

    void Serve(int status) {
        // Call this before the save button is pressed. The status is what each upload gets back:
        // 200 lets it succeed, 500 makes it fail.
        server.Server().Post("/projects-init",
                             [this, status](const httplib::Request& req, httplib::Response& res) {
                                 const std::lock_guard lock(received.mutex);
                                 ++received.requests;
                                 received.path = req.path;
                                 received.body = req.body;
                                 // httplib puts a form body's fields and the address's query into
                                 // one req.params. Parsing the body alone gives the form, and the
                                 // keys it lacks must come from the query: "title" lands in form,
                                 // "token" in query. A key sent both ways would show up in form
                                 // only.
                                 httplib::detail::parse_query_text(req.body, received.form);
                                 for (const auto& [key, value] : req.params)
                                     if (received.form.find(key) == received.form.end())
                                         received.query.emplace(key, value);
                                 res.status = status;
                                 res.set_content("{}", "application/json");
                             });
        server.Start();
        // The recorder already exists at this point, so it must read the service's settings when
        // it uploads, not when it is made.
        env.settings->QAReport = {server.Url(), "C01234567", kToken};
    }
    bool UploadDone() {
        // Tells only that the upload has ended, not that it worked: the test with status 500 waits
        // here too.
        return testing_support::RunFramesUntil(*env.world, [this] { return !qa->IsUploading(); });
    }
};

TEST_F(QAUploadTest, TheSaveButtonWritesTheFileAndUploadsItAsTheFiveFormFields) {
    Serve(200);
    PlayLevel(90);
    save->OnClick.Raise();
    ASSERT_TRUE(UploadDone());
    const std::filesystem::path file =
        folder / "com.corvane.qa_report" / "JSON" / "Game_1.2_26-03-03_14-05.json";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written.back(), '\n');
    // The report built now must still equal the file, which holds as long as no sample, warning or
    // error was added since the export. ordered_json compares the order of the keys as well.
    EXPECT_EQ(ordered_json::parse(written), QAReport::ToJson(Report()));

    const std::lock_guard lock(received.mutex);
    EXPECT_EQ(received.requests, 1);
    EXPECT_EQ(received.path, "/projects-init");
    std::vector<std::string> fields;
    for (const auto& [key, value] : received.form)
        fields.push_back(key);
    // Alphabetical because the parameters are sorted by key; this says nothing about the order in
    // the request.
    EXPECT_EQ(fields, (std::vector<std::string>{"bundleId", "channelId", "fileName", "text", "title"}));
    EXPECT_EQ(received.form.find("channelId")->second, "C01234567");
    EXPECT_EQ(received.form.find("bundleId")->second, "Game");
    EXPECT_EQ(received.form.find("title")->second, "Game_1.2_26-03-03_14-05.json");
    EXPECT_EQ(received.form.find("fileName")->second, "Game_1.2_26-03-03_14-05.json");
    EXPECT_EQ(ordered_json::parse(received.form.find("text")->second), QAReport::ToJson(Report()));
    EXPECT_EQ(received.query.find("token")->second, kToken);
    EXPECT_EQ(received.query.find("state")->second, "post");
    EXPECT_EQ(received.body.find(kToken), std::string::npos) << "the token is no form field";
    EXPECT_FALSE(qa->IsSaveButtonShown()) << "uploaded: the button goes";
    EXPECT_EQ(written.find(kToken), std::string::npos) << "the token is never written";
    EXPECT_EQ(logged.str().find(kToken), std::string::npos) << "nor logged";
}

TEST_F(QAUploadTest, AFailedUploadLeavesTheButtonForAnotherTry) {
    Serve(500);
    PlayLevel(90);
    save->OnClick.Raise();
    ASSERT_TRUE(UploadDone());
    // Only a successful upload hides the button.
    EXPECT_TRUE(qa->IsSaveButtonShown());
    EXPECT_NE(logged.str().find("QA report upload"), std::string::npos);
    EXPECT_EQ(logged.str().find(kToken), std::string::npos)
        << "the failure names the address without the token";
    EXPECT_TRUE(
        std::filesystem::exists(folder / "com.corvane.qa_report" / "JSON" / "Game_1.2_26-03-03_14-05.json"))
        << "the file was written first";
}

TEST_F(QAReportTest, WithoutAServiceTheButtonWritesTheFileOnly) {
    PlayLevel(90);
    // This fixture sets no service, so the export ends with the file. The button stays, as nothing
    // was uploaded.
    const std::filesystem::path file = qa->exportData();
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(qa->IsUploading());
    EXPECT_TRUE(qa->IsSaveButtonShown());
}

TEST_F(QAReportTest, ReportsOfTheSameMinuteAreAllKeptAndPrivate) {
    // With no umask, files and folders made with default modes would be open to everyone, so the
    // owner-only modes below must come from the recorder itself. The mask belongs to the whole
    // process and is put back before the first check.
    const mode_t old = ::umask(0);
    PlayLevel(90);
    const std::filesystem::path first = qa->exportData();
    PlayLevel(5);
    const std::filesystem::path second = qa->exportData();
    const std::filesystem::path third = qa->exportData();
    ::umask(old);
    const std::filesystem::path json = folder / "com.corvane.qa_report" / "JSON";
    EXPECT_EQ(first, json / "Game_1.2_26-03-03_14-05.json");
    // The fixed clock gives all three exports the same base name, so the later ones get a number,
    // starting at 2.
    EXPECT_EQ(second, json / "Game_1.2_26-03-03_14-05_2.json");
    EXPECT_EQ(third, json / "Game_1.2_26-03-03_14-05_3.json");
    std::ifstream in(first);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(nlohmann::json::accept(text)) << "the first report was written over";
    using std::filesystem::perms;
    // Owner only: 0700 for the folders and 0600 for a report.
    for (const auto& folderOrFile : {folder / "com.corvane.qa_report", json})
        EXPECT_EQ(std::filesystem::status(folderOrFile).permissions() & perms::mask, perms::owner_all);
    EXPECT_EQ(std::filesystem::status(second).permissions() & perms::mask,
              perms::owner_read | perms::owner_write);
}

TEST_F(QAReportTest, AFileThatCannotBeWrittenStopsTheExportBeforeTheUpload) {
    // A service is set, so an upload could start. That makes the IsUploading check below mean
    // something.
    env.settings->QAReport = {"http://127.0.0.1:9", "C01234567", kToken};
    std::filesystem::create_directories(folder);
    // A plain file under the folder's name makes creating the folder fail for any user, even root,
    // whom missing permissions would not stop.
    std::ofstream(folder / "com.corvane.qa_report") << "a file where the folder should be";
    PlayLevel(90);
    EXPECT_TRUE(qa->exportData().empty());
    EXPECT_FALSE(qa->IsUploading());
}

TEST(QAReportShippingTest, InAShippingBuildTheRecorderSwitchesItselfOff) {
    bt_test::CoreTestWorld env;
    // The switch is static, so it is turned back right after the recorder is added, or later tests
    // would run as shipping builds too. No frame runs in between: the object must be off as soon
    // as the component has been added.
    DebugVariablesEditorBase::ActAsShippingBuild(true);
    auto& object = env.Scene().CreateGameObject("QA Report");
    object.AddComponent<Recorder>();
    DebugVariablesEditorBase::ActAsShippingBuild(false);
    EXPECT_FALSE(object.ActiveSelf());
}

TEST(QAReportReadTest, AReportReadsBackAndAFaultNamesItsPath) {
    QAReport::QAReportData data;
    data.BuildInfo.Name = "Game";
    QA_LevelInfo level;
    level.FPS.Entries.push_back({QAReport::eLevelDataEntry::Values, "58", "1.02", "", ""});
    data.LevelInfo.Add(3, level);
    std::string error;
    // Going through text and a plain json, which sorts its keys, shows that reading goes by name
    // and does not depend on the order written.
    const auto back = QAReport::ReportFromJson(nlohmann::json::parse(QAReport::ToJson(data).dump()), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->LevelInfo.keyData, std::vector<int>{3});
    EXPECT_EQ(back->LevelInfo.valueData[0].FPS.Entries[0].Value, "58");

    nlohmann::json broken = nlohmann::json::parse(QAReport::ToJson(data).dump());
    // 7 lies outside the entry types 0 to 2. In the path expected below, the 0 after valueData is
    // the position in the list, not the level's number, which is 3.
    broken["LevelInfo"]["valueData"][0]["FPS"]["Entries"][0]["EntryType"] = 7;
    EXPECT_FALSE(QAReport::ReportFromJson(broken, error));
    EXPECT_EQ(error, "/LevelInfo/valueData/0/FPS/Entries/0/EntryType: expected 0, 1 or 2");
    // The bad EntryType is still in there, yet the missing DeviceInfo is the fault told: reading
    // stops at the first one, and DeviceInfo comes before LevelInfo.
    broken.erase("DeviceInfo");
    EXPECT_FALSE(QAReport::ReportFromJson(broken, error));
    EXPECT_EQ(error, "/DeviceInfo: missing");
}

} // namespace
