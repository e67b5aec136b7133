// The setup program driven from the keyboard: first-run answers, the option list, the
// data-file list editor, Esc, the saved file and the hand-over to the main program.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "db/settings.h"
#include "db/state.h"
#include "dbfiles/zvcomm1.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/diskfile.h"
#include "platform/process.h"
#include "platform/waitinput.h"
#include "setup/options.h"
#include "setup/questions.h"
#include "setup/setupio.h"
#include "setup/zvhsetup.h"

namespace {

// Gives each test its own working directory, because the configuration file is opened by a
// relative name. The fixture shares its name with the program's Setup, which is why the tests
// write ::Setup:: to reach the program's functions.
class Setup : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    old_ = cwd;
    // mkdtemp writes the final name into this array, so it has to be writable and cannot be a
    // string literal.
    char tmpl[] = "/tmp/zvh_setup_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    StateReset();
    SettingsReset(true);
    ConsoleOpenTest();
    ProcessUseTest(true);
    ProcessClearCalls();
    ClockUseVirtual(true);
  }
  void TearDown() override {
    ClockUseVirtual(false);
    // Leaves the temporary directory before deleting it, so that the process is not left in a
    // directory that no longer exists.
    if (chdir(old_.c_str()) != 0) perror("chdir");
    std::error_code ec;
    // The error_code overload does not throw when a file cannot be removed, so clean-up cannot
    // turn into a test failure.
    std::filesystem::remove_all(dir_, ec);
  }
  std::string dir_, old_;
};

std::string Row(int y) {
  return ConsoleRowText(y);
}

// Returns an empty string when the file does not exist, so a test that expects a file has to check
// for that before looking at its parts.
std::string Cfg() {
  FILE* f = fopen("ZVHELP.CFG", "rb");
  std::string s;
  if (!f) return s;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  fclose(f);
  return s;
}

// welcome, ANSI, bugle, click, menu, cross, save, capture, scroll, comm, port, IRQ, baud
const std::string kEnterAtEveryQuestion = " \r\r\r\r\r\r\r\r\r\r\r\r";

TEST_F(Setup, EnterAtEveryFirstTimeQuestionGivesTheDefaults) {
  ConsolePushKeys(kEnterAtEveryQuestion);
  ::Setup::FirstTimeText();
  // An empty queue shows that the questions took exactly the keys listed. Together with the
  // defaults below it also catches a question that was added or dropped.
  EXPECT_EQ(ConsoleKeysQueued(), 0u);
  EXPECT_EQ(AnsiOn, 1);
  EXPECT_EQ(BugleOn, 1);
  EXPECT_EQ(ClickOn, 1);
  EXPECT_EQ(InstructionsOn, 1);
  EXPECT_EQ(CrossDisplayOn, 0);
  EXPECT_EQ(AutoSaveOn, 1);
  EXPECT_EQ(CaptureOn, 0);
  EXPECT_EQ(ScrollLength, 20000);
  EXPECT_EQ(CommLength, 32000);
  // Ports are stored from 0, so 1 is COM2, the default named in the question.
  EXPECT_EQ(Port, 1);
  EXPECT_EQ(Irq, 0);
  EXPECT_EQ(EnterBaudOn, 0);
}

// The "?" ahead of the save answer and the "x" ahead of the port are the keys to be ignored. Were
// either taken as an answer, the later answers would shift by one question.
TEST_F(Setup, AnswersOtherThanEnter) {
  // welcome, ANSI n, bugle N, click y, menu n, cross y, save n, capture 2, scroll, comm, port 3,
  // IRQ 7, baud y; keys outside a question's set are ignored
  ConsolePushKeys(
      " nNyny?n2"
      "1500\r"
      "64000\r"
      "x3"
      "7"
      "y");
  ::Setup::FirstTimeText();
  EXPECT_EQ(AnsiOn, 0);
  EXPECT_EQ(BugleOn, 0);
  EXPECT_EQ(ClickOn, 1);
  EXPECT_EQ(InstructionsOn, 0);
  EXPECT_EQ(CrossDisplayOn, 1);
  EXPECT_EQ(AutoSaveOn, 0);
  EXPECT_EQ(CaptureOn, 2);
  EXPECT_EQ(ScrollLength, 1500);
  EXPECT_EQ(CommLength, 64000);
  EXPECT_EQ(Port, 2);
  EXPECT_EQ(Irq, 7);
  EXPECT_EQ(EnterBaudOn, 1);
}

