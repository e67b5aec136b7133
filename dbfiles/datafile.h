// The per-BBS data file: choosing it at start-up, loading, saving, and the empty universe.
// PathName names the file in use ("./" and the configuration's entry).
#pragma once

#include "dbfiles/dataformat.h"

constexpr int MajorRel = 1;
constexpr int MinorRel = 2;

// Chooses the data file (FileNumIn, else the menu), loads or creates it, sets Baud and opens
// the capture file. ArgList is the program's own path, for the hand-over to the setup program.
void GetBbsData(int FileNumIn, const char* ArgList);
// 1 when the file at PathName was read, 0 when it does not exist. Any other problem ends the
// program after a message and a key (code 3 for a bad warp, else 1).
int LoadData();
// Announces and writes the file; 1 also when the save is skipped because SpaceOn is set.
int SaveData();
// Writes the file; 0 (after a message in colour) when it could not be written.
int SaveData1();
// An empty universe of 2000 sectors.
void ZeroData();

// The header the writer stores for the session as it is now.
void DataHeaderFromSession(DataHeader* h);
// Entry k (0-based) of the configuration's list is in use.
bool DataFileUsed(int k);
// "./" and entry k's name without the blanks that pad it.
void DataFilePath(int k, char* path, size_t size);
