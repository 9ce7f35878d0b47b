#pragma once
// What the downloaded and the embedded video ads share: base64 text into the player, and the
// start of playback once the player is ready.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class VideoPlayer;
} // namespace engine

namespace CorvaneSDKSlim {

// Decodes `base64` and gives the bytes to `player` (named `source` in errors), which starts
// opening them. A text that does not decode is logged and the player is left as it was.
bool GiveBase64Video(engine::VideoPlayer* player, std::string_view base64, const std::string& source);
// Once `player` is prepared and not playing: activates the first child of `owner` and plays.
void PlayWhenPrepared(engine::VideoPlayer* player, engine::GameObject& owner);

// The app's persistent data folder, where the save is kept: `i_Override` when set, else the save's
// folder; empty while the save lives in memory.
std::filesystem::path PersistentDataFolder(const std::filesystem::path& i_Override);
// Decodes `base64`, writes the bytes to `i_FileName` in `i_Folder` (replacing the file whole) and
// plays that file, named "file://" and its path. Without a folder, or when the file cannot be
// written (logged with its path), the bytes play from memory as they are.
bool GiveBase64VideoThroughFile(engine::VideoPlayer* player, std::string_view base64,
                                const std::string& source, const std::filesystem::path& i_Folder,
                                std::string_view i_FileName);

} // namespace CorvaneSDKSlim