// Accepted sizes run from 1000 to 64000, and a bare Enter takes 20000. The check must come before
// the value is cut to 16 bits, where 70000 would turn into 4464 and pass. Cutting 100000 to five
// digits would likewise give a valid 10000.
TEST_F(Setup, BufferSizesOutsideTheirRangeAreAskedAgain) {
  struct Case {
    const char* keys;
    uint16_t size;
  } cases[] = {
      {"0\r\r", 20000},      {"70000\r\r", 20000},
      {"999\r1000\r", 1000}, {"99999999999999999999\r64000\r", 64000},
      {"abc\r\r", 20000},    {"100000\r\r", 20000},  // six digits are read whole
  };
  for (const Case& k : cases) {
    ConsolePushKeys(k.keys);
    ::Setup::GetScrollLength();
    EXPECT_EQ(ScrollLength, k.size) << k.keys;
    // Shows that the first entry was refused: had it been accepted, the second Enter or number
    // would still be waiting.
    EXPECT_EQ(ConsoleKeysQueued(), 0u) << k.keys;
  }
}

// The entry line: Backspace (or DEL) takes back the last character, even the only one; keys
// beyond the entry's length are dropped.
TEST_F(Setup, TheEntryLineEditsAndKeepsItsLength) {
  struct Case {
    const char* keys;
    int max;
    const char* line;
  } cases[] = {
      {"A\bB\r", 12, "B"},  {"AB\x7f\r", 12, "A"}, {"123\r", 2, "12"},
      {"\b\bX\r", 12, "X"}, {"a{z\r", 12, "az"},
  };
  for (const Case& c : cases) {
    ConsolePushKeys(c.keys);
    // Backspace on an empty line does nothing, so two of them before "X" still give "X". The brace
    // in "a{z" is dropped without ending the entry.
    EXPECT_EQ(::Setup::GetInputLine(c.max), 1) << c.keys;
    EXPECT_STREQ(InputLine, c.line) << c.keys;
  }
}

TEST_F(Setup, TheQuestionScreensShowTheirTextsOnTheirRows) {
  AnsiOn = 0;
  // GetBugle asks two questions, first the bugle and then the mouse click, so it needs two Enters.
  ConsolePushKeys("\r\r");
  ::Setup::GetBugle();
  EXPECT_EQ(Row(12), "If bugle calls are sounded at the end of long processes, they can");
  EXPECT_EQ(Row(16), "Do you want the bugle calls sounded? (y/n, Enter=yes)");
  EXPECT_EQ(Row(21), "Do you want a sound make when pressing a mouse button? (y/n, Enter=yes)");
  ConsolePushKeys("\r");
  ::Setup::GetPort();
  EXPECT_EQ(Row(21), "What communications port (1-4) is your modem connected to? (Enter=2)");
  ConsolePushKeys("\r");
  ::Setup::GetAsci();
  // Written from row 15, the screen has scrolled by two lines at the question.
  EXPECT_EQ(Row(13), "If the following statment is in color, you can utilize ANSI color.");
  EXPECT_EQ(Row(16), "This line should be displayed in the color yellow.");
  EXPECT_EQ(Row(24), "Can you utilize ANSI color? (y/n, Enter=yes)");
}

