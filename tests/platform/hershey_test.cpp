// Hershey JHF fonts: glyph edges and strokes as the records give them, records wrapped over
// lines, and damaged text refused with the line it failed on.
#include <gtest/gtest.h>

#include <string>

#include "platform/hershey.h"

namespace {
// These tests parse short JHF texts, and one packaged font, into a HersheyFont and look glyphs up
// by character code through HersheyGlyphOf. Records carry no character code: their order gives it,
// the first record being the space, 32. Coordinates are letters measured from 'R', so 'I' is -9
// and '[' is 9. Damaged text must give an error and leave no glyphs behind.
bool Parse(const std::string& text, HersheyFont* font, std::string* error) {
  return HersheyParse(text.data(), text.size(), font, error);
}

TEST(Hershey, RecordGivesEdgesAndStrokes) {
  HersheyFont font;
  std::string error;
  // A space, then an 'A' of three strokes (the two legs and the bar).
  ASSERT_TRUE(Parse("12345  1JZ\n12345  9I[RFJ[ RRFZ[ RMTWT\n", &font, &error)) << error;
  ASSERT_EQ(font.glyphs.size(), 2u);
  // The record's count of 9 covers pairs, not points: the edges "I[", six points and the two " R"
  // pairs that lift the pen.
  const HersheyGlyph* a = HersheyGlyphOf(font, '!');  // the second glyph draws 33
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->left, -9);
  EXPECT_EQ(a->right, 9);
  ASSERT_EQ(a->strokes.size(), 3u);
  EXPECT_EQ(a->strokes[0].size(), 2u);
  EXPECT_EQ(a->strokes[0][0].x, 0);
  // 'F' is 70 and 'R' is 82, hence -12.
  EXPECT_EQ(a->strokes[0][0].y, -12);
  EXPECT_EQ(a->strokes[2][1].x, 5);
  EXPECT_EQ(a->strokes[2][1].y, 2);
  EXPECT_TRUE(HersheyGlyphOf(font, ' ')->strokes.empty());
  // With two glyphs only codes 32 and 33 exist, so the codes on either side must give null.
  EXPECT_EQ(HersheyGlyphOf(font, 34), nullptr);
  EXPECT_EQ(HersheyGlyphOf(font, 31), nullptr);
}

TEST(Hershey, WrappedRecordAndCrLfLines) {
  HersheyFont font;
  std::string error;
  ASSERT_TRUE(Parse("12345  5JZRF\r\nRM RNN\r\n    2  1JZ\r\n", &font, &error)) << error;
  ASSERT_EQ(font.glyphs.size(), 2u);
  // The five pairs are JZ, RF, RM, " R" and NN. The line break falls between RF and RM and must
  // not end the stroke.
  ASSERT_EQ(font.glyphs[0].strokes.size(), 2u);
  EXPECT_EQ(font.glyphs[0].strokes[0].size(), 2u);
  EXPECT_EQ(font.glyphs[0].strokes[1].size(), 1u);
}

TEST(Hershey, DamagedTextIsRefused) {
  struct Case {
    const char* text;
    const char* why;
  } cases[] = {
      {"", "no glyphs"},
      {"12345", "header truncated"},
      {"12345  x", "bad coordinate count"},
      {"1a345  2JZRR", "bad glyph number"},
      {"12345  0", "bad coordinate count"},
      {"12345  3JZRF", "coordinates truncated"},
      {"12345  2JZR\x01", "bad coordinate character"},
      {"12345  1JZ\n12345  2JZRFQ\n", "line 2: text after"},
  };
  for (const Case& c : cases) {
    HersheyFont font;
    std::string error;
    EXPECT_FALSE(Parse(c.text, &font, &error)) << c.text;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.text << ": " << error;
    EXPECT_TRUE(font.glyphs.empty());
  }
}

TEST(Hershey, PackagedFontHasAllOfAscii) {
  HersheyFont font;
  std::string error;
  ASSERT_TRUE(HersheyLoad("/usr/share/hershey-fonts/futural.jhf", &font, &error)) << error;
  // Printable ASCII runs from 32 to 126, which is 95 characters.
  EXPECT_GE(font.glyphs.size(), 95u);
  const HersheyGlyph* t = HersheyGlyphOf(font, 'T');
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->right - t->left, 16);
  EXPECT_EQ(t->strokes.size(), 2u);
  EXPECT_FALSE(HersheyLoad("/nonexistent.jhf", &font, &error));
  EXPECT_EQ(error, "No such file or directory");
}
}  // namespace
