// A wait inside a routine that meets the game's command prompt before its text: which prompts
// count (one that answers what the routine typed, seen whole) and which do not (one already
// there, half of one, one outside a routine), what the helper says, and that nothing more is
// read or typed until the routine has returned.
#include <optional>
#include <string>

#include "comm/ansi.h"
#include "gui/terminal.h"
#include "comm/refusal.h"
#include "comm/stream.h"
#include "db/state.h"
#include "support/harness.h"

namespace {

const char kPrompt[] = "\r\n[ Energy  5000 Turns 0 Time 60 ] (?=help) \r\nCommand? ";

class RefusalWatch : public HelperTest {
 protected:
  // The game answers the routine's "L" with `answer`.
  void Answer(const std::string& answer) {
    line->SetResponder([answer](ScriptLine& l, uint8_t c) {
      if (c == 'L') l.Feed(answer);
    });
  }
  bool Quoted(const std::string& words) {
    const std::string quote = "The game refused: \"" + words + "\"";
    for (int y = 1; y <= 25; y++)
      if (Row(y).find(quote) != std::string::npos) return true;
    return false;
  }
};

TEST_F(RefusalWatch, OnlyAPromptThatAnswersTheRoutineEndsItsWait) {
  const struct Case {
    const char* name;
    bool routine;        // inside a routine's scope
    const char* before;  // already received when the routine types
    std::string answer;
    int result;  // of the wait for "Select Site"
    bool refused;
  } cases[] = {
      {"the prompt comes instead", true, "",
       "L\r\n\r\nYou have NO turns left.\r\n" + std::string(kPrompt), 0, true},
      {"a prompt already there", true, kPrompt, "L\r\nSelect Site ? ", 1, false},
      {"the end of a prompt already on its way", true, "", "\r\nCommand? L\r\nSelect Site ? ", 1,
       false},
      {"outside a routine", false, "", "L\r\nYou have NO turns left." + std::string(kPrompt), 0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(c.answer);
    Feed(c.before);
    int result;
    bool refused;
    {
      std::optional<RoutineScope> scope;
      if (c.routine) scope.emplace();
      line->ClearSent();
      SendString("L");
      result = WaitFor("Select Site");
      refused = RefusedOn != 0;
      if (refused) {
        char text[64];
        EXPECT_EQ(GetStringEOL(text), 0) << "every reader fails at once";
        SendString("Q!");
        EXPECT_EQ(Sent(), "L") << "nothing typed after the refusal";
        EXPECT_EQ(EscMsg(1000, "stop."), 1);
      }
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(Quoted("You have NO turns left."), c.refused);
    EXPECT_EQ(RefusedOn, 0) << "over with the routine";
    while (AsyncReceive(&ModemData) || line->Pending()) {
    }
    ClearScreen();
  }
}

// The awaited text may be the prompt itself: it comes before the prompt is whole.
TEST_F(RefusalWatch, AWaitForThePromptIsNoRefusal) {
  RoutineScope routine;
  Answer("L\r\nLifting off.\r\n" + std::string(kPrompt));
  SendString("L");
  EXPECT_EQ(WaitFor("Command"), 1);
  EXPECT_EQ(RefusedOn, 0);
}

// A refusal the routine knows by name: the rest of the game's line is read and quoted, without
// what the game took back with a backspace.
TEST_F(RefusalWatch, ARefusalByNameQuotesTheWholeLine) {
  RoutineScope routine;
  Answer("L\r\n[ Energy 10 Turns 3 Time 60 ]\r\nX\bInsufficient Energy to lift off.\r\nEnter ? ");
  SendString("L");
  EXPECT_EQ(LookFor("Command", "Insufficient Energy"), 0);
  SayRefusal();
  EXPECT_TRUE(Quoted("Insufficient Energy to lift off.")) << Row(24) << Row(23);
  EXPECT_EQ(RefusedOn, 0) << "the routine itself ends";
}

// "Press Key" inside a wait is answered only where the main loop's trigger would answer it.
TEST_F(RefusalWatch, PressKeyInsideAWaitIsAnsweredWhenTheHelperAskedForIt) {
  for (int asked : {1, 0}) {
    PressKeyOn = static_cast<int16_t>(asked);
    line->ClearSent();
    Feed("Credits : 25,000\r\nPress Key\r\nCommand?");
    EXPECT_EQ(WaitFor("Command?"), 1);
    EXPECT_EQ(Sent(), asked ? "\r" : "") << asked;
    EXPECT_EQ(PressKeyOn, 0);
  }
}

}  // namespace
