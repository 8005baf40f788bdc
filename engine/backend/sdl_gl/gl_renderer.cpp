/*
 * Turns a RenderFrame into OpenGL calls: it lays out text, uploads quad vertices and instance
 * matrices, draws each camera pass and last the overlay. In a pass opaque batches write depth
 * first, the gradient fills what they left, and blended commands follow in their given order.
 * Meshes and sprite textures are cached by address and uploaded again when their serial changes.
 * _currentLit tells which lit program already holds the pass's uniforms, so code that switches
 * program or camera must clear it. A GL context must be current throughout, with the table `gl`
 * loaded.
 */
#include "engine/backend/sdl_gl/gl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <fmt/format.h>
#include <span>

#include "engine/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"

namespace engine {
namespace {

// Soft wrapped diffuse, sky/ground ambient, a Blinn highlight and a little rim light; the
// iridescent sheen cycles hue with the view angle, height and time. Lit per vertex: the cells
// and pieces are flat faces under an orthographic camera, where that is what per-pixel lighting
// gives too, and a software renderer shades each pixel for a fraction of the price. Both sides
// are lit, for transparent meshes drawn without culling. TEXTURED multiplies in a picture.
const char* LitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uShine;
uniform float uSmoothness;
uniform float uIridescence;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCameraPos;
uniform vec3 uViewDir;
uniform int uOrthographic;
uniform float uTime;
#ifdef TEXTURED
out vec2 vUv;
out vec3 vFrontMul, vFrontAdd, vBackMul, vBackAdd;
#else
out vec3 vFront, vBack;
#endif
// The colour as base * mul + add, base being the material's picture (white without one).
void Shade(vec3 n, vec3 world, out vec3 mul, out vec3 add) {
    vec3 l = -normalize(uLightDir);
    vec3 v = uOrthographic == 1 ? -uViewDir : normalize(uCameraPos - world);
    float diffuse = max((dot(n, l) + 0.3) / 1.3, 0.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 h = normalize(l + v);
    float specular = pow(max(dot(n, h), 0.0), mix(8.0, 120.0, uSmoothness)) * uShine;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.18;
    mul = uColor.rgb * (ambient + uLightColor * diffuse);
    add = uLightColor * specular + uSky * rim + uEmission;
    if (uIridescence > 0.0) {
        float hue = dot(n, v) * 1.5 + world.y * 1.2 + uTime * 0.35;
        vec3 rainbow = 0.5 + 0.5 * cos(6.2831853 * (hue + vec3(0.0, 0.33, 0.67)));
        // mix(c, c * (0.55 + rainbow) + rainbow * 0.12, k), with c = base * mul + add
        vec3 scale = 1.0 + uIridescence * (rainbow - 0.45);
        mul *= scale;
        add = add * scale + uIridescence * rainbow * 0.12;
    }
}
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(aModel) * aNormal);
    vec3 frontMul, frontAdd, backMul, backAdd;
    Shade(n, world.xyz, frontMul, frontAdd);
    Shade(-n, world.xyz, backMul, backAdd);
#ifdef TEXTURED
    vUv = aUv;
    vFrontMul = frontMul;
    vFrontAdd = frontAdd;
    vBackMul = backMul;
    vBackAdd = backAdd;
#else
    vFront = frontMul + frontAdd;
    vBack = backMul + backAdd;
#endif
    gl_Position = uViewProj * world;
}
)";

// The vertex shader has lit both sides, so this stage picks one by the triangle's winding. With
// TEXTURED the picture scales the mul part alone, so highlight, rim and emission keep their own
// colour even on a black picture.
const char* LitFragment = R"(
uniform float uAlpha;
out vec4 fragColor;
#ifdef TEXTURED
in vec2 vUv;
in vec3 vFrontMul, vFrontAdd, vBackMul, vBackAdd;
uniform sampler2D uTexture;
void main() {
    vec3 picture = texture(uTexture, vUv).rgb;
    vec3 c = gl_FrontFacing ? vFrontMul * picture + vFrontAdd : vBackMul * picture + vBackAdd;
    fragColor = vec4(c, uAlpha);
}
#else
in vec3 vFront, vBack;
void main() {
    fragColor = vec4(gl_FrontFacing ? vFront : vBack, uAlpha);
}
#endif
)";

