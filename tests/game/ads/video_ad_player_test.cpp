// The downloaded and the embedded video ads: base64 text into a playing video; a failed download
// leaves the player untouched; text that is not base64, or bytes that are no video, are logged
// with the address and show nothing.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>

#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "game/ads/dummy/VideoAdPlayer.h"
#include "game/ads/dummy/VideoAdPlayerChunks.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using CorvaneSDKSlim::VideoAdPlayer;

// The text exactly as stored, including the line end after the last character; a file that cannot
// be opened gives an empty string.
std::string CreativeBase64() {
    std::ifstream in(std::string(BT_SOURCE_DIR) + "/content/video/CrossPromo.b64.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Log lines from any thread, read under the sink's own lock.
class AdLogLines final : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::string Text() {
        std::lock_guard lock(mutex_);
        return m_text;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        m_text.clear();
    }

protected:
    // The base class calls this with mutex_ already held, so locking it here would deadlock, while
    // Text and Clear are called from outside and must lock it. The payload is the bare message
    // without the log's pattern, which is the text the tests search.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        m_text.append(msg.payload.data(), msg.payload.size());
        m_text += '\n';
    }
    void flush_() override {}

private:
    std::string m_text;
};

// An ad object with its player on an inactive first child, as a layout holds it.
template <class Ad>
struct AdWorld {
    // Must stay the first member: object and screen are references into its scene, and members are
    // initialised in the order they are declared.
    engine::World world;
    engine::GameObject& object = world.GetScene().CreateGameObject("VideoAd");
    engine::GameObject& screen = world.GetScene().CreateGameObject("Screen", &object);
    engine::VideoPlayer* player = nullptr;
    Ad* ad = nullptr;

    AdWorld() {
        screen.SetActive(false);
        screen.AddComponent<engine::RawImage>();
        player = screen.AddComponent<engine::VideoPlayer>();
    }
    // Apart from the constructor so that a test can first change the screen, as the embedded
    // video's tests do by switching it on.
    void Add() { ad = object.AddComponent<Ad>(); }
};

class VideoAdPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is shared by the whole test program, so TearDown takes the sink out again;
        // otherwise it would go on collecting lines from later tests.
        engine::log::AddSink(m_sink);
        m_server.Server().Get("/ad.txt", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(CreativeBase64() + "\n", "text/plain");
        });
        m_server.Server().Get("/page.txt", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>not here</html>", "text/html");
        });
        m_server.Server().Get("/noise.txt", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("bm90IGEgdmlkZW8gYXQgYWxs", "text/plain"); // "not a video at all"
        });
        m_server.Start();
    }
    void TearDown() override { engine::log::RemoveSink(m_sink); }
    std::string Lines() { return m_sink->Text(); }

    std::shared_ptr<AdLogLines> m_sink = std::make_shared<AdLogLines>();
    testing_support::LocalHttpServer m_server;
};

TEST_F(VideoAdPlayerTest, TheDownloadedTextPlaysOnTheFirstChild) {
    AdWorld<VideoAdPlayer> w;
    w.Add();
    w.ad->VideoAdUrlBase64 = m_server.Url("/ad.txt?key=secret");
    // The download takes real time, so frames are run until a picture has been decoded and not for
    // a fixed number.
    ASSERT_TRUE(testing_support::RunFramesUntil(w.world, [&] { return w.player->FrameNumber() > 0; }))
        << Lines();
    EXPECT_TRUE(w.screen.ActiveSelf()) << "the first child comes on with the video";
    EXPECT_TRUE(w.player->IsPlaying());
    EXPECT_EQ(w.player->Texture()->Width(), 270);
    EXPECT_EQ(w.player->SourceName().find("secret"), std::string::npos) << "the address is named redacted";
}

TEST_F(VideoAdPlayerTest, FaultsOfTheDownloadLeaveThePlayerAsItWas) {
    testing_support::RefusingPort refusing;
    struct Case {
        std::string url;
        const char* logged;
        bool failedVideo; // the text decoded, the bytes did not play
    };
    // One fault for each stage: the server answers with an error, nobody answers, the text is not
    // base64 ('<' is outside its alphabet, hence character 0), and the decoded bytes are not a
    // video. Only the last one gets as far as the player, which then has a source and is marked as
    // failed.
    const Case cases[] = {
        {m_server.Url("/missing.txt"), "download failed: HTTP 404", false},
        {refusing.Url("/ad.txt"), "download failed", false},
        {m_server.Url("/page.txt"), "not a base64 character at character 0", false},
        {m_server.Url("/noise.txt"), "not an MP4 file", true},
    };
    for (const Case& c : cases) {
        // Without this the second case would pass at once, because its "download failed" is also
        // part of the line logged by the first.
        m_sink->Clear();
        AdWorld<VideoAdPlayer> w;
        w.Add();
        w.ad->VideoAdUrlBase64 = c.url;
        EXPECT_TRUE(testing_support::RunFramesUntil(
            w.world, [&] { return Lines().find(c.logged) != std::string::npos; }))
            << c.url << ": " << Lines();
        // A few more frames after the log line, so a player that came on late would still be
        // caught.
        w.world.Frames(5);
        EXPECT_FALSE(w.screen.ActiveSelf()) << c.url;
        EXPECT_FALSE(w.player->IsPlaying()) << c.url;
        EXPECT_TRUE(w.player->Texture()->Empty()) << c.url;
        EXPECT_EQ(w.player->HasSource(), c.failedVideo) << c.url;
        EXPECT_EQ(w.player->IsFailed(), c.failedVideo) << c.url;
    }
}

