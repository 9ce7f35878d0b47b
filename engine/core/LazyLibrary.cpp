/*
 * Opens a group of shared libraries and keeps the addresses of the listed symbols. Both Load and
 * Require pass through the once flag, so Open runs a single time and its outcome stays in m_error,
 * where empty text means success. Require then finds an address by name, or logs and aborts.
 */
#include "engine/core/LazyLibrary.h"

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace engine {

LazyLibrary::LazyLibrary(std::string_view what, std::initializer_list<const char*> files,
                         std::initializer_list<const char*> symbols)
    : m_what(what), m_files(files), m_symbols(symbols) {}

void LazyLibrary::Open() {
    for (const char* file : m_files) {
        void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            m_error = m_what + " is not available: cannot load " + file + " (" +
                      (why ? why : "unknown reason") + ")";
            return;
        }
        m_handles.push_back(handle);
    }
    // Addresses are pushed in the order of m_symbols, so index i means the same symbol in both;
    // Require relies on that.
    m_addresses.reserve(m_symbols.size());
    for (const char* name : m_symbols) {
        void* address = nullptr;
        // Handles are tried in the order of m_files, and the first one that yields the name wins.
        for (void* handle : m_handles)
            if ((address = dlsym(handle, name)) != nullptr)
                break;
        if (!address) {
            m_error = m_what + " is not available: " + name + " is missing from " + m_files.front();
            m_addresses.clear();
            return;
        }
        m_addresses.push_back(address);
    }
}

bool LazyLibrary::Load(std::string& error) {
    std::call_once(m_once, [this] { Open(); });
    if (!m_error.empty())
        error = m_error;
    return m_error.empty();
}

bool LazyLibrary::Load() {
    std::string error;
    return Load(error);
}

void* LazyLibrary::Require(const char* name) {
    std::string error;
    if (Load(error)) {
        for (std::size_t i = 0; i < m_symbols.size(); ++i)
            if (std::string_view(m_symbols[i]) == name)
                return m_addresses[i];
        error = std::string(name) + " is not among the functions listed for " + m_what;
    }
    log::Error("{}", error);
    std::abort();
}

} // namespace engine
