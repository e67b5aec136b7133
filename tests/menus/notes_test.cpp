// The notes editor, driven by its key table: editing, moving and paging, its screen, leaving.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "db/settings.h"
#include "db/state.h"
#include "menus/menus.h"
#include "menus/screen_support.h"

namespace {

using NotesTest = MenusTest;
using Lines = std::map<int, std::string>;

struct Buffer {
  explicit Buffer(int n) : lines(n), bytes(static_cast<size_t>(n) * 81) {
    for (int i = 0; i < n; i++) Set(i, "");
  }
  // Blanks the line first, so a shorter text leaves nothing of the old one behind. Text past 80
  // characters is cut. The index is not checked, so i must be below lines.
  void Set(int i, const std::string& text) {
    char* l = &bytes[static_cast<size_t>(i) * 81];
    memset(l, ' ', 80);
    memcpy(l, text.data(), text.size() < 80 ? text.size() : 80);
    l[80] = 0;
  }
  // Drops the trailing blanks, so expected texts can be written without padding. For a blank line
  // find_last_not_of gives npos, and npos + 1 wraps to 0, which yields an empty string.
  std::string Get(int i) const {
    std::string s(&bytes[static_cast<size_t>(i) * 81], 80);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  int lines;
  std::vector<char> bytes;
};

std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int k = 0; k < n; k++) r += s;
  return r;
}

// Gives lines distinct texts of one width: i = 0 makes 101, cut to "01", so "L01"; i = 19 makes
// "L20". The two digits hold up to 99 lines.
Lines Numbered(int n) {
  Lines l;
  for (int i = 0; i < n; i++) l[i] = "L" + std::to_string(100 + i + 1).substr(1);
  return l;
}

TEST_F(NotesTest, KeysEditAsTheTableSays) {
  const std::string a78(78, 'a'), a80(80, 'a');
  Lines full = Numbered(20), shifted = {{0, ""}};
  for (int i = 1; i < 20; i++) shifted[i] = full[i - 1];
  // The less obvious results come from the 80 column limit. Joining "12345" to 78 letters leaves
  // room for two characters, so "12" moves up and "345" stays. Z inserted in column 80 pushes the
  // last letter out of the line. After 85 times Right the cursor stands in column 80, where X is
  // written and then replaced by Y.
  struct Case {
    const char* what;
    // A page is 20 lines, so 20, 40 and 60 give one, two and three pages.
    int lines;
    Lines before;
    std::string keys;
    // Lists just the lines worth checking; a line left out is not compared, even if the keys
    // changed it.
    Lines after;
  } cases[] = {
      {"insert", 40, {{0, "abcdef"}}, "{Right}{Right}XY", {{0, "abXYcdef"}}},
      {"overwrite", 40, {{0, "abcdef"}}, "{Ins}{Right}XY", {{0, "aXYdef"}}},
      {"backspace", 40, {{0, "abcdef"}}, "{Right}{Right}{Right}\b", {{0, "abdef"}}},
      {"backspace in column 1", 40, {{0, "abcdef"}}, "\b", {{0, "bcdef"}}},
      {"enter splits",
       40,
       {{0, "abcdef"}, {1, "next"}},
       "{Right}{Right}{Right}\r",
       {{0, "abc"}, {1, "def"}, {2, "next"}}},
      {"enter on a full buffer loses its last line", 20, full, "\r", shifted},
      {"enter on the last line", 20, full, Repeat("{Down}", 19) + "{Right}\r", {{19, "L"}}},
      {"enter on the last row stays on it",
       40,
       {{19, "ab"}},
       Repeat("{Down}", 19) + "\rX",
       {{19, "X"}, {20, "ab"}}},
      {"delete", 40, {{0, "abcdef"}}, "{Del}", {{0, "bcdef"}}},
      {"delete joins and removes the emptied line",
       40,
       {{0, "abc"}, {1, "defgh"}, {2, "third"}},
       "{End}{Del}",
       {{0, "abcdefgh"}, {1, "third"}, {2, ""}}},
      {"delete joins what fits",
       40,
       {{0, a78}, {1, "12345"}},
       "{End}{Del}",
       {{0, a78 + "12"}, {1, "345"}}},
      {"no join on the last line",
       20,
       {{19, "ab"}, {0, "x"}},
       Repeat("{Down}", 19) + "{End}{Del}",
       {{19, "ab"}, {0, "x"}}},
      {"insert in column 80", 40, {{0, a80}}, "{End}Z", {{0, a78 + "aZ"}}},
      {"typing stops at column 80",
       40,
       {},
       Repeat("{Right}", 85) + "XY",
       {{0, std::string(79, ' ') + "Y"}}},
      {"left and up stop at the edge", 40, {}, "{Left}{Up}X", {{0, "X"}}},
      {"tab becomes a blank", 40, {}, "a\tb", {{0, "a b"}}},
      {"end of text", 40, {{0, "abc"}}, "{Right}{End}X", {{0, "abcX"}}},
      {"end after the text to row 20, same column",
       40,
       {{0, "abc"}},
       Repeat("{Right}", 9) + "{End}X",
       {{0, "abc"}, {19, std::string(9, ' ') + "X"}}},
      {"end to row 20", 40, {}, "{End}X", {{19, "X"}}},
      {"end to the last page", 40, {{39, "last"}}, "{End}{End}X", {{39, "Xlast"}}},
      {"end to the last page in column 1", 40, {{0, "abc"}}, "{End}{End}{End}X", {{39, "X"}}},
      {"page down", 40, {}, "{PgDn}X", {{20, "X"}}},
      {"page down to the page's first row", 40, {}, "{Down}{Down}{PgDn}X", {{20, "X"}}},
      {"page down stops at the last page", 40, {}, "{PgDn}{PgDn}X", {{20, "X"}}},
      {"page down with 60 lines", 60, {}, "{PgDn}{PgDn}X", {{40, "X"}}},
      {"page up", 40, {}, "{PgDn}{PgUp}X", {{0, "X"}}},
      {"no paging with 20 lines", 20, {}, "{PgDn}" + Repeat("{Down}", 25) + "X", {{19, "X"}}},
      {"scroll forward", 40, {}, Repeat("{Down}", 20) + "X", {{20, "X"}}},
      {"scroll back", 40, {}, "{PgDn}{Up}X", {{19, "X"}}},
      {"home to column 1", 40, {}, "{PgDn}{Down}{Right}{Home}X", {{21, "X"}}},
      {"home to the first page", 40, {}, "{PgDn}{Down}{Right}{Home}{Home}{Home}X", {{0, "X"}}},
      {"home to the page's first row", 40, {}, "{PgDn}{Down}{Right}{Home}{Home}X", {{20, "X"}}},
  };
  for (const Case& c : cases) {
    Buffer b(c.lines);
    for (const auto& l : c.before) b.Set(l.first, l.second);
    // The keys are queued before the editor starts, since EditNotes does not return until it is
    // left. The scripts hold no ESC; the call ends after the queue has run dry.
    Type(c.keys);
    EditNotes(b.bytes.data(), "Notes", c.lines);
    for (const auto& l : c.after)
      EXPECT_EQ(b.Get(l.first), l.second) << c.what << ", line " << l.first;
    // A leftover key would mean the editor closed before the end of the script.
    EXPECT_EQ(ConsoleKeysQueued(), 0u) << c.what;
  }
}

