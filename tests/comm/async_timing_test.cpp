// The hundredths counter follows the platform clock, virtual time included.
#include <gtest/gtest.h>

#include <ctime>

#include "comm/async.h"
#include "platform/clock.h"

namespace {

// A fixed day, 9 September 2001, as tm counts years from 1900 and months from 0. The -1 lets
// mktime work out daylight saving.
time_t LocalTime(int hour, int min, int sec) {
  tm t{};
  t.tm_year = 101;
  t.tm_mon = 8;
  t.tm_mday = 9;
  t.tm_hour = hour;
  t.tm_min = min;
  t.tm_sec = sec;
  t.tm_isdst = -1;
  return mktime(&t);
}

class Hundredths : public ::testing::Test {
 protected:
  void TearDown() override { ClockUseVirtual(false); }
};

TEST_F(Hundredths, CountFromLocalMidnight) {
  ClockUseVirtual(true, LocalTime(12, 0, 0));
  EXPECT_EQ(GetSystemHundreths(), 12u * 3600 * 100);
  ClockAdvance(1234);
  // 1234 ms is 123 whole hundredths; the rest is dropped.
  EXPECT_EQ(GetSystemHundreths(), 12u * 3600 * 100 + 123);
}

TEST_F(Hundredths, DeltaIsTheLow16BitsOfTheDifference) {
  ClockUseVirtual(true, LocalTime(23, 59, 59));
  uint32_t start = GetSystemHundreths();
  ClockAdvance(500);
  EXPECT_EQ(DeltaTime(start), 50);
  ClockAdvance(600);  // past midnight the counter starts again
  EXPECT_EQ(GetSystemHundreths(), 10u);
  // start is 8639900, so the low 16 bits of 10 - start are 10862.
  EXPECT_EQ(DeltaTime(start), static_cast<uint16_t>(10u - start));
}

}  // namespace
