// The graphics terminal on the headless framebuffer: start-up without a display, the GUI's
// colours, the window that cannot open, the strip's line store and scrolling on both paths,
// the cleared areas, and the console's cells drawn as 8x16 glyphs, pixel for pixel.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "db/settings.h"
#include "gui/mouse.h"
#include "gui/terminal.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "support/harness.h"

namespace {

int opens, closes;
bool OpenOk(std::string*) {
  return ++opens > 0;
}
void CountClose() {
  closes++;
}
bool OpenNoDisplay(std::string* why) {
  opens++;
  *why = "No graphics display: the GUI needs X11 or Wayland.";
  return false;
}

class GraphTermTest : public HelperTest {
 protected:
  void SetUp() override {
    HelperTest::SetUp();
    opens = closes = 0;
    GraphicsWindowOpen = OpenOk;
    GraphicsWindowClose = CountClose;
  }
  void Enter() {
    GraphicsMode();
    ASSERT_EQ(GuiModeOn, 1);
  }
  static int Px(int x, int y) { return GraphicsPixel(0, x, y); }
  // The console's cells reach the page at the window's next frame, which draws them first.
  static void Frame() { GraphicsConsoleDraw(); }
  static void Fill(int colour) {
    setactivepage(0);
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    setfillstyle(SOLID_FILL, colour);
    bar(0, 0, getmaxx(), getmaxy());
  }
  // The line of the ring i places above the current one (0: the current line).
  static std::string Line(int back) { return CrtArea[(CrtIndex + 8 - back) % 8]; }
  // How many pixels of the console cell (col, row) differ from its glyph in its colours.
  static int CellMismatches(int col, int row) {
    Frame();
    const PsfFont* font = GraphicsConsoleFont();
    ConsoleCell c = ConsoleCellAt(col, row);
    const uint8_t* g = PsfGlyph(*font, c.ch);
    int fg = c.attr & 15, bg = (c.attr >> 4) & 7, bad = 0;
    for (int r = 0; r < 16; r++)
      for (int k = 0; k < 8; k++)
        bad += Px(8 * (col - 1) + k, 16 * (row - 1) + r) != ((g[r] & (0x80 >> k)) ? fg : bg);
    return bad;
  }
  // How many pixels of an 8x8 font-0 glyph at (x, y) differ from `colour` on black.
  static int Glyph8Mismatches(int x, int y, unsigned char ch, int colour) {
    const uint8_t* g = PsfGlyph(*GraphicsBitmapFont(), ch);
    int bad = 0;
    for (int r = 0; r < 8; r++)
      for (int k = 0; k < 8; k++) bad += Px(x + k, y + r) != ((g[r] & (0x80 >> k)) ? colour : 0);
    return bad;
  }
  static int LitIn(int left, int top, int right, int bottom) {
    Frame();
    int n = 0;
    for (int y = top; y <= bottom; y++)
      for (int x = left; x <= right; x++) n += Px(x, y) != 0;
    return n;
  }
};

TEST_F(GraphTermTest, StartUpPreparesTheScreenWithoutADisplayOrAKey) {
  Keys("q");
  ASSERT_EQ(GraphicsInit(), 1);
  EXPECT_EQ(GraphicsOn, 1);
  EXPECT_EQ(GuiActive, 1);
  EXPECT_EQ(GuiModeOn, 0) << "prepared, not shown";
  EXPECT_EQ(ConsoleKeysQueued(), 1u) << "no key asked for";
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(opens, 0) << "the window waits for the first switch";
  struct {
    const char* name;
    int value, expected;
  } geometry[] = {
      {"MaxX", MaxX, 639},           {"MaxY", MaxY, 479},           {"GraphMode", GraphMode, VGAHI},
      {"CrtIncr", CrtIncr, 16},      {"CrtLines", CrtLines, 8},     {"CrtLeft", CrtLeft, 15},
      {"CrtRight", CrtRight, 623},   {"CrtBottom", CrtBottom, 464}, {"CrtTop", CrtTop, 336},
      {"WinLeft", WinLeft, 128},     {"WinRight", WinRight, 511},   {"WinTop", WinTop, 14},
      {"WinBottom", WinBottom, 303}, {"WinWidth", WinWidth, 384},   {"WinHeight", WinHeight, 290},
      {"CrtIndex", CrtIndex, 0},     {"CrtPos", CrtPos, 0},
  };
  for (const auto& g : geometry) EXPECT_EQ(g.value, g.expected) << g.name;
  EXPECT_EQ(WinSize, imagesize(128, 14, 511, 303));
  EXPECT_NE(WinArea, nullptr);
  EXPECT_EQ(pal.size, 16);
  for (char* line : CrtArea) {
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line[0], 0);
  }
}

