// The data file's bytes: layout and size, round trips, version 38, refused and damaged files.
#include "dbfiles/dataformat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "filetest.h"

namespace {

// Holds the header, sector tables and notes of one data file in memory, with values near the
// limits of their types, so that a wrong width or sign shows up in the bytes.
struct Universe {
  DataHeader h{};
  std::vector<SECTORS> s;
  std::vector<SECTORA> a;
  std::vector<char> notes;

  // Sectors count from 1, so both tables get n + 1 entries; entry 0 is filled but gets no record
  // in the file. A note line takes 81 bytes here, 80 characters and a zero.
  explicit Universe(int n) : s(n + 1), a(n + 1), notes(NoteLines(n) * 81) {
    h.NumSectors = static_cast<int16_t>(n);
    h.CurrSector = 2;
    h.BBSTime = 900000000;
    h.Sessions = 12;
    h.Credits = -5;
    h.TurnBase = 100;
    h.CurrTypes = 3;
    // 65535 fits only an unsigned 16-bit field; read as signed it would come out as -1.
    h.MinQuantity = 65535;
    h.ShipClass = 25;
    // Nine characters is the longest product the parser accepts; "Colonists1" with ten is refused
    // further down.
    strcpy(h.CurrProduct, "Colonists");
    h.DeployMode = 8;
    h.CurrEnergy = 100000;
    h.HaltCycle = 999;
    h.LaneList[0] = 1;
    h.LaneList[5] = static_cast<int16_t>(n);
    h.Devices[0] = 1;
    h.Devices[7] = 1;
    for (int k = 0; k <= n; k++) {
      memset(&s[k], 0, sizeof s[k]);
      strcpy(s[k].PortType, "une");
      strcpy(s[k].Notation, "   ");
      strcpy(s[k].Percentage, "   ");
      memset(&a[k], 0, sizeof a[k]);
    }
    // Only the 80 characters of each line go to the file, without the zero: 1000 sectors give 40
    // lines and so 3200 bytes.
    for (int l = 0; l < NoteLines(n); l++) {
      memset(&notes[l * 81], ' ', 80);
      notes[l * 81 + 80] = 0;
    }
  }
  // DataSerialise gets bare pointers and no lengths, so h.NumSectors has to agree with the n that
  // sized the vectors.
  std::string Bytes() const {
    std::string out;
    DataSerialise(h, s.data(), a.data(), notes.data(), &out);
    return out;
  }
};

// Every field a record stores, bits without behaviour and bytes after a text's end included.
Universe Explored(int n) {
  // n must be at least 3: sector 1 gets a warp to 3, which the parser would refuse as a bad warp
  // in a smaller universe.
  Universe u(n);
  // The seven bytes are B, S, B, zero, x, 0x7F and the literal's own zero. The text ends after
  // BSB, yet the two bytes behind it must survive a round trip.
  memcpy(u.s[1].PortType, "BSB\0x\x7f", 7);
  // Three bytes are copied, so the zero that the constructor put in the fourth stays and the text
  // keeps its end.
  memcpy(u.s[1].Notation, "A  ", 3);
  u.s[1].Switch = ExploredSw | AccessedSw | DrainedSw | LaneSw;
  u.s[1].Switch2 = ThousandSw | SearchedSw | SafeSw;
  u.s[1].RobDay = -3;
  u.s[1].Fighters = 65535;
  memcpy(u.s[1].Percentage, "90%", 3);
  // Gives 7, 1007, 2007 and so on, a different value in each slot, so swapped or shifted
  // quantities are noticed.
  for (int i = 0; i < MaxTypes; i++) u.a[1].Quantities[i] = static_cast<uint16_t>(1000 * i + 7);
  // The negative warp sits in the last of the seven slots, which checks the sign and the end of
  // the record at once.
  int16_t warps[MaxWarps] = {2, 3, static_cast<int16_t>(n), 0, 0, 0, static_cast<int16_t>(-n)};
  memcpy(u.a[1].WarpTo, warps, sizeof warps);
  strcpy(u.s[2].PortType, "emt");
  u.s[2].Switch = ExploredSw | MergedSw;
  u.a[2].WarpTo[0] = 1;
  memcpy(&u.notes[0], "    notes begin with blanks", 27);
  return u;
}

// Parses the whole file with warp checks unless the caller asks for less. The size is passed along
// because the bytes contain zeros.
bool Parse(const std::string& bytes, DataImage* image, DataError* err,
           DataStop stop = DataStop::All, bool check_warps = true) {
  return DataParse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, err, stop,
                   check_warps);
}

