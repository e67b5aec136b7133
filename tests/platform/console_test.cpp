// The console grid: what written bytes do to cells, cursor and attribute; the DOS run-time
// calls; the test backend's keyboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/console_internal.h"

namespace {

void Write(const std::string& s) {
  ConsoleWrite(s.data(), s.size());
}

// The console is global, so it is reopened before each test and again afterwards to leave nothing
// behind for other suites.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { ConsoleOpenTest(); }
  void TearDown() override { ConsoleOpenTest(); }
};

// Rows count from 1, and the text is compared without trailing blanks, so "" stands for a blank
// row.
struct RowExpect {
  int y;
  std::string text;
};

// One input fed to a freshly opened 25-row console. Cursor positions are 1-based, x before y, the
// reverse of the order in the H escape.
struct GridCase {
  const char* name;
  std::string input;
  int x, y;                     // expected cursor
  std::vector<RowExpect> rows;  // rows to check
};

// Must stay above the table: objects in one source file are initialised in order of definition,
// and the table copies this string.
const std::string kLine80(80, 'a');

// Wrapping is immediate: writing column 80 puts the cursor in column 1 of the next row at once,
// which is why filling the bottom-right cell already scrolls. Tab stops are columns 9, 17 and so
// on: in "a\tb" the b lands in column 9 and the cursor in 10. Hex escapes are split from a
// following letter such as E, which the compiler would otherwise read as another hex digit.
const GridCase kGridCases[] = {
    {"plain text", "hello", 6, 1, {{1, "hello"}}},
    {"CR returns to column 1", "abc\rX", 2, 1, {{1, "Xbc"}}},
    {"LF moves down only", "abc\ndef", 7, 2, {{1, "abc"}, {2, "   def"}}},
    {"BS is non-destructive and stops at column 1", "ab\b\b\bX", 2, 1, {{1, "Xb"}}},
    {"TAB writes up to the next multiple of 8", "a\tb", 10, 1, {{1, "a       b"}}},
    {"TAB at the end of a line wraps", "\x1b[1;79H\tz", 2, 2, {{1, ""}, {2, "z"}}},
    {"NUL and BEL draw nothing", std::string("a\0\ab", 4), 3, 1, {{1, "ab"}}},
    {"control codes are glyphs", "\x01\x0c\x7f\x1a", 5, 1, {{1, "\x01\x0c\x7f\x1a"}}},
    {"writing column 80 moves to the next line", kLine80, 1, 2, {{1, kLine80}, {2, ""}}},
    {"wrap after column 80", kLine80 + "b", 2, 2, {{1, kLine80}, {2, "b"}}},
    {"LF on the bottom row scrolls",
     "top\x1b[25;1Hbottom\n",
     7,
     25,
     {{1, ""}, {24, "bottom"}, {25, ""}}},
    {"writing the bottom-right cell scrolls",
     "\x1b[25;80HZ",
     1,
     25,
     {{24, std::string(79, ' ') + "Z"}, {25, ""}}},
    {"2J clears and homes", "abc\x1b[5;10Hxy\x1b[2J", 1, 1, {{1, ""}, {5, ""}}},
    {"0J erases to the end of the screen",
     "abcd\r\nefgh\x1b[1;3H\x1b[J",
     3,
     1,
     {{1, "ab"}, {2, ""}}},
    {"K erases to the end of the line", "abcdef\x1b[1;3H\x1b[K", 3, 1, {{1, "ab"}}},
    {"H goes to row;col", "\x1b[10;20Hx", 21, 10, {{10, std::string(19, ' ') + "x"}}},
    {"f is H", "\x1b[3;4f", 4, 3, {}},
    {"H without parameters homes", "\x1b[9;9H\x1b[H", 1, 1, {}},
    {"H with the row left out", "\x1b[;5H", 5, 1, {}},
    {"H clamps to the grid", "\x1b[99;99H", 80, 25, {}},
    {"A B C D move by counts", "\x1b[5;5H\x1b[2A\x1b[3C\x1b[B\x1b[D", 7, 4, {}},
    {"a zero count moves one", "\x1b[5;5H\x1b[0A", 5, 4, {}},
    {"moves clamp at the edges", "\x1b[5;5H\x1b[99A\x1b[99D", 1, 1, {}},
    {"moves clamp at the far edges", "\x1b[99B\x1b[999C", 80, 25, {}},
    {"s and u save and restore the cursor",
     "\x1b[3;7Hx\x1b[s\x1b[20;1Hy\x1b[uz",
     9,
     3,
     {{3, "      xz"}, {20, "y"}}},
    {"private sequences are dropped", "\x1b[?25lA\x1b[=7hB", 3, 1, {{1, "AB"}}},
    {"unknown finals are dropped", "\x1b[1;2;3zC\x1b[5nD", 3, 1, {{1, "CD"}}},
    {"two-byte and charset escapes are dropped",
     "\x1bXC\x1b(BD\x1b"
     "7E",
     4,
     1,
     {{1, "CDE"}}},
    {"a control byte ends a sequence and is itself", "\x1b[12\rE", 2, 1, {{1, "E"}}},
    {"a glyph byte ends a sequence and is drawn",
     "\x1b[3\xc4"
     "E",
     3,
     1,
     {{1,
       "\xc4"
       "E"}}},
    {"ESC ESC [ starts over", "\x1b\x1b[2CF", 4, 1, {{1, "  F"}}},
    {"a huge count is bounded", "\x1b[" + std::string(5000, '9') + "Aok", 3, 1, {{1, "ok"}}},
    {"a huge parameter list is bounded",
     "\x1b[5;5H\x1b[" +
         [] {
           // Builds 2000 parameters of 1. However many the parser keeps, the first two give row 1,
           // column 1, so "ok" must land at the top left.
           std::string s;
           for (int i = 0; i < 2000; ++i) s += "1;";
           return s;
         }() +
         "Hok",
     3,
     1,
     {{1, "ok"}}},
};

