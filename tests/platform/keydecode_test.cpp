// The terminal key decoder: byte sequences to PC key codes and clicks, however the bytes are
// split, and the lone ESC's time-out; then the console's wiring of clicks to the mouse device.
#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/console_internal.h"
#include "platform/keydecode.h"
#include "platform/mousedev.h"

namespace {

// Keys as bytes; a click as "<M0+10,5>" (button, + press / - release, column, row).
struct Trace {
  // Keys and clicks share one string, so a comparison also checks the order in which they arrive.
  std::string out;
};

// The byte may be NUL, the first half of an extended key. Appending it as a char keeps it, where
// appending a C string would lose it.
void TraceKey(void* ctx, uint8_t b) {
  static_cast<Trace*>(ctx)->out += static_cast<char>(b);
}
void TraceMouse(void* ctx, int button, bool pressed, int col, int row) {
  static_cast<Trace*>(ctx)->out += "<M" + std::to_string(button) + (pressed ? "+" : "-") +
                                   std::to_string(col) + "," + std::to_string(row) + ">";
}

// The trace comes before the decoder because the decoder's sink is given its address. A copied
// Decoded would still write into the trace of the first one, so make a new object for each run.
struct Decoded {
  Trace trace;
  KeyDecoder decoder{KeyDecoderSink{TraceKey, TraceMouse, &trace}};
  // With the default time of 0, repeated feeds all happen at the same moment and no ESC can time
  // out between them.
  void Feed(const std::string& s, int64_t now = 0) {
    decoder.Feed(reinterpret_cast<const uint8_t*>(s.data()), s.size(), now);
  }
};

// An extended key reaches the program as two bytes, NUL and then the scan code. The NUL is built
// by count because the literal "\0" would convert to an empty string.
std::string Ext(int scan) {
  return std::string(1, '\0') + static_cast<char>(scan);
}

struct KeyCase {
  std::string in;
  std::string keys;
};

// Each row must give the same keys however its bytes are split. No row may end in a lone ESC,
// since the loops below never call Tick to release it. X10 reports add 32 to each value: in
// "\x1b[M\"*+" the button is 34-32=2, the right one, traced as 1, at column 42-32=10 and row
// 43-32=11. An X10 release, '#', is 3 and names no button, so the decoder must remember which one
// was pressed.
const KeyCase kKeyCases[] = {
    {"a", "a"},
    {"Hi!", "Hi!"},
    {"\r", "\r"},
    {"\t", "\t"},
    {"\x7f", "\b"},
    {"\b", "\b"},
    {"\x03", "\x03"},
    {"\x1bOP", Ext(kScanF1)},
    {"\x1bOQ", Ext(kScanF2)},
    {"\x1bOR", Ext(kScanF3)},
    {"\x1bOS", Ext(kScanF4)},
    {"\x1b[11~", Ext(kScanF1)},
    {"\x1b[12~", Ext(kScanF2)},
    {"\x1b[13~", Ext(kScanF3)},
    {"\x1b[14~", Ext(kScanF4)},
    {"\x1b[15~", Ext(kScanF5)},
    {"\x1b[17~", Ext(kScanF6)},
    {"\x1b[18~", Ext(kScanF7)},
    {"\x1b[19~", Ext(kScanF8)},
    {"\x1b[20~", Ext(kScanF9)},
    {"\x1b[21~", Ext(kScanF10)},
    {"\x1b[[A", Ext(kScanF1)},
    {"\x1b[[B", Ext(kScanF2)},
    {"\x1b[[C", Ext(kScanF3)},
    {"\x1b[[D", Ext(kScanF4)},
    {"\x1b[[E", Ext(kScanF5)},
    {"\x1b[A", Ext(kScanUp)},
    {"\x1b[B", Ext(kScanDown)},
    {"\x1b[C", Ext(kScanRight)},
    {"\x1b[D", Ext(kScanLeft)},
    {"\x1bOA", Ext(kScanUp)},
    {"\x1bOB", Ext(kScanDown)},
    {"\x1bOC", Ext(kScanRight)},
    {"\x1bOD", Ext(kScanLeft)},
    {"\x1b[H", Ext(kScanHome)},
    {"\x1b[F", Ext(kScanEnd)},
    {"\x1b[1~", Ext(kScanHome)},
    {"\x1b[4~", Ext(kScanEnd)},
    {"\x1b[7~", Ext(kScanHome)},
    {"\x1b[8~", Ext(kScanEnd)},
    {"\x1bOH", Ext(kScanHome)},
    {"\x1bOF", Ext(kScanEnd)},
    {"\x1b[5~", Ext(kScanPgUp)},
    {"\x1b[6~", Ext(kScanPgDn)},
    {"\x1b[2~", Ext(kScanIns)},
    {"\x1b[3~", Ext(kScanDel)},
    // modifiers are accepted and ignored
    {"\x1b[1;5A", Ext(kScanUp)},
    {"\x1b[1;2P", Ext(kScanF1)},
    {"\x1b[5;3~", Ext(kScanPgUp)},
    {"\x1b[15;2~", Ext(kScanF5)},
    // a sequence that is no PC key is swallowed whole
    {"\x1b[200~x", "x"},
    {"\x1b[Zx", "x"},
    {"\x1b[?1;2cx", "x"},
    {"\x1b[1 qx", "x"},
    {"\x1bOjx", "x"},
    {"\x1b[[Zx", "x"},
    {"\x1b[" + std::string(3000, '7') + ";" + std::string(3000, ';') + "Ax", Ext(kScanUp) + "x"},
    // ESC before a byte that starts no sequence is the ESC key
    {"\x1bx", "\x1bx"},
    {"\x1b\x1b[A", "\x1b" + Ext(kScanUp)},
    {"\x1b\r", "\x1b\r"},
    // a byte that cannot continue a sequence ends it and counts as itself
    {"\x1b[1\r", "\r"},
    {"\x1bO\x1b[B", Ext(kScanDown)},
    // UTF-8 typed on the host becomes the PC's code, or nothing
    {"\xc3\xa9", "\x82"},
    {"\xe2\x94\x80", "\xc4"},
    {"\xe2\x82\xac", ""},
    {"\x80z", "z"},
    {"\xc3z", "z"},
    // mouse reports: SGR 1006 and X10
    {"\x1b[<0;10;5M", "<M0+10,5>"},
    {"\x1b[<0;10;5m", "<M0-10,5>"},
    {"\x1b[<2;3;4M\x1b[<2;3;4m", "<M1+3,4><M1-3,4>"},
    {"\x1b[<4;3;4M", "<M0+3,4>"},        // shift held
    {"\x1b[<1;3;4M", ""},                // middle button
    {"\x1b[<64;3;4M\x1b[<65;3;4M", ""},  // wheel
    {"\x1b[<32;3;4M", ""},               // motion
    {"\x1b[<0;200;100M", "<M0+200,100>"},
    {"\x1b[M !!\x1b[M#\"%", "<M0+1,1><M0-2,5>"},
    {"\x1b[M\"*+\x1b[M#*+", "<M1+10,11><M1-10,11>"},
};

// Every run gets a fresh decoder, so a half-read sequence from one run cannot leak into the next.
TEST(KeyDecoder, DecodesWholeAndSplitInput) {
  for (const KeyCase& c : kKeyCases) {
    // The label is cut to 40 bytes because one row is over 6000 bytes long.
    SCOPED_TRACE(::testing::PrintToString(c.in.substr(0, 40)));
    Decoded whole;
    whole.Feed(c.in);
    EXPECT_EQ(whole.trace.out, c.keys) << "in one read";

    Decoded bytes;
    for (char ch : c.in) bytes.Feed(std::string(1, ch));
    EXPECT_EQ(bytes.trace.out, c.keys) << "byte by byte";

    // Each cut replays the whole input, so the limit of 40 keeps the very long row cheap while
    // still covering every cut of the short ones.
    for (size_t cut = 1; cut < c.in.size() && cut < 40; ++cut) {
      Decoded two;
      two.Feed(c.in.substr(0, cut), 0);
      // The second part comes 10 ms later, inside the 50 ms that an ESC waits. With a cut after
      // the first byte, ESC and the rest must still join into one key.
      two.Feed(c.in.substr(cut), 10);
      EXPECT_EQ(two.trace.out, c.keys) << "split at " << cut;
    }
  }
}

TEST(KeyDecoder, LoneEscWaitsFiftyMilliseconds) {
  Decoded d;
  d.Feed("\x1b", 1000);
  EXPECT_EQ(d.trace.out, "");
  // PendingMs gives the time left, not the time passed: at 1030 the ESC from 1000 has
  // 1000+50-1030=20 ms to go.
  EXPECT_EQ(d.decoder.PendingMs(1000), 50);
  EXPECT_EQ(d.decoder.PendingMs(1030), 20);
  d.decoder.Tick(1049);
  EXPECT_EQ(d.trace.out, "");
  // The limit is inclusive: 49 ms is too early, and exactly 50 ms delivers the key.
  d.decoder.Tick(1050);
  EXPECT_EQ(d.trace.out, "\x1b");
  // -1 means that no ESC is waiting, which differs from 0, a wait that is already over.
  EXPECT_EQ(d.decoder.PendingMs(1050), -1);
  d.decoder.Tick(2000);
  EXPECT_EQ(d.trace.out, "\x1b");  // delivered once
}

// No Tick is called here, so Feed itself must compare the times before it takes new bytes. After
// 40 ms "[A" completes the Up key; after 60 ms the ESC is already a key and '[' and 'A' are typed
// characters.
TEST(KeyDecoder, LateBytesAfterEscAreKeysOfTheirOwn) {
  Decoded quick, late;
  quick.Feed("\x1b", 0);
  quick.Feed("[A", 40);
  EXPECT_EQ(quick.trace.out, Ext(kScanUp));
  late.Feed("\x1b", 0);
  late.Feed("[A", 60);  // the time-out passed unobserved: ESC first
  EXPECT_EQ(late.trace.out, "\x1b[A");
}

TEST(KeyDecoder, StartedSequenceWaitsForItsEnd) {
  Decoded d;
  d.Feed("\x1b[", 0);
  // Once '[' has followed the ESC the time-out no longer applies, so the five seconds below change
  // nothing and "6~" still completes PgDn.
  EXPECT_EQ(d.decoder.PendingMs(0), -1);
  d.decoder.Tick(5000);
  d.Feed("6~", 5000);
  EXPECT_EQ(d.trace.out, Ext(kScanPgDn));
}

// The fixture drives the console as a whole: bytes go in through ConsoleFeedInput, keys come out
// through getch and clicks end up in the mouse device. Both console and device are shared by the
// whole process, so each test starts by setting them up anew.
class ConsoleInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConsoleOpenTest();
    MouseDevReset();
  }
  void TearDown() override { ConsoleOpenTest(); }
  static void Feed(const std::string& s, int64_t now = 0) {
    ConsoleFeedInput(s.data(), s.size(), now);
  }
  // getch is called only while bytes are queued, so the test cannot hang waiting for a key. An
  // extended key takes two calls, NUL first.
  static std::string Drain() {
    std::string keys;
    while (ConsoleKeysQueued() > 0) keys += static_cast<char>(getch());
    return keys;
  }
};

