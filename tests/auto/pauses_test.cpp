// The game's "Press Key" met inside one of the helper's own waits, where the main loop's trigger
// would have answered it: the helper answers it there too, so that the wait goes on.
#include <string>

#include "auto_test.h"
#include "db/settings.h"
#include "db/state.h"

namespace {

class PauseTest : public AutoTest {};

// The ship is in sector 1 while the data file says the last session ended in 107 (the practice
// game's save was deleted): the first info screen, which the helper itself asked for, pauses
// while the helper waits for the prompt before it asks about the mismatch.
TEST_F(PauseTest, TheFirstInfoScreenGoesOnWhileTheMismatchWaitsForThePrompt) {
  FinishSector = 107;
  KeyWhenShown("Do you want to exit the program now? (y/n)", "n");
  game::SessionOptions o;
  o.start_sector = 1;
  Connect(o);
  const std::string& out = peer->Output();
  const size_t pause = out.find("Press Key");
  ASSERT_NE(pause, std::string::npos);
  std::string enters;
  for (size_t i = 0; i < peer->Typed().size(); i++)
    if (peer->TypedAt()[i] > pause && peer->Typed()[i] == '\r') enters += "Enter ";
  EXPECT_EQ(enters, "Enter Enter ") << "the pause answered at once, then the answer's Enter\n"
                                    << Said();
  EXPECT_TRUE(Shows("Current sector 1 does not agree with sector 107")) << Screen();
  EXPECT_EQ(FinishSector, 0);
  EXPECT_EQ(GameTail(9), "Command? ");
}

}  // namespace
