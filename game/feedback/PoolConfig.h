#pragma once
// How one kind of pooled object is made: from one template, or (UseList) from a random entry of a
// list, with InitialQuantity idle copies built when the pool wakes (per list entry with UseList).
#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/Json.h"
#include "game/config/ConfigTypes.h"
#include "game/feedback/ePoolType.h"

namespace engine {
class Template;
}

namespace CorvaneSDKSlim {

struct PoolConfig {
    bool UseList = false;
    AssetRef Prefab;
    std::vector<AssetRef> PrefabList;
    int InitialQuantity = 0;

    // Every template named must be in the current asset library when the record is read, so a
    // misspelt template stops the game at start-up instead of leaving an effect silently missing.
    static void Fields(engine::FieldList<PoolConfig>& f);
};

using PoolItemsDefinitionMap = std::map<ePoolType, PoolConfig>;

// The pool definitions as the content ships them (config/Pools.json).
struct PoolDefinitions {
    PoolItemsDefinitionMap PoolItemsDefinition;
    static void Fields(engine::FieldList<PoolDefinitions>& f);
};

inline constexpr const char* kPoolsFile = "config/Pools.json";

// Reads the definitions from `i_File`; every fault (file, JSON path, what was expected) goes to
// `o_Errors`, and with any `o_Definitions` is left as it was. Read once the templates are loaded.
bool LoadPoolDefinitions(const std::filesystem::path& i_File, PoolDefinitions& o_Definitions,
                         std::vector<engine::json::Error>& o_Errors);

// The template an asset path names in the current library, or null.
const engine::Template* FindPoolTemplate(const AssetRef& i_Path);

} // namespace CorvaneSDKSlim
