// What the searches share inside nav/: the keyboard poll of a running search, the status line,
// the depth marks and the result list.
#pragma once
#include <cstdint>

#include "db/state.h"
#include "nav/nav.h"

// Starts a search: the keyboard is read at once (a search whose levels are all skipped still
// looks once at its start, as its first step would); true when ESC was waiting, and NumFound is
// MaxFound then.
bool SearchKeysReset();
// Polls the keyboard every few hundred steps (a poll costs a system call, a step a few
// nanoseconds). The waiting keys are read; true when one was ESC. Other keys are lost.
bool SearchEscape();
// The steps the walks of this search have taken so far.
unsigned SearchSteps();
// The last poll, when the search is over: keys typed after the last periodic poll belong to
// the search too and must not reach the game. An ESC among them ends the search as an ESC
// during it does (NumFound = MaxFound); true then.
bool SearchKeysEnd();

// The entry of one step of a depth-first walk: false when the walk stops here (ESC ends the
// whole search: NumFound is set to MaxFound; a sector already reached at this depth or less is
// not entered again); otherwise the sector becomes step Level of ListSector.
// Inline: it runs at every step of every walk.
inline bool EnterStep(int Sector, int Level) {
  if (SearchEscape()) {
    NumFound = MaxFound;
    return false;
  }
  if (Sectors[Sector].Flag <= Level) return false;
  ListSector[Level] = static_cast<int16_t>(Sector);
  return true;
}

// The levels of the path search from Sector1, one fresh walk each, until a page is full or
// MaxLevel has been searched.
void SearchLevels(int Sector1);

// The deepest level any search goes to.
constexpr int kDeepestLevel = 24;
// Notes every sector's hop distance from Start and at which levels a shortest route through it
// meets a sector that passes Wanted (distance.cpp), up to the distance at which Enough have
// passed. OnTheWay: the sector lies at distance Level, and a shortest route through it meets such
// a sector at the level being searched. LevelWanted: such a sector lies at distance Level from
// Start.
void MeasureDistances(int Start, bool (*Wanted)(int Sector), int Enough);
// The same with one sector wanted, Target.
void MeasureDistances(int Start, int Target);
bool OnTheWay(int Sector, int Level);
bool LevelWanted(int Start, int Level);
// For f: hop distances to Dest, measured up to Level by MeasureDistancesToLevel; DistanceTo
// reads them (127: beyond reach or not measured yet).
void MeasureDistancesTo(int Dest);
void MeasureDistancesToLevel(int Level);
int DistanceTo(int Sector);
// For f: hops from Start, where an avoided sector may end a route but not lie on one.
void MeasureHops(int Start);
int HopsFrom(int Sector);
// For x: notes how far each sector is from a port with a partner among its warps; NearPair: from
// a sector at depth Level such a port lies within the levels left.
void MeasurePairReach();
bool NearPair(int Sector, int Level);
// For X: the same for a port that can be either end of a pair of type SubCommand, Depth apart.
void MeasurePairEndReach();
bool NearPairEnd(int Sector, int Level);
// For O: the same for a sector with a one-way warp out.
void MeasureOneWayReach();
bool NearOneWay(int Sector, int Level);
// The pair test of type SubCommand alone, the first port first (crosstrade.cpp).
int PairTypeTest(int Sector1, int Sector2);

// "Press ESC to abort search. Level " on the status line.
void SearchStatus();
// The level counter after it.
void ShowLevel(int Level);
// Flag = Value in every sector 1..NumSectors.
void SetAllFlags(int Value);
void SetAllCounters(int Value);
void ClearClickList();
// Records a sector shown in result column k on window line WinMin + Row.
void SetClick(int k, int Row, int Sector);
// The sector's port colour, written as an escape sequence when colours are on.
void PortColorPrint(int Sector);
// The third field of a listing: the percentage text unless blank, else the notation.
const char* NoteField(int Sector);
bool Blank3(const char* Text);

// The fields of the result lines, written at p as printf would write them, without its cost
// (a result line has several): a number right-aligned in width characters (%*d), and at most
// max characters of a text, right- or left-aligned in width (%*.*s, %-*.*s). Each returns the
// end of what it wrote; neither ends it with 0. A field wider than width is written whole.
char* PutNumber(char* p, long long value, int width);
char* PutText(char* p, const char* text, int width, int max, bool left = false);
