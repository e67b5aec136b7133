// The PC character set table, checked against the C library's own CP437 converter where that
// knows the glyphs (it maps 0x00-0x7F as ASCII controls, so the symbols there are checked here).
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "platform/cp437.h"

namespace {

std::string Utf8Of(uint8_t c) {
  const Cp437Utf8Seq& s = Cp437Utf8(c);
  return std::string(s.bytes, s.len);
}

TEST(Cp437, UpperHalfMatchesIconv) {
  iconv_t cd = iconv_open("UTF-8", "CP437");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  for (int c = 0x80; c < 0x100; ++c) {
    char in = static_cast<char>(c), out[8];
    char *ip = &in, *op = out;
    size_t il = 1, ol = sizeof out;
    ASSERT_NE(iconv(cd, &ip, &il, &op, &ol), static_cast<size_t>(-1));
    EXPECT_EQ(Utf8Of(static_cast<uint8_t>(c)), std::string(out, op - out)) << std::hex << c;
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(c))), c);
  }
  iconv_close(cd);
}

TEST(Cp437, LowSymbolsAndAscii) {
  EXPECT_EQ(Utf8Of(0x00), " ");
  EXPECT_EQ(Utf8Of(0x01), "\u263a");
  EXPECT_EQ(Utf8Of(0x0D), "\u266a");
  EXPECT_EQ(Utf8Of(0x1B), "\u2190");
  EXPECT_EQ(Utf8Of(0x1F), "\u25bc");
  EXPECT_EQ(Utf8Of(0x7F), "\u2302");
  for (int c = 0x20; c < 0x7F; ++c) EXPECT_EQ(Utf8Of(static_cast<uint8_t>(c)), std::string(1, c));
  EXPECT_EQ(UnicodeToCp437(0x20AC), -1);  // the euro came after the PC
}

}  // namespace
