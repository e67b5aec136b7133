// What the terminal backend sends the host: the exact bytes for small changes, and, through a
// model of the host terminal, that any sequence of screen changes ends with the host showing
// the grid (clipped to the host's size, or the view of it that holds the cursor).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/console_internal.h"
#include "platform/cp437.h"

namespace {

void Write(const std::string& s) {
  ConsoleWrite(s.data(), s.size());
}

// Each render sends only what differs from what the host was last sent, so a test calls this once
// to settle the screen and again to capture the bytes of the change under test.
std::string Render() {
  std::string out;
  ConsoleRender(&out);
  return out;
}

// Both the grid and the renderer's idea of the host are set afresh before a test, so its first
// Render() is a full redraw of an 80x25 host. TearDown reopens the console because its state is
// global and would otherwise leak into later tests.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConsoleOpenTest();
    ConsoleRenderReset(80, 25);
  }
  void TearDown() override { ConsoleOpenTest(); }
};

TEST_F(RenderTest, SmallChangeSendsOnlyThatCell) {
  Write("hello");
  Render();  // the first render draws everything
  gotoxy(3, 5);
  textattr(0x1E);
  ConsolePutc('X');
  // gotoxy takes column then row, while the escape takes row then column, so (3, 5) becomes 5;3.
  // In attribute 0x1E the foreground 14 is bright yellow, sent as 93, and the background 1 is
  // blue, sent as 44.
  EXPECT_EQ(Render(), "\x1b[5;3H\x1b[0;93;44mX");
  EXPECT_EQ(Render(), "");  // nothing changed since
}

TEST_F(RenderTest, AHostNoticeStandsInForTheGridOnceAndTheGridComesBackWhole) {
  Write("kept text");
  Render();
  ConsoleHostNotice("In the window.");
  // Colours are reset before the erase so that the host clears with its default colours and not
  // with those of the last cell drawn.
  EXPECT_EQ(Render(), "\x1b[0m\x1b[H\x1b[2J\x1b[1;1HIn the window.");
  Write(" more");
  EXPECT_EQ(Render(), "") << "the grid's changes wait";
  ConsoleHostNotice(nullptr);
  const std::string back = Render();
  EXPECT_NE(back.find("\x1b[2J"), std::string::npos) << "redrawn from a cleared host";
  EXPECT_NE(back.find("kept text more"), std::string::npos);
  EXPECT_EQ(back.find("In the window."), std::string::npos);
}

TEST_F(RenderTest, CursorMoveAloneIsSent) {
  Render();
  gotoxy(10, 12);
  EXPECT_EQ(Render(), "\x1b[12;10H");
}

