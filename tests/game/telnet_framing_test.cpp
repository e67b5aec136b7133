// Telnet framing of the practice game's server: what reaches the session, what is answered, and
// how the session's output is escaped. Every input case is also fed one byte at a time.
#include "game/telnet_framing.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Runs the server's telnet decoder and output escaping against tables of raw bytes. Each decode
// case runs on a fresh decoder, first as one block and then byte by byte, and must give the same
// session data and replies both ways. The macros are string literals so that they join with
// neighbouring option bytes.
#define IAC "\xff"
#define WILL "\xfb"
#define WONT "\xfc"
#define DO "\xfd"
#define DONT "\xfe"

struct DecodeCase {
  const char* name;
  std::string in, data, replies;
};

// Input holding a NUL needs an explicit length, since a std::string built from a bare literal
// stops there.
const DecodeCase kDecodeCases[] = {
    {"plain", "D12\r", "D12\r", ""},
    {"doubled IAC is a data byte", "a" IAC IAC "b",
     "a\xff"
     "b",
     ""},
    {"CR NUL is one Enter",
     std::string("1\r\0"
                 "2",
                 4),
     "1\r2", ""},
    {"CR LF is one Enter", "1\r\n2\n", "1\r2\n", ""},
    {"DO for an offered option is the answer to the offer", IAC DO "\x01" IAC DO "\x03", "", ""},
    {"DO for anything else is refused", IAC DO "\x18", "", IAC WONT "\x18"},
    {"WILL SGA is accepted once", IAC WILL "\x03" IAC WILL "\x03", "", IAC DO "\x03"},
    {"WILL for anything else is refused", IAC WILL "\x1f" IAC WILL "\x18", "",
     IAC DONT "\x1f" IAC DONT "\x18"},
    {"DONT ECHO turns echo off once", IAC DONT "\x01" IAC DONT "\x01", "", IAC WONT "\x01"},
    {"WONT for an option that is off needs no answer", IAC WONT "\x18", "", ""},
    {"subnegotiation is dropped", "x" IAC "\xfa\x18\x01" IAC IAC IAC "\xf0y", "xy", ""},
    {"other commands are dropped",
     "a" IAC "\xf1" IAC "\xf6"
     "b",
     "ab", ""},
};

TEST(TelnetDecoder, Cases) {
  for (const DecodeCase& c : kDecodeCases) {
    for (bool bytewise : {false, true}) {
      TelnetDecoder d;
      EXPECT_EQ(d.Start(), IAC WILL "\x01" IAC WILL "\x03");
      std::string data, replies;
      if (bytewise) {
        // Feed must append to both strings and remember a half-read sequence between calls: IAC DO
        // 0x18 arrives here in three.
        for (char ch : c.in) d.Feed(&ch, 1, &data, &replies);
      } else {
        d.Feed(c.in.data(), c.in.size(), &data, &replies);
      }
      EXPECT_EQ(data, c.data) << c.name << (bytewise ? " (bytewise)" : "");
      EXPECT_EQ(replies, c.replies) << c.name << (bytewise ? " (bytewise)" : "");
    }
  }
}

TEST(TelnetEscape, Cases) {
  // A CR without LF gains a NUL, even as the last byte, so the third case grows from four bytes to
  // six.
  const struct {
    std::string out, wire;
  } cases[] = {
      {"abc\r\n", "abc\r\n"},
      {"\xff", "\xff\xff"},
      {"\r  \r", std::string("\r\0  \r\0", 6)},
  };
  for (const auto& c : cases) EXPECT_EQ(TelnetEscape(c.out), c.wire) << c.out;
}

}  // namespace
}  // namespace game
