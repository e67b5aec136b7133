// The configuration file's bytes: parsing into a CfgImage and writing one back. No console, no
// globals: the reader in zvcomm1 moves an image to and from the settings.
//
// Layout (version 19): ten numbers, then the groups that later versions added, each written
// as " %d"-style text; 30 file names of exactly 12 characters; 30 baud rates as "%5u "; the
// marker 0xFF; 20 note lines of 80 bytes. Older versions lack some groups (CfgGroupVersion);
// the fields of a missing group keep the values the image held before parsing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "db/state.h"

constexpr int CfgVersion = 19;
constexpr int CfgNoteLines = 20;
constexpr int CfgNameWidth = 12;
constexpr size_t CfgMaxBytes = 64 * 1024;  // far beyond any real file; the reader stops there

struct CfgImage {
  int16_t Version;
  int16_t AnsiOn, InstructionsOn, AutoSaveOn, Port, CrossDisplayOn;
  int32_t CFGTime;
  int16_t EnterBaudOn, Irq, BugleNumber;
  int16_t BugleOn, CaptureOn, ClickOn, AdvancedOn;
  uint16_t ScrollLength, CommLength;
  int16_t SaveCfgOtherOn;
  char SlashChar;
  char FileNames[MaxDataFiles][CfgNameWidth + 1];
  uint16_t BaudRates[MaxDataFiles];
  char Notes[CfgNoteLines][80];
};

enum class CfgFault { None, Newer, Damaged };

struct CfgError {
  CfgFault fault = CfgFault::None;
  int version = 0;
  std::string what;  // for Damaged: what is wrong, as a phrase ("the number for Port is missing")
};

// Parses the bytes of a configuration file over *image, which holds the values to keep for
// groups the file's version lacks. On failure image is partly updated and err says why.
bool CfgParse(const uint8_t* data, size_t len, CfgImage* image, CfgError* err);

// The file's bytes for image, in the current version (image->Version is not used).
std::string CfgSerialise(const CfgImage& image);
