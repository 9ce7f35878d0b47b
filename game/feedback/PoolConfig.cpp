/*
 * Reads and checks the pool definitions before the pool uses them. The field checks reject a
 * template path that the current asset library does not know, and LoadPoolDefinitions then makes
 * sure each kind read names at least one template. The library must therefore be in place first,
 * since without one FindPoolTemplate returns null and a named path fails its check.
 */
#include "game/feedback/PoolConfig.h"

#include <algorithm>
#include <string>

#include "engine/content/AssetLibrary.h"
#include "engine/core/Json.h"
#include "engine/reflect/ContainerCodecs.h"
#include "game/config/ConfigLoader.h"

namespace CorvaneSDKSlim {
namespace {

std::string MissingTemplate(const AssetRef& path) {
    const engine::AssetLibrary* library = engine::AssetLibrary::Current();
    return "names no template: \"" + path.path +
           "\" (known: " + (library ? library->TemplatePaths() : std::string("none")) + ")";
}

} // namespace

// The text also names the holders in the scene, so RebuildFromHolder's match by name depends on it
// staying the same.
std::string_view PoolTypeName(ePoolType i_Type) {
    const std::string_view* name = engine::NameOf(i_Type);
    return name ? *name : std::string_view("Unknown");
}

const engine::Template* FindPoolTemplate(const AssetRef& i_Path) {
    const engine::AssetLibrary* library = engine::AssetLibrary::Current();
    return library && !i_Path.Empty() ? library->FindTemplate(i_Path.path) : nullptr;
}

void PoolConfig::Fields(engine::FieldList<PoolConfig>& f) {
    f.Add("UseList", &PoolConfig::UseList);
    // An unset path passes, because whether Prefab is needed depends on UseList, which
    // LoadPoolDefinitions looks at later.
    f.Add("Prefab", &PoolConfig::Prefab).Check([](const AssetRef& v) {
        return v.Empty() || FindPoolTemplate(v) ? std::string() : MissingTemplate(v);
    });
    f.Add("PrefabList", &PoolConfig::PrefabList)
        .Check([](const std::vector<AssetRef>& list, const engine::json::Cursor& at) {
            // Goes on after a failure, so that each bad entry is reported at its own index in one
            // run.
            bool ok = true;
            for (size_t i = 0; i < list.size(); ++i) {
                if (!list[i].Empty() && !FindPoolTemplate(list[i])) {
                    at.At(i).Fail(MissingTemplate(list[i]));
                    ok = false;
                }
            }
            return ok;
        });
    f.Add("InitialQuantity", &PoolConfig::InitialQuantity).Range(0, 10000);
}

void PoolDefinitions::Fields(engine::FieldList<PoolDefinitions>& f) {
    f.Add("PoolItemsDefinition", &PoolDefinitions::PoolItemsDefinition);
}

bool LoadPoolDefinitions(const std::filesystem::path& i_File, PoolDefinitions& o_Definitions,
                         std::vector<engine::json::Error>& o_Errors) {
    PoolDefinitions read;
    if (!LoadRecordFile(i_File, read, o_Errors))
        return false;
    // A kind without a template can hand nothing out; say so now rather than at its first use.
    bool ok = true;
    for (const auto& [type, config] : read.PoolItemsDefinition) {
        // For a kind named CoinUI with UseList off, a missing template is reported at
        // /PoolItemsDefinition/CoinUI/Prefab.
        const std::string at = "/PoolItemsDefinition/" + std::string(PoolTypeName(type));
        const bool named = config.UseList ? std::any_of(config.PrefabList.begin(), config.PrefabList.end(),
                                                        [](const AssetRef& p) { return !p.Empty(); })
                                          : !config.Prefab.Empty();
        if (!named) {
            o_Errors.push_back({i_File.string(), at + (config.UseList ? "/PrefabList" : "/Prefab"),
                                config.UseList ? "UseList is on: expected at least one template"
                                               : "expected a template (\"templates/...\")"});
            ok = false;
        }
    }
    // The move waits for the last check, so the caller does not receive half-checked definitions.
    if (ok)
        o_Definitions = std::move(read);
    return ok;
}

} // namespace CorvaneSDKSlim
