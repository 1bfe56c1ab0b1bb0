#pragma once
// What the fuzz targets share: a check that stops the run with its reason,
// and the keyboard that types the fuzz bytes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/keys.hpp"
#include "console/screen.hpp"

namespace trident::fuzz {

// A broken property: the reason on standard error, then abort, so that
// libFuzzer keeps the input that broke it.
inline void require(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

// The text of a double to the last bit, for the reason of a broken property.
inline std::string exact(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

// The keys that have no character code, in the order of the console's
// table of named keys (up, down, left, right, home, end, pgup, pgdn, ins,
// del, F1..F10).
inline const std::vector<Key>& scan_keys() {
  static const std::vector<Key> keys = [] {
    std::vector<Key> found;
    for (const NamedKey& named : named_keys) {
      if (named.code == 0) found.push_back(key_of(named));
    }
    return found;
  }();
  return keys;
}

// A two-character key: code 0, then one of the scan codes above.
inline Key scan_key(unsigned char selector) {
  return scan_keys()[selector % scan_keys().size()];
}

// A keyboard that hands out a fixed list of keys, to `poll_key` and
// `wait_key` alike, and ends the run when they are used up. `idle_polls`
// entries of "" stand for display cycles without a key; a wait for a key
// skips them. After `poll_limit` requests for a key the run ends too, so
// that no input can keep the program busy for long.
class KeyFeed : public Device {
 public:
  explicit KeyFeed(std::vector<Key> keys, std::size_t poll_limit = 1u << 30)
      : keys_(std::move(keys)), poll_limit_(poll_limit) {}

  Key poll_key(const Screen& screen) override {
    count_request();
    check_picture(screen, true);
    if (next_ == keys_.size()) throw EndProgram{0};
    return keys_[next_++];
  }

  Key wait_key(const Screen& screen) override {
    count_request();
    check_picture(screen, false);
    while (next_ < keys_.size() && keys_[next_].empty()) ++next_;
    if (next_ == keys_.size()) throw EndProgram{0};
    return keys_[next_++];
  }

  std::size_t requests() const { return requests_; }

 protected:
  // Called with the picture at every request for a key; `polling` for a
  // look at the keyboard without waiting.
  virtual void check_picture(const Screen& /*screen*/, bool /*polling*/) {}

 private:
  void count_request() {
    if (++requests_ > poll_limit_) throw EndProgram{0};
  }

  std::vector<Key> keys_;
  std::size_t next_ = 0;
  std::size_t poll_limit_;
  std::size_t requests_ = 0;
};

}  // namespace trident::fuzz
