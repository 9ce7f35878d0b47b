#pragma once
// Reads an interface layout (content/ui/*.json) and checks it the way the game will use it: a copy
// is built where nothing wakes, so every component's own check of its named children runs, and the
// top object must carry the component that drives the layout. Each fault is one line naming the
// file, the JSON path and what was expected.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Template.h"

namespace CorvaneSDKSlim {

inline constexpr const char* kHudFile = "ui/HUD.json";
inline constexpr const char* kScreensFile = "ui/Screens.json";
inline constexpr const char* kNoticesFile = "ui/Notices.json";

std::optional<engine::Template> LoadUiLayout(const std::filesystem::path& file,
                                             const engine::ComponentRegistry& registry,
                                             std::string_view rootType, std::vector<std::string>& faults);

} // namespace CorvaneSDKSlim
