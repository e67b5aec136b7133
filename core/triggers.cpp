// The trigger table and its matcher. A mismatching character is looked at again as a possible
// first character, so "SSector   :" still completes. Every trigger advances on every character,
// and triggers completing on the same character act in table order.
#include "core/triggers.h"

#include <cstring>

#include "auto/automation.h"
#include "comm/stream.h"
#include "core/exitcode.h"
#include "db/settings.h"
#include "gui/panels.h"
#include "gui/terminal.h"
#include "screens/hooks.h"
#include "screens/screens.h"
#include "script/script.h"

// Watches the received characters for the texts that announce the game's screens and runs the
// action belonging to each. TriggersReset copies the texts into ScanString and builds the
// first-character masks, and until it has run nothing can match. TriggerStep then keeps each
// trigger's position in ScanIndex, with TriggerActiveMask marking the positions above 0. An action
// may itself wait for more text from the stream before it returns.
char ScanString[MaxScan][20];

namespace {

// The tests run in order: the wait, then the read, then the check that keeps CurrSector a valid
// index for the write.
void ClassLetter() {
  if (WaitFor("class (") && GetString(String) && ValidSector(CurrSector))
    Sectors[CurrSector].Notation[0] = String[0];
}

// Results 0, 1 and 2 of LookForMany mean that nothing is carried; after any other the product
// found by GetCurrProduct stays.
void UnitsOf() {
  GetCurrProduct();
  int found = LookForMany(5, HowManyList);
  if (found == 0 || found == 1 || found == 2) strcpy(CurrProduct, "Empty");
  RefreshReadouts();
}

void CommandPrompt() {
  ComputerOn = 0;
  SendSlashOn = 0;
  CommandFcn();
}

// PressKeyOn is set on both paths, so the next key prompt is answered by PressOn even outside the
// automatic modes.
void LeavingStar() {
  if (IssueCommands <= 2 && WaitFor("Command"))
    SendString("I");
  else
    Printf("\n\nZV I command needs issued.");
  PressKeyOn = 1;
}

// The energy drops only when a number was read; the gauges are redrawn either way.
void Detections() {
  if (GetLong(&TempLong)) CurrEnergy -= TempLong;
  RefreshGauges();
}

void ColonistsFile() {
  if (strcmp(CurrProduct, "Empty") == 0) strcpy(CurrProduct, "Colonists");
  RefreshReadouts();
}

void LitterBug() {
  strcpy(CurrProduct, "Empty");
  RefreshReadouts();
}

void AutoPilotPath() {
  if (GuiModeOn) AutoPilotFcn();
}

void TradeInfo() {
  if (ValidSector(CurrSector) && Sectors[CurrSector].PortType[0] != 'C')
    OutpostTradeFcn(CurrSector);
}

// An assignment, not just a switching on: with GuiModeOn at 0 it also clears a SilentIOn set
// earlier.
void Silent() { SilentIOn = GuiModeOn; }

void DroidDestroyed() {
  AutoLaunchOn = 0;
  if (WaitFor("Press")) SendString("!Q");
}

void DestroyFighters() {
  if (AutoGotoOn || AutoExploreOn) AttackFightersTime();
}

void PlanetNumber() { GetNumber(&OnPlanetNumber); }

void PressOn() {
  if (GuiModeOn || SilentIOn || PressKeyOn || AutoLaunchOn || AutoGotoOn || AutoExploreOn ||
      ScriptOn)
    SendString("!");
  PressKeyOn = 0;
}

void Selection() {
  if (AutoLaunchOn) SendString("Q");
}

// AutoLaunchOn decides whether "Q" is sent, so it is tested before the flags are cleared.
void Busted() {
  if (AutoLaunchOn) SendString("Q");
  AutoGotoOn = AutoExploreOn = AutoLaunchOn = 0;
}

struct Trigger {
  const char* text;
  TriggerAction action;
};

// A row's position is its bit in the masks and its row in ScanString, and rows completing together
// act from the top: for "Computer:>" ComputerOn is set before SendSlashOn is cleared. Only the
// first 19 characters of a text are matched.
Trigger kTriggers[] = {
    {"Sector   :", MoveFcn},
    {"Rank              :", InfoFcn},
    {"Returning to", ExitCode},
    {"Units of", UnitsOf},
    {"Command?", CommandPrompt},
    {"Outposts :", OutpostFcn},
    {"Sector(s) :", SectorsFcn},
    {"Location - Sector", GameStatusFcn},
    {"Planets  :", ClassLetter},
    {"back into orbit", [] { SilentIOn = 1; }},
    {"Leaving Star", LeavingStar},
    {" Energy  ", TildeFcn},
    {"Computer:>", [] { ComputerOn = 1; }},
    {"Detections:", Detections},
    {"Your Fighters", DeployedFcn},
    {"Mail System", [] { SendSlashOn = 1; }},
    {"Enter Public Ann", [] { SendSlashOn = 1; }},
    {"Enter Date", [] { SendSlashOn = 1; }},
    {"Computer:>", [] { SendSlashOn = 0; }},
    {"Colonists file", ColonistsFile},
    {"Litter Bug", LitterBug},
    {"(?=help) ", AutoFcn},
    {"Auto Pilot Path", AutoPilotPath},
    {"Avoided Sectors", AvoidedFcn},
    {"Outpost Trade Info", TradeInfo},
    {"Deployment Menu", Silent},
    {"damage points", Silent},
    {"Droid Destroyed", DroidDestroyed},
    {"Destroy the Fight", DestroyFighters},
    {"Planet  : <", PlanetNumber},
    {"<More>", PressOn},
    {"Press Key", PressOn},
    {"Selection", Selection},
    {"Alert", Silent},
    {"Your BUSTED", Busted},
    {"~ Energy ", TildeFcn},
};
constexpr int kTriggerCount = sizeof kTriggers / sizeof kTriggers[0];
static_assert(kTriggerCount < MaxScan, "the table ends with an empty entry");

}  // namespace

