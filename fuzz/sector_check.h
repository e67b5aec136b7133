// The stream fuzz targets' differential check: a screen naming sector k changes no sector but k.
// The sector line's number is read a second time, in 64 bits, from the receive ring before its
// handler takes it; the universe is compared before and after the sector line and its warp
// list. A reader that wraps a number into another sector (65541 into 5) shows as a change
// elsewhere. Only plain forms are judged: blanks and colour sequences, an optional sign, at most
// nine digits and a blank or line end after them; anything else leaves k unknown.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "comm/async.h"
#include "comm/stream.h"
#include "core/triggers.h"
#include "db/settings.h"
#include "db/state.h"

namespace sectorcheck {

constexpr int64_t kUnknown = -1;

struct Universe {
  std::vector<SECTORS> sectors;
  std::vector<SECTORA> sectora;
};

inline Universe Take() {
  return {std::vector<SECTORS>(Sectors, Sectors + NumSectors + 1),
          std::vector<SECTORA>(Sectora, Sectora + NumSectors + 1)};
}

// Every sector but k (kUnknown: every sector may change) is as it was.
inline void ChangedOnly(const Universe& before, int64_t k, const char* where) {
  if (k == kUnknown) return;
  for (int s = 1; s <= NumSectors; s++) {
    if (s == k) continue;
    if (memcmp(&before.sectors[s], &Sectors[s], sizeof(SECTORS)) != 0 ||
        memcmp(&before.sectora[s], &Sectora[s], sizeof(SECTORA)) != 0) {
      fprintf(stderr, "sector check: %s naming sector %lld changed sector %d\n", where,
              static_cast<long long>(k), s);
      abort();
    }
  }
}

inline TriggerAction move_fcn = nullptr, sectors_fcn = nullptr;
inline int64_t named = kUnknown;  // the sector the last sector line named
inline int16_t moved_to = 0;      // CurrSector right after that line

// The bytes waiting in the receive ring, oldest first, as the reader will take them; stops at
// an entry with an error status or the overflow marker.
inline std::vector<uint8_t> Waiting() {
  std::vector<uint8_t> out;
  const BufferDef& a = Async[Port];
  if (!a.Open_Flag || !a.BufferStart) return out;
  for (const uint16_t* p = a.Buffer_Tail; p != a.Buffer_Head;
       p = p + 1 == a.Buffer_Max ? a.BufferStart : p + 1) {
    if (*p == 0xFFFF || (*p >> 8) & 0x1E) break;
    out.push_back(static_cast<uint8_t>(*p));
  }
  return out;
}

// The number the sector line's reader is about to take, or kUnknown. A negative number names
// no sector (0). ANSI colour sequences never reach the reader, so they are passed over.
inline int64_t NamedAhead() {
  const std::vector<uint8_t> b = Waiting();
  size_t at = 0;
  for (;;) {
    while (at < b.size() && b[at] == ' ') at++;
    if (at + 1 < b.size() && b[at] == 27 && b[at + 1] == '[') {
      for (at += 2; at < b.size() && (b[at] < 'A' || b[at] == '['); at++)
        if (b[at] == '\r' || b[at] == '\n') return kUnknown;
      if (at++ >= b.size()) return kUnknown;
      continue;
    }
    break;
  }
  const bool negative = at < b.size() && b[at] == '-';
  if (negative) at++;
  int64_t value = 0;
  int digits = 0;
  for (; at < b.size() && b[at] >= '0' && b[at] <= '9'; at++, digits++)
    if (digits < 10) value = value * 10 + (b[at] - '0');
  // A plain end: not a pause, a backspace or more digits than the reader keeps.
  if (digits == 0 || digits > 9 || at >= b.size() ||
      (b[at] != ' ' && b[at] != '\r' && b[at] != '\n'))
    return kUnknown;
  return negative ? 0 : value;
}

inline void CheckedMove() {
  const int16_t was = CurrSector;
  const Universe before = Take();
  named = NamedAhead();
  try {
    move_fcn();
  } catch (...) {  // the fatal end of a sector beyond the universe
    ChangedOnly(before, named, "the sector line");
    throw;
  }
  ChangedOnly(before, named, "the sector line");
  if (named != kUnknown && named > NumSectors && CurrSector != was && CurrSector != 0) {
    fprintf(stderr, "sector check: sector line %lld became sector %d\n",
            static_cast<long long>(named), CurrSector);
    abort();
  }
  moved_to = CurrSector;
}

// The warp list belongs to the sector line before it unless something else moved the ship.
inline void CheckedSectors() {
  const int64_t k = CurrSector == moved_to ? named : kUnknown;
  const Universe before = Take();
  sectors_fcn();
  ChangedOnly(before, k, "the warp list");
}

inline int move_at = -1, sectors_at = -1;

// Puts the checks in place of the two handlers, for one input; Remove gives them back.
inline void Install() {
  named = kUnknown;
  moved_to = 0;
  for (int t = 0; t < MaxScan && ScanString[t][0]; t++) {
    if (strcmp(ScanString[t], "Sector   :") == 0) move_at = t;
    if (strcmp(ScanString[t], "Sector(s) :") == 0) sectors_at = t;
  }
  if (move_at < 0 || sectors_at < 0) abort();
  move_fcn = TriggerSwapAction(move_at, CheckedMove);
  sectors_fcn = TriggerSwapAction(sectors_at, CheckedSectors);
}

inline void Remove() {
  TriggerSwapAction(move_at, move_fcn);
  TriggerSwapAction(sectors_at, sectors_fcn);
}

}  // namespace sectorcheck
