/*
 * Turns a pair of shader sources into a linked GL program, asking the current ProgramCache first.
 * On a miss it compiles both stages, links them and stores the result for the next start. Failures
 * leave as exceptions carrying the driver's log, after the GL objects made so far are deleted.
 */
#include "platform/backends/GlProgram.h"

#include <stdexcept>
#include <string>

#include "platform/backends/ProgramCache.h"

namespace backends {

namespace {

GLuint compile(GLenum type, const char* source, const char* what) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string("the ") + what + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return s;
}

} // namespace

GLuint linkProgram(const char* vertexSource, const char* fragmentSource, const char* what) {
    ProgramCache* cache = ProgramCache::current();
    const std::string key = cache ? cache->keyFor(vertexSource, fragmentSource) : std::string();
    // load gives 0 for a missing, damaged or refused entry, and the build from source below then
    // takes over.
    if (cache)
        if (const GLuint p = cache->load(key)) return p;
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, what);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragmentSource, what);
    } catch (...) {
        // The vertex shader already exists when the fragment one fails, so it must be deleted
        // before the exception leaves.
        glDeleteShader(vs);
        throw;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // The hint only takes effect at the next link, so it has to come before glLinkProgram.
    if (cache) glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(p);
    // GL keeps an attached shader alive until its program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        glDeleteProgram(p);
        throw std::runtime_error(std::string("the ") + what + " shaders do not link: " + log);
    }
    if (cache) cache->store(key, p);
    return p;
}

} // namespace backends
