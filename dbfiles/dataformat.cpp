// Parser and writer of the data file. The header is one table of fields in file order (each
// written followed by a blank), walked by both directions; the binary parts follow their
// fixed layout. The reader differs by version in: header group 10 (from 42), the landmarks (8
// bytes before 40), the devices (from 43), the port text (3 characters before 39) and the
// quantities (3 before 41).
#include "dbfiles/dataformat.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "dbfiles/fieldvalue.h"
#include "dbfiles/textscan.h"

namespace {

// Turns the bytes of a data file into a DataImage and a session's records back into bytes.
// DataParse reads strictly forward through one TextScan: signature, version, header fields, binary
// block, sector records, notes. Later steps depend on earlier ones, since the version decides
// which fields and widths to expect and NumSectors decides how many records and note lines follow.
// A helper that fails fills err and returns false, which ends the parse at once. DataSerialise
// writes the newest layout only, so a change to it needs a matching, version-dependent change in
// the readers.
constexpr uint8_t kMarker = 0xFF;
constexpr size_t kNone = static_cast<size_t>(-1);
constexpr int32_t S16 = -32768, E16 = 32767;

// One row drives both directions, so the order of the rows is the file format. The limits apply to
// numeric fields that have an offset; 's' and 'c' rows ignore them.
struct DataField {
  int16_t since;  // first version whose files hold the field
  char conv;      // 'd' int16, 'u' uint16, 'l' int32, 's' word, 'c' character
  size_t offset;  // into DataHeader, or kNone for a reserved field
  int32_t reserved;
  const char* name;
  int32_t min, max;
};

// conv must match the member's real type, because Store and Fetch work on the raw address: 'l' on
// an int16_t member would touch the bytes behind it.
#define FIELD(conv, field, min, max) \
  { 0, conv, offsetof(DataHeader, field), 0, #field, min, max }
#define FIELD16(field) FIELD('d', field, S16, E16)
#define FIELD32(field) FIELD('l', field, INT32_MIN, INT32_MAX)
#define RESERVED(conv, value) \
  { 0, conv, kNone, value, "a reserved field", INT32_MIN, INT32_MAX }

// Sector numbers are checked against NumSectors once it is known (CheckSectors).
const DataField kFields[] = {
    // group 1 (after the signature and the version)
    FIELD('d', CurrSector, 0, E16),
    RESERVED('d', 0),
    FIELD32(BBSTime),
    FIELD32(Sessions),
    FIELD32(Credits),
    // group 2
    FIELD16(SubExploredOn),
    FIELD16(SaveBbsOtherOn),
    RESERVED('d', 0),
    RESERVED('l', 0),
    FIELD('d', NumSectors, 1, E16),
    // group 3
    FIELD16(CurrTurns),
    FIELD16(ScannerClass),
    FIELD16(RunDay),
    FIELD16(TurnBase),
    RESERVED('d', 0),
    FIELD('d', CurrTypes, 0, MaxTypes),
    FIELD('u', MinQuantity, 0, 65535),
    // group 4
    FIELD('d', ShipClass, 0, 25),
    FIELD16(CurrTime),
    {0, 's', offsetof(DataHeader, CurrProduct), 0, "CurrProduct", 0, 0},
    FIELD16(CurrHolds),
    FIELD16(ProbeOn),
    FIELD16(TransWarpOn),
    FIELD16(HoloScanOn),
    FIELD16(DensityScanOn),
    // group 5
    FIELD('d', LastProbedSector, 0, E16),
    FIELD16(CrtSpeed),
    // group 6
    FIELD16(DeployNumbFighters),
    FIELD16(DeployType),
    FIELD('d', DeployMode, 0, 8),
    FIELD16(BottomPanelShowing),
    // group 7
    FIELD32(Fighters),
    FIELD16(Mines),
    FIELD16(Disruptors),
    FIELD16(Shields),
    // group 8
    RESERVED('c', '0'),
    FIELD16(Eprobes),
    // group 9
    FIELD32(Experience),
    FIELD32(Disposition),
    // group 10
    {42, 'l', offsetof(DataHeader, CurrEnergy), 0, "CurrEnergy", INT32_MIN, INT32_MAX},
    {42, 'l', kNone, 0, "a reserved field", INT32_MIN, INT32_MAX},
    {42, 'l', kNone, 0, "a reserved field", INT32_MIN, INT32_MAX},
    // group 11
    RESERVED('d', 0),
    FIELD16(IssueCommands),
    // group 12
    RESERVED('d', 0),
    RESERVED('d', 0),
    FIELD16(HaltTurn),
    FIELD16(HaltCycle),
    FIELD16(GHopsOn),
    // group 13
    RESERVED('d', 0),
    FIELD16(ExploreScanningOn),
    FIELD16(DeployFighters),
    FIELD16(TradeAlongOn),
    FIELD16(DensityThreshold),
    // group 14
    FIELD16(EHoloStopOn),
    FIELD16(GHoloScanOn),
    RESERVED('d', 0),
    RESERVED('d', 0),
    FIELD16(AttackFighters),
};

#undef FIELD
#undef FIELD16
#undef FIELD32
#undef RESERVED

// Has no test for kNone, so a reserved field must be turned away before this call, as ReadField
// does.
void Store(DataHeader* h, const DataField& f, int64_t v) {
  StoreValue(reinterpret_cast<char*>(h) + f.offset, f.conv, v);
}

int64_t Fetch(const DataHeader& h, const DataField& f) {
  if (f.offset == kNone) return f.reserved;
  return FetchValue(reinterpret_cast<const char*>(&h) + f.offset, f.conv);
}

bool Fail(DataError* err, const std::string& what) {
  err->fault = DataFault::Damaged;
  err->what = what;
  return false;
}

bool ReadField(TextScan* in, const DataField& f, DataHeader* h, DataError* err) {
  if (f.conv == 's') {
    in->SkipSpace();
    size_t start = in->pos;
    char* out = reinterpret_cast<char*>(h) + f.offset;
    // The size is that of CurrProduct, whichever 's' field is read; a second word field in the
    // table would need a size of its own.
    if (in->Word(out, sizeof h->CurrProduct)) return true;
    if (in->pos == start && in->AtEnd())
      return Fail(err, std::string("the header field ") + f.name + " is missing");
    return Fail(err, std::string(f.name) + " is longer than 9 characters");
  }
  // The character is consumed to keep the position right, then dropped; no value is refused.
  if (f.conv == 'c') {
    char c;
    if (!in->Char(&c)) return Fail(err, "the header ends early");
    return true;
  }
  int64_t v;
  if (!in->Number(&v)) return Fail(err, std::string("the header field ") + f.name + " is missing");
  // A reserved number must still be present and readable, but its value is neither checked nor
  // kept.
  if (f.offset == kNone) return true;
  // Testing the 64-bit value before Store keeps the narrowing exact: 40000 for a 'd' field is
  // refused here instead of wrapping to -25536.
  if (v < f.min || v > f.max) {
    return Fail(err, std::string(f.name) + " " + std::to_string(v) + " is outside " +
                         std::to_string(f.min) + " to " + std::to_string(f.max));
  }
  Store(h, f, v);
  return true;
}

bool SectorInRange(DataError* err, const char* name, int value, int sectors) {
  if (value >= 0 && value <= sectors) return true;
  return Fail(err, std::string(name) + " " + std::to_string(value) + " is beyond the universe of " +
                       std::to_string(sectors) + " sectors");
}

// Runs after the whole header and the block, because CurrSector comes before NumSectors in the
// file and the landmarks come after it. Zero passes for all of them.
bool CheckSectors(const DataHeader& h, DataError* err) {
  if (!SectorInRange(err, "CurrSector", h.CurrSector, h.NumSectors)) return false;
  if (!SectorInRange(err, "LastProbedSector", h.LastProbedSector, h.NumSectors)) return false;
  for (int16_t lane : h.LaneList) {
    if (!SectorInRange(err, "A landmark sector", lane, h.NumSectors)) return false;
  }
  return true;
}

bool ReadSignature(TextScan* in, DataError* err) {
  in->SkipSpace();
  // The scan takes up to four characters so that a longer word shows itself: "ZVH 42" stops at
  // length 3 and passes, "ZVHX" reaches 4 and is refused.
  size_t start = in->pos;
  while (in->pos < in->end && in->pos - start < 4 && !ScanIsSpace(in->data[in->pos])) in->pos++;
  if (in->pos - start != 3 || memcmp(in->data + start, "ZVH", 3) != 0 ||
      (in->pos < in->end && !ScanIsSpace(in->data[in->pos]))) {
    err->fault = DataFault::NotZvh;
    return false;
  }
  return true;
}

bool ReadBlock(TextScan* in, DataHeader* h, DataError* err) {
  // Steps over the blank that the writer puts after the last header field; without this the marker
  // test would see the blank.
  in->SkipSpace();
  // The marker and four more bytes, which the writer sets to zero and which are not examined here.
  uint8_t head[5];
  if (!in->Bytes(head, sizeof head)) return Fail(err, "the file ends in the header");
  if (head[0] != kMarker) return Fail(err, "the header does not end with the marker byte");
  // Six landmarks take 12 bytes, the full size of raw; four take 8, and the last two entries of
  // LaneList then stay 0.
  const int lanes = h->Version >= 40 ? 6 : 4;
  uint8_t raw[12];
  if (!in->Bytes(raw, lanes * 2u)) return Fail(err, "the file ends in the landmarks");
  memset(h->LaneList, 0, sizeof h->LaneList);
  for (int i = 0; i < lanes; i++) h->LaneList[i] = static_cast<int16_t>(LoadU16(raw + 2 * i));
  memset(h->Devices, 0, sizeof h->Devices);
  if (h->Version >= 43 && !in->Bytes(h->Devices, sizeof h->Devices)) {
    return Fail(err, "the file ends in the devices");
  }
  return true;
}

size_t RecordSize(int version) {
  const size_t port = version >= 39 ? 7 : 3;
  const size_t quantities = version >= 41 ? 6 : 3;
  return port + 3 + 2 + 4 + 3 + quantities * 2 + MaxWarps * 2;
}

// n little-endian 16-bit values: on a little-endian machine, the bytes as they are.
template <typename T>
void LoadU16s(const uint8_t* p, T* out, size_t n) {
  static_assert(sizeof(T) == 2, "16-bit values");
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  memcpy(out, p, n * 2);
#else
  for (size_t i = 0; i < n; i++) out[i] = static_cast<T>(LoadU16(p + 2 * i));
#endif
}

// One record of Port + 3 + 2 + 4 + 3 + Quantities * 2 + MaxWarps * 2 bytes at b into records
// that start zeroed. The sizes are constants so that each version's copy is inlined.
template <size_t Port, size_t Quantities>
void ReadRecord(const uint8_t* b, SECTORS* s, SECTORA* a) {
  const uint8_t* p = b;
  memcpy(s->PortType, p, Port);
  p += Port;
  memcpy(s->Notation, p, 3);
  p += 3;
  s->Switch = p[0];
  s->Switch2 = p[1];
  s->RobDay = static_cast<int16_t>(LoadU16(p + 2));
  s->Fighters = LoadU16(p + 4);
  p += 6;
  memcpy(s->Percentage, p, 3);
  p += 3;
  LoadU16s(p, a->Quantities, Quantities);
  LoadU16s(p + Quantities * 2, a->WarpTo, MaxWarps);
}

// The first fault among records 1..m as read: a port text with no end (every reader of the text
// would run past it) or, with check_warps, a warp outside -n..n.
bool FindFault(int m, int n, const SECTORS* sectors, const SECTORA* sectora, DataError* err,
               bool check_warps) {
  for (int s = 1; s <= m; s++) {
    if (memchr(sectors[s].PortType, 0, sizeof sectors[s].PortType) == nullptr) {
      return Fail(err, "the port text of sector " + std::to_string(s) + " has no end");
    }
    if (!check_warps) continue;
    for (int16_t w : sectora[s].WarpTo) {
      if (w < -n || w > n) {
        err->fault = DataFault::BadWarp;
        err->warp = w;
        err->sector = s;
        return false;
      }
    }
  }
  return true;
}

// Records 1..m from b in a universe of n sectors. The checks are folded into one mark, without
// a branch per record; only a file that fails them is walked again for its first fault.
template <size_t Port, size_t Quantities>
bool ReadEach(const uint8_t* b, int m, int n, SECTORS* sectors, SECTORA* sectora, DataError* err,
              bool check_warps) {
  constexpr size_t size = Port + 3 + 2 + 4 + 3 + Quantities * 2 + MaxWarps * 2;
  // In 16 bits, w is within -n..n exactly when w + n is within 0..2n (n is at most 32767).
  const uint16_t shift = static_cast<uint16_t>(n);
  const uint16_t span = static_cast<uint16_t>(check_warps ? 2 * n : 0xFFFF);
  bool fault = false;
  for (int s = 1; s <= m; s++, b += size) {
    SECTORS* rec = &sectors[s];
    ReadRecord<Port, Quantities>(b, rec, &sectora[s]);
    bool ended = false;
    for (char c : rec->PortType) ended |= c == 0;
    fault |= !ended;
    for (int16_t w : sectora[s].WarpTo) {
      fault |= static_cast<uint16_t>(static_cast<uint16_t>(w) + shift) > span;
    }
  }
  return !fault || FindFault(m, n, sectors, sectora, err, check_warps);
}

bool ReadSectors(TextScan* in, const DataHeader& h, SECTORS* sectors, SECTORA* sectora,
                 DataError* err, bool check_warps) {
  const int n = h.NumSectors;
  const size_t size = RecordSize(h.Version);
  // Records are read in place, straight from the file's bytes: as many as the file holds whole.
  const size_t whole = (in->end - in->pos) / size;
  const int m = whole < static_cast<size_t>(n) ? static_cast<int>(whole) : n;
  const uint8_t* b = in->data + in->pos;
  // Warps are checked against the universe's size, not against the records the file holds.
  bool ok = h.Version >= 41   ? ReadEach<7, 6>(b, m, n, sectors, sectora, err, check_warps)
            : h.Version >= 39 ? ReadEach<7, 3>(b, m, n, sectors, sectora, err, check_warps)
                              : ReadEach<3, 3>(b, m, n, sectors, sectora, err, check_warps);
  if (!ok) return false;
  if (m < n) return Fail(err, "the file ends in the record of sector " + std::to_string(m + 1));
  in->pos += static_cast<size_t>(n) * size;
  return true;
}

bool ReadNotes(TextScan* in, int sectors, char* notes, DataError* err) {
  const int lines = NoteLines(sectors);
  for (int l = 0; l < lines; l++) {
    if (!in->Bytes(&notes[l * 81], 80)) return Fail(err, "the file ends in the notes");
  }
  return true;
}

// Low byte first whatever the host's byte order: 0x1234 is written as 34 12, the order LoadU16 has
// to read.
void PutU16(std::string* out, uint16_t v) {
  out->push_back(static_cast<char>(v & 0xFF));
  out->push_back(static_cast<char>(v >> 8));
}

uint8_t* StoreU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>(v >> 8);
  return p + 2;
}

// n 16-bit values, little-endian; returns the byte after them.
template <typename T>
uint8_t* StoreU16s(const T* values, size_t n, uint8_t* p) {
  static_assert(sizeof(T) == 2, "16-bit values");
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  memcpy(p, values, n * 2);
  return p + n * 2;
#else
  for (size_t i = 0; i < n; i++) p = StoreU16(p, static_cast<uint16_t>(values[i]));
  return p;
#endif
}

static_assert(7 + 3 + 2 + 4 + 3 + MaxTypes * 2 + MaxWarps * 2 == DataRecordBytes,
              "a record is its fields, nothing between them");

// One sector's record in file order (the reader's ReadRecord at the current version); returns
// the byte after it.
uint8_t* StoreRecord(const SECTORS& r, const SECTORA& a, uint8_t* p) {
  memcpy(p, r.PortType, 7);
  memcpy(p + 7, r.Notation, 3);
  p[10] = r.Switch;
  p[11] = r.Switch2;
  p = StoreU16(p + 12, static_cast<uint16_t>(r.RobDay));
  p = StoreU16(p, r.Fighters);
  memcpy(p, r.Percentage, 3);
  p += 3;
  p = StoreU16s(a.Quantities, MaxTypes, p);
  return StoreU16s(a.WarpTo, MaxWarps, p);
}

}  // namespace

