/*
 * Walks a canvas's object tree depth first and writes what it finds as draw commands, with
 * triangle vertices going to the frame's shared array. Visit works out each element's matrix and
 * colour and hands images and particles to the drawing methods, which call Begin and then add
 * vertices to the last command. Texts become commands of their own without vertices. Output order
 * is draw order, so commands must be appended in the order of the walk.
 */
#include "engine/ui/ui_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/mathf.h"
#include "engine/render/sprite.h"
#include "engine/render/world_matrix.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_particle_system.h"

namespace engine {
namespace {

// Working state for one canvas. The vertices and commands belong to the caller and may already
// hold other canvases' output, so this appends and leaves what is there alone.
struct Builder {
    RenderFrame& frame;
    std::vector<DrawCommand>& out;
    const Camera* camera;
    size_t firstCommand; // this canvas's first: another canvas's draws sort on their own

    // Starts (or continues) a triangle command with this picture; consecutive elements with the
    // same picture share one draw.
    void Begin(const Sprite* texture, ParticleBlend blend) {
        // The command's first vertex is wherever the shared array ends now, so Begin has to come
        // right before the vertices it is for.
        uint32_t at = static_cast<uint32_t>(frame.vertices.size());
        // Without this check the first element could join the last command of the canvas before
        // it, and the two could no longer be sorted apart.
        if (out.size() > firstCommand) {
            DrawCommand& last = out.back();
            // A command is one unbroken run of vertices, so joining also needs the run to end
            // exactly here. A text between two images with the same sprite splits them, as the
            // last command is then of another kind.
            if (last.kind == DrawKind::Triangles && last.texture == texture && last.blend == blend &&
                last.firstVertex + last.vertexCount == at)
                return;
        }
        DrawCommand c;
        c.kind = DrawKind::Triangles;
        c.texture = texture;
        c.blend = blend;
        c.firstVertex = at;
        out.push_back(c);
    }

    // Places a point of the element's plane (z = 0) with the matrix and counts it in the last
    // command. A Begin must have run, with no other command pushed since.
    void Vertex(const Matrix4x4& m, Vector2 p, Vector2 uv, uint32_t color) {
        frame.vertices.push_back({m.MultiplyPoint({p.x, p.y, 0.f}), uv, color});
        out.back().vertexCount++;
    }

    // Two triangles sharing the diagonal from p0 to p1, six vertices without an index list. uv0
    // belongs to p0 and uv1 to p1.
    void Quad(const Matrix4x4& m, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, uint32_t color) {
        Vertex(m, {p0.x, p0.y}, {uv0.x, uv0.y}, color);
        Vertex(m, {p1.x, p0.y}, {uv1.x, uv0.y}, color);
        Vertex(m, {p1.x, p1.y}, {uv1.x, uv1.y}, color);
        Vertex(m, {p0.x, p0.y}, {uv0.x, uv0.y}, color);
        Vertex(m, {p1.x, p1.y}, {uv1.x, uv1.y}, color);
        Vertex(m, {p0.x, p1.y}, {uv0.x, uv1.y}, color);
    }

    // Measures how long one local unit along X comes out: on screen through the camera, or
    // directly when there is none. A canvas scaled by 2 without a camera gives 2. Scale along Y is
    // not looked at.
    float PixelScale(const Matrix4x4& m) const {
        Vector3 a = m.MultiplyPoint({0, 0, 0}), b = m.MultiplyPoint({1, 0, 0});
        if (!camera) return (b - a).magnitude();
        Vector3 sa = camera->WorldToScreenPoint(a), sb = camera->WorldToScreenPoint(b);
        return Vector2::Distance({sa.x, sa.y}, {sb.x, sb.y});
    }