TEST_F(RenderTest, FirstRenderClearsTheHostAndDrawsTheGrid) {
  Write("\x1b[5;31mA");
  std::string out = Render();
  // rfind with start position 0 can match only at the front, so this checks that the output begins
  // with the reset, home and erase.
  EXPECT_EQ(out.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
  EXPECT_NE(out.find("\x1b[0;31;40;5mA"), std::string::npos);  // red, blinking
  // The blank cells after the A still hold the default attribute 7, so the renderer has to leave
  // red and blinking again.
  EXPECT_NE(out.find("\x1b[0;37;40m"), std::string::npos);
}

TEST_F(RenderTest, GlyphsAreSentAsUtf8) {
  Render();
  Write("\xc4\xb3\x01");
  // The three bytes are code page 437 glyphs and come out as U+2500, U+2502 and U+263A, three
  // UTF-8 bytes each.
  EXPECT_EQ(Render(), "\xe2\x94\x80\xe2\x94\x82\xe2\x98\xba");  // cursor and colours already right
}

TEST_F(RenderTest, BellPassesToTheHost) {
  Render();
  Write("\a");
  // A bell changes no cell, so it has to reach the output by a way other than the comparison of
  // cells.
  EXPECT_EQ(Render(), "\a");
}

TEST_F(RenderTest, ShortGapIsRewrittenRatherThanJumped) {
  Write("abcdef");
  Render();
  gotoxy(1, 1);
  Write("X");
  gotoxy(4, 1);
  Write("Y");
  gotoxy(7, 1);
  // The unchanged b and c between the two edits are sent again, since two bytes are cheaper than a
  // cursor escape. After Y the host cursor stands in column 5, so the move to column 7 needs an
  // escape of its own.
  EXPECT_EQ(Render(), "\x1b[1;1HXbcY\x1b[1;7H");
}

// A host terminal as far as the renderer uses one: cursor position, SGR colours, erase display,
// scroll region, line feed and UTF-8 glyphs. Autowrap is off, as the backend sets it.
class HostModel {
 public:
  // The scroll region starts as the whole screen. Cells start with attribute -1, which no drawn
  // cell has, so a cell the renderer forgot shows up as a mismatch.
  HostModel(int cols, int rows)
      : cols_(cols), rows_(rows), cell_(rows, Row(cols)), bottom_(rows - 1) {}

  // The input must hold whole escape sequences and whole UTF-8 characters, because nothing is
  // carried over from one call to the next.
  void Feed(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
      unsigned char c = s[i];
      if (c == 0x1b) {
        i = Sequence(s, i + 1);
      } else if (c == '\n') {
        LineFeed();
        ++i;
      } else if (c == '\a') {
        ++i;
      } else {
        uint32_t u = c;
        // The lead byte gives the number of continuation bytes, up to two. For E2 94 80 the value
        // goes from 0x02 to 0x94 to 0x2500.
        int extra = c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        u = extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
        for (int k = 1; k <= extra; ++k) u = (u << 6) | (s[i + k] & 0x3F);
        i += 1 + extra;
        Put(u);
      }
    }
  }

  // The host's row host_y shows grid cell (x, y), 0-based, in the grid's colours.
  bool Shows(int x, int y, int host_y, std::string* why) const {
    const ConsoleCell g = console_grid.cell[y][x];
    const Cell& h = cell_[host_y][x];
    if (h.u == Cp437ToUnicode(g.ch) && h.attr == g.attr) return true;
    *why = "cell " + std::to_string(x + 1) + "," + std::to_string(y + 1) + " on host row " +
           std::to_string(host_y + 1) + ": host U+" +
           std::to_string(h.u) + " attr " + std::to_string(h.attr) + ", grid " +
           std::to_string(g.ch) + " attr " + std::to_string(g.attr);
    return false;
  }
  // Row y, 0-based, as plain ASCII with trailing blanks removed.
  std::string RowText(int y) const {
    std::string t;
    for (const Cell& c : cell_[y]) t += c.u < 0x80 ? static_cast<char>(c.u) : '?';
    return t.substr(0, t.find_last_not_of(' ') + 1);
  }
  int cx() const { return cx_; }
  int cy() const { return cy_; }
  bool out_of_bounds() const { return oob_; }

 private:
  struct Cell {
    uint32_t u = ' ';
    int attr = -1;  // -1: the host's default colours
  };
  using Row = std::vector<Cell>;

  // Takes the index just after ESC and returns the index just after the final byte, where Feed
  // goes on.
  size_t Sequence(const std::string& s, size_t i) {
    EXPECT_EQ(s[i], '[');
    ++i;
    bool priv = s[i] == '?';
    if (priv) ++i;
    // The list starts with one zero, so a sequence without parameters reads as a single 0, and
    // "5;3H" gives {5, 3}.
    std::vector<int> p(1, 0);
    for (; s[i] >= '0' && s[i] <= ';'; ++i) {
      if (s[i] == ';')
        p.push_back(0);
      else
        p.back() = p.back() * 10 + (s[i] - '0');
    }
    const char final = s[i++];
    // Private modes change neither cells, colours nor cursor position in this model, so they are
    // skipped once parsed.
    if (priv) return i;
    switch (final) {
      case 'H':
        cy_ = std::max(p[0], 1) - 1;
        cx_ = p.size() > 1 ? std::max(p[1], 1) - 1 : 0;
        // An address outside the screen is recorded instead of being quietly clamped, so the
        // renderer cannot come to rely on the host's clamping.
        oob_ |= cx_ >= cols_ || cy_ >= rows_;
        break;
      case 'J':
        // Erased cells take the current colours, and the cursor stays where it is.
        for (Row& r : cell_) r.assign(cols_, Cell{' ', attr_});
        break;
      case 'r':
        top_ = p.size() > 1 ? p[0] - 1 : 0;
        bottom_ = p.size() > 1 ? p[1] - 1 : rows_ - 1;
        // Setting the scroll region also homes the cursor, as on a real terminal, so the renderer
        // must position it again afterwards.
        cx_ = cy_ = 0;
        break;
      case 'm':
        Sgr(p);
        break;
      default:
        ADD_FAILURE() << "unexpected final " << final;
    }
    return i;
  }

  void Sgr(const std::vector<int>& p) {
    // ANSI and PC colours have the red and blue bits exchanged: ANSI 1, red, is PC 4, and ANSI 4,
    // blue, is PC 1.
    static const int kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    if (p.size() == 1 && p[0] == 0) {
      attr_ = -1;
      return;
    }
    // The attribute is built from nothing for each sequence, so the renderer must send complete
    // colours every time. "0;93;44" gives 6|8 for the foreground and 1<<4 for the background,
    // together 0x1E.
    int a = 0;
    for (int v : p) {
      if (v >= 30 && v <= 37) a |= kAnsiToPc[v - 30];
      if (v >= 90 && v <= 97) a |= kAnsiToPc[v - 90] | 8;
      if (v >= 40 && v <= 47) a |= kAnsiToPc[v - 40] << 4;
      if (v == 5) a |= 0x80;
    }
    attr_ = a;
  }

  void LineFeed() {
    // Only a line feed on the region's bottom row scrolls; elsewhere the cursor moves down and
    // stops at the last row of the screen.
    if (cy_ != bottom_) {
      cy_ = std::min(cy_ + 1, rows_ - 1);
      return;
    }
    // Removing the top row shifts everything beneath it up by one; inserting the blank row at
    // bottom_ pushes the rows below the region back to where they were.
    cell_.erase(cell_.begin() + top_);
    cell_.insert(cell_.begin() + bottom_, Row(cols_, Cell{' ', attr_}));
  }

  void Put(uint32_t u) {
    if (cx_ >= cols_ || cy_ >= rows_) {
      oob_ = true;
      return;
    }
    cell_[cy_][cx_] = Cell{u, attr_};
    if (cx_ < cols_ - 1) ++cx_;  // no autowrap: the last column is overwritten
  }

  int cols_, rows_;
  std::vector<Row> cell_;
  int bottom_;
  int cx_ = 0, cy_ = 0, attr_ = -1, top_ = 0;
  bool oob_ = false;
};