bool DataParse(const uint8_t* data, size_t len, DataImage* image, DataError* err, DataStop stop,
               bool check_warps) {
  *err = DataError();
  *image = DataImage();
  TextScan in(data, len);
  if (!ReadSignature(&in, err)) return false;
  int64_t version;
  if (!in.Number(&version)) return Fail(err, "the version number is missing");
  err->version = static_cast<int>(version < -99999 ? -99999 : version > 99999 ? 99999 : version);
  if (version > DataVersion) {
    err->fault = DataFault::Newer;
    return false;
  }
  if (version < DataOldestVersion) {
    err->fault = DataFault::Older;
    return false;
  }
  DataHeader* h = &image->h;
  h->Version = static_cast<int16_t>(version);
  for (const DataField& f : kFields) {
    if (h->Version < f.since) continue;
    if (!ReadField(&in, f, h, err)) return false;
  }
  if (!ReadBlock(&in, h, err)) return false;
  if (!CheckSectors(*h, err)) return false;
  image->records_at = in.pos;
  if (stop == DataStop::Header) return true;
  const int n = h->NumSectors;
  image->sectors.assign(n + 1, SECTORS{});
  image->sectora.assign(n + 1, SECTORA{});
  image->notes.assign(static_cast<size_t>(NoteLines(n)) * 81, 0);
  return DataParseRecords(data, len, *h, in.pos, image->sectors.data(), image->sectora.data(),
                          image->notes.data(), err, check_warps);
}

