// A helper session on the test backends.
#include "support/session.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "comm/async.h"
#include "comm/capture.h"
#include "comm/scrollback.h"
#include "comm/stream.h"
#include "core/mainloop.h"
#include "core/mapframe.h"
#include "core/triggers.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/mouse.h"
#include "gui/terminal.h"
#include "map/map.h"
#include "menus/menus.h"
#include "nav/nav.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/mousedev.h"
#include "platform/process.h"
#include "platform/waitinput.h"
#include "platform/window.h"
#include "screens/hooks.h"
#include "script/script.h"

namespace {
// OpenTestSession resets the helper, sizes and allocates its buffers, and attaches a ScriptLine,
// which the port then owns; this plain pointer refers to it until CloseTestSession. RunSession
// repeats main-loop passes until SessionExhausted holds and no key is queued. The same check is
// the console's exhausted hook.
ScriptLine* peer = nullptr;
}

void ResetHelperState() {
  StateReset();
  SettingsReset(false);
  TerminalReset();
  MouseReset();
  TriggersReset();
  StreamReset();
  ScrollReset();
  CaptureReset();
  MenusReset();
  NavReset();
  SetInfoButtonHook = nullptr;  // the GUI's links it goes through are gone with TerminalReset
  MapReset();
  MapFrameReset();
  SectorViewHook = nullptr;
  WindowSetOnGone(nullptr);
  ScriptReset();
}

bool SessionExhausted() {
  // Equal head and tail mean an empty ring. With no peer the answer is false.
  const BufferDef& b = Async[Port];
  return b.Buffer_Head == b.Buffer_Tail && peer && peer->Pending() == 0;
}

ScriptLine* OpenTestSession(int sectors, unsigned comm_length) {
  ConsoleOpenTest();
  ClockUseVirtual(true);
  ProcessUseTest(true);
  ProcessClearCalls();
  MouseDevReset();
  MouseDevSetPresent(true);
  ResetHelperState();
  // Set after the reset, which would put the start values back, and before the allocations below.
  ScrollLength = 4000;
  CommLength = static_cast<uint16_t>(comm_length);
  ScrollAllocate();
  NumSectors = static_cast<int16_t>(sectors);
  AllocateMemory();
  // Includes NumSectors itself: 1000 sectors fill entries 0 to 1000.
  for (int s = 0; s <= NumSectors; s++) {
    strcpy(Sectors[s].PortType, "une");
    strcpy(Sectors[s].Notation, "   ");
    strcpy(Sectors[s].Percentage, "   ");
  }
  WaitReset();
  AsyncInitX(0);
  auto script = std::make_unique<ScriptLine>();
  // Taken before the move below, which leaves script null.
  peer = script.get();
  AsyncAttachLine(Port, std::move(script));
  if (!AsyncOpenX(Port, 2400, 'N', 8, 1, CommLength / 2, 0)) return nullptr;
  ConsoleSetExhaustedHook(SessionExhausted);
  // A test whose helper ends the process would otherwise pass with exit code 0, unchecked.
  ProcessSetExitHook([](int code) {
    fprintf(stderr, "the helper ended the test's process (exit code %d)\n", code);
    // _exit skips the exit handlers, and a nonzero code makes the run count as failed.
    _exit(99);
  });
  return peer;
}

void AllowExit() { ProcessSetExitHook(nullptr); }

void CloseTestSession() {
  ProcessSetExitHook(nullptr);
  ConsoleSetExhaustedHook(nullptr);
  AsyncCloseX(Port);
  // Cleared so that SessionExhausted does not look at a closed line.
  peer = nullptr;
  ScrollFree();
  FreeMemory();
  ClockUseVirtual(false);
}

void RunSession() {
  // Stop before a pass would only meet the dry peer's ESC.
  while (!(SessionExhausted() && ConsoleKeysQueued() == 0)) MainLoopPass();
}