// The header is plain text, so the first 0xFF is the marker that ends it, and its position equals
// the header's length. Later 0xFF bytes, as in negative numbers, don't matter because the search
// stops at the first. Without a marker the result is npos.
size_t HeaderLength(const std::string& bytes) {
  return bytes.find('\xFF');
}

TEST(DataFormat, AThousandSectorFileIsHeaderBlockRecordsAndNotes) {
  Universe u(1000);
  std::string bytes = u.Bytes();
  ASSERT_NE(HeaderLength(bytes), std::string::npos);
  // The 25 bytes are the marker, four zeros, six landmarks of two bytes and eight device bytes (1
  // + 4 + 12 + 8). Then come 1000 records of 45 bytes.
  EXPECT_EQ(bytes.size(), HeaderLength(bytes) + 25 + 45000 + 3200);
  EXPECT_EQ(bytes.substr(0, 7), "ZVH 43 ");
}

TEST(DataFormat, HeaderGroupsAreBlankSeparatedText) {
  Universe u(1000);
  std::string bytes = u.Bytes();
  // The last number also has a blank after it, directly before the marker. Counted from 0 at
  // "ZVH", NumSectors is field 11, ShipClass 19 and CurrProduct 21; WithHeaderField relies on this
  // order.
  EXPECT_EQ(bytes.substr(0, HeaderLength(bytes)),
            "ZVH 43 2 0 900000000 12 -5 "
            "0 0 0 0 1000 "
            "0 0 0 100 0 3 65535 "
            "25 0 Colonists 0 0 0 0 0 "
            "0 0 "
            "0 0 8 0 "
            "0 0 0 0 "
            "0 0 "
            "0 0 "
            "100000 0 0 "
            "0 0 "
            "0 0 0 999 0 "
            "0 0 0 0 0 "
            "0 0 0 0 0 ");
}

TEST(DataFormat, RecordLayoutIsFixed) {
  Universe u = Explored(10);
  std::string bytes = u.Bytes();
  // Offsets in the block: marker and zeros at 0, landmarks from 5, devices from 17. The sixth
  // landmark is therefore at 5 + 2 * 5 = 15.
  const std::string block = bytes.substr(HeaderLength(bytes), 25);
  EXPECT_EQ(block.substr(0, 5), std::string("\xFF\0\0\0\0", 5));
  EXPECT_EQ(block.substr(5, 2), std::string("\x01\0", 2));
  EXPECT_EQ(block.substr(15, 2), std::string("\x0A\0", 2));  // Altair = 10
  EXPECT_EQ(block.substr(17, 8), std::string("\x01\0\0\0\0\0\0\x01", 8));
  // Offsets in a record: port text 0, notation 7, the two switch bytes 10 and 11, RobDay 12,
  // Fighters 14, percentage 16, quantities 19, warps 31. Numbers of two bytes have the low byte
  // first.
  const std::string r = bytes.substr(HeaderLength(bytes) + 25, 45);
  EXPECT_EQ(r.substr(0, 7), std::string("BSB\0x\x7f\0", 7));
  EXPECT_EQ(r.substr(7, 3), "A  ");
  EXPECT_EQ(static_cast<uint8_t>(r[10]), ExploredSw | AccessedSw | DrainedSw | LaneSw);
  // RobDay -3 is 0xFFFD in two's complement, stored as FD FF.
  EXPECT_EQ(r.substr(12, 2), "\xFD\xFF");
  EXPECT_EQ(r.substr(14, 2), "\xFF\xFF");
  EXPECT_EQ(r.substr(16, 3), "90%");
  // The second quantity is at 19 + 2 * 1 = 21, and 1007 is 0x03EF.
  EXPECT_EQ(r.substr(21, 2), std::string("\xEF\x03", 2));  // 1007
  EXPECT_EQ(r.substr(31, 2), std::string("\x02\0", 2));
  // The seventh warp is at 31 + 2 * 6 = 43, the last two bytes of the record.
  EXPECT_EQ(r.substr(43, 2), "\xF6\xFF");  // -10
}

TEST(DataFormat, RoundTripKeepsEveryByte) {
  const std::string first = Explored(1000).Bytes();
  DataImage img;
  DataError err;
  ASSERT_TRUE(Parse(first, &img, &err)) << err.what;
  EXPECT_EQ(img.h.Version, 43);
  EXPECT_EQ(img.h.CurrSector, 2);
  EXPECT_STREQ(img.h.CurrProduct, "Colonists");
  EXPECT_EQ(img.h.LaneList[5], 1000);
  EXPECT_EQ(img.h.Devices[7], 1);
  EXPECT_EQ(img.sectors[1].Switch2, ThousandSw | SearchedSw | SafeSw);
  EXPECT_EQ(img.sectora[1].WarpTo[6], -1000);
  EXPECT_EQ(std::string(img.notes.data(), 27), "    notes begin with blanks");
  std::string again;
  DataSerialise(img.h, img.sectors.data(), img.sectora.data(), img.notes.data(), &again);
  // Comparing the full bytes also covers the fields that are not checked by name above, including
  // those behind the end of a port text.
  EXPECT_EQ(again, first);
}

