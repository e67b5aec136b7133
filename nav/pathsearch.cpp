// The path search behind u, O, x, X, i, p and "&": iterative deepening over the known warps,
// nearest results first, each shown in a result column with its route.
//
// Each level runs a fresh depth-first walk that goes exactly SearchLevel warps deep. Flag holds
// the depth mark of the walk (99 unreached, else the depth the sector was expanded at plus 1);
// PrintedSw marks a sector already reported in this run; an avoided sector is never entered.
// A sector is expanded again when the walk meets it at a smaller depth. Meeting it again at the
// same depth walks the same subtree once more and repeats the same tests, which only X with a
// pair more than one step back can tell apart (its test looks further back on the route), so the
// other commands skip it. u, i and p, whose tests look at the sector alone, moreover enter a
// sector only at its hop distance (distance.cpp), and only where a shortest route through it
// meets a sector that passes the test at the level searched. x, X and O skip a sector from which
// nothing they look for lies within the levels left, once their walks have grown long enough for
// measuring that to pay.
//
// O leaves no depth marks, so its walk from a sector with some levels left depends on nothing but
// the sector, the levels left and the PrintedSw marks. Once made, such a walk has marked every
// sector it can report, and those marks only grow: made again, it would find nothing new. It is
// remembered and not made again in the rest of the run.
#include <cstring>
#include <vector>

#include "comm/ansi.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "nav/nav.h"
#include "nav/search.h"
#include "platform/console.h"
#include "screens/screens.h"

namespace {

bool reach_known;              // x, X, O: their reach bound is measured (distance.cpp)
std::vector<uint32_t> walked;  // O: bit L set once the walk from the sector with L levels left
                               // has been made

bool FrontierTest(int Sector, int Level) {
  int P = ListSector[Level - 1];
  switch (Command) {
    case 'u':
      return !(Sectors[Sector].Switch & ExploredSw);
    case 'x':
      return CrossTrade(P, Sector);
    case 'X':
      return CrossTradeX(Level, Sector);
    case 'O':
      return CheckOneWay(P, Sector);
    case 'p':
      return CompareType(Sector);
    case 'i':
      return Sectors[Sector].Counter != 0;
    default:
      return false;
  }
}

// The first line of the quantity block below the routes, or WinMax + 1 when there is none.
int BlockTop() {
  if (Command == 'p') return WinMax - CurrTypes;
  if (Command == 'x' || Command == 'X') return WinMax - 2 * (CurrTypes + 1) + 1;
  return WinMax + 1;
}

void PortBlock(int Sector, int Line, int k, int x) {
  gotoxy(x, Line);
  AnsiPrint("0;37m");
  Printff("%4d", Sector);
  SetClick(k, Line - WinMin, Sector);
  EraseEol();
  int types = CurrTypes < MaxTypes ? CurrTypes : MaxTypes;
  for (int i = 0; i < types; i++) {
    gotoxy(x, Line + 1 + i);
    AnsiPrint("0;32m");
    Printff("  %c:", Product[i].Letter[0]);
    AnsiPrint(AnsiMenu[i + 1]);
    Printff("%5u", static_cast<unsigned>(Sectora[Sector].Quantities[i]));
    EraseEol();
  }
}

void RouteSummary(int Sector, int Level, int Q, int k, int x) {
  int P = ListSector[Level - 1];
  for (int r = 1; r <= Q; r++) {
    gotoxy(x, WinMin + r - 1);
    switch (r) {
      case 1:
        AnsiPrint("1;37m");
        Printff("%5d", Level - 1);
        EraseEol();
        break;
      case 2:
        AnsiPrint("0;37m");
        Printf(" hops to");
        EraseEol();
        break;
      case 3:
        DisplaySector(P);
        SetClick(k, 2, P);
        break;
      case 4:
        DisplaySector(Sector);
        SetClick(k, 3, Sector);
        break;
      default:
        EraseEol();
    }
  }
}

void ShowResult(int Sector, int Level) {
  int k = NumFound % MaxCol;
  int x = WinStart + k * ColWidth;
  ArrayIndex = static_cast<int16_t>(k + 1);
  GraphArray[ArrayIndex] = static_cast<int16_t>(Sector);
  ArrayIndex++;
  int Q = BlockTop();
  if (Level + WinMin - 1 < Q) {
    for (int r = 1; r <= Level; r++) {
      gotoxy(x, WinMin + r - 1);
      DisplaySector(ListSector[r]);
      SetClick(k, r - 1, ListSector[r]);
    }
  } else {
    RouteSummary(Sector, Level, Q, k, x);
  }
  if (Command == 'x' || Command == 'X') {
    int first = Command == 'x' ? ListSector[Level - 1] : ListSector[Level - Depth];
    PortBlock(first, Q, k, x);
    PortBlock(Sector, Q + CurrTypes + 1, k, x);
  } else if (Command == 'p') {
    PortBlock(Sector, Q, k, x);
  }
}

// The test of u, i and p, which reads the sector alone.
bool SectorPasses(int Sector) {
  return FrontierTest(Sector, 1);
}

// Re-entering at an equal depth matters only when the test reads the route beyond its last step.
bool RouteDependent() {
  return Command == 'X' && Depth > 1;
}
// The test reads the sector alone.
bool SectorTest() {
  return Command == 'u' || Command == 'i' || Command == 'p';
}

}  // namespace

