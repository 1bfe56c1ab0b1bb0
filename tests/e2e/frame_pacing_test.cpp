// The frame deadlines of the window.

#include "console/window/frame_pacing.hpp"

#include <gtest/gtest.h>

namespace trident {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

FrameClock::time_point at(microseconds since_start) {
  return FrameClock::time_point(since_start);
}

TEST(FramePeriodTest, FollowsTheRefreshRate) {
  EXPECT_EQ(frame_period(60), nanoseconds(16666666));
  EXPECT_EQ(frame_period(144), nanoseconds(6944444));
  EXPECT_EQ(frame_period(50), milliseconds(20));
}

TEST(FramePeriodTest, IsSixtyHertzWhereTheDisplayReportsNoRate) {
  EXPECT_EQ(frame_period(0), frame_period(60));
  EXPECT_EQ(frame_period(-1), frame_period(60));
}

struct DeadlineCase {
  const char* name;
  microseconds deadline;
  microseconds now;
  microseconds next;
};

// A period of 16 ms.
const DeadlineCase deadline_cases[] = {
    {"OnTimeStaysOnTheGrid", microseconds(16000), microseconds(16000), microseconds(32000)},
    {"SlightlyLateStaysOnTheGrid", microseconds(16000), microseconds(17500), microseconds(32000)},
    {"AlmostAFrameLateStaysOnTheGrid", microseconds(16000), microseconds(31999),
     microseconds(32000)},
    {"AFrameLateIsReanchored", microseconds(16000), microseconds(32000), microseconds(48000)},
    {"ManyFramesLateIsReanchored", microseconds(16000), microseconds(1000000),
     microseconds(1016000)},
    {"NoDeadlineYetStartsFromNow", microseconds(0), microseconds(5000000), microseconds(5016000)},
};

class NextDeadlineTest : public testing::TestWithParam<DeadlineCase> {};

TEST_P(NextDeadlineTest, MovesForward) {
  const DeadlineCase& c = GetParam();
  EXPECT_EQ(next_frame_deadline(at(c.deadline), at(c.now), milliseconds(16)), at(c.next));
}

INSTANTIATE_TEST_SUITE_P(Deadlines, NextDeadlineTest, testing::ValuesIn(deadline_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A run of cycles, each reaching its deadline late by some amount: the next
// deadline is always ahead of the cycle, and at most one period ahead, so the
// frames after a slow cycle come neither in a burst nor later than needed.
TEST(FrameDeadlineTest, StaysWithinOnePeriodAheadOfALateCycle) {
  const milliseconds period(16);
  FrameClock::time_point deadline = at(microseconds(16000));
  const microseconds latenesses[] = {microseconds(100),    microseconds(15900), microseconds(0),
                                     microseconds(160000), microseconds(16000), microseconds(1)};
  for (const microseconds lateness : latenesses) {
    const FrameClock::time_point arrival = deadline + lateness;
    deadline = next_frame_deadline(deadline, arrival, period);
    EXPECT_GT(deadline, arrival);
    EXPECT_LE(deadline, arrival + period);
  }
}

}  // namespace
}  // namespace trident
