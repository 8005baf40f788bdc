// engine/backend/sdl_gl/gl_api.h
// The OpenGL 3.3 core entry points the renderer uses beyond GL 1.1, loaded once through SDL after
// the context exists. GL 1.1 functions come straight from the GL library.
//   if (!LoadGl()) { ... }        // after SDL_GL_CreateContext
//   gl.GenVertexArrays(1, &vao);
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

namespace engine {

// The one list of entry points, written as a macro that takes another macro X and applies it to
// each pair of pointer type and name. GlApi expands it into members and LoadGl into lookups, so a
// function added here gets both and the two cannot drift apart. The name goes without its gl
// prefix, because LoadGl puts "gl" in front: GenBuffers is looked up as glGenBuffers. The type
// must be the glext.h pointer type of that same function, since the loader casts the address to it
// without a check. Each line but the last ends in a backslash.
#define HEXSTACK_GL_FUNCTIONS(X)                                                                                       \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                                       \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                                       \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                                 \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                                 \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                                 \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                                 \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                                                           \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                           \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                                       \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)                                                     \
    X(PFNGLVERTEXATTRIB4FVPROC, VertexAttrib4fv)                                                                       \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                               \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                                                               \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                             \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                             \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                           \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                               \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                                     \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                             \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                           \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                             \
    X(PFNGLDETACHSHADERPROC, DetachShader)                                                                             \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                               \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                             \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                                   \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                           \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                                 \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                                                 \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                                 \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                                   \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                                                   \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                                                                   \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                                                                   \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                                                                   \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                                                     \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                                                           \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                                                                         \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                           \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)

// A table of function pointers, one per entry of the list above. The members carry the names
// without prefix, so a call reads gl.BindBuffer(...) and goes through the pointer. They start as
// null and LoadGl fills them, so a call made before that jumps through a null pointer. Code that
// includes this header must be built against the same list, as the list sets the layout of the
// struct.
struct GlApi {
// Turns X(PFNGLGENBUFFERSPROC, GenBuffers) into the member PFNGLGENBUFFERSPROC GenBuffers =
// nullptr; and is undefined right after use, so the helper does not leak into files that include
// this one.
#define HEXSTACK_GL_MEMBER(type, name) type name = nullptr;
    HEXSTACK_GL_FUNCTIONS(HEXSTACK_GL_MEMBER)
#undef HEXSTACK_GL_MEMBER
};

// The single table that the backend shares; it is defined in gl_api.cpp. The pointers belong to
// the context that was current when they were loaded, and on some platforms another context may
// need a fresh load.
extern GlApi gl;

// False (and the name of the first missing function in `missing`) when the driver lacks one.
bool LoadGl(const char** missing);

} // namespace engine
