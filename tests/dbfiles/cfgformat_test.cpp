// The configuration file's bytes: layout, round trips, older versions, damaged files.
#include "dbfiles/cfgformat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The braces set the fields not named here to 0. The tests for older versions rely on these values
// differing from those in their files, so that a kept setting can be told from one that was read.
CfgImage Sample() {
  CfgImage c{};
  c.AnsiOn = 1;
  c.InstructionsOn = 0;
  c.AutoSaveOn = 1;
  c.Port = 1;
  c.CrossDisplayOn = 0;
  c.CFGTime = 1234567;
  c.EnterBaudOn = 1;
  c.Irq = 5;
  c.BugleNumber = 3;
  c.BugleOn = 1;
  c.CaptureOn = 2;
  c.ClickOn = 0;
  c.AdvancedOn = 1;
  c.ScrollLength = 20000;
  c.CommLength = 64000;
  c.SaveCfgOtherOn = 3;
  c.SlashChar = '/';
  // Blanks fill the full width first. The copies below then leave a null in the middle of a
  // shorter name, with blanks after it, and the serialiser has to write that null as a blank.
  for (auto& n : c.FileNames) memset(n, ' ', CfgNameWidth);
  strcpy(c.FileNames[0], "MYBBS.ZVH");
  strcpy(c.FileNames[4], "1STBBS.ZVH");  // a digit right after the last number
  strcpy(c.FileNames[29], "ABCDEFGH.ZVH");
  // 57600 does not fit a signed 16-bit number and takes all five digits of its place in the file.
  c.BaudRates[0] = 57600;
  c.BaudRates[4] = 150;
  for (auto& l : c.Notes) memset(l, ' ', 80);
  memcpy(c.Notes[0], "   starts with blanks", 21);
  // A control character in the very last byte of the notes: it must survive as it is, and a file
  // cut by one byte loses it.
  c.Notes[19][79] = '\x01';
  return c;
}

// The image is both input and output: settings that the file's version does not hold keep the
// values the caller put there, so its contents before the call matter.
bool Parse(const std::string& bytes, CfgImage* image, CfgError* err) {
  return CfgParse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, err);
}

TEST(CfgFormat, FirstGroupIsTenNumbersAndCFGTimeFollowsDirectly) {
  std::string bytes = CfgSerialise(Sample());
  EXPECT_EQ(bytes.substr(0, 3), "19 ");
  // The version counts as the first of the ten numbers. They take 21 bytes with their blanks, and
  // CFGTime with its blank takes 8, which makes 29.
  EXPECT_EQ(bytes.substr(0, 29), "19 1 0 0 1 1 0 0 1 1 1234567 ");
  // The numbers end at byte 88 without a blank, so the first file name starts directly after the
  // last digit.
  EXPECT_EQ(bytes.substr(0, 88),
            "19 1 0 0 1 1 0 0 1 1 1234567 1 5 3 0 1 2 0 1 1 20000 64000 0 0 0 3 0 0 0 0 0 0 0 / "
            "0 0 0");
}

TEST(CfgFormat, NamesRatesMarkerAndNotesHaveFixedWidths) {
  CfgImage c = Sample();
  strcpy(c.FileNames[1], "ABC.ZVH");
  c.FileNames[2][0] = 0;
  std::string bytes = CfgSerialise(c);
  // The names start at 88, the rates at 448, the marker is at 628 and the notes start at 629: 30
  // names of 12 bytes, 30 rates of 6, and 20 note lines of 80. The numbers before them vary in
  // length, so these offsets hold for the sample's values only.
  ASSERT_EQ(bytes.size(), 88u + 30 * 12 + 30 * 6 + 1 + 1600);
  std::string names = bytes.substr(88, 360);
  EXPECT_EQ(names.substr(0, 12), "MYBBS.ZVH   ");
  EXPECT_EQ(names.substr(12, 12), "ABC.ZVH     ");
  EXPECT_EQ(names.substr(24, 12), std::string(12, ' '));
  // A rate is right-aligned in five characters and followed by a blank.
  EXPECT_EQ(bytes.substr(88 + 360, 12), "57600     0 ");
  EXPECT_EQ(static_cast<uint8_t>(bytes[88 + 360 + 180]), 0xFF);

  CfgImage back{};
  CfgError err;
  ASSERT_TRUE(Parse(bytes, &back, &err)) << err.what;
  EXPECT_STREQ(back.FileNames[1], "ABC.ZVH     ");
  EXPECT_EQ(back.FileNames[2][0], ' ');  // an empty entry reads back unused
}

