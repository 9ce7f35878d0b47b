/*
 * Keeps the table of component types that content can name, indexed by name and by C++ type, plus
 * the keys under which some types get a section of their own. Register() builds a ComponentType
 * and hands it to Add(), which stores it only if it has no mistakes. RegisterSection() looks the
 * type up, so it must come after that type's registration. Refusals are collected in m_problems
 * instead of being thrown.
 */
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Keys of an object in a content file; a section cannot take one of them.
constexpr std::array<std::string_view, 7> kObjectKeys{"name",      "tag",      "layer",     "active",
                                                      "transform", "children", "components"};

} // namespace

// All checks run before the return, so one attempt can report several mistakes. A refused type is
// destroyed with its default instance.
bool ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    bool ok = true;
    for (const auto& p : type->Fields().Problems()) {
        m_problems.push_back(type->Name() + ": " + p);
        ok = false;
    }
    if (type->Name().empty()) {
        m_problems.push_back("a component type is registered without a name");
        ok = false;
    }
    if (m_byName.count(type->Name())) {
        m_problems.push_back("component type \"" + type->Name() + "\" is registered twice");
        ok = false;
    } else if (m_byType.count(type->Type())) {
        m_problems.push_back("component type \"" + type->Name() + "\" is already registered as \"" +
                             m_byType.at(type->Type())->Name() + "\"");
        ok = false;
    }
    if (!ok)
        return false;
    // The maps point at the heap object, whose address stays the same when m_types grows.
    const ComponentType* raw = type.get();
    m_types.push_back(std::move(type));
    m_byName.emplace(raw->Name(), raw);
    m_byType.emplace(raw->Type(), raw);
    return true;
}

bool ComponentRegistry::RegisterSection(std::string key, std::string_view typeName) {
    const ComponentType* type = Find(typeName);
    if (!type) {
        m_problems.push_back("section \"" + key + "\" names unregistered component type \"" +
                             std::string(typeName) + "\"");
        return false;
    }
    const bool taken =
        std::find(kObjectKeys.begin(), kObjectKeys.end(), key) != kObjectKeys.end() ||
        std::any_of(m_sections.begin(), m_sections.end(), [&](const Section& s) { return s.key == key; });
    // A type can have one section at most, and a key such as "children" is refused because objects
    // use it themselves.
    if (taken || SectionOf(*type)) {
        m_problems.push_back("section \"" + key + "\" for \"" + type->Name() +
                             "\" clashes with an existing key or section");
        return false;
    }
    m_sections.push_back({std::move(key), type});
    return true;
}

// The result points into m_sections, so a later RegisterSection() can invalidate it.
const ComponentRegistry::Section* ComponentRegistry::SectionOf(const ComponentType& type) const {
    for (const auto& s : m_sections)
        if (s.type == &type)
            return &s;
    return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

// typeid gives the dynamic type and the match is exact: a class derived from a registered one is
// not found unless it is registered too.
const ComponentType* ComponentRegistry::Find(const Component& component) const {
    auto it = m_byType.find(typeid(component));
    return it == m_byType.end() ? nullptr : it->second;
}

} // namespace engine
