// Stream primitives: number and word readers, waits, pacing, escape sequences.
#include <cstring>
#include <string>
#include <vector>

#include "comm/async.h"
#include "comm/capture.h"
#include "comm/scrollback.h"
#include "comm/stream.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/diskfile.h"
#include "platform/console_internal.h"
#include "support/harness.h"

namespace {

using StreamTest = HelperTest;

TEST_F(StreamTest, GetNumberCharacterTable) {
  struct Case {
    const char* stream;
    int result;
    int value;
    char left;  // ModemData afterwards
  } cases[] = {
      {" 1234 ", 1, 1234, ' '}, {"(567)", 1, 567, ')'},  {"abc", 1, 0, 'a'},
      {":", 0, 0, ':'},         {"-12,", 1, -12, ','},   {"12-", 1, 12, '-'},
      {"1T", 1, 1, 'T'},        {"..\r\n7*", 1, 7, '*'},
      // Beyond 16 bits the value saturates: nine digits are kept, none wraps into a sector.
      {"99999999999 ", 1, 32767, ' '}, {"65541 ", 1, 32767, ' '},  {"32768 ", 1, 32767, ' '},
      {"32767 ", 1, 32767, ' '},        {"-65538 ", 1, -32768, ' '},
  };
  for (const Case& c : cases) {
    Feed(c.stream);
    int16_t v = 555;
    EXPECT_EQ(GetNumber(&v), c.result) << c.stream;
    EXPECT_EQ(v, c.value) << c.stream;
    EXPECT_EQ(ModemData, c.left) << c.stream;
    while (line->Pending() || AsyncReceive(&ModemData)) AsyncReceive(&ModemData);
  }
}

TEST_F(StreamTest, GetNumberAnswersAPauseInsideAList) {
  Feed("<Pause> 42 ");
  int16_t v = 0;
  EXPECT_EQ(GetNumber(&v), 1);
  EXPECT_EQ(v, 42);
  EXPECT_EQ(Sent(), "\r");
}

// Commas and dots between digits are skipped, so "3.000" is 3000. A number followed by 'a', ')' or
// '>' is refused, and then, unlike GetNumber, the caller's value stays untouched at 777.
TEST_F(StreamTest, GetLongCharacterTable) {
  struct Case {
    const char* stream;
    int result;
    int32_t value;
  } cases[] = {
      {"1,234,567 ", 1, 1234567},
      {"3.000 ", 1, 3000},
      {"-5 ", 1, -5},
      {"12a", 0, 777},
      {"(3)", 0, 777},
      {"  88M", 1, 88},
      {"7>", 0, 777},
  };
  for (const Case& c : cases) {
    Feed(c.stream);
    int32_t v = 777;
    EXPECT_EQ(GetLong(&v), c.result) << c.stream;
    EXPECT_EQ(v, c.value) << c.stream;
    while (line->Pending() || AsyncReceive(&ModemData)) AsyncReceive(&ModemData);
  }
}

TEST_F(StreamTest, GetLongAnswersThePausePrompt) {
  Feed("[Pause] 55 ");
  int32_t v = 0;
  EXPECT_EQ(GetLong(&v), 1);
  EXPECT_EQ(v, 55);
  EXPECT_EQ(Sent(), "\r");
}

// GetString ends at the hyphen as at a blank, leaving "Nova" for the next reader. GetStringEOL
// reads to the line end and drops blanks, so "a b c" becomes "abc". Of the 200 letters 63 are
// kept, which with the NUL fill word exactly.
TEST_F(StreamTest, WordReaders) {
  Feed("  Terra-Nova\r\n   a b c\r\n");
  char word[64];
  EXPECT_EQ(GetString(word), 1);
  EXPECT_STREQ(word, "Terra");
  EXPECT_EQ(GetStringEOL(word), 1);
  EXPECT_STREQ(word, "Nova");
  EXPECT_EQ(GetStringEOL(word), 1);
  EXPECT_STREQ(word, "abc");
  std::string long_word(200, 'x');
  Feed(long_word + " ");
  EXPECT_EQ(GetString(word), 1);
  EXPECT_EQ(strlen(word), 63u);
}

TEST_F(StreamTest, WaitForAnswersMoreBeforeItsText) {
  Feed("line one<More>line two<More>Command? ");
  EXPECT_EQ(WaitFor("Command"), 1);
  EXPECT_EQ(Sent(), "\r\r");
}

TEST_F(StreamTest, WaitForDoesNotLookAgainAtAMismatch) {
  // The first two letters match, the third 'a' breaks the match and is not tried as a new start,
  // so the 'b' finds nothing begun.
  Feed("aaab");
  EXPECT_EQ(WaitFor("aab"), 0);  // runs dry, and the dry peer abandons the wait
}

TEST_F(StreamTest, LookForTellsWhichTextCameFirst) {
  Feed("You have no Selection here. Command");
  // 1 stands for the first text and 0 for the second, so 0 here is a find and not a failure.
  EXPECT_EQ(LookFor("Command", "Selection"), 0);
  Feed("Command");
  EXPECT_EQ(LookFor("Command", "Selection"), 1);
}

TEST_F(StreamTest, LookForManyListOrderDecidesATie) {
  const char list[2][20] = {"Sell", "ll"};
  Feed("We Sell");
  // Both texts end on the last 'l' of "Sell". The result is the position in the list counted from
  // 1, so in either order the first entry wins.
  EXPECT_EQ(LookForMany(2, list), 1);
  const char list2[2][20] = {"ll", "Sell"};
  Feed("We Sell");
  EXPECT_EQ(LookForMany(2, list2), 1);
  Feed("Buy");
  const char list3[3][20] = {"Sell", "Buy", "Quit"};
  EXPECT_EQ(LookForMany(3, list3), 2);
}

TEST_F(StreamTest, KeysDuringAWait) {
  Keys(" \r");
  Feed("xyz");
  Keys("");
  EXPECT_EQ(WaitFor("xyz"), 1);
  // The blank is taken as a switch and not sent, which is why the line got only the Enter.
  EXPECT_EQ(SpaceOn, 1);
  EXPECT_EQ(Sent(), "\r");
  Feed("more text that never matches");
  Keys("\x1b");
  EXPECT_EQ(WaitFor("Command"), 0);
}

// Which typed keys reach the game while a reader waits: Enter only from the text waits, every
// key (a blank too) from the word reader, none from the number readers.
TEST_F(StreamTest, KeysTypedDuringEachReader) {
  Keys("\r");
  Feed("12 ");
  int16_t v = 0;
  EXPECT_EQ(GetNumber(&v), 1);
  EXPECT_EQ(Sent(), "");
  Keys(" \r");
  Feed("Terra ");
  char word[64];
  // Cleared so that the check below can show that the word reader sends the blank on without
  // setting the switch.
  SpaceOn = 0;
  EXPECT_EQ(GetString(word), 1);
  EXPECT_EQ(Sent(), " \r");
  EXPECT_EQ(SpaceOn, 0);
}

TEST_F(StreamTest, EmptyWaitAndTiesOfTwoTexts) {
  EXPECT_EQ(WaitFor(""), 1);  // nothing to wait for, even on a silent line
  Feed("We Sell");
  EXPECT_EQ(LookFor("Sell", "ll"), 1);  // both end on one character: the first text wins
}

// The short number's pause prompt is answered with a pause, then Enter.
TEST_F(StreamTest, GetNumberPausesBeforeAnsweringThePrompt) {
  Feed("<Pause> 42 ");
  int64_t t0 = ClockMs();
  std::vector<int64_t> at;
  // The responder runs as a byte is sent, so the clock it stores is the moment of sending.
  line->SetResponder([&](ScriptLine&, uint8_t) { at.push_back(ClockMs()); });
  int16_t v = 0;
  EXPECT_EQ(GetNumber(&v), 1);
  ASSERT_EQ(at.size(), 1u);
  EXPECT_GE(at[0] - t0, 130);
}

TEST_F(StreamTest, SendStringPacesInVirtualTime) {
  std::vector<std::pair<uint8_t, int64_t>> at;
  line->SetResponder([&](ScriptLine&, uint8_t c) { at.push_back({c, ClockMs()}); });
  int64_t t0 = ClockMs();
  // '!' goes out as Enter, and each character is preceded by 15 ms, giving 15 and 30.
  SendString("!Q");
  ASSERT_EQ(at.size(), 2u);
  EXPECT_EQ(at[0].first, '\r');
  EXPECT_EQ(at[0].second - t0, 15);
  EXPECT_EQ(at[1].first, 'Q');
  EXPECT_EQ(at[1].second - t0, 30);
  at.clear();
  SendString("1 2");  // 15 ms before each of the three, 100 more for the blank
  ASSERT_EQ(at.size(), 2u);
  EXPECT_EQ(at[1].second - at[0].second, 130);
  at.clear();
  t0 = ClockMs();
  // 500 ms for the '~', which sends nothing itself, plus 15 ms for each of the two characters.
  SendString("~!");
  EXPECT_EQ(at[0].second - t0, 530);
  at.clear();
  t0 = ClockMs();
  // The fast form sends '~', '!' and the blank as they are and takes no time.
  SendStringFast("~! 5");
  EXPECT_EQ(line->Sent().substr(line->Sent().size() - 4), "~! 5");
  EXPECT_EQ(ClockMs(), t0);
}

TEST_F(StreamTest, TypingDrawsTheScreenBeforeItPauses) {
  // Each key the peer receives finds the host showing what was written before its pause; the
  // peer then writes something new, which the next pause must draw in its turn.
  std::vector<std::string> undrawn;
  line->SetResponder([&](ScriptLine&, uint8_t c) {
    std::string s;
    // ConsoleRender yields what has not been drawn yet, so an empty string means the screen was up
    // to date when the key arrived.
    ConsoleRender(&s);
    undrawn.push_back(s);
    ConsolePutc(static_cast<char>(c));
  });
  ConsoleFlush();
  ConsolePuts("Moving to 512");
  // Six characters but four bytes sent: the blank and the '~' only pause.
  SendString("m 5~1!");
  ASSERT_EQ(undrawn.size(), 4u);
  for (const std::string& s : undrawn) EXPECT_EQ(s, "");
}

TEST_F(StreamTest, EscapeSequencesAreShownButNotMatchedOrCaptured) {
  strcpy(CapPath, "./cap_test.txt");
  ASSERT_TRUE(CaptureOpen());
  Feed("\x1b[1;31mA\x1b[0m\r\nB");
  std::string matched;
  // 15 bytes are fed, so 20 calls are enough at one byte a call. Bytes of a sequence give 0 and
  // are not added to matched.
  for (int k = 0; k < 20; k++) {
    char c;
    if (AsyncReceive(&c)) matched += c;
  }
  CaptureClose();
  EXPECT_EQ(matched, "A\r\nB");
  EXPECT_EQ(ZVAnsiOn, 1);
  EXPECT_EQ(ConsoleCellAt(1, 1).ch, 'A');
  EXPECT_EQ(ConsoleCellAt(1, 1).attr & 0x0F, 0x0C);  // bright red
  FILE* f = fopen("./cap_test.txt", "r");
  ASSERT_NE(f, nullptr);
  char buf[32] = {};
  size_t n = fread(buf, 1, sizeof buf - 1, f);
  fclose(f);
  remove("./cap_test.txt");
  // The capture file drops the CR that the matcher still sees.
  EXPECT_EQ(std::string(buf, n), "A\nB");
}

// Sequences end at their final letter, upper or lower case; what follows is the game's text.
TEST_F(StreamTest, TextAfterASequenceIsMatched) {
  for (const char* seq : {"\x1b[2J", "\x1b[12;30H", "\x1b[K", "\x1b[1;33m"}) {
    Feed(std::string(seq) + "SECTOR\r");
    std::string matched;
    char c;
    // Loops on the session and not on the result, since a 0 in the middle of a sequence does not
    // mean the text has ended.
    while (!SessionExhausted())
      if (AsyncReceive(&c)) matched += c;
    // seq + 1 leaves the ESC out of the failure message, so the terminal does not act on it.
    EXPECT_EQ(matched, "SECTOR\r") << seq + 1;
  }
}

TEST_F(StreamTest, TheCaptureFileHoldsEveryCompleteLineWhileOpen) {
  strcpy(CapPath, "./cap_live.txt");
  ASSERT_TRUE(CaptureOpen());
  Feed("Sector  : 12\r\nWarps to");
  for (int k = 0; k < 30; k++) {
    char c;
    AsyncReceive(&c);
  }
  std::string now, error;
  // Read before CaptureClose, so the line must already have reached the file. Only its 13
  // characters are compared, because "Warps to" is not a complete line yet.
  EXPECT_EQ(FileReadAll("./cap_live.txt", 1024, &now, &error), FileReadResult::Ok);
  CaptureClose();
  remove("./cap_live.txt");
  EXPECT_EQ(now.substr(0, 13), "Sector  : 12\n");
}

TEST_F(StreamTest, OverrunStatusIsCountedAndEchoOffHidesText) {
  // Fed through the line itself to attach a status. The overrun is counted, yet the byte is
  // delivered and shown like any other.
  line->Feed("X", kLsrIdle | kLsrOverrun);
  char c;
  EXPECT_EQ(AsyncReceive(&c), 1);
  EXPECT_EQ(LostCount, 1);
  EXPECT_EQ(LostChar, 'X');
  // Taken after the 'X' was stored, so a change could come only from the hidden text, which must
  // reach neither the scrollback nor the screen.
  uint16_t before = ScrollIndex;
  EchoOff = 1;
  Feed("hidden");
  for (int k = 0; k < 6; k++) AsyncReceive(&c);
  EXPECT_EQ(ScrollIndex, before);
  EXPECT_EQ(Row(1), "X");
}

// In the graphics window a backspace from the game is dropped, shown nowhere and offered to no
// matcher, unless the player has just typed one.
TEST_F(StreamTest, AGameBackspaceInTheWindowIsDroppedUnlessThePlayerTypedOne) {
  GuiModeOn = 1;
  KbData = 'x';
  Feed("\b");
  const uint16_t before = ScrollIndex;
  int got = 0;
  char c;
  for (int k = 0; k < 3; k++) got += AsyncReceive(&c);
  GuiModeOn = 0;
  EXPECT_EQ(got, 0);
  EXPECT_EQ(ScrollIndex, before);
}

TEST_F(StreamTest, CursorQueryIsAnsweredOnTheLineNotTyped) {
  // Many BBSes ask at login to detect ANSI; the answer carries the real cursor.
  Feed("\x1b[2J\x1b[12;30HANSI? \x1b[6n");
  char c;
  while (!SessionExhausted()) AsyncReceive(&c);
  // The text starts in column 30 and "ANSI? " is six characters long, so the cursor stands in
  // column 36.
  EXPECT_EQ(Sent(), "\x1b[12;36R");
  EXPECT_EQ(ConsoleKeysQueued(), 0u);
  EXPECT_EQ(Row(12), std::string(29, ' ') + "ANSI?");
}

// A game that asks without end gets ten answers a second, each whole; the next second, ten more.
TEST_F(StreamTest, AFloodOfCursorQueriesGetsABoundedNumberOfAnswersASecond) {
  std::string queries;
  for (int i = 0; i < 1000; i++) queries += "\x1b[6n";
  const std::string ten = [] {
    std::string s;
    for (int i = 0; i < 10; i++) s += "\x1b[1;1R";
    return s;
  }();
  ClockAdvance(1000 - ClockMs() % 1000);  // the start of a second
  for (int second = 0; second < 2; second++) {
    line->ClearSent();
    Feed(queries);
    char c;
    while (!SessionExhausted()) AsyncReceive(&c);
    EXPECT_EQ(Sent(), ten) << "second " << second;
    ClockAdvance(1000);
  }
}

TEST_F(StreamTest, BareLineFeedStartsTheNextLineAtColumnOne) {
  // LF CR starts one new line, not two, while the double LF leaves row 5 empty.
  Feed("one\ntwo\r\nthree\n\rfour\n\nsix");
  char c;
  while (!SessionExhausted()) AsyncReceive(&c);
  const char* rows[] = {"one", "two", "three", "four", "", "six"};
  for (int y = 1; y <= 6; y++) EXPECT_EQ(Row(y), rows[y - 1]) << y;
  EXPECT_EQ(wherex(), 4);
}

}  // namespace