const char* QuadVertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// With uAlphaTexture set the red channel is coverage: red 0.5 under a vertex alpha of 0.8 gives
// alpha 0.4. Otherwise texel and vertex colour multiply, so a white texture leaves the vertex
// colour as it is.
const char* QuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaTexture;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = uAlphaTexture == 1 ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
}
)";

// Reads no vertex buffer: ids 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), one triangle
// that covers the whole viewport. vUv runs from 0 to 2 along its sides, so the visible part spans
// 0 to 1.
const char* BackgroundVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0); // the far plane: only where nothing was drawn
}
)";

// A vertical blend with a faint vignette, dithered so the gradient shows no bands.
const char* BackgroundFragment = R"(
in vec2 vUv;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    float t = smoothstep(0.0, 1.0, vUv.y);
    vec3 c = mix(uBottom, uTop, t);
    vec2 d = vUv - vec2(0.5, 0.55);
    c *= 1.0 - dot(d, d) * 0.35;
    float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
    fragColor = vec4(c + (noise - 0.5) / 255.0, 1.0);
}
)";

GLuint Compile(GLenum kind, const char* defines, const char* source, std::string& error) {
    GLuint shader = gl.CreateShader(kind);
    // GLSL wants #version ahead of other code, so the defines go between it and the source. The
    // null length array below means that each part ends at its NUL.
    const char* parts[] = {"#version 330 core\n", defines, source};
    gl.ShaderSource(shader, 3, parts, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = log;
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

// Returns 0 after logging the reason for a failure. `defines` goes to both stages, since their in
// and out variables must agree.
GLuint Link(const char* name, const char* vs, const char* fs, const char* defines = "") {
    std::string error;
    GLuint v = Compile(GL_VERTEX_SHADER, defines, vs, error);
    GLuint f = v ? Compile(GL_FRAGMENT_SHADER, defines, fs, error) : 0;
    if (!v || !f) {
        Log::Error(fmt::format("the {} shader did not compile: {}", name, error));
        return 0;
    }
    GLuint p = gl.CreateProgram();
    gl.AttachShader(p, v);
    gl.AttachShader(p, f);
    gl.LinkProgram(p);
    // Detached, the shaders' sources and compiler trees are freed now instead of living on with
    // the program: megabytes on a software renderer.
    gl.DetachShader(p, v);
    gl.DetachShader(p, f);
    gl.DeleteShader(v);
    gl.DeleteShader(f);
    GLint ok = 0;
    gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(fmt::format("the {} shader did not link: {}", name, log));
        gl.DeleteProgram(p);
        return 0;
    }
    return p;
}

// Drops the alpha. The program that owns the uniform must be in use, as glUniform writes to the
// current one.
void Rgb(GLint at, Color c) {
    gl.Uniform3f(at, c.r, c.g, c.b);
}

// Expects width * height * 4 bytes without row padding. The new texture stays bound to the active
// unit, so callers bind the one they draw with afterwards.
GLuint Upload(int width, int height, const uint8_t* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    gl.GenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// An asset image (BMP), flipped so its rows run from the bottom like the sprites made in code.
GLuint LoadAssetTexture(const std::string& name) {
    std::optional<std::filesystem::path> path = Resources::FindPath(name);
    if (!path) return 0;
    SDL_Surface* loaded = SDL_LoadBMP(path->string().c_str());
    if (!loaded) {
        Log::Error(fmt::format("cannot read the picture {}: {}; it draws white", path->string(), SDL_GetError()));
        return 0;
    }
    // On a little-endian machine this packed format lies in memory as R, G, B, A bytes, the order
    // Upload hands to GL.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return 0;
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    // Copied row by row because SDL's pitch may exceed w * 4 bytes. In a picture 3 rows high, row
    // 0 lands in row 2.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[static_cast<size_t>(rgba->h - 1 - y) * rgba->w * 4],
                    static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    GLuint id = Upload(rgba->w, rgba->h, pixels.data());
    SDL_FreeSurface(rgba);
    return id;
}

} // namespace

GlRenderer::LitProgram GlRenderer::LinkLit(bool textured) {
    GLuint id = Link(textured ? "textured lit" : "lit", LitVertex, LitFragment, textured ? "#define TEXTURED\n" : "");
    if (!id) return {};
    auto at = [id](const char* name) { return gl.GetUniformLocation(id, name); };
    // Filled by position, so this order must follow the fields of LitProgram. A uniform the
    // variant lacks, such as uTexture in the plain one, gets location -1, and GL ignores writes to
    // it.
    return {id,           at("uViewProj"),   at("uColor"),       at("uAlpha"),    at("uEmission"),
            at("uShine"), at("uSmoothness"), at("uIridescence"), at("uLightDir"), at("uLightColor"),
            at("uSky"),   at("uGround"),     at("uCameraPos"),   at("uViewDir"),  at("uOrthographic"),
            at("uTime"),  at("uTexture")};
}

// Links the programs needed from the start, then makes the shared buffers, vertex arrays and white
// texture. If a link fails, _ok stays false, none of these exist, and Render only clears to black.
GlRenderer::GlRenderer() {
    _lit[0] = LinkLit(false); // the textured variant waits for a material with a picture
    _quads.id = Link("quad", QuadVertexSource, QuadFragment);
    _background.id = Link("background", BackgroundVertex, BackgroundFragment);
    _ok = _lit[0].id && _quads.id && _background.id;
    if (!_ok) return;
    auto at = [](GLuint program, const char* name) { return gl.GetUniformLocation(program, name); };
    _quads = {_quads.id, at(_quads.id, "uViewProj"), at(_quads.id, "uTexture"), at(_quads.id, "uAlphaTexture")};
    _background = {_background.id, at(_background.id, "uTop"), at(_background.id, "uBottom")};

    gl.GenBuffers(1, &_instanceVbo);
    gl.GenVertexArrays(1, &_quadVao);
    gl.GenBuffers(1, &_quadVbo);
    // The vertex array records which buffer is bound at each VertexAttribPointer call, so _quadVbo
    // must be bound first. Growing that buffer later keeps its id and so this setup.
    gl.BindVertexArray(_quadVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, _quadVbo);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                           reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                           reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                           reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    // A core profile does not draw without a bound vertex array, so the background, which has no
    // attributes, gets an empty one.
    gl.GenVertexArrays(1, &_emptyVao);
    gl.BindVertexArray(0);
    const uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    _white = Upload(2, 2, white);
    _text = std::make_unique<GlText>();
}

// The context must still be current here. The checks for 0 cover a constructor that stopped early
// and a textured program that was never linked.
GlRenderer::~GlRenderer() {
    _text.reset();
    for (auto& [mesh, gpu] : _meshes) {
        gl.DeleteVertexArrays(1, &gpu.vao);
        gl.DeleteBuffers(1, &gpu.vbo);
        gl.DeleteBuffers(1, &gpu.ibo);
    }
    for (auto& [sprite, texture] : _textures)
        if (texture.id) glDeleteTextures(1, &texture.id);
    if (_white) glDeleteTextures(1, &_white);
    if (_quadVao) gl.DeleteVertexArrays(1, &_quadVao);
    if (_emptyVao) gl.DeleteVertexArrays(1, &_emptyVao);
    if (_quadVbo) gl.DeleteBuffers(1, &_quadVbo);
    if (_instanceVbo) gl.DeleteBuffers(1, &_instanceVbo);
    for (GLuint p : {_lit[0].id, _lit[1].id, _quads.id, _background.id})
        if (p) gl.DeleteProgram(p);
}

// Uploads a mesh at first use and again when mesh.serial differs. Code that edits vertices or
// indices must therefore change the serial, or the old shape keeps drawing. An upload ends with
// vertex array 0 bound, so callers bind gpu.vao themselves.
const GlRenderer::GpuMesh& GlRenderer::MeshFor(const Mesh& mesh) {
    GpuMesh& gpu = _meshes[&mesh];
    if (gpu.vao && gpu.serial == mesh.serial) return gpu;
    if (!gpu.vao) {
        gl.GenVertexArrays(1, &gpu.vao);
        gl.GenBuffers(1, &gpu.vbo);
        gl.GenBuffers(1, &gpu.ibo);
    }
    gpu.serial = mesh.serial;
    gl.BindVertexArray(gpu.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                  mesh.vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is part of the vertex array, so it has to happen while gpu.vao is
    // bound.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                  mesh.indices.data(), GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                           reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                           reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                           reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    gl.BindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    // A mat4 attribute takes four locations, here 3 to 6, one per 16-byte column. Divisor 1 steps
    // them per instance instead of per vertex.
    for (int c = 0; c < 4; ++c) {
        gl.EnableVertexAttribArray(3 + c);
        gl.VertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4), reinterpret_cast<void*>(c * 16));
        gl.VertexAttribDivisor(3 + c, 1);
    }
    gl.BindVertexArray(0);
    return gpu;
}

