// The handlers' links to the layers above, and the small calls that go through them.
#include "gui/links.h"

void (*GuiSendString)(const char*) = nullptr;
void (*GuiSendByte)(char) = nullptr;
int (*GuiWaitFor)(const char*) = nullptr;
int (*GuiLookFor)(const char*, const char*) = nullptr;
int (*GuiLookForMany)(int, const char (*)[20]) = nullptr;
void (*GuiSayRefusal)() = nullptr;
void (*GuiCmdsSwitch)() = nullptr;
void (*GuiSilentInfo)() = nullptr;
void (*GuiClearLost)() = nullptr;

void GuiLinksReset() {
  GuiSendString = nullptr;
  GuiSendByte = nullptr;
  GuiWaitFor = nullptr;
  GuiLookFor = nullptr;
  GuiLookForMany = nullptr;
  GuiSayRefusal = nullptr;
  GuiCmdsSwitch = nullptr;
  GuiSilentInfo = nullptr;
  GuiClearLost = nullptr;
}
