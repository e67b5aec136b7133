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

class BugleTest : public HelperTest {
 protected:
  void SetUp() override {
    HelperTest::SetUp();
    ConsoleSetExhaustedHook(nullptr);  // no key means no key here, not an abandoned wait
    SpeakerUseTest(true);
    SpeakerClearLog();
    BugleOn = 1;
    BugleNumber = 0;
  }
  std::vector<SpeakerNote> Notes() const { return SpeakerLog(); }
};

struct CallCase {
  void (*call)();
  int notes;
  unsigned first_freq;
  int64_t first_ms;
};

TEST_F(BugleTest, EveryCallPlaysItsNotesWithTheGapAfterEach) {
  const CallCase cases[] = {
      {Reveille, 63, 392, 150}, {MessCall, 45, 523, 112}, {Retreat, 59, 523, 400},
      {Drill, 38, 523, 56},     {Recall, 34, 523, 150},   {Assembly, 26, 392, 168},
      {Taps, 24, 392, 300},
  };
  for (size_t n = 0; n < sizeof cases / sizeof cases[0]; n++) {
    SpeakerClearLog();
    cases[n].call();
    std::vector<SpeakerNote> notes = Notes();
    ASSERT_EQ(static_cast<int>(notes.size()), cases[n].notes) << "call " << n;
    EXPECT_EQ(BugleNotes(static_cast<int>(n)), cases[n].notes);
    EXPECT_EQ(notes[0].frequency, cases[n].first_freq) << "call " << n;
    EXPECT_EQ(notes[0].ms, cases[n].first_ms) << "call " << n;
    for (size_t i = 1; i < notes.size(); i++)
      ASSERT_EQ(notes[i].start_ms - notes[i - 1].start_ms, notes[i - 1].ms + 62)
          << "call " << n << " note " << i;
  }
}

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

TEST_F(BugleTest, TripletsAndRests) {
  MessCall();  // tempo 900: E 112, a triplet 37; note 7 is a rest of an eighth
  std::vector<SpeakerNote> notes = Notes();
  ASSERT_GE(notes.size(), 12u);
  EXPECT_EQ(notes[6].frequency, 0u);
  EXPECT_EQ(notes[6].ms, 112);
  for (int i = 8; i <= 10; i++) EXPECT_EQ(notes[i].ms, 37) << i;
  SpeakerClearLog();
  Recall();  // tempo 1200: a triplet 50
  EXPECT_EQ(Notes()[1].ms, 50);
}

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
  BugleOn = 0;
  BugleNumber = 2;
  SpeakerClearLog();
  Bugle();
  EXPECT_TRUE(Notes().empty());
  EXPECT_EQ(BugleNumber, 2);
}

TEST_F(BugleTest, EscOrSpaceCutsTheCallShortOtherKeysAreLost) {
  for (int key : {27, int{' '}}) {
    SpeakerClearLog();
    ConsolePushKey(key);
    int64_t start = ClockMs();
    Taps();
    ASSERT_EQ(Notes().size(), 1u) << key;
    EXPECT_EQ(ClockMs() - start, 300) << "no gap after the stopped note";
  }
  SpeakerClearLog();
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
  ASSERT_EQ(chdir(dir), 0);
  BugleNumber = 6;
  Bugle();  // Taps, and Reveille is next
  SaveCFGdata();
  BugleNumber = 4;
  EXPECT_EQ(LoadCFGdata(1), 1);
  EXPECT_EQ(BugleNumber, 0);
  remove("ZVHELP.CFG");
  EXPECT_EQ(chdir(here), 0);
  rmdir(dir);
}

}  // namespace
