#pragma once
// Tells, cycle by cycle, when the program is waiting for a key, so that a
// device can sleep until one comes instead of running the same cycle again.

#include <functional>
#include <optional>
#include <string>

namespace trident {

class KeyWait {
 public:
  // The program's state as text, compared from one cycle to the next; a new
  // one forgets the state seen before.
  void attach_state_dump(std::function<std::string()> dump);

  // The program is waiting for a key when a cycle has changed neither the
  // picture nor the state: the cycles that follow would be the same until a
  // key comes. Without the state to compare (a slow moon may move no pixel
  // for many cycles while its time runs on), the cycles keep their pace.
  bool is_waiting_for_key(bool picture_changed);

 private:
  std::function<std::string()> state_dump_;
  std::optional<std::string> last_state_;  // at the last cycle that changed no pixel
};

}  // namespace trident
