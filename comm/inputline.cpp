// Keyboard line input: a number ended by the key that follows it, and a line of text.
#include "comm/inputline.h"

#include <cctype>
#include <climits>
#include <cstring>

#include "comm/ansi.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "platform/console.h"

// Both readers collect keys into the shared InputLine, zeroed first so that it stays
// null-terminated after each key. The number reader hands back the key that ended the entry, and
// DecimalValue turns the text into a saturated int.
void GetInputNumber(char* TermChar) {
  memset(InputLine, 0, sizeof InputLine);
  int x = wherex(), y = wherey();
  AnsiPrint("0m");
  size_t n = 0;
  int key;
  for (;;) {
    key = getch();
    if (key == 0) {
      getch();  // an extended key ends the entry; its scan code is not a command
      break;
    }
    if (key == '\b') {
      if (n == 0) {
        // Backspace on an empty entry ends it with 1, which tells it apart from the 0 of an
        // extended key.
        key = 1;
        break;
      }
      InputLine[--n] = 0;
      gotoxy(x, y);
      Printf(InputLine);
      // Blanks the character just erased; the reprint below then puts the cursor back after the
      // text.
      Printf(" ");
    } else if ((key >= '0' && key <= '9') || key == ':') {
      if (n < sizeof InputLine - 1) InputLine[n++] = static_cast<char>(key);
    } else {
      break;
    }
    gotoxy(x, y);
    Printf(InputLine);
  }
  gotoxy(x, y);
  Printf(InputLine);
  *TermChar = static_cast<char>(key);
}

int DecimalValue(const char* text) {
  while (isspace(static_cast<unsigned char>(*text))) text++;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') text++;
  int value = 0;
  for (; *text >= '0' && *text <= '9'; text++) {
    const int digit = *text - '0';
    // Tested before multiplying, so value cannot overflow: with a 32-bit int, at 214748364 a digit
    // 7 still fits, while 8 lowers the limit to 214748363 and saturates.
    if (value > (INT_MAX - digit) / 10) {
      value = INT_MAX;
      break;
    }
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

int InputNumberValue() {
  return DecimalValue(InputLine);
}

int GetInputLine(int MaxChar) {
  memset(InputLine, 0, sizeof InputLine);
  EraseEol();
  AnsiPrint("1;37m");
  if (MaxChar > MaxInputLine - 1) MaxChar = MaxInputLine - 1;
  int n = 0;
  for (;;) {
    int key = getch();
    if (key == 0) {
      getch();
      continue;
    }
    // Text typed before ESC stays in InputLine, so only the result tells a cancelled line.
    if (key == 27) return 0;
    if (key == 13) {
      Puts("");
      return 1;
    }
    if (key == '\b') {
      if (n > 0) {
        InputLine[--n] = 0;
        Printf("\b \b");
      }
    } else if (key >= 32 && key <= 122 && n < MaxChar) {
      InputLine[n++] = static_cast<char>(key);
      char s[2] = {static_cast<char>(key), 0};
      Printf(s);
    }
  }
}
