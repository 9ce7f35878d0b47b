/*
 * Fills a record from the game configuration, then lays the fields of an optional JSON text over
 * it.
 */
#include "game/remoteconfig/GameDataRemoteSettingsBase.h"

namespace CorvaneSDKSlim {

void GameDataRemoteSettingsBase::Init(const std::string& i_JsonString,
                                      std::function<void()> /*i_OnValueChangedCallback*/) {
    LoadFromGameConfiguration();
    if (!i_JsonString.empty())
        SetJson(i_JsonString);
}

void GameDataRemoteSettingsBase::SetJson(const std::string& i_JsonString) {
    // With exceptions off, a malformed text yields a discarded value, which is not an object and
    // ends in the warning.
    const Json json = Json::parse(i_JsonString, nullptr, false);
    if (!json.is_object()) {
        engine::log::Warn("GameDataRemoteSettings: the text is not a JSON object; nothing changed");
        return;
    }
    FromJson(json);
}

} // namespace CorvaneSDKSlim