TEST_F(GraphTermTest, TheGuiChangesFiveColoursAndKeepsThemAcrossTheSwitch) {
  struct {
    int colour, r, g, b;
  } entries[] = {
      {1, 0, 0, 14},    {9, 0, 0, 50}, {8, 24, 24, 24},  {7, 33, 33, 33},
      {15, 56, 56, 56}, {2, 0, 42, 0}, {14, 63, 63, 21}, {0, 0, 0, 0},  // the others as the VGA's
  };
  ASSERT_EQ(GraphicsInit(), 1);
  for (int pass = 0; pass < 2; pass++) {
    for (const auto& e : entries) {
      GraphicsRgb6 rgb = GraphicsColorRgb(e.colour);
      EXPECT_EQ(rgb.r, e.r) << "colour " << e.colour << " pass " << pass;
      EXPECT_EQ(rgb.g, e.g) << "colour " << e.colour;
      EXPECT_EQ(rgb.b, e.b) << "colour " << e.colour;
    }
    Enter();  // the mode switch resets the driver's palette and sets the five again
  }
}

TEST_F(GraphTermTest, AWindowThatCannotOpenSaysWhyOnceAndLeavesTheTextScreen) {
  GraphicsWindowOpen = OpenNoDisplay;
  Printf("kept\nbefore");
  GraphicsMode();
  EXPECT_EQ(GuiModeOn, 0);
  EXPECT_EQ(GuiActive, 0);
  EXPECT_EQ(GraphicsOn, 1) << "the framebuffer is ready all the same";
  EXPECT_EQ(ConsoleRows(), 25);
  EXPECT_EQ(CrtMax, 25);
  EXPECT_EQ(Row(1), "kept");
  EXPECT_EQ(Row(2), "before");
  EXPECT_EQ(Row(3), "No graphics display: the GUI needs X11 or Wayland.");
  GraphicsMode();
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(Row(4), "");
  // Without a window backend the default opener says so.
  std::string why;
  EXPECT_FALSE(NoGraphicsWindow(&why));
  EXPECT_FALSE(why.empty());
}

