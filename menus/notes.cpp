// The notes editor: a full-screen editor over fixed lines of 81 bytes (80 characters padded
// with blanks, then a zero), 20 of them shown at a time above a four-line help block. It edits
// the buffer in place; the caller saves it. Control characters may be typed into the text; they
// are shown as the PC's glyphs while editing and become blanks when the editor closes.
#include <cstring>

#include "comm/ansi.h"
#include "db/state.h"
#include "gui/mouse.h"
#include "gui/terminal.h"
#include "menus/menus.h"
#include "platform/console.h"

namespace {

// Edits the caller's buffer through an Editor, which holds the scroll offset, the cursor and the
// insert switch. EditNotes reads the keys: extended ones are looked up in Keys, the rest go to
// Backspace, Enter or Type. A change within one line redraws that row with ShowLine, while
// scrolling or moving lines redraws the page with Reprint. Both draw in the console's current
// colour, so the text colour must be set first.
constexpr int Width = 80, Stride = 81;

struct Editor {
  char* notes;
  int lines;
  int offset;  // first line shown
  int x, y;    // cursor: column 1-80, row 1-20
  bool insert;

  int Index() const { return offset + y - 1; }
  char* L() const { return notes + Index() * Stride; }
  // Not negative, because EditNotes refuses buffers shorter than a page.
  int LastOffset() const { return lines - LinesPerPage; }
};

bool Blank(char c) {
  return c == ' ' || c == 0;
}

bool BlankFrom(const char* line, int x) {
  for (int k = x - 1; k < Width; k++)
    if (!Blank(line[k])) return false;
  return true;
}

// Cells are written directly, so a control character in the text cannot move the cursor.
void ShowLine(int row, const char* line) {
  ConsoleCell cells[Width];
  uint8_t attr = static_cast<uint8_t>(ConsoleAttr());
  for (int k = 0; k < Width; k++) cells[k] = {static_cast<uint8_t>(line[k]), attr};
  puttext(1, row, Width, row, cells);
}

void Reprint(const Editor& e) {
  PrintPage(e.offset, e.notes, e.x, e.y);
}

// Removes column x of the line; the rest moves left and column 80 becomes blank.
void RemoveAt(char* line, int x) {
  memmove(line + x - 1, line + x, Width - x);
  line[Width - 1] = ' ';
}

void BlankLine(char* line) {
  memset(line, ' ', Width);
  line[Width] = 0;
}

void ShowInsertMode(const Editor& e) {
  gotoxy(65, 22);
  AnsiPrint("1;40;37m");
  Printff("%11s", e.insert ? "Insert Mode" : "");
}

void Type(Editor& e, int key) {
  char* l = e.L();
  // Columns x to 79 move right by one and the character in column 80 drops off, so the zero after
  // it is not touched.
  if (e.insert) memmove(l + e.x, l + e.x - 1, Width - e.x);
  l[e.x - 1] = static_cast<char>(key);
  ShowLine(e.y, l);
  if (e.x < Width) e.x++;
}

void Backspace(Editor& e) {
  char* l = e.L();
  RemoveAt(l, e.x > 1 ? e.x - 1 : 1);
  if (e.x > 1) e.x--;
  ShowLine(e.y, l);
}

// Splits the line at the cursor. With x = 71 the last 10 characters go to the start of a new line
// below and are blanked here.
void Enter(Editor& e) {
  int i = e.Index();
  char* l = e.L();
  if (i + 1 < e.lines) {
    char* next = l + Stride;
    memmove(next + Stride, next, static_cast<size_t>(e.lines - i - 2) * Stride);
    BlankLine(next);
    memcpy(next, l + e.x - 1, Width - e.x + 1);
  }
  memset(l + e.x - 1, ' ', Width - e.x + 1);
  e.x = 1;
  if (e.y < LinesPerPage) e.y++;
  Reprint(e);
}

// Removes one character while there is text at or after the cursor; otherwise it pulls up text
// from the next line.
void Delete(Editor& e) {
  char* l = e.L();
  if (!BlankFrom(l, e.x)) {
    RemoveAt(l, e.x);
    ShowLine(e.y, l);
    return;
  }
  int i = e.Index();
  if (i + 1 >= e.lines) return;
  char* next = l + Stride;
  // The room left on this line. With x = 71, 10 characters come up, the next line's other 70 move
  // left and 10 blanks fill its end.
  int n = Width - e.x + 1;
  memcpy(l + e.x - 1, next, n);
  memmove(next, next + n, Width - n);
  memset(next + Width - n, ' ', n);
  // A next line left empty is taken out, and a blank line at the end of the buffer keeps the count
  // the same.
  if (BlankFrom(next, 1)) {
    memmove(next, next + Stride, static_cast<size_t>(e.lines - i - 2) * Stride);
    BlankLine(e.notes + (e.lines - 1) * Stride);
  }
  Reprint(e);
}

// Works in stages on repeated presses: column 1, then row 1, then the top of the notes.
void Home(Editor& e) {
  if (e.x != 1) {
    e.x = 1;
  } else if (e.y != 1) {
    e.y = 1;
  } else {
    e.offset = 0;
    Reprint(e);
  }
}

void End(Editor& e) {
  const char* l = e.L();
  int last = Width;
  while (last > 0 && Blank(l[last - 1])) last--;
  // One column past the text, but at most 80: text ending in column 12 gives 13.
  int end = last < Width ? last + 1 : Width;
  if (e.x < end) {
    e.x = end;
  } else if (e.y != LinesPerPage) {
    e.y = LinesPerPage;
  } else {
    e.offset = e.LastOffset();
    e.x = 1;
    Reprint(e);
  }
}

void Up(Editor& e) {
  if (e.y > 1) {
    e.y--;
  } else if (e.offset > 0) {
    e.offset--;
    Reprint(e);
  }
}

void Down(Editor& e) {
  if (e.y < LinesPerPage) {
    e.y++;
  } else if (e.offset < e.LastOffset()) {
    e.offset++;
    Reprint(e);
  }
}

void Page(Editor& e, int by) {
  e.offset += by;
  // With 50 lines the last offset is 30, so paging down from 20 stops at 30, not 40.
  if (e.offset > e.LastOffset()) e.offset = e.LastOffset();
  if (e.offset < 0) e.offset = 0;
  e.y = 1;
  Reprint(e);
}

struct ExtendedKey {
  int scan;
  void (*act)(Editor&);
};

// The left and right entries subtract or add a comparison, which is 1 or 0, so the cursor stops at
// columns 1 and 80.
const ExtendedKey Keys[] = {
    {kScanIns,
     [](Editor& e) {
       e.insert = !e.insert;
       ShowInsertMode(e);
     }},
    {kScanDel, Delete},
    {kScanLeft, [](Editor& e) { e.x -= e.x > 1; }},
    {kScanRight, [](Editor& e) { e.x += e.x < Width; }},
    {kScanUp, Up},
    {kScanDown, Down},
    {kScanPgUp, [](Editor& e) { Page(e, -LinesPerPage); }},
    {kScanPgDn, [](Editor& e) { Page(e, LinesPerPage); }},
    {kScanHome, Home},
    {kScanEnd, End},
};

void ShowScreen(const Editor& e, const char* Title) {
  ClearScreen();
  gotoxy(30, 21);
  AnsiPrint("1;35;40m");
  Printf(Title);
  static const char* const help[][2] = {
      {"1;36;40m", "Press ESC key when done."},
      {"1;32;40m", "Use Backspace, Enter, Delete, and Insert keys to edit."},
      {"1;31;40m", "Use Arrow, Home, End, PgUp, PgDn keys to move cursor."},
  };
  for (int k = 0; k < 3; k++) {
    gotoxy(1, 22 + k);
    AnsiPrint(help[k][0]);
    Printf(help[k][1]);
  }
  ShowInsertMode(e);
  AnsiPrint("1;33;44m");
  Reprint(e);
}

void Clean(char* Notes, int Lines) {
  for (int i = 0; i < Lines; i++) {
    char* l = Notes + i * Stride;
    for (int k = 0; k < Width; k++) {
      unsigned char c = static_cast<unsigned char>(l[k]);
      // Zeros inside the text become blanks as well, so the only zero left in a line is its
      // terminator.
      if (c < 32 || c > 127) l[k] = ' ';
    }
    l[Width] = 0;
  }
}

}  // namespace

