#pragma once
// Small value types shared by the whole engine: vectors, colours, rectangles and the 2D
// affine placement that transforms compose.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zn {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 One() { return {1, 1, 1}; }
};

// Moves `current` towards `target` by at most `max_delta`; lands exactly on the target
// when it is that close (or already there).
inline Vec3 MoveTowards(Vec3 current, Vec3 target, float max_delta) {
  Vec3 d = target - current;
  float dist = d.Length();
  if (dist == 0 || dist <= max_delta) return target;
  return current + d * (max_delta / dist);
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  // Channels above 1 show as full intensity.
  constexpr Color Clamped() const {
    auto c = [](float v) { return v < 0 ? 0.f : (v > 1 ? 1.f : v); };
    return {c(r), c(g), c(b), c(a)};
  }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: lower-left corner
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
  constexpr bool operator==(const Rect&) const = default;
};

// Whole pixels, half-open: x0 <= x < x1, y0 <= y < y1.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  constexpr bool Empty() const { return x1 <= x0 || y1 <= y0; }
  constexpr PixelRect Intersect(const PixelRect& o) const {
    return {x0 > o.x0 ? x0 : o.x0, y0 > o.y0 ? y0 : o.y0, x1 < o.x1 ? x1 : o.x1, y1 < o.y1 ? y1 : o.y1};
  }
  constexpr bool operator==(const PixelRect&) const = default;
};

// Straight 8-bit colour: the tint (colour modulation) and the opacity.
struct Rgba8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

// 2D affine map (rotation, non-uniform scale, translation) with z carried through unchanged.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1;  // [a c; b d] columns: image of x and y axes
  float tx = 0, ty = 0;
  float tz = 0;

  static Affine2D TRS(Vec3 pos, float rot_deg, Vec3 scale) {
    float r = rot_deg * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    Affine2D m;
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = pos.x;
    m.ty = pos.y;
    m.tz = pos.z;
    return m;
  }
  Affine2D operator*(const Affine2D& o) const {
    Affine2D m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    m.tz = tz + o.tz;
    return m;
  }
  Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2D Inverse() const {
    float det = a * d - b * c;
    Affine2D m;
    if (det == 0) {
      m.a = m.d = 0;
      m.tx = -tx;
      m.ty = -ty;
      m.tz = -tz;
      return m;
    }
    float inv = 1.f / det;
    m.a = d * inv;
    m.b = -b * inv;
    m.c = -c * inv;
    m.d = a * inv;
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    m.tz = -tz;
    return m;
  }
  float RotationDeg() const { return std::atan2(b, a) / kDegToRad; }
  Vec2 ScaleXY() const {
    float sx = std::sqrt(a * a + b * b);
    float sy = std::sqrt(c * c + d * d);
    if (a * d - b * c < 0) sy = -sy;
    return {sx, sy};
  }
};

}  // namespace zn
