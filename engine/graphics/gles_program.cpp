/*
 * Builds a GL ES 2 program in one pass: compile both shaders, attach them, fix the attribute
 * locations, link. Every step needs a current context. A failed compile or link deletes the
 * objects made so far and returns GL's log; on success the caller owns the program.
 */
#include "graphics/gles_program.h"

#include <GLES2/gl2.h>

#include <vector>

namespace loom {

namespace {

// GL's length includes the closing zero and is 0 when there is no log. The buffer therefore has at
// least one zeroed character, and a missing log comes back as an empty string.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

Result<GLuint> compile(GLenum kind, const char* source) {
    const char* name = kind == GL_VERTEX_SHADER ? "vertex" : "fragment";
    GLuint shader = glCreateShader(kind);
    if (!shader) return Result<GLuint>::failure(std::string("cannot make a ") + name + " shader");
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // The log belongs to the shader, so it has to be read before the shader is deleted.
        const std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        return Result<GLuint>::failure(std::string(name) + " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

Result<unsigned> buildGlesProgram(const char* vertexSource, const char* fragmentSource,
                                  const char* const (&attributes)[3]) {
    using R = Result<unsigned>;
    auto vertex = compile(GL_VERTEX_SHADER, vertexSource);
    if (!vertex) return R::failure(vertex.error());
    auto fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!fragment) {
        // The vertex shader already compiled and nothing else would release it.
        glDeleteShader(vertex.value());
        return R::failure(fragment.error());
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex.value());
    glAttachShader(program, fragment.value());
    // Locations take effect only at link time, so they must be bound before glLinkProgram. Vertex
    // setup can then use 0, 1 and 2 without asking the program.
    for (GLuint i = 0; i < 3; ++i) glBindAttribLocation(program, i, attributes[i]);
    glLinkProgram(program);
    // The program keeps what it needs of the shaders.
    glDeleteShader(vertex.value());
    glDeleteShader(fragment.value());
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        const std::string log = infoLog(program, true);
        glDeleteProgram(program);
        return R::failure("shader program does not link: " + log);
    }
    return program;
}

}  // namespace loom
