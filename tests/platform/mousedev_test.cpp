// The pointing device behind the mouse driver calls.
#include <gtest/gtest.h>

#include "platform/mousedev.h"

namespace {

// The mouse device keeps one process-wide state: position, range, held buttons, releases per
// button, a show counter and a pending warp. Events and moves change it, and queries read it, some
// of them using up what they return. The fixture resets it before each test, but the reset leaves
// the presence flag alone.
class MouseDevTest : public ::testing::Test {
 protected:
  void SetUp() override { MouseDevReset(); }
};

TEST_F(MouseDevTest, CountsReleasesPerButtonUntilQueried) {
  MouseDevEvent(0, true, 8, 16);
  EXPECT_EQ(MouseDevHeld(), 1);
  MouseDevEvent(1, true, 8, 16);
  // Button 0 is bit 1 and button 1 is bit 2, so both together give 3; after button 0 goes up, 2
  // remains.
  EXPECT_EQ(MouseDevHeld(), 3);
  MouseDevEvent(0, false, 24, 32);
  MouseDevEvent(0, true, 40, 48);
  MouseDevEvent(0, false, 56, 64);
  EXPECT_EQ(MouseDevHeld(), 2);

  int x = 0, y = 0;
  EXPECT_EQ(MouseDevReleased(0, &x, &y), 2);
  EXPECT_EQ(x, 56);  // the last release
  EXPECT_EQ(y, 64);
  EXPECT_EQ(MouseDevReleased(0, &x, &y), 0);  // the query reset the count
  EXPECT_EQ(x, 56);                           // the position stays
  EXPECT_EQ(MouseDevReleased(1, &x, &y), 0);  // still held

  MouseDevEvent(1, false, 100, 10);
  EXPECT_EQ(MouseDevReleased(1, &x, &y), 1);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(MouseDevHeld(), 0);
  MouseDevPos(&x, &y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 10);

  MouseDevEvent(2, false, 1, 1);  // a middle button: moves the pointer only
  EXPECT_EQ(MouseDevReleased(2, &x, &y), 0);
  EXPECT_EQ(MouseDevHeld(), 0);
}

TEST_F(MouseDevTest, ShowCounterStopsAtOneAndHideNests) {
  EXPECT_EQ(MouseDevShown(), 0);  // a reset hides the pointer
  const struct {
    bool show;
    int shown;
  } steps[] = {{true, 1}, {true, 1}, {false, 0}, {false, -1}, {true, 0}, {true, 1}};
  // Shows do not pile up past 1, but hides do count: from 1, two hides reach -1, and it then takes
  // two shows to get back to 1.
  for (const auto& s : steps) {
    s.show ? MouseDevShow() : MouseDevHide();
    EXPECT_EQ(MouseDevShown(), s.shown);
  }
}

TEST_F(MouseDevTest, RangeClampsPositionMovesAndEvents) {
  MouseDevMove(600, 400);
  // The limits are put in order, giving x 100..200 and y 50..60, and the present position is
  // pulled in at once: 600,400 becomes 200,60 without another move.
  MouseDevRange(200, 100, 50, 60);  // given the wrong way round
  int x, y;
  MouseDevPos(&x, &y);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 60);
  MouseDevMove(0, 0);
  MouseDevPos(&x, &y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
  MouseDevEvent(0, true, 999, 999);
  MouseDevEvent(0, false, 999, 999);
  EXPECT_EQ(MouseDevReleased(0, &x, &y), 1);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 60);
}

TEST_F(MouseDevTest, ARangeSetIsHeldUntilFreedAndHidesLeaveAMark) {
  EXPECT_FALSE(MouseDevRangeOf(nullptr, nullptr, nullptr, nullptr));
  MouseDevRange(10, 20, 30, 40);
  int r[4];
  EXPECT_TRUE(MouseDevRangeOf(&r[0], &r[1], &r[2], &r[3]));
  EXPECT_EQ(r[0] + r[1] + r[2] + r[3], 10 + 20 + 30 + 40);
  MouseDevFreeRange();
  EXPECT_FALSE(MouseDevRangeOf(&r[0], &r[1], &r[2], &r[3]));
  EXPECT_EQ(r[1], 639);
  EXPECT_EQ(r[3], 479);
  // The low-water mark of the show counter tells a hide undone by a show.
  MouseDevShow();
  EXPECT_EQ(MouseDevLowestShown(), 0);  // from the reset
  EXPECT_EQ(MouseDevLowestShown(), 1);
  MouseDevHide();
  MouseDevHide();
  MouseDevShow();
  MouseDevShow();
  EXPECT_EQ(MouseDevShown(), 1);
  EXPECT_EQ(MouseDevLowestShown(), -1);
}

TEST_F(MouseDevTest, ResetForgetsStateButNotPresence) {
  MouseDevSetPresent(true);
  MouseDevEvent(0, true, 8, 8);
  MouseDevEvent(1, false, 8, 8);
  MouseDevShow();
  MouseDevRange(0, 10, 0, 10);
  MouseDevReset();
  EXPECT_TRUE(MouseDevPresent());
  EXPECT_EQ(MouseDevHeld(), 0);
  EXPECT_EQ(MouseDevReleased(1, nullptr, nullptr), 0);
  EXPECT_EQ(MouseDevShown(), 0);
  // If the old range of 0..10 were still in force, this move would end at 10,10.
  MouseDevMove(639, 479);  // the full range again
  int x, y;
  MouseDevPos(&x, &y);
  EXPECT_EQ(x, 639);
  EXPECT_EQ(y, 479);
  // As the reset keeps presence, the test has to switch it off itself or later tests would see a
  // mouse.
  MouseDevSetPresent(false);
  EXPECT_FALSE(MouseDevPresent());
}

TEST_F(MouseDevTest, AMoveByTheProgramIsKeptForTheSourceOnceAndMotionIsNot) {
  int x, y;
  MouseDevMove(30, 40);  // the pointer's own motion: nothing to make
  EXPECT_FALSE(MouseDevTakeWarp(&x, &y));
  MouseDevRange(0, 600, 0, 400);
  // This warp is never taken: the next one replaces it, so its 999, beyond the range's 400, must
  // not show in the result.
  MouseDevWarp(576, 999);
  MouseDevWarp(576, 210);  // the last move counts
  EXPECT_TRUE(MouseDevTakeWarp(&x, &y));
  EXPECT_EQ(x, 576);
  EXPECT_EQ(y, 210);
  EXPECT_FALSE(MouseDevTakeWarp(&x, &y)) << "taken once";
  MouseDevWarp(700, 500);
  EXPECT_TRUE(MouseDevTakeWarp(&x, &y));
  EXPECT_EQ(x, 600) << "inside the range";
  EXPECT_EQ(y, 400);
  MouseDevWarp(1, 1);
  MouseDevReset();
  // The reset drops the warp still waiting from the line before.
  EXPECT_FALSE(MouseDevTakeWarp(nullptr, nullptr));
}

}  // namespace