// A version-38 file: port texts of three characters, three quantities, four landmarks, no
// group 10, no devices.
std::string Version38() {
  std::string s =
      "ZVH 38 3 0 800000000 4 100 0 0 0 0 4 "
      "10 2 5 100 0 3 0 "
      "1 7 Min 20 0 0 0 0 "
      "0 0 "
      "1 0 2 0 "
      "50 0 0 0 "
      "0 1 "
      "100 -20 "
      "0 0 "
      "0 0 0 999 0 "
      "0 0 0 0 0 "
      "0 0 0 0 0 ";
  s += std::string("\xFF\0\0\0\0", 5);
  s += std::string("\x01\0\x02\0\x03\0\x04\0", 8);
  // Builds a record of 35 bytes: 3 port, 3 notation, 2 switches, 4 for RobDay and Fighters, 3
  // percentage, 6 for three quantities and 14 for seven warps. The one-byte values q0 and w0
  // become the low bytes of the first quantity and first warp.
  auto record = [](const char* port, int q0, int16_t w0) {
    std::string r(port, 3);
    r += "AB ";
    r += std::string("\x01\x0F", 2);  // ExploredSw; Switch2 with SearchedSw and SafeSw
    r += std::string("\0\0\0\0", 4);
    r += "50%";
    r += std::string(1, static_cast<char>(q0)) + std::string("\0\0\0\0\0", 5);
    r += std::string(1, static_cast<char>(w0)) + std::string(13, '\0');
    return r;
  };
  s += record("BBS", 9, 2) + record("999", 0, 3) + record("une", 0, 4) + record("emt", 0, 1);
  s += std::string(20 * 80, 'z');
  return s;
}

TEST(DataFormat, VersionThirtyEightLoadsAndIsWrittenBackAsTheCurrentVersion) {
  DataImage img;
  DataError err;
  ASSERT_TRUE(Parse(Version38(), &img, &err)) << err.what;
  EXPECT_EQ(img.h.Version, 38);
  EXPECT_EQ(img.h.NumSectors, 4);
  // Fields that version 38 doesn't store must come out as 0, here and for the landmarks, devices
  // and quantities below.
  EXPECT_EQ(img.h.CurrEnergy, 0);
  EXPECT_EQ(img.h.Experience, 100);
  EXPECT_EQ(img.h.Disposition, -20);
  EXPECT_EQ(img.h.LaneList[3], 4);
  EXPECT_EQ(img.h.LaneList[4], 0);
  EXPECT_EQ(img.h.Devices[0], 0);
  EXPECT_STREQ(img.sectors[1].PortType, "BBS");
  EXPECT_STREQ(img.sectors[2].PortType, "999");  // the loader maps it
  EXPECT_STREQ(img.sectors[1].Notation, "AB ");
  EXPECT_STREQ(img.sectors[1].Percentage, "50%");
  EXPECT_EQ(img.sectora[1].Quantities[0], 9);
  for (int i = 3; i < MaxTypes; i++) EXPECT_EQ(img.sectora[1].Quantities[i], 0);
  EXPECT_EQ(img.sectora[1].WarpTo[0], 2);
  EXPECT_EQ(img.sectora[4].WarpTo[0], 1);
  EXPECT_EQ(img.notes[0], 'z');

  std::string again;
  DataSerialise(img.h, img.sectors.data(), img.sectora.data(), img.notes.data(), &again);
  // The image still holds version 38 in its header, but DataSerialise writes the current number,
  // because the layout it writes is the current one.
  EXPECT_EQ(again.substr(0, 7), "ZVH 43 ");
  EXPECT_EQ(again.size(), HeaderLength(again) + 25 + 4 * 45 + 1600);
  DataImage back;
  ASSERT_TRUE(Parse(again, &back, &err)) << err.what;
  EXPECT_EQ(back.h.LaneList[3], 4);
  EXPECT_EQ(back.sectora[1].Quantities[0], 9);
}

