// Typing to the game: "!" is Enter, a blank pauses 100 ms, "~" pauses 500 ms; every key is
// preceded by 15 ms so that the BBS keeps up. The screen is drawn before each pause, so that
// what the helper has just written is not left unseen while it waits.
#include "comm/async.h"
#include "comm/refusal.h"
#include "comm/stream.h"
#include "db/settings.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace {
void Pause(unsigned ms) {
  ConsoleFlush();
  delay(ms);
}
}  // namespace

// After a refusal nothing more is typed: the routine ends where the game left it.
void SendString(const char* String) {
  if (RefusedOn) return;
  RefusalArm(String);
  for (const char* p = String; *p; p++) {
    Pause(15);
    switch (*p) {
      case ' ':
        Pause(100);
        break;
      case '~':
        Pause(500);
        break;
      case '!':
        Async_Send(Port, 13);
        break;
      default:
        Async_Send(Port, *p);
    }
  }
}

void SendStringFast(const char* String) {
  if (RefusedOn) return;
  RefusalArm(String);
  for (const char* p = String; *p; p++) Async_Send(Port, *p);
}