TEST_F(NotesTest, LeavingTurnsControlCharactersIntoBlanksAndEndsEachLine) {
  Buffer b(20);
  // One byte below the blank and one above the ASCII range; both have to come back as blanks.
  b.bytes[3] = 7;
  b.bytes[5] = static_cast<char>(0xC4);
  b.bytes[81 + 80] = 'x';  // a line without its zero
  // No keys are queued, so the changes checked below come from opening and leaving the editor, not
  // from an edit.
  EditNotes(b.bytes.data(), "Notes", 20);
  EXPECT_EQ(b.Get(0), "");
  EXPECT_EQ(b.bytes[81 + 80], 0);
}

TEST_F(NotesTest, ScreenShowsTitleHelpModeAndPage) {
  Buffer b(40);
  b.Set(0, "first line");
  b.Set(19, "twentieth");
  // Index 20 is the first line of the second page; row 21 of the opening screen belongs to the
  // title.
  b.Set(20, "not shown");
  EditNotes(b.bytes.data(), "Data Base Notes", 40);
  // With no keys queued, the first wait already takes the snapshot, so it shows the screen as
  // opened.
  ASSERT_TRUE(ShotTaken());
  struct Shown {
    int y, x;
    const char* text;
    int colour;
  } rows[] = {
      {1, 1, "first line", kYellowOnBlue},
      {20, 1, "twentieth", kYellowOnBlue},
      {21, 30, "Data Base Notes", kBrightMagenta},
      {22, 1, "Press ESC key when done.", kBrightCyan},
      {23, 1, "Use Backspace, Enter, Delete, and Insert keys to edit.", kBrightGreen},
      {24, 1, "Use Arrow, Home, End, PgUp, PgDn keys to move cursor.", kBrightRed},
  };
  for (const Shown& r : rows) {
    // Rows and columns count from 1, string positions from 0. Comparing just the length of the
    // text lets row 22 hold the mode display further right.
    EXPECT_EQ(ShotRow(r.y).substr(r.x - 1, strlen(r.text)), r.text) << r.y;
    EXPECT_EQ(ShotAttr(r.x, r.y), r.colour) << r.y;
  }
  EXPECT_EQ(ShotAttr(80, 1), kYellowOnBlue);  // each line fills its row
  // The row comes back trimmed, so this also proves that nothing follows the mode. If the row
  // ended before column 65, substr would throw.
  EXPECT_EQ(ShotRow(22).substr(64), "Insert Mode");
  EXPECT_EQ(ShotAttr(65, 22), kBrightWhite);
  EXPECT_EQ(Row(1), "");  // cleared on leaving

  // Without this the first snapshot would stay, and the check below would read the old screen.
  NewShot();
  Type("{Ins}");
  EditNotes(b.bytes.data(), "Data Base Notes", 40);
  // Comparing the whole trimmed row shows that the mode display is gone once Ins has switched
  // inserting off.
  EXPECT_EQ(ShotRow(22), "Press ESC key when done.");
}

}  // namespace
