// The game refuses in the middle of a routine (no port here, no such planet): one ESC ends the
// whole routine, and the key typed after it reaches the game at its prompt.
#include <cstring>

#include "auto/automation.h"
#include "auto_test.h"
#include "db/settings.h"
#include "db/state.h"
#include "platform/console.h"

namespace {

const char* refusal;  // the game's words the player answers with ESC and another key
int refusals_seen;
unsigned polls;

// Types ESC and Z once the refusal is on the screen; gives up (ESC) now and then otherwise,
// as a player would, so that a routine still waiting cannot hang the test.
bool PlayerAnswersTheRefusal() {
  if (!refusals_seen) {
    for (int y = 1; y <= ConsoleRows(); y++) {
      if (ConsoleRowText(y).find(refusal) == std::string::npos) continue;
      refusals_seen++;
      ConsolePushKeys("\x1bZ");
      return false;
    }
  }
  return ++polls % 5000 == 0;
}

bool TwoPlanets(const game::Universe& u, int s) {
  return u.Planets(s).size() == 2 && u.LandmarkAt(s) == game::kLandmarks;
}
bool NoPort(const game::Universe& u, int s) {
  return !u.PortAt(s) && u.LandmarkAt(s) == game::kLandmarks;
}

struct RefusalCase {
  const char* name;
  const char* refusal;
  bool (*home)(const game::Universe&, int);
  bool landed;          // the routine starts on a claimed planet
  const char* command;  // the slash command, with the answer to the routine's question
};

class Refusal : public AutoTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, OneEscEndsTheRoutine) {
  const RefusalCase& c = GetParam();
  game::SessionOptions o;
  o.start_sector = FindSector(c.home);
  ASSERT_NE(o.start_sector, 0);
  Connect(o);
  if (c.landed) {
    const game::PlanetState* p = Play().WorldNow().PlanetsIn(o.start_sector)[0];
    Type("L" + std::to_string(p->number) + "\r");
    Type(" ");
    Type("C");
  }
  strcpy(CurrProduct, "Empty");
  HaltCycle = 2;
  refusal = c.refusal;
  refusals_seen = 0;
  polls = 0;
  ConsoleSetExhaustedHook(PlayerAnswersTheRefusal);
  Type(c.command);
  ASSERT_EQ(refusals_seen, 1) << Said();
  EXPECT_EQ(Sent().back(), 'Z') << "the key after the ESC went to the game";
  EXPECT_EQ(GameTail(9), "Command? ");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    ::testing::Values(RefusalCase{"T without a port", "There is no outpost in this sector.", NoPort,
                                  false, "/T"},
                      RefusalCase{"h with no such planet", "There is no such planet here.",
                                  TwoPlanets, true, "/999h0"}),
    CaseName<RefusalCase>);

}  // namespace
