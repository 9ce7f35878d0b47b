#pragma once
// Shared libraries opened on first use instead of at start-up. The dynamic loader maps and
// relocates everything an executable links before main runs; FFmpeg, curl and SDL bring in most of
// this game's 185 libraries, about 35 ms of a 65 ms headless start, for modes that never decode a
// video, open a window or reach a server. Code that calls them names its functions through a
// LazySymbol of the same name (declared in a namespace searched before the global one), so its
// calls read as before.
//
// The price: a library that is missing or of another major version is found when it is first
// needed, not when the program starts. Each user checks Load() at its entry points and reports the
// library's absence as its own error (no video, no network, no window) instead of failing later.
#include <atomic>
#include <cstdlib>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LazyLibrary {
public:
    // `what` names the library in messages ("FFmpeg"); `files` are the sonames opened in order;
    // `symbols` every function its users call, all resolved at the first Load.
    LazyLibrary(std::string_view what, std::initializer_list<const char*> files,
                std::initializer_list<const char*> symbols);
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // Opens the files and resolves every symbol, once (thread-safe); later calls give the first
    // outcome. False with `error` filled when a file or a symbol is missing.
    bool Load(std::string& error);
    bool Load();
    // The address of a symbol of the loaded library. A caller that skipped Load() reaches a
    // missing library here: that is a fault of the program, logged before it stops.
    void* Require(const char* name);

private:
    void Open();

    std::string m_what;
    std::vector<const char*> m_files;
    std::vector<const char*> m_symbols;
    std::vector<void*> m_handles;
    std::vector<void*> m_addresses;
    std::string m_error;
    std::once_flag m_once;
};

// What every LazySymbol holds: its library and name, and the address once resolved.
class LazySymbolBase {
public:
    constexpr LazySymbolBase(LazyLibrary& (*library)(), const char* name)
        : m_library(library), m_name(name) {}

protected:
    void* Address() const {
        void* p = m_address.load(std::memory_order_acquire);
        if (!p) {
            p = m_library().Require(m_name);
            m_address.store(p, std::memory_order_release);
        }
        return p;
    }

private:
    LazyLibrary& (*m_library)();
    const char* m_name;
    mutable std::atomic<void*> m_address{nullptr};
};

template <typename F>
class LazySymbol;

template <typename R, typename... A>
class LazySymbol<R (*)(A...)> : LazySymbolBase {
public:
    using LazySymbolBase::LazySymbolBase;
    R operator()(A... args) const { return reinterpret_cast<R (*)(A...)>(Address())(args...); }
};

// C functions with a variable argument list (curl_easy_setopt): the call passes its arguments
// through the real prototype, so the C calling convention for them holds.
template <typename R, typename... A>
class LazySymbol<R (*)(A..., ...)> : LazySymbolBase {
public:
    using LazySymbolBase::LazySymbolBase;
    template <typename... V>
    R operator()(A... args, V... rest) const {
        return reinterpret_cast<R (*)(A..., ...)>(Address())(args..., rest...);
    }
};

} // namespace engine

// Declares `name` as a LazySymbol of `library` with the prototype of the C function `::name`.
#define BT_LAZY_SYMBOL(library, name) inline ::engine::LazySymbol<decltype(&::name)> name{library, #name};
#define BT_LAZY_NAME(name) #name,