// Random screen work: text, colours, moves, clears, scrolling, rectangles, mode changes.
void RandomWork(std::mt19937* rng) {
  auto pick = [&](int n) { return static_cast<int>((*rng)() % n); };
  switch (pick(12)) {
    case 0:
      Write("The quick brown fox");
      break;
    case 1:
      Write("\r\n");
      break;
    case 2:
      // The byte runs from 0x21 to 0xFE, so no control code with an action of its own comes up,
      // and up to 200 of them wrap over several lines.
      Write(std::string(1 + pick(200), static_cast<char>(0x21 + pick(0xDE))));
      break;
    case 3:
      // Rows up to 31 and columns up to 82 lie just past the grid, so clamping is exercised too.
      Write("\x1b[" + std::to_string(1 + pick(31)) + ";" + std::to_string(1 + pick(82)) + "H");
      break;
    case 4:
      Write("\x1b[" + std::to_string(30 + pick(8)) + ";" + std::to_string(40 + pick(8)) +
            (pick(2) ? ";1m" : "m"));
      break;
    case 5:
      Write(pick(2) ? "\x1b[0m" : "\x1b[5m");
      break;
    case 6:
      Write(pick(8) ? "\x1b[K" : "\x1b[2J");
      break;
    case 7:
      Write(std::string(pick(5), '\n'));
      break;
    case 8:
      Write("\xc4\xb3\xdb\x01\x7f\t|");
      break;
    case 9: {
      ConsoleCell block[4 * 3];
      // The largest corner is column 77 + 3 = 80 and row 23 + 2 = 25, so the rectangle fits even
      // the 25-row grid.
      int x = 1 + pick(77), y = 1 + pick(23);
      gettext(x, y, x + 3, y + 2, block);
      x = 1 + pick(77), y = 1 + pick(23);
      puttext(x, y, x + 3, y + 2, block);
      break;
    }
    case 10:
      // A mode change clears the screen, so it is kept rare to let content build up between
      // changes.
      if (pick(10) == 0) textmode(pick(2) ? 64 : 3);
      break;
    default:
      Write("\x1b[" + std::to_string(pick(30)) + "A\x1b[" + std::to_string(pick(90)) + "C");
      break;
  }
}

