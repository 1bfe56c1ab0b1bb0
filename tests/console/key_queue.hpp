#pragma once
// A device for console tests: keys from a fixed queue; when they run out the
// program ends, as when a user leaves.

#include <deque>
#include <initializer_list>
#include <utility>

#include "console/screen.hpp"

namespace trident {

class KeyQueue : public Device {
 public:
  KeyQueue() = default;
  KeyQueue(std::initializer_list<Key> keys) : keys_(keys) {}

  void push(Key key) { keys_.push_back(std::move(key)); }

  Key poll_key(const Screen& /*screen*/) override {
    if (keys_.empty()) throw EndProgram{0};
    Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  Key wait_key(const Screen& screen) override {
    Key key;
    while (key.empty()) key = poll_key(screen);
    return key;
  }

 private:
  std::deque<Key> keys_;
};

}  // namespace trident