// Gives white for a null sprite or one without a usable picture. Pixels in memory win over an
// asset name.
GLuint GlRenderer::TextureFor(const Sprite* sprite) {
    if (!sprite) return _white;
    GpuTexture& t = _textures[sprite];
    if (t.serial == sprite->serial) return t.id ? t.id : _white;
    if (t.id) glDeleteTextures(1, &t.id);
    // Stored before loading, so a picture that fails is not tried again until its serial changes.
    t.serial = sprite->serial;
    t.id = 0;
    if (!sprite->pixels.empty() && sprite->width > 0 && sprite->height > 0)
        t.id = Upload(sprite->width, sprite->height, sprite->pixels.data());
    else if (!sprite->assetName.empty())
        t.id = LoadAssetTexture(sprite->assetName);
    return t.id ? t.id : _white;
}

// Picks the plain or textured program and sends the camera, light and time uniforms only when the
// program changes: meshes that go plain, plain, textured send them twice, not three times. Null
// means the program is not available, and the caller skips the mesh.
const GlRenderer::LitProgram* GlRenderer::UseLit(const Material* m, const RenderFrame& f, const CameraPass& pass) {
    bool textured = m && m->texture;
    LitProgram& lit = _lit[textured ? 1 : 0];
    // Linked at its first use; the flag keeps a failed link from being repeated, and logged, for
    // each mesh.
    if (textured && !lit.id && !_texturedLitFailed) {
        lit = LinkLit(true);
        _texturedLitFailed = !lit.id;
    }
    if (!lit.id) return nullptr;
    // Holds only while _currentLit matches the program GL really uses, which is why DrawGradient,
    // the quad path and each new camera reset it.
    if (_currentLit == &lit) return &lit;
    _currentLit = &lit;
    gl.UseProgram(lit.id);
    Matrix4x4 viewProj = pass.projection * pass.view;
    gl.UniformMatrix4fv(lit.viewProj, 1, GL_FALSE, viewProj.data());
    Vector3 d = f.lightDirection;
    gl.Uniform3f(lit.lightDir, d.x, d.y, d.z);
    Rgb(lit.lightColor, f.lightColor);
    Rgb(lit.sky, f.ambientSky);
    Rgb(lit.ground, f.ambientGround);
    gl.Uniform3f(lit.cameraPos, pass.position.x, pass.position.y, pass.position.z);
    Vector3 forward = pass.camera->transform().forward();
    gl.Uniform3f(lit.viewDir, forward.x, forward.y, forward.z);
    gl.Uniform1i(lit.orthographic, pass.camera->orthographic ? 1 : 0);
    gl.Uniform1f(lit.time, f.time);
    gl.Uniform1i(lit.texture, 0);
    return &lit;
}

