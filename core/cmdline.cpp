// Reading a slash command and drawing the command prompt.
#include "core/cmdline.h"

#include <cstring>

#include "comm/ansi.h"
#include "comm/inputline.h"
#include "core/cmdsswitch.h"
#include "db/settings.h"
#include "gui/panels.h"
#include "gui/terminal.h"
#include "platform/console.h"
#include "screens/screens.h"

namespace {

// Clamps before narrowing to 16 bits: with 1000 sectors, a value of 70000 becomes 1000 instead of
// wrapping to 4464.
int16_t ReadNumber(char* end_key) {
  GetInputNumber(end_key);
  int n = InputNumberValue();
  return static_cast<int16_t>(n > NumSectors ? NumSectors : n);
}

void Echo(char c) {
  char s[2] = {c, 0};
  Printf(s);
}

}  // namespace

void CheckKey() {
  AnsiPrint("0m");
  Echo(SlashChar);
  memset(InputLine, 0, sizeof InputLine);
  DestSector = 0;
  CmdsType = 0;
  const int16_t current = CurrSector ? CurrSector : FinishSector;

  // One number fills both sectors; a comma replaces only the second. For d and f a lone number is
  // the destination: "90d" in sector 5 gives InputSector 5 and DestSector 90.
  InputSector = DestSector = ReadNumber(&Command);
  if (Command == ',') {
    Echo(',');
    DestSector = ReadNumber(&Command);
  } else if (Command == 'd' || Command == 'f') {
    InputSector = current;
  }
  if (InputSector == 0) {
    if (Command == 'a' && ContWarp != 0) {
      InputSector = LastSector;
    } else if (!strchr("EVIz", Command) || Command == 0) {
      InputSector = DestSector = current;
    }
  }
  if (InputSector != LastSector) ContWarp = 0;
  LastSector = InputSector;
  // Key 1 runs CancelSlash, which erases on this same line, so no newline may come first.
  if (Command != 1) {
    if (static_cast<unsigned char>(Command) >= ' ') Echo(Command);
    Puts("");
  }
  CmdsSwitch();
}

void CommandLine() {
  if (!CommandLineOff) {
    gotoxy(CrtStart, CrtMax);
    EraseEol();
    int s = InputSector ? InputSector : CurrSector ? CurrSector : FinishSector ? FinishSector : 1;
    PrintSector(s);
    gotoxy(CrtStart, CrtMax);
    AnsiPrint("1;33;40m");
    Printf("Command: ");
    if (GuiModeOn) ButtonsOff();
  }
  // The flag suppresses one drawing only.
  CommandLineOff = 0;
}
