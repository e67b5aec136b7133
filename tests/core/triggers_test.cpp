// The trigger matcher and the actions of the trigger table.
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "comm/async.h"
#include "comm/stream.h"
#include "core/triggers.h"
#include "db/settings.h"
#include "db/state.h"
#include "support/harness.h"

namespace {

// One counter for each trigger index. They outlive a single test, so SetUp clears them.
int fired[MaxScan];
// The index is a template argument because an action takes no parameter that could tell it which
// counter is its own.
template <int T>
void Count() {
  fired[T]++;
}

class TriggerTest : public HelperTest {
 protected:
  void SetUp() override {
    HelperTest::SetUp();
    for (int& f : fired) f = 0;
  }
  // Goes straight to the matcher, one character at a time, without the stream and the main loop
  // that Feed and RunLoop use.
  void Match(const std::string& text) {
    for (char c : text) TriggerMatch(c);
  }
};

// The order completions happen in: (character index, trigger).
std::vector<std::pair<int, int>> completions;
int at;
template <int T>
void Complete() {
  completions.push_back({at, T});
}
template <int... T>
void SwapInRecorders(std::integer_sequence<int, T...>, int n, TriggerAction* old) {
  ((T < n ? (old[T] = TriggerSwapAction(T, Complete<T>), 0) : 0), ...);
}

// The matcher as written in the table's terms: every trigger steps on every character, in
// table order, a mismatch looks at the character again as a first one.
std::vector<std::pair<int, int>> PlainMatch(const std::string& text, int triggers) {
  std::vector<std::pair<int, int>> out;
  std::vector<int> index(triggers, 0);
  for (int i = 0; i < static_cast<int>(text.size()); i++) {
    for (int t = 0; t < triggers; t++) {
      if (text[i] != ScanString[t][index[t]]) {
        index[t] = 0;
        if (text[i] != ScanString[t][0]) continue;
      }
      if (ScanString[t][++index[t]] == 0) {
        out.push_back({i, t});
        index[t] = 0;
      }
    }
  }
  return out;
}

// Streams of the trigger texts cut, doubled and run into each other complete the same
// triggers at the same characters, in the same order, as the plain stepping of every trigger.
TEST_F(TriggerTest, TheMatcherCompletesWhatSteppingEveryTriggerCompletes) {
  int triggers = 0;
  while (triggers < MaxScan && ScanString[triggers][0]) triggers++;
  ASSERT_LE(triggers, 64);
  for (int t = 0; t < triggers; t++) EXPECT_GT(strlen(ScanString[t]), 1u) << ScanString[t];
  TriggerAction old[MaxScan];
  SwapInRecorders(std::make_integer_sequence<int, MaxScan>(), triggers, old);
  std::mt19937 random(7);
  for (int round = 0; round < 40; round++) {
    std::string text;
    while (text.size() < 4000) {
      const char* piece = ScanString[random() % triggers];
      const size_t n = strlen(piece);
      switch (random() % 4) {
        case 0:
          text += piece;
          break;
        case 1:
          text.append(piece, random() % n);
          break;  // cut short
        case 2:
          text.append(piece, 1 + random() % n).append(piece);
          break;  // restarted
        default:
          text += " SCE:<(~"[random() % 8];
          break;
      }
    }
    completions.clear();
    for (at = 0; at < static_cast<int>(text.size()); at++) TriggerMatch(text[at]);
    EXPECT_EQ(completions, PlainMatch(text, triggers)) << "round " << round;
    EXPECT_FALSE(completions.empty());
  }
  for (int t = 0; t < triggers; t++) TriggerSwapAction(t, old[t]);
}

TEST_F(TriggerTest, SectorLineSplitAcrossPollsCompletes) {
  // The action table is shared by the tests, so the replaced action is kept and put back at the
  // end.
  TriggerAction old = TriggerSwapAction(0, Count<0>);
  Feed("Sec");
  RunLoop();
  EXPECT_EQ(fired[0], 0);
  Feed("tor   : 12 ");
  RunLoop();
  EXPECT_EQ(fired[0], 1);
  TriggerSwapAction(0, old);
}

TEST_F(TriggerTest, ExtraCapitalSRestartsTheMatch) {
  TriggerAction old = TriggerSwapAction(0, Count<0>);
  // The second S breaks the match begun by the first and must itself count as a new beginning, or
  // the sector line would be lost.
  Match("SSector   :");
  EXPECT_EQ(fired[0], 1);
  Match("Sector  :");  // two blanks: no sector line
  EXPECT_EQ(fired[0], 1);
  TriggerSwapAction(0, old);
}

TEST_F(TriggerTest, ComputerPromptSetsAndClearsOnTheSameCharacter) {
  SendSlashOn = 1;
  ComputerOn = 0;
  Match("Computer:");
  EXPECT_EQ(ComputerOn, 0);
  EXPECT_EQ(SendSlashOn, 1);
  Match(">");
  EXPECT_EQ(ComputerOn, 1);
  EXPECT_EQ(SendSlashOn, 0);
}

TEST_F(TriggerTest, FlagTriggers) {
  struct Case {
    const char* text;
    int16_t* flag;
    int16_t before, after;
  } cases[] = {
      {"Mail System", &SendSlashOn, 0, 1}, {"Enter Public Ann", &SendSlashOn, 0, 1},
      {"Enter Date", &SendSlashOn, 0, 1},  {"back into orbit", &SilentIOn, 0, 1},
      {"Alert", &SilentIOn, 1, 0},  // text mode: SilentIOn follows GuiModeOn
      {"Command?", &ComputerOn, 1, 0},
  };
  for (const Case& c : cases) {
    *c.flag = c.before;
    Match(c.text);
    EXPECT_EQ(*c.flag, c.after) << c.text;
  }
}

TEST_F(TriggerTest, PlanetClassLetterBecomesTheNotation) {
  CurrSector = 7;
  Feed("Planets  : Terra, class (M) Industrial\r\n");
  RunLoop();
  EXPECT_EQ(std::string(Sectors[7].Notation), "M  ");
}

TEST_F(TriggerTest, MoreIsAnsweredOnlyWhileSomethingWaitsForIt) {
  Feed("<More>");
  RunLoop();
  EXPECT_EQ(Sent(), "");
  // PressKeyOn is good for one answer and is cleared by it. Sent() keeps growing, so the later
  // check expects both returns.
  PressKeyOn = 1;
  Feed("<More>");
  RunLoop();
  EXPECT_EQ(Sent(), "\r");
  EXPECT_EQ(PressKeyOn, 0);
  AutoGotoOn = 1;
  Feed("Press Key");
  RunLoop();
  EXPECT_EQ(Sent(), "\r\r");
}

TEST_F(TriggerTest, BustedStopsEveryAutomation) {
  AutoGotoOn = AutoExploreOn = AutoLaunchOn = 1;
  Feed("Your BUSTED!");
  RunLoop();
  EXPECT_EQ(Sent(), "Q");
  EXPECT_EQ(AutoGotoOn + AutoExploreOn + AutoLaunchOn, 0);
}

TEST_F(TriggerTest, UnitsOfLeavingHoldsEmpty) {
  // Selling, leaving, or a question the wait never reached: the holds count as empty.
  for (const char* question : {"wish to Sell [10] ", "to leave [10] ", ""}) {
    // Set again each round, or the Empty of the round before would pass for this one.
    strcpy(CurrProduct, "Ind");
    Feed(std::string("Units of Ore, how many do you ") + question);
    RunLoop();
    EXPECT_STREQ(CurrProduct, "Empty") << question;
  }
}

TEST_F(TriggerTest, DetectionsCostEnergy) {
  CurrEnergy = 5000;
  // The comma must not end the number: 5000 - 1250 = 3750, where reading only the 1 would leave
  // 4999.
  Feed("Detections: 1,250 units\r\n");
  RunLoop();
  EXPECT_EQ(CurrEnergy, 3750);
}

}  // namespace
