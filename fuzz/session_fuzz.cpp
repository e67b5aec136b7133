// Game bytes and key presses interleaved from one input, through the whole helper on virtual
// time: slash commands with numbers, ESC, space, the paging keys, F1 and F2, the menus and the
// notes editors, each run to its end before the next chunk. After every chunk the cheap
// invariants hold: sectors inside the universe, the receive ring and the scroll-back inside
// their buffers, every text field terminated within its size. While it runs, the helper types
// no more than one command's worth without taking in a key or a byte of the game, and no chunk
// outlasts its budget of key polls and main-loop passes (a wait that never ends is reported as
// such, not left to the fuzzer's time-out).
//
// Input: byte 0 picks the universe; then chunks, each a byte whose low three bits pick the kind
// and whose other five are its argument, followed by the kind's bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "comm/async.h"
#include "comm/scrollback.h"
#include "core/mainloop.h"
#include "core/triggers.h"
#include "db/settings.h"
#include "db/state.h"
#include "line_check.h"
#include "platform/console.h"
#include "platform/process.h"
#include "screens/hooks.h"
#include "support/session.h"

namespace {

using linecheck::Check;

struct ExitCalled {};
void ThrowOnExit(int) {
  throw ExitCalled{};
}

// What the helper may type in one go: its longest texts are a number with its suffix, a
// report's letters or a quantity, each followed by a wait for the game.
constexpr size_t kMaxTypedRun = 64;
constexpr unsigned long kPollBudget = 200000;
constexpr unsigned long kPassBudget = 400000;

// The slash commands that stay inside the session: no shell, no graphics, no merge picker, no
// quit.
constexpr char kLetters[] = "#&/?ABCEFINOQSTXabcdefghinoprtuwxkz";
constexpr int kPaging[] = {kScanHome, kScanUp, kScanPgUp, kScanEnd, kScanDown, kScanPgDn};

ScriptLine* peer = nullptr;
size_t fed = 0;     // bytes given to the peer
size_t pushed = 0;  // keys queued
unsigned long polls = 0, passes = 0, escapes = 0;
long last_progress = -1;
size_t typed_run = 0;

void OverBudget(const char* what) {
  fprintf(stderr, "session chunk ran past its budget of %s: a wait that does not end\n", what);
  abort();
}

bool ExhaustedWithBudget() {
  if (++polls > kPollBudget) OverBudget("key polls");
  const bool dry = SessionExhausted();
  if (dry) escapes++;
  return dry;
}

// What the helper has taken in so far: game bytes read from the ring, keys, the dry ESCs.
long Progress() {
  const long from_line = static_cast<long>(fed - peer->Pending()) - Async[Port].Buffer_Used;
  return from_line + static_cast<long>(pushed - ConsoleKeysQueued()) + static_cast<long>(escapes);
}

void Typed(ScriptLine&, uint8_t) {
  const long now = Progress();
  if (now != last_progress) {
    last_progress = now;
    typed_run = 0;
  }
  if (++typed_run > kMaxTypedRun) {
    fprintf(stderr, "the helper typed %zu bytes without taking anything in\n", typed_run);
    abort();
  }
}

void Key(int k) {
  ConsolePushKey(k);
  pushed++;
}

void Extended(int scan) {
  ConsolePushExtended(scan);
  pushed += 2;
}

void Type(const std::string& s) {
  for (char c : s) Key(static_cast<unsigned char>(c));
}

// A key for a menu or an editor: anything but the slash, which would start another command.
void MenuKey(uint8_t b, uint8_t scan) {
  if (b == 0)
    Extended(scan);
  else
    Key(b == static_cast<uint8_t>(SlashChar) ? 'q' : b);
}

bool InUniverse(int s) {
  return s >= 0 && s <= NumSectors;
}

// The checks walk the whole universe after every chunk: left out of the coverage counters, which
// would otherwise cost most of the run and reward nothing.
#if defined(__clang__)
#define NO_COVERAGE __attribute__((no_sanitize("coverage")))
#else
#define NO_COVERAGE
#endif

template <size_t N>
NO_COVERAGE bool Terminated(const char (&field)[N]) {
  return memchr(field, 0, N) != nullptr;
}

NO_COVERAGE void CheckState() {
  Check(InUniverse(CurrSector) && InUniverse(PrevSector), "current sector");
  Check(InUniverse(InputSector) && InUniverse(DestSector), "typed sector");
  Check(InUniverse(LastSector) && InUniverse(QuashSector), "last sector");
  for (int16_t l : LaneList) Check(InUniverse(l), "lane");
  Check(InUniverse(GoToSector) && InUniverse(FinalSector) && InUniverse(FinishSector),
        "go-to sector");
  Check(InUniverse(TradeSector) && InUniverse(ScanFromSector) && InUniverse(LastProbedSector),
        "trade or scan sector");
  Check(GoToIndex >= 0 && GoToIndex <= 36, "route index");
  for (int16_t s : GoToSectors) Check(InUniverse(s), "route sector");
  Check(Scan >= 0 && Scan < MaxScan && MoreIndex >= 0, "trigger index");
  for (int s = 0; s <= NumSectors; s++) {
    for (int w = 0; w < MaxWarps; w++)
      Check(Sectora[s].WarpTo[w] <= NumSectors && Sectora[s].WarpTo[w] >= -NumSectors, "warp");
    Check(Terminated(Sectors[s].PortType) && Terminated(Sectors[s].Notation) &&
              Terminated(Sectors[s].Percentage),
          "sector text");
  }
  for (const PRODUCT& p : Product)
    Check(Terminated(p.Name) && Terminated(p.CurrName) && Terminated(p.PlanetCmd) &&
              Terminated(p.Letter),
          "product text");
  Check(Terminated(CurrProduct) && Terminated(OldProduct) && Terminated(Holds), "hold text");
  Check(Terminated(InputLine) && Terminated(String) && Terminated(PathName), "line text");
  for (const auto& name : FileNames) Check(Terminated(name), "file name");
  for (int l = 0; l < NumNoteLines; l++)
    Check(memchr(DataBaseNotes[l], 0, 81) != nullptr, "data base notes");
  for (int l = 0; l < 20; l++)
    Check(memchr(ConfigNotes + l * 81, 0, 81) != nullptr, "configuration notes");
  Check(memchr(ScrollLine, 0, 1025) != nullptr, "scroll line");
  linecheck::CheckRing(Port);
  Check(ScrollIndex <= ScrollLength && Pointer < ScrollLength, "scroll-back index");
}

void RunChunk() {
  polls = passes = 0;
  while (!(SessionExhausted() && ConsoleKeysQueued() == 0)) {
    if (++passes > kPassBudget) OverBudget("main-loop passes");
    MainLoopPass();
  }
  CheckState();
}

// Reads the input a byte at a time; past its end, zeros.
struct Reader {
  const uint8_t* data;
  size_t size, at;
  bool More() const { return at < size; }
  uint8_t Byte() { return at < size ? data[at++] : 0; }
};

void Chunk(Reader& in) {
  const uint8_t head = in.Byte();
  const unsigned arg = head >> 3;
  switch (head & 7) {
    case 0: {  // game bytes
      const size_t n = std::min<size_t>((arg + 1) * 4, in.size - in.at);
      peer->Feed(std::string(reinterpret_cast<const char*>(in.data + in.at), n));
      fed += n;
      in.at += n;
      break;
    }
    case 1: {  // a key typed to the game
      const uint8_t b = in.Byte();
      Key(b == 0 || b == static_cast<uint8_t>(SlashChar) ? 'x' : b);
      break;
    }
    case 2: {  // a slash command with its numbers
      const char letter = kLetters[in.Byte() % (sizeof kLetters - 1)];
      const unsigned raw = in.Byte() | in.Byte() << 8;
      const unsigned n = arg & 1 ? raw : raw % (NumSectors + 1);
      std::string cmd(1, SlashChar);
      if (!(arg & 2)) cmd += std::to_string(n);
      if (arg & 4) cmd += "," + std::to_string(n / 2);
      cmd += letter;
      Type(cmd);
      // What the command's prompts and screens see next.
      for (unsigned k = 0; k < (arg >> 3); k++) MenuKey(in.Byte(), in.Byte());
      break;
    }
    case 3:
      Key(27);
      break;
    case 4:
      Key(' ');
      break;
    case 5:
      Extended(kPaging[arg % 6]);
      break;
    case 6:
      Extended(arg & 1 ? kScanF2 : kScanF1);
      break;
    default: {  // a menu or a notes editor, and the keys typed into it
      static const char kMenus[] = "?obc";
      Type(std::string(1, SlashChar) + kMenus[arg % 4]);
      for (unsigned k = 0; k < 1 + (arg >> 2) * 4; k++) MenuKey(in.Byte(), in.Byte());
      break;
    }
  }
  RunChunk();
}

}  // namespace

