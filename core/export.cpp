// Export: a data file as CSV for a spreadsheet. RFC 4180: CRLF line ends, a field in double
// quotes when it holds a comma, a quote or a line break, its quotes doubled. Text the game or
// the player wrote is in the PC's character set and is written as UTF-8. Row k also carries
// line k of the database notes when that line is not blank, so the notepad travels with the sheet.
#include <cstdio>
#include <cctype>
#include <cstring>
#include <string>

#include "core/batch.h"
#include "db/settings.h"
#include "db/state.h"
#include "dbfiles/datafile.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/diskfile.h"

namespace {

// A fixed-width text of the records as UTF-8, without the blanks that pad it.
std::string Text(const char* s, size_t width) {
  size_t n = strnlen(s, width);
  while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == 0)) n--;
  std::string out;
  for (size_t i = 0; i < n; i++) {
    const Cp437Utf8Seq& u = Cp437Utf8(static_cast<uint8_t>(s[i]));
    out.append(u.bytes, u.len);
  }
  return out;
}

void Field(std::string* row, const std::string& value) {
  if (!row->empty()) *row += ',';
  if (value.find_first_of(",\"\r\n") == std::string::npos) {
    *row += value;
    return;
  }
  *row += '"';
  for (char c : value) {
    if (c == '"') *row += '"';
    *row += c;
  }
  *row += '"';
}

const char* YesNo(bool on) {
  return on ? "yes" : "no";
}

// The class number of a port. The "Cnn" texts name their class; the table keeps two "C11"
// rows, so an index would be one too many for "C12". The others are the first class whose text
// begins the sector's port text.
std::string PortClassNumber(const char* port_type) {
  if (port_type[0] == 'C' && isdigit((unsigned char)port_type[1]) &&
      isdigit((unsigned char)port_type[2]))
    return std::to_string((port_type[1] - '0') * 10 + (port_type[2] - '0'));
  for (int k = 0; k <= 13; k++)
    if (memcmp(port_type, PortClass[k], 3) == 0) return std::to_string(k);
  return "";
}

std::string Warps(int s) {
  std::string out;
  for (int i = 0; i < MaxWarps && Sectora[s].WarpTo[i] > 0; i++) {
    if (!out.empty()) out += ' ';
    out += std::to_string(Sectora[s].WarpTo[i]);
  }
  return out;
}

std::string FightersOf(const SECTORS& s) {
  long long n = s.Fighters;
  if (s.Switch2 & MillionSw)
    n *= 1000000;
  else if (s.Switch2 & ThousandSw)
    n *= 1000;
  return std::to_string(n);
}

}  // namespace

std::string ExportCsv() {
  std::string out, row;
  for (const char* h :
       {"sector", "explored", "port class", "port text", "warps", "notation", "fighters"})
    Field(&row, h);
  for (int p = 0; p < MaxTypes; p++) Field(&row, Product[p].Name);
  for (const char* h : {"percentage", "avoided", "busted", "merged", "notes"}) Field(&row, h);
  out += row + "\r\n";
  for (int s = 1; s <= NumSectors; s++) {
    const SECTORS& r = Sectors[s];
    row.clear();
    Field(&row, std::to_string(s));
    Field(&row, YesNo(r.Switch & ExploredSw));
    Field(&row, PortClassNumber(r.PortType));
    Field(&row, Text(r.PortType, sizeof r.PortType));
    Field(&row, Warps(s));
    Field(&row, Text(r.Notation, sizeof r.Notation));
    Field(&row, FightersOf(r));
    for (int p = 0; p < MaxTypes; p++) Field(&row, std::to_string(Sectora[s].Quantities[p]));
    Field(&row, Text(r.Percentage, sizeof r.Percentage));
    Field(&row, YesNo(r.Switch & AvoidedSw));
    Field(&row, YesNo(r.Switch & BustedSw));
    Field(&row, YesNo(r.Switch & MergedSw));
    Field(&row, s <= NumNoteLines ? Text(DataBaseNotes[s - 1], 80) : "");
    out += row + "\r\n";
  }
  return out;
}

int ExportMain(const std::string& path, int number) {
  std::string error;
  if (!BatchStart(number, &error)) {
    fprintf(stderr, "zvhelp: --export: %s", error.c_str());
    if (error.back() != '\n') fputc('\n', stderr);
    return 1;
  }
  DataFilePath(number - 1, PathName, sizeof PathName);
  if (LoadData() != 1) {
    ConsoleClose();
    fprintf(stderr, "zvhelp: --export: there is no data file %s yet\n", PathName);
    return 1;
  }
  const std::string csv = ExportCsv();
  const int sectors = NumSectors;
  FreeMemory();
  ConsoleClose();
  if (!FileSaveAtomic(path, csv, &error)) {
    fprintf(stderr, "zvhelp: --export: cannot write %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  printf("%d sectors of %s written to %s\n", sectors, PathName, path.c_str());
  return 0;
}
