// The practice line's plumbing, with small programs standing in for the game.
#include <gtest/gtest.h>

#include "platform/line.h"
#include "support/pty_pair.h"

namespace {

// Practice lines run ordinary programs such as cat and sh as the child, and the tests send bytes
// and collect the output through this loop. It stops at the wanted count, when the line is gone,
// or when waiting brings nothing more. Each byte must carry the plain idle status. The last test
// covers ScriptLine, which answers from memory without a child.
std::string ReadAll(Line& line, size_t want) {
  std::string got;
  LineByte buf[64];
  while (got.size() < want && !line.Gone()) {
    size_t n = line.Read(buf, sizeof buf / sizeof buf[0]);
    for (size_t i = 0; i < n; i++) {
      EXPECT_EQ(buf[i].lsr, kLsrIdle);
      got.push_back(static_cast<char>(buf[i].c));
    }
    if (n == 0 && !WaitReadable(line.Fd())) break;
  }
  return got;
}

TEST(PracticeLine, EchoesThroughTheChild) {
  std::string error;
  auto line = LineOpenPractice("/bin/cat", {}, &error);
  ASSERT_TRUE(line) << error;
  // FF, CR and LF are the bytes that a terminal layer would double or translate; each must come
  // back once and unchanged.
  for (char c : std::string("hi\xFF\r\n", 5))
    EXPECT_EQ(line->Send(static_cast<uint8_t>(c), 500), 0);
  EXPECT_EQ(ReadAll(*line, 5), std::string("hi\xFF\r\n", 5));
  EXPECT_FALSE(line->Gone());
  line->Close(false);
  EXPECT_EQ(line->Fd(), -1);
}

TEST(PracticeLine, PassesArgumentsAndEndsWithTheChild) {
  std::string error;
  // With sh -c, the first argument after the script becomes $0, so "arg" is what the script
  // prints.
  auto line = LineOpenPractice("/bin/sh", {"-c", "printf '%s' \"$0\"", "arg"}, &error);
  ASSERT_TRUE(line) << error;
  // Asking for more than the child prints makes the loop read on until the child has ended.
  EXPECT_EQ(ReadAll(*line, 100), "arg");
  EXPECT_TRUE(line->Gone());
  EXPECT_EQ(line->Send('x', 100), -1);
}

TEST(PracticeLine, ExtraArgumentsComeAfterTheCallers) {
  std::string error;
  // The list belongs to the whole process and would reach every later practice line, so it is
  // cleared right after the open, before an assertion can leave the test.
  LinePracticeExtraArgs() = {"--save", "./EXAMPLE.game"};
  auto line =
      LineOpenPractice("/bin/sh", {"-c", "printf '%s %s %s' \"$0\" \"$1\" \"$2\"", "arg"}, &error);
  LinePracticeExtraArgs().clear();
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(ReadAll(*line, 100), "arg --save ./EXAMPLE.game");
}

// The game's standard error is kept, also what it writes as it ends on the close.
TEST(PracticeLine, WhatTheGameWritesToStandardErrorIsKept) {
  std::string error;
  LinePracticeSaid().clear();
  auto line =
      LineOpenPractice("/bin/sh",
                       {"-c",
                        "trap 'echo cannot save >&2; exit 0' TERM; echo started >&2; echo go; "
                        "while :; do sleep 0.01; done"},
                       &error);
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(ReadAll(*line, 3), "go\n");
  line->Close(false);
  EXPECT_EQ(LinePracticeSaid(), "started\ncannot save\n");
  LinePracticeSaid().clear();
}

TEST(PracticeLine, MissingProgramFailsTheOpen) {
  std::string error;
  // A program that cannot be started must fail here, not give a line that is gone at once.
  EXPECT_FALSE(LineOpenPractice("/nonexistent/zvgame", {"--stdio"}, &error));
  EXPECT_NE(error.find("/nonexistent/zvgame"), std::string::npos);
}

TEST(ScriptLine, QueuesRecordsAndAnswers) {
  ScriptLine line;
  line.Feed("ab");
  line.Feed("c", kLsrIdle | kLsrFraming);
  // The responder runs inside Send, so its answer is already queued for the next Read.
  line.SetResponder([](ScriptLine& l, uint8_t c) {
    if (c == '?') l.Feed("!");
  });
  LineByte got[2];
  ASSERT_EQ(line.Read(got, 2), 2u);
  EXPECT_EQ(got[1].c, 'b');
  EXPECT_EQ(line.Pending(), 1u);
  ASSERT_EQ(line.Read(got, 2), 1u);
  EXPECT_EQ(got[0].lsr, kLsrIdle | kLsrFraming);

  EXPECT_EQ(line.Send('?', 0), 0);
  EXPECT_EQ(line.Sent(), "?");
  ASSERT_EQ(line.Read(got, 2), 1u);
  EXPECT_EQ(got[0].c, '!');

  line.SetSendFails(true);
  EXPECT_EQ(line.Send('x', 0), -1);
  // A failed send is not recorded, so the text still holds only the first '?'.
  EXPECT_EQ(line.Sent(), "?");
  line.Close(true);
  EXPECT_TRUE(line.closed);
  EXPECT_TRUE(line.closed_full);
}

}  // namespace