void PrintPage(int Offset, const char* Notes, int X, int Y) {
  for (int r = 1; r <= LinesPerPage; r++) ShowLine(r, Notes + (Offset + r - 1) * Stride);
  gotoxy(X, Y);
}

void EditNotes(char* Notes, const char* Title, int Lines) {
  if (Lines < LinesPerPage) return;
  Editor e{Notes, Lines, 0, 1, 1, true};
  ShowScreen(e, Title);
  for (;;) {
    // Set again for every key, because ShowInsertMode leaves its own colour behind and ShowLine
    // would draw with it.
    AnsiPrint("1;33;44m");
    gotoxy(e.x, e.y);
    // A click closes the editor just as ESC does, and the edits are kept either way.
    if (!WaitKeyOrClick()) break;
    int key = getch();
    if (key == 27) break;
    if (key == 0) {
      // A zero announces an extended key, whose scan code must be read too or it would be typed as
      // text.
      int scan = getch();
      for (const ExtendedKey& k : Keys)
        if (k.scan == scan) k.act(e);
    } else if (key == '\b') {
      Backspace(e);
    } else if (key == '\r') {
      Enter(e);
    } else {
      Type(e, key);
    }
  }
  Clean(Notes, Lines);
  AnsiPrint("1;32;40m");
  ClearScreen();
}
