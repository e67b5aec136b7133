// Parser and writer of the configuration file. One table lists the numeric fields in file
// order with the version that introduced their group; reading and writing both walk it.
//
// A file name may begin with a digit, which a number read straight before it would swallow.
// In a file of version 14 on, the marker and the fixed widths behind the numbers (30 x 12 name
// characters, 30 x 6 rate characters, 1 marker, 1600 note bytes) locate where the names
// start, and the numbers are read up to there only.
#include "dbfiles/cfgformat.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "dbfiles/fieldvalue.h"
#include "dbfiles/textscan.h"

namespace {

constexpr size_t kNameBytes = MaxDataFiles * CfgNameWidth;
constexpr size_t kRateBytes = MaxDataFiles * 6;
constexpr size_t kNoteBytes = CfgNoteLines * 80;
constexpr uint8_t kMarker = 0xFF;
constexpr size_t kNone = static_cast<size_t>(-1);

struct CfgField {
  int16_t since;  // first version whose files hold the field's group
  char conv;      // 'd' int16, 'u' uint16, 'l' int32, 'c' char
  size_t offset;  // into CfgImage, or kNone for a reserved field
  int16_t reserved;
  const char* name;
  int32_t min, max;  // accepted values (indexes into tables are held to the table)
};

#define FIELD(since, conv, field, min, max) \
  { since, conv, offsetof(CfgImage, field), 0, #field, min, max }
#define RESERVED(since, value) \
  { since, 'd', kNone, value, "a reserved field", -32768, 32767 }
constexpr int32_t S16 = -32768, E16 = 32767;

const CfgField kFields[] = {
    FIELD(0, 'd', AnsiOn, S16, E16),
    FIELD(0, 'd', InstructionsOn, S16, E16),
    RESERVED(0, 0),
    FIELD(0, 'd', AutoSaveOn, S16, E16),
    FIELD(0, 'd', Port, 0, 3),
    RESERVED(0, 0),
    FIELD(0, 'd', CrossDisplayOn, S16, E16),
    RESERVED(0, 1),
    RESERVED(0, 1),
    // group 2
    FIELD(7, 'l', CFGTime, INT32_MIN, INT32_MAX),
    // group 3
    FIELD(8, 'd', EnterBaudOn, S16, E16),
    FIELD(8, 'd', Irq, 0, 15),
    FIELD(8, 'd', BugleNumber, 0, 6),
    // group 4
    RESERVED(9, 0),
    FIELD(9, 'd', BugleOn, S16, E16),
    FIELD(9, 'd', CaptureOn, 0, 2),
    FIELD(9, 'd', ClickOn, S16, E16),
    FIELD(9, 'd', AdvancedOn, S16, E16),
    RESERVED(9, 1),
    // group 5
    FIELD(10, 'u', ScrollLength, 0, 65535),
    FIELD(10, 'u', CommLength, 0, 65535),
    {10, 'u', kNone, 0, "a reserved field", 0, 65535},
    // group 6
    RESERVED(12, 0),
    RESERVED(12, 0),
    FIELD(12, 'd', SaveCfgOtherOn, S16, E16),
    RESERVED(12, 0),
    RESERVED(12, 0),
    RESERVED(12, 0),
    // groups 7 and 8
    RESERVED(13, 0),
    RESERVED(13, 0),
    RESERVED(15, 0),
    RESERVED(15, 0),
    // group 9
    {16, 'c', offsetof(CfgImage, SlashChar), 0, "SlashChar", 0, 255},
    RESERVED(16, 0),
    // group 10
    RESERVED(18, 0),
    RESERVED(18, 0),
};

#undef FIELD
#undef RESERVED

void Store(CfgImage* image, const CfgField& f, int64_t v) {
  StoreValue(reinterpret_cast<char*>(image) + f.offset, f.conv, v);
}

int64_t Fetch(const CfgImage& image, const CfgField& f) {
  if (f.offset == kNone) return f.reserved;
  return FetchValue(reinterpret_cast<const char*>(&image) + f.offset, f.conv);
}

bool Fail(CfgError* err, const std::string& what) {
  err->fault = CfgFault::Damaged;
  err->what = what;
  return false;
}

bool ReadField(TextScan* in, const CfgField& f, CfgImage* image, CfgError* err) {
  int64_t v;
  if (f.conv == 'c') {
    char c;
    if (!in->Char(&c)) return Fail(err, std::string("the character for ") + f.name + " is missing");
    v = static_cast<unsigned char>(c);
  } else if (!in->Number(&v)) {
    return Fail(err, std::string("the number for ") + f.name + " is missing");
  }
  if (f.offset == kNone) return true;
  if (v < f.min || v > f.max) {
    return Fail(err, std::string(f.name) + " " + std::to_string(v) + " is outside " +
                         std::to_string(f.min) + " to " + std::to_string(f.max));
  }
  Store(image, f, v);
  return true;
}

// Where the names start in a file of version 14 on, or kNone when the bytes do not show it.
size_t NamesStart(const uint8_t* data, size_t len, int version) {
  const size_t tail = kNameBytes + kRateBytes + 1 + kNoteBytes;
  if (version < 14 || len < tail) return kNone;
  if (data[len - kNoteBytes - 1] != kMarker) return kNone;
  return len - tail;
}

bool ReadNames(TextScan* in, CfgImage* image, CfgError* err) {
  for (int k = 0; k < MaxDataFiles; k++) {
    char raw[CfgNameWidth];
    if (!in->Bytes(raw, sizeof raw)) return Fail(err, "the file ends in the file names");
    memcpy(image->FileNames[k], raw, CfgNameWidth);
    image->FileNames[k][CfgNameWidth] = 0;
  }
  return true;
}

bool ReadRates(TextScan* in, CfgImage* image, CfgError* err) {
  for (int k = 0; k < MaxDataFiles; k++) {
    int64_t v;
    if (!in->Number(&v, 5)) {
      return Fail(err, "the baud rate of file " + std::to_string(k + 1) + " is missing");
    }
    if (v < 0 || v > 65535) {
      return Fail(err, "the baud rate of file " + std::to_string(k + 1) + " is out of range");
    }
    image->BaudRates[k] = static_cast<uint16_t>(v);
    in->SkipSpace();
  }
  return true;
}

}  // namespace

bool CfgParse(const uint8_t* data, size_t len, CfgImage* image, CfgError* err) {
  *err = CfgError();
  TextScan in(data, len);
  int64_t version;
  if (!in.Number(&version)) return Fail(err, "it does not begin with a version number");
  if (version > CfgVersion) {
    err->fault = CfgFault::Newer;
    err->version = static_cast<int>(version > 32767 ? 32767 : version);
    return false;
  }
  if (version < 1) return Fail(err, "its version " + std::to_string(version) + " is not valid");
  image->Version = static_cast<int16_t>(version);

  const size_t names = NamesStart(data, len, image->Version);
  if (names != kNone) {
    if (in.pos > names) return Fail(err, "the numbers run into the file names");
    in.end = names;
  }
  for (const CfgField& f : kFields) {
    if (image->Version < f.since) continue;
    if (!ReadField(&in, f, image, err)) return false;
  }
  if (names != kNone) {
    in.SkipSpace();
    if (in.pos != names) return Fail(err, "there is stray text after the numbers");
    in.end = len;
  }

  if (!ReadNames(&in, image, err)) return false;
  if (image->Version >= 5) {
    if (!ReadRates(&in, image, err)) return false;
  } else {
    memset(image->BaudRates, 0, sizeof image->BaudRates);
  }
  if (image->Version >= 14) {
    uint8_t marker;
    if (!in.Bytes(&marker, 1) || marker != kMarker) {
      return Fail(err, "the marker before the notes is missing");
    }
  }
  for (int l = 0; l < CfgNoteLines; l++) {
    size_t n = std::min<size_t>(80, in.end - in.pos);
    if (n < 80 && image->Version >= 14) return Fail(err, "the file ends in the notes");
    in.Bytes(image->Notes[l], n);  // older files may come up short: the rest stays as it was
  }
  return true;
}

std::string CfgSerialise(const CfgImage& image) {
  std::string out;
  char text[32];
  snprintf(text, sizeof text, "%d", CfgVersion);
  out += text;
  for (const CfgField& f : kFields) {
    int64_t v = Fetch(image, f);
    if (f.conv == 'c') {
      out += ' ';
      out += static_cast<char>(v);
    } else {
      snprintf(text, sizeof text, " %lld", static_cast<long long>(v));
      out += text;
    }
  }
  for (const auto& name : image.FileNames) {
    size_t n = strnlen(name, CfgNameWidth);
    out.append(name, n);
    out.append(CfgNameWidth - n, ' ');
  }
  for (uint16_t rate : image.BaudRates) {
    snprintf(text, sizeof text, "%5u ", rate);
    out += text;
  }
  out += static_cast<char>(kMarker);
  for (const auto& line : image.Notes) out.append(line, 80);
  return out;
}
