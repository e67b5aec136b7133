// The three marking dialogs (the number 0 before E, A or S): inaccessible, avoided and safe.
// One entry sets a sector's mark (a number), clears it (a negative number), clears it
// everywhere ("-0"), or lists the marked sectors ("L"). The marks are bits of the sector
// records, saved with the data file.
#include <cstring>

#include "comm/ansi.h"
#include "comm/inputline.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "menus/menus.h"
#include "platform/console.h"

namespace {

// Runs one dialog for three kinds of mark, each described by a constant MarkDialog that says which
// byte and bit of a sector record to change and what to print. Run prompts until the entry is
// usable, then hands it to List or Apply. The entry stays in the shared InputLine, which Apply
// reads again after Run has taken its number, so nothing may overwrite it in between.
struct MarkDialog {
  uint8_t SECTORS::*field;  // Switch or Switch2
  // A mask, not a bit number: it is or-ed in to mark and its complement and-ed in to clear.
  uint8_t bit;
  void (*instructions)();
  const char* heading;
  bool mark_unseen;   // "0" marks every never-seen sector
  bool clear_direct;  // clears the text screen itself rather than through the terminal
};

void Line(const char* colour, const char* text) {
  AnsiPrint(colour);
  Puts(text);
}

void UnaccessableText() {
  Line("1;35m", "\n\nEnter:  sector number to be marked as inaccessible for the /E routines or ");
  Line("1;33m", "       -sector number to mark a sector as accessable or ");
  Line("1;32m", "        0  to mark all remaining unexplored sectors as inaccessible or ");
  Line("1;36m", "       -0  to mark all sectors as accessable or");
  Line("1;31m", "        L  to get a list of sectors marked as inaccessible. ");
}

void AvoidedText() {
  Line("1;35m", "\n\nEnter:  sector number to be marked as avoided or ");
  Line("1;33m", "       -sector number to mark a sector as accessable or ");
  Line("1;36m", "       -0  to mark all sectors as accessable or");
  Line("1;31m", "        L  to get a list of sectors marked as avoided. ");
}

const MarkDialog Inaccessible = {&SECTORS::Switch,
                                 UnAccessSw,
                                 UnaccessableText,
                                 "The following sectors are marked as inaccessible for the /E "
                                 "routines:\n",
                                 true,
                                 true};
// Shares the Switch byte with Inaccessible, so the two are told apart by their bit alone. A plain
// "0" changes nothing here, because mark_unseen is false.
const MarkDialog Avoided = {&SECTORS::Switch,
                            AvoidedSw,
                            AvoidedText,
                            "The following sectors are marked as avoided:\n",
                            false,
                            false};
const MarkDialog Safe = {&SECTORS::Switch2,
                         SafeSw,
                         [] { MarkMessage("safe"); },
                         "The following sectors are marked as safe:\n",
                         false,
                         false};

void Clear(const MarkDialog& d) {
  if (d.clear_direct)
    clrscr();
  else
    ClearScreen();
}

// Each number takes eight columns, so ten fill an 80-column row without any line breaks being
// printed.
void List(const MarkDialog& d) {
  Clear(d);
  gotoxy(1, 1);
  AnsiPrint("1;37m");
  Printf(d.heading);
  AnsiPrint("1;36m");
  for (int s = 1; s <= NumSectors; s++)
    if (Sectors[s].*d.field & d.bit) Printff("%8d", s);
}

// Uses v as an index unchecked, so the caller must keep it within -NumSectors to NumSectors: 120
// marks sector 120 and -120 clears it.
void Apply(const MarkDialog& d, int v) {
  if (v > 0) {
    Sectors[v].*d.field |= d.bit;
  } else if (v < 0) {
    // Only this dialog's bit is cleared; the other marks kept in the same byte survive.
    Sectors[-v].*d.field &= static_cast<uint8_t>(~d.bit);
  } else if (strcmp(InputLine, "-0") == 0) {
    // "0" and "-0" are the same number, so only the typed text can tell marking the unseen sectors
    // from clearing them all.
    for (int s = 1; s <= NumSectors; s++) Sectors[s].*d.field &= static_cast<uint8_t>(~d.bit);
  } else if (d.mark_unseen && strcmp(InputLine, "0") == 0) {
    for (int s = 1; s <= NumSectors; s++)
      if (strcmp(Sectors[s].PortType, "une") == 0) Sectors[s].*d.field |= d.bit;
  }
}

// A number out of range brings the prompt back. When GetInputLine returns false the dialog closes
// with no mark changed, and a list returns at once so that it stays on the screen.
void Run(const MarkDialog& d) {
  TextMode();
  int v;
  for (;;) {
    Clear(d);
    gotoxy(1, 18);
    d.instructions();
    if (!GetInputLine(5)) {
      Clear(d);
      return;
    }
    if (InputLine[0] == 'L' || InputLine[0] == 'l') {
      List(d);
      return;
    }
    v = InputNumberValue();
    // This check is what keeps Apply inside the Sectors array.
    if (v >= -NumSectors && v <= NumSectors) break;
  }
  Apply(d, v);
  AnsiPrint("0m");
  Puts("Done.");
}

}  // namespace

void Unaccessable() {
  Run(Inaccessible);
}
void MarkAvoided() {
  Run(Avoided);
}
void MarkSafe() {
  Run(Safe);
}

void MarkMessage(const char* Text) {
  AnsiPrint("1;35m");
  Printff("\n\nEnter:  sector number to be marked as %s or \n", Text);
  AnsiPrint("1;33m");
  Printff("       -sector number to mark a sector as not %s or \n", Text);
  AnsiPrint("1;32m");
  Printff("       -0  to set all all sectors to a not %s status or\n", Text);
  AnsiPrint("1;31m");
  Printff("        L  to get a list of sectors marked as %s. \n", Text);
  AnsiPrint("1;37m");
}
