// Handlers of the game's screens, called when a trigger completes; they read the rest of the
// screen themselves. Characters they consume are never offered to the trigger matcher.
#pragma once

void MoveFcn();
void OutpostFcn();
void SectorsFcn();
int OutpostTradeFcn(int Sector);  // 0 when the player gave up the report (ESC)
void InfoFcn();
void CommandFcn();
void GameStatusFcn();
void TildeFcn();
void DeployedFcn();
void AutoFcn();
void AvoidedFcn();
void PrintSector(int Sector);

// What the holds carry: the product word after "Units of", and its index in Product.
void GetCurrProduct();
void SetProductIndex();
