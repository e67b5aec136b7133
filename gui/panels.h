// The GUI's panels and buttons as the rest of the program calls them: the widget tables, the
// index of every widget a handler reaches by name, the digit pad and the click dispatch.
#pragma once
#include <cstdint>

struct BUTTON;
struct PANEL;
struct GAUGE;
struct READOUT;

constexpr int MaxButtons = 50, MaxPanels = 10, MaxGauges = 3, MaxReadouts = 30;
extern BUTTON* Buttons[MaxButtons];
extern PANEL* Panels[MaxPanels];
extern GAUGE* Gauges[MaxGauges];
extern READOUT* Readouts[MaxReadouts];
extern int16_t NumButtons, NumPanels;

// Runs walked by index stay contiguous: EquipmentB..HoldsB, MoveB..DeployB, StepB..MoveQuitB,
// MinesB..DeployQuitB, DynamicB..ScanQuitB, ZVComputerB..ZVHMiscCmdsB.
extern int16_t EquipmentB, DevicesB, HoldsB, SectorB, DigitsB, EnterB, MapB, PairsB, TradeB, GotoB,
    ExploreB, AttackB, ClearB, MoveB, ScanB, DeployB, StepB, ExpressB, JumpB, AvoidB, MoveScanB,
    MoveQuitB, MinesB, FightersB, DisruptorsB, EprobesB, GenesisB, DeployQuitB, DynamicB, EnhancedB,
    MriB, PlanetB, ScanQuitB, ZVComputerB, ZVHScriptB, ZVHMiscCmdsB, BottomB, ExtendB, SectorsB,
    LevelsB, ResizeB, NumbersB, SpeedB, InfoB;
extern int16_t MiddleP, BottomP, DigitsP, MoveP;
extern int16_t TimeR, TurnsR, EnergyR, SectorR, ShieldsR, FightersR, ExperienceR, DispositionR,
    CreditsR, MinesR, DisruptorR, EprobesR, ScannerClassR, HyperR, EmptyR, FullR, ProductR, DigitsR,
    EquipmentR, HoldsR, DevicesR, OtherR;

extern int16_t Digits[4];    // thousands, hundreds, tens, units
extern int16_t DigitsValue;  // the number the digit pad shows
extern int16_t ButtonSide;   // of the last hit: 1 left half, 2 right half

// Routines of the layers above that the panels show: the product carried, the count of lost
// received characters, and the sector map. Core sets them at start-up; a null one is skipped
// (no product known, nothing lost, no map).
extern void (*GuiSetProductIndex)();
extern int (*GuiLostCount)();
extern void (*GuiGraphicsMap)(int Sector, int Mode);

void InitGui();  // creates every widget; draws nothing
void RefreshGui();
void RefreshReadouts();
void RefreshGauges();
void AutoPilotFcn();
int ButtonFind(int x, int y);  // every button under (x, y) runs; 1 if any did
void SoundSelected();
void DisplayDigitsValue(int Value);
void ButtonsOff();
