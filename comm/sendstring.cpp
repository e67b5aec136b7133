// Typing to the game: "!" is Enter, a blank pauses 100 ms, "~" pauses 500 ms; every key is
// preceded by 15 ms so that the BBS keeps up.
#include "comm/async.h"
#include "comm/stream.h"
#include "db/settings.h"
#include "platform/clock.h"

void SendString(const char* String) {
  for (const char* p = String; *p; p++) {
    delay(15);
    switch (*p) {
      case ' ':
        delay(100);
        break;
      case '~':
        delay(500);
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
  for (const char* p = String; *p; p++) Async_Send(Port, *p);
}
