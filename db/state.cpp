// Storage and start values of the session globals, and the universe's allocation.
#include "db/state.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/console.h"
#include "platform/process.h"

// Storage for the session's globals, with four heap arrays behind some of the pointers. NumSectors
// has to be set before AllocateMemory, which drops the old arrays, sizes new ones from it and
// fills them with empty records and blank notes. ClearFlag then works on those records. StateReset
// drops the arrays again and returns the scalars to their start values, so AllocateMemory must run
// before the next access to a sector.
SECTORS* Sectors = nullptr;
SECTORA* Sectora = nullptr;
int16_t NumSectors = 1000;
int16_t NumNoteLines = 20;
char (*DataBaseNotes)[81] = nullptr;
int16_t* GraphArray = nullptr;
int16_t LaneList[6];

int16_t CurrSector, PrevSector, FinishSector;
int16_t DestSector, FinalSector, InputSector, LastSector;
int16_t GoToSector, GoToSectors[36], GoToIndex;
int16_t QuashSector, TradeSector, ScanFromSector, LastProbedSector;
int16_t UnexploredCount;
int16_t TempWarpTo[MaxWarps];
int16_t DoInitOneWays = 1;

int32_t Experience, Disposition, Credits, Fighters;
int16_t Mines, Disruptors, Shields, Eprobes, ScannerClass, CurrTurns;
int32_t CurrEnergy;
int16_t CurrTime, MaxTime, MaxTurns;
int16_t ShipClass, TurnBase;
int16_t CurrHolds, CurrEmpty;
char CurrProduct[10], OldProduct[10], Holds[10];
int16_t ProductIndex;
int16_t Devices[MaxDevices];
int16_t TransWarpOn, HoloScanOn, ProbeOn, DensityScanOn;
int16_t CurrTypes;
int16_t OnPlanetNumber;

int16_t AutoGotoOn, AutoExploreOn, AutoLaunchOn, HoloScanActiveOn;
int16_t SpaceOn, ComputerOn, SendSlashOn, SilentIOn, PressKeyOn, ICmdSent;
int16_t ContWarp, SaveCount;
int16_t TradePortOn;

char ModemData;
int KbData;
char Command, PreCommand, SubCommand;
int16_t Depth;
int16_t Scan, ScanIndex[MaxScan], MoreIndex;
char InputLine[MaxInputLine];

int32_t BBSTime, CFGTime, Sessions;
int16_t RunDay;
int32_t Time;

char String[64];
int16_t Sector;
int32_t TempLong;

// Deleting a null pointer does nothing, so this may run before the first allocation or twice in a
// row; the nulls set at the end are what allow the second run.
void FreeMemory() {
  delete[] Sectors;
  delete[] Sectora;
  delete[] DataBaseNotes;
  delete[] GraphArray;
  Sectors = nullptr;
  Sectora = nullptr;
  DataBaseNotes = nullptr;
  GraphArray = nullptr;
}

void AllocateMemory() {
  FreeMemory();
  // Integer division counts whole thousands: 999 sectors give 20 lines, 2500 give 2 * 20 + 20 =
  // 60.
  NumNoteLines = NumSectors / 1000 * 20 + 20;
  // One record more than there are sectors, so that a sector number is its own index; a negative
  // NumSectors still yields one record.
  const size_t n = static_cast<size_t>(NumSectors > 0 ? NumSectors : 0) + 1;
  // With nothrow a failed allocation leaves null instead of throwing, which the joint test below
  // needs to reach its message.
  Sectors = new (std::nothrow) SECTORS[n];
  Sectora = new (std::nothrow) SECTORA[n];
  DataBaseNotes = new (std::nothrow) char[NumNoteLines][81];
  GraphArray = new (std::nothrow) int16_t[MaxGraphArray + 1];
  if (!Sectors || !Sectora || !DataBaseNotes || !GraphArray) {
    char text[120];
    snprintf(text, sizeof text,
             "\r\nInsufficient memory for sector data using a %d sector universe\r\n", NumSectors);
    ConsolePuts(text);
    ConsolePuts("Press any key to exit.\r\n");
    getch();
    ProcessExit(1);
  }
  for (int l = 0; l < NumNoteLines; l++) {
    memset(DataBaseNotes[l], ' ', 80);
    DataBaseNotes[l][80] = 0;
  }
  // A zero in WarpTo[0] ends the warp list, so a cleared sector starts without warps.
  memset(Sectors, 0, n * sizeof(SECTORS));
  memset(Sectora, 0, n * sizeof(SECTORA));
  memset(GraphArray, 0, (MaxGraphArray + 1) * sizeof(int16_t));
}

// Needs allocated arrays, as the loop visits record 0 even when NumSectors is 0. Of Switch2 only
// PrintedSw is cleared; the other seven bits stay.
void ClearFlag() {
  for (int s = 0; s <= NumSectors; s++) {
    Sectors[s].Flag = 0;
    Sectors[s].Switch2 &= ~PrintedSw;
  }
}

void StateReset() {
  FreeMemory();
  NumSectors = 1000;
  NumNoteLines = 20;
  memset(LaneList, 0, sizeof LaneList);
  CurrSector = PrevSector = FinishSector = 0;
  DestSector = FinalSector = InputSector = LastSector = 0;
  GoToSector = GoToIndex = 0;
  memset(GoToSectors, 0, sizeof GoToSectors);
  QuashSector = TradeSector = ScanFromSector = LastProbedSector = 0;
  UnexploredCount = 0;
  memset(TempWarpTo, 0, sizeof TempWarpTo);
  DoInitOneWays = 1;
  Experience = Disposition = Credits = Fighters = 0;
  Mines = Disruptors = Shields = Eprobes = ScannerClass = CurrTurns = 0;
  CurrEnergy = 0;
  CurrTime = MaxTime = MaxTurns = 0;
  ShipClass = 0;
  // Not the zero that static storage gives it before the first reset; CurrProduct, ProductIndex
  // and CurrTypes below also get start values other than zero here.
  TurnBase = 100;
  CurrHolds = CurrEmpty = 0;
  strcpy(CurrProduct, "unknown");
  OldProduct[0] = 0;
  Holds[0] = 0;
  ProductIndex = -1;
  memset(Devices, 0, sizeof Devices);
  TransWarpOn = HoloScanOn = ProbeOn = DensityScanOn = 0;
  CurrTypes = 3;
  OnPlanetNumber = 0;
  AutoGotoOn = AutoExploreOn = AutoLaunchOn = HoloScanActiveOn = 0;
  SpaceOn = ComputerOn = SendSlashOn = SilentIOn = PressKeyOn = ICmdSent = 0;
  ContWarp = SaveCount = 0;
  TradePortOn = 0;
  ModemData = 0;
  KbData = 0;
  Command = PreCommand = SubCommand = 0;
  Depth = 0;
  Scan = MoreIndex = 0;
  memset(ScanIndex, 0, sizeof ScanIndex);
  memset(InputLine, 0, sizeof InputLine);
  BBSTime = CFGTime = Sessions = 0;
  RunDay = 0;
  Time = 0;
  memset(String, 0, sizeof String);
  Sector = 0;
  TempLong = 0;
  for (auto& p : Product) p.Quantity = 0;
}
