/*
 * Compares the state texts of successive cycles that left the picture alone; the first such cycle
 * only records its text, so the second is the earliest reported as waiting.
 */
#include "console/key_wait.hpp"

#include <utility>

namespace trident {

void KeyWait::attach_state_dump(std::function<std::string()> dump) {
  state_dump_ = std::move(dump);
  last_state_.reset();
}

bool KeyWait::is_waiting_for_key(bool picture_changed) {
  if (picture_changed || !state_dump_) {
    last_state_.reset();
    return false;
  }
  std::string state = state_dump_();
  const bool state_same = last_state_.has_value() && *last_state_ == state;
  last_state_ = std::move(state);
  return state_same;
}

}  // namespace trident