TEST_F(GraphTermTest, ADriverThatFailsShowsBothMessagesWithARealLineBreak) {
  GraphicsSetFontFile(kFontFile8x16, "/nonexistent/default8x16.psf.gz");
  Keys("  ");
  EXPECT_EQ(GraphicsInit(), 0);
  EXPECT_EQ(GuiActive, 0);
  EXPECT_EQ(GraphicsOn, 0);
  EXPECT_EQ(ConsoleKeysQueued(), 0u);
  std::string screen;
  for (int y = 1; y <= 25; y++) screen += Row(y) + "\n";
  EXPECT_EQ(screen.rfind("graphic error: ", 0), 0u) << screen;
  EXPECT_NE(screen.find("default8x16"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("/nPress"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\nPress any key to continue.Unable to initialize graphics system.\n"
                        "Press any key to return.\n"),
            std::string::npos)
      << screen;
  GraphicsMode();
  EXPECT_EQ(opens, 0);
}

TEST_F(GraphTermTest, ConsolePathLinesScrollUpTheStrip) {
  Enter();
  EXPECT_EQ(ConsoleRows(), 30);
  EXPECT_EQ(wherex(), 3);
  EXPECT_EQ(wherey(), 29);
  // A CR is neither shown nor stored; the second LF of a pair does not scroll.
  Printf("abc\r\n\r\ndef\n");
  EXPECT_EQ(Row(27), "  abc");
  EXPECT_EQ(Row(28), "  def");
  EXPECT_EQ(Row(29), "");
  EXPECT_EQ(Line(1), "def");
  EXPECT_EQ(Line(2), "abc");
  EXPECT_EQ(Line(0), "");
  EXPECT_EQ(LastPutChar, '\n');
  // Nine lines: the top seven rows show lines 3 to 9, the bottom row is empty.
  for (int i = 1; i <= 9; i++) Puts(("line " + std::to_string(i)).c_str());
  for (int i = 0; i < 7; i++) EXPECT_EQ(Row(22 + i), "  line " + std::to_string(i + 3));
  EXPECT_EQ(Row(29), "");
  // Every cell of the strip shows its glyph, and nothing is left of the lines scrolled away.
  int bad = 0;
  for (int row = 22; row <= 29; row++)
    for (int col = 3; col <= 78; col++) bad += CellMismatches(col, row);
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(LitIn(CrtLeft, 448, CrtRight, 463), 0);
  // An empty line does not scroll.
  Puts("");
  EXPECT_EQ(Row(28), "  line 9");
}

TEST_F(GraphTermTest, PutCharKeepsToTheStripsColumnsAndRows) {
  Enter();
  struct {
    int x, y;
    bool stored;
    int col, row;  // where the character lands
  } cases[] = {
      {1, 29, true, 3, 29},    // left of the strip: moved to its first column
      {10, 30, true, 10, 29},  // below the strip: moved up to its bottom row
      {78, 29, true, 78, 29},  // the last column
      {79, 29, false, 0, 0},   // right of it: dropped
  };
  for (const auto& c : cases) {
    ClearCrt();
    gotoxy(c.x, c.y);
    PutChar('Z');
    EXPECT_EQ(CrtPos, c.stored ? 1 : 0) << c.x << "," << c.y;
    if (c.stored) {
      EXPECT_EQ(ConsoleCellAt(c.col, c.row).ch, 'Z') << c.x << "," << c.y;
      EXPECT_EQ(CellMismatches(c.col, c.row), 0);
      EXPECT_GT(LitIn(8 * (c.col - 1), 16 * (c.row - 1), 8 * c.col - 1, 16 * c.row - 1), 0);
    } else {
      EXPECT_EQ(Row(c.row ? c.row : 29), "");
    }
  }
}

// The current line is what the bottom row shows: a field rewritten in place is kept once, text
// placed elsewhere on the screen is not the strip's, colours stay with their text.
TEST_F(GraphTermTest, TheCurrentLineHoldsWhatTheBottomRowShows) {
  Enter();
  const struct {
    const char* name;
    void (*write)();
    const char* line;
    const char* row29;
    const char* redraw;  // when not the row as it was
  } cases[] = {
      {"a field rewritten",
       [] {
         Printf("Level  1");
         gotoxy(CrtStart + 6, CrtMax);
         Printf(" 2");
       },
       "Level  2", "  Level  2", nullptr},
      {"a line taken back by CR", [] { Printf("<More>\r      \rnext"); }, "next  ", "  next",
       nullptr},
      {"a rewrite from an earlier column",
       [] {
         Printf("abc");
         gotoxy(CrtStart, CrtMax);
         Printf("xy");
       },
       "xyc", "  xyc", nullptr},
      {"text in the window area",
       [] {
         gotoxy(20, 5);
         Printf("listed");
       },
       "", "", nullptr},
      {"a menu row of the strip",
       [] {
         gotoxy(3, 23);
         Printf("/a  menu");
       },
       "", "", nullptr},
      {"a jump to the right",
       [] {
         gotoxy(CrtStart + 10, CrtMax);
         Printf("z");
       },
       "z", "            z", "  z"},
      {"colours", [] { Printf("\x1b[1;33mab"); }, "\x1b[1;33mab", "  ab", nullptr},
      {"an escape left hanging, erased",
       [] {
         Printf("ab\x1b[");
         EraseEol();
       },
       "ab", "  ab", nullptr},
  };
  for (const auto& c : cases) {
    ClearCrt();
    ClearWin();
    c.write();
    EXPECT_EQ(Line(0), c.line) << c.name;
    EXPECT_EQ(Row(29), c.row29) << c.name;
    CrtScroll();
    EXPECT_EQ(Row(28), c.redraw ? c.redraw : *c.line ? c.row29 : "") << c.name << ": the redraw";
  }
}

// The game's cursor and erase sequences end in an erase to the end of the line: the sequence
// leaves the line and the text after it follows on.
TEST_F(GraphTermTest, GamesEraseSequencesLeaveTheLine) {
  Enter();
  Feed("abc\x1b[2Jdef\x1b[5;1Hghi\r\n");
  RunLoop();
  EXPECT_EQ(Row(28), "  abcdefghi");
  EXPECT_EQ(Line(1), "abcdefghi");
}

// A cursor or erase sequence takes itself out of the line, however it stands: at the line's
// start (where nothing before it is shown), after a colour (which stays for the text after it),
// or with an ESC inside it. The row shows the text as it comes and the redraw shows it again.
TEST_F(GraphTermTest, SequencesLeaveTheLineWhereverTheyStand) {
  const struct {
    const char* name;
    const char* feed;
    const char* line;  // the line as stored
    const char* shown;
    int col, attr;  // a cell of the redrawn row and its attribute
  } cases[] = {
      {"an erase at the start", "\x1b[2J123 sectors seen", "123 sectors seen",
       "  123 sectors seen", 3, 0x0F},
      {"a cursor move at the start", "\x1b[5;1Hwarp 7", "warp 7", "  warp 7", 3, 0x0F},
      {"a colour, then an erase at the start", "\x1b[1;33m\x1b[2JHello", "\x1b[1;33mHello",
       "  Hello", 3, 0x0E},
      {"a colour, then a cursor move", "ab\x1b[32m\x1b[1Acd", "ab\x1b[32mcd", "  abcd", 5, 0x0A},
      {"an ESC inside the sequence", "x\x1b[2\x1b[Jy", "xy", "  xy", 4, 0x0F},
  };
  Enter();
  for (const auto& c : cases) {
    ClearCrt();
    ConsolePuts("\x1b[0m");  // the colour an earlier case left
    Feed(c.feed);
    RunLoop();
    EXPECT_EQ(Line(0), c.line) << c.name;
    EXPECT_EQ(Row(29), c.shown) << c.name;
    Feed("\r\n");
    RunLoop();
    EXPECT_EQ(Line(1), c.line) << c.name;
    EXPECT_EQ(Row(28), c.shown) << c.name << ": the redraw";
    EXPECT_EQ(ConsoleCellAt(c.col, 28).attr, c.attr) << c.name << ": the redraw's colour";
  }
}

// On the drawn path the cursor keeps pace with the drawn text: an erase from it leaves what
// lies before it (a prompt before its input) and takes the rest from the line and the pixels.
TEST_F(GraphTermTest, EraseEolOnTheDrawnPathErasesWhatWasDrawn) {
  OutTextOn = 1;
  Enter();
  Printf("Sector? ");
  EXPECT_EQ(CrtPos, 8);
  EXPECT_EQ(wherex(), CrtStart + 8);
  EraseEol();  // the erase before an input
  EXPECT_EQ(Line(0), "Sector? ");
  EXPECT_EQ(Glyph8Mismatches(16 + 8 * 6, 450, '?', LIGHTGRAY), 0);
  gotoxy(CrtStart + 3, CrtMax);
  EraseEol();
  EXPECT_EQ(Line(0), "Sec");
  EXPECT_EQ(LitIn(16 + 8 * 3, 448, CrtRight, 463), 0) << "the erased glyphs are gone";
  EXPECT_EQ(Glyph8Mismatches(16 + 8 * 2, 450, 'c', LIGHTGRAY), 0) << "those before stay";
  Printf("tor 5");
  EXPECT_EQ(Line(0), "Sector 5");
  EXPECT_EQ(Glyph8Mismatches(16 + 8 * 3, 450, 't', LIGHTGRAY), 0);
  CrtScroll();
  EXPECT_EQ(Glyph8Mismatches(16 + 8 * 7, 434, '5', LIGHTGRAY), 0) << "the redraw shows it so";
  // The command line's erase from the strip's first column empties the line.
  Printf("Command [TL=00:00:00]:[7] (?=Help)? ");
  gotoxy(CrtStart, CrtMax);
  EraseEol();
  EXPECT_EQ(Line(0), "");
  EXPECT_EQ(LitIn(CrtLeft, 448, CrtRight, 463), 0);
  // A line longer than the strip is kept whole; the cursor stays on the strip's last column.
  ClearCrt();
  Printf(std::string(90, 'w').c_str());
  EXPECT_EQ(CrtPos, 90);
  EXPECT_EQ(wherex(), CrtLast);
}

// A line end in the window area goes down a row there; the strip does not scroll.
TEST_F(GraphTermTest, LineEndInTheWindowAreaMovesDownARow) {
  Enter();
  Puts("strip line");
  gotoxy(18, 5);
  Printf("one\ntwo");
  Puts("");
  EXPECT_EQ(Row(5), std::string(17, ' ') + "one");
  EXPECT_EQ(Row(6), "  two");
  EXPECT_EQ(wherey(), 7);
  EXPECT_EQ(Row(28), "  strip line");
  EXPECT_EQ(Line(1), "strip line");
}

// However long a stored line, its redraw stops at the strip's right edge: the console is not
// made to wrap or scroll.
TEST_F(GraphTermTest, RedrawClipsALongLineAtTheStripsEdge) {
  Enter();
  gotoxy(40, 1);
  ConsolePuts("top");
  std::string longer;
  for (int i = 0; i < 200; i++) longer += char('a' + i % 26);
  strcpy(CrtArea[CrtIndex], longer.c_str());
  CrtPos = int(longer.size());
  LastPutChar = 'z';
  CrtScroll();
  EXPECT_EQ(Row(28), "  " + longer.substr(0, 76));
  EXPECT_EQ(Row(29), "");
  EXPECT_EQ(Row(1).substr(39), "top");
}

TEST_F(GraphTermTest, DrawnPathDrawsPrintableCharactersInTheEightByEightFont) {
  OutTextOn = 1;
  Enter();
  for (char c : std::string("A\x1b\xc4"
                            "B"))
    PutChar(c);
  EXPECT_EQ(CrtPos, 4);
  EXPECT_EQ(std::string(CrtArea[CrtIndex], 4),
            "A\x1b\xc4"
            "B");
  EXPECT_EQ(Row(29), "") << "nothing through the console";
  // Character k at x = CrtLeft + 8k + 1, two rows below the top of the bottom line.
  EXPECT_EQ(Glyph8Mismatches(16, 450, 'A', LIGHTGRAY), 0);
  EXPECT_EQ(LitIn(24, 448, 39, 463), 0) << "ESC and 0xC4 take places but are not drawn";
  EXPECT_EQ(Glyph8Mismatches(40, 450, 'B', LIGHTGRAY), 0);
  // The scroll redraws each line whole with outtextxy, from the top of its strip line.
  CrtScroll();
  EXPECT_EQ(LitIn(CrtLeft, 448, CrtRight, 463), 0);
  EXPECT_EQ(Glyph8Mismatches(16, 434, 'A', LIGHTGRAY), 0);
  EXPECT_EQ(Glyph8Mismatches(24, 434, 0x1b, LIGHTGRAY), 0);
  EXPECT_EQ(Glyph8Mismatches(40, 434, 'B', LIGHTGRAY), 0);
  // With the game sending ANSI the console path is taken again.
  ZVAnsiOn = 1;
  PutChar('C');
  EXPECT_EQ(ConsoleCellAt(3, 29).ch, 'C');
}

TEST_F(GraphTermTest, ClearsTouchTheirAreasOnly) {
  Enter();
  struct Area {
    int left, top, right, bottom;
  };
  const Area strip{15, 336, 623, 464}, window{128, 14, 511, 303};
  struct {
    const char* name;
    void (*clear)();
    std::vector<Area> areas;
  } cases[] = {
      {"ClearCrt", ClearCrt, {strip}},
      {"ClearWin", ClearWin, {window}},
      {"ClearScreen", ClearScreen, {strip, window}},
  };
  for (const auto& c : cases) {
    Fill(RED);
    int wrong = 0;
    c.clear();
    for (int y = 0; y < 480; y++) {
      for (int x = 0; x < 640; x++) {
        bool inside = false;
        for (const Area& a : c.areas)
          inside = inside || (x >= a.left && x <= a.right && y >= a.top && y <= a.bottom);
        wrong += Px(x, y) != (inside ? 0 : RED);
      }
    }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

TEST_F(GraphTermTest, ClearedCellsLoseTheirTextSoThatItIsDrawnAgain) {
  Enter();
  for (int row : {1, 2, 19, 20}) {
    gotoxy(17, row);
    ConsolePuts("W");
  }
  Printf("strip");
  GraphicsConsoleDraw();
  ClearWin();
  EXPECT_EQ(ConsoleCellAt(17, 1).ch, 'W') << "row 1 is only partly in the window";
  EXPECT_EQ(ConsoleCellAt(17, 2).ch, ' ');
  EXPECT_EQ(ConsoleCellAt(17, 19).ch, ' ');
  EXPECT_EQ(ConsoleCellAt(17, 20).ch, 'W');
  gotoxy(17, 2);
  ConsolePuts("W");
  GraphicsConsoleDraw();
  EXPECT_EQ(CellMismatches(17, 2), 0) << "the same text again is drawn again";
  ClearCrt();
  EXPECT_EQ(Row(29), "");
  EXPECT_EQ(Line(0), "");
  EXPECT_EQ(CrtPos, 0);
  EXPECT_EQ(LastPutChar, 0);
  EXPECT_EQ(wherex(), 3);
  EXPECT_EQ(wherey(), 29);
}

TEST_F(GraphTermTest, EraseEolBlanksToTheWindowsLastColumnAndCutsTheLine) {
  Enter();
  gotoxy(70, 29);
  ConsolePuts("X");
  gotoxy(3, 29);
  Printf("0123456789");
  gotoxy(8, 29);
  CrtPos = 5;
  EraseEol();
  EXPECT_EQ(wherex(), 8);
  EXPECT_EQ(Line(0), "01234");
  EXPECT_EQ(Row(29).substr(0, 8), "  01234 ");
  EXPECT_EQ(ConsoleCellAt(63, 29).ch, ' ');
  EXPECT_EQ(ConsoleCellAt(70, 29).ch, 'X') << "beyond WinLast";
  EXPECT_EQ(LitIn(56, 448, 8 * 64 - 1, 463), 0);
  EXPECT_EQ(CellMismatches(7, 29), 0);
  EXPECT_EQ(CellMismatches(70, 29), 0);
}

TEST_F(GraphTermTest, ConsoleCellsAreDrawnInTheirColoursAndOnlyWhenTheyChange) {
  Enter();
  // Blank cells paint nothing: the panels around the text stay.
  setfillstyle(SOLID_FILL, GREEN);
  bar(0, 0, 7, 15);
  GraphicsConsoleDraw();
  EXPECT_EQ(Px(0, 0), GREEN);
  gotoxy(10, 5);
  ConsolePuts("\x1b[1;33;44mQ\x1b[0m");
  GraphicsConsoleDraw();
  EXPECT_EQ(CellMismatches(10, 5), 0);
  EXPECT_EQ(ConsoleCellAt(10, 5).attr, 0x1E);
  EXPECT_EQ(Px(72, 64), BLUE) << "the glyph's top row is background";
  // An unchanged cell is not painted again.
  setfillstyle(SOLID_FILL, GREEN);
  bar(72, 64, 79, 79);
  GraphicsConsoleDraw();
  EXPECT_EQ(Px(72, 64), GREEN);
  // The console draws on page 0 and leaves the GUI's page, viewport and position as they were.
  setactivepage(1);
  setviewport(10, 20, 100, 200, 1);
  moveto(5, 6);
  gotoxy(10, 5);
  ConsolePuts("R");
  GraphicsConsoleDraw();
  EXPECT_EQ(CellMismatches(10, 5), 0);
  EXPECT_EQ(GraphicsActivePage(), 1);
  viewporttype v;
  getviewsettings(&v);
  EXPECT_EQ(v.left + v.top + v.right + v.bottom, 10 + 20 + 100 + 200);
  EXPECT_EQ(getx(), 5);
  EXPECT_EQ(gety(), 6);
  EXPECT_EQ(GraphicsPixel(1, 72, 70), 0);
}

TEST_F(GraphTermTest, ModeSwitchesOpenAndCloseTheWindow) {
  Enter();
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(CrtStart, 3);
  EXPECT_EQ(WinLast, 64);
  EXPECT_EQ(MaxCol, 3);
  EXPECT_EQ(WinModeOn, 1);
  Puts("kept across");
  TextMode();
  EXPECT_EQ(GuiModeOn, 0);
  EXPECT_EQ(OldGuiMode, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(GraphicsInGraphMode());
  EXPECT_EQ(ConsoleRows(), 25);
  EXPECT_EQ(CrtMax, 25);
  RestoreMode();
  EXPECT_EQ(GuiModeOn, 1);
  EXPECT_EQ(opens, 2);
  EXPECT_TRUE(GraphicsInGraphMode());
  EXPECT_EQ(CrtMax, 29);
  EXPECT_EQ(Line(1), "kept across") << "the line store lives on";
}

TEST_F(GraphTermTest, AScrollWaitsForTheSpeedSettingAndParksThePointer) {
  Enter();
  StoreX = 576, StoreY = 210;
  mMove(100, 400);
  CrtSpeed = 3;
  int64_t before = ClockMs();
  Puts("slow");
  EXPECT_EQ(ClockMs() - before, 75);
  locRec* at = mPos();
  EXPECT_EQ(at->column, 576);
  EXPECT_EQ(at->row, 210);
}

TEST_F(GraphTermTest, RedrawnLinesShareOneAttribute) {
  // The game's colours of earlier lines are lost at each scroll: every line is written again
  // after one reset (or bold while the game sends ANSI).
  AnsiOn = 1;
  Enter();
  Puts("Command [TL=00:00:00]:[1] (?=Help)? D");
  ConsolePuts("\x1b[1;33m");
  Puts("Sector  : 1 in The Sphere.");
  ConsolePuts("\x1b[0;32m");
  Printf("Warps to Sector(s) :  2 - 3 - 4 - 5 - 6 - 7");
  EXPECT_EQ(ConsoleCellAt(3, 29).attr, 0x02) << "the current line keeps the game's colour";
  CrtScroll();
  Frame();
  std::vector<int> seen(16);
  for (int y = CrtTop; y <= CrtBottom; y++)
    for (int x = CrtLeft; x <= CrtRight; x++) seen[Px(x, y)]++;
  EXPECT_GT(seen[LIGHTGRAY], 0);
  EXPECT_EQ(seen[0] + seen[LIGHTGRAY], (CrtBottom - CrtTop + 1) * (CrtRight - CrtLeft + 1));
  if (const char* dir = getenv("ZVH_SCREENSHOTS")) {
    std::string error;
    EXPECT_TRUE(GraphicsSavePng(0, std::string(dir) + "/strip.png", &error)) << error;
  }
}

}  // namespace
