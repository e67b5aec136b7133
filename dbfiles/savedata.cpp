// SaveData and SaveData1: the universe and the session written whole to PathName. The old
// file is replaced only once the new one is on the disk; a failure is reported, never hidden.
#include <cstring>
#include <string>

#include "comm/ansi.h"
#include "db/settings.h"
#include "dbfiles/datafile.h"
#include "gui/terminal.h"
#include "platform/diskfile.h"

// Writes the session out by gathering its globals into a DataHeader, serialising that with the
// sector arrays and notes, and passing the finished bytes to one atomic save. SaveData adds the
// on-screen notice and then calls SaveData1, which does the work and can be called directly. Both
// return 1 for success and 0 after a reported failure.
void DataHeaderFromSession(DataHeader* h) {
  *h = DataHeader();
  // The global Version may still hold the number of an older file that was loaded, so the constant
  // is used.
  h->Version = DataVersion;
  h->CurrSector = CurrSector;
  h->BBSTime = BBSTime;
  h->Sessions = Sessions;
  h->Credits = Credits;
  h->SubExploredOn = SubExploredOn;
  h->SaveBbsOtherOn = SaveBbsOtherOn;
  h->NumSectors = NumSectors;
  h->CurrTurns = CurrTurns;
  h->ScannerClass = ScannerClass;
  h->RunDay = RunDay;
  h->TurnBase = TurnBase;
  h->CurrTypes = CurrTypes;
  h->MinQuantity = MinQuantity;
  h->ShipClass = ShipClass;
  h->CurrTime = CurrTime;
  memcpy(h->CurrProduct, CurrProduct, sizeof h->CurrProduct);
  // Ends the text inside its ten bytes, so at most nine characters of a product name are kept.
  h->CurrProduct[sizeof h->CurrProduct - 1] = 0;
  h->CurrHolds = CurrHolds;
  h->ProbeOn = ProbeOn;
  h->TransWarpOn = TransWarpOn;
  h->HoloScanOn = HoloScanOn;
  h->DensityScanOn = DensityScanOn;
  h->LastProbedSector = LastProbedSector;
  h->CrtSpeed = CrtSpeed;
  h->DeployNumbFighters = DeployNumbFighters;
  h->DeployType = DeployType;
  h->DeployMode = DeployMode;
  h->BottomPanelShowing = BottomPanelShowing;
  h->Fighters = Fighters;
  h->Mines = Mines;
  h->Disruptors = Disruptors;
  h->Shields = Shields;
  h->Eprobes = Eprobes;
  h->Experience = Experience;
  h->Disposition = Disposition;
  h->CurrEnergy = CurrEnergy;
  h->IssueCommands = IssueCommands;
  h->HaltTurn = HaltTurn;
  h->HaltCycle = HaltCycle;
  h->GHopsOn = GHopsOn;
  h->ExploreScanningOn = ExploreScanningOn;
  h->DeployFighters = DeployFighters;
  h->TradeAlongOn = TradeAlongOn;
  h->DensityThreshold = DensityThreshold;
  h->EHoloStopOn = EHoloStopOn;
  h->GHoloScanOn = GHoloScanOn;
  h->AttackFighters = AttackFighters;
  memcpy(h->LaneList, LaneList, sizeof h->LaneList);
  for (int i = 0; i < MaxDevices; i++) h->Devices[i] = static_cast<uint8_t>(Devices[i]);
}

int SaveData() {
  // With SpaceOn set nothing is written, yet the caller gets the success value.
  if (SpaceOn) return 1;
  AnsiPrint("1;32m");
  Puts("\nDatabase being saved to disk file.  Please wait.\n");
  AnsiPrint("0m");
  return SaveData1();
}

int SaveData1() {
  // Before the ship's position is known this session, the last known one is stored.
  if (CurrSector == 0 || FinishSector != 0) CurrSector = FinishSector;
  // Any value other than 1 is stored as 0. This changes the session itself, and stays changed even
  // if the save fails.
  if (SubExploredOn != 1) SubExploredOn = 0;
  SaveBbsOtherOn = SaveCfgOtherOn;

  // Chosen in advance for the case where the condition below fails; a failing FileSaveAtomic gets
  // the same string to fill in.
  std::string reason = PathName[0] ? "no universe in memory" : "no data file chosen";
  if (PathName[0] && Sectors && Sectora && DataBaseNotes) {
    DataHeader h;
    DataHeaderFromSession(&h);
    std::string bytes;
    // The notes are passed as one run of 81-byte lines starting at the first.
    DataSerialise(h, Sectors, Sectora, DataBaseNotes[0], &bytes);
    if (FileSaveAtomic(PathName, bytes, &reason)) return 1;
  }
  AnsiPrint("1;31m");
  Printff("\nUnable to save data file %s: %s\n", PathName, reason.c_str());
  AnsiPrint("0m");
  return 0;
}
