// The lights that go off when the game's command prompt returns (or the slash command line
// opens): one of the long-running commands once its automation has ended, every lit owner
// with its sub-buttons, and the info button once its silent refresh is over.
#include <initializer_list>

#include "gui/handlers.h"
#include "gui/handlers_internal.h"
#include "gui/mouse.h"
#include "gui/panel.h"

void ButtonsOff() {
  if (!Buttons[GotoB]) return;  // no panels built
  if (!AutoGotoOn && Lit(GotoB))
    Buttons[GotoB]->ShowOff();
  else if (!AutoExploreOn && Lit(ExploreB))
    Buttons[ExploreB]->ShowOff();
  else if (Lit(TradeB))
    Buttons[TradeB]->ShowOff();
  for (int16_t owner : {MoveB, ScanB, DeployB}) {
    if (!Lit(owner)) continue;
    Buttons[owner]->ShowOff();
    mHide();
    Panels[MoveP]->Show();
    mShow();
  }
  if (SilentIOn != 2 && Lit(InfoB)) Buttons[InfoB]->ShowOff();
}