// Only triggers part-way through their text, or starting with c, can change on c; the rest stay
// at position 0. Visiting those part-way in ascending table order, and moving those that start
// with c one character in, gives the same result as stepping every trigger, at a fraction of the
// cost: only the visited ones can complete and act.
uint64_t TriggerFirstCharMask[256];
// One bit per trigger limits the table to 64 rows. The mask and ScanIndex have to change together.
uint64_t TriggerActiveMask;  // bit t set while ScanIndex[t] > 0

void TriggerStep(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  const uint64_t all = TriggerActiveMask | TriggerFirstCharMask[u];
  // A trigger not under way that starts with c is one character in, and no text is one
  // character long: no test per trigger, and nothing completes.
  const uint64_t fresh = TriggerFirstCharMask[u] & ~TriggerActiveMask;
  uint64_t candidates = TriggerActiveMask;
  while (candidates) {
    const int t = __builtin_ctzll(candidates);
    candidates &= candidates - 1;
    Scan = static_cast<int16_t>(t);
    if (c != ScanString[t][ScanIndex[t]]) {
      ScanIndex[t] = 0;
      if (c != ScanString[t][0]) {
        TriggerActiveMask &= ~(1ULL << t);
        continue;
      }
    }
    if (ScanString[t][++ScanIndex[t]] == 0) {
      kTriggers[t].action();
      ScanIndex[t] = 0;
      TriggerActiveMask &= ~(1ULL << t);
    } else {
      TriggerActiveMask |= 1ULL << t;
    }
  }
  for (uint64_t f = fresh; f; f &= f - 1) ScanIndex[__builtin_ctzll(f)] = 1;
  TriggerActiveMask |= fresh;
  if (all) Scan = static_cast<int16_t>(63 - __builtin_clzll(all));
}

// t is not checked and must be a row of the table. A swapped action outlives TriggersReset, which
// copies only the texts, so the caller has to put the old one back.
TriggerAction TriggerSwapAction(int t, TriggerAction action) {
  TriggerAction old = kTriggers[t].action;
  kTriggers[t].action = action;
  return old;
}

void TriggersReset() {
  ExitCodeHook = ExitCode;  // the screen handlers sit below the core that ends the program
  ScriptTriggerStep = TriggerMatch;
  memset(ScanString, 0, sizeof ScanString);
  for (int t = 0; t < kTriggerCount; t++) strncpy(ScanString[t], kTriggers[t].text, 19);
  memset(ScanIndex, 0, sizeof ScanIndex);
  Scan = 0;
  memset(TriggerFirstCharMask, 0, sizeof TriggerFirstCharMask);
  for (int t = 0; t < MaxScan && ScanString[t][0]; t++)
    TriggerFirstCharMask[static_cast<unsigned char>(ScanString[t][0])] |= 1ULL << t;
  TriggerActiveMask = 0;
}