TEST_F(ConsoleTest, InterpretsBytes) {
  for (const GridCase& c : kGridCases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own fresh console, or the cursor, the colours and a half-read escape
    // sequence would carry over.
    ConsoleOpenTest();
    Write(c.input);
    EXPECT_EQ(wherex(), c.x);
    EXPECT_EQ(wherey(), c.y);
    for (const RowExpect& r : c.rows) EXPECT_EQ(ConsoleRowText(r.y), r.text) << "row " << r.y;
  }
}

TEST_F(ConsoleTest, BytesSplitAcrossWritesActTheSame) {
  for (const GridCase& c : kGridCases) {
    SCOPED_TRACE(c.name);
    ConsoleOpenTest();
    // One byte per call means escape sequences are cut at each possible point, so the parser has
    // to keep its state between writes.
    for (char ch : c.input) ConsolePutc(ch);
    EXPECT_EQ(wherex(), c.x);
    EXPECT_EQ(wherey(), c.y);
    for (const RowExpect& r : c.rows) EXPECT_EQ(ConsoleRowText(r.y), r.text) << "row " << r.y;
  }
}

// In a PC attribute the low four bits are the foreground, with 8 for bright, the next three the
// background, and 0x80 is blinking.
struct AttrCase {
  std::string sgr;
  int attr;
};

