// GetBbsData: which BBS's data file this session uses, from the command line or the menu of
// the configuration's list; then loading or creating it, and the capture file.
#include <cstdio>
#include <cstring>
#include <string>

#include "comm/ansi.h"
#include "comm/capture.h"
#include "comm/inputline.h"
#include "db/settings.h"
#include "dbfiles/datafile.h"
#include "dbfiles/fatal.h"
#include "dbfiles/zvcomm1.h"
#include "gui/terminal.h"
#include "platform/console.h"
#include "platform/process.h"

bool DataFileUsed(int k) {
  return k >= 0 && k < MaxDataFiles && FileNames[k][0] != ' ' && FileNames[k][0] != 0;
}

void DataFilePath(int k, char* path, size_t size) {
  // The file's slot pads the name with blanks, which a Linux file name would keep.
  size_t n = strnlen(FileNames[k], 12);
  while (n > 0 && FileNames[k][n - 1] == ' ') n--;
  snprintf(path, size, "./%.*s", static_cast<int>(n), FileNames[k]);
}

namespace {

constexpr int kEsc = 27;
constexpr int kCtrlC = 3;  // a key here: the terminal is raw, so it raises no signal

void ShowMenu() {
  gotoxy(24, 1);
  AnsiPrint("1;33;40m");
  Printf("Zorvane Helper");
  gotoxy(16, 2);
  AnsiPrint("1;31;40m");
  Printff("             Release %d.%d", MajorRel, MinorRel);
  AnsiPrint("0m");
  for (int k = 1; k <= 15; k++) {
    for (int column : {0, 1}) {
      const int entry = k + 15 * column;
      gotoxy(column ? 53 : 10, k + 6);
      AnsiPrint("1;32m");
      Printff("%2d  ", entry);
      AnsiPrint("1;35m");
      Printff("%-12.12s", FileNames[entry - 1]);
    }
  }
}

// The number of the entry to use, or 0 for the setup program.
int AskNumber() {
  for (;;) {
    for (int row = 23; row <= 25; row++) {
      gotoxy(1, row);
      clreol();
    }
    gotoxy(1, 23);
    AnsiPrint("1;33m");
    Printff("Enter number (1-%d) of data filename to use for this game.", MaxDataFiles);
    Printf("\nPress Enter to change the configuration options or specify a new filename.");
    AnsiPrint("1;37m");
    char term = 0;
    GetInputNumber(&term);
    // Every wait sees ESC once a signal or a hang-up has come; say which ended the program.
    if (WaitAbandon() != Abandon::None)
      ExitNow(1, std::string("zvhelp: ended by ") + AbandonCause(WaitAbandon()) +
                     " at the data file menu; no file was changed.");
    if (term == kCtrlC) ExitNow(1, "zvhelp: ended with Ctrl-C at the data file menu.");
    if (term == kEsc) ProcessExit(1);
    const int n = InputLine[0] ? InputNumberValue() : 0;
    if (n == 0 || (n >= 1 && n <= MaxDataFiles && DataFileUsed(n - 1))) return n;
  }
}

[[noreturn]] void Fatal(const char* colour, const char* text) {
  AnsiPrint(colour);
  Printf(text);
  AnsiPrint("1;37m");
  Printf("\n\nPress any key to exit.");
  ExitAfterKey(1, text);
}

void OpenCapture() {
  if (CaptureOn == 0) {
    CaptureFile = nullptr;
    return;
  }
  if (CaptureOn == 2) {
    std::string cap = PathName;
    const size_t dot = cap.find('.', 1);
    if (dot != std::string::npos) cap.erase(dot);
    cap += ".CAP";
    // A name of 12 characters with an early dot and a long extension can need more room.
    snprintf(CapPath, sizeof CapPath, "%.*s", static_cast<int>(sizeof CapPath - 1), cap.c_str());
  }
  if (!CaptureOpen()) Fatal("1;35m", "\nUnable to open capture file.");
}

}  // namespace

void GetBbsData(int FileNumIn, const char* ArgList) {
  FileNum = static_cast<int16_t>(FileNumIn);
  ClearScreen();
  if (FileNum < 1 || FileNum > MaxDataFiles || !DataFileUsed(FileNum - 1)) {
    ShowMenu();
    FileNum = static_cast<int16_t>(AskNumber());
  }
  if (FileNum == 0) BuildCFGdata(ArgList);

  Baud = EnterBaudOn ? BaudRates[FileNum - 1] : 0;
  DataFilePath(FileNum - 1, PathName, sizeof PathName);
  if (LoadData() == 1) {
    OpenCapture();
    return;
  }
  ZeroData();
  if (!SaveData()) Fatal("1;31m", "\nUnable to open file for output.  Try another filename.");
  // No capture file in the session that created the data file.
}