TEST_F(ConsoleInputTest, KeysReachTheQueue) {
  Feed("a\x1b[5~\x1b", 0);
  EXPECT_EQ(Drain(), "a" + Ext(kScanPgUp));
  // The ESC was not among the drained keys: it is held back outside the queue, with 40 of its 50
  // ms left at time 10.
  EXPECT_EQ(ConsolePendingEscMsAt(10), 40);
  ConsoleInputTick(50);
  EXPECT_EQ(Drain(), "\x1b");
}

TEST_F(ConsoleInputTest, ClicksReachTheMouseDeviceInDriverPixels) {
  Feed("\x1b[<0;10;5M");
  // Held is a bit mask, and bit 0 is the left button.
  EXPECT_EQ(MouseDevHeld(), 1);
  Feed("\x1b[<0;10;5m\x1b[<2;1;1M\x1b[<2;1;1m");
  int x = -1, y = -1;
  EXPECT_EQ(MouseDevReleased(0, &x, &y), 1);
  // Terminal cells count from 1 and are 8 by 8 driver pixels, so column 10 gives (10-1)*8=72 and
  // row 5 gives (5-1)*8=32. Cell 1,1 is pixel 0,0.
  EXPECT_EQ(x, 72);
  EXPECT_EQ(y, 32);
  EXPECT_EQ(MouseDevReleased(1, &x, &y), 1);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(MouseDevHeld(), 0);
  // The bytes of a click report must not show up as typed keys as well.
  EXPECT_EQ(ConsoleKeysQueued(), 0u);
}

// The handler is a plain function without a context argument, so it records into a global, which
// the test clears before use.
std::string handled;
void Handler(int button, bool pressed, int x, int y) {
  handled += std::to_string(button) + (pressed ? "+" : "-") + std::to_string(x) + "," +
             std::to_string(y) + ";";
}

TEST_F(ConsoleInputTest, MouseHandlerCanBeReplaced) {
  handled.clear();
  ConsoleSetMouseHandler(Handler);
  Feed("\x1b[<0;80;25M\x1b[<0;80;25m");
  // Column 80 gives 79*8=632 and row 25 gives 24*8=192.
  EXPECT_EQ(handled, "0+632,192;0-632,192;");
  // While another handler is set the device hears of no click. The null pointers show that a
  // caller may ask for the count alone.
  EXPECT_EQ(MouseDevReleased(0, nullptr, nullptr), 0);
  ConsoleSetMouseHandler(nullptr);  // back to the mouse device
  Feed("\x1b[<0;2;2M\x1b[<0;2;2m");
  EXPECT_EQ(MouseDevReleased(0, nullptr, nullptr), 1);
}

}  // namespace
