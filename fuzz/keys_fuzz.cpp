// Key scripts through the slash command line and every keyboard number reader: the marking and
// option screens, the destination, mine-sector and probe-method prompts, the pair depth, and
// the setup program's questions. Nothing may crash, and every number typed lands where its
// prompt allows. keys.dict holds the command starts and some numbers that overflow.
//
// Input: byte 0 picks the program and the universe, byte 1 the current sector; every further
// byte is a key, folded onto a set of keys whose commands stay cheap (no files, no shell, no
// quit, no graphics). The helper's keys run one slash command at a time, each checked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "db/settings.h"
#include "db/state.h"
#include "nav/nav.h"
#include "platform/console.h"
#include "platform/process.h"
#include "setup/options.h"
#include "support/session.h"

namespace {

struct ExitCalled {};
void ThrowOnExit(int) {
  throw ExitCalled{};
}

void Check(bool ok) {
  if (!ok) abort();
}

bool Within(int v, int lo, int hi) {
  return v >= lo && v <= hi;
}

// Digits and the editing keys, then the command letters and the letters the screens answer to.
constexpr char kKeys[] = "0123456789:,-+ \b\r\x1b/wdafEASQoXxiLlynRsIFm";
constexpr int kExtended = -1;

int Key(uint8_t b) {
  if (b == 0) return kExtended;
  if (memchr(kKeys, b, sizeof kKeys - 1)) return b;
  return static_cast<unsigned char>(kKeys[b % (sizeof kKeys - 1)]);
}

void CheckHelper() {
  Check(Within(InputSector, 0, NumSectors) && Within(DestSector, 0, NumSectors));
  Check(Within(LastSector, 0, NumSectors) && Within(CurrSector, 0, NumSectors));
  Check(Within(QuashSector, 0, NumSectors));
  Check(Depth >= 0);
  Check(MinQuantity <= 9999 && Within(HaltTurn, 0, 9999) && Within(HaltCycle, 1, 999));
  Check(Within(DeployFighters, 0, 4) && Within(TradeAlongOn, 0, 1));
  Check(Within(DensityThreshold, 0, 5) && Within(AttackFighters, 0, 9999));
  Check(Within(DeployNumbFighters, 1, 9999) && Within(DeployMode, 0, 8));
  Check(Within(IssueCommands, 0, 3));
}

void CheckSetup() {
  Check(Within(ScrollLength, 1000, 64000) && Within(CommLength, 1000, 64000));
  Check(Within(Port, 0, 3) && Within(Irq, 0, 9) && Within(CaptureOn, 0, 2));
  static const int kRates[] = {0, 150, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600};
  for (uint16_t rate : BaudRates) {
    bool listed = false;
    for (int ok : kRates) listed = listed || rate == ok;
    Check(listed);
  }
}

// One slash command (or the keys before the first) typed and run to the end.
void RunHelperKeys(const int* keys, size_t n) {
  for (size_t i = 0; i < n; i++) {
    if (keys[i] == kExtended)
      ConsolePushExtended(kScanUp);
    else
      ConsolePushKey(keys[i]);
  }
  RunSession();
  CheckHelper();
}

void RunHelper(const uint8_t* data, size_t size) {
  int keys[256];
  size_t n = 0;
  for (size_t i = 0; i < size; i++) {
    const int k = Key(data[i]);
    if ((k == '/' && n > 0) || n == sizeof keys / sizeof keys[0]) {
      RunHelperKeys(keys, n);
      n = 0;
    }
    keys[n++] = k;
  }
  RunHelperKeys(keys, n);
}

void RunSetup(bool file_names, const uint8_t* data, size_t size) {
  const uint16_t scroll = ScrollLength, comm = CommLength;  // the session's buffers
  ScrollLength = 20000;
  CommLength = 32000;
  for (size_t i = 0; i < size; i++) {
    const int k = Key(data[i]);
    if (k == kExtended)
      ConsolePushExtended(kScanUp);
    else
      ConsolePushKey(k);
  }
  // The test console answers an empty queue with ESC, which the port, IRQ and capture questions
  // ignore as the real keyboard would never send it for ever; Enter ends every prompt.
  for (int i = 0; i < 8; i++) ConsolePushKey('\r');
  try {
    if (file_names)
      Setup::GetFileName();
    else
      Setup::GetOptions();
  } catch (const ExitCalled&) {
  }
  CheckSetup();
  ScrollLength = scroll;
  CommLength = comm;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 4096) return 0;
  static const int kUniverses[] = {20, 1000};
  const int sectors = kUniverses[data[0] & 1];
  ScriptLine* peer = OpenTestSession(sectors);
  if (!peer) abort();
  ProcessSetExitHook(ThrowOnExit);
  CurrSector = static_cast<int16_t>(data[1] % (NumSectors + 1));
  EnterBaudOn = (data[0] >> 1) & 1;
  try {
    switch ((data[0] >> 2) & 3) {
      case 0:
        RunSetup(false, data + 2, size - 2);
        break;
      case 1:
        RunSetup(true, data + 2, size - 2);
        break;
      default:
        RunHelper(data + 2, size - 2);
        break;
    }
  } catch (const ExitCalled&) {
    abort();  // no key of the set ends the helper
  }
  ProcessSetExitHook(nullptr);
  CloseTestSession();
  return 0;
}
