// Opening and closing ports: the tables, the checks, and the lines behind them (a pty for the
// serial device, a small program for the practice game).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "comm/async.h"
#include "comm/stream.h"
#include "db/settings.h"
#include "platform/console.h"
#include "platform/clock.h"
#include "platform/line.h"
#include "platform/waitinput.h"
#include "support/pty_pair.h"

namespace {

// Every test begins and ends with freshly initialised port tables. TearDown also clears the
// globals that a test sets, since a leftover AsyncLineWhere or virtual clock would change what the
// next test opens or times.
class Open : public ::testing::Test {
 protected:
  void SetUp() override {
    WaitReset();
    AsyncInitX(0);
  }
  void TearDown() override {
    AsyncInitX(0);
    AsyncLineWhere.clear();
    AsyncPracticeProgram.clear();
    ClockUseVirtual(false);
  }
  // Port 0 must be open, because its line is dereferenced whenever no byte is ready. The result
  // may be shorter than `want`: a failed wait ends the loop, so callers compare the text or its
  // size.
  std::string ReceiveAll(size_t want) {
    std::string got;
    char c;
    while (got.size() < want) {
      if (Async_Receive(0, &c)) {
        got.push_back(c);
      } else if (!WaitReadable(AsyncLine(0)->Fd())) {
        break;
      }
    }
    return got;
  }
};

TEST_F(Open, InitSetsBasesAndVectors) {
  const uint16_t base[4] = {0x3F8, 0x2F8, 0x3E8, 0x2E8};
  // With 0 each port gets its usual PC interrupt plus 8: 4 + 8 = 12 and 3 + 8 = 11. A nonzero
  // argument replaces it for all four, so 5 gives 13 below.
  const uint16_t irq[4] = {12, 11, 12, 11};
  for (int p = 0; p < 4; p++) {
    EXPECT_EQ(Async[p].Base, base[p]);
    EXPECT_EQ(Async[p].Lsr, base[p] + 5);
    EXPECT_EQ(Async[p].Iir, base[p] + 2);
    EXPECT_EQ(Async[p].Irq, irq[p]);
    EXPECT_EQ(Async[p].Open_Flag, 0);
    EXPECT_EQ(Async[p].BufferStart, nullptr);
  }
  EXPECT_EQ(AsyncInitX(5), 1);
  for (int p = 0; p < 4; p++) EXPECT_EQ(Async[p].Irq, 13) << p;
}

TEST_F(Open, BaudTableDivisorsAre115200OverTheRate) {
  for (const BaudEntry& e : Async_Baud_Table) {
    // The table's rate 11 is a short code for 115200. For example, 300 gives 384, split into DLM 1
    // and DLL 128.
    long rate = e.rate == 11 ? 115200 : e.rate;
    EXPECT_EQ(e.DLM << 8 | e.DLL, 115200 / rate) << rate;
  }
}

TEST_F(Open, RefusedParameters) {
  struct Case {
    int port;
    long baud;
    unsigned size, send_size;
  };
  // Each row has one bad value: a rate not accepted, a buffer size one above the 32766 accepted
  // elsewhere, a bad send size, or a port outside 0 to 3.
  const Case cases[] = {
      {0, 14400, 100, 0},    {0, 0, 100, 0},    {0, 32767, 100, 0}, {0, 2400, 32767, 0},
      {0, 2400, 100, 65535}, {4, 2400, 100, 0}, {-1, 2400, 100, 0},
  };
  for (bool full : {false, true}) {
    for (const Case& c : cases) {
      // A working line is attached each time, so a refusal on port 0 comes from the parameters and
      // not from a device that fails to open.
      AsyncAttachLine(0, std::make_unique<ScriptLine>());
      int r = full ? Async_Open(c.port, c.baud, 'N', 8, 1, c.size, c.send_size)
                   : AsyncOpenX(c.port, c.baud, 'N', 8, 1, c.size, c.send_size);
      EXPECT_EQ(r, 0) << full << " " << c.port << " " << c.baud << " " << c.size;
      EXPECT_FALSE(AsyncOpenError().empty());
      EXPECT_EQ(Async[0].Open_Flag, 0);
    }
  }
}

TEST_F(Open, EveryTableRateIsAccepted) {
  for (long rate : {110L, 300L, 2400L, 9600L, 57600L, 11L, 115200L}) {
    AsyncAttachLine(0, std::make_unique<ScriptLine>());
    EXPECT_EQ(AsyncOpenX(0, rate, 'N', 8, 1, 32766, 0), 1) << rate;
    AsyncCloseX(0);
  }
}

TEST_F(Open, LineWhereThatNamesNothingIsReported) {
  // The three values take the forms of a plain word, a device path and a host with a port. Each
  // error has to name the value, and the last one relies on nothing listening there.
  AsyncLineWhere = "nonsense";
  EXPECT_EQ(AsyncOpenX(0, 2400, 'N', 8, 1, 100, 0), 0);
  EXPECT_NE(AsyncOpenError().find("nonsense"), std::string::npos);
  AsyncLineWhere = "/nonexistent/ttyS9";
  EXPECT_EQ(AsyncOpenX(0, 2400, 'N', 8, 1, 100, 0), 0);
  EXPECT_NE(AsyncOpenError().find("/nonexistent/ttyS9"), std::string::npos);
  AsyncLineWhere = "127.0.0.1:1";
  EXPECT_EQ(AsyncOpenX(0, 2400, 'N', 8, 1, 100, 0), 0);
  EXPECT_NE(AsyncOpenError().find("127.0.0.1:1"), std::string::npos);
}

// Records how it was closed, into storage that outlives it.
struct ClosedHow {
  int closes = 0;
  bool full = false;
};
class RecordingLine : public ScriptLine {
 public:
  explicit RecordingLine(ClosedHow* how) : how_(how) {}
  void Close(bool full) override {
    how_->closes++;
    how_->full = full;
  }

