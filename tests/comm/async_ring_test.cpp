// The receive ring: capacity, overflow marker, line status, putback, and the handler's intake.
#include <gtest/gtest.h>

#include "comm/async.h"
#include "platform/line.h"

namespace {

// Each test starts with port 0 open on a fresh ScriptLine with 100 ring entries and no transmit
// ring.
class Ring : public ::testing::Test {
 protected:
  void SetUp() override { Open(100); }
  void TearDown() override { AsyncInitX(0); }
  // A test may call this again for other sizes. The driver takes ownership of the line, so the raw
  // pointer is fetched before the move, and a pointer kept from an earlier Open must not be used.
  void Open(unsigned entries, unsigned send_entries = 0) {
    AsyncInitX(0);
    auto owned = std::make_unique<ScriptLine>();
    line = owned.get();
    AsyncAttachLine(0, std::move(owned));
    ASSERT_EQ(AsyncOpenX(0, 2400, 'N', 8, 1, entries, send_entries), 1) << AsyncOpenError();
  }
  // Puts bytes straight into the ring, past the line and the handler. The values count up from
  // first, so a byte's value tells its position.
  void Push(int count, char first = 1) {
    for (int i = 0; i < count; i++) AsyncRingPush(0, static_cast<uint8_t>(first + i), kLsrIdle);
  }
  // Everything waiting, as (result, byte) pairs.
  std::vector<std::pair<int, int>> Drain() {
    std::vector<std::pair<int, int>> got;
    char c;
    // Result 0 means empty and ends the loop. The cast to uint8_t makes byte FF compare as 255
    // where char is signed.
    for (int r; (r = Async_Receive(0, &c)) != 0;) got.push_back({r, static_cast<uint8_t>(c)});
    return got;
  }
  ScriptLine* line = nullptr;
};

TEST_F(Ring, HoldsOneEntryLessThanItsSize) {
  Push(99);
  EXPECT_EQ(Async[0].Buffer_Used, 99);
  EXPECT_EQ(Async[0].Buffer_Overflow, 0);
  auto got = Drain();
  ASSERT_EQ(got.size(), 99u);
  EXPECT_EQ(got.front(), std::make_pair(1, 1));
  EXPECT_EQ(got.back(), std::make_pair(1, 99));
  EXPECT_EQ(Async[0].MaxBufferUsed, 99);
}

TEST_F(Ring, OverflowDropsTheOldestAndTheReaderMeetsTheMarkerFirst) {
  // The ring holds 99, so the hundredth push costs two old bytes: the marker and bytes 3 to 100
  // make up the 99 entries.
  Push(100);
  EXPECT_EQ(Async[0].Buffer_Overflow, 1);
  auto got = Drain();
  ASSERT_EQ(got.size(), 99u);
  EXPECT_EQ(got[0], std::make_pair(0xFF, 0xFF));  // the marker: an error status, byte FF
  EXPECT_EQ(got[1], std::make_pair(1, 3));        // byte 1 dropped, byte 2 became the marker
  EXPECT_EQ(got.back(), std::make_pair(1, 100));
}

TEST_F(Ring, EmptyRingGivesZeroAndClearsTheCharacter) {
  char c = 'x';
  EXPECT_EQ(Async_Receive(0, &c), 0);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(Async_Receive(3, &c), 0);  // a port that is not open
}

// A clean byte gives 1, a faulty one its status. The four fault results are 0x61 plus one bit: 8,
// 4, 0x10 and, for 99 (0x63), 2.
TEST_F(Ring, ResultCarriesTheLineStatusOfAFaultyByte) {
  const struct {
    uint8_t lsr;
    int want;
  } cases[] = {
      {kLsrIdle, 1},
      {kLsrIdle | kLsrFraming, 0x69},
      {kLsrIdle | kLsrParity, 0x65},
      {kLsrIdle | kLsrBreak, 0x71},
      {kLsrIdle | kLsrOverrun, 99},  // the value the stream counts as lost data
  };
  for (const auto& k : cases) {
    AsyncRingPush(0, 'q', k.lsr);
    char c;
    EXPECT_EQ(Async_Receive(0, &c), k.want) << int(k.lsr);
    EXPECT_EQ(c, 'q');
  }
}

TEST_F(Ring, PutbackComesBeforeWaitingBytes) {
  Push(2, 'a');
  Async_Putback(0, 'A');
  auto got = Drain();
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{1, 'A'}, {1, 'a'}, {1, 'b'}}));
}

TEST_F(Ring, PutbackIntoAFullRingDiscardsTheNewest) {
  Push(99);
  // Unlike a push, a putback gives up the byte at the other end: 99 is lost and 1 to 98 follow the
  // 'A'.
  Async_Putback(0, 'A');
  auto got = Drain();
  ASSERT_EQ(got.size(), 99u);
  EXPECT_EQ(got.front(), std::make_pair(1, int('A')));
  EXPECT_EQ(got.back(), std::make_pair(1, 98));
}

TEST_F(Ring, HandlerTakesOnlyWhatFitsAndLeavesTheRestWithTheLine) {
  std::string bytes(150, 'z');
  bytes[0] = 'a';
  line->Feed(bytes, kLsrIdle | kLsrParity);
  Async_Isr(0);
  // 150 fed less the 99 that fit.
  EXPECT_EQ(line->Pending(), 51u);
  EXPECT_EQ(Async[0].Buffer_Overflow, 0);
  char c;
  EXPECT_EQ(Async_Receive(0, &c), 0x65);
  EXPECT_EQ(c, 'a');
  // 98 still in the ring and 51 on the line.
  EXPECT_EQ(Drain().size(), 149u);  // the reader refills the ring as it empties
  EXPECT_EQ(line->Pending(), 0u);
}

TEST_F(Ring, SizeIsAtLeastOneHundred) {
  Open(10);
  EXPECT_EQ(Async[0].Buffer_Size, 100);
  Open(500);
  EXPECT_EQ(Async[0].Buffer_Size, 500);
}

TEST_F(Ring, SendGoesToTheLineAndFailsWhenItCannot) {
  EXPECT_EQ(Async_Send(0, 'x'), 0);
  EXPECT_EQ(Async_putc(0, 'y'), 0);
  EXPECT_EQ(line->Sent(), "xy");
  line->SetSendFails(true);
  EXPECT_EQ(Async_Send(0, 'z'), -1);
  EXPECT_EQ(Async_Send(1, 'z'), -1);  // not open
}

TEST_F(Ring, TransmitRingQueuesWhatTheLineRefusesAndDrainsIt) {
  Open(100, 4);
  EXPECT_EQ(Async[0].sendints, 1);
  EXPECT_EQ(Async[0].ier, 7);
  line->SetSendFails(true);
  EXPECT_EQ(Async_Send(0, '1'), 0);
  EXPECT_EQ(Async_Send(0, '2'), 0);
  EXPECT_EQ(Async_Send(0, '3'), 0);
  // The -1 reports a lost byte, not a refused one: '1' is gone while '4' is queued, as the "234"
  // below shows.
  EXPECT_EQ(Async_Send(0, '4'), -1);  // full: the oldest queued byte gave way
  EXPECT_EQ(Async[0].SBuffer_Used, 3);
  line->SetSendFails(false);
  Async_Isr(0);
  EXPECT_EQ(line->Sent(), "234");
  EXPECT_EQ(Async[0].SBuffer_Used, 0);
}

}  // namespace
