// engine/backend/sdl_gl/gl_renderer.h
// Draws a RenderFrame with OpenGL 3.3 core: per camera its clear (a vertical gradient by
// default), opaque meshes as instanced batches lit by one soft directional light with sky and
// ground ambient, then the sorted transparent commands (sprites, particles, trails, canvases)
// and the canvases drawn over the scene without depth test; finally the overlay canvases in
// pixels. GPU copies of meshes, sprites and glyphs are made on first use and kept. A frame that
// would draw what the last drawn one did is not drawn at all (drewLastFrame() says so, and the
// window then keeps showing what it has). Needs a current GL context; main thread only.
//   GlRenderer renderer;                   // after the context exists
//   RenderPipeline::SetBackend(&renderer);
//   if (renderer.drewLastFrame()) SDL_GL_SwapWindow(window);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl_gl/gl_api.h"
#include "engine/backend/sdl_gl/gl_text.h"
#include "engine/render/last_drawn_frame.h"
#include "engine/render/render_pipeline.h"

namespace engine {

class GlRenderer final : public RenderBackend {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when the shaders did not build (logged); nothing is drawn then.
    bool ok() const { return _ok; }
    void Render(const RenderFrame& frame) override;
    // Whether the last Render drew (false: the frame showed nothing new).
    bool drewLastFrame() const { return _drew; }
    // The next Render draws even an unchanged frame: for a screenshot, or after the window lost
    // its pixels (shown again, exposed, resized).
    void ForceNextDraw() { _lastDrawn.Forget(); }
    // Reads the frame just drawn (before the swap), rows from the top.
    std::vector<uint8_t> ReadPixels(int width, int height) const;
    int drawCalls() const { return _drawCalls; }

private:
    struct GpuMesh {
        uint64_t serial = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
    };
    struct GpuTexture {
        uint64_t serial = 0;
        GLuint id = 0;
    };
    struct LitProgram {
        GLuint id = 0;
        GLint viewProj, color, alpha, emission, shine, smoothness, iridescence, lightDir, lightColor, sky, ground,
            cameraPos, viewDir, orthographic, time, texture;
    };
    struct QuadProgram {
        GLuint id = 0;
        GLint viewProj, texture, alphaTexture;
    };
    struct BackgroundProgram {
        GLuint id = 0;
        GLint top, bottom;
    };

    const GpuMesh& MeshFor(const Mesh& mesh);
    GLuint TextureFor(const Sprite* sprite);
    void ClearFor(const CameraPass& pass);
    void DrawGradient(const CameraPass& pass);
    void DrawOpaque(const CameraPass& pass, const RenderFrame& frame);
    void DrawCommands(const RenderFrame& frame, uint32_t first, uint32_t count, const Matrix4x4& viewProj,
                      const CameraPass* pass, bool depthTest);
    void DrawMesh(const MeshBatch& batch, const Matrix4x4& model, const RenderFrame& frame, const CameraPass& pass);
    static LitProgram LinkLit(bool textured);
    // The lit program for the material, in use with the pass's camera and light; null when it
    // did not build.
    const LitProgram* UseLit(const Material* material, const RenderFrame& frame, const CameraPass& pass);
    void SetMaterial(const LitProgram& lit, const Material* material);

    bool _ok = false;
    LitProgram _lit[2]; // plain, textured
    const LitProgram* _currentLit = nullptr;
    bool _texturedLitFailed = false;
    QuadProgram _quads;
    BackgroundProgram _background;
    GLuint _quadVao = 0, _quadVbo = 0, _instanceVbo = 0, _emptyVao = 0;
    size_t _quadCapacity = 0, _instanceCapacity = 0;
    std::unordered_map<const Mesh*, GpuMesh> _meshes;
    std::unordered_map<const Sprite*, GpuTexture> _textures;
    GLuint _white = 0;
    std::unique_ptr<GlText> _text;
    std::vector<QuadVertex> _vertices; // the frame's, then the glyphs
    std::vector<uint32_t> _textFirst;  // per command: where its glyph triangles start
    std::vector<uint32_t> _textCount;
    std::vector<GLuint> _textTexture;
    int _drawCalls = 0;
    LastDrawnFrame _lastDrawn;
    bool _drew = false;
};

} // namespace engine
