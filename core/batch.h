// The helper's runs without a player: a replay of recorded game text into a data file, and the
// export of a data file as a spreadsheet. Both work without a terminal and ask nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What a replay learned: counts over the universe before and after, and what went wrong.
struct ReplaySummary {
  uint64_t bytes = 0;
  int sectors_seen = 0;      // sector screens read (the ship was there in the recording)
  int newly_explored = 0;    // explored now, not before
  int ports_added = 0;       // a port where none was known
  int ports_updated = 0;     // a known port whose class, trade letters or quantities changed
  int warps_added = 0;       // warp entries not known before
  int fighters_changed = 0;  // sectors whose deployed fighters changed
  int marks_changed = 0;     // sectors whose avoided, busted, inaccessible or safe marks changed
  int beyond_universe = 0;   // sector numbers greater than the universe, skipped
  std::vector<std::string> problems;  // files that could not be read (whole)
};

// Starts a batch run: the console without a terminal, virtual time, the configuration read
// (ZVHELP.CFG, else EXAMPLE.CFG). Returns false with a message when there is no configuration or
// number is not one of its entries.
bool BatchStart(int number, std::string* error);
// The entries of the configuration, one "  N  NAME" line each, for the error that asks for one.
std::string BatchEntries();

// Replays files into the data file of entry number, as a session would have recorded them, and
// saves it. Exit code: 0, 1 when the data file cannot be loaded or created, 4 when the final save
// failed (its reason on standard error). The summary is printed to standard output.
int ReplayMain(const std::vector<std::string>& files, int number);
// The replay itself, for tests: after BatchStart, feeds the files through the receiver and the
// trigger table into the universe already loaded. Nothing is saved.
ReplaySummary ReplayFiles(const std::vector<std::string>& files);
std::string ReplaySummaryText(const ReplaySummary& s);

// The universe in memory as CSV: a header, then one row per sector.
std::string ExportCsv();
// Writes entry number's data file as CSV to path (atomically). Exit code 0, or 1 with the
// reason on standard error.
int ExportMain(const std::string& path, int number);