TEST_F(Setup, TheOptionListShowsTheSettingsAndChangesOneByNumber) {
  AnsiOn = 1;
  CaptureOn = 1;
  Irq = 5;
  Port = 3;
  ScrollLength = 20000;
  CommLength = 32000;
  AdvancedOn = 0;
  // Option 7 is not in the list, yet its number switches AdvancedOn from 0 to 1 without a
  // question. Option 14 then asks for the port, and the 2 is stored as 1. The Enter pushed next
  // leaves the list, which by then shows COM2.
  ConsolePushKeys("7\r14\r2");
  ConsolePushKeys("\r");
  ::Setup::GetOptions();
  EXPECT_EQ(Port, 1);
  EXPECT_EQ(AdvancedOn, 1);
  EXPECT_EQ(Row(7), "Configuration Options:");
  EXPECT_EQ(Row(9), " 1   DO utilize ANSI color.");
  EXPECT_EQ(Row(10), " 2   DO sound the bugle calls.  DO make the click sound.");
  EXPECT_EQ(Row(11), " 3   DO display menu of commands when starting program.");
  EXPECT_EQ(Row(12), " 5   DO NOT display cross trading sectors for ALL commands.");
  EXPECT_EQ(Row(13), " 6   DO autosave data to disk file periodically.");
  EXPECT_EQ(Row(14), " 10  DO create a single capture file.");
  EXPECT_EQ(Row(15), " 11  Make scroll back buffer 20000 bytes long.");
  EXPECT_EQ(Row(16), " 12  Make communications buffer 32000 bytes long.");
  EXPECT_EQ(Row(17), " 14  Modem is connected to COM2.");
  EXPECT_EQ(Row(18), " 15  Communications port uses IRQ line 5.");
  EXPECT_EQ(Row(19), " 16  DO NOT enter baud rate for each BBS (normally DO NOT).");
  EXPECT_EQ(Row(23),
            "Enter number (1-16) of configuration option to change.  Press Enter when done.");
}

TEST_F(Setup, EachOptionNumberAsksItsOwnQuestion) {
  struct Case {
    const char* keys;
    // The settings have different integer types, so each case reads its own through a lambda
    // without captures, which converts to this plain function pointer. The braces in int{...}
    // reject a type that would not fit.
    int (*value)();
    int after;
  } cases[] = {
      {"1\ry", [] { return int{AnsiOn}; }, 1},
      {"2\rnn", [] { return BugleOn + 2 * ClickOn; }, 0},
      {"3\rn", [] { return int{InstructionsOn}; }, 0},
      {"5\ry", [] { return int{CrossDisplayOn}; }, 1},
      {"6\rn", [] { return int{AutoSaveOn}; }, 0},
      {"10\r2", [] { return int{CaptureOn}; }, 2},
      {"11\r5000\r", [] { return int{ScrollLength}; }, 5000},
      {"12\r9000\r", [] { return int{CommLength}; }, 9000},
      {"14\r4", [] { return int{Port}; }, 3},
      {"15\r6", [] { return int{Irq}; }, 6},
      {"16\ry", [] { return int{EnterBaudOn}; }, 1},
  };
  for (const Case& c : cases) {
    // Puts the defaults back, so a case cannot pass on a value set by the one before it.
    SettingsReset(true);
    // The added Enter is the blank entry that leaves the option list after the question has been
    // answered.
    ConsolePushKeys(std::string(c.keys) + "\r");
    ::Setup::GetOptions();
    EXPECT_EQ(c.value(), c.after) << c.keys;
    EXPECT_EQ(ConsoleKeysQueued(), 0u) << c.keys;
  }
}

// 4, 9 and 13 lie inside the range but have no option, while 17 and -1 lie outside it. No blank
// Enter follows the final 0, yet GetOptions returns with the queue empty.
TEST_F(Setup, OptionNumbersWithoutAnOptionAndOutOfRangeChangeNothing) {
  ConsolePushKeys("4\r9\r13\r17\r-1\r0\r");
  ::Setup::GetOptions();
  EXPECT_EQ(ConsoleKeysQueued(), 0u);
  EXPECT_EQ(Port, 1);
}

// A name without a dot is cut to eight characters and gets ".ZVH"; one with a dot keeps its own
// extension. Entries are numbered from 1, so 4 is FileNames[3] and 30 is FileNames[29].
TEST_F(Setup, FileNamesGetTheirExtensionAndLength) {
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"ABCDEFGHIJKL", "ABCDEFGH.ZVH"},
      {"ABC", "ABC.ZVH"},
      {"MY.BBS", "MY.BBS"},
      {"", ""},
      {"AB\x08X", "AX.ZVH"},
  };
  for (const Case& k : cases) {
    // An old name is put in place so that the empty entry can be seen to erase it, not merely to
    // leave a blank slot blank.
    strcpy(FileNames[3], "OLD.ZVH");
    ConsolePushKeys(std::string("4\r") + k.typed + "\r\r");
    ::Setup::GetFileName();
    EXPECT_STREQ(FileNames[3], k.stored) << k.typed;
    EXPECT_EQ(ConsoleKeysQueued(), 0u) << k.typed;
  }
  ConsolePushKeys("30\rLAST\r\r");  // the last entry of the list
  ::Setup::GetFileName();
  EXPECT_STREQ(FileNames[29], "LAST.ZVH");
  EXPECT_EQ(ConsoleKeysQueued(), 0u);
}

