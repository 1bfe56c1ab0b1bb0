#pragma once
// An angle in degrees with its whole turns taken off, as std::fmod(degrees,
// 360) gives it, bit for bit, without the library's long division: the
// fitted moons' angles grow by some 60° a day.

#include <cmath>
#include <cstdint>

namespace trident {

// std::fmod(degrees, 360): in (−360, 360), the sign of `degrees` (a zero's
// too). Below 2^43° the whole part of the quotient, corrected by at most
// one turn, leaves an exact difference: 360 times a whole number below 2^35
// is exact, and so is a remainder that is a multiple of the angle's last
// place. The library's own beyond, and for infinities and NaN.
inline double degrees_without_whole_turns(double degrees) {
  constexpr double turn = 360;
  constexpr double largest_quick = 0x1p43;
  if (!(std::fabs(degrees) < largest_quick)) return std::fmod(degrees, turn);
  const auto turns = static_cast<double>(static_cast<std::int64_t>(degrees / turn));
  double rest = degrees - turns * turn;
  if (degrees >= 0) {
    if (rest < 0) rest += turn;
    if (rest >= turn) rest -= turn;
    return rest;
  }
  if (rest > 0) rest -= turn;
  if (rest <= -turn) rest += turn;
  return rest == 0 ? -0.0 : rest;
}

}  // namespace trident
