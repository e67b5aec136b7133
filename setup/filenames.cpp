// The data-file list of the setup program: an explanation screen, then the editor of the 30
// names (and, with EnterBaudOn, a baud rate each).
#include <cstring>

#include "db/settings.h"
#include "platform/console.h"
#include "setup/options.h"
#include "setup/setupio.h"

namespace Setup {

namespace {

const ScreenText kFileNameText[] = {
    {0, "1;32m", "\n\n\n\nOn the next screen you will be entering filenames for "},
    {0, nullptr, "each BBS where you are going to use Zorvane Helper. "},
    {0, nullptr, "The data files will be located in the current directory.  "},
    {0, "1;36m", "\nIt is best to use a filename related to the name of the BBS, so that you "},
    {0, nullptr, "can tell the data files apart at a glance.  For example, for a BBS called "},
    {0, nullptr, "\"The Starship Enterprise\" you could use the filename STARSHIP.  A filename "},
    {0, nullptr, "can have up to 8 characters.  If you do not enter an extension, .ZVH will be "},
    {0, nullptr, "used.  The example data filename is EXAMPLE.ZVH."},
    {0, "1;33m", "\nYou can eliminate a filename just by pressing 'Enter' for the "},
    {0, nullptr, "name if you quit playing a game on a particular BBS.  It will be "},
    {0, nullptr, "necessary to delete the file yourself (rm STARSHIP.ZVH, for example). "},
    {0, "1;37m", "\n\nPress any key to continue."},
};

// 0 means no rate, and ShowEntries leaves it blank. The largest, 57600, still fits the uint16_t
// StoreRate casts to.
const long kRates[] = {0, 150, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600};

// Entries run down the columns: entry 17 is k = 2 in the right half, at column 50, row 7.
void ShowEntries() {
  clrscr();
  Print("\n");
  for (int k = 1; k <= 15; k++) {
    for (int column : {0, 1}) {
      const int entry = k + 15 * column;
      gotoxy(column ? 50 : 10, k + 5);
      AnsiPrint("1;33m");
      Printfs("%2d  ", entry);
      AnsiPrint("1;36m");
      Printfs("%-12s", FileNames[entry - 1]);
      if (EnterBaudOn && BaudRates[entry - 1]) {
        gotoxy(column ? 70 : 30, k + 5);
        Printfs("%u", BaudRates[entry - 1]);
      }
    }
  }
}

// Clears three rows because the prompts end in a newline and the answer is typed below them.
void PromptAt23(const char* text) {
  for (int row = 23; row <= 25; row++) {
    gotoxy(1, row);
    clreol();
  }
  gotoxy(1, 23);
  AnsiPrint("1;35m");
  Print(text);
}

// The number of the entry to edit, 0 when done.
int AskEntry() {
  char text[100];
  snprintf(text, sizeof text,
           "Enter a number (1-%d) for the data filename.  Press Enter when done.\n", MaxDataFiles);
  for (;;) {
    PromptAt23(text);
    AnsiPrint("1;37m");
    if (!GetInputLine(2)) Quit();
    const long n = InputValue();
    if (n >= 0 && n <= MaxDataFiles) return static_cast<int>(n);
  }
}

void StoreName(int entry) {
  char text[100];
  snprintf(text, sizeof text, "Enter the filename (extension optional) for number %d:\n", entry);
  PromptAt23(text);
  GetInputLine(12);  // Esc keeps what has been typed
  char name[MaxInputLine + 4];
  snprintf(name, sizeof name, "%s", InputLine);
  // Cutting a name without a dot to 8 characters leaves room for .ZVH within 12: ENTERPRISE
  // becomes ENTERPRI.ZVH. An empty name gets no extension, so it clears the entry.
  if (!strchr(name, '.')) {
    if (strlen(name) > 8) name[8] = 0;
    if (name[0]) strcat(name, ".ZVH");
  }
  // The copy below brings no terminator, so the zeros come first; they also remove the tail of a
  // longer old name.
  memset(FileNames[entry - 1], 0, sizeof FileNames[entry - 1]);
  memcpy(FileNames[entry - 1], name, strnlen(name, 12));
}

// With EnterBaudOn off, editing a name also resets that entry's rate to 0.
void StoreRate(int entry) {
  if (!EnterBaudOn) {
    BaudRates[entry - 1] = 0;
    return;
  }
  for (;;) {
    PromptAt23("Enter baud rate for this BBS (0, 1200, 2400, 4800, 9600, 19200, 38400, 57600)\n");
    GetInputLine(5);
    const long rate = InputValue();
    for (long ok : kRates) {
      if (rate == ok) {
        Baud = static_cast<uint16_t>(rate);
        BaudRates[entry - 1] = Baud;
        return;
      }
    }
  }
}

}  // namespace

void FileNameText() {
  if (!InstructionsOn) return;
  clrscr();
  Show(kFileNameText);
  if (ReadKey() == kEsc) Quit();
}

void GetFileName() {
  for (;;) {
    ShowEntries();
    const int entry = AskEntry();
    if (entry == 0) return;
    FileNum = static_cast<int16_t>(entry);
    StoreName(entry);
    StoreRate(entry);
  }
}

}  // namespace Setup