 private:
  ClosedHow* how_;
};

TEST_F(Open, ClosesTellTheLineWhetherToDropTheModemLines) {
  for (bool full : {false, true}) {
    ClosedHow how;
    auto owned = std::make_unique<RecordingLine>(&how);
    // Kept only to compare identity while the port is open; ownership moves to the port on the
    // next line.
    Line* line = owned.get();
    AsyncAttachLine(0, std::move(owned));
    ASSERT_EQ(
        full ? Async_Open(0, 2400, 'N', 8, 1, 100, 0) : AsyncOpenX(0, 2400, 'N', 8, 1, 100, 0), 1);
    EXPECT_EQ(AsyncLine(0), line);
    EXPECT_EQ(Async[0].Open_Flag, 1);
    // 5 is bits 0 and 2 of a UART's interrupt enable register, received data and line status. The
    // transmit bit stays off, in keeping with a send size of 0.
    EXPECT_EQ(Async[0].ier, 5);
    EXPECT_EQ(Async[0].sendints, 0);
    full ? Async_Close(0) : AsyncCloseX(0);
    EXPECT_EQ(how.closes, 1);
    EXPECT_EQ(how.full, full);
    EXPECT_EQ(Async[0].Open_Flag, 0);
    EXPECT_EQ(Async[0].BufferStart, nullptr);
    EXPECT_EQ(AsyncLine(0), nullptr);
  }
}

TEST_F(Open, FullOpenOfAnOpenPortClosesItFirst) {
  ClosedHow how;
  AsyncAttachLine(0, std::make_unique<RecordingLine>(&how));
  ASSERT_EQ(AsyncOpenX(0, 2400, 'N', 8, 1, 100, 0), 1);
  // This line waits for the next open while the first is still in use, and has to survive the full
  // close of the first.
  AsyncAttachLine(0, std::make_unique<ScriptLine>());
  ASSERT_EQ(Async_Open(0, 2400, 'N', 8, 1, 100, 0), 1);
  EXPECT_EQ(how.closes, 1);
  EXPECT_TRUE(how.full);
}

// A pty has no modem lines, so DTR is kept in a bool of the fixture, which can still be read after
// the line is closed.
class FakeModem : public ModemLines {
 public:
  explicit FakeModem(bool* dtr) : dtr_(dtr) {}
  bool SetDtrRts(bool up) override {
    *dtr_ = up;
    return true;
  }
  bool DtrUp() override { return *dtr_; }