    void DrawImage(const Image& image, const Matrix4x4& m, Rect r, Color color) {
        // An image without a sprite still makes its quad, with a null texture and the plain
        // colour.
        const Sprite* sprite = image.sprite ? image.sprite.get() : nullptr;
        uint32_t c = PackColor(color);
        Vector2 lo = r.min(), hi = r.max();
        switch (image.type) {
        case ImageType::Simple:
            Begin(sprite, ParticleBlend::Alpha);
            Quad(m, lo, hi, {0, 0}, {1, 1}, c);
            return;
        case ImageType::Sliced:
            SlicedImage(image, m, r, c);
            return;
        case ImageType::Filled:
            FilledImage(image, m, r, c);
            return;
        }
    }

    // Cuts the rectangle into a 3 by 3 grid so that corners keep their size while the edges and
    // centre stretch.
    void SlicedImage(const Image& image, const Matrix4x4& m, Rect r, uint32_t c) {
        const Sprite* sprite = image.sprite.get();
        // The texture coordinates below divide by the sprite's size, so a missing or empty sprite
        // falls back to one plain quad.
        if (!sprite || sprite->width <= 0 || sprite->height <= 0) {
            Begin(sprite, ParticleBlend::Alpha);
            Quad(m, r.min(), r.max(), {0, 0}, {1, 1}, c);
            return;
        }
        // Turns border pixels into canvas units: a 12 pixel border with a multiplier of 2 takes 6
        // units. A multiplier of zero or less counts as 1.
        float k = image.pixelsPerUnitMultiplier > 0.f ? 1.f / image.pixelsPerUnitMultiplier : 1.f;
        float bl = sprite->border.left * k, br = sprite->border.right * k;
        float bb = sprite->border.bottom * k, bt = sprite->border.top * k;
        // Borders wider than the element shrink together, as the corners would overlap.
        if (bl + br > r.width && bl + br > 0.f) {
            // Two borders of 20 in a width of 30 give s = 0.75, so each becomes 15 and the middle
            // column has no width left.
            float s = r.width / (bl + br);
            bl *= s;
            br *= s;
        }
        if (bb + bt > r.height && bb + bt > 0.f) {
            float s = r.height / (bb + bt);
            bb *= s;
            bt *= s;
        }
        float xs[4] = {r.x, r.x + bl, r.x + r.width - br, r.x + r.width};
        float ys[4] = {r.y, r.y + bb, r.y + r.height - bt, r.y + r.height};
        // Texture cuts use the sprite's own borders, not the scaled ones, so a shrunk corner still
        // shows its whole picture. A 64 pixel sprite with borders of 16 is cut at 0, 0.25, 0.75
        // and 1.
        float us[4] = {0.f, sprite->border.left / sprite->width, 1.f - sprite->border.right / sprite->width, 1.f};
        float vs[4] = {0.f, sprite->border.bottom / sprite->height, 1.f - sprite->border.top / sprite->height, 1.f};
        Begin(sprite, ParticleBlend::Alpha);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                if (x == 1 && y == 1 && !image.fillCenter) continue;
                // Skips cells without area, such as those of a zero border or a middle squeezed
                // away above.
                if (xs[x + 1] - xs[x] <= 0.f || ys[y + 1] - ys[y] <= 0.f) continue;
                Quad(m, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, c);
            }
    }

    void FilledImage(const Image& image, const Matrix4x4& m, Rect r, uint32_t c) {
        float amount = image.fillAmount();
        // Leaves before Begin, so an empty fill adds no command.
        if (amount <= 0.f) return;
        const Sprite* sprite = image.sprite.get();
        Vector2 lo = r.min(), hi = r.max();
        Begin(sprite, ParticleBlend::Alpha);
        // The picture is cropped, not squeezed: the texture range shrinks with the quad. With
        // fillOrigin 1, a width of 200 and an amount of 0.25 draw the last 50 units with u from
        // 0.75 to 1.
        if (image.fillMethod == FillMethod::Horizontal) {
            if (image.fillOrigin == 1)
                Quad(m, {hi.x - r.width * amount, lo.y}, hi, {1.f - amount, 0}, {1, 1}, c);
            else
                Quad(m, lo, {lo.x + r.width * amount, hi.y}, {0, 0}, {amount, 1}, c);
            return;
        }
        if (image.fillMethod == FillMethod::Vertical) {
            if (image.fillOrigin == 1)
                Quad(m, {lo.x, hi.y - r.height * amount}, hi, {0, 1.f - amount}, {1, 1}, c);
            else
                Quad(m, lo, {hi.x, lo.y + r.height * amount}, {0, 0}, {1, amount}, c);
            return;
        }
        RadialFill(image, m, r, amount, c);
    }

