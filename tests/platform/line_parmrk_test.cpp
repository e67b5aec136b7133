// The PARMRK decoder: each marked sequence, whole and split at every point.
#include "platform/line_parmrk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tests turn a raw PARMRK byte stream into pairs of byte and line status and compare them with
// what is wanted. In such a stream FF FF is a real FF, FF 00 00 is a break, and FF 00 x is a byte
// x received with an error. Each stream is cut in two at every position and fed to one decoder,
// which has to carry an unfinished mark from one call to the next.
struct Out {
  int c;
  int lsr;
  bool operator==(const Out& o) const { return c == o.c && lsr == o.lsr; }
};
std::ostream& operator<<(std::ostream& os, const Out& o) {
  return os << "{" << o.c << "," << o.lsr << "}";
}

// The decoder is taken by reference, so a mark cut at the split, or an overrun set by the caller
// beforehand, is still known in the second run.
std::vector<Out> DecodeInPieces(ParmrkDecoder& d, const std::string& raw, size_t split) {
  std::vector<Out> got;
  auto run = [&](const std::string& part) {
    // A call can give one byte more than it receives: with "\xFF" held from the first part, the
    // single byte 'x' yields both FF and 'x'. The extra element also keeps the buffer non-empty
    // for an empty part.
    std::vector<LineByte> out(part.size() + 1);
    size_t n = d.Decode(reinterpret_cast<const uint8_t*>(part.data()), part.size(), out.data());
    for (size_t i = 0; i < n; i++) got.push_back({out[i].c, out[i].lsr});
  };
  run(raw.substr(0, split));
  run(raw.substr(split));
  return got;
}

struct Case {
  const char* name;
  std::string raw;
  // The mark FF 00 x does not tell parity from framing errors, so this setting decides which flag
  // the byte gets.
  bool parity;
  std::vector<Out> want;
};

const int I = kLsrIdle;

TEST(ParmrkDecoder, DecodesMarkedSequencesWholeAndSplit) {
  // Strings with a NUL inside need their length given, or they would end at the first NUL.
  const Case cases[] = {
      {"plain", "ab", false, {{'a', I}, {'b', I}}},
      {"literal FF",
       std::string("a\xFF\xFF"
                   "b",
                   4),
       false,
       {{'a', I}, {0xFF, I}, {'b', I}}},
      {"break", std::string("\xFF\0\0z", 4), false, {{0, I | kLsrBreak}, {'z', I}}},
      {"framing error", std::string("\xFF\0q", 3), false, {{'q', I | kLsrFraming}}},
      {"parity error", std::string("\xFF\0q", 3), true, {{'q', I | kLsrParity}}},
      {"error on FF", std::string("\xFF\0\xFF", 3), false, {{0xFF, I | kLsrFraming}}},
      {"unmarked FF x kept", std::string("\xFFx", 2), false, {{0xFF, I}, {'x', I}}},
      {"two FF FF", std::string("\xFF\xFF\xFF\xFF", 4), false, {{0xFF, I}, {0xFF, I}}},
  };
  for (const Case& c : cases) {
    // Splits at 0 and at the full size are included, so the decoder also meets an empty part.
    for (size_t split = 0; split <= c.raw.size(); split++) {
      ParmrkDecoder d(c.parity);
      EXPECT_EQ(DecodeInPieces(d, c.raw, split), c.want) << c.name << " split at " << split;
    }
  }
}

// The split leaves a lone FF in the first call, which yields nothing yet. The overrun mark must
// wait for the finished byte in the second call, and then not touch the 'a'.
TEST(ParmrkDecoder, OverrunMarksTheNextByteOnly) {
  ParmrkDecoder d;
  d.MarkOverrun();
  std::vector<Out> got = DecodeInPieces(d,
                                        std::string("\xFF\xFF"
                                                    "a",
                                                    3),
                                        1);
  EXPECT_EQ(got, (std::vector<Out>{{0xFF, I | kLsrOverrun}, {'a', I}}));
}

}  // namespace
