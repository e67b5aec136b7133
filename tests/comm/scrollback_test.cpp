#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "comm/ansi.h"
#include "comm/scrollback.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "support/harness.h"
#include "support/scratch_dir.h"

namespace {

void Store(const std::string& text) {
  for (char c : text) ScrollStore(static_cast<uint8_t>(c));
}
void StoreLines(int from, int to) {
  for (int k = from; k <= to; k++) Store("line " + std::to_string(k) + "\r\n");
}

class ScrollTest : public HelperTest {
 protected:
  void SmallBuffer(uint16_t length) {
    ScrollFree();
    ScrollLength = length;
    ASSERT_TRUE(ScrollAllocate());
  }
  std::string Screen() {
    std::string screen;
    for (int y = 1; y <= 25; y++) screen += Row(y) + "\n";
    return screen;
  }
};

// The buffer contents the paging table starts from, on a buffer of kSmall bytes.
constexpr uint16_t kSmall = 120;
struct Contents {
  const char* name;
  void (*fill)();
  bool own_index;  // the contents leave ScrollIndex where they need it
};

// Watchdog for the paging table: a key that never returns ends the child with the case it was in.
char paging_case[160];
void PagingHung(int) {
  ssize_t ignored = write(2, paging_case, strlen(paging_case));
  (void)ignored;
  _exit(3);
}

TEST_F(ScrollTest, PageUpShowsTheScreenBeforeTheLiveOne) {
  StoreLines(1, 60);
  PageUp();
  EXPECT_EQ(ScrollingOn, 1);
  // Live screen ends with line 60; one page back the top row holds an earlier line.
  EXPECT_EQ(Row(1), "line 11");
  EXPECT_EQ(Row(25), "line 35");
  ArrowDown();
  EXPECT_EQ(Row(1), "line 12");
  ArrowUp();
  ArrowUp();
  EXPECT_EQ(Row(1), "line 10");
}

TEST_F(ScrollTest, HomeOfAnUnwrappedBufferShowsItsStart) {
  StoreLines(1, 60);
  ScrollHome();
  EXPECT_EQ(Row(1), "ine 1");  // the view starts after the byte the pointer is on
  EXPECT_EQ(Row(2), "line 2");
  ScrollEnd();
  EXPECT_EQ(ScrollingOn, 0);
  EXPECT_EQ(Row(25), "line 60");
}

TEST_F(ScrollTest, PageDownAtTheNewestTextLeavesScrollModeWithoutRedraw) {
  StoreLines(1, 30);
  ArrowUp();
  int pages = 0;
  while (ScrollingOn && pages++ < 5) {
    gotoxy(1, 1);
    ConsolePuts("marker");
    PageDown();
  }
  EXPECT_EQ(ScrollingOn, 0);
  EXPECT_EQ(Row(1).substr(0, 6), "marker");
}

TEST_F(ScrollTest, ClearScreenSequenceLeavesItsLineBlank) {
  StoreLines(1, 10);
  Store("\x1b[2Jwiped\r\n");
  StoreLines(11, 40);
  ScrollHome();
  EXPECT_EQ(Row(11), "");
  EXPECT_EQ(Row(12), "line 11");
}

TEST_F(ScrollTest, WrapsAndBackspaceMovesBack) {
  ScrollFree();
  ScrollLength = 100;
  ScrollAllocate();
  Store(std::string(99, 'a'));
  EXPECT_EQ(ScrollIndex, 99);
  Store("b");
  EXPECT_EQ(ScrollIndex, 0);
  Store("\b");
  EXPECT_EQ(ScrollIndex, 100);
}

TEST_F(ScrollTest, SaveAndRestoreRoundTrip) {
  StoreLines(1, 5);
  SaveScroll();
  uint16_t index = ScrollIndex;
  StoreLines(6, 50);
  RestoreScroll();
  EXPECT_EQ(ScrollIndex, index);
  ScrollEnd();
  EXPECT_EQ(Row(5), "line 5");
  FILE* f = fopen("scroll.txt", "rb");
  ASSERT_NE(f, nullptr);
  fseek(f, 0, SEEK_END);
  EXPECT_EQ(ftell(f), 2 + ScrollLength + 1);
  fclose(f);
  // A file from a smaller buffer is refused and changes nothing.
  f = fopen("scroll.txt", "wb");
  fputc(3, f);
  fputc(0, f);
  fputs("abc", f);
  fclose(f);
  RestoreScroll();
  EXPECT_EQ(ScrollIndex, index);
  remove("scroll.txt");
}

TEST_F(ScrollTest, PagingKeysEndFromEveryIndexAndContents) {
  static const Contents contents[] = {
      {"never written", [] {}, false},
      {"not wrapped", [] { StoreLines(1, 6); }, false},
      {"wrapped", [] { StoreLines(1, 40); }, false},
      {"backspace first", [] { Store("\b"); }, true},
      {"backspaces at 0 after a wrap",
       [] {
         StoreLines(1, 15);
         while (ScrollIndex != 0) Store("x");
         Store("\b\b\b");
       },
       true},
      {"no line feed", [] { memset(ScrollBuffer, 'x', kSmall + 1); }, false},
      {"all 0xFF after text",
       [] {
         StoreLines(1, 40);
         memset(ScrollBuffer, 0xFF, kSmall + 1);
       },
       false}};
  static const struct {
    const char* name;
    void (*key)();
  } keys[] = {{"Home", ScrollHome}, {"Up", ArrowUp},     {"PgUp", PageUp},
              {"End", ScrollEnd},   {"Down", ArrowDown}, {"PgDn", PageDown}};
  const uint16_t indexes[] = {0, 1, kSmall / 2, kSmall - 1, kSmall};
  // A hang must fail the test, not stall it: the table runs in a child under a watchdog.
  auto run_table = [&] {
    signal(SIGALRM, PagingHung);
    alarm(30);
    for (const Contents& c : contents) {
      for (uint16_t index : indexes) {
        for (int from_scroll = 0; from_scroll <= 1; from_scroll++) {
          for (const auto& k : keys) {
            SmallBuffer(kSmall);
            c.fill();
            if (!c.own_index) ScrollIndex = index;
            ScrollingOn = 0;
            snprintf(paging_case, sizeof paging_case, "%s, index %u, %s%s hung\n", c.name,
                     ScrollIndex, from_scroll ? "Up then " : "", k.name);
            if (from_scroll) ArrowUp();
            k.key();
            if (Pointer >= kSmall) {
              fprintf(stderr, "%s: pointer %u left the ring\n", paging_case, Pointer);
              _exit(4);
            }
          }
        }
      }
    }
    _exit(0);
  };
  EXPECT_EXIT(run_table(), ::testing::ExitedWithCode(0), "");
}

TEST_F(ScrollTest, BackspaceAtTheWrapShowsEachLineOnce) {
  SmallBuffer(kSmall);
  StoreLines(1, 40);
  while (ScrollIndex != 0) Store("x");
  Store("\b");
  ASSERT_EQ(ScrollIndex, kSmall);
  ScrollEnd();
  // From the oldest whole line to the newest, no turn round the ring into the same text again.
  std::string expect = "|";
  for (int k = 29; k <= 40; k++) expect += "line " + std::to_string(k) + "|";
  expect += "xxxxxxxxx" + std::string(12, '|');
  std::string shown;
  for (int y = 1; y <= 25; y++) shown += Row(y) + "|";
  EXPECT_EQ(shown, expect);
}

TEST_F(ScrollTest, SaveThenRestoreGivesBackEveryIndex) {
  ScratchDir dir;
  ASSERT_TRUE(dir.Ok());
  for (int index : {0, 7, kSmall - 1, kSmall + 0}) {
    SmallBuffer(kSmall);
    StoreLines(1, 30);
    ScrollIndex = static_cast<uint16_t>(index);
    const std::vector<uint8_t> saved(ScrollBuffer, ScrollBuffer + kSmall + 1);
    clrscr();
    SaveScroll();
    StoreLines(50, 60);
    RestoreScroll();
    EXPECT_EQ(ScrollIndex, index);
    EXPECT_EQ(std::vector<uint8_t>(ScrollBuffer, ScrollBuffer + kSmall + 1), saved) << index;
    EXPECT_EQ(Screen().find("croll"), std::string::npos) << index << "\n" << Screen();
  }
}

// A file of the right size whose index lies beyond the buffer would have the next byte stored
// outside it: refused like a file from another buffer.
TEST_F(ScrollTest, RestoreRefusesAnIndexBeyondTheBuffer) {
  ScratchDir dir;
  ASSERT_TRUE(dir.Ok());
  SmallBuffer(kSmall);
  StoreLines(1, 3);
  const uint16_t index = ScrollIndex;
  FILE* f = fopen("scroll.txt", "wb");
  ASSERT_NE(f, nullptr);
  const uint16_t bad = kSmall + 1;
  fputc(bad & 0xFF, f);
  fputc(bad >> 8, f);
  for (int k = 0; k <= kSmall; k++) fputc('x', f);
  fclose(f);
  RestoreScroll();
  EXPECT_EQ(ScrollIndex, index);
  EXPECT_NE(ScrollBuffer[0], 'x');
}

TEST_F(ScrollTest, SectorColourClasses) {
  LaneList[4] = 20;
  struct Case {
    int sector;
    const char* port;
    uint8_t sw;
    int color;
  } cases[] = {
      {10, "BSB", 0, 2},           {11, "BSBSBB", 0, 2},   {12, "une", 0, 15},
      {13, "emt", 0, 14},          {14, "C11", 0, 11},     {20, "C11", 0, 12},
      {15, "BBS", AvoidedSw | BustedSw, 18}, {16, "BBS", BustedSw, 17},
      {17, "SSS", MergedSw, 16},   {18, "xyz", 0, 12},
  };
  for (const Case& c : cases) {
    strcpy(Sectors[c.sector].PortType, c.port);
    Sectors[c.sector].Switch = c.sw;
    EXPECT_EQ(SelectColor(c.sector), c.color) << c.port;
  }
}

TEST_F(ScrollTest, EscMsgStopsAtOnceOrTimesOut) {
  SpaceOn = 1;
  EXPECT_EQ(EscMsg(1000, "stop in this sector (5)"), 2);
  EXPECT_EQ(SpaceOn, 2);
  EXPECT_EQ(Row(2), "");
  SpaceOn = 0;
  Feed("pending");  // the peer still has text, so the dry-peer ESC does not come
  int64_t t0 = ClockMs();
  EXPECT_EQ(EscMsg(1000, "halt launching of E-probes."), 0);
  EXPECT_GE(ClockMs() - t0, 1000);
  std::string screen;
  for (int y = 1; y <= 25; y++) screen += Row(y) + "\n";
  EXPECT_NE(screen.find("Press SPACE BAR now to halt launching of E-probes."), std::string::npos);
  Keys(" ");
  EXPECT_EQ(EscMsg(2000, "stop"), 1);
  EXPECT_EQ(SpaceOn, 1);
}

}  // namespace
