// Trigger actions that keep the screens' state: the holds' product, the planet number, the info
// command after leaving a star, and the detection cost.
#include <cstring>

#include "screen_test.h"

namespace {

using TriggerAction = ScreenTest;

// Colonists coming aboard name the product only if the holds were empty; with Min aboard, Min
// stays. A sale or the litter fine stores "Empty". "Fibers" must keep its own name and not match
// Firearms by its first letters.
TEST_F(TriggerAction, HoldsProductFromTheGamesWords) {
  struct {
    const char* before;
    const char* text;
    const char* after;
  } cases[] = {
      {"Empty", "The Colonists file aboard.\r\n", "Colonists"},
      {"Min", "The Colonists file aboard.\r\n", "Min"},
      {"Min", "Fined for being a Litter Bug!\r\n", "Empty"},
      {"Min", "Units of Ore, how many do you wish to Sell [10] ", "Empty"},
      {"Empty", "Units of Farming Prd.  How many do you wish to Buy [10] ", "Frm"},
      {"Empty", "Units of Fibers.  How many do you wish to Buy [10] ", "Fibers"},  // no Firearms
  };
  for (auto& c : cases) {
    strcpy(CurrProduct, c.before);
    Show(c.text);
    EXPECT_STREQ(CurrProduct, c.after) << c.text;
  }
}

TEST_F(TriggerAction, PlanetNumber) {
  Show("Planet  : <7> Terra\r\n");
  EXPECT_EQ(OnPlanetNumber, 7);
}

TEST_F(TriggerAction, LeavingStarAsksForTheInfoScreen) {
  struct {
    int16_t issue;
    const char* sent;
    bool reminder;
  } cases[] = {{0, "I", false}, {2, "I", false}, {3, "", true}};
  for (auto& c : cases) {
    clrscr();
    line->ClearSent();
    IssueCommands = c.issue;
    // Cleared for each case, because it must end up 1 even when only the reminder is shown.
    PressKeyOn = 0;
    Show("Leaving Star system...\r\nCommand");
    EXPECT_EQ(Sent(), c.sent) << c.issue;
    EXPECT_EQ(OnScreen("ZV I command needs issued."), c.reminder) << c.issue;
    EXPECT_EQ(PressKeyOn, 1);
  }
}

TEST_F(TriggerAction, DetectionsCostEnergyOnlyWhenANumberCame) {
  CurrEnergy = 1000;
  // The first line takes off 250, leaving 750. The second has no number and must not subtract the
  // earlier 250 again.
  Show("Detections: 250 units\r\nDetections: none\r\n");
  EXPECT_EQ(CurrEnergy, 750);
}

}  // namespace
