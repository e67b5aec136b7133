// The serial line: termios rules as tables, then the real thing on a pty.
#include "platform/line_termios.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/line.h"
#include "support/pty_pair.h"

namespace {

// The first tests apply the light and full rules to a termios that starts with nearly everything
// set the wrong way, so a flag left alone shows up. Light opening makes the line raw but keeps
// speed and format; full opening sets those too. The SerialPty tests then open the slave side of a
// pty as the serial device, act as the peer on the master side and read the settings back.
termios Cooked() {
  termios t{};
  t.c_iflag = ICRNL | IXON | ISTRIP | IGNBRK | BRKINT | IGNPAR;
  t.c_oflag = OPOST | ONLCR;
  t.c_lflag = ICANON | ECHO | ISIG | IEXTEN;
  t.c_cflag = CS7 | PARENB | PARODD | CSTOPB | HUPCL | CRTSCTS;
  t.c_cc[VMIN] = 1;
  cfsetispeed(&t, B1200);
  cfsetospeed(&t, B1200);
  return t;
}

TEST(LineTermios, LightIsRawButKeepsSpeedAndFormat) {
  termios t = Cooked();
  LineTermiosLight(&t);
  // The whole word is compared because leftovers do harm: IGNPAR would drop bytes with errors and
  // IGNBRK would hide breaks before PARMRK could mark them.
  EXPECT_EQ(t.c_iflag, static_cast<tcflag_t>(INPCK | PARMRK));
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  // The speed bits share c_cflag and are masked out here, as the speed has its own checks below.
  // Only CREAD and CLOCAL may be added.
  EXPECT_EQ(t.c_cflag & ~CBAUD, static_cast<tcflag_t>(CS7 | PARENB | PARODD | CSTOPB | HUPCL |
                                                      CRTSCTS | CREAD | CLOCAL));
  EXPECT_EQ(cfgetospeed(&t), B1200);
  EXPECT_EQ(cfgetispeed(&t), B1200);
  // With VMIN and VTIME both 0, a read returns at once with whatever is there, even nothing.
  EXPECT_EQ(t.c_cc[VMIN], 0);
  EXPECT_EQ(t.c_cc[VTIME], 0);
}

TEST(LineTermios, FullSetsSpeedAndFormat) {
  struct Case {
    long baud;
    char parity;
    int size, stop;
    speed_t speed;
    tcflag_t format;
  };
  // The start value has 7 bits, odd parity and two stop bits, so the rows also prove that old
  // format bits are cleared: 8N1 must end as CS8 alone. A size of 9 becomes 8 and a size of 4
  // becomes 5.
  const Case cases[] = {
      {2400, 'N', 8, 1, B2400, CS8},
      {115200, 'N', 8, 1, B115200, CS8},
      {110, 'e', 7, 1, B110, CS7 | PARENB},
      {9600, 'O', 7, 2, B9600, CS7 | PARENB | PARODD | CSTOPB},
      {300, 'E', 5, 1, B300, CS5 | PARENB},
      {300, 'x', 9, 1, B300, CS8},  // sizes kept within 5..8, unknown parity is none
      {300, 'N', 4, 1, B300, CS5},
  };
  for (const Case& c : cases) {
    termios t = Cooked();
    std::string error;
    SerialParams p{true, c.baud, c.parity, c.size, c.stop};
    ASSERT_TRUE(LineTermiosFull(&t, p, &error)) << c.baud;
    EXPECT_EQ(cfgetospeed(&t), c.speed) << c.baud;
    EXPECT_EQ(t.c_cflag & (CSIZE | PARENB | PARODD | CSTOPB), c.format) << c.baud << c.parity;
    EXPECT_EQ(t.c_iflag, static_cast<tcflag_t>(INPCK | PARMRK));
  }
  termios t = Cooked();
  std::string error;
  // A speed without a match is refused, not rounded to a near one such as 9600 or 19200.
  EXPECT_FALSE(LineTermiosFull(&t, SerialParams{true, 14400, 'N', 8, 1}, &error));
  EXPECT_FALSE(error.empty());
}

class SerialPty : public ::testing::Test {
 protected:
  // The pty starts at 1200 with two stop bits and PARODD, all different from the 9600 8N1 that
  // Open passes, so kept settings can be told from newly set ones. A Linux pty forces 8 bits
  // without PARENB, so those two could not serve for this.
  void SetUp() override {
    ASSERT_GE(pty.master, 0);
    termios t = pty.Attr();
    cfsetispeed(&t, B1200);
    cfsetospeed(&t, B1200);
    t.c_cflag |= CSTOPB | PARODD | HUPCL;
    pty.SetAttr(t);
  }
  // This runs after a failed assertion too, so the virtual clock does not leak into later tests.
  void TearDown() override { ClockUseVirtual(false); }
  std::unique_ptr<Line> Open(bool full) {
    std::string error;
    // Light opening gets the same 9600 8N1 as full opening and must ignore it.
    auto line = LineOpenSerial(pty.name, SerialParams{full, 9600, 'N', 8, 1}, &error);
    EXPECT_TRUE(line) << error;
    return line;
  }
  PtyPair pty;
};

TEST_F(SerialPty, LightOpenKeepsSpeedAndFormatAndLightCloseClearsHupcl) {
  auto line = Open(false);
  termios t = pty.Attr();
  EXPECT_EQ(cfgetospeed(&t), B1200);
  EXPECT_TRUE(t.c_cflag & CSTOPB);
  EXPECT_TRUE(t.c_cflag & PARODD);
  EXPECT_TRUE(t.c_cflag & HUPCL);
  EXPECT_TRUE(line->KeepsCallOnExit());
  line->Close(false);
  // With HUPCL set, the last close of a serial device drops DTR and so hangs up the modem.
  // Clearing it is what lets the call outlive the program.
  EXPECT_FALSE(pty.Attr().c_cflag & HUPCL);
}

TEST_F(SerialPty, FullOpenSetsSpeedAndFormat) {
  auto line = Open(true);
  termios t = pty.Attr();
  EXPECT_EQ(cfgetospeed(&t), B9600);
  EXPECT_FALSE(t.c_cflag & CSTOPB);
  EXPECT_FALSE(t.c_cflag & PARODD);
}

TEST_F(SerialPty, BytesBothWaysWithMarkedFF) {
  auto line = Open(false);
  pty.Write(std::string("a\xFF\n", 3));
  ASSERT_TRUE(WaitReadable(line->Fd()));
  LineByte got[8];
  // The slave holds four raw bytes, 'a' FF FF and LF, and Read counts the three decoded ones.
  ASSERT_EQ(line->Read(got, 8), 3u);
  EXPECT_EQ(got[0].c, 'a');
  EXPECT_EQ(got[1].c, 0xFF);  // the pty's FF FF, decoded
  EXPECT_EQ(got[1].lsr, kLsrIdle);
  EXPECT_EQ(got[2].c, '\n');  // no input translation
  // An empty line gives 0 at once instead of blocking.
  EXPECT_EQ(line->Read(got, 8), 0u);

  EXPECT_EQ(line->Send('\n', 500), 0);
  EXPECT_EQ(pty.ReadMaster(1), "\n");  // no output translation either
  EXPECT_FALSE(line->Gone());
}

TEST_F(SerialPty, ReadTakesNoMoreThanAsked) {
  auto line = Open(false);
  pty.Write(
      "12\xFF"
      "3");  // the slave reads 1 2 FF FF 3
  ASSERT_TRUE(WaitReadable(line->Fd()));
  LineByte got[4];
  std::string all;
  // A read may yield nothing, for instance after taking only the first FF of the pair, so the loop
  // allows ten tries for four bytes.
  for (int i = 0; i < 10 && all.size() < 4; i++) {
    size_t n = line->Read(got, 1);
    ASSERT_LE(n, 1u);
    if (n) all.push_back(static_cast<char>(got[0].c));
  }
  EXPECT_EQ(all, std::string("12\xFF"
                             "3",
                             4));
}

TEST_F(SerialPty, SendTimesOutWhenThePeerTakesNothing) {
  auto line = Open(false);
  pty.FillSlaveOutput();
  // The switch comes after the open and the filling, so the clock covers only the wait in Send and
  // can be compared with exactly 500.
  ClockUseVirtual(true);
  EXPECT_EQ(line->Send('x', 500), -1);
  EXPECT_EQ(ClockMs(), 500);  // waited for the whole time-out, on the virtual clock
}

TEST_F(SerialPty, GoneWhenTheOtherEndCloses) {
  auto line = Open(false);
  pty.CloseMaster();
  LineByte got[4];
  // Read gives 0 both for a quiet line and for a closed one; Gone is what tells them apart.
  EXPECT_EQ(line->Read(got, 4), 0u);
  EXPECT_TRUE(line->Gone());
}

TEST_F(SerialPty, DefaultModemLinesReportThatAPtyHasNone) {
  auto modem = LineModemLinesFd(pty.slave);
  EXPECT_FALSE(modem->SetDtrRts(true));
  EXPECT_FALSE(modem->DtrUp());
}

TEST(SerialLine, OpenFailures) {
  std::string error;
  EXPECT_FALSE(LineOpenSerial("/nonexistent/tty", SerialParams{}, &error));
  EXPECT_NE(error.find("/nonexistent/tty"), std::string::npos);
  error.clear();
  // This device can be opened but is no terminal, so it reaches the check after the open, with a
  // message of its own.
  EXPECT_FALSE(LineOpenSerial("/dev/null", SerialParams{}, &error));
  EXPECT_NE(error.find("not a serial device"), std::string::npos);
}

}  // namespace