 private:
  bool* dtr_;
};

class OnPty : public Open {
 protected:
  void SetUp() override {
    Open::SetUp();
    ASSERT_GE(pty.master, 0);
    termios t = pty.Attr();
    // 1200 differs from the rates the tests ask for, so a kept setting can be told from a newly
    // set one.
    cfsetispeed(&t, B1200);
    cfsetospeed(&t, B1200);
    t.c_cflag |= CSTOPB | PARODD | HUPCL;  // what a pty keeps of a 7E2-style format
    pty.SetAttr(t);
    AsyncLineWhere = pty.name;
  }
  // Closing the port gives up its line, so this is called again before each new open.
  void AttachWithFakeModem() {
    std::string error;
    auto line = LineOpenSerial(pty.name, SerialParams{}, &error, std::make_unique<FakeModem>(&dtr));
    ASSERT_TRUE(line) << error;
    AsyncAttachLine(0, std::move(line));
  }
  PtyPair pty;
  bool dtr = false;
};

TEST_F(OnPty, LightOpenKeepsTheLineAsItIs) {
  ASSERT_EQ(AsyncOpenX(0, 2400, 'N', 8, 1, 100, 0), 1) << AsyncOpenError();
  termios t = pty.Attr();
  EXPECT_EQ(cfgetospeed(&t), B1200);
  EXPECT_TRUE(t.c_cflag & CSTOPB);
  EXPECT_TRUE(t.c_cflag & PARODD);
  AsyncCloseX(0);
  // HUPCL was set in SetUp. It must be cleared by the close, or the last close of the device would
  // make the kernel drop DTR.
  EXPECT_FALSE(pty.Attr().c_cflag & HUPCL);
}

TEST_F(OnPty, FullOpenSetsRateAndFormat) {
  ASSERT_EQ(Async_Open(0, 9600, 'N', 8, 1, 100, 0), 1) << AsyncOpenError();
  termios t = pty.Attr();
  EXPECT_EQ(cfgetospeed(&t), B9600);
  EXPECT_FALSE(t.c_cflag & (CSTOPB | PARODD));
  Async_Close(0);
  ASSERT_EQ(Async_Open(0, 11, 'O', 7, 2, 100, 0), 1) << AsyncOpenError();
  t = pty.Attr();
  EXPECT_EQ(cfgetospeed(&t), B115200);
  EXPECT_TRUE(t.c_cflag & CSTOPB);
  // Odd parity and stop bits are checked, but not the 7 data bits or parity enable, because a
  // Linux pty forces 8 bits without parity.
  EXPECT_TRUE(t.c_cflag & PARODD);
}

TEST_F(OnPty, LightCloseKeepsDtrAndFullCloseDropsIt) {
  AttachWithFakeModem();
  ASSERT_EQ(AsyncOpenX(0, 2400, 'N', 8, 1, 100, 0), 1) << AsyncOpenError();
  EXPECT_TRUE(dtr);
  AsyncCloseX(0);
  EXPECT_TRUE(dtr);

  // dtr is still true from the first half, so the final false can only come from the full close,
  // even though the port was opened lightly.
  AttachWithFakeModem();
  ASSERT_EQ(AsyncOpenX(0, 2400, 'N', 8, 1, 100, 0), 1) << AsyncOpenError();
  Async_Close(0);
  EXPECT_FALSE(dtr);
}

TEST_F(OnPty, BytesFromTheMasterArriveAndSentBytesReachIt) {
  ASSERT_EQ(AsyncOpenX(0, 2400, 'N', 8, 1, 100, 0), 1) << AsyncOpenError();
  // The 0xFF and the carriage returns would be doubled or translated if the line were not raw in
  // both directions.
  pty.Write("Sector  : 1\xFF\r\n");
  EXPECT_EQ(ReceiveAll(14), "Sector  : 1\xFF\r\n");
  for (char c : std::string("m\r\xFF", 3)) EXPECT_EQ(Async_Send(0, c), 0);
  EXPECT_EQ(pty.ReadMaster(3), std::string("m\r\xFF", 3));
}

TEST_F(OnPty, WaitsMoveBytesIntoTheRingUntilItIsFullThenStopPollingTheLine) {
  ASSERT_EQ(AsyncOpenX(0, 2400, 'N', 8, 1, 100, 0), 1) << AsyncOpenError();
  const int fd = AsyncLine(0)->Fd();
  EXPECT_EQ(WaitInputPolledLineFd(), fd);
  pty.Write(std::string(300, 'x'));
  // A ring of 100 holds 99 bytes, leaving 201 of the 300 in the kernel. The loop is bounded so
  // that a failure reaches the checks instead of hanging.
  for (int i = 0; i < 100 && Async[0].Buffer_Used < 99; i++) WaitInput(20);  // nobody reads
  EXPECT_EQ(Async[0].Buffer_Used, 99);
  EXPECT_EQ(Async[0].Buffer_Overflow, 0) << "the rest stays in the kernel";
  EXPECT_EQ(WaitInputPolledLineFd(), -1);
  char c;
  // One byte read makes room, so the line is polled again and the other 299 can follow.
  Async_Receive(0, &c);
  EXPECT_EQ(WaitInputPolledLineFd(), fd);
  EXPECT_EQ(ReceiveAll(299).size(), 299u);
}

TEST_F(OnPty, AClosedPeerIsAnAbandonOnceItsBytesAreRead) {
  ASSERT_EQ(AsyncOpenX(0, 2400, 'N', 8, 1, 100, 0), 1) << AsyncOpenError();
  pty.Write("bye");
  // The bytes are brought into the ring before the master closes, so they do not depend on what
  // the kernel keeps after a hang-up.
  for (int i = 0; i < 100 && Async[0].Buffer_Used < 3; i++) WaitInput(20);
  pty.CloseMaster();
  for (int i = 0; i < 20 && !AsyncLine(0)->Gone(); i++) WaitInput(20);
  ASSERT_TRUE(AsyncLine(0)->Gone());
  EXPECT_EQ(WaitInputPolledLineFd(), -1) << "a gone line is not polled";
  EXPECT_EQ(WaitAbandon(), Abandon::None) << "its last bytes are still to be read";
  EXPECT_EQ(ReceiveAll(3), "bye");
  EXPECT_EQ(WaitAbandon(), Abandon::LineGone);
}

TEST_F(OnPty, SendGivesUpAfterHalfASecond) {
  ASSERT_EQ(AsyncOpenX(0, 2400, 'N', 8, 1, 100, 0), 1) << AsyncOpenError();
  pty.FillSlaveOutput();
  // Switched on before the start is read, so both times come from the same clock. The 50
  // hundredths then pass without a real wait.
  ClockUseVirtual(true);
  uint32_t start = GetSystemHundreths();
  EXPECT_EQ(Async_Send(0, 'x'), -1);
  EXPECT_EQ(DeltaTime(start), 50);
}

// A typed string is one send: a peer that has stopped reading holds all of it half a second, not
// half a second a key; once the program is told to end, not at all.
TEST_F(OnPty, AStringToAPeerThatStopsReadingIsHeldHalfASecondInAll) {
  ASSERT_EQ(AsyncOpenX(0, 2400, 'N', 8, 1, 100, 0), 1) << AsyncOpenError();
  Port = 0;
  pty.FillSlaveOutput();
  ClockUseVirtual(true);
  struct Case {
    const char* what;
    bool signalled;
    int64_t held_ms;
  } cases[] = {{"a peer that stopped reading", false, 500}, {"after SIGTERM", true, 0}};
  for (const Case& c : cases) {
    if (c.signalled) WaitAbandonSignal();
    const int64_t start = ClockMs();
    SendStringFast("/255t\r");
    EXPECT_EQ(ClockMs() - start, c.held_ms) << c.what;
    const uint32_t hundredths = GetSystemHundreths();
    EXPECT_EQ(Async_Send(0, 'x'), -1) << c.what;
    EXPECT_EQ(DeltaTime(hundredths), c.held_ms / 10) << c.what << ": a lone key";
  }
}

// The answer to a terminal query goes out whole, and only when the line takes it at once: a peer
// that stopped reading gets none and holds nothing; once it reads again, the next one is whole.
TEST_F(OnPty, AnAnswerGoesOutWholeOrNotAtAll) {
  ASSERT_EQ(AsyncOpenX(0, 2400, 'N', 8, 1, 100, 0), 1) << AsyncOpenError();
  ConsoleOpenTest();
  pty.FillSlaveOutput();
  ClockUseVirtual(true);
  const int64_t start = ClockMs();
  ConsolePuts("\x1b[5;9H\x1b[6n");
  EXPECT_EQ(ClockMs(), start) << "no wait for a peer that does not read";
  char buf[4096];
  for (pollfd p{pty.master, POLLIN, 0}; poll(&p, 1, 100) > 0;) {  // the peer reads again
    if (read(pty.master, buf, sizeof buf) <= 0) break;
  }
  ClockAdvance(1000);
  ConsolePuts("\x1b[6n");
  EXPECT_EQ(pty.ReadMaster(6), "\x1b[5;9R");
  ConsoleOpenTest();
}

TEST_F(Open, PortNumberPicksTheDevice) {
  // A real device might open, and the expected failure would not occur.
  if (access("/dev/ttyS3", F_OK) == 0) GTEST_SKIP() << "a real /dev/ttyS3 is here";
  EXPECT_EQ(AsyncOpenX(3, 2400, 'N', 8, 1, 100, 0), 0);
  EXPECT_NE(AsyncOpenError().find("/dev/ttyS3"), std::string::npos);
}

TEST_F(Open, PracticeStartsTheProgramWithStdio) {
  // An array, because mkdtemp writes the final name over the X's.
  char dir[] = "/tmp/zvh-practice-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  std::string script = std::string(dir) + "/game";
  {
    // The block closes the stream before the program starts: the script must be flushed, and Linux
    // refuses to run a file still open for writing.
    std::ofstream f(script);
    // The script prints its first argument, which shows how it was called, then echoes its input
    // to prove both directions.
    f << "#!/bin/sh\nprintf '%s\\n' \"$1\"\nexec cat\n";
  }
  chmod(script.c_str(), 0700);
  AsyncLineWhere = "practice";
  AsyncPracticeProgram = script;
  ASSERT_EQ(AsyncOpenX(0, 2400, 'N', 8, 1, 100, 0), 1) << AsyncOpenError();
  EXPECT_EQ(ReceiveAll(8), "--stdio\n");
  EXPECT_EQ(Async_Send(0, 'k'), 0);
  EXPECT_EQ(ReceiveAll(1), "k");
  AsyncCloseX(0);
  unlink(script.c_str());
  rmdir(dir);
}

}  // namespace
