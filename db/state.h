// The universe and the session: sector records, their flag bits, the product and vocabulary
// tables, and every process-global of the session. One universe, one ship, one session.
//
// Invariants: Sectors and Sectora hold NumSectors + 1 records once AllocateMemory has run;
// record 0 is never a sector. A WarpTo list ends at its first non-positive entry or after
// MaxWarps entries; negative entries are one-way markers.
#pragma once
#include <cstdint>

constexpr int MaxWarps = 7;
constexpr int MaxTypes = 6;
constexpr int MaxDevices = 8;
constexpr int LinesPerPage = 20;
constexpr int MaxInputLine = 64;
constexpr int MaxDataFiles = 30;
constexpr int CharWidth = 8;
constexpr int MaxGraphArray = 500;
constexpr int MaxScan = 40;

struct SECTORS {
  char PortType[7];
  char Notation[4];
  char Percentage[4];
  int8_t Flag;
  uint8_t Switch;
  uint8_t Switch2;
  int8_t Counter;
  int16_t RobDay;
  uint16_t Fighters;
};

struct SECTORA {
  uint16_t Quantities[MaxTypes];
  int16_t WarpTo[MaxWarps];
};

struct PRODUCT {
  char Name[12];
  char CurrName[4];
  char PlanetCmd[2];
  char Letter[2];
  uint16_t Quantity;
};

// Switch
enum : uint8_t {
  ExploredSw = 0x01,
  BustedSw = 0x02,
  UnAccessSw = 0x04,
  MergedSw = 0x08,
  AvoidedSw = 0x10,
  LaneSw = 0x20,
  AccessedSw = 0x40,
  DrainedSw = 0x80,
};
// Switch2
enum : uint8_t {
  ThousandSw = 0x01,
  MillionSw = 0x02,
  SearchedSw = 0x04,
  SafeSw = 0x08,
  VisitedSw = 0x10,
  PrintedSw = 0x20,
  ProcessedSw = 0x40,
  OfflineSw = 0x80,
};

// --- universe -----------------------------------------------------------------------------
extern SECTORS* Sectors;
extern SECTORA* Sectora;
extern int16_t NumSectors;
extern int16_t NumNoteLines;
extern char (*DataBaseNotes)[81];
extern int16_t* GraphArray;

// --- tables -------------------------------------------------------------------------------
extern PRODUCT Product[MaxTypes];
extern const char PortClass[20][4];
extern const char* const PortColor[20];
extern const int GPortColor[20];
extern const char ShipNames[26][20];
extern const int16_t ShipTurns[26];
extern const int32_t ShipEnergy[26];
extern const char ProductList[8][20];
extern const char HoldsList[9][20];
extern const char DevicesList[10][20];
extern const char DevicesNames[8][14];
extern const char HowManyList[6][20];
extern const char DensityList[8][20];
extern const char AnsiMenu[7][6];
extern const char FighterScale[4];
extern const char TypeLetter[7];
extern const int TypeColors[6];
extern int16_t LaneList[6];

// --- position and navigation ---------------------------------------------------------------
extern int16_t CurrSector, PrevSector, FinishSector;
extern int16_t DestSector, FinalSector, InputSector, LastSector;
extern int16_t GoToSector, GoToSectors[36], GoToIndex;
extern int16_t QuashSector, TradeSector, ScanFromSector, LastProbedSector;
extern int16_t UnexploredCount;
extern int16_t TempWarpTo[MaxWarps];
extern int16_t DoInitOneWays;  // some warp list changed: the one-way markers must be rebuilt

// --- ship and player -------------------------------------------------------------------------
extern int32_t Experience, Disposition, Credits, Fighters;
extern int16_t Mines, Disruptors, Shields, Eprobes, ScannerClass, CurrTurns;
extern int32_t CurrEnergy;
extern int16_t CurrTime, MaxTime, MaxTurns;
extern int16_t ShipClass, TurnBase;
extern int16_t CurrHolds, CurrEmpty;
extern char CurrProduct[10], OldProduct[10], Holds[10];
extern int16_t ProductIndex;
extern int16_t Devices[MaxDevices];
extern int16_t TransWarpOn, HoloScanOn, ProbeOn, DensityScanOn;
extern int16_t CurrTypes;
extern int16_t OnPlanetNumber;

// --- automation and dialogue ------------------------------------------------------------------
extern int16_t AutoGotoOn, AutoExploreOn, AutoLaunchOn, HoloScanActiveOn;
extern int16_t SpaceOn, ComputerOn, SendSlashOn, SilentIOn, PressKeyOn, ICmdSent;
extern int16_t ContWarp, SaveCount;
// The last port line of the current sector gave a trade remark.
extern int16_t TradePortOn;

// --- stream and keyboard ----------------------------------------------------------------------
extern char ModemData;
extern int KbData;
extern char Command, PreCommand, SubCommand;
extern int16_t Depth;  // route steps back to the first port of a pair (1 = adjacent)
extern int16_t Scan, ScanIndex[MaxScan], MoreIndex;
extern char InputLine[MaxInputLine];

// --- statistics and dates ---------------------------------------------------------------------
extern int32_t BBSTime, CFGTime, Sessions;
extern int16_t RunDay;
extern int32_t Time;  // when the last sector line was handled

// Work variables that one routine leaves for another.
extern char String[64];
extern int16_t Sector;
extern int32_t TempLong;

// Sizes the universe from NumSectors; ends the program when memory runs out.
void AllocateMemory();
void FreeMemory();
void ClearFlag();
// Warp i of sector s, or 0 past the end of its list.
inline int16_t WarpOf(int s, int i) {
  if (i >= MaxWarps) return 0;
  int16_t w = Sectora[s].WarpTo[i];
  return w > 0 ? w : 0;
}
inline bool ValidSector(int s) { return s >= 1 && s <= NumSectors; }

// Back to the start values (tests start clean).
void StateReset();