// UseLit must have made `lit` current first. A null material draws with the default values of
// Material.
void GlRenderer::SetMaterial(const LitProgram& lit, const Material* m) {
    static const Material plain;
    if (!m) m = &plain;
    gl.Uniform4f(lit.color, m->color.r, m->color.g, m->color.b, m->color.a);
    gl.Uniform1f(lit.alpha, m->color.a);
    Rgb(lit.emission, m->emission);
    gl.Uniform1f(lit.shine, m->shine);
    gl.Uniform1f(lit.smoothness, m->smoothness);
    gl.Uniform1f(lit.iridescence, m->iridescence);
    if (m->texture) {
        gl.ActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureFor(m->texture.get()));
    }
}

// glClear obeys the depth mask and the scissor box: the draw methods turn the mask back on for it,
// and Render's scissor keeps it inside this camera's rectangle.
void GlRenderer::ClearFor(const CameraPass& pass) {
    switch (pass.clearFlags) {
    case CameraClearFlags::SolidColor: {
        Color c = pass.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    case CameraClearFlags::Gradient: // the gradient fills in after the opaque meshes
    case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
}

// Drawn at the far plane after the opaque meshes, so the pixels they cover are never shaded twice.
void GlRenderer::DrawGradient(const CameraPass& pass) {
    if (pass.clearFlags != CameraClearFlags::Gradient) return;
    // Tested but not written: the triangle passes where depth is still the cleared 1.0 and leaves
    // it so for the blended commands that follow.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    _currentLit = nullptr;
    gl.UseProgram(_background.id);
    Rgb(_background.top, pass.backgroundTopColor);
    Rgb(_background.bottom, pass.backgroundColor);
    gl.BindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++_drawCalls;
}

// Makes one instanced call per batch. Neighbours that share a material skip the uniform work, so
// batches sorted by material cost less.
void GlRenderer::DrawOpaque(const CameraPass& pass, const RenderFrame& f) {
    if (pass.opaqueCount == 0) return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    // An address no material has, so the first batch sets its uniforms even when its material is
    // null. It is compared, never dereferenced.
    const Material* current = reinterpret_cast<const Material*>(1);
    for (uint32_t i = 0; i < pass.opaqueCount; ++i) {
        const MeshBatch& b = f.batches[pass.firstOpaque + i];
        // WholeMesh takes all the indices, whatever the submeshes; an index out of range falls
        // back to a default SubMesh.
        SubMesh sub = b.subMesh == WholeMesh                 ? SubMesh{0, static_cast<uint32_t>(b.mesh->indices.size())}
                      : b.subMesh < b.mesh->subMeshes.size() ? b.mesh->subMeshes[b.subMesh]
                                                             : SubMesh{};
        if (sub.indexCount == 0) continue;
        const GpuMesh& gpu = MeshFor(*b.mesh);
        if (b.material != current) {
            const LitProgram* lit = UseLit(b.material, f, pass);
            if (!lit) continue;
            SetMaterial(*lit, b.material);
            current = b.material;
        }
        gl.BindVertexArray(gpu.vao);
        // VertexAttribPointer reads this binding, which the vertex array does not restore. The
        // batch's start goes into the pointers because GL 3.3 draws have no base instance: with
        // 64-byte matrices, firstInstance 10 puts column 2 at byte 10 * 64 + 2 * 16 = 672.
        gl.BindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
        for (int c = 0; c < 4; ++c)
            gl.VertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                                   reinterpret_cast<void*>(b.firstInstance * sizeof(Matrix4x4) + c * 16));
        gl.DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                                 reinterpret_cast<void*>(sub.firstIndex * sizeof(uint32_t)),
                                 static_cast<GLsizei>(b.instanceCount));
        ++_drawCalls;
    }
    glDisable(GL_CULL_FACE);
}

