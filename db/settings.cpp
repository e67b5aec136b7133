// Storage and start values of the configuration settings, run time options and data-file globals.
#include "db/settings.h"

#include <cstring>

// Holds the settings as plain globals and gives them their start values in SettingsReset. Before
// that call they are all zero, even those that start otherwise, such as HaltCycle. The call has to
// precede the loading of a configuration or data file, because it overwrites whatever they brought
// in.
int16_t AnsiOn, InstructionsOn, AutoSaveOn, Port, CrossDisplayOn;
int16_t EnterBaudOn, Irq, BugleNumber, BugleOn, CaptureOn, ClickOn, AdvancedOn;
uint16_t ScrollLength, CommLength;
int16_t SaveCfgOtherOn;
char SlashChar;
char FileNames[MaxDataFiles][64];
uint16_t BaudRates[MaxDataFiles];
static char config_notes[20 * 81];
// A pointer, so sizeof gives the pointer's size; code that clears or walks the notes has to spell
// out 20 and 81.
char* ConfigNotes = config_notes;
int16_t Version, Spare, ExampleFile;

uint16_t MinQuantity;
int16_t HaltTurn, HaltCycle, DeployFighters, TradeAlongOn, DensityThreshold;
int16_t ExploreScanningOn, EHoloStopOn, GHoloScanOn, AttackFighters;
int16_t DeployNumbFighters, DeployMode, DeployType, IssueCommands, GHopsOn;
int16_t DebugOn, FlickerFreeOn;

int16_t SubExploredOn, SaveBbsOtherOn;
char PathName[16];
int16_t FileNum;
uint16_t Baud;
int16_t CrtSpeed, BottomPanelShowing;

// setup_program changes only AdvancedOn and SaveCfgOtherOn.
void SettingsReset(bool setup_program) {
  AnsiOn = 0;
  InstructionsOn = 1;
  AutoSaveOn = 1;
  Port = 1;
  CrossDisplayOn = 0;
  CFGTime = 0;
  EnterBaudOn = Irq = BugleNumber = 0;
  BugleOn = 1;
  CaptureOn = 0;
  ClickOn = 1;
  AdvancedOn = setup_program ? 1 : 0;
  ScrollLength = CommLength = 0;
  SaveCfgOtherOn = setup_program ? 3 : 0;
  SlashChar = '/';
  memset(FileNames, 0, sizeof FileNames);
  memset(BaudRates, 0, sizeof BaudRates);
  for (int l = 0; l < 20; l++) {
    memset(ConfigNotes + l * 81, ' ', 80);
    ConfigNotes[l * 81 + 80] = 0;
  }
  Version = Spare = ExampleFile = 0;

  MinQuantity = 0;
  HaltTurn = 0;
  HaltCycle = 999;
  DeployFighters = TradeAlongOn = DensityThreshold = 0;
  ExploreScanningOn = EHoloStopOn = GHoloScanOn = AttackFighters = 0;
  DeployNumbFighters = 1;
  DeployMode = DeployType = IssueCommands = GHopsOn = 0;
  DebugOn = 0;
  FlickerFreeOn = 1;

  SubExploredOn = SaveBbsOtherOn = 0;
  memset(PathName, 0, sizeof PathName);
  FileNum = 0;
  Baud = 0;
  CrtSpeed = BottomPanelShowing = 0;
}
