// Screen handlers that read nothing yet: their triggers fire, the screens are not parsed.
#include "screens/screens.h"

void MoveFcn() {}
void OutpostFcn() {}
void SectorsFcn() {}
void OutpostTradeFcn(int) {}
void InfoFcn() {}
void CommandFcn() {}
void GameStatusFcn() {}
void TildeFcn() {}
void DeployedFcn() {}
void AutoFcn() {}
void AvoidedFcn() {}