// Draws one submesh with a matrix of its own instead of one from the instance buffer. Depth and
// blend state are up to the caller.
void GlRenderer::DrawMesh(const MeshBatch& b, const Matrix4x4& model, const RenderFrame& f, const CameraPass& pass) {
    if (b.subMesh >= b.mesh->subMeshes.size()) return;
    const GpuMesh& gpu = MeshFor(*b.mesh);
    const LitProgram* lit = UseLit(b.material, f, pass);
    if (!lit) return;
    SetMaterial(*lit, b.material);
    gl.BindVertexArray(gpu.vao);
    // With its array disabled an attribute reads the constant set by VertexAttrib4fv, so the four
    // columns reach aModel without a buffer.
    for (int c = 0; c < 4; ++c) {
        gl.DisableVertexAttribArray(3 + c);
        gl.VertexAttrib4fv(3 + c, model.m[c]);
    }
    const SubMesh& sub = b.mesh->subMeshes[b.subMesh];
    gl.DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                             reinterpret_cast<void*>(sub.firstIndex * sizeof(uint32_t)), 1);
    // DrawOpaque shares this vertex array and expects the arrays on; it does not enable them
    // itself.
    for (int c = 0; c < 4; ++c)
        gl.EnableVertexAttribArray(3 + c);
    ++_drawCalls;
}

