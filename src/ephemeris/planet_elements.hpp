#pragma once
// Mean orbital elements of Earth and Neptune as cubic polynomials in T, and
// the heliocentric positions they give, on unperturbed Kepler ellipses.
//
// Source: the mean elements of the planets in Meeus, "Astronomical
// Algorithms" (2nd ed., 1998), chapter 31. The Earth's are those referred to
// the fixed ecliptic and equinox of J2000 (its mean longitude moves
// 35999.37° a century); Neptune's mean longitude, node and perihelion carry
// the rates referred to the mean equinox of date (219.88° a century, the
// general precession of 1.40° a century included). Both are used as they
// stand, in one ecliptic frame, without the planets' periodic perturbations.
// Accuracy, against JPL's DE431 (tests/data/neptune-sky.csv, 48 instants
// 1826–2187): Neptune's geocentric direction 1.0° median, under 1.2° over
// 1950–2055 and 3.0° at worst; its distance 0.03 to 0.07 AU too large over
// 1985–2034 (tests/data/moons-jpl.csv) and within 0.11 AU over the whole
// span. The view takes from them Neptune's distance (its scale, light time
// and magnitudes) and the Earth's direction in Neptune's pole frame;
// Neptune's place among the stars comes from the sky library instead.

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