// The host shows the grid, or on a host with fewer rows (the 25-row grid on 24, the 30-row grid
// on 25) the rows from the view's top on, and the view holds the cursor.
void ExpectHostShowsTheGrid(const HostModel& host, int cols, int rows, int step) {
  const int visible = std::min(ConsoleRows(), rows);
  const int top = ConsoleRenderViewTop();
  ASSERT_GE(top, 0) << "step " << step;
  ASSERT_LE(top + visible, ConsoleRows()) << "step " << step;
  ASSERT_GE(wherey() - 1, top) << "step " << step;
  ASSERT_LT(wherey() - 1, top + visible) << "step " << step;
  std::string why;
  for (int y = 0; y < visible; ++y)
    for (int x = 0; x < std::min(80, cols); ++x)
      ASSERT_TRUE(host.Shows(x, top + y, y, &why)) << "step " << step << " " << why;
  ASSERT_EQ(host.cx(), std::min(wherex(), cols) - 1) << "step " << step;
  ASSERT_EQ(host.cy(), wherey() - 1 - top) << "step " << step;
}

TEST_F(RenderTest, HostEndsShowingTheGrid) {
  const int sizes[][2] = {{80, 25}, {120, 40}, {81, 30}, {80, 24}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
    ConsoleOpenTest();
    ConsoleRenderReset(size[0], size[1]);
    HostModel host(size[0], size[1]);
    std::mt19937 rng(size[0] * 100 + size[1]);
    for (int step = 0; step < 3000; ++step) {
      RandomWork(&rng);
      if (rng() % 4 != 0) continue;
      host.Feed(Render());
      ASSERT_FALSE(host.out_of_bounds()) << "step " << step;
      ExpectHostShowsTheGrid(host, size[0], size[1], step);
    }
  }
}