TEST(CfgFormat, RoundTripKeepsEveryByte) {
  const std::string first = CfgSerialise(Sample());
  CfgImage back{};
  CfgError err;
  // The image starts as zeros, so all that is checked below must come from the bytes. Serialising
  // it again also covers the fields without a check of their own.
  ASSERT_TRUE(Parse(first, &back, &err)) << err.what;
  EXPECT_EQ(back.Version, 19);
  EXPECT_EQ(back.Port, 1);
  EXPECT_EQ(back.Irq, 5);
  EXPECT_EQ(back.CFGTime, 1234567);
  EXPECT_EQ(back.SlashChar, '/');
  EXPECT_STREQ(back.FileNames[4], "1STBBS.ZVH  ");
  EXPECT_EQ(back.BaudRates[4], 150);
  EXPECT_EQ(std::string(back.Notes[0], 21), "   starts with blanks");
  EXPECT_EQ(CfgSerialise(back), first);
}

// A file of an older version, written group by group as that release did.
std::string OldFile(int version, const std::string& numbers_after_version, bool rates, bool marker,
                    const std::string& notes_head) {
  // The caller's numbers must not end in a blank, because the names begin right after the last
  // digit. Thirty names of 12 bytes make 360; only the first is in use.
  std::string s = std::to_string(version) + " " + numbers_after_version;
  std::string names = "OLD.ZVH     ";
  names.resize(360, ' ');
  s += names;
  if (rates) {
    // The same six characters for each rate as in the current layout.
    s += " 2400 ";
    for (int k = 1; k < 30; k++) s += "    0 ";
  }
  if (marker) s += '\xFF';
  std::string notes = notes_head;
  // Filled with a letter and not with blanks, so that skipped or missing bytes would show.
  notes.resize(1600, 'n');
  return s + notes;
}

TEST(CfgFormat, VersionNineKeepsTheSettingsItLacks) {
  // Version 9 has no place for these four settings. They get values unlike the sample's, and the
  // checks below expect them unchanged after loading.
  CfgImage c = Sample();
  c.ScrollLength = 111;
  c.CommLength = 0;
  c.SaveCfgOtherOn = 2;
  c.SlashChar = '\\';
  // groups 1 to 4
  std::string file = OldFile(9, "0 1 0 1 2 0 1 1 1 777 0 4 6 0 0 1 1 0 1", true, false, "x");
  CfgError err;
  ASSERT_TRUE(Parse(file, &c, &err)) << err.what;
  EXPECT_EQ(c.AnsiOn, 0);
  EXPECT_EQ(c.Port, 2);
  EXPECT_EQ(c.CFGTime, 777);
  EXPECT_EQ(c.Irq, 4);
  EXPECT_EQ(c.BugleNumber, 6);
  EXPECT_EQ(c.BugleOn, 0);
  EXPECT_EQ(c.CaptureOn, 1);
  EXPECT_EQ(c.ClickOn, 1);
  EXPECT_EQ(c.AdvancedOn, 0);
  EXPECT_EQ(c.ScrollLength, 111);
  EXPECT_EQ(c.CommLength, 0);  // the loader, not the format, makes this 64000
  EXPECT_EQ(c.SaveCfgOtherOn, 2);
  EXPECT_EQ(c.SlashChar, '\\');
  EXPECT_STREQ(c.FileNames[0], "OLD.ZVH     ");
  EXPECT_EQ(c.BaudRates[0], 2400);
  EXPECT_EQ(c.Notes[0][0], 'x');

  // Writing uses the current layout whatever version was read, so the file grows to version 19 and
  // the kept settings are stored with it.
  std::string again = CfgSerialise(c);
  EXPECT_EQ(again.substr(0, 3), "19 ");
  CfgImage back{};
  ASSERT_TRUE(Parse(again, &back, &err)) << err.what;
  EXPECT_EQ(back.Version, 19);
  EXPECT_EQ(back.BugleNumber, 6);
}

