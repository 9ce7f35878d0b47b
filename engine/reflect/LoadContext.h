#pragma once
// What a component's OnLoaded hook gets: the file being built and a way to report a fault of the
// content ("no child \"PlatformDetector\""). A reported fault names the file and the JSON path of
// the component, like every other content error.
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

class LoadContext {
public:
    LoadContext(std::string file, std::vector<json::Error>& errors)
        : m_file(std::move(file)), m_errors(&errors) {}

    const std::string& File() const { return m_file; }
    void Fail(const std::string& message) { m_errors->push_back({m_file, m_at, message}); }

    // The builder points the context at each component before calling its hook.
    void At(const std::string& jsonPath) { m_at = jsonPath; }

private:
    std::string m_file;
    std::vector<json::Error>* m_errors;
    std::string m_at;
};

} // namespace engine
