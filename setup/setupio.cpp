// Output, colour and keyboard input of the setup program.
#include "setup/setupio.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "comm/inputline.h"
#include "db/settings.h"
#include "gui/textout.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/waitinput.h"
#include "setup/zvhsetup.h"

namespace Setup {

// Turns the setup screens' text and key presses into console output and answers. Text output
// passes through Print to standard output, and colour sequences are added when AnsiOn is set or
// AnsiAlways is called. Keys come in through ReadKey, on which the line editor and the one-key
// prompts loop until an accepted answer arrives. The line editor leaves its result in the shared
// InputLine, so InputValue must be called after it.
void Print(const char* text) {
  StdoutWrite(text, strlen(text));
}

void Printfs(const char* format, ...) {
  // Longer text is cut at 255 characters, which leaves room for the closing zero.
  char text[256];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Print(text);
}

void Line(const char* text) {
  Print(text);
  Print("\n");
}

void ShowTexts(const ScreenText* texts, int n) {
  for (int i = 0; i < n; i++) {
    if (texts[i].row) gotoxy(1, texts[i].row);
    if (texts[i].colour) AnsiPrint(texts[i].colour);
    Line(texts[i].text);
  }
}

void AnsiAlways(const char* Parameters) {
  Print("\x1b[");
  Print(Parameters);
}

void AnsiPrint(const char* Parameters) {
  if (AnsiOn) AnsiAlways(Parameters);
}

int ReadKey() {
  int key = getch();
  if (key == 0 || key == 0xE0) {
    getch();
    return 0;
  }
  return key == 127 ? kBackspace : key;
}

int ReadKeyEcho() {
  int key = ReadKey();
  if (key == kEnter || (key >= ' ' && key < 127)) ConsolePutc(static_cast<char>(key));
  return key;
}

void Quit() {
  // Every key poll sees Esc once a signal or a hang-up has come: then the player is told which.
  if (WaitAbandon() != Abandon::None) Abandoned(WaitAbandon());
  ProcessExit(1);
}

int GetInputLine(int MaxChar) {
  if (MaxChar > MaxInputLine - 1) MaxChar = MaxInputLine - 1;
  const int x = wherex(), y = wherey();
  memset(InputLine, 0, sizeof InputLine);
  clreol();
  for (;;) {
    int key = ReadKey();
    size_t len = strlen(InputLine);
    if (key == kEnter) return 1;
    if (key == kEsc) return 0;
    if (key == kBackspace && len > 0) InputLine[len - 1] = 0;
    // With len below MaxChar, the closing zero lands at index MaxInputLine - 1 at the furthest.
    if (key >= ' ' && key <= 'z' && len < static_cast<size_t>(MaxChar)) {
      InputLine[len] = static_cast<char>(key);
      InputLine[len + 1] = 0;
    }
    // The entry is redrawn from its start after each key, so a deleted character vanishes.
    gotoxy(x, y);
    clreol();
    AnsiPrint("1;37m");
    Print(InputLine);
  }
}

long InputValue() {
  return DecimalValue(InputLine);
}

int YesNo(int enter_value) {
  for (;;) {
    int key = ReadKeyEcho();
    if (key == kEsc) Quit();
    key = tolower(key);
    if (key == 'y') return 1;
    if (key == 'n') return 0;
    if (key == kEnter) return enter_value;
  }
}

int OneOf(const char* accept) {
  for (;;) {
    int key = ReadKeyEcho();
    if (key == kEnter) return kEnter;
    // strchr also finds the closing zero, so without key > 0 an extended key would count as
    // accepted.
    if (key > 0 && key < 256 && strchr(accept, key)) return key;
  }
}

}  // namespace Setup
