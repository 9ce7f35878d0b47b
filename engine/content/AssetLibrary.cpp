/*
 * Reads material and template files into two maps keyed by path, and answers lookups from them. A
 * load goes through a folder file by file, adds faults to the caller's list and carries on, so the
 * sound assets are in the library even when it returns false. One static pointer names the library
 * in use, and Use sets it together with the material catalog's.
 */
#include "engine/content/AssetLibrary.h"

#include <algorithm>
#include <system_error>

#include "engine/content/Template.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/render/Material.h"

namespace engine {
namespace {

// Returns a reference to the pointer, so Use can assign through it.
AssetLibrary*& CurrentLibrary() {
    static AssetLibrary* library = nullptr;
    return library;
}

// The .json files of a folder in name order, so loading never depends on the file system's order.
// An entry the file system cannot tell about (a symlink loop, a vanished disk) is a fault of that
// entry, not a crash of the game.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& dir,
                                             std::vector<json::Error>& errors) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // A missing folder gives an empty list without a fault, so content may leave out materials or
    // templates.
    if (!std::filesystem::is_directory(dir, ec))
        return files;
    // Captures ec by reference, so the message is that of the error at the time of the call.
    const auto fault = [&](const std::filesystem::path& where) {
        errors.push_back({where.string(), "", "cannot read it: " + ec.message()});
    };
    std::filesystem::directory_iterator it(dir, ec), end;
    if (ec)
        fault(dir);
    for (; !ec && it != end; it.increment(ec)) {
        const bool regular = it->is_regular_file(ec);
        if (ec) {
            fault(it->path());
            // The loop condition tests ec; left set, one bad entry would end the listing.
            ec.clear();
            continue;
        }
        if (regular && it->path().extension() == ".json")
            files.push_back(it->path());
    }
    if (ec)
        fault(dir);
    std::sort(files.begin(), files.end());
    return files;
}

template <class Map>
std::string Keys(const Map& map) {
    std::string out;
    for (const auto& [key, value] : map) {
        (void)value;
        // The separator goes in only once there is text before it: keys a and b give "a, b".
        out += (out.empty() ? "" : ", ") + key;
    }
    return out.empty() ? "none" : out;
}

} // namespace

AssetLibrary::AssetLibrary() = default;
AssetLibrary::~AssetLibrary() {
    // Only the installed library uninstalls itself; destroying another one leaves the current one
    // in place. Without this the static pointer would dangle.
    if (CurrentLibrary() == this)
        Use(nullptr);
}

AssetLibrary* AssetLibrary::Current() {
    return CurrentLibrary();
}

void AssetLibrary::Use(AssetLibrary* library) {
    CurrentLibrary() = library;
    MaterialCatalog::Use(library);
}

void AssetLibrary::AddMaterial(std::string path, std::shared_ptr<Material> material) {
    // Adding a path a second time replaces the material for later lookups; whoever shares the old
    // one keeps it.
    m_materials[std::move(path)] = std::move(material);
}

std::shared_ptr<Material> AssetLibrary::FindMaterial(std::string_view path) const {
    auto it = m_materials.find(path);
    return it == m_materials.end() ? nullptr : it->second;
}

// Compares addresses, not contents, so a copy with equal values has no path. It scans the whole
// map when nothing matches, and a material added under two paths gives the one that sorts first.
std::string AssetLibrary::PathOf(const Material& material) const {
    for (const auto& [path, m] : m_materials)
        if (m.get() == &material)
            return path;
    return {};
}

void AssetLibrary::AddTemplate(std::string path, std::shared_ptr<const Template> original) {
    m_templates[std::move(path)] = std::move(original);
}

// The map's shared pointer keeps the template alive, so don't hold the result past the library's
// life or past a new template under the same path.
const Template* AssetLibrary::FindTemplate(std::string_view path) const {
    auto it = m_templates.find(path);
    return it == m_templates.end() ? nullptr : it->second.get();
}

std::shared_ptr<Material> AssetLibrary::ReadMaterial(const json::Cursor& at) {
    // The list may already hold faults of earlier files, so success means that it hasn't grown,
    // not that it is empty.
    const size_t before = at.Errors().size();
    // Unknown keys are named, and the known ones are still read, so one pass reports every fault.
    at.ExpectObject({"name", "colors", "floats", "transparent", "lit", "texture"});
    if (!at.Node().is_object())
        return nullptr;
    auto material = std::make_shared<Material>();
    if (at.Has("name")) {
        std::string name;
        if (at.Child("name").Read(name))
            material->Name(std::move(name));
    }
    if (at.Has("colors")) {
        std::map<std::string, Color> colors;
        if (ReadValue(at.Child("colors"), colors))
            for (const auto& [key, c] : colors)
                material->SetColor(key, c);
    }
    if (at.Has("floats")) {
        std::map<std::string, float> floats;
        if (ReadValue(at.Child("floats"), floats))
            for (const auto& [key, v] : floats)
                material->SetFloat(key, v);
    }
    // One variable serves both keys. It is used only after a Read that succeeded, so the value of
    // "transparent" can't slip into "lit".
    bool flag = false;
    if (at.Has("transparent") && at.Child("transparent").Read(flag))
        material->Transparent(flag);
    if (at.Has("lit") && at.Child("lit").Read(flag))
        material->Lit(flag);
    if (at.Has("texture")) {
        std::string texture;
        if (at.Child("texture").Read(texture))
            material->Texture(std::move(texture));
    }
    // One fault drops the whole material, including the keys that were read well.
    return at.Errors().size() == before ? material : nullptr;
}

bool AssetLibrary::LoadMaterials(const std::filesystem::path& contentDir, std::vector<json::Error>& errors) {
    // Counted before the folder is listed, so an entry that can't be read also makes the result
    // false.
    const size_t before = errors.size();
    for (const auto& file : JsonFiles(contentDir / "materials", errors)) {
        json::Error error;
        auto doc = json::ParseFile(file, error);
        if (!doc) {
            errors.push_back(error);
            continue;
        }
        json::Cursor at(*doc, file.string(), errors);
        if (auto material = ReadMaterial(at))
            AddMaterial("materials/" + file.stem().string(), std::move(material));
    }
    return errors.size() == before;
}

bool AssetLibrary::LoadTemplates(const std::filesystem::path& contentDir, const ComponentRegistry& registry,
                                 std::vector<json::Error>& errors) {
    const size_t before = errors.size();
    // A template that fails to load adds its faults and is left out; the files after it are still
    // tried.
    for (const auto& file : JsonFiles(contentDir / "templates", errors))
        if (auto original = Template::Load(file, registry, errors))
            AddTemplate("templates/" + file.stem().string(),
                        std::make_shared<const Template>(std::move(*original)));
    return errors.size() == before;
}

std::string AssetLibrary::MaterialPaths() const {
    return Keys(m_materials);
}

std::string AssetLibrary::TemplatePaths() const {
    return Keys(m_templates);
}

} // namespace engine