// The reader takes the product as one word: anything else is stored as unknown, or cut at
// its first blank.
TEST(DataFormat, AProductThatIsNotOneWordIsStoredAsReadable) {
  struct Case {
    const char* product;
    const char* stored;
  } cases[] = {{"", "unknown"}, {"Min Ore", "Min"}, {"Colonists", "Colonists"}, {" x", "unknown"}};
  // The product stands between numbers in the header, so an empty text or one with a blank,
  // written as it is, would shift the fields after it. " x" has nothing before its first blank and
  // ends up as unknown, like the empty text.
  for (const Case& k : cases) {
    Universe u(10);
    strcpy(u.h.CurrProduct, k.product);
    DataImage img;
    DataError err;
    ASSERT_TRUE(Parse(u.Bytes(), &img, &err)) << k.product << ": " << err.what;
    EXPECT_STREQ(img.h.CurrProduct, k.stored) << k.product;
    EXPECT_EQ(img.h.CurrHolds, 0) << k.product;
  }
}

// Each version from 38 on changed one part of the layout; a reader that takes a version's
// boundary one off misreads every field behind it.
TEST(DataFormat, EachVersionReadsItsOwnLayout) {
  // The boundaries checked are 39 for the seven-byte port text, 40 for six landmarks, 41 for six
  // quantities, 42 for CurrEnergy's group and 43 for the devices.
  for (int v = DataOldestVersion; v <= DataVersion; v++) {
    DataImage img;
    DataError err;
    ASSERT_TRUE(Parse(OldDataFile(v), &img, &err)) << v << ": " << err.what;
    EXPECT_EQ(img.h.Version, v);
    EXPECT_EQ(img.h.CurrEnergy, v >= 42 ? 777 : 0) << v;
    EXPECT_EQ(img.h.IssueCommands, 0) << v;
    EXPECT_EQ(img.h.HaltCycle, 999) << v;
    EXPECT_EQ(img.h.LaneList[3], 4) << v;
    EXPECT_EQ(img.h.LaneList[5], v >= 40 ? 6 : 0) << v;
    EXPECT_EQ(img.h.Devices[7], v >= 43 ? 1 : 0) << v;
    const SECTORS& s = img.sectors[1];
    EXPECT_STREQ(s.PortType, v >= 39 ? "BSBSB" : "BSB") << v;
    EXPECT_STREQ(s.Notation, "AB ") << v;
    EXPECT_EQ(s.Switch, ExploredSw) << v;
    EXPECT_EQ(s.Switch2, 0x0F) << v;
    EXPECT_EQ(s.RobDay, 5) << v;
    EXPECT_EQ(s.Fighters, 6) << v;
    EXPECT_STREQ(s.Percentage, "50%") << v;
    EXPECT_EQ(img.sectora[1].Quantities[2], 3) << v;
    EXPECT_EQ(img.sectora[1].Quantities[5], v >= 41 ? 6 : 0) << v;
    EXPECT_EQ(img.sectora[1].WarpTo[0], 2) << v;
    // A record length that is wrong by even one byte moves sector 3 and the notes, so these two
    // checks catch errors that sector 1 may hide.
    EXPECT_EQ(img.sectora[3].WarpTo[0], 1) << v;
    EXPECT_EQ(img.notes[0], 'z') << v;
  }
}

TEST(DataFormat, SignatureAndVersionAreCheckedFirst) {
  // The signature must match as a whole word and in capitals. An unsupported version is reported
  // before the rest is read, so the garbage behind it doesn't turn the fault into Damaged. "ZVH"
  // alone has a good signature and lacks only the number.
  struct Case {
    std::string bytes;
    DataFault fault;
  } cases[] = {
      {"", DataFault::NotZvh},
      {"ZV", DataFault::NotZvh},
      {"ZVHX 43", DataFault::NotZvh},
      {"XYZ 43", DataFault::NotZvh},
      {"zvh 43", DataFault::NotZvh},
      {"ZVH 44 garbage", DataFault::Newer},
      {"ZVH 37 garbage", DataFault::Older},
      {"ZVH", DataFault::Damaged},
  };
  for (const Case& k : cases) {
    DataImage img;
    DataError err;
    EXPECT_FALSE(Parse(k.bytes, &img, &err)) << k.bytes;
    EXPECT_EQ(err.fault, k.fault) << k.bytes;
  }
}

// Replaces one header field, counted from 0 at "ZVH", with text of any length. The field must lie
// inside the header, where single blanks separate the fields.
std::string WithHeaderField(std::string bytes, int field, const std::string& text) {
  size_t pos = 0;
  for (int f = 0; f < field; f++) pos = bytes.find(' ', pos) + 1;
  size_t end = bytes.find(' ', pos);
  return bytes.replace(pos, end - pos, text);
}

