#pragma once
// Loading scene files into the running scene. A file with any fault builds nothing: the result
// lists every fault (file, JSON path, what was expected), so broken shipped content stops the
// game at start-up instead of running half a level.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class Scene;

struct LoadResult {
    std::vector<json::Error> errors;
    std::vector<GameObject*> roots; // the file's top objects, as built
    bool Ok() const { return errors.empty(); }
    // Every error on its own line.
    std::string Text() const;
};

// Builds the file's objects as roots of the scene (or under `parent`), all in one batch, so they
// wake together by execution order after every reference is set and every OnLoaded has run.
LoadResult LoadScene(const std::filesystem::path& file, const ComponentRegistry& registry, Scene& scene,
                     GameObject* parent = nullptr);
LoadResult LoadSceneText(const std::string& text, const std::string& sourceName,
                         const ComponentRegistry& registry, Scene& scene, GameObject* parent = nullptr);

} // namespace engine
