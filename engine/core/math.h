// Small vector, quaternion and matrix types for transforms, physics and drawing.
#pragma once

#include <algorithm>
#include <cmath>

namespace eng {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 57.29578f;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
  static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  // Multiplies axis by axis, which is how scales are applied to points and combined.
  static constexpr Vec3 mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 normalized() const {
    float l = length();
    // A length of 1e-5 or less gives the zero vector instead of a division by almost nothing, so
    // callers must be ready for a result that is not of unit length.
    return l > 1e-5f ? *this / l : Vec3{};
  }
  static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
  // Moves towards the target by at most maxDelta, never past it.
  static Vec3 moveTowards(Vec3 from, Vec3 to, float maxDelta) {
    Vec3 d = to - from;
    float l = d.length();
    // With maxDelta 3, going from x = 0 to x = 10 gives 3, and from x = 8 gives exactly 10. The
    // second test prevents a division by zero when the points coincide and maxDelta is negative.
    if (l <= maxDelta || l < 1e-9f) return to;
    return from + d / l * maxDelta;
  }
};

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vec4() = default;
  constexpr Vec4(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}
  constexpr bool operator==(const Vec4&) const = default;
};

// Colours are linear RGBA in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

// The default is the identity rotation. Rotating a vector and inverse() both expect unit length,
// and the product does not renormalise its result.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr bool operator==(const Quat&) const = default;
  // In a * b the right factor turns first, so a parent's rotation belongs on the left of a
  // child's.
  Quat operator*(Quat q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Rotates v with two cross products instead of building a matrix. A turn of 90 degrees about y
  // takes (0, 0, 1) to (1, 0, 0).
  Vec3 operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * w + Vec3::cross(u, t);
  }
  // This is the conjugate, which equals the inverse only for a unit quaternion.
  Quat inverse() const { return {-x, -y, -z, w}; }
  static Quat axisAngle(Vec3 axis, float degrees) {
    // A quaternion holds half the angle: for 90 degrees h is pi / 4, and both sine and cosine are
    // about 0.7071.
    float h = degrees * kDegToRad * 0.5f;
    float s = std::sin(h);
    Vec3 a = axis.normalized();
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
  }
  // Euler angles in degrees, applied z, then x, then y (the usual engine order).
  static Quat euler(Vec3 deg) {
    return axisAngle({0, 1, 0}, deg.y) * axisAngle({1, 0, 0}, deg.x) * axisAngle({0, 0, 1}, deg.z);
  }
  static Quat identity() { return {}; }
};

// Column-major 4x4 matrix, as GL expects.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Columns lie one after another in m, so the translation x at (0, 3) is m[12].
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  // The product applies o first and this matrix second. The result is built in a separate matrix,
  // so neither operand changes while it is still being read.
  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
        r.at(rr, c) = s;
      }
    return r;
  }
  Vec3 transformPoint(Vec3 p) const {
    // Treats p as having w = 1 and ignores the bottom row, so it suits matrices from trs but not a
    // perspective matrix, which needs the divide by w.
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
  }
  static Mat4 trs(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // The first three columns are the rotated axes, each multiplied by its own scale. A point is
    // therefore scaled, then rotated, then moved, in the same order as Transform::transformPoint.
    r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    r.at(1, 0) = (2 * (xy + wz)) * s.x;
    r.at(2, 0) = (2 * (xz - wy)) * s.x;
    r.at(0, 1) = (2 * (xy - wz)) * s.y;
    r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    r.at(2, 1) = (2 * (yz + wx)) * s.y;
    r.at(0, 2) = (2 * (xz + wy)) * s.z;
    r.at(1, 2) = (2 * (yz - wx)) * s.z;
    r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
  }
  static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
    Mat4 r;
    // The cotangent of half the vertical field of view: 90 degrees gives 1, and a narrower view
    // gives a larger factor.
    float f = 1.0f / std::tan(fovYDeg * kDegToRad * 0.5f);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // Depth runs from -1 at the near plane to 1 at the far plane after the divide by w, which is
    // -z because of the -1 below. With near 1 and far 3 the two entries are -2 and -3: z = -1
    // gives -1 / 1, and z = -3 gives 3 / 3.
    r.at(2, 2) = (farZ + nearZ) / (nearZ - farZ);
    r.at(2, 3) = 2 * farZ * nearZ / (nearZ - farZ);
    r.at(3, 2) = -1;
    r.at(3, 3) = 0;
    return r;
  }
};

// t is clamped, so values outside 0 to 1 give an end point and never extrapolate.
inline float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
inline float moveTowards(float from, float to, float maxDelta) {
  if (std::fabs(to - from) <= maxDelta) return to;
  return from + (to > from ? maxDelta : -maxDelta);
}

struct Aabb {
  Vec3 min, max;
  bool overlaps(const Aabb& o) const {
    // The comparisons are inclusive, so boxes that merely touch count as overlapping; a gap on one
    // axis is enough to separate them.
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
  }
  Aabb merged(const Aabb& o) const {
    return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z)},
            {std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z)}};
  }
};

}  // namespace eng
