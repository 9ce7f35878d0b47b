#pragma once
// Single-instance configuration assets (GameConfig, GameSettings). The content loader registers
// the asset it read; Instance() stays absent while none is registered and no loader can supply one,
// so the game refuses to start without its configuration rather than run on made-up values.
#include <functional>
#include <memory>

namespace CorvaneSDKSlim {

template <class T>
class SingletonScriptableObject {
public:
    // The registered asset, or null when no asset of type T exists.
    static T* Instance() {
        if (!s_Instance && s_Loader)
            s_Instance = s_Loader();
        return s_Instance.get();
    }

    // Makes `asset` the one instance (the content loader and tests call this).
    static void Register(std::shared_ptr<T> asset) { s_Instance = std::move(asset); }
    static void Unregister() { s_Instance.reset(); }
    // Where Instance() looks when nothing is registered yet: the equivalent of loading the asset
    // from the resources folder. Returns null when there is none.
    static void Loader(std::function<std::shared_ptr<T>()> loader) { s_Loader = std::move(loader); }

protected:
    SingletonScriptableObject() = default;

private:
    static inline std::shared_ptr<T> s_Instance;
    static inline std::function<std::shared_ptr<T>()> s_Loader;
};

} // namespace CorvaneSDKSlim
