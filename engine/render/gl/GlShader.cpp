/*
 * Turns a vertex and a fragment source into one linked GL program, compiling each behind the
 * prelude that suits the context. Build stops at the first stage that fails and hands the driver's
 * log up through `error`; a failed link also resets the program id to 0. The destructor makes GL
 * calls too, so the context must still be current then.
 */
#include "engine/render/gl/GlShader.h"

#include <vector>

namespace engine::gl {
namespace {

GLuint Compile(GLenum kind, const std::string& source, std::string& log) {
    GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The reported length includes the terminating zero and is 0 without a log; one zeroed
        // char then makes `log` an empty string.
        std::vector<char> buf(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, static_cast<GLsizei>(buf.size()), nullptr, buf.data());
        log = buf.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

// GLSL wants #version ahead of any other code, so sources given to Build must not carry their own.
std::string Shader::Prelude(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n"
                : "#version 330 core\n";
}

Shader::~Shader() {
    if (m_program)
        glDeleteProgram(m_program);
}

bool Shader::Build(const char* name, const char* vertex, const char* fragment, bool gles,
                   std::string& error) {
    std::string log;
    const std::string prelude = Prelude(gles);
    GLuint vs = Compile(GL_VERTEX_SHADER, prelude + vertex, log);
    if (!vs) {
        error = std::string("shader '") + name + "' (vertex): " + log;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, prelude + fragment, log);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string("shader '") + name + "' (fragment): " + log;
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vs);
    glAttachShader(m_program, fs);
    glLinkProgram(m_program);
    // Attached shaders are only marked for deletion here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048] = {};
        glGetProgramInfoLog(m_program, sizeof buf, nullptr, buf);
        error = std::string("shader '") + name + "' (link): " + buf;
        glDeleteProgram(m_program);
        m_program = 0;
        return false;
    }
    return true;
}

} // namespace engine::gl