// A host smaller than 80x24 shows what it lacks, whatever the screen does meanwhile; once it is
// resized large enough the grid is drawn whole.
TEST_F(RenderTest, SmallHostShowsTheSizeNeededUntilResized) {
  struct Case {
    int cols, rows;
    std::vector<std::string> notice;
  } cases[] = {
      {60, 20, {"Zorvane Helper needs a terminal of at least 80x24 (this one", "is 60x20)."}},
      {79, 30, {"Zorvane Helper needs a terminal of at least 80x24 (this one is 79x30)."}},
      {79, 24, {"Zorvane Helper needs a terminal of at least 80x24 (this one is 79x24)."}},
      {80, 23, {"Zorvane Helper needs a terminal of at least 80x24 (this one is 80x23)."}},
      {12, 4, {"Zorvane", "Helper needs", "a terminal", "of at least"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
    ConsoleOpenTest();
    ConsoleRenderReset(c.cols, c.rows);
    HostModel host(c.cols, c.rows);
    std::mt19937 rng(c.cols * 100 + c.rows);
    for (int step = 0; step < 600; ++step) {
      RandomWork(&rng);
      if (rng() % 4 != 0) continue;
      host.Feed(Render());
      ASSERT_FALSE(host.out_of_bounds()) << "step " << step;
      for (int y = 0; y < c.rows; ++y) {
        const std::string want = y < static_cast<int>(c.notice.size()) ? c.notice[y] : "";
        ASSERT_EQ(host.RowText(y), want) << "step " << step << " row " << y + 1;
      }
    }
    ConsoleRenderReset(80, 25);  // SIGWINCH
    HostModel large(80, 25);
    large.Feed(Render());
    ExpectHostShowsTheGrid(large, 80, 25, -1);
  }
}

// On a host of 24 rows the view of the 25-row screen moves only when the cursor leaves it, as
// tmux shows a larger window: the game's text on the bottom row shows rows 2-25, a menu drawn from
// the top with its cursor there shows rows 1-24, a cursor between leaves the view where it was.
TEST_F(RenderTest, TheViewOfA24RowHostFollowsTheCursor) {
  struct Step {
    const char* what;
    const char* write;
    int top;  // first grid row shown, 1-based
    const char* first_row, *last_row;
  } steps[] = {
      {"start", "\x1b[2J\x1b[1;1HTitle\x1b[25;1HCommand? ", 2, "", "Command?"},
      {"text scrolls", "\r\nSector  : 1\r\nCommand [TL=00:00:00]:[1] (?=help)? ", 2, "",
       "Command [TL=00:00:00]:[1] (?=help)?"},
      {"a row in between", "\x1b[12;1H", 2, "", "Command [TL=00:00:00]:[1] (?=help)?"},
      {"a menu from the top", "\x1b[2J\x1b[1;1HRun Time Options\x1b[24;1HLast", 2, "", ""},
      {"its cursor on row 1", "\x1b[1;20H", 1, "Run Time Options", "Last"},
      {"row 24 keeps it", "\x1b[24;5H", 1, "Run Time Options", "Last"},
      {"row 25 moves it one", "\x1b[25;1HBottom", 2, "", "Bottom"},
  };
  ConsoleRenderReset(80, 24);
  HostModel host(80, 24);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Write(s.write);
    host.Feed(Render());
    EXPECT_EQ(ConsoleRenderViewTop() + 1, s.top);
    EXPECT_EQ(host.RowText(0), s.first_row);
    EXPECT_EQ(host.RowText(23), s.last_row);
    ExpectHostShowsTheGrid(host, 80, 24, -1);
  }
  // A moved view that is already shown costs nothing more.
  EXPECT_EQ(Render(), "");
}

// Clicks on a 24-row host land on the grid row the view shows there.
TEST_F(RenderTest, AClickOnA24RowHostIsOnTheRowItShows) {
  static int row_seen;
  row_seen = -1;
  ConsoleSetMouseHandler([](int, bool, int, int y) { row_seen = y / 8 + 1; });
  ConsoleRenderReset(80, 24);
  struct Case {
    const char* cursor;
    int host_row, grid_row;
  } cases[] = {{"\x1b[25;1H", 1, 2}, {"\x1b[25;1H", 24, 25}, {"\x1b[1;1H", 1, 1}, {"\x1b[1;1H", 24, 24}};
  for (const Case& c : cases) {
    Write(c.cursor);
    Render();
    const std::string click = "\x1b[<0;10;" + std::to_string(c.host_row) + "M";
    ConsoleFeedInput(click.data(), click.size(), 0);
    EXPECT_EQ(row_seen, c.grid_row) << c.cursor + 2 << " host row " << c.host_row;
  }
  ConsoleSetMouseHandler(nullptr);
}

}  // namespace
