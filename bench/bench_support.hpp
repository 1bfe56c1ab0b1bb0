#pragma once
// What the benchmarks and the instruction counts share: the instant they
// start from, the step of the view, a device without keys and a stream
// that keeps nothing.

#include <ios>
#include <streambuf>

#include "console/screen.hpp"

namespace trident::bench {

// The instant of the measurements: JD 2451545 (1 January 2000, 12 h UT).
inline constexpr double t_j2000 = 0;
// One hour in Julian centuries, the step of the view and of the theories.
inline constexpr double one_hour = 1.0 / 876600;

// A device that shows nothing and has no keys.
class QuietDevice : public Device {
 public:
  Key poll_key(const Screen&) override { return ""; }
  Key wait_key(const Screen&) override { return "\x1b"; }
};

// A stream buffer that keeps nothing.
class NullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace trident::bench