TEST_F(ConsoleTest, SgrMapsAnsiColoursToPcAttributes) {
  // "1;33;44" is yellow 6, bright 8 and blue background 1<<4, so 0x1E. Reverse swaps the two
  // three-bit colours and leaves bright alone: 0x79 becomes 0x1F. Repeating 7 within one sequence
  // does not swap back. Code 8 hides text by making the foreground equal the background, 0x11 on
  // blue.
  const AttrCase cases[] = {
      {"\x1b[30m", 0x00},
      {"\x1b[31m", 0x04},
      {"\x1b[32m", 0x02},
      {"\x1b[33m", 0x06},
      {"\x1b[34m", 0x01},
      {"\x1b[35m", 0x05},
      {"\x1b[36m", 0x03},
      {"\x1b[37m", 0x07},
      {"\x1b[1;31m", 0x0C},
      {"\x1b[41m", 0x47},
      {"\x1b[44m", 0x17},
      {"\x1b[46m", 0x37},
      {"\x1b[1;33;44m", 0x1E},
      {"\x1b[5m", 0x87},
      {"\x1b[1;31m\x1b[0m", 0x07},
      {"\x1b[1;32m\x1b[m", 0x07},
      {"\x1b[7m", 0x70},
      {"\x1b[7;7m", 0x70},
      {"\x1b[1;34;47m\x1b[7m", 0x1F},
      {"\x1b[37;44;8m", 0x11},
      {"\x1b[99;2;4m", 0x07},
      {"\x1b[1m\x1b[32m", 0x0A},
      {"\x1b[31:2m", 0x07},
  };
  for (const AttrCase& c : cases) {
    // Drops the ESC byte so that the trace stays printable.
    SCOPED_TRACE(c.sgr.substr(1));
    ConsoleOpenTest();
    Write(c.sgr + "X");
    EXPECT_EQ(ConsoleAttr(), c.attr);
    // The cell is checked as well as the current attribute, since a colour must also reach what is
    // written with it.
    EXPECT_EQ(ConsoleCellAt(1, 1).attr, c.attr);
    EXPECT_EQ(ConsoleCellAt(1, 1).ch, 'X');
  }
}

TEST_F(ConsoleTest, ClearsAndScrollsWithTheCurrentAttribute) {
  // Only the background changes, so the default 0x07 becomes 0x17, and the clear fills the grid
  // with it.
  Write("\x1b[44m\x1b[2J");
  EXPECT_EQ(ConsoleCellAt(40, 12).attr, 0x17);
  // The line feed on row 25 scrolls, and the row that comes in takes the new attribute 0x27.
  Write("\x1b[0m\x1b[42m\x1b[25;1H\n");
  EXPECT_EQ(ConsoleCellAt(1, 25).attr, 0x27);  // the new bottom line
  EXPECT_EQ(ConsoleCellAt(1, 24).attr, 0x17);  // moved up
  // Erasing to the end of the line touches row 1 only, so row 2 keeps the 0x17 of the first clear.
  Write("\x1b[0m\x1b[1;1H\x1b[K");
  EXPECT_EQ(ConsoleCellAt(80, 1).attr, 0x07);
  EXPECT_EQ(ConsoleCellAt(80, 2).attr, 0x17);
}

// Kept at file level because the sink is a plain function with no argument to carry state; the
// test clears it first.
std::string replies;
void RecordReply(const char* data, size_t len) {
  // Appends, so several reports, or one delivered in pieces, add up in order.
  replies.append(data, len);
}

TEST_F(ConsoleTest, CursorReportGoesToTheReplySinkNotTheKeys) {
  replies.clear();
  ConsoleSetReplySink(RecordReply);
  Write("\x1b[3;7H\x1b[6n");
  Write("ab\x1b[5n\x1b[6n");  // only the cursor report is answered
  // The sink is removed before the next query, which must then vanish without a trace in replies.
  ConsoleSetReplySink(nullptr);
  Write("\x1b[6n");  // no sink: dropped
  // The second report says column 9, because "ab" moved the cursor two columns on from 7.
  EXPECT_EQ(replies, "\x1b[3;7R\x1b[3;9R");
  // A reply put in the key queue would be read by the program as typed keys.
  EXPECT_EQ(ConsoleKeysQueued(), 0u);
  EXPECT_EQ(ConsoleRowText(3), "      ab");  // nothing drawn for the queries
}

