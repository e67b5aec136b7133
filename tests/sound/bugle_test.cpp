// The bugle calls, heard through the speaker's log in virtual time: the tabled notes and
// lengths, the gap after every note, the cycle of calls, and ESC or space cutting a call short.
#include "sound/bugle.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "db/settings.h"
#include "dbfiles/zvcomm1.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/speaker.h"
#include "support/harness.h"

namespace {

// Each test plays one or more calls and then compares the speaker's log with the frequencies and
// lengths it expects. SetUp starts from a switched-on bugle, call 0 and an empty log; playing adds
// to the log, so a test that plays several calls clears it before each one. Keys are queued before
// the call starts, since the call runs to its end inside one function. The clock is virtual, so
// the lengths can be compared exactly, to the millisecond.
class BugleTest : public HelperTest {
 protected:
  void SetUp() override {
    // Goes first: opening the session installs SessionExhausted as the console's hook, and the
    // next line takes it off again.
    HelperTest::SetUp();
    ConsoleSetExhaustedHook(nullptr);  // no key means no key here, not an abandoned wait
    SpeakerUseTest(true);
    SpeakerClearLog();
    BugleOn = 1;
    BugleNumber = 0;
  }
  // Returns a copy, so a test can keep the notes of one call after clearing the log for the next.
  std::vector<SpeakerNote> Notes() const { return SpeakerLog(); }
};

// What one call should log: the number of notes with rests counted, then the pitch and length of
// the first.
struct CallCase {
  void (*call)();
  int notes;
  unsigned first_freq;
  int64_t first_ms;
};

TEST_F(BugleTest, EveryCallPlaysItsNotesWithTheGapAfterEach) {
  // The order matters: the index is also the call number given to BugleNotes, so Reveille is 0 and
  // Taps is 6.
  const CallCase cases[] = {
      {Reveille, 63, 392, 150}, {MessCall, 45, 523, 112}, {Retreat, 59, 523, 400},
      {Drill, 38, 523, 56},     {Recall, 34, 523, 150},   {Assembly, 26, 392, 168},
      {Taps, 24, 392, 300},
  };
  for (size_t n = 0; n < sizeof cases / sizeof cases[0]; n++) {
    SpeakerClearLog();
    cases[n].call();
    std::vector<SpeakerNote> notes = Notes();
    // Asserted rather than expected, because the lines below index notes[0].
    ASSERT_EQ(static_cast<int>(notes.size()), cases[n].notes) << "call " << n;
    EXPECT_EQ(BugleNotes(static_cast<int>(n)), cases[n].notes);
    EXPECT_EQ(notes[0].frequency, cases[n].first_freq) << "call " << n;
    EXPECT_EQ(notes[0].ms, cases[n].first_ms) << "call " << n;
    // Checks each start against the note before it: the first note of Taps lasts 300 ms, so the
    // second must start 362 ms after it.
    for (size_t i = 1; i < notes.size(); i++)
      ASSERT_EQ(notes[i].start_ms - notes[i - 1].start_ms, notes[i - 1].ms + 62)
          << "call " << n << " note " << i;
  }
}

// The lengths are written out as plain numbers, so this test does not lean on the tempo arithmetic
// of the score test below.
TEST_F(BugleTest, TapsNoteByNote) {
  // Tempo 1600: Ed 300, S 100, Hd 1200, E 200, Q 400, H 800.
  const unsigned g = 392, c = 523, e = 659, h = 784;
  const std::vector<std::pair<unsigned, int64_t>> want = {
      {g, 300}, {g, 100}, {c, 1200}, {g, 300}, {c, 100},  {e, 1200}, {g, 200},  {c, 200},
      {e, 400}, {g, 200}, {c, 200},  {e, 400}, {g, 200},  {c, 200},  {e, 1200}, {c, 300},
      {e, 100}, {h, 800}, {e, 400},  {c, 400}, {g, 1200}, {g, 300},  {g, 100},  {c, 1200}};
  Taps();
  std::vector<std::pair<unsigned, int64_t>> got;
  for (const SpeakerNote& n : Notes()) got.push_back({n.frequency, n.ms});
  EXPECT_EQ(got, want);
}

// The calls as written (pitch:length, 0 a rest, /3 a triplet eighth), each heard note by note
// at its tempo.
TEST_F(BugleTest, EveryCallPlaysItsWrittenScore) {
  // The tempo is the length of a whole note in milliseconds; every other length is a fraction of
  // it.
  struct Written {
    void (*call)();
    int tempo;
    const char* score;
  } calls[] = {
      {Reveille, 1200,
       "g:E c:E e:S c:S g:E e:E c:E e:S c:S g:E e:E c:E e:S c:S g:E c:E e:Q c:E g:E c:E e:S c:S "
       "g:E e:E c:E e:S c:S g:E e:E c:E e:S c:S g:E g:E c:Qd e:E e:E e:E e:E e:E h:Q e:E c:E e:E "
       "c:E e:E c:E e:Q c:E e:E e:E e:E e:E e:E h:Q e:E c:E e:E c:E g:E g:E c:Qd 0:E"},
      {MessCall, 900,
       "c:E e:E c:E e:E c:Q c:E 0:E c:E c:E/3 c:E/3 c:E/3 c:E e:E c:Q 0:Q e:E h:E e:E h:E e:Q "
       "e:E 0:E e:E e:E/3 e:E/3 e:E/3 e:E h:E e:Q 0:Q g:E c:E g:E c:E g:Q g:E 0:E g:E g:E/3 "
       "g:E/3 g:E/3 g:E c:E g:Q 0:Q"},
      {Retreat, 1600,
       "c:Q c:Ed c:S h:H e:Q h:Ed e:S c:Qd g:E c:Q e:Q c:Qd g:E c:Ed e:S h:Ed e:S c:Q g:Ed g:S "
       "c:Ed g:S c:S g:S c:S e:S h:H h:Q h:Ed h:S e:Qd e:E h:E e:E h:E e:E c:Q 0:Q c:Q g:Q c:H "
       "c:Q g:Q c:H c:Q g:Q c:Ed g:S c:S g:S c:S e:S h:Ed e:S h:S e:S h:S e:S c:H"},
      {Drill, 900,
       "c:S c:S c:E g:S g:S g:E e:S e:S e:E c:S c:S c:E 0:E g:E c:S e:S h:E e:S h:Qd c:S c:S "
       "c:E g:S g:S g:E e:S e:S e:E c:S c:S c:Q g:E g:S g:S g:E/3 g:E/3 g:E/3 c:Q"},
      {Recall, 1200,
       "c:E c:E/3 c:E/3 c:E/3 c:E c:E e:Q c:E e:E h:E h:E/3 h:E/3 h:E/3 h:E e:E h:E e:E c:Q "
       "c:E c:E/3 c:E/3 c:E/3 c:E c:E e:Q c:E e:E h:E h:E/3 h:E/3 h:E/3 h:E e:E c:Q"},
      {Assembly, 900,
       "g:Ed g:S c:Ed g:S c:Ed e:S c:Q c:Ed c:S e:Ed c:S e:Ed h:S e:Q c:Ed e:S h:Q e:Ed c:S g:Q "
       "g:Ed g:S c:Q c:Ed c:S c:H"},
      {Taps, 1600,
       "g:Ed g:S c:Hd g:Ed c:S e:Hd g:E c:E e:Q g:E c:E e:Q g:E c:E e:Hd c:Ed e:S h:H e:Q c:Q "
       "g:Hd g:Ed g:S c:Hd"},
  };
  for (const Written& w : calls) {
    // Whole-number division drops the remainder at each step: tempo 900 gives H 450, Q 225 and E
    // 112, and a sixteenth is 56.
    const int F = w.tempo, H = F / 2, Q = F / 4, E = F / 8;
    std::vector<std::pair<unsigned, int64_t>> want;
    // Reads one note a round: pitch letter, colon, length letter, then an optional d or /3. At
    // tempo 1600 "g:Ed" becomes 392 Hz for 200 + 100 = 300 ms. A pitch of 0 matches no case and
    // keeps frequency 0, a rest.
    for (const char* p = w.score; *p;) {
      unsigned freq = 0;
      switch (*p) {
        case 'g':
          freq = 392;
          break;
        case 'c':
          freq = 523;
          break;
        case 'e':
          freq = 659;
          break;
        case 'h':
          freq = 784;
          break;
      }
      // Steps over the pitch and the colon to the length letter.
      p += 2;
      int len = 0;
      char name = *p++;
      bool dotted = *p == 'd';
      if (dotted) p++;
      switch (name) {
        case 'H':
          len = dotted ? H + H / 2 : H;
          break;
        case 'Q':
          len = dotted ? Q + Q / 2 : Q;
          break;
        case 'E':
          len = dotted ? E + E / 2 : E;
          break;
        case 'S':
          len = F / 16;
          break;
      }
      // The triplet mark replaces the length just worked out: at tempo 900, E is 112 and E/3 is
      // 37.
      if (*p == '/') {
        len = E / 3;
        p += 2;
      }
      want.push_back({freq, len});
      while (*p == ' ') p++;
    }
    SpeakerClearLog();
    w.call();
    std::vector<std::pair<unsigned, int64_t>> got;
    for (const SpeakerNote& n : Notes()) got.push_back({n.frequency, n.ms});
    EXPECT_EQ(got, want) << "tempo " << w.tempo << ": " << w.score;
  }
}

// An extended key comes as 0 and its scan code; the scan code is no key of its own, even when
// it is the number of the space bar (Alt-D).
TEST_F(BugleTest, AnExtendedKeyDoesNotStopTheCall) {
  ConsolePushKey(0);
  ConsolePushKey(32);
  Taps();
  // All 24 notes of Taps were played, so neither the 0 nor the 32 cut it short.
  EXPECT_EQ(Notes().size(), 24u);
  // Both values have left the queue, so the 32 cannot turn up later as a space.
  EXPECT_EQ(ConsoleKeysQueued(), 0u);
}

TEST_F(BugleTest, TripletsAndRests) {
  MessCall();  // tempo 900: E 112, a triplet 37; note 7 is a rest of an eighth
  std::vector<SpeakerNote> notes = Notes();
  // Guards the indexing below, which goes up to notes[10].
  ASSERT_GE(notes.size(), 12u);
  // The log keeps a rest as a note of frequency 0, with its full length.
  EXPECT_EQ(notes[6].frequency, 0u);
  EXPECT_EQ(notes[6].ms, 112);
  for (int i = 8; i <= 10; i++) EXPECT_EQ(notes[i].ms, 37) << i;
  SpeakerClearLog();
  Recall();  // tempo 1200: a triplet 50
  EXPECT_EQ(Notes()[1].ms, 50);
}

// After a call the number moves on by one, modulo 7: 6 wraps to 0. A number past the last call
// plays nothing but still moves on, so 9 becomes 10 % 7 = 3.
TEST_F(BugleTest, BugleNumberChoosesTheCallAndCycles) {
  struct Case {
    int16_t before;
    int notes;
    int16_t after;
  } cases[] = {{0, 63, 1}, {3, 38, 4}, {6, 24, 0}, {9, 0, 3}};
  for (const Case& c : cases) {
    SpeakerClearLog();
    BugleNumber = c.before;
    Bugle();
    EXPECT_EQ(static_cast<int>(Notes().size()), c.notes) << c.before;
    EXPECT_EQ(BugleNumber, c.after) << c.before;
  }
  // With the bugle off, Bugle plays nothing and leaves the number where it was, so no call is
  // skipped.
  BugleOn = 0;
  BugleNumber = 2;
  SpeakerClearLog();
  Bugle();
  EXPECT_TRUE(Notes().empty());
  EXPECT_EQ(BugleNumber, 2);
}

TEST_F(BugleTest, EscOrSpaceCutsTheCallShortOtherKeysAreLost) {
  // int{' '} gives both list elements the same type, which the loop's braced list needs.
  for (int key : {27, int{' '}}) {
    SpeakerClearLog();
    ConsolePushKey(key);
    int64_t start = ClockMs();
    Taps();
    // The waiting key does not break into a note: the first one, 300 ms, sounds in full and the
    // call ends after it.
    ASSERT_EQ(Notes().size(), 1u) << key;
    EXPECT_EQ(ClockMs() - start, 300) << "no gap after the stopped note";
  }
  SpeakerClearLog();
  // Any other key is taken from the queue and dropped while the call plays on.
  ConsolePushKey('x');
  Taps();
  EXPECT_EQ(Notes().size(), 24u);
  EXPECT_EQ(ConsoleKeysQueued(), 0u);
}

// The cycle goes on in the next run: the configuration keeps the call to play next.
TEST_F(BugleTest, TheNextCallIsSavedWithTheConfiguration) {
  char dir[] = "/tmp/zvh_bugleXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  // The configuration is written into the current directory, so the test moves to a scratch folder
  // before saving.
  ASSERT_EQ(chdir(dir), 0);
  BugleNumber = 6;
  Bugle();  // Taps, and Reveille is next
  SaveCFGdata();
  // A value that differs from the saved one, so the 0 expected below can only come from the file.
  BugleNumber = 4;
  EXPECT_EQ(LoadCFGdata(1), 1);
  EXPECT_EQ(BugleNumber, 0);
  // rmdir removes only an empty folder, so the file goes first.
  remove("ZVHELP.CFG");
  EXPECT_EQ(chdir(here), 0);
  rmdir(dir);
}

}  // namespace