// Fifteen entries stand in each column, so 1 and 16 share row 6 and entry 15 is on row 20. Numbers
// are right-aligned: the 1 is at offset 10 and "15" begins at offset 9.
TEST_F(Setup, TheFileListShowsTwoColumnsWithTheirRates) {
  AnsiOn = 0;
  EnterBaudOn = 1;
  strcpy(FileNames[0], "MYBBS.ZVH");
  BaudRates[0] = 2400;
  strcpy(FileNames[15], "OTHER.ZVH");
  ConsolePushKeys("\r");
  ::Setup::GetFileName();
  const std::string row6 = Row(6);
  EXPECT_EQ(row6.substr(0, 29), "          1  MYBBS.ZVH       ");
  EXPECT_EQ(row6.substr(29, 4), "2400");
  EXPECT_EQ(row6.substr(49), "16  OTHER.ZVH");
  EXPECT_EQ(Row(20).substr(9, 4), "15  ");
  EXPECT_EQ(Row(23), "Enter a number (1-30) for the data filename.  Press Enter when done.");
}

// 110 is refused and the question comes again, so 150 is stored. 57600 has to come through whole,
// although it does not fit a signed 16-bit value.
TEST_F(Setup, BaudRatesOutsideTheListAreAskedAgain) {
  EnterBaudOn = 1;
  ConsolePushKeys(
      "2\rBBS\r110\r150\r"
      "3\rCC\r57600\r"
      "4\rDD\r0\r"
      "\r");
  // Gives entry 4 an old rate, so the 0 typed for it is seen to replace a value.
  BaudRates[3] = 2400;
  ::Setup::GetFileName();
  EXPECT_EQ(BaudRates[1], 150);
  EXPECT_EQ(BaudRates[2], 57600);
  EXPECT_EQ(BaudRates[3], 0);  // 0: the configured rate
  EXPECT_EQ(ConsoleKeysQueued(), 0u);
  EnterBaudOn = 0;
  // With rate entry off there is no rate question after the name, and storing the name sets the
  // 150 from the first pass back to 0.
  ConsolePushKeys("2\rBBS\r\r");
  ::Setup::GetFileName();
  EXPECT_EQ(BaudRates[1], 0);
}

TEST_F(Setup, TheFileNameTextIsShownOnlyWithInstructions) {
  // No key is pushed for this call: with instructions off it must neither print nor wait.
  InstructionsOn = 0;
  ::Setup::FileNameText();
  EXPECT_EQ(Row(5), "");
  InstructionsOn = 1;
  ConsolePushKeys(" ");
  ::Setup::FileNameText();
  EXPECT_EQ(Row(5), "On the next screen you will be entering filenames for");
  EXPECT_EQ(Row(13), "used.  The example data filename is EXAMPLE.ZVH.");
}

TEST_F(Setup, AFirstRunWritesTheConfigurationOnce) {
  // After the first-run answers, the Enter leaves the option list, the space leaves the file-name
  // text, "1" and "MYBBS" fill the first entry, and the last Enter ends the file list.
  ConsolePushKeys(kEnterAtEveryQuestion + "\r" + " " + "1\rMYBBS\r\r");
  ::Setup::Configure();
  const std::string cfg = Cfg();
  ASSERT_FALSE(cfg.empty());
  EXPECT_EQ(cfg.substr(0, 21), "19 1 1 0 1 1 0 0 1 1 ");
  // Names are stored padded with blanks to 12 characters, here nine plus three.
  EXPECT_NE(cfg.find("MYBBS.ZVH   "), std::string::npos);
  // Clears the settings in memory, so the values checked below can only have come from the file.
  SettingsReset(false);
  ASSERT_EQ(LoadCFGdata(1), 1);
  EXPECT_EQ(AdvancedOn, 1);
  EXPECT_EQ(SaveCfgOtherOn, 3);
  EXPECT_EQ(ScrollLength, 20000);
  EXPECT_EQ(CFGTime, static_cast<int32_t>(ClockTime()));
}

