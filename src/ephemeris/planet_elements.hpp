#pragma once
// Mean orbital elements of Earth and Neptune as cubic polynomials in T, and
// the heliocentric positions they give.

#include <array>

#include "geometry/vectors.hpp"

namespace trident {

inline constexpr int planet_earth = 0;
inline constexpr int planet_neptune = 1;

// Element index k: 0 a (AU), 1 e, 2 L, 3 i, 4 Ω, 5 ϖ (degrees in the table).
// Coefficients [planet][element][power of T], T in Julian centuries.
using ElementsTable = std::array<std::array<std::array<double, 4>, 6>, 2>;
extern const ElementsTable elements_table;

// One element at T by Horner's scheme; angles (k ≥ 2) in radians, reduced.
double evaluate_element(int planet, int element, double t);

struct PlanetPositions {
  std::array<std::array<double, 6>, 2> planet_elements{};  // a, e, L, i, Ω, ϖ
  std::array<Vec3, 2> helio_pos{};  // heliocentric ecliptic, AU; Earth then Neptune
};

// Both planets' elements and heliocentric ecliptic positions at T.
PlanetPositions planet_positions(double t);

}  // namespace trident
