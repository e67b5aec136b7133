// The fixed vocabulary: products, port classes and their colours, ship classes, and the words
// of the game's screens that the look-for primitive searches for.
#include "db/state.h"

// Lookup tables that stay constant, apart from Product, whose Quantity is working data that
// StateReset clears. Several tables are parallel and share one index: PortClass with its two
// colour tables, ShipNames with ShipTurns and ShipEnergy, Product with TypeLetter. A row added,
// removed or moved in one must be matched in the others.
PRODUCT Product[MaxTypes] = {
    {"Mineral Ore", "Min", "O", "M", 0}, {"Farming Prd", "Frm", "F", "F", 0},
    {"Industrials", "Ind", "I", "I", 0}, {"Firearms", "Arm", "A", "A", 0},
    {"Spice", "Spc", "S", "S", 0},       {"Other", "Oth", "X", "X", 0},
};

// Indexes 11 and 12 hold the same text but different colours, so a search by text that stops at
// the first match yields 11.
const char PortClass[20][4] = {"000", "BBS", "BSB", "SBB", "SSB", "SBS", "BSS",
                               "SSS", "BBB", "C09", "C10", "C11", "C11", "C12",
                               "emt", "une", "mer", "bus", "avo", ""};
const char* const PortColor[20] = {"1;32m", "1;33m", "1;33m", "1;33m", "1;33m", "1;33m", "1;33m",
                                   "1;33m", "1;33m", "1;34m", "1;32m", "1;32m", "0;32m", "1;32m",
                                   "1;35m", "1;31m", "0;33m", "1;31m", "0;37m", ""};
// The colours of PortColor as palette numbers, bright ones 8 higher: 0;33m at index 16 is 6, 1;33m
// at index 1 is 14.
const int GPortColor[20] = {10, 14, 14, 14, 14, 14, 14, 14, 14, 9,
                            10, 10, 2,  10, 13, 12, 6,  12, 7,  0};

// The row number is the ship class that the data file stores, limited there to 0 to 25; moving a
// row would change the ship that existing files mean.
const char ShipNames[26][20] = {
    "Shuttle",          "Explorer",           "Trade Master",       "MerchantLiner",
    "Transport",        "Freightliner",       "Scout",              "Frigate",
    "Destroyer",        "Cruiser",            "BattleShip",         "Dreadnought",
    "SuperDread",       "Fed StarShip Mk2",   "BattleStar",         "Altairan Frigate",
    "Altairan Transport", "Altairan Cruiser", "Rigelian Cruiser",   "Rigelian Transport",
    "Gorn Gunship",     "Gorn Cargo",         "Krellan Trooper",    "Krellan Destroyer",
    "Krellan Battleship", "Tonage"};
const int16_t ShipTurns[26] = {100, 300, 200, 150, 100, 80,  200, 170, 135, 135, 120, 100, 100,
                               100, 40,  165, 120, 130, 140, 140, 190, 180, 90,  150, 110, 1};
const int32_t ShipEnergy[26] = {500,   5000,  10000, 15000, 12000,  15000, 10000, 12000, 15000,
                                20000, 30000, 50000, 60000, 80000,  100000, 14000, 18000, 22000,
                                20000, 15000, 10000, 10000, 15000, 18000, 30000, 1};

const char ProductList[8][20] = {"Mineral Ore", "Farming Prd", "Industrials", "Firearms",
                                 "Spice",       "Other",       "NO Trading",  ""};
// Not in Product's order: "Empty:" takes index 3, so "Arm" is 4 here but 3 in Product, and an
// index needs translating between the two.
const char HoldsList[9][20] = {"Min", "Frm", "Ind", "Empty:", "Arm", "Spc", "Col", "Fig", ""};
const char DevicesList[10][20] = {"Atmos", "Cloak",    "Hull", "Genesis", "Ion",
                                  "Aux.",  "Salvage", "SubSpace", "***", ""};
const char DevicesNames[8][14] = {"Atm Processor", "Cloaking Dev",  "Hull Breach", "Genesis Dev",
                                  "Ion Cannon",    "Aux Reactor",   "Salvage Scoop",
                                  "Subsp Shocker"};
const char HowManyList[6][20] = {"wish to Sell", "to leave", "wish to Buy", "to take", "to swipe",
                                 ""};
const char DensityList[8][20] = {"Encounter", "(?=",    "Sector:", "Outpost",
                                 "Planet",    "Vessel", "Anomaly", ""};
const char AnsiMenu[7][6] = {"1;31m", "1;32m", "1;33m", "1;35m", "1;34m", "1;36m", "1;37m"};
// Positions 1 and 2 equal the values of ThousandSw and MillionSw.
const char FighterScale[4] = " TM";
const char TypeLetter[7] = "MFIASX";
const int TypeColors[6] = {10, 14, 13, 9, 11, 12};