TEST_F(Setup, ALaterRunStartsFromTheFileAndSkipsTheQuestions) {
  ConsolePushKeys(kEnterAtEveryQuestion + "\r" + " " + "1\rMYBBS\r\r");
  ::Setup::Configure();
  const std::string first = Cfg();
  SettingsReset(true);
  // Three keys are enough for the option list, the file-name text and the file list. A first-time
  // question would use up keys that are needed there.
  ConsolePushKeys("\r \r");
  ::Setup::Configure();
  EXPECT_EQ(ConsoleKeysQueued(), 0u);
  EXPECT_EQ(Cfg(), first);
}

struct ExitCalled {
  int code;
};
void ThrowOnExit(int code) {
  throw ExitCalled{code};
}

// Starting the helper without a configuration would only bring the player back here.
TEST_F(Setup, AConfigurationThatCannotBeSavedEndsTheProgramInsteadOfStartingTheHelper) {
  ASSERT_EQ(mkdir("ZVHELP.CFG", 0755), 0);  // rename cannot replace a directory
  AnsiOn = 0;
  // option list, file-name text, file-name list, then the key that ends the program
  ConsolePushKeys("\r \rx");
  // argv holds pointers to non-const char, so the name is kept in a writable array.
  char arg0[] = "zvhsetup";
  char* argv[] = {arg0, nullptr};
  ProcessSetExitHook(ThrowOnExit);
  ::testing::internal::CaptureStderr();
  int code = -1;
  try {
    ::Setup::BuildCFGdata();
    ::Setup::StartMainProgram(1, argv);
  } catch (const ExitCalled& e) {
    code = e.code;
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  ProcessSetExitHook(nullptr);
  EXPECT_EQ(code, 1);
  // No call was recorded, so the program ended before it tried to start the helper.
  EXPECT_TRUE(ProcessCalls().empty());
  EXPECT_EQ(ConsoleKeysQueued(), 0u);
  EXPECT_EQ(Row(22), "Unable to save configuration file ZVHELP.CFG: Is a directory");
  EXPECT_EQ(Row(25), "Press any key to exit.");
  EXPECT_EQ(err, "Unable to save configuration file ZVHELP.CFG: Is a directory\n");
}

// ESC at a yes/no question ends the program there; the keys after it are never read.
TEST_F(Setup, EscAtAYesNoQuestionEnds) {
  ProcessSetExitHook(ThrowOnExit);
  // The hex escape ends at the "y" because that is not a hex digit. A letter from a to f right
  // after \x1b would be read as part of the escape.
  ConsolePushKeys("\x1by");
  int code = -1;
  try {
    ::Setup::GetCmd();
  } catch (const ExitCalled& e) {
    code = e.code;
  }
  ProcessSetExitHook(nullptr);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(ConsoleKeysQueued(), 1u);
}

// A missing file and an empty one both give an empty string, so callers compare with the exact
// text they expect.
std::string FileText(const char* name) {
  FILE* f = fopen(name, "rb");
  std::string s;
  if (!f) return s;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  fclose(f);
  return s;
}

void WriteFile(const char* name, const std::string& bytes) {
  FILE* f = fopen(name, "wb");
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

TEST_F(Setup, ADamagedConfigurationIsKeptAsideAndStartedAfresh) {
  const std::string damaged = "19 1 0 0";
  WriteFile("ZVHELP.CFG", damaged);
  WriteFile("ZVHELP.BAD", "kept from before");
  // The first Enter agrees to a fresh start; the rest are the keys of an ordinary first run.
  ConsolePushKeys("\r" + kEnterAtEveryQuestion + "\r" + " " + "1\rMYBBS\r\r");
  ::Setup::Configure();
  // ZVHELP.BAD is already taken, so the copy goes to the next name, ZVHELP.BA1, and the older copy
  // stays as it was.
  EXPECT_EQ(FileText("ZVHELP.BA1"), damaged) << "the damaged file, kept under a free name";
  EXPECT_EQ(FileText("ZVHELP.BAD"), "kept from before");
  SettingsReset(false);
  ASSERT_EQ(LoadCFGdata(1), 1) << "a whole new configuration";
  EXPECT_STREQ(FileNames[0], "MYBBS.ZVH   ");
}

// The screens speak of Linux: no DOS driver, no DOS command, no Windows; the IRQ question says
// the device is all that counts.
TEST_F(Setup, TheQuestionsGiveNoDosAdvice) {
  struct Case {
    const char* name;
    void (*screen)();
    const char* keys;
    const char* says;
  } cases[] = {
      {"ANSI", ::Setup::GetAsci, "\r", "any ANSI terminal"},
      {"comm buffer", ::Setup::GetCommLength, "\r", "32000 will do"},
      {"IRQ", ::Setup::GetIrq, "\r", "/dev/ttyS0"},
      {"file names", ::Setup::FileNameText, " ", "rm STARSHIP.ZVH"},
  };
  InstructionsOn = 1;
  for (const Case& c : cases) {
    ConsolePushKeys(c.keys);
    c.screen();
    std::string screen;
    for (int y = 1; y <= 25; y++) screen += Row(y) + "\n";
    EXPECT_NE(screen.find(c.says), std::string::npos) << c.name << "\n" << screen;
    for (const char* dos : {"CONFIG.SYS", "ansi.sys", "Windows", "DOS"})
      EXPECT_EQ(screen.find(dos), std::string::npos) << c.name << ": " << dos << "\n" << screen;
  }
}

using SetupDeathTest = Setup;

TEST_F(SetupDeathTest, ASignalEndsTheQuestionsSayingSoAndSavesNothing) {
  // The first-run questions, a question asked from the option list, the file list.
  void (*course[])() = {::Setup::Configure, ::Setup::GetScrollLength, ::Setup::GetFileName};
  for (auto* run : course) {
    EXPECT_EXIT(
        {
          WaitSetAbandonExit(::Setup::Abandoned);
          WaitAbandonSignal();
          run();
        },
        ::testing::ExitedWithCode(1),
        "^zvhsetup: ended by a signal before the configuration was saved.\n$");
    EXPECT_FALSE(FileExists("ZVHELP.CFG"));
  }
}

TEST_F(SetupDeathTest, EscEndsTheProgramWithoutSaving) {
  const char* keys[] = {"\x1b", " \x1b", " \r\r\r\r\r\r\r\x1b", " \r\r\r\r\r\r\r\r\r\r\r\r\x1b"};
  for (const char* k : keys) {
    ConsolePushKeys(k);
    EXPECT_EXIT(::Setup::Configure(), ::testing::ExitedWithCode(1), "") << k;
    EXPECT_FALSE(FileExists("ZVHELP.CFG"));
  }
}

TEST_F(SetupDeathTest, TheMainProgramIsStartedFromTheSetupProgramsDirectory) {
  std::string dir, name;
  // The main program is looked for beside the running executable, which here is the test binary,
  // so the expected path is built from its directory.
  SplitProgramPath(ProcessSelfPath().c_str(), &dir, &name);
  char arg0[] = "zvhsetup", arg1[] = "myhelp";
  char* argv[] = {arg0, arg1, nullptr};
  // EXPECT_EXIT runs the call in a child process, so only the child ends. No helper of that name
  // is expected beside the tests, so starting it fails and the message shows the path, the name
  // and the argument count. With one argument the name falls back to zvhelp.
  EXPECT_EXIT(::Setup::StartMainProgram(2, argv), ::testing::ExitedWithCode(1),
              "Execl error: .*\n" + dir + "/myhelp  myhelp  2");
  char* alone[] = {arg0, nullptr};
  EXPECT_EXIT(::Setup::StartMainProgram(1, alone), ::testing::ExitedWithCode(1),
              dir + "/zvhelp  zvhelp  1");
}

TEST_F(SetupDeathTest, NoToAFreshStartChangesNothing) {
  WriteFile("ZVHELP.CFG", "19 1 0 0");
  // Unlike Enter, "n" refuses the fresh start: the program ends with code 1, the damaged file
  // stays in place and no copy is made.
  ConsolePushKeys("n");
  EXPECT_EXIT(::Setup::Configure(), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(FileText("ZVHELP.CFG"), "19 1 0 0");
  EXPECT_FALSE(FileExists("ZVHELP.BAD"));
}

TEST_F(SetupDeathTest, ANewerConfigurationIsRefused) {
  FILE* f = fopen("ZVHELP.CFG", "wb");
  fputs("25 1", f);
  fclose(f);
  // No keys are queued, so the refusal has to come before any question. The leading 25 is higher
  // than the 19 this program writes.
  EXPECT_EXIT(::Setup::Configure(), ::testing::ExitedWithCode(1),
              "Configuration file has been converted to newer release.");
}

}  // namespace
