// Waiting for a key or a click; the click is polled first, as the main loop does.
#include "menus/keywait.h"

#include "gui/mouse.h"
#include "platform/console.h"
#include "platform/waitinput.h"

bool WaitKeyOrClick() {
  for (;;) {
    if (ButtonClick()) return false;
    if (kbhit()) return true;
    WaitInput(20);
  }
}
