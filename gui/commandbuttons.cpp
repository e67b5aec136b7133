// The command column: port and land hand the screen to the game's full-screen answers; pairs,
// trade, go to, explore and attack run the slash commands with the pad's number. Trade, go to
// and explore stay lit after their command has started; the command prompt turns them off.
#include <cstring>

#include "gui/handlers.h"
#include "gui/handlers_internal.h"
#include "gui/mouse.h"
#include "gui/terminal.h"

namespace {

void GameScreen(BUTTON* b, const char* key) {
  if (!ICmdSent) return;
  SoundSelected();
  b->ShowOn();
  TextMode();
  HandlerSend(key);
}

}  // namespace

void PortButton(BUTTON* b) {
  GameScreen(b, "P");
}
void LandButton(BUTTON* b) {
  GameScreen(b, "L");
}

void PairsButton(BUTTON* b) {
  SoundSelected();
  b->ShowOn();
  CmdsType = 0;  // the specialised-pairs prompt opens in the strip
  InputSector = PadOrCurrent();
  // The pointer waits over the prompt's choices, then below them.
  mMove(CrtRight - 280, CrtTop + 8);
  HandlerCommand('X');
  mMove(CrtRight - 280, CrtTop + 104);
  b->ShowOff();
}

void TradeButton(BUTTON* b) {
  if (!ICmdSent) return;
  InputSector = PadOrCurrent();
  SoundSelected();
  b->ShowOn();
  HandlerCommand('t');
}

void GotoButton(BUTTON* b) {
  if (!ICmdSent || !PadValid()) return;
  InputSector = DigitsValue;
  SoundSelected();
  b->ShowOn();
  HandlerCommand('g');
}

void ExploreButton(BUTTON* b) {
  if (!ICmdSent) return;
  InputSector = DigitsValue >= 1 && DigitsValue <= 7 ? DigitsValue : 7;
  SoundSelected();
  b->ShowOn();
  // No number text: a pad showing 0 is not the command's reset form.
  std::memset(InputLine, 0, sizeof InputLine);
  HandlerCommand('e');
}

void AttackButton(BUTTON* b) {
  if (!ICmdSent) return;
  SoundSelected();
  b->ShowOn();
  std::memset(InputLine, 0, sizeof InputLine);
  HandlerCommand('A');
  b->ShowOff();
}