    // A sweep around the centre, clipped to the rectangle exactly: the fan's rim points are where
    // the sweep's rays leave the rectangle, plus every corner the sweep passes.
    void RadialFill(const Image& image, const Matrix4x4& m, Rect r, float amount, uint32_t c) {
        Vector2 centre = r.center();
        float hw = r.width * 0.5f, hh = r.height * 0.5f;
        // A rectangle without area would make the texture coordinates divide by zero.
        if (hw <= 0.f || hh <= 0.f) return;
        const float origins[4] = {-90.f, 0.f, 90.f, 180.f}; // bottom, right, top, left
        float start = origins[std::clamp(image.fillOrigin, 0, 3)] * Mathf::Deg2Rad;
        // Angles grow counter-clockwise with Y up, so a clockwise fill runs through them
        // backwards.
        float dir = image.fillClockwise ? -1.f : 1.f;
        float sweep = amount * 2.f * Mathf::PI;
        // The corners' angles follow the rectangle's shape and are 45 degrees from the axes just
        // for a square. They are listed top right, top left, bottom left, bottom right.
        float cornerAngle = std::atan2(hh, hw);
        const float corners[4] = {cornerAngle, Mathf::PI - cornerAngle, Mathf::PI + cornerAngle,
                                  2.f * Mathf::PI - cornerAngle};
        // At most six are used: the start, four corners and the end.
        float steps[8];
        int count = 0;
        steps[count++] = 0.f;
        // Corners passed by the sweep, as distances along it.
        float passed[4];
        int passedCount = 0;
        for (float corner : corners) {
            // The added two turns keep the value positive, as fmod keeps the sign of its input. In
            // a square filled clockwise from the bottom, the bottom left corner at 225 degrees
            // gives -(225 + 90) + 720 = 405, which is 45 degrees along.
            float along = std::fmod(dir * (corner - start) + 4.f * Mathf::PI, 2.f * Mathf::PI);
            // Corners on the start or end ray are dropped, as they would add triangles without
            // area.
            if (along > 1e-5f && along < sweep - 1e-5f) passed[passedCount++] = along;
        }
        // The corners were met in angle order, not sweep order. In the same square a half fill
        // collects 135 and then 45; sorted, the steps are 0, 45, 135 and 180, which makes three
        // triangles.
        for (int i = 1; i < passedCount; ++i) // at most four: an insertion sort
            for (int j = i; j > 0 && passed[j] < passed[j - 1]; --j)
                std::swap(passed[j], passed[j - 1]);
        for (int i = 0; i < passedCount; ++i)
            steps[count++] = passed[i];
        steps[count++] = sweep;
        auto rim = [&](float along) {
            float a = start + dir * along;
            float dx = std::cos(a), dy = std::sin(a);
            // The ray leaves through whichever side it meets first, hence the smaller distance. A
            // ray nearly parallel to a side never meets it, so that distance is made huge rather
            // than dividing by almost zero.
            float s = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                               std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
            return Vector2{centre.x + dx * s, centre.y + dy * s};
        };
        auto uv = [&](Vector2 p) { return Vector2{(p.x - r.x) / r.width, (p.y - r.y) / r.height}; };
        Vector2 prev = rim(steps[0]);
        for (int i = 1; i < count; ++i) {
            Vector2 next = rim(steps[i]);
            Vertex(m, centre, uv(centre), c);
            Vertex(m, prev, uv(prev), c);
            Vertex(m, next, uv(next), c);
            prev = next;
        }
    }

