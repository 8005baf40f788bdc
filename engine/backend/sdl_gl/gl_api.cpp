/*
 * Fills the shared function table through SDL, which needs a current GL context. A failed load
 * leaves the entries after the missing one untouched.
 */
#include "engine/backend/sdl_gl/gl_api.h"

#include <SDL.h>

namespace engine {

GlApi gl;

bool LoadGl(const char** missing) {
// Each listed name becomes a lookup and a null check; `missing` receives a string literal, so
// nobody frees it.
#define HEXSTACK_GL_LOAD(type, name)                                                                                   \
    gl.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                                               \
    if (!gl.name) {                                                                                                    \
        if (missing) *missing = "gl" #name;                                                                            \
        return false;                                                                                                  \
    }
    HEXSTACK_GL_FUNCTIONS(HEXSTACK_GL_LOAD)
#undef HEXSTACK_GL_LOAD
    return true;
}

} // namespace engine
