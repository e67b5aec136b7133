// The data file's bytes: parsing into a DataImage and writing the universe back. No console,
// no globals: LoadData, SaveData1 and MergeData move images to and from the session.
//
// Layout (version 43): a text header of blank-separated fields (DataHeader, in file order),
// the marker 0xFF, 4 reserved bytes, 12 bytes of landmarks, 8 bytes of devices, one 45-byte
// record per sector 1..NumSectors, and NumSectors / 1000 * 20 + 20 note lines of 80 bytes.
// Versions 38 to 42 lack some parts (see the reader); older files are refused.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "db/state.h"

constexpr int DataVersion = 43;
constexpr int DataOldestVersion = 38;
constexpr size_t DataRecordBytes = 45;
constexpr size_t DataBlockBytes = 25;
// Larger than any file of 32767 sectors; a reader stops there.
constexpr size_t DataMaxBytes = 4 * 1024 * 1024;

struct DataHeader {
  int16_t Version;
  int16_t CurrSector;  // the sector the writer stored; the reader's FinishSector
  int32_t BBSTime, Sessions, Credits;
  int16_t SubExploredOn, SaveBbsOtherOn, NumSectors;
  int16_t CurrTurns, ScannerClass, RunDay, TurnBase, CurrTypes;
  uint16_t MinQuantity;
  int16_t ShipClass, CurrTime;
  char CurrProduct[10];
  int16_t CurrHolds, ProbeOn, TransWarpOn, HoloScanOn, DensityScanOn;
  int16_t LastProbedSector, CrtSpeed;
  int16_t DeployNumbFighters, DeployType, DeployMode, BottomPanelShowing;
  int32_t Fighters;
  int16_t Mines, Disruptors, Shields, Eprobes;
  int32_t Experience, Disposition, CurrEnergy;
  int16_t IssueCommands, HaltTurn, HaltCycle, GHopsOn;
  int16_t ExploreScanningOn, DeployFighters, TradeAlongOn, DensityThreshold;
  int16_t EHoloStopOn, GHoloScanOn, AttackFighters;
  int16_t LaneList[6];
  uint8_t Devices[MaxDevices];
};

// Sectors as stored: index 0 unused, Flag and Counter 0, Notation and Percentage three
// characters and a zero, everything else as the bytes say (no flag derived, no text mapped).
struct DataImage {
  DataHeader h{};
  std::vector<SECTORS> sectors;
  std::vector<SECTORA> sectora;
  std::vector<char> notes;  // NoteLines(NumSectors) lines of 81: 80 bytes and a zero
  size_t records_at = 0;    // where the records start in the file
};

enum class DataFault { None, NotZvh, Newer, Older, Damaged, BadWarp };

struct DataError {
  DataFault fault = DataFault::None;
  int version = 0;
  int warp = 0, sector = 0;  // BadWarp
  std::string what;          // Damaged: what is wrong, as a phrase
};

enum class DataStop { Header, All };

// Parses a data file. With check_warps, a warp outside -NumSectors..NumSectors is a BadWarp at
// the first sector holding one; without, warps are returned as stored. With DataStop::Header
// only the header and binary block are read (image->sectors stays empty).
bool DataParse(const uint8_t* data, size_t len, DataImage* image, DataError* err,
               DataStop stop = DataStop::All, bool check_warps = true);

// The records and the notes of a file whose header DataParse has read (at: its records_at),
// into arrays of h.NumSectors + 1 zeroed records and NoteLines(h.NumSectors) lines of 81
// characters each: sector 0 and the lines' last characters are left as they are. On a failure
// the arrays hold the records read so far.
bool DataParseRecords(const uint8_t* data, size_t len, const DataHeader& h, size_t at,
                      SECTORS* sectors, SECTORA* sectora, char* notes, DataError* err,
                      bool check_warps = true);

inline int NoteLines(int sectors) {
  return sectors / 1000 * 20 + 20;
}

// The file's bytes in the current version. h.Version is not used; sectors 1..h.NumSectors of
// the arrays and NoteLines(h.NumSectors) lines of 81 characters at notes are written.
void DataSerialise(const DataHeader& h, const SECTORS* sectors, const SECTORA* sectora,
                   const char* notes, std::string* out);