// Keeps the given order, since blending depends on it, and writes no depth, so blended things do
// not hide one another. The overlay has no camera and passes a null `pass`, which skips meshes.
void GlRenderer::DrawCommands(const RenderFrame& f, uint32_t first, uint32_t count, const Matrix4x4& viewProj,
                              const CameraPass* pass, bool depthTest) {
    if (count == 0) return;
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    bool quadsBound = false;
    auto bindQuads = [&] {
        if (quadsBound) return;
        _currentLit = nullptr;
        gl.UseProgram(_quads.id);
        gl.UniformMatrix4fv(_quads.viewProj, 1, GL_FALSE, viewProj.data());
        gl.Uniform1i(_quads.texture, 0);
        gl.BindVertexArray(_quadVao);
        gl.ActiveTexture(GL_TEXTURE0);
        quadsBound = true;
    };
    for (uint32_t i = first; i < first + count; ++i) {
        const DrawCommand& cmd = f.commands[i];
        if (cmd.kind == DrawKind::Mesh) {
            if (!pass) continue;
            gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            DrawMesh(cmd.mesh, cmd.model, f, *pass);
            // DrawMesh may have changed the program and the vertex array, so the next quad binds
            // its own again.
            quadsBound = false;
            continue;
        }
        GLuint texture;
        uint32_t start, n;
        bool alphaTexture = false;
        if (cmd.kind == DrawKind::Text) {
            texture = _textTexture[i];
            start = _textFirst[i];
            n = _textCount[i];
            alphaTexture = true;
        } else {
            texture = TextureFor(cmd.texture);
            start = cmd.firstVertex;
            n = cmd.vertexCount;
        }
        if (n == 0 || texture == 0) continue;
        bindQuads();
        // With 0.4 on the screen, a colour of 0.5 at alpha 0.6 gives 0.3 + 0.4 = 0.7 when additive
        // and 0.3 + 0.16 = 0.46 otherwise.
        if (cmd.blend == ParticleBlend::Additive)
            gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.Uniform1i(_quads.alphaTexture, alphaTexture ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start), static_cast<GLsizei>(n));
        ++_drawCalls;
    }
    glDepthMask(GL_TRUE);
}

