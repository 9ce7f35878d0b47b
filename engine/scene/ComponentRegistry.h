#pragma once
// The component types that content files may name, each with its field description and a way to
// create one. The engine knows none of the game's types: the game registers them in a registrar
// it calls at start-up (docs/content-files.md says why not static registration objects).
//
//     engine::ComponentRegistry registry;
//     registry.Register<Ball>([](engine::FieldList<Ball>& f) { f.Add("m_Speed", &Ball::m_Speed); });
//
// Registrations see the codecs of object references (RefCodec.h) with the field types.
// The registry must outlive everything read through it (templates keep pointers to its types).
#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/reflect/FieldList.h"
#include "engine/scene/Component.h"
#include "engine/scene/RefCodec.h"

namespace engine {

class ComponentType {
public:
    const std::string& Name() const { return m_name; }
    std::unique_ptr<Component> Create() const { return m_create(); }
    // A freshly constructed instance: its fields hold the defaults.
    const Component& Defaults() const { return *m_defaults; }
    const FieldSet& Fields() const { return m_fields; }
    std::type_index Type() const { return m_type; }
    // The component as the pointer its fields are described on.
    void* Fielded(Component& c) const { return m_cast(&c); }
    const void* Fielded(const Component& c) const { return m_cast(const_cast<Component*>(&c)); }

private:
    friend class ComponentRegistry;
    ComponentType() = default;

    std::string m_name;
    std::type_index m_type = typeid(void);
    std::unique_ptr<Component> (*m_create)() = nullptr;
    void* (*m_cast)(Component*) = nullptr;
    std::unique_ptr<Component> m_defaults;
    FieldSet m_fields;
};

class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // Registers T under `name` with the fields `describe` adds. False (and a problem noted) when
    // the name or the type is registered already, or the description has a mistake.
    template <class T, class Describe>
    requires std::invocable < Describe&, FieldList<T>
    & > bool Register(std::string name, Describe&& describe) {
        static_assert(std::is_base_of_v<Component, T>, "only components are registered");
        static_assert(std::is_default_constructible_v<T>,
                      "a component built from content needs a default constructor");
        FieldList<T> fields;
        describe(fields);
        std::unique_ptr<ComponentType> type(new ComponentType());
        type->m_name = std::move(name);
        type->m_type = typeid(T);
        type->m_create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        type->m_cast = [](Component* c) -> void* { return static_cast<T*>(c); };
        type->m_defaults = type->m_create();
        type->m_fields = std::move(static_cast<FieldSet&>(fields));
        return Add(std::move(type));
    }
    template <class T, class Describe>
    requires std::invocable < Describe&, FieldList<T>
    & > bool Register(Describe&& describe) {
        return Register<T>(std::string(T::kTypeName), std::forward<Describe>(describe));
    }
    template <class T>
    bool Register(std::string name) {
        return Register<T>(std::move(name), [](FieldList<T>&) {});
    }
    template <class T>
    bool Register() {
        return Register<T>(std::string(T::kTypeName));
    }

    // Lets objects carry one component of a registered type as a section of their own under `key`
    // ("rectTransform": {...}) instead of in their component list. Written the same way back.
    bool RegisterSection(std::string key, std::string_view typeName);
    struct Section {
        std::string key;
        const ComponentType* type;
    };
    const std::vector<Section>& Sections() const { return m_sections; }
    const Section* SectionOf(const ComponentType& type) const;

    const ComponentType* Find(std::string_view name) const;
    // The registered type of this component's dynamic type, or nullptr.
    const ComponentType* Find(const Component& component) const;
    template <class T>
    const ComponentType* Find() const {
        auto it = m_byType.find(typeid(T));
        return it == m_byType.end() ? nullptr : it->second;
    }

    // Mistakes in the registrations; the app refuses to start while there are any.
    const std::vector<std::string>& Problems() const { return m_problems; }

private:
    bool Add(std::unique_ptr<ComponentType> type);

    std::vector<std::unique_ptr<ComponentType>> m_types;
    std::map<std::string, const ComponentType*, std::less<>> m_byName;
    std::unordered_map<std::type_index, const ComponentType*> m_byType; // looked up only
    std::vector<Section> m_sections;
    std::vector<std::string> m_problems;
};

} // namespace engine