void SearchStatus() {
  gotoxy(CrtStart, CrtMax);
  AnsiPrint("0;37m");
  Printf("Press ESC to abort search. Level ");
}

void ShowLevel(int Level) {
  gotoxy(CrtStart + 33, CrtMax);
  AnsiPrint("0;37m");
  Printff("%2d", Level);
}

void PortColorPrint(int Sector) {
  char seq[16] = "\x1b[";
  strncat(seq, PortColor[SelectColor(Sector)], sizeof seq - 3);
  Printf(seq);
}

void DisplaySector(int Sector) {
  const SECTORS& s = Sectors[Sector];
  char text[64];
  if (AnsiOn) PortColorPrint(Sector);
  char* p = PutNumber(text, Sector, 4);
  *p++ = ' ';
  p = PutText(p, s.PortType, 0, 6);
  *p++ = ' ';
  if (AnsiOn) {
    memcpy(p, "\x1b[1;36m", 7);
    p += 7;
  }
  p = PutText(p, NoteField(Sector), 3, 3);
  memcpy(p, "  ", 3);  // with its end
  Printf(text);
}

void NoInfoMsg() {
  if (NumFound != 0) return;
  Puts("");
  gotoxy(CrtStart, CrtMax - 1);
  AnsiPrint("1;35m");
  Printf("Insufficient information.");
}

void MinMaxMsg() {
  if (MinQuantity == 0) return;
  Puts("");
  gotoxy(CrtStart, CrtMax - 1);
  AnsiPrint("0;37m");
  Printf("Minimum quantity set.");
}

namespace {

// The walk can still find something through the sector, entered at Level (distance.cpp).
bool WorthEntering(int Sector, int Level) {
  switch (Command) {
    case 'u':
    case 'i':
    case 'p':
      return OnTheWay(Sector, Level);
    case 'x':
      return !reach_known || Level == SearchLevel || NearPair(Sector, Level);
    case 'X':
      return !reach_known || NearPairEnd(Sector, Level);
    case 'O':
      return !reach_known || Level == SearchLevel || NearOneWay(Sector, Level);
    default:
      return true;
  }
}

}  // namespace

