// The stop prompt shown between the steps of an automation routine.
#include "comm/ansi.h"
#include "comm/refusal.h"
#include "db/state.h"
#include "gui/mouse.h"
#include "gui/terminal.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/waitinput.h"

int EscMsg(int Delay, const char* InText) {
  if (RefusedOn) return 1;  // the game has said no: the routine ends without the offer
  if (SpaceOn || ButtonClick()) {
    SpaceOn = 2;
    return 2;
  }
  Puts("");
  AnsiPrint("0;1;37m");
  Printf("Press SPACE BAR now to ");
  Printf(InText);
  AnsiPrint("0m");
  int64_t end = ClockMs() + Delay;
  while (ClockMs() < end) {
    int64_t step_end = ClockMs() + 100;
    while (ClockMs() < step_end) {
      if (ButtonClick()) return 1;
      while (kbhit()) {
        int k = getch();
        if (k == 0) {
          getch();
          continue;
        }
        if (k == ' ') {
          SpaceOn = 1;
          return 1;
        }
        if (k == 27) return 1;
      }
      int64_t left = step_end - ClockMs();
      if (left > 0) WaitInput(static_cast<int>(left < 20 ? left : 20));
    }
  }
  return 0;
}