// Every group of settings came with a version; a file of each version holds the groups up to
// it and the settings of later groups stay as they were.
TEST(CfgFormat, EachVersionHoldsTheGroupsUpToIt) {
  // A version 8 file, for example, takes the groups of 0, 7 and 8 and holds nine numbers, 777 and
  // then 0 4 6 after its version. The order of the rows is the order in the file.
  struct Group {
    int since;
    const char* numbers;
  } groups[] = {{0, "0 1 0 1 2 0 1 1 1 "},
                {7, "777 "},
                {8, "0 4 6 "},
                {9, "0 0 1 1 0 1 "},
                {10, "111 222 0 "},
                {12, "0 0 2 0 0 0 "},
                {13, "0 0 "},
                {15, "0 0 "},
                {16, "# 0 "},
                {18, "0 0 "}};
  for (int v = 4; v <= CfgVersion; v++) {
    std::string numbers;
    for (const Group& g : groups)
      if (v >= g.since) numbers += g.numbers;
    numbers.pop_back();  // the names follow the last number directly
    const std::string file = OldFile(v, numbers, v >= 5, v >= 14, "x");
    // A fresh sample for every version, or values read from the file before would look like kept
    // ones. CFGTime shows the rule: 1234567 stays for versions 4 to 6, and from 7 on it is 777.
    CfgImage c = Sample();
    CfgError err;
    ASSERT_TRUE(Parse(file, &c, &err)) << v << ": " << err.what;
    EXPECT_EQ(c.Version, v);
    EXPECT_EQ(c.AnsiOn, 0) << v;
    EXPECT_EQ(c.Port, 2) << v;
    EXPECT_EQ(c.CrossDisplayOn, 1) << v;
    EXPECT_EQ(c.CFGTime, v >= 7 ? 777 : 1234567) << v;
    EXPECT_EQ(c.EnterBaudOn, v >= 8 ? 0 : 1) << v;
    EXPECT_EQ(c.Irq, v >= 8 ? 4 : 5) << v;
    EXPECT_EQ(c.BugleNumber, v >= 8 ? 6 : 3) << v;
    EXPECT_EQ(c.BugleOn, v >= 9 ? 0 : 1) << v;
    EXPECT_EQ(c.CaptureOn, v >= 9 ? 1 : 2) << v;
    EXPECT_EQ(c.AdvancedOn, v >= 9 ? 0 : 1) << v;
    EXPECT_EQ(c.ScrollLength, v >= 10 ? 111 : 20000) << v;
    EXPECT_EQ(c.CommLength, v >= 10 ? 222 : 64000) << v;
    EXPECT_EQ(c.SaveCfgOtherOn, v >= 12 ? 2 : 3) << v;
    EXPECT_EQ(c.SlashChar, v >= 16 ? '#' : '/') << v;
    EXPECT_STREQ(c.FileNames[0], "OLD.ZVH     ") << v;
    // The rates are an exception to keeping what the file lacks: version 4 has none, and the
    // sample's 57600 becomes 0.
    EXPECT_EQ(c.BaudRates[0], v >= 5 ? 2400 : 0) << v;
    EXPECT_EQ(c.Notes[0][0], 'x') << v;
    EXPECT_EQ(c.Notes[19][79], 'n') << v;
    // From version 14 on the length is checked to the byte. Without the marker fewer than 1600
    // bytes of notes can be accepted, as the version 13 test below shows.
    if (v >= 14) {
      CfgImage cut = Sample();
      EXPECT_FALSE(Parse(file.substr(0, file.size() - 1), &cut, &err)) << v;
    }
  }
}

