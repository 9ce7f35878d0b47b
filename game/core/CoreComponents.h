#pragma once
// The core component types that content files may name (levels and the level manager), and the
// fields every single-instance manager shares, for the other folders' registrations.
#include "engine/reflect/FieldList.h"

namespace engine {
class ComponentRegistry;
}

namespace CorvaneSDKSlim {

void RegisterCoreComponents(engine::ComponentRegistry& registry);

// The fields every single-instance manager shares through Singleton<T>.
template <class T>
void SingletonFields(engine::FieldList<T>& f) {
    f.Add("DontDestroyLoad", &T::DontDestroyLoad);
}

} // namespace CorvaneSDKSlim