TEST(VideoAdPlayerChunksTest, TheBuiltInCreativeIsTheContentsAndPlays) {
    // The content file ends in a line end that the built-in text lacks. The last other character's
    // index plus one is the length to keep: for "QUJD\n" that is 3 + 1 = 4 characters.
    EXPECT_EQ(EmbeddedVideoAdBase64(),
              CreativeBase64().substr(0, CreativeBase64().find_last_not_of("\n") + 1));
    AdWorld<VideoAdPlayerChunks> w;
    w.screen.SetActive(true);
    w.Add();
    EXPECT_EQ(w.ad->base64video.size(), EmbeddedVideoAdBase64().size());
    // At 1/60 s a frame this is just over half a second. The tolerance below is one picture of a
    // video at 30 a second, plus a margin for rounding.
    w.world.Frames(31);
    EXPECT_TRUE(w.player->IsPlaying());
    EXPECT_NEAR(w.player->FrameSeconds(), 0.5, 1.0 / 30 + 1e-6);
}

// With a data folder the decoded creative is written there, whole, and plays from that file.
std::filesystem::path FreshFolder(const char* i_Name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / i_Name;
    // The folder names are fixed and a failed assertion skips the cleanup at a test's end, so
    // files of an earlier run may still be here and would satisfy the checks that a file exists.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::string FileText(const std::filesystem::path& i_File) {
    // Binary, so that no line ends are translated and the text compares byte for byte.
    std::ifstream in(i_File, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(VideoAdPlayerTest, TheDownloadIsWrittenToVideoAdMp4InTheDataFolderAndPlaysFromIt) {
    const std::filesystem::path folder = FreshFolder("bt_video_ad_download");
    AdWorld<VideoAdPlayer> w;
    w.Add();
    // Set before the first frame, so the folder is known by the time there is a video to write.
    w.ad->m_DataFolder = folder;
    w.ad->VideoAdUrlBase64 = m_server.Url("/ad.txt");
    ASSERT_TRUE(testing_support::RunFramesUntil(w.world, [&] { return w.player->FrameNumber() > 0; }))
        << Lines();
    const std::filesystem::path file = folder / "VideoAd.mp4";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::vector<std::uint8_t> decoded;
    std::string error;
    // The expected length comes from decoding the content file here; a file cut short would differ
    // in size.
    ASSERT_TRUE(engine::Base64Decode(CreativeBase64(), decoded, error)) << error;
    EXPECT_EQ(std::filesystem::file_size(file), decoded.size());
    EXPECT_EQ(w.player->SourceName(), "file://" + file.string());
    // Once the finished file is in place, nothing may be left under the .part name.
    EXPECT_FALSE(std::filesystem::exists(folder / "VideoAd.mp4.part"));
    std::filesystem::remove_all(folder);
}

TEST(VideoAdPlayerChunksTest, ThePersistentPathAndTheChunksOfItsText) {
    const std::filesystem::path folder = FreshFolder("bt_video_ad_chunks");
    AdWorld<VideoAdPlayerChunks> w;
    w.screen.SetActive(true);
    w.Add();
    w.ad->m_DataFolder = folder;
    w.world.Frames(2);
    // All lower case, unlike the VideoAd.mp4 of the download; on a file system that tells case
    // apart these are two different files.
    EXPECT_TRUE(std::filesystem::exists(folder / "videoad.mp4"));
    EXPECT_EQ(w.player->SourceName(), "file://" + (folder / "videoad.mp4").string());
    EXPECT_EQ(w.ad->OpenPersistentPath(), "file://" + folder.string());

    struct Case {
        std::size_t characters;
        int files;
        std::size_t lastSize;
    };
    // Pieces hold 10176 characters. 10176 * 2 + 7 = 20359 characters give two full pieces and one
    // of 7, while nine pieces' worth still gives five files and the rest is not written. The short
    // remainder gets a file only when a full piece comes before it, as the first case shows.
    const Case cases[] = {
        {10175, 0, 0},         // shorter than one piece: nothing
        {10176, 1, 10176},     // exactly one
        {10176 * 2 + 7, 3, 7}, // a shorter remainder
        {10176 * 9, 5, 10176}, // five at the most
    };
    // A copy, because the loop overwrites base64video and each case builds its text from the
    // original.
    const std::string text = w.ad->base64video;
    for (const Case& c : cases) {
        // Clears what the case before wrote, so that the files found afterwards come from this
        // call alone. Nine names cover every piece the longest text could give.
        for (int i = 0; i < 9; ++i)
            std::filesystem::remove(folder / ("part_" + std::to_string(i) + ".txt"));
        std::string piece;
        // The text is repeated until it is long enough and then cut to the exact length. The
        // result need not decode to a video, since it is only split.
        while (piece.size() < c.characters)
            piece += text;
        w.ad->base64video = piece.substr(0, c.characters);
        EXPECT_EQ(w.ad->CreateBase64Chunks(), c.files) << c.characters;
        for (int i = 0; i < c.files; ++i)
            EXPECT_EQ(FileText(folder / ("part_" + std::to_string(i) + ".txt")),
                      w.ad->base64video.substr(static_cast<std::size_t>(i) * 10176, 10176));
        if (c.files > 0) {
            // With no files the name would be part_-1.txt, hence the condition around this check.
            EXPECT_EQ(std::filesystem::file_size(folder / ("part_" + std::to_string(c.files - 1) + ".txt")),
                      c.lastSize);
        }
        // The name after the last one expected must be absent: part_0 when nothing is written,
        // part_5 when the limit of five applies.
        EXPECT_FALSE(std::filesystem::exists(folder / ("part_" + std::to_string(c.files) + ".txt")));
    }
    std::filesystem::remove_all(folder);
}

} // namespace
