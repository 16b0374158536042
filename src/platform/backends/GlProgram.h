#pragma once
// Shader programs for the GL ES 3 renderers.
#include <epoxy/gl.h>

namespace backends {

/// Compiles and links a vertex and a fragment shader ("#version 300 es");
/// throws std::runtime_error with the driver's log when either fails. With a
/// current ProgramCache, a program it holds is loaded instead, and one built
/// here is stored in it.
GLuint linkProgram(const char* vertexSource, const char* fragmentSource, const char* what);

} // namespace backends
