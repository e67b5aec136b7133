// The fixture's universe builder. A hook stands in for the test console's "nothing left to
// wait for": a search polls the keyboard, and would otherwise see an ESC at once.
#include "nav/nav_support.h"

#include <cstdio>
#include <cstring>

#include "nav/nav.h"
#include "db/state.h"
#include "platform/console.h"
#include "support/universe.h"

namespace {

// A wait with nothing to wait for gives up after this many polls rather than hang the test.

void Seen(int s) {
  if (strcmp(Sectors[s].PortType, "une") == 0) strcpy(Sectors[s].PortType, "emt");
  Sectors[s].Switch |= ExploredSw;
}

}  // namespace

void NavTest::SetUp() {
  HelperTest::SetUp();
  ConsoleSetExhaustedHook(GiveUpNowAndThen);
}

void NavTest::Universe(int n) {
  NumSectors = static_cast<int16_t>(n);
  AllocateMemory();
  DoInitOneWays = 1;
  for (int s = 0; s <= NumSectors; s++) {
    strcpy(Sectors[s].PortType, "une");
    strcpy(Sectors[s].Notation, "   ");
    strcpy(Sectors[s].Percentage, "   ");
  }
}

void NavTest::Link(int a, int b) {
  AddWarp(a, b);
  AddWarp(b, a);
}

void NavTest::OneWay(int a, int b) {
  AddWarp(a, b);
}

void NavTest::Explore(std::initializer_list<int> sectors) {
  for (int s : sectors) Seen(s);
}

void NavTest::Port(int s, const char* type, std::initializer_list<unsigned> stock) {
  snprintf(Sectors[s].PortType, sizeof Sectors[s].PortType, "%s", type);
  Seen(s);
  int i = 0;
  for (unsigned q : stock) Sectora[s].Quantities[i++] = static_cast<uint16_t>(q);
}

void NavTest::Slash(const std::string& keys) {
  Keys("/" + keys);
  RunLoop();
}

int NavTest::Click(int k, int r) {
  return ClickList[k][r];
}

std::string NavTest::Column(int k) {
  std::string out;
  for (int r = 0; r < MaxListRows && ClickList[k][r]; r++)
    out += (out.empty() ? "" : " ") + std::to_string(ClickList[k][r]);
  return out;
}

void NavTest::PlayAgainst(game::GameSession& g) {
  Feed(g.Start());
  line->SetResponder([&g](ScriptLine& l, uint8_t sent) {
    char c = static_cast<char>(sent);
    l.Feed(g.Input(&c, 1));
  });
}

bool NavTest::ScreenHas(const std::string& text) {
  for (int y = 1; y <= ConsoleRows(); y++)
    if (Row(y).find(text) != std::string::npos) return true;
  return false;
}
