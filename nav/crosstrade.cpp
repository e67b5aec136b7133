// The pair tests of x and X and the quantity tests behind them. They read only the database:
// PortType holds 'B' (the port buys) or 'S' (it sells) at each product index, and a trading port
// is one whose text begins with either letter.
#include <cstring>

#include "db/settings.h"
#include "db/state.h"
#include "nav/nav.h"
#include "nav/search.h"

namespace {

// The letter at product index i, or 0 past the end of the port's text.
char Letter(int Sector, int i) {
  const char* t = Sectors[Sector].PortType;
  return static_cast<int>(strnlen(t, 6)) > i ? t[i] : 0;
}

bool Trading(int Sector) {
  char c = Sectors[Sector].PortType[0];
  return c == 'B' || c == 'S';
}

bool WarpsTo(int From, int To) {
  for (int i = 0; i < MaxWarps; i++)
    if (Sectora[From].WarpTo[i] == To) return true;
  return false;
}

bool Begins(int Sector, const char* Text) {
  return strncmp(Sectors[Sector].PortType, Text, strlen(Text)) == 0;
}

// One port buys at i where the other sells.
bool Opposite(int S1, int S2, int i) {
  char a = Letter(S1, i), b = Letter(S2, i);
  return (a == 'B' && b == 'S') || (a == 'S' && b == 'B');
}

bool Positions(int S1, int S2, int From, const char* A, const char* B) {
  int n = static_cast<int>(strlen(A));
  auto is = [&](int s, const char* t) {
    for (int i = 0; i < n; i++)
      if (Letter(s, From + i) != t[i]) return false;
    return true;
  };
  return (is(S1, A) && is(S2, B)) || (is(S1, B) && is(S2, A));
}

// S1 buys one basic product and sells another that S2 sells and buys.
int ProductCross(int S1, int S2) {
  bool quantities = Command == 'x' || Command == 'X';
  int first = -1;
  for (int i = 0; i < 3; i++) {
    if (Letter(S1, i) == Letter(S2, i)) continue;
    if (quantities && !TestPercent1(S1, S2, i)) continue;
    if (first < 0)
      first = i;
    else if (Letter(S1, i) != Letter(S1, first))
      return 1;
  }
  return 0;
}

bool ClassM(int S1, int S2) {
  static const char* const kPairs[8][2] = {{"BBS", "SSB"}, {"BBS", "SBB"}, {"SBB", "BSS"},
                                           {"SBB", "BBS"}, {"BSS", "SSB"}, {"BSS", "SBB"},
                                           {"SSB", "BSS"}, {"SSB", "BBS"}};
  for (const auto& p : kPairs)
    if (strcmp(Sectors[S1].PortType, p[0]) == 0 && strcmp(Sectors[S2].PortType, p[1]) == 0)
      return true;
  return false;
}

// The pair test of type SubCommand; 0 when it fails.
int TypeTest(int S1, int S2) {
  const char* P1 = Sectors[S1].PortType;
  const char* P2 = Sectors[S2].PortType;
  switch (SubCommand) {
    case 'x':
      return ProductCross(S1, S2);
    case 'I':
      return Positions(S1, S2, 1, "BS", "SB") && TestPercent2(S1, S2, "NSS");
    case 'M':
      return ClassM(S1, S2) && TestPercent2(S1, S2, "SNS");
    case 'F':
      return Positions(S1, S2, 0, "BS", "SB") && TestPercent2(S1, S2, "SSN");
    case 's':
      return Opposite(S1, S2, 4) && TestPercent2(S1, S2, "NNNNS");
    case 'a':
      return Opposite(S1, S2, 3) && TestPercent2(S1, S2, "NNNS");
    case 'i':
      return Opposite(S1, S2, 2) && TestPercent2(S1, S2, "NNS");
    case 'f':
      return Opposite(S1, S2, 1) && TestPercent2(S1, S2, "NSN");
    case 'm':
      return Opposite(S1, S2, 0) && TestPercent2(S1, S2, "SNN");
    case 'b': {
      bool b1 = Begins(S1, "BBB"), b2 = Begins(S2, "BBB");
      if (b1 == b2) return 0;
      return TestPercent2(S1, S2, b1 ? P2 : P1);
    }
    case 'B':
      return ((Begins(S1, "BBB") && Begins(S2, "SSS")) ||
              (Begins(S1, "SSS") && Begins(S2, "BBB"))) &&
             TestPercent2(S1, S2, "NNS");
    case 'e':
      return ((Begins(S1, "SSS") && Letter(S2, 2) == 'B') ||
              (Letter(S1, 2) == 'B' && Begins(S2, "SSS"))) &&
             TestPercent2(S1, S2, "NNS");
    case 'S':
      return Letter(S1, 2) == 'B' && Letter(S2, 2) == 'B' && TestPercent2(S1, S2, "NNS");
    case 'R':
      return Letter(S1, 2) == 'S' && Letter(S2, 2) == 'S' && TestPercent2(S1, S2, "NNS");
    default:
      return 0;
  }
}

}  // namespace

int TestPercent1(int Sector1, int Sector2, int Index) {
  if (MinQuantity == 0) return 1;
  return Sectora[Sector1].Quantities[Index] >= MinQuantity &&
         Sectora[Sector2].Quantities[Index] >= MinQuantity;
}

int TestPercent2(int Sector1, int Sector2, const char* Type) {
  if (MinQuantity == 0) return 1;
  for (int i = 0; i < CurrTypes && i < MaxTypes && Type[i]; i++) {
    if (Type[i] == 'S' && !TestPercent1(Sector1, Sector2, i)) return 0;
  }
  return 1;
}

int CrossTrade(int Sector1, int Sector2) {
  if (!Trading(Sector1) || !Trading(Sector2)) return 0;
  if (!WarpsTo(Sector2, Sector1)) return 0;
  return ProductCross(Sector1, Sector2);
}

int CrossTradeX(int Level, int Sector2) {
  if (Depth < 1 || Level < Depth) return 0;
  int Sector1 = ListSector[Level - Depth];
  if (!Trading(Sector1) || !Trading(Sector2)) return 0;
  for (int j = Level; j > Level - Depth; j--)
    if (!WarpsTo(ListSector[j], ListSector[j - 1])) return 0;
  return TypeTest(Sector1, Sector2);
}

int PairTypeTest(int Sector1, int Sector2) {
  return TypeTest(Sector1, Sector2);
}
