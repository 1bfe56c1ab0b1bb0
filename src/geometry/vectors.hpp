#pragma once
// The working vector and matrix, angle reduction and plane polar conversion.

namespace trident {

// Three components x, y, z (indices 0, 1, 2).
struct Vec3 {
  double x = 0;
  double y = 0;
  double z = 0;
  double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
};

// A 3 × 3 matrix; m[r][c] is row r, column c.
struct Mat3 {
  double m[3][3] = {};
  double& operator()(int r, int c) { return m[r][c]; }
  double operator()(int r, int c) const { return m[r][c]; }
};

// A polar pair in a plane: angle in radians, radius ≥ 0.
struct Polar {
  double angle = 0;
  double radius = 0;
};

// Plane rectangular coordinates.
struct PlaneXY {
  double x = 0;
  double y = 0;
};

// matrix × v, each output component summed over j = 0, 1, 2 in turn.
Vec3 rotate_vector(const Mat3& matrix, const Vec3& v);

// An angle reduced to [0, two_pi) with the period two_pi = 6.2831853.
double normalize_angle(double angle);

// Polar angle in [0, two_pi) and radius of (x, y), with the quadrant rules of
// the console's plane rotations (a negative zero counts as zero).
Polar to_polar(double x, double y);
PlaneXY from_polar(const Polar& polar);

// The y and z of an ecliptic vector turned into the equatorial frame by the
// obliquity, through polar coordinates (x is the same in both frames).
PlaneXY ecliptic_to_equatorial(double ecliptic_y, double ecliptic_z);

}  // namespace trident
