#pragma once
// A game data record whose fields a JSON text from the remote configuration may overwrite. A
// record fills itself from the game configuration, then takes the fields the text names; a text
// that cannot be read changes nothing and raises no error to the caller (it is logged).
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace CorvaneSDKSlim {

class GameDataRemoteSettingsBase {
public:
    using Json = nlohmann::json;

    virtual ~GameDataRemoteSettingsBase() = default;

    // Editor use: told when a value changed.
    std::function<void()> OnValueChangedEditorCallback;

    virtual void LoadFromGameConfiguration() = 0;
    // LoadFromGameConfiguration, then SetJson when a text is given. The callback is not kept.
    virtual void Init(const std::string& i_JsonString, std::function<void()> i_OnValueChangedCallback = {});
    // Overwrites the fields the text names.
    virtual void SetJson(const std::string& i_JsonString);

    // The record as indented JSON; setting it is SetJson.
    std::string SettingsJsonParsedPretty() const { return ToJson().dump(4); }
    void SettingsJsonParsedPretty(const std::string& value) { SetJson(value); }
    std::string SettingsJsonParsedNonPretty() const { return ToJson().dump(); }

protected:
    // Every field of the record, by name.
    virtual Json ToJson() const = 0;
    // Takes the fields `json` (an object) names; Overwrite does one.
    virtual void FromJson(const Json& json) = 0;

    // Sets `field` from `json[name]` when it is there and of the field's type; a value of another
    // type is logged with its name and leaves the field as it was.
    template <class V>
    static void Overwrite(const Json& json, std::string_view name, V& field) {
        const auto it = json.find(name);
        if (it == json.end())
            return;
        V value = field;
        try {
            it->get_to(value);
        } catch (const Json::exception&) {
            engine::log::Warn("GameDataRemoteSettings: \"{}\" has the wrong type; it stays as it was", name);
            return;
        }
        field = std::move(value);
    }
};

} // namespace CorvaneSDKSlim