// F1, F2 and the configuration notes write files into the current folder: each input runs in
// a scratch folder of its own, and crash reports, which may be written while it is current, go
// to the folder the fuzzer was started in unless told otherwise.
static std::string start_dir, scratch_dir;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  char cwd[4096];
  char dir[] = "/tmp/session_fuzz.XXXXXX";
  if (!getcwd(cwd, sizeof cwd) || !mkdtemp(dir)) abort();
  start_dir = cwd;
  scratch_dir = dir;
  atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(scratch_dir, ignored);
  });
  for (int i = 1; i < *argc; i++)
    if (strncmp((*argv)[i], "-artifact_prefix=", 17) == 0) return 0;
  static std::string prefix = "-artifact_prefix=" + start_dir + "/";
  static std::vector<char*> args;
  args.assign(*argv, *argv + *argc);
  args.push_back(prefix.data());
  args.push_back(nullptr);
  *argc = static_cast<int>(args.size() - 1);
  *argv = args.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 8192) return 0;
  if (chdir(scratch_dir.c_str()) != 0) abort();
  static const int kUniverses[] = {20, 1000};
  peer = OpenTestSession(kUniverses[data[0] & 1]);
  if (!peer) abort();
  ProcessSetExitHook(ThrowOnExit);
  ExitCodeHook = [] { throw ExitCalled{}; };
  for (int t = 0; t < MaxScan && ScanString[t][0]; t++)
    if (strcmp(ScanString[t], "Returning to") == 0)
      TriggerSwapAction(t, [] { throw ExitCalled{}; });
  ConsoleSetExhaustedHook(ExhaustedWithBudget);
  peer->SetResponder(Typed);
  fed = pushed = 0;
  escapes = 0;
  last_progress = -1;
  typed_run = 0;
  Reader in{data, size, 1};
  try {
    while (in.More()) Chunk(in);
  } catch (const ExitCalled&) {
    CheckState();
  }
  ProcessSetExitHook(nullptr);
  CloseTestSession();
  if (chdir(start_dir.c_str()) != 0) abort();
  return 0;
}
