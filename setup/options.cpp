// GetOptions: the list of settings, changed by number until the player enters 0 or nothing.
// The numbers keep the gaps of earlier releases: 4, 7, 8, 9 and 13 have no option.
#include "setup/options.h"

#include <string>

#include "db/settings.h"
#include "platform/console.h"
#include "setup/questions.h"
#include "setup/setupio.h"

namespace Setup {

// Shows the current settings as a numbered list and lets the player change them one at a time.
// Each row of kOptions ties a number to a routine that prints the setting and one that asks for a
// new value, so ShowList and GetOptions both work from that table. The settings themselves are
// globals, and the list is redrawn from them after every answer.
const char* const CaptureText[3] = {"a capture file", "a single capture file",
                                    "multiple capture files"};

namespace {

const char* Do(int on) {
  return on ? "DO" : "DO NOT";
}

// The index is limited to 0-2, but Do sees the raw value: 0 gives "DO NOT create a capture file",
// 2 gives "DO create multiple capture files".
void ShowCapture() {
  const int k = CaptureOn >= 0 && CaptureOn <= 2 ? CaptureOn : 0;
  Printfs("%s create %s. ", Do(CaptureOn), CaptureText[k]);
}

void ShowIrq() {
  if (Irq == 0) {
    Print("Communications port uses default IRQ line.");
  } else {
    Printfs("Communications port uses IRQ line %d.", Irq);
  }
}

struct Option {
  int number;
  const char* lead;  // the number as the list shows it
  const char* colour;
  void (*show)();
  void (*ask)();
};

// Every lead but the first starts with a newline, which ends the row before it. Port counts from
// 0, so 0 is shown as COM1.
const Option kOptions[] = {
    {1, " 1   ", "1;36m", [] { Printfs("%s utilize ANSI color. ", Do(AnsiOn)); }, GetAsci},
    {2, "\n 2   ", "1;34m",
     [] {
       Printfs("%s sound the bugle calls.  ", Do(BugleOn));
       Printfs("%s make the click sound.", Do(ClickOn));
     },
     GetBugle},
    {3, "\n 3   ", "1;32m",
     [] { Printfs("%s display menu of commands when starting program.", Do(InstructionsOn)); },
     GetCmd},
    {5, "\n 5   ", "1;35m",
     [] { Printfs("%s display cross trading sectors for ALL commands.", Do(CrossDisplayOn)); },
     GetCross},
    {6, "\n 6   ", "1;33m",
     [] { Printfs("%s autosave data to disk file periodically.", Do(AutoSaveOn)); }, GetSave},
    {10, "\n 10  ", "1;35m", ShowCapture, GetCapture},
    {11, "\n 11  ", "1;33m",
     [] { Printfs("Make scroll back buffer %u bytes long.", ScrollLength); }, GetScrollLength},
    {12, "\n 12  ", "1;36m",
     [] { Printfs("Make communications buffer %u bytes long.", CommLength); }, GetCommLength},
    {14, "\n 14  ", "1;31m", [] { Printfs("Modem is connected to COM%d.", Port + 1); }, GetPort},
    {15, "\n 15  ", "1;35m", ShowIrq, GetIrq},
    {16, "\n 16  ", "1;34m",
     [] { Printfs("%s enter baud rate for each BBS (normally DO NOT).", Do(EnterBaudOn)); },
     GetEnterBaud},
};

const ScreenText kNumberingNote[] = {
    {1, "0;37m", "The options keep the numbers they had in earlier releases of Zorvane Helper."},
    {0, nullptr, "Some numbers are no longer used, so please do not be concerned about the"},
    {0, nullptr, "gaps in the numbering.  Enter the number of an option to change it, or"},
    {0, nullptr, "press Enter to go on to the data filenames."},
};

void ShowList() {
  clrscr();
  // Set again at every redraw, before Show runs.
  AdvancedOn = 1;
  Show(kNumberingNote);
  // The heading is on row 7 and the eleven options fill rows 9 to 19, clear of the prompt on row
  // 23.
  gotoxy(1, 7);
  AnsiPrint("1;33m");
  Print("Configuration Options:\n\n");
  for (const Option& o : kOptions) {
    AnsiPrint("1;37m");
    Print(o.lead);
    AnsiPrint(o.colour);
    o.show();
  }
}

}  // namespace

void GetOptions() {
  for (;;) {
    ShowList();
    gotoxy(1, 23);
    AnsiPrint("1;33m");
    Print("Enter number (1-16) of configuration option to change.  Press Enter when done.\n");
    AnsiPrint("1;37m");
    if (!GetInputLine(2)) Quit();
    const long n = InputValue();
    if (n == 0) return;
    // A number without a row, such as 4 or 17, matches nothing and the list is simply shown again.
    for (const Option& o : kOptions) {
      if (o.number == n) o.ask();
    }
  }
}

}  // namespace Setup
