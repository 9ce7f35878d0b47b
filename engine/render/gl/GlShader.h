#pragma once
// A linked GL program. Sources are written once in the common subset of GLSL 3.30 and GLSL ES 3.00;
// the version line and precision defaults are put in front for the context in use.
#include <string>

#include "engine/render/gl/Gl.h"

namespace engine::gl {

class Shader {
public:
    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Compiles and links; on failure returns false with the compiler's log in `error`.
    bool Build(const char* name, const char* vertex, const char* fragment, bool gles, std::string& error);
    void Use() const { glUseProgram(m_program); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(m_program, name); }
    GLuint Id() const { return m_program; }

    // The text put in front of every shader source.
    static std::string Prelude(bool gles);

private:
    GLuint m_program = 0;
};

} // namespace engine::gl
