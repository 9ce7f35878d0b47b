#pragma once
// What the downloaded and the embedded video ads share: base64 text into the player, and the
// start of playback once the player is ready.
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

} // namespace CorvaneSDKSlim