    void DrawParticles(const UIParticleSystem& ps, const Matrix4x4& m, Color tint) {
        if (ps.particles().empty()) return;
        // Particles without a sprite use the soft dot, so they batch with each other like any
        // shared picture.
        const Sprite* sprite = ps.sprite ? ps.sprite.get() : Sprite::SoftDot().get();
        Begin(sprite, ps.blend);
        for (const Particle& p : ps.particles()) {
            float life = p.age / p.lifetime;
            Color col = p.color * tint;
            if (ps.colorOverLifetimeEnabled) col = col * ps.colorOverLifetime.Evaluate(life);
            if (col.a <= 0.f) continue;
            // Half the side, since the corners are offsets from the centre. Size 20 with an end
            // factor of 0.5, halfway through life, gives 20 * 0.75 * 0.5 = 7.5.
            float size = p.size * Mathf::LerpUnclamped(1.f, ps.sizeOverLifetimeEnd, life) * 0.5f;
            float a = p.rotation * Mathf::Deg2Rad;
            // ay is ax turned by a quarter, so the two span a rotated square.
            Vector2 ax{std::cos(a) * size, std::sin(a) * size}, ay{-ax.y, ax.x};
            Vector2 o{p.position.x, p.position.y};
            Vector2 q[4] = {o - ax - ay, o + ax - ay, o + ax + ay, o - ax + ay};
            uint32_t c = PackColor(col);
            Vertex(m, q[0], {0, 0}, c);
            Vertex(m, q[1], {1, 0}, c);
            Vertex(m, q[2], {1, 1}, c);
            Vertex(m, q[0], {0, 0}, c);
            Vertex(m, q[2], {1, 1}, c);
            Vertex(m, q[3], {0, 1}, c);
        }
    }

    // Draws an object's own graphics before its children, so children land on top and later
    // siblings cover earlier ones. An inactive object hides its whole subtree, while a disabled
    // graphic hides just itself.
    void Visit(GameObject& object, const Matrix4x4& parent) {
        if (!object.activeSelf() || object.IsDestroyed()) return;
        Transform& t = object.transform();
        Matrix4x4 m = parent * Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
        for (const auto& component : object.components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (!graphic || graphic->IsDestroyed() || !graphic->enabled()) continue;
            CanvasGroupState group = graphic->groupState();
            Color color = graphic->color * graphic->tint;
            color.a *= group.alpha;
            // Fully transparent graphics add nothing, and a text or image between them no longer
            // breaks a batch.
            if (color.a <= 0.f) continue;
            auto* rt = dynamic_cast<RectTransform*>(&t);
            Rect r = rt ? rt->rect() : Rect{};
            if (auto* image = dynamic_cast<Image*>(graphic)) {
                DrawImage(*image, m, r, color);
            } else if (auto* text = dynamic_cast<Text*>(graphic)) {
                if (text->text.empty()) continue;
                DrawCommand cmd;
                cmd.kind = DrawKind::Text;
                cmd.text = text;
                cmd.rect = r;
                cmd.color = color;
                cmd.model = m;
                // Text is laid out later, so the command carries the matrix and the pixel size of
                // a unit instead of vertices.
                cmd.pixelScale = PixelScale(m);
                out.push_back(cmd);
            } else if (auto* ps = dynamic_cast<UIParticleSystem*>(graphic)) {
                Color tint = graphic->color * graphic->tint;
                tint.a *= group.alpha;
                DrawParticles(*ps, m, tint);
            }
        }
        for (int i = 0; i < t.childCount(); ++i)
            Visit(t.GetChild(i)->gameObject(), m);
    }
};

} // namespace

void BuildCanvasCommands(Canvas& canvas, const Camera* camera, RenderFrame& frame, std::vector<DrawCommand>& out) {
    Transform* parent = canvas.transform().parent();
    // The current length of the list marks where this canvas begins, which keeps Begin from
    // joining older commands.
    Builder builder{frame, out, camera, out.size()};
    // Visit applies the canvas's own local transform, so the walk starts from the parent's world
    // matrix; starting from the canvas's would apply it twice.
    builder.Visit(canvas.gameObject(), parent ? LocalToWorld(*parent) : Matrix4x4::identity());
}

} // namespace engine
