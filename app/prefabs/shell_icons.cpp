/*
 * Draws the shell's icons from signed distances, negative inside a shape. Each icon function turns
 * its sample into pixels, joins shapes with min, cuts with max and a negated distance, and lets
 * Edge turn the result into coverage. The accessors build their sprite on first use and return the
 * same one afterwards.
 */
#include "app/prefabs/shell_icons.h"

#include <algorithm>
#include <cmath>

namespace {

// Icons are drawn on a 128-pixel square; shapes below are in pixels from its middle, y up.
constexpr int Size = 128;

struct P {
    float x, y;
};

// Maps 0..1 to -64..64, with 0.5 at the middle.
P Pixel(float u, float v) {
    return {(u - 0.5f) * Size, (v - 0.5f) * Size};
}

// One pixel of soft edge around a signed distance (negative inside).
float Edge(float distance) {
    // The outline itself gets half coverage: a distance of -0.5 or less gives 1, and 0.5 or more
    // gives 0.
    return std::clamp(0.5f - distance, 0.f, 1.f);
}

// The half sizes include the rounding, so radius must not exceed either. At the centre of a 12 by
// 14 box with radius 3, qx is -9 and qy is -11, giving -9 - 3 = -12, the distance to the nearest
// side.
float Box(P p, P centre, float halfWidth, float halfHeight, float radius = 0.f) {
    const float qx = std::fabs(p.x - centre.x) - (halfWidth - radius);
    const float qy = std::fabs(p.y - centre.y) - (halfHeight - radius);
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
}

float Segment(P p, P a, P b, float thickness) {
    const float bx = b.x - a.x, by = b.y - a.y;
    // The clamp holds the nearest point between the ends, which rounds them off. The two ends must
    // differ, or this divides by zero.
    const float t = std::clamp(((p.x - a.x) * bx + (p.y - a.y) * by) / (bx * bx + by * by), 0.f, 1.f);
    return std::hypot(p.x - a.x - bx * t, p.y - a.y - by * t) - thickness * 0.5f;
}

// A convex polygon given counter-clockwise: the largest distance past any of its edges.
template <size_t N> float Polygon(P p, const P (&corners)[N]) {
    float d = -1e9f;
    for (size_t i = 0; i < N; ++i) {
        const P a = corners[i], b = corners[(i + 1) % N];
        const float ex = b.x - a.x, ey = b.y - a.y, length = std::hypot(ex, ey);
        // Dividing by the edge's length keeps the result in pixels, as Edge expects. Clockwise
        // corners would flip the sign and turn the shape inside out.
        d = std::max(d, ((p.x - a.x) * ey - (p.y - a.y) * ex) / length);
    }
    return d;
}

// A ring's arc opening to the right, within `spread` radians of the horizontal.
float Arc(P p, P centre, float radius, float thickness, float spread) {
    const float dx = p.x - centre.x, dy = p.y - centre.y;
    const float ring = std::fabs(std::hypot(dx, dy) - radius) - thickness * 0.5f;
    const float angle = std::fabs(std::atan2(dy, dx));
    // Multiplying by the radius turns the excess angle into pixels: 0.2 radians past the spread at
    // radius 22 counts as 4.4 pixels outside.
    return std::max(ring, (angle - spread) * radius);
}

float Speaker(P p) {
    // The cone begins at x = -16 and the box ends at -18, which leaves a thin gap between them.
    const P cone[] = {{-16.f, -14.f}, {8.f, -34.f}, {8.f, 34.f}, {-16.f, 14.f}};
    return std::min(Box(p, {-30.f, 0.f}, 12.f, 14.f, 3.f), Polygon(p, cone));
}

float Phone(P p) {
    // Taking the absolute distance turns the solid box into an outline, 3.5 pixels to each side of
    // its edge.
    return std::fabs(Box(p, {0.f, 0.f}, 22.f, 36.f, 9.f)) - 3.5f;
}

float SoundOnShape(float u, float v, const float*) {
    const P p = Pixel(u, v);
    float d = Speaker(p);
    d = std::min(d, Arc(p, {8.f, 0.f}, 22.f, 7.f, 0.8f));
    d = std::min(d, Arc(p, {8.f, 0.f}, 40.f, 7.f, 0.8f));
    return Edge(d);
}

float SoundOffShape(float u, float v, const float*) {
    const P p = Pixel(u, v);
    float d = Speaker(p);
    d = std::min(d, Segment(p, {22.f, -16.f}, {50.f, 16.f}, 8.f));
    d = std::min(d, Segment(p, {22.f, 16.f}, {50.f, -16.f}, 8.f));
    return Edge(d);
}

float Buzz(P p) {
    float d = 1e9f;
    for (float side : {-1.f, 1.f}) {
        d = std::min(d, Segment(p, {side * 36.f, -14.f}, {side * 36.f, 14.f}, 6.f));
        d = std::min(d, Segment(p, {side * 48.f, -8.f}, {side * 48.f, 8.f}, 6.f));
    }
    return d;
}

float HapticOnShape(float u, float v, const float*) {
    const P p = Pixel(u, v);
    return Edge(std::min(Phone(p), Buzz(p)));
}

float HapticOffShape(float u, float v, const float*) {
    const P p = Pixel(u, v);
    // the slash cuts a clear gap through the phone, so it reads at small sizes
    const float slash = Segment(p, {-42.f, -46.f}, {42.f, 46.f}, 8.f);
    // Removes the slash widened by 5 pixels from the phone and buzz lines; the next line adds the
    // slash itself back inside that gap.
    const float phone = std::max(std::min(Phone(p), Buzz(p)), -(slash - 5.f));
    return Edge(std::min(phone, slash));
}

float GearShape(float u, float v, const float*) {
    const P p = Pixel(u, v);
    const float r = std::hypot(p.x, p.y);
    // Eight waves a turn, steepened and clamped to give flat teeth: the outer radius is 53 on a
    // tooth and 35 between teeth.
    const float teeth = std::clamp(std::cos(8.f * std::atan2(p.y, p.x)) * 2.5f, -1.f, 1.f);
    const float outer = r - (44.f + 9.f * teeth);
    // The second term cuts out the round hole of radius 17.
    return Edge(std::max(outer, 17.f - r));
}

float ArrowShape(float u, float v, const float*) {
    const P p = Pixel(u, v);
    const P head[] = {{-40.f, -2.f}, {0.f, -58.f}, {40.f, -2.f}};
    // The shaft runs from y = -6 to 58 and the head from -58 to -2, so they overlap by 4 pixels
    // and join without a seam.
    return Edge(std::min(Box(p, {0.f, 26.f}, 14.f, 32.f, 4.f), Polygon(p, head)));
}

std::shared_ptr<const engine::Sprite> Make(const char* name, float (*shape)(float, float, const float*)) {
    return engine::Sprite::FromCoverage(name, Size, Size, shape, nullptr);
}

} // namespace

std::shared_ptr<const engine::Sprite> ShellIcons::SoundOn() {
    static const auto sprite = Make("SoundOn", SoundOnShape);
    return sprite;
}

std::shared_ptr<const engine::Sprite> ShellIcons::SoundOff() {
    static const auto sprite = Make("SoundOff", SoundOffShape);
    return sprite;
}

std::shared_ptr<const engine::Sprite> ShellIcons::HapticOn() {
    static const auto sprite = Make("HapticOn", HapticOnShape);
    return sprite;
}

std::shared_ptr<const engine::Sprite> ShellIcons::HapticOff() {
    static const auto sprite = Make("HapticOff", HapticOffShape);
    return sprite;
}

std::shared_ptr<const engine::Sprite> ShellIcons::Gear() {
    static const auto sprite = Make("Gear", GearShape);
    return sprite;
}

std::shared_ptr<const engine::Sprite> ShellIcons::Arrow() {
    static const auto sprite = Make("Arrow", ArrowShape);
    return sprite;
}