bool DataParseRecords(const uint8_t* data, size_t len, const DataHeader& h, size_t at,
                      SECTORS* sectors, SECTORA* sectora, char* notes, DataError* err,
                      bool check_warps) {
  TextScan in(data, len);
  in.pos = at;
  return ReadSectors(&in, h, sectors, sectora, err, check_warps) &&
         ReadNotes(&in, h.NumSectors, notes, err);
}

void DataSerialise(const DataHeader& h, const SECTORS* sectors, const SECTORA* sectora,
                   const char* notes, std::string* out) {
  const int n = h.NumSectors > 0 ? h.NumSectors : 0;
  const int lines = NoteLines(n);
  out->clear();
  char text[40];
  snprintf(text, sizeof text, "ZVH %d ", DataVersion);
  *out += text;
  for (const DataField& f : kFields) {
    if (f.conv == 's') {
      // The reader takes one word: a product text that is not one is stored as unknown.
      const char* product = h.CurrProduct;
      size_t len = strcspn(product, " \t\n\v\f\r");
      if (len == 0 || len >= sizeof h.CurrProduct) {
        product = "unknown";
        len = 7;
      }
      out->append(product, len);
      *out += ' ';
    } else if (f.conv == 'c') {
      *out += static_cast<char>(f.reserved);
      *out += ' ';
    } else {
      snprintf(text, sizeof text, "%lld ", static_cast<long long>(Fetch(h, f)));
      *out += text;
    }
  }
  *out += static_cast<char>(kMarker);
  out->append(4, '\0');
  for (int16_t lane : h.LaneList) PutU16(out, static_cast<uint16_t>(lane));
  out->append(reinterpret_cast<const char*>(h.Devices), sizeof h.Devices);
  // The records and the notes have a fixed size: the string grows once and is filled in place,
  // not appended to field by field (a save of 32767 sectors would make 20 appends a sector).
  const size_t head = out->size();
  out->resize(head + n * DataRecordBytes + lines * 80u);
  uint8_t* p = reinterpret_cast<uint8_t*>(&(*out)[head]);
  for (int s = 1; s <= n; s++) p = StoreRecord(sectors[s], sectora[s], p);
  for (int l = 0; l < lines; l++, p += 80) memcpy(p, notes + l * 81, 80);
}