TEST_F(ConsoleTest, RunTimeCalls) {
  gotoxy(10, 5);
  EXPECT_EQ(wherex(), 10);
  EXPECT_EQ(wherey(), 5);
  gotoxy(0, 99);  // clamped
  EXPECT_EQ(wherex(), 1);
  EXPECT_EQ(wherey(), 25);

  Write("\x1b[1;1Habcdef");
  gotoxy(3, 1);
  textattr(0x1E);
  // Erases from the cursor on with the current attribute: column 3 turns 0x1E, column 2 keeps
  // 0x07, and the cursor does not move.
  clreol();
  EXPECT_EQ(ConsoleRowText(1), "ab");
  EXPECT_EQ(ConsoleCellAt(3, 1).attr, 0x1E);
  EXPECT_EQ(ConsoleCellAt(2, 1).attr, 0x07);
  EXPECT_EQ(wherex(), 3);

  textbackground(4);
  // Only the background bits are replaced: 0x1E keeps its foreground 0xE and becomes 0x4E.
  EXPECT_EQ(ConsoleAttr(), 0x4E);
  clrscr();
  EXPECT_EQ(wherex(), 1);
  EXPECT_EQ(wherey(), 1);
  EXPECT_EQ(ConsoleCellAt(80, 25).attr, 0x4E);
}

TEST_F(ConsoleTest, TextModeSetsRowsAndClears) {
  Write("\x1b[1;31mabc");
  textmode(64);
  // Mode 64 gives 30 rows and mode 3 gives 25; the change also resets the colour and clears the
  // text.
  EXPECT_EQ(ConsoleRows(), 30);
  EXPECT_EQ(ConsoleAttr(), 7);
  EXPECT_EQ(ConsoleRowText(1), "");
  gotoxy(5, 30);
  EXPECT_EQ(wherey(), 30);
  Write("\n");  // the bottom is now row 30
  EXPECT_EQ(wherey(), 30);
  textmode(3);
  EXPECT_EQ(ConsoleRows(), 25);
  gotoxy(5, 30);
  // The row limit follows the mode, so row 30, valid a moment ago, is now clamped to 25.
  EXPECT_EQ(wherey(), 25);
}

TEST_F(ConsoleTest, GettextPuttextCopyCellsExactly) {
  for (int y = 1; y <= 25; ++y) {
    gotoxy(1, y);
    // A different attribute on each row, up to 25 * 9 = 225, so a copy that is off by a row shows
    // in the attributes too.
    textattr(y * 9);
    std::string line;
    // Writes 79 characters, not 80, since filling row 25 would scroll the grid. The bytes stay
    // within 0x20 to 0xFE, clear of control codes.
    for (int x = 0; x < 79; ++x) line += static_cast<char>(0x20 + (x * 7 + y) % 0xDF);
    Write(line);
  }
  // Columns 10 to 20 and rows 5 to 8, both ends included, make 11 by 4 cells.
  std::vector<ConsoleCell> saved(11 * 4), again(11 * 4);
  ASSERT_EQ(gettext(10, 5, 20, 8, saved.data()), 1);
  std::vector<ConsoleCell> whole(80 * 25);
  ASSERT_EQ(gettext(1, 1, 80, 25, whole.data()), 1);

  textattr(7);
  clrscr();
  ASSERT_EQ(puttext(10, 5, 20, 8, saved.data()), 1);
  ASSERT_EQ(gettext(10, 5, 20, 8, again.data()), 1);
  for (size_t i = 0; i < saved.size(); ++i) {
    EXPECT_EQ(again[i].ch, saved[i].ch);
    EXPECT_EQ(again[i].attr, saved[i].attr);
    // Maps a rectangle index to the full grid: i = 12 is the second row and second column, so (4 +
    // 1) * 80 + 9 + 1 = 410, which is row 6, column 11.
    EXPECT_EQ(saved[i].ch, whole[(5 - 1 + i / 11) * 80 + 9 + i % 11].ch);
  }
  EXPECT_EQ(ConsoleCellAt(9, 5).ch, ' ');  // nothing outside the rectangle
  EXPECT_EQ(ConsoleCellAt(21, 8).ch, ' ');

  // The rectangle includes the bottom-right cell, which must be stored without the scroll that
  // ordinary writing would cause.
  ASSERT_EQ(puttext(1, 1, 80, 25, whole.data()), 1);
  for (int i = 0; i < 80 * 25; ++i) {
    ConsoleCell c = ConsoleCellAt(i % 80 + 1, i / 80 + 1);
    ASSERT_EQ(c.ch, whole[i].ch);
    ASSERT_EQ(c.attr, whole[i].attr);
  }
}

