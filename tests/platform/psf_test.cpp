// PSF1 fonts: the console fonts read glyph for glyph as the files hold them, and damaged
// images refused with a reason instead of read past their end.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/font_file.h"
#include "platform/psf.h"

namespace {
// PSF1 images come from two sources here: the system's console fonts, compared with their unpacked
// bytes, and small images built in memory, whose damage can be chosen exactly. An image is a
// four-byte header, then the glyph rows, then a Unicode table if the mode asks for one. Parsing
// fills a PsfFont, from which glyphs are fetched by index and indexes found by Unicode value. A
// refused image must leave the font empty.
const std::string kFont8x16 = "/usr/share/consolefonts/default8x16.psf.gz";
const std::string kUni2 = "/usr/share/consolefonts/Uni2-VGA8.psf.gz";

// The header is two magic bytes, the mode and the height. Mode bit 0x01 means 512 glyphs instead
// of 256, and bit 0x02 means a table follows. The glyph count here is free of the mode, so an
// image can promise more than it holds.
std::vector<uint8_t> Image(uint8_t mode, uint8_t height, size_t glyphs) {
  std::vector<uint8_t> v = {0x36, 0x04, mode, height};
  for (size_t i = 0; i < glyphs * height; ++i) v.push_back(uint8_t(i * 7));
  return v;
}

// Table entries are 16 bits with the low byte first: 0xFFFE is stored as FE FF.
void Put16(std::vector<uint8_t>* v, uint16_t u) {
  v->push_back(uint8_t(u));
  v->push_back(uint8_t(u >> 8));
}

TEST(Psf, ConsoleFontGlyphsAreTheFileBytes) {
  const std::vector<uint8_t> raw = Gunzip(kFont8x16);
  // The comparisons below index the raw bytes directly, up to 4+256*16, so a shorter file has to
  // stop the test here.
  ASSERT_GT(raw.size(), 4u + 256 * 16);
  PsfFont font;
  std::string error;
  ASSERT_TRUE(PsfLoad(kFont8x16, &font, &error)) << error;
  EXPECT_EQ(font.height, 16);
  EXPECT_EQ(font.count, 256);
  // Glyph c starts at 4+c*16, which is 1044 for 'A'. The first and last glyphs are included to
  // catch an offset that is off by one.
  for (int c : {0, int('A'), 0xB3, 0xDB, 0xFF}) {
    EXPECT_EQ(std::vector<uint8_t>(PsfGlyph(font, c), PsfGlyph(font, c) + 16),
              std::vector<uint8_t>(raw.begin() + 4 + c * 16, raw.begin() + 4 + c * 16 + 16))
        << c;
  }
  EXPECT_EQ(PsfGlyph(font, 256), nullptr);
  EXPECT_EQ(PsfGlyph(font, -1), nullptr);
  // In code page 437 order: the full block is 0xDB and the Unicode table says so.
  EXPECT_EQ(PsfFindUnicode(font, 0x2588), 0xDB);
  EXPECT_EQ(PsfFindUnicode(font, 'A'), 'A');
}

TEST(Psf, FiveHundredTwelveGlyphFontWithTable) {
  PsfFont font;
  std::string error;
  ASSERT_TRUE(PsfLoad(kUni2, &font, &error)) << error;
  EXPECT_EQ(font.count, 512);
  EXPECT_EQ(font.height, 8);
  EXPECT_GE(PsfFindUnicode(font, 0x00A2), 0);  // cent
  // A character the font lacks gives -1, since 0 is a valid glyph index.
  EXPECT_EQ(PsfFindUnicode(font, 0x10FF), -1);
}

TEST(Psf, UncompressedFileReadsToo) {
  const std::vector<uint8_t> raw = Gunzip(kFont8x16);
  const std::string path = testing::TempDir() + "psf_plain.psf";
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fwrite(raw.data(), 1, raw.size(), f);
  fclose(f);
  PsfFont font;
  std::string error;
  EXPECT_TRUE(PsfLoad(path, &font, &error)) << error;
  EXPECT_EQ(font.count, 256);
  remove(path.c_str());
}

TEST(Psf, SequencesInTheTableAreSkipped) {
  std::vector<uint8_t> v = Image(0x02, 1, 256);
  Put16(&v, 'a');
  // 0xFFFE starts a sequence of combined characters, which lasts until the 0xFFFF that ends the
  // glyph's entry.
  Put16(&v, 0xFFFE);
  Put16(&v, 'b');  // part of a sequence, not a name of glyph 0
  Put16(&v, 0xFFFF);
  // Every glyph needs its own 0xFFFF, even with no characters listed, or the table counts as
  // truncated. Glyph 1 names 'b' alone, so finding 1 and not 0 proves that the sequence was
  // skipped.
  for (int g = 1; g < 256; ++g) {
    if (g == 1) Put16(&v, 'b');
    Put16(&v, 0xFFFF);
  }
  PsfFont font;
  std::string error;
  ASSERT_TRUE(PsfParse(v.data(), v.size(), &font, &error)) << error;
  EXPECT_EQ(PsfFindUnicode(font, 'a'), 0);
  EXPECT_EQ(PsfFindUnicode(font, 'b'), 1);
}

TEST(Psf, DamagedImagesAreRefused) {
  std::vector<uint8_t> noTableEnd = Image(0x02, 8, 256);
  Put16(&noTableEnd, 'a');
  // In the cut images 255 glyphs of 8 bytes give 2040 of the 2048 needed, and with mode 1 300
  // glyphs give 2400 of 4096. The table cases have all their glyphs and fail only afterwards.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* why;
  } cases[] = {
      {"empty", {}, "magic"},
      {"psf2 magic", {0x72, 0xb5, 0x4a, 0x86, 0, 0, 0, 0}, "magic"},
      {"height 0", Image(0, 0, 0), "height"},
      {"glyphs cut", Image(0, 8, 255), "truncated"},
      {"512 glyphs cut", Image(1, 8, 300), "truncated"},
      {"table cut", noTableEnd, "Unicode table truncated"},
      {"table missing", Image(0x02, 8, 256), "Unicode table truncated"},
  };
  for (const Case& c : cases) {
    PsfFont font;
    // The stale count makes sure that the 0 checked below was set by the failed parse and was not
    // simply the starting value.
    font.count = 99;
    std::string error;
    EXPECT_FALSE(PsfParse(c.bytes.data(), c.bytes.size(), &font, &error)) << c.name;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(font.count, 0) << c.name;
  }
}

TEST(Psf, MissingFileSaysSo) {
  PsfFont font;
  std::string error;
  EXPECT_FALSE(PsfLoad("/nonexistent/font.psf.gz", &font, &error));
  EXPECT_EQ(error, "No such file or directory");
}
}  // namespace
