// LoadData: the data file at PathName into the universe and the session. What a file stores is
// taken as it is, except: ExploredSw is derived from the port text (unless SubExploredOn), a
// port text "999" becomes "C09", and Switch2 keeps only its low four bits.
#include <cstring>
#include <string>

#include "db/settings.h"
#include "dbfiles/datafile.h"
#include "dbfiles/fatal.h"
#include "gui/terminal.h"
#include "platform/diskfile.h"

namespace {

// Brings the data file into memory in two stages: the whole file is read and parsed into a
// DataImage, and only a parse that succeeds is copied into the session's globals. A missing file
// is reported to the caller, while an unreadable or refused one ends the program with a message
// and a key press. The header is taken first because the copying of sectors relies on NumSectors
// and SubExploredOn, and the arrays are allocated between the two.
[[noreturn]] void DataFatal(int code, const std::string& message) {
  Printf(message.c_str());
  ExitAfterKey(code, message);
}

// No case needs a break, since DataFatal never returns.
[[noreturn]] void Refuse(const DataError& err) {
  const std::string path = PathName;
  switch (err.fault) {
    case DataFault::NotZvh:
      DataFatal(1, "\nData file is not a Zorvane Helper file.  Press any key to exit.\n");
    case DataFault::Newer:
      DataFatal(1, "\nData file has been converted to newer release. Press any key to exit.\n");
    case DataFault::Older:
      DataFatal(1, "\nData file " + path + " is of version " + std::to_string(err.version) +
                       ", older than this release reads (" + std::to_string(DataOldestVersion) +
                       ").  Press any key to exit.\n");
    case DataFault::BadWarp:
      // A bad warp leaves with exit code 3, where the other faults use 1.
      DataFatal(3, "Bad warp to number " + std::to_string(err.warp) + " for sector " +
                       std::to_string(err.sector) + ".  Press any key to exit program.");
    default:
      DataFatal(1,
                "\nData file " + path + " is damaged: " + err.what + ".  Press any key to exit.\n");
  }
}

void TakeHeader(const DataHeader& h) {
  Version = h.Version;
  FinishSector = h.CurrSector;
  BBSTime = h.BBSTime;
  Sessions = h.Sessions;
  Credits = h.Credits;
  SubExploredOn = h.SubExploredOn;
  SaveBbsOtherOn = h.SaveBbsOtherOn;
  NumSectors = h.NumSectors;
  CurrTurns = h.CurrTurns;
  ScannerClass = h.ScannerClass;
  RunDay = h.RunDay;
  TurnBase = h.TurnBase;
  CurrTypes = h.CurrTypes;
  MinQuantity = h.MinQuantity;
  ShipClass = h.ShipClass;
  CurrTime = h.CurrTime;
  memcpy(CurrProduct, h.CurrProduct, sizeof CurrProduct);
  CurrHolds = h.CurrHolds;
  ProbeOn = h.ProbeOn;
  TransWarpOn = h.TransWarpOn;
  HoloScanOn = h.HoloScanOn;
  DensityScanOn = h.DensityScanOn;
  LastProbedSector = h.LastProbedSector;
  // The speed button's range: each step is 25 ms of pause per scroll of the strip.
  CrtSpeed = h.CrtSpeed >= 0 ? h.CrtSpeed : 0;
  DeployNumbFighters = h.DeployNumbFighters;
  DeployType = h.DeployType;
  DeployMode = h.DeployMode;
  // It indexes the three bottom-panel buttons; anything else falls back to the holds panel.
  BottomPanelShowing =
      h.BottomPanelShowing >= 0 && h.BottomPanelShowing <= 2 ? h.BottomPanelShowing : 0;
  Fighters = h.Fighters;
  Mines = h.Mines;
  Disruptors = h.Disruptors;
  Shields = h.Shields;
  Eprobes = h.Eprobes;
  Experience = h.Experience;
  Disposition = h.Disposition;
  IssueCommands = h.IssueCommands;
  HaltTurn = h.HaltTurn;
  HaltCycle = h.HaltCycle;
  GHopsOn = h.GHopsOn;
  ExploreScanningOn = h.ExploreScanningOn;
  DeployFighters = h.DeployFighters;
  TradeAlongOn = h.TradeAlongOn;
  DensityThreshold = h.DensityThreshold;
  EHoloStopOn = h.EHoloStopOn;
  GHoloScanOn = h.GHoloScanOn;
  AttackFighters = h.AttackFighters;
  // What an older file does not hold stays as it was.
  if (h.Version >= 42) CurrEnergy = h.CurrEnergy;
  const int lanes = h.Version >= 40 ? 6 : 4;
  for (int i = 0; i < lanes; i++) LaneList[i] = h.LaneList[i];
  if (h.Version >= 43) {
    for (int i = 0; i < MaxDevices; i++) Devices[i] = h.Devices[i];
  }
}

// The records as read, but for the derived marks.
void TakeSectors() {
  for (int s = 1; s <= NumSectors; s++) {
    SECTORS& r = Sectors[s];
    r.Flag = 0;
    r.Counter = 0;
    // A text equals "une" when its first four bytes do, the end included (inline, unlike strcmp).
    if (SubExploredOn == 0 && memcmp(r.PortType, "une", 4) != 0) r.Switch |= ExploredSw;
    if (memcmp(r.PortType, "999", 4) == 0) memcpy(r.PortType, "C09", 4);
    r.Switch2 &= 0x0F;
  }
}

}  // namespace

int LoadData() {
  std::string bytes, reason;
  switch (FileReadAll(PathName, DataMaxBytes, &bytes, &reason)) {
    case FileReadResult::Missing:
      return 0;
    case FileReadResult::Failed:
      DataFatal(1, std::string("\nData file ") + PathName + " cannot be read: " + reason +
                       ".  Press any key to exit.\n");
    case FileReadResult::Ok:
      break;
  }
  // The records go straight into the universe's arrays: a second copy of 32767 sectors would
  // cost as much as reading them.
  const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
  DataImage img;
  DataError err;
  if (!DataParse(data, bytes.size(), &img, &err, DataStop::Header)) Refuse(err);
  TakeHeader(img.h);
  AllocateMemory();
  if (!DataParseRecords(data, bytes.size(), img.h, img.records_at, Sectors, Sectora,
                        DataBaseNotes[0], &err)) {
    // Nothing half read may be saved over the file on the way out.
    FreeMemory();
    Refuse(err);
  }
  TakeSectors();
  return 1;
}
