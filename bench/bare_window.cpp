// The baseline for the window's memory: an SDL2 window with an OpenGL 3.3 core context made the
// way the game makes its own (no multisampling on a software renderer, depth buffer, vsync where
// offered), cleared and swapped 60 times a second until it is closed. It links nothing of the
// game, so what the game's process holds beyond this one is the game's. With --triangle it also
// draws one flat triangle a frame: on a software renderer the first shader starts its compiler,
// which any window that draws anything pays for.
//   bench/window_bench.py runs it beside the game: bare_window [--triangle]
#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

const char* TriangleVertex = "#version 330 core\n"
                             "void main() {\n"
                             "    vec2 p = vec2(gl_VertexID == 1 ? 0.8 : -0.8, gl_VertexID == 2 ? 0.8 : -0.8);\n"
                             "    gl_Position = vec4(p, 0.5, 1.0);\n"
                             "}\n";
const char* TriangleFragment = "#version 330 core\n"
                               "out vec4 colour;\n"
                               "void main() { colour = vec4(0.9, 0.6, 0.2, 1.0); }\n";

template <class F> F Load(const char* name) {
    return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

// A program and an empty vertex array for the triangle; false when the driver lacks them.
bool PrepareTriangle() {
    auto createShader = Load<GLuint (*)(GLenum)>("glCreateShader");
    auto shaderSource = Load<void (*)(GLuint, GLsizei, const char* const*, const GLint*)>("glShaderSource");
    auto compileShader = Load<void (*)(GLuint)>("glCompileShader");
    auto createProgram = Load<GLuint (*)()>("glCreateProgram");
    auto attachShader = Load<void (*)(GLuint, GLuint)>("glAttachShader");
    auto linkProgram = Load<void (*)(GLuint)>("glLinkProgram");
    auto useProgram = Load<void (*)(GLuint)>("glUseProgram");
    auto genVertexArrays = Load<void (*)(GLsizei, GLuint*)>("glGenVertexArrays");
    auto bindVertexArray = Load<void (*)(GLuint)>("glBindVertexArray");
    if (!createShader || !shaderSource || !compileShader || !createProgram || !attachShader || !linkProgram ||
        !useProgram || !genVertexArrays || !bindVertexArray)
        return false;
    GLuint program = createProgram();
    for (auto [kind, source] : {std::pair{GL_VERTEX_SHADER, TriangleVertex}, {GL_FRAGMENT_SHADER, TriangleFragment}}) {
        GLuint shader = createShader(kind);
        shaderSource(shader, 1, &source, nullptr);
        compileShader(shader);
        attachShader(program, shader);
    }
    linkProgram(program);
    useProgram(program);
    GLuint vao = 0;
    genVertexArrays(1, &vao);
    bindVertexArray(vao);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const bool triangle = argc > 1 && std::strcmp(argv[1], "--triangle") == 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (triangle && !PrepareTriangle()) {
        std::fprintf(stderr, "bare_window: the OpenGL driver cannot draw the triangle\n");
        return 1;
    }
    std::printf("bare window open\n");
    std::fflush(stdout);
    for (bool running = true; running;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            running = running && e.type != SDL_QUIT;
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(window, &width, &height);
        glViewport(0, 0, width, height);
        glClearColor(0.1f, 0.15f, 0.25f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (triangle) glDrawArrays(GL_TRIANGLES, 0, 3);
        SDL_GL_SwapWindow(window);
        SDL_Delay(16);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