TEST_F(ConsoleTest, GettextPuttextRejectBadRectangles) {
  // Large enough for the whole grid in the 30-row mode, so the last call fits too.
  ConsoleCell buf[80 * 30];
  // Refused in turn are column 0, a right edge left of the left one, column 81, row 26 in a 25-row
  // mode, and a bottom above the top.
  EXPECT_EQ(gettext(0, 1, 5, 1, buf), 0);
  EXPECT_EQ(gettext(5, 1, 4, 1, buf), 0);
  EXPECT_EQ(gettext(1, 1, 81, 1, buf), 0);
  EXPECT_EQ(gettext(1, 20, 80, 26, buf), 0);
  EXPECT_EQ(puttext(1, 3, 1, 2, buf), 0);
  textmode(64);
  // Row 30 is accepted once the mode has 30 rows, so the check goes by the current height and not
  // a fixed 25.
  EXPECT_EQ(gettext(1, 20, 80, 30, buf), 1);
}

bool Exhausted() {
  return true;
}
bool NotExhausted() {
  return false;
}

TEST_F(ConsoleTest, TestBackendKeysNeverWait) {
  EXPECT_EQ(kbhit(), 0);
  EXPECT_EQ(getch(), 27);  // empty queue: ESC rather than wait

  ConsolePushKeys("ab");
  ConsolePushExtended(kScanF1);
  // An extended key takes two places in the queue, a 0 and then its scan code, so 'a', 'b' and F1
  // make four.
  EXPECT_EQ(ConsoleKeysQueued(), 4u);
  EXPECT_EQ(kbhit(), 1);
  EXPECT_EQ(getch(), 'a');
  EXPECT_EQ(getch(), 'b');
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(getch(), kScanF1);
  ConsolePushKey(0xC4);
  // A byte above 0x7F must come back as a positive value, not sign-extended.
  EXPECT_EQ(getch(), 0xC4);

  ConsoleSetExhaustedHook(NotExhausted);
  EXPECT_EQ(kbhit(), 0);
  ConsoleSetExhaustedHook(Exhausted);
  // With the queue empty, the hook's answer decides whether a key is reported; the getch() that
  // follows then yields ESC.
  EXPECT_EQ(kbhit(), 1);
  EXPECT_EQ(getch(), 27);
}

TEST_F(ConsoleTest, OpenTestResetsTheConsole) {
  // Leaves colour, cursor and saved cursor all changed, so that a reset which misses one of them
  // is noticed.
  Write("\x1b[1;31m\x1b[10;10Hx\x1b[s");
  textmode(64);
  ConsolePushKeys("k");
  ConsoleOpenTest();
  EXPECT_EQ(ConsoleRows(), 25);
  EXPECT_EQ(ConsoleAttr(), 7);
  EXPECT_EQ(wherex(), 1);
  EXPECT_EQ(ConsoleKeysQueued(), 0u);
  // Restoring the cursor after the reset must not bring back row 10, so the saved position has to
  // be reset as well.
  Write("\x1b[u");
  EXPECT_EQ(wherey(), 1);
}

}  // namespace
