/*
 * Turns base64 text into video bytes and gets them into a video player, either straight from
 * memory or by way of a file. The file route decodes, writes, reads the file back and plays what
 * was read; a failed write or read falls back to the decoded bytes, so only undecodable text or a
 * missing player ends in false. Giving the bytes merely starts preparation, so PlayWhenPrepared
 * has to be called repeatedly afterwards until playback begins.
 */
#include "game/ads/dummy/VideoAdPlay.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/video/VideoPlayer.h"

namespace CorvaneSDKSlim {

namespace {

using VideoAdBytes = std::shared_ptr<std::vector<std::uint8_t>>;

// Null means the text did not decode, which callers test before they touch the player.
VideoAdBytes DecodeVideoAd(std::string_view base64, const std::string& source) {
    auto bytes = std::make_shared<std::vector<std::uint8_t>>();
    std::string error;
    if (!engine::Base64Decode(base64, *bytes, error)) {
        engine::log::Error("video ad '{}': {}", source, error);
        return nullptr;
    }
    return bytes;
}

// True says that the bytes were handed over and preparation was requested, not that they form a
// playable video; PlayWhenPrepared meets that outcome later through IsFailed.
bool PlayVideoAd(engine::VideoPlayer* player, VideoAdBytes bytes, const std::string& source) {
    if (!player) {
        engine::log::Error("video ad '{}': no video player to show it on", source);
        return false;
    }
    player->Source(std::move(bytes), source);
    player->Prepare();
    return true;
}

// Writes the file whole or not at all: a half-written video never stands under the final name.
bool WriteVideoAdFile(const std::filesystem::path& i_File, const std::vector<std::uint8_t>& i_Bytes) {
    std::filesystem::path part = i_File;
    // += appends to the name without a separator, so "VideoAd.mp4" becomes "VideoAd.mp4.part" in
    // the same folder and the rename stays within one directory.
    part += ".part";
    {
        // The inner scope closes the stream before the rename below moves the file.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(i_Bytes.data()),
                  static_cast<std::streamsize>(i_Bytes.size()));
        if (!out) {
            engine::log::Error("video ad: cannot write '{}'", part.string());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(part, i_File, ec);
    if (ec) {
        // The message is read first because the remove below reuses ec and overwrites it.
        engine::log::Error("video ad: cannot write '{}': {}", i_File.string(), ec.message());
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

VideoAdBytes ReadVideoAdFile(const std::filesystem::path& i_File) {
    std::ifstream in(i_File, std::ios::binary);
    if (!in)
        return nullptr;
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                             std::istreambuf_iterator<char>());
    return bytes;
}

} // namespace

bool GiveBase64Video(engine::VideoPlayer* player, std::string_view base64, const std::string& source) {
    VideoAdBytes bytes = DecodeVideoAd(base64, source);
    return bytes && PlayVideoAd(player, std::move(bytes), source);
}

std::filesystem::path PersistentDataFolder(const std::filesystem::path& i_Override) {
    if (!i_Override.empty())
        return i_Override;
    // A save path with no folder part, such as "game.sav", gives an empty result too, which sends
    // the video down the in-memory route.
    const std::filesystem::path save = engine::Prefs::Store().Path();
    return save.has_parent_path() ? save.parent_path() : std::filesystem::path();
}

bool GiveBase64VideoThroughFile(engine::VideoPlayer* player, std::string_view base64,
                                const std::string& source, const std::filesystem::path& i_Folder,
                                std::string_view i_FileName) {
    // Decoding comes before any file work, so bad text leaves an earlier file in place.
    VideoAdBytes bytes = DecodeVideoAd(base64, source);
    if (!bytes)
        return false;
    if (i_Folder.empty())
        return PlayVideoAd(player, std::move(bytes), source);
    // The name is the component's own constant: nothing from outside reaches the path.
    const std::filesystem::path file = i_Folder / std::filesystem::path(i_FileName).filename();
    // The writer only borrows the bytes, so they are still here for both fallbacks.
    if (!WriteVideoAdFile(file, *bytes))
        return PlayVideoAd(player, std::move(bytes), source);
    VideoAdBytes written = ReadVideoAdFile(file);
    if (!written) {
        engine::log::Error("video ad: cannot read back '{}'", file.string());
        return PlayVideoAd(player, std::move(bytes), source);
    }
    return PlayVideoAd(player, std::move(written), "file://" + file.string());
}

// Made for calling every frame: it does nothing until the player is prepared and leaves a failed
// player alone. A player that stops but still reports itself prepared is started again by the next
// call.
void PlayWhenPrepared(engine::VideoPlayer* player, engine::GameObject& owner) {
    if (!player || player->IsPlaying() || player->IsFailed() || !player->IsPrepared())
        return;
    if (owner.transform().ChildCount() > 0)
        owner.transform().GetChild(0)->gameObject().SetActive(true);
    player->Play();
}

} // namespace CorvaneSDKSlim