TEST(DataFormat, DamagedFilesSayWhatIsWrong) {
  const std::string good = Explored(10).Bytes();
  const size_t block = HeaderLength(good);
  std::string no_end = good;
  // Seven letters fill the whole port text and leave no room for a zero.
  memcpy(&no_end[block + 25 + 45], "abcdefg", 7);  // sector 2's port text
  // Each case spoils one place. Cutting at 29 leaves fields 0 to 7, so field 8 is the first one
  // missing; block + 8 falls in the landmarks (5 to 16) and block + 20 in the devices (17 to 24).
  struct Case {
    const char* label;
    std::string bytes;
    std::string what;
  } cases[] = {
      {"version missing", "ZVH x", "the version number is missing"},
      {"no sectors", WithHeaderField(good, 11, "0"), "NumSectors 0 is outside 1 to 32767"},
      {"too many sectors", WithHeaderField(good, 11, "32768"),
       "NumSectors 32768 is outside 1 to 32767"},
      {"not a number", WithHeaderField(good, 11, "many"), "the header field NumSectors is missing"},
      {"ship class", WithHeaderField(good, 19, "26"), "ShipClass 26 is outside 0 to 25"},
      {"product", WithHeaderField(good, 21, "Colonists1"),
       "CurrProduct is longer than 9 characters"},
      {"sector beyond", WithHeaderField(good, 2, "11"),
       "CurrSector 11 is beyond the universe of 10 sectors"},
      {"header ends", good.substr(0, 29), "the header field SaveBbsOtherOn is missing"},
      {"no marker", good.substr(0, block) + "x" + good.substr(block + 1),
       "the header does not end with the marker byte"},
      {"ends in landmarks", good.substr(0, block + 8), "the file ends in the landmarks"},
      {"ends in devices", good.substr(0, block + 20), "the file ends in the devices"},
      {"ends in a record", good.substr(0, block + 25 + 45 * 3 + 10),
       "the file ends in the record of sector 4"},
      {"port text without end", no_end, "the port text of sector 2 has no end"},
      {"ends in the notes", good.substr(0, good.size() - 1), "the file ends in the notes"},
  };
  for (const Case& k : cases) {
    DataImage img;
    DataError err;
    EXPECT_FALSE(Parse(k.bytes, &img, &err)) << k.label;
    EXPECT_EQ(err.fault, DataFault::Damaged) << k.label;
    EXPECT_EQ(err.what, k.what) << k.label;
  }
}

TEST(DataFormat, EveryShortenedFileIsRefused) {
  const std::string good = Explored(3).Bytes();
  // Runs from the empty file to one that lacks just its last byte.
  for (size_t n = 0; n < good.size(); n++) {
    DataImage img;
    DataError err;
    EXPECT_FALSE(Parse(good.substr(0, n), &img, &err)) << n;
    EXPECT_NE(err.fault, DataFault::None) << n;
  }
}

TEST(DataFormat, WarpsBeyondTheUniverseAreBadWarps) {
  // The limit applies to the size of the number without its sign: in a universe of 10, both 10 and
  // -10 pass, while 11 and -11 fail.
  struct Case {
    int16_t warp;
    bool ok;
  } cases[] = {{10, true}, {-10, true}, {11, false}, {-11, false}};
  for (const Case& k : cases) {
    Universe u = Explored(10);
    u.a[3].WarpTo[4] = k.warp;
    DataImage img;
    DataError err;
    EXPECT_EQ(Parse(u.Bytes(), &img, &err), k.ok) << k.warp;
    if (!k.ok) {
      EXPECT_EQ(err.fault, DataFault::BadWarp);
      EXPECT_EQ(err.warp, k.warp);
      EXPECT_EQ(err.sector, 3);
    }
    // The merge checks warps itself.
    EXPECT_TRUE(Parse(u.Bytes(), &img, &err, DataStop::All, false)) << k.warp;
    // Without the check the value arrives unchanged, so a caller that turns it off has to test a
    // warp before using it as an index.
    EXPECT_EQ(img.sectora[3].WarpTo[4], k.warp);
  }
}

TEST(DataFormat, HeaderOnlyStopsBeforeTheRecords) {
  std::string bytes = Explored(10).Bytes();
  DataImage img;
  DataError err;
  // The bytes end right after the devices, so a parser that went on to the records would fail
  // here.
  ASSERT_TRUE(Parse(bytes.substr(0, HeaderLength(bytes) + 25), &img, &err, DataStop::Header));
  EXPECT_EQ(img.h.NumSectors, 10);
  EXPECT_TRUE(img.sectors.empty());
}

}  // namespace