TEST(CfgFormat, OldestVersionsHaveNoRatesAndNoMarker) {
  CfgImage c = Sample();
  std::string file = OldFile(4, "1 1 0 1 0 0 0 1 1", false, false, "   notes");
  CfgError err;
  ASSERT_TRUE(Parse(file, &c, &err)) << err.what;
  for (uint16_t r : c.BaudRates) EXPECT_EQ(r, 0);
  // Here the notes come directly after the names, and their leading blanks are kept.
  EXPECT_EQ(std::string(c.Notes[0], 8), "   notes");
}

TEST(CfgFormat, WithoutTheMarkerLeadingBlanksOfTheNotesAreSkipped) {
  CfgImage c = Sample();
  // version 13: groups 1 to 7, rates, no marker
  std::string file =
      OldFile(13, "1 1 0 1 0 0 0 1 1 5 0 0 0 0 1 0 1 1 1 1000 2000 0 0 0 3 0 0 0 0 0", true, false,
              "   notes");
  CfgError err;
  ASSERT_TRUE(Parse(file, &c, &err)) << err.what;
  // The three blanks are lost with the one that ends the last rate, which leaves 1597 bytes for
  // the notes; the file is accepted all the same.
  EXPECT_EQ(std::string(c.Notes[0], 5), "notes");
  EXPECT_EQ(c.CommLength, 2000);
}

TEST(CfgFormat, ANewerVersionIsRefused) {
  CfgImage c{};
  CfgError err;
  // The version decides before the rest is looked at: this file also lacks its names and notes,
  // yet the fault is Newer and not Damaged.
  EXPECT_FALSE(Parse("20 1 1 0 1 1 0 0 1 1", &c, &err));
  EXPECT_EQ(err.fault, CfgFault::Newer);
}

TEST(CfgFormat, DamagedFilesSayWhatIsWrong) {
  // The cuts follow the layout. Byte 39 is the digit of CaptureOn, after 29 bytes up to CFGTime, 6
  // for the next three numbers and 4 for two more. Cutting 6 bytes into the rates leaves the first
  // whole, so the second is the one reported, counted from 1.
  const std::string good = CfgSerialise(Sample());
  struct Case {
    const char* label;
    std::string bytes;
    const char* what;
  } cases[] = {
      {"empty", "", "it does not begin with a version number"},
      {"text", "hello", "it does not begin with a version number"},
      {"version 0", "0 1", "its version 0 is not valid"},
      {"numbers run out", "19 1 0 0", "the number for AutoSaveOn is missing"},
      {"port out of range", "19 1 0 0 1 7 0", "Port 7 is outside 0 to 3"},
      {"capture out of range", good.substr(0, 39) + "9" + good.substr(40),
       "CaptureOn 9 is outside 0 to 2"},
      {"ends in the names", good.substr(0, 100), "the file ends in the file names"},
      {"rate missing", good.substr(0, 88 + 360 + 6), "the baud rate of file 2 is missing"},
      {"marker missing", good.substr(0, 88 + 360 + 180), "the marker before the notes is missing"},
      {"short notes", good.substr(0, good.size() - 1), "the file ends in the notes"},
  };
  for (const Case& k : cases) {
    CfgImage c = Sample();
    CfgError err;
    EXPECT_FALSE(Parse(k.bytes, &c, &err)) << k.label;
    EXPECT_EQ(err.fault, CfgFault::Damaged) << k.label;
    EXPECT_EQ(err.what, k.what) << k.label;
  }
}

TEST(CfgFormat, EveryShortenedFileIsRefused) {
  const std::string good = CfgSerialise(Sample());
  // Each length from 0 to one byte less than the whole, which includes cuts in the middle of a
  // number, where the digits left over still read as a valid value.
  for (size_t n = 0; n < good.size(); n++) {
    CfgImage c = Sample();
    CfgError err;
    EXPECT_FALSE(Parse(good.substr(0, n), &c, &err)) << n;
  }
}

}  // namespace
