#include "support/harness.h"

#include <cstring>
#include <memory>

#include "comm/async.h"
#include "comm/capture.h"
#include "comm/scrollback.h"
#include "comm/stream.h"
#include "core/mainloop.h"
#include "core/triggers.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/mouse.h"
#include "gui/terminal.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/mousedev.h"
#include "platform/process.h"

namespace {
HelperTest* current = nullptr;
// Nothing left to receive: the peer has said all and the receive ring is empty.
bool Exhausted() {
  const BufferDef& b = Async[Port];
  return current && current->line_pending() == 0 && b.Buffer_Head == b.Buffer_Tail;
}
}  // namespace

void ResetHelperState() {
  StateReset();
  SettingsReset(false);
  TerminalReset();
  MouseReset();
  TriggersReset();
  StreamReset();
  ScrollReset();
  CaptureReset();
}

void HelperTest::SetUp() {
  ConsoleOpenTest();
  ClockUseVirtual(true);
  ProcessUseTest(true);
  ProcessClearCalls();
  MouseDevReset();
  MouseDevSetPresent(true);
  ResetHelperState();
  ScrollLength = 4000;
  CommLength = 2000;
  ScrollAllocate();
  NumSectors = 1000;
  AllocateMemory();
  for (int s = 0; s <= NumSectors; s++) {
    strcpy(Sectors[s].PortType, "une");
    strcpy(Sectors[s].Notation, "   ");
    strcpy(Sectors[s].Percentage, "   ");
  }
  auto script = std::make_unique<ScriptLine>();
  line = script.get();
  AsyncAttachLine(Port, std::move(script));
  AsyncInitX(0);
  ASSERT_EQ(AsyncOpenX(Port, 2400, 'N', 8, 1, CommLength / 2, 0), 1);
  current = this;
  ConsoleSetExhaustedHook(Exhausted);
}

void HelperTest::TearDown() {
  ConsoleSetExhaustedHook(nullptr);
  current = nullptr;
  AsyncCloseX(Port);
  ScrollFree();
  FreeMemory();
  ClockUseVirtual(false);
}

void HelperTest::Keys(const std::string& keys) { ConsolePushKeys(keys); }

std::string HelperTest::Row(int y) { return ConsoleRowText(y); }

void HelperTest::RunLoop() {
  for (int idle = 0; idle < 3;) {
    bool busy = MainLoopPass();
    if (!busy && Exhausted() && ConsoleKeysQueued() == 0)
      idle++;
    else
      idle = 0;
  }
}