void Recursive(int Sector, int Level) {
  if (!EnterStep(Sector, Level)) return;
  SECTORS& s = Sectors[Sector];
  if (Level == SearchLevel) {
    if (s.Switch2 & PrintedSw) return;
    if (!FrontierTest(Sector, Level)) return;
    ShowResult(Sector, Level);
    s.Switch2 |= PrintedSw;
    NumFound++;
    return;
  }
  int NextLevel = Level + 1;
  bool oneway = Command == 'O';
  uint32_t left = 1u << (SearchLevel - Level);
  if (oneway && (walked[Sector] & left)) return;
  if (!oneway) s.Flag = static_cast<int8_t>(NextLevel);
  // A sector's Flag is at most its expansion depth + 1, or 99; see the file comment.
  int bound = RouteDependent() ? NextLevel : NextLevel + 1;
  const int16_t* warps = Sectora[Sector].WarpTo;
  for (int i = 0; i < MaxWarps && NumFound < MaxFound; i++) {
    int next = warps[i];
    if (next <= 0 || next > NumSectors) break;
    const SECTORS& n = Sectors[next];
    if (n.Flag <= bound || (n.Switch & AvoidedSw)) continue;
    if (!WorthEntering(next, NextLevel)) continue;
    Recursive(next, NextLevel);
  }
  if (oneway) walked[Sector] |= left;
}

void PreRecursive(int Sector1) {
  ClearWin();
  if (Command == '&') {
    Command = PreCommand;
    Sector1 = PreSector;
    memcpy(InputLine, PrevPort, sizeof PrevPort);
    MaxFound = static_cast<int16_t>(LastFound + MaxCol);
  } else {
    PreCommand = Command;
    PreSector = static_cast<int16_t>(Sector1);
    MaxFound = static_cast<int16_t>(MaxCol);
  }
  if (Sector1 < 0 || Sector1 > NumSectors) Sector1 = 0;  // record 0 has no warps
  if (Command == 'i' && IsolatedCount < MaxFound) MaxFound = IsolatedCount;
  if (Command == 'O') InitOneWays();
  if (Command == 'x' || Command == 'X') MinMaxMsg();
  SearchStatus();
  PrintSector(Sector1);
  ClearFlag();
  NumFound = 0;
  SearchLevel = 0;
  InIndex = 0;
  LastFound = MaxFound;
  MaxLevel = static_cast<int16_t>(WinMax - WinMin + 1);
  GraphArray[0] = CurrSector;
  ClearClickList();
  ListOn = 1;
  SearchLevels(Sector1);
  NoInfoMsg();
}

namespace {

// x, X and O measure their reach bound only once their walks have cost about as much, so that a
// search that ends near its start stays cheap.
void MeasureReach() {
  if (Command == 'x') MeasurePairReach();
  if (Command == 'X') MeasurePairEndReach();
  if (Command == 'O') MeasureOneWayReach();
  reach_known = true;
}

}  // namespace

void SearchLevels(int Sector1) {
  SearchKeysReset();
  bool sector_test = SectorTest();
  if (sector_test) MeasureDistances(Sector1, SectorPasses, MaxFound);
  bool reach = Command == 'x' || Command == 'X' || Command == 'O';
  reach_known = false;
  if (Command == 'O') walked.assign(NumSectors + 1, 0);
  int shown = 0;
  bool marks_set = false;
  do {
    SearchLevel++;
    // A level with nothing to find at its distance finds nothing.
    if (sector_test && !LevelWanted(Sector1, SearchLevel)) continue;
    ShowLevel(SearchLevel);
    shown = SearchLevel;
    if (reach && !reach_known && SearchSteps() > static_cast<unsigned>(NumSectors)) MeasureReach();
    // O leaves no depth marks: they stay as the first level set them.
    if (Command != 'O' || !marks_set) SetAllFlags(99);
    marks_set = true;
    Recursive(Sector1, 0);
  } while (NumFound < MaxFound && SearchLevel < MaxLevel);
  if (shown != SearchLevel) ShowLevel(SearchLevel);
  SearchKeysEnd();
}

int ListFind(int x, int y) {
  if (x < WinLeft || x > WinRight || y < WinTop || y > WinBottom) return 0;
  for (int k = 0; k < MaxCol && k < MaxListCols; k++) {
    for (int r = 0; r < WinMax && r < MaxListRows; r++) {
      if (WinLeft + (k + 1) * ColWidth * 8 > x && (r + WinMin) * 16 > y) return ClickList[k][r];
    }
  }
  return 0;
}