void GlRenderer::Render(const RenderFrame& f) {
    _drawCalls = 0;
    _drew = true;
    if (!_ok) {
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    // Glyph triangles join the frame's vertices, so one upload serves every draw.
    _vertices.assign(f.vertices.begin(), f.vertices.end());
    _textFirst.assign(f.commands.size(), 0);
    _textCount.assign(f.commands.size(), 0);
    _textTexture.assign(f.commands.size(), 0);
    for (size_t i = 0; i < f.commands.size(); ++i) {
        if (f.commands[i].kind != DrawKind::Text) continue;
        // With 600 frame vertices and a first text that adds 30, its start is 600 and its count
        // 30, and the next text starts at 630. The frame's own vertices stay in front, so
        // firstVertex in other commands still holds.
        _textFirst[i] = static_cast<uint32_t>(_vertices.size());
        _textTexture[i] = _text->Layout(f.commands[i], _vertices);
        _textCount[i] = static_cast<uint32_t>(_vertices.size()) - _textFirst[i];
    }
    std::span<const QuadVertex> glyphs(_vertices.begin() + static_cast<ptrdiff_t>(f.vertices.size()), _vertices.end());
    // Glyphs and their textures are handed over too, as they are not part of `f`. An unchanged
    // frame returns before the uploads, with _drawCalls at 0.
    _drew = _lastDrawn.Changed(f, glyphs, _textTexture);
    if (!_drew) return;
    gl.BindBuffer(GL_ARRAY_BUFFER, _quadVbo);
    size_t quadBytes = _vertices.size() * sizeof(QuadVertex);
    // Grows at least twofold: from 1000 bytes, a need of 1200 gives 2000 and a need of 5000 gives
    // 5000. BufferData with null only reserves space.
    if (quadBytes > _quadCapacity) {
        _quadCapacity = std::max(quadBytes, _quadCapacity * 2);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_quadCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (quadBytes) gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(quadBytes), _vertices.data());
    gl.BindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    size_t instanceBytes = f.instances.size() * sizeof(Matrix4x4);
    if (instanceBytes > _instanceCapacity) {
        _instanceCapacity = std::max(instanceBytes, _instanceCapacity * 2);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (instanceBytes) gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instanceBytes), f.instances.data());

    glViewport(0, 0, f.width, f.height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (f.cameras.empty()) { // nothing looks at the world: a plain dark screen under the overlay
        glClearColor(0.07f, 0.08f, 0.12f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Equal must pass, because the gradient lies at depth 1.0, just what the clear writes.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    for (const CameraPass& pass : f.cameras) {
        Rect r = pass.pixelRect;
        glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
                   static_cast<GLsizei>(r.height));
        // glClear ignores the viewport, so the scissor box is what confines a camera's clear to
        // its rectangle.
        glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
                  static_cast<GLsizei>(r.height));
        glEnable(GL_SCISSOR_TEST);
        _currentLit = nullptr; // a new camera: its uniforms go in again
        ClearFor(pass);
        // The order matters: opaque meshes lay down depth, the gradient fills the gaps,
        // transparent commands test against that depth, and the over-scene ones ignore it.
        DrawOpaque(pass, f);
        DrawGradient(pass);
        DrawCommands(f, pass.firstTransparent, pass.transparentCount, pass.projection * pass.view, &pass, true);
        DrawCommands(f, pass.firstOverScene, pass.overSceneCount, pass.projection * pass.view, &pass, false);
        glDisable(GL_SCISSOR_TEST);
    }
    glViewport(0, 0, f.width, f.height);
    // One unit is one pixel here: in a frame 800 wide, x = 400 is the middle of the screen.
    Matrix4x4 pixels =
        Matrix4x4::Ortho(0.f, static_cast<float>(f.width), 0.f, static_cast<float>(f.height), -1000.f, 1000.f);
    DrawCommands(f, f.firstOverlay, f.overlayCount, pixels, nullptr, false);
    gl.BindVertexArray(0);
}

// glReadPixels delivers the bottom row first, so the rows are turned over: for height 3, row 2 of
// the read becomes row 0 of the result.
std::vector<uint8_t> GlRenderer::ReadPixels(int width, int height) const {
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&topDown[static_cast<size_t>(y) * stride], &bottomUp[static_cast<size_t>(height - 1 - y) * stride],
                    stride);
    for (size_t i = 3; i < topDown.size(); i += 4)
        topDown[i] = 255; // the window is opaque
    return topDown;
}

} // namespace engine
