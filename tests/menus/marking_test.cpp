// The marking dialogs, reached by typing 0 before E, A and S.
#include <cstring>
#include <string>
#include <vector>

#include "db/state.h"
#include "gui/terminal.h"
#include "menus/screen_support.h"

namespace {

using MarkingTest = MenusTest;

using Field = uint8_t SECTORS::*;

// The tests type a dialog's keys, run the loop and then look at the sectors' mark bits or at the
// console rows. A mark is one bit in one of two bytes of a sector: inaccessible and avoided share
// Switch, safe lies in Switch2. Marked turns such a byte and bit into an ascending list of
// sectors, which is compared as a whole, so a stray mark fails a test as surely as a lost one.
// ClearMarks wipes both bytes between table cases, which share the same universe.
std::vector<int> Marked(Field f, uint8_t bit) {
  std::vector<int> v;
  for (int s = 1; s <= NumSectors; s++)
    if (Sectors[s].*f & bit) v.push_back(s);
  return v;
}

void ClearMarks() {
  for (int s = 0; s <= NumSectors; s++) Sectors[s].Switch = Sectors[s].Switch2 = 0;
}

// Pointers to members let a single table cover both bytes.
const Field kSwitch = &SECTORS::Switch;
const Field kSwitch2 = &SECTORS::Switch2;

TEST_F(MarkingTest, EntriesSetClearOrAskAgain) {
  struct Case {
    const char* keys;
    Field field;
    uint8_t bit;
    // Both lists must ascend, since the result is compared in the order Marked collects it. Cases
    // that expect no change mostly start with a mark set, so an unwanted clearing would show.
    std::vector<int> before, after;
  } cases[] = {
      {"/0E12\r", kSwitch, UnAccessSw, {}, {12}},
      {"/0E1\r", kSwitch, UnAccessSw, {}, {1}},
      {"/0E-12\r", kSwitch, UnAccessSw, {12, 13}, {13}},
      {"/0E-0\r", kSwitch, UnAccessSw, {3, 999}, {}},
      {"/0El\r", kSwitch, UnAccessSw, {8}, {8}},
      {"/0E1000\r", kSwitch, UnAccessSw, {}, {1000}},
      {"/0A12\r", kSwitch, AvoidedSw, {}, {12}},
      {"/0A-12\r", kSwitch, AvoidedSw, {12}, {}},
      {"/0A-0\r", kSwitch, AvoidedSw, {1, 500}, {}},
      {"/0A0\r", kSwitch, AvoidedSw, {4}, {4}},
      {"/0A1001\r7\r", kSwitch, AvoidedSw, {}, {7}},     // beyond the universe: asked again
      {"/0A-1001\r\x1b", kSwitch, AvoidedSw, {5}, {5}},  // ESC ends without a change
      {"/0AL\r", kSwitch, AvoidedSw, {5}, {5}},
      {"/0S12\r", kSwitch2, SafeSw, {}, {12}},
      {"/0S-12\r", kSwitch2, SafeSw, {12, 14}, {14}},
      {"/0S-0\r", kSwitch2, SafeSw, {1, 2}, {}},
      {"/0S0\r", kSwitch2, SafeSw, {3}, {3}},
  };
  for (const Case& c : cases) {
    ClearMarks();
    // The starting marks are set directly, so a case doesn't depend on another dialog entry
    // working.
    for (int s : c.before) Sectors[s].*c.field |= c.bit;
    Keys(c.keys);
    RunLoop();
    EXPECT_EQ(Marked(c.field, c.bit), c.after) << c.keys;
  }
}

TEST_F(MarkingTest, ZeroMarksNeverSeenSectorsInaccessible) {
  strcpy(Sectors[5].PortType, "emt");
  strcpy(Sectors[6].PortType, "BSB");
  Keys("/0E0\r");
  RunLoop();
  std::vector<int> v = Marked(kSwitch, UnAccessSw);
  // Sectors 5 and 6 have a port type and are left out: 998 of 1000 sectors get the mark.
  EXPECT_EQ(v.size(), static_cast<size_t>(NumSectors - 2));
  EXPECT_EQ(Sectors[5].Switch & UnAccessSw, 0);
  EXPECT_EQ(Sectors[6].Switch & UnAccessSw, 0);
}

// Shown from row 20 on; the entry on the last line and "Done." then scroll the screen up to
// leave the entry on row 23 and "Done." on row 24.
TEST_F(MarkingTest, InstructionsInTheirColours) {
  struct Line {
    const char* text;
    int colour;
  };
  struct Case {
    const char* keys;
    std::vector<Line> lines;
  } cases[] = {
      {"/0E7\r",
       {{"Enter:  sector number to be marked as inaccessible for the /E routines or",
         kBrightMagenta},
        {"       -sector number to mark a sector as accessable or", kBrightYellow},
        {"        0  to mark all remaining unexplored sectors as inaccessible or", kBrightGreen},
        {"       -0  to mark all sectors as accessable or", kBrightCyan},
        {"        L  to get a list of sectors marked as inaccessible.", kBrightRed}}},
      {"/0A7\r",
       {{"Enter:  sector number to be marked as avoided or", kBrightMagenta},
        {"       -sector number to mark a sector as accessable or", kBrightYellow},
        {"       -0  to mark all sectors as accessable or", kBrightCyan},
        {"        L  to get a list of sectors marked as avoided.", kBrightRed}}},
      {"/0S7\r",
       {{"Enter:  sector number to be marked as safe or", kBrightMagenta},
        {"       -sector number to mark a sector as not safe or", kBrightYellow},
        {"       -0  to set all all sectors to a not safe status or", kBrightGreen},
        {"        L  to get a list of sectors marked as safe.", kBrightRed}}},
  };
  for (const Case& c : cases) {
    Keys(c.keys);
    RunLoop();
    // Five lines are expected on rows 18 to 22 and four on rows 19 to 22, directly above the
    // entry.
    int first = 23 - static_cast<int>(c.lines.size());
    for (size_t k = 0; k < c.lines.size(); k++) {
      int y = first + static_cast<int>(k);
      EXPECT_EQ(Row(y), c.lines[k].text) << c.keys << " row " << y;
      // Column 8 holds the minus sign in some lines and a blank in others; the blank's attribute
      // is compared as well.
      EXPECT_EQ(ConsoleCellAt(8, y).attr, c.lines[k].colour) << c.keys << " row " << y;
    }
    EXPECT_EQ(Row(23), "7") << c.keys;
    EXPECT_EQ(ConsoleCellAt(1, 23).attr, kBrightWhite) << c.keys;
    EXPECT_EQ(Row(24), "Done.") << c.keys;
  }
}

TEST_F(MarkingTest, DoneAfterAnEntryButNotAfterTheList) {
  Keys("/0A0\r");
  RunLoop();
  EXPECT_EQ(Row(24), "Done.");
  for (const char* keys : {"/0AL\r", "/0Al\r"}) {
    // Clearing puts the heading on row 1 and removes the "Done." of the entry before, which the
    // search below would otherwise find.
    clrscr();
    Keys(keys);
    RunLoop();
    EXPECT_EQ(Row(1), "The following sectors are marked as avoided:") << keys;
    for (int y = 1; y <= 25; y++) EXPECT_NE(Row(y), "Done.") << keys << " " << y;
  }
}

// A sector's marks are separate bits: clearing one keeps the others.
TEST_F(MarkingTest, ClearingAMarkKeepsTheSectorsOtherMarks) {
  Sectors[12].Switch = UnAccessSw | AvoidedSw | BustedSw;
  Keys("/0A-12\r");
  RunLoop();
  // Comparing the whole byte also catches a bit that was set by mistake.
  EXPECT_EQ(Sectors[12].Switch, UnAccessSw | BustedSw);
}

TEST_F(MarkingTest, ListShowsTenToALine) {
  // Twelve sectors spill over one line: 1 to 998 fill row 2, and 999 and 1000 go on row 3.
  std::vector<int> safe = {1, 2, 3, 10, 11, 99, 100, 101, 500, 998, 999, 1000};
  for (int s : safe) Sectors[s].Switch2 |= SafeSw;
  Keys("/0SL\r");
  RunLoop();
  EXPECT_EQ(Row(1), "The following sectors are marked as safe:");
  EXPECT_EQ(ConsoleCellAt(1, 1).attr, kBrightWhite);
  std::string line2, line3;
  char cell[16];
  for (size_t k = 0; k < safe.size(); k++) {
    // Each number is right-aligned in eight columns, so ten of them make exactly 80 characters,
    // and row 3 must follow without an empty row between.
    snprintf(cell, sizeof cell, "%8d", safe[k]);
    (k < 10 ? line2 : line3) += cell;
  }
  EXPECT_EQ(Row(2), line2);
  EXPECT_EQ(Row(3), line3);
  // Column 8 is the last of the first cell, where the digit of sector 1 stands.
  EXPECT_EQ(ConsoleCellAt(8, 2).attr, kBrightCyan);
}

}  // namespace
