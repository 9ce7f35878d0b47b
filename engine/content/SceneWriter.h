#pragma once
// Writing objects back to the content format (see Blueprint.h). By default a value equal to its
// default (what a fresh component or object holds) is left out, so saved files read like
// hand-written ones; reading a saved file gives back the same objects, and saving those again gives
// the same text.
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class Scene;

struct SaveOptions {
    bool writeDefaults = false; // write every field and object key, default or not
};

struct SaveResult {
    json::Json document;
    // What could not be written faithfully (an unregistered component, a reference outside the
    // written objects, a value that is not finite); the document holds everything else.
    std::vector<json::Error> errors;
    bool Ok() const { return errors.empty(); }
};

// The given objects with their subtrees, as the top objects of one document. `file` only names
// the destination in errors. References may point only inside the written objects.
SaveResult SaveObjects(std::span<GameObject* const> roots, const ComponentRegistry& registry,
                       const std::string& file = "<saved>", const SaveOptions& options = {});
// Every root object of the scene that is not being destroyed.
SaveResult SaveScene(const Scene& scene, const ComponentRegistry& registry,
                     const std::string& file = "<saved>", const SaveOptions& options = {});

// The document as text: object keys in reading order (name first, children last), short arrays of
// numbers on one line.
std::string FormatJson(const json::Json& document);
// Writes the text next to the file and renames it over, so a failed write never leaves half a file.
bool WriteJsonFile(const std::filesystem::path& file, const json::Json& document, json::Error& error);

} // namespace engine
