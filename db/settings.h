// Settings kept in files: the installation settings of the configuration file, the run time
// options and the data-file bookkeeping of each BBS. The file readers and writers live in
// dbfiles/; the values live here so that every layer can read them.
#pragma once
#include <cstdint>
#include "db/state.h"

// --- configuration file ------------------------------------------------------------------
extern int16_t AnsiOn, InstructionsOn, AutoSaveOn, Port, CrossDisplayOn;
extern int16_t EnterBaudOn, Irq, BugleNumber, BugleOn, CaptureOn, ClickOn, AdvancedOn;
extern uint16_t ScrollLength, CommLength;
extern int16_t SaveCfgOtherOn;
extern char SlashChar;
extern char FileNames[MaxDataFiles][64];
extern uint16_t BaudRates[MaxDataFiles];
extern char* ConfigNotes;  // 20 lines of 81
extern int16_t Version, Spare, ExampleFile;

// --- run time options --------------------------------------------------------------------
extern uint16_t MinQuantity;
extern int16_t HaltTurn, HaltCycle, DeployFighters, TradeAlongOn, DensityThreshold;
extern int16_t ExploreScanningOn, EHoloStopOn, GHoloScanOn, AttackFighters;
extern int16_t DeployNumbFighters, DeployMode, DeployType, IssueCommands, GHopsOn;
extern int16_t DebugOn, FlickerFreeOn;

// --- data file ---------------------------------------------------------------------------
extern int16_t SubExploredOn, SaveBbsOtherOn;
extern char PathName[16];
extern int16_t FileNum;
extern uint16_t Baud;
extern int16_t CrtSpeed, BottomPanelShowing;

void SettingsReset(bool setup_program);
