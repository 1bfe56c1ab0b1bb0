// When a device may sleep until a key comes: only after a cycle that changed
// neither the picture nor the program's state.

#include "console/key_wait.hpp"

#include <gtest/gtest.h>

#include <string>

namespace trident {
namespace {

TEST(KeyWait, WaitsOnlyWhenNeitherPictureNorStateChanged) {
  KeyWait wait;
  // Without a state to compare, the cycles keep their pace.
  EXPECT_FALSE(wait.is_waiting_for_key(false));
  EXPECT_FALSE(wait.is_waiting_for_key(false));

  std::string state = "a";
  wait.attach_state_dump([&state] { return state; });
  EXPECT_FALSE(wait.is_waiting_for_key(false));  // the first still cycle has nothing to compare
  EXPECT_TRUE(wait.is_waiting_for_key(false));
  EXPECT_TRUE(wait.is_waiting_for_key(false));

  state = "b";  // time ran on without moving a pixel
  EXPECT_FALSE(wait.is_waiting_for_key(false));
  EXPECT_TRUE(wait.is_waiting_for_key(false));

  // A changed picture forgets the state: the next still cycle starts again.
  EXPECT_FALSE(wait.is_waiting_for_key(true));
  EXPECT_FALSE(wait.is_waiting_for_key(false));
  EXPECT_TRUE(wait.is_waiting_for_key(false));

  // So does a new state dump.
  wait.attach_state_dump([&state] { return state; });
  EXPECT_FALSE(wait.is_waiting_for_key(false));
  EXPECT_TRUE(wait.is_waiting_for_key(false));
}

}  // namespace
}  // namespace trident
