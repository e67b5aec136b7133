// Replay: recorded game text (the helper's capture files, a terminal program's session log)
// through the receiver, the trigger table and the screen handlers, as if a session were
// receiving it with the display off. The line is a FileLine: what the handlers type is dropped.
//
// The session is taken as one that starts where the last one ended with its orientation done
// (the "N" start), because the fighters and info screens the first prompt would ask for are in
// the recording only if the helper asked for them then; when they are, the trigger table reads
// them anyway. A question to the player gets ESC: the keyboard is the console's empty queue.
// Each file is read as a stream of its own: a wait still open at a file's end gets ESC.

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "auto/automation.h"
#include "comm/async.h"
#include "comm/capture.h"
#include "comm/scrollback.h"
#include "comm/stream.h"
#include "core/batch.h"
#include "core/exitcode.h"
#include "core/triggers.h"
#include "db/settings.h"
#include "db/state.h"
#include "dbfiles/datafile.h"
#include "platform/console.h"
#include "platform/line_file.h"
#include "platform/progress.h"
#include "screens/hooks.h"

namespace {

FileLine* replay_line = nullptr;
int beyond_universe = 0;

// No key will come, and nothing more is coming from this file: a wait gets ESC.
bool NoAnswer() {
  const BufferDef& b = Async[Port];
  return b.Buffer_Head == b.Buffer_Tail && replay_line->AtFileEnd();
}

// A sector number beyond the universe ends a session; in a recording it is skipped and counted,
// and the rest of its screen (the warp list) belongs to no sector known here.
void BeyondUniverse() {
  beyond_universe++;
  CurrSector = 0;
  ConsoleLastWordsReset();  // the fatal reason is no last word here: the summary counts it
}

// A trigger half-way through its text at the end of one file must not complete in the next.
bool NextFile(FileLine* line) {
  if (!line->NextFile()) return false;
  memset(ScanIndex, 0, sizeof ScanIndex);
  TriggerActiveMask = 0;
  MoreIndex = 0;
  return true;
}

int TriggerIndex(const char* text) {
  for (int t = 0; t < MaxScan && ScanString[t][0]; t++)
    if (strcmp(ScanString[t], text) == 0) return t;
  return -1;
}

bool IsPort(const char* port_type) {
  for (int k = 0; k <= 13; k++)
    if (memcmp(port_type, PortClass[k], 3) == 0) return true;
  return false;
}

bool HasWarp(const SECTORA& a, int16_t w) {
  for (int i = 0; i < MaxWarps && a.WarpTo[i] > 0; i++)
    if (a.WarpTo[i] == w) return true;
  return false;
}

void Compare(const std::vector<SECTORS>& s0, const std::vector<SECTORA>& a0, ReplaySummary* r) {
  constexpr uint8_t kMarks = AvoidedSw | BustedSw | UnAccessSw;
  for (int s = 1; s <= NumSectors; s++) {
    const SECTORS& b = s0[s];
    const SECTORS& n = Sectors[s];
    const SECTORA& ba = a0[s];
    const SECTORA& na = Sectora[s];
    if (n.Switch2 & VisitedSw) r->sectors_seen++;
    if ((n.Switch & ExploredSw) && !(b.Switch & ExploredSw)) r->newly_explored++;
    if (IsPort(n.PortType) && !IsPort(b.PortType)) {
      r->ports_added++;
    } else if (IsPort(n.PortType) &&
               (memcmp(n.PortType, b.PortType, sizeof n.PortType) != 0 ||
                memcmp(n.Percentage, b.Percentage, sizeof n.Percentage) != 0 ||
                memcmp(na.Quantities, ba.Quantities, sizeof na.Quantities) != 0)) {
      r->ports_updated++;
    }
    for (int i = 0; i < MaxWarps && na.WarpTo[i] > 0; i++)
      if (!HasWarp(ba, na.WarpTo[i])) r->warps_added++;
    if (n.Fighters != b.Fighters || ((n.Switch2 ^ b.Switch2) & (ThousandSw | MillionSw)))
      r->fighters_changed++;
    if (((n.Switch ^ b.Switch) & kMarks) || ((n.Switch2 ^ b.Switch2) & SafeSw)) r->marks_changed++;
  }
}

}  // namespace

ReplaySummary ReplayFiles(const std::vector<std::string>& files) {
  ReplaySummary r;
  auto owned = std::make_unique<FileLine>(files);
  FileLine* line = owned.get();
  AsyncInitX(Irq);
  AsyncAttachLine(Port, std::move(owned));
  if (!AsyncOpenX(Port, 2400, 'N', 8, 1, CommLength / 2, 0)) {
    r.problems.push_back("the receiver could not be opened: " + AsyncOpenError());
    return r;
  }
  if (!ScrollBuffer && !ScrollAllocate()) {
    r.problems.push_back("no memory for the scroll-back buffer");
    AsyncCloseX(Port);
    return r;
  }
  replay_line = line;
  beyond_universe = 0;
  ConsoleSetExhaustedHook(NoAnswer);
  AutoInstallHooks();
  void (*exit_hook)() = ExitCodeHook;
  ExitCodeHook = BeyondUniverse;
  // The game's farewell ends a session, not the recording: the next file may hold the next one.
  const int farewell = TriggerIndex("Returning to");
  TriggerAction farewell_action = farewell >= 0 ? TriggerSwapAction(farewell, [] {}) : nullptr;
  // Saving every 40 new sectors guards an hours-long session; a replay takes seconds, is saved
  // at its end, and until then leaves the old file as it was.
  const int16_t auto_save = AutoSaveOn;
  AutoSaveOn = 0;
  ICmdSent = 1;
  CurrSector = FinishSector;
  FinishSector = 0;
  EchoOff = 1;

  std::vector<SECTORS> s0(Sectors, Sectors + NumSectors + 1);
  std::vector<SECTORA> a0(Sectora, Sectora + NumSectors + 1);
  {
    ProgressBar bar("replay", FilesTotalSize(files), 8u << 20);
    unsigned count = 0;
    for (;;) {
      if (AsyncReceive(&ModemData)) {
        // Most characters start no trigger and continue none: the test is inline.
        if (TriggerActiveMask | TriggerFirstCharMask[static_cast<unsigned char>(ModemData)]) {
          TriggerStep(ModemData);
          // The silent refresh turns the display back on at its end; a replay keeps it off.
          EchoOff = 1;
          while (ConsoleKeysQueued()) getch();  // an ESC a poll left would end the next wait
        }
      } else if (Code == 0 && !NextFile(line)) {
        break;  // the ring is empty and every file is read
      }
      if ((++count & 0xFFFF) == 0) bar.Update(line->BytesRead());
    }
  }
  Compare(s0, a0, &r);
  r.bytes = line->BytesRead();
  r.beyond_universe = beyond_universe;
  for (const std::string& p : line->Problems()) r.problems.push_back(p);

  if (farewell >= 0) TriggerSwapAction(farewell, farewell_action);
  ExitCodeHook = exit_hook;
  AutoSaveOn = auto_save;
  ConsoleSetExhaustedHook(nullptr);
  AsyncCloseX(Port);
  replay_line = nullptr;
  EchoOff = 0;
  return r;
}

std::string ReplaySummaryText(const ReplaySummary& s) {
  char size[40], text[640];
  if (s.bytes < 1000000)
    snprintf(size, sizeof size, "%llu bytes", static_cast<unsigned long long>(s.bytes));
  else
    snprintf(size, sizeof size, "%.1f MB", s.bytes / 1e6);
  snprintf(text, sizeof text,
           "Replayed %s into %s:\n"
           "  sectors seen     %d (%d explored for the first time)\n"
           "  ports            %d added, %d updated\n"
           "  warps            %d added\n"
           "  fighters         changed in %d sectors\n"
           "  marks            changed in %d sectors\n",
           size, PathName, s.sectors_seen, s.newly_explored, s.ports_added, s.ports_updated,
           s.warps_added, s.fighters_changed, s.marks_changed);
  std::string out = text;
  if (s.beyond_universe) {
    snprintf(text, sizeof text,
             "  %d sector numbers greater than the universe of %d sectors were skipped\n",
             s.beyond_universe, NumSectors);
    out += text;
  }
  return out;
}

int ReplayMain(const std::vector<std::string>& files, int number) {
  std::string error;
  if (!BatchStart(number, &error)) {
    fprintf(stderr, "zvhelp: --replay: %s", error.c_str());
    if (error.back() != '\n') fputc('\n', stderr);
    return 1;
  }
  // The capture file would be truncated at the start, and it may be one of the files replayed.
  CaptureOn = 0;
  GetBbsData(number, "zvhelp");
  ReplaySummary s = ReplayFiles(files);
  ConsoleKeepLastWords();  // a failed save's message reaches standard error
  const bool saved = SaveData1() != 0;
  ScrollFree();
  FreeMemory();
  ConsoleClose();
  fputs(ReplaySummaryText(s).c_str(), stdout);
  for (const std::string& p : s.problems) fprintf(stderr, "zvhelp: --replay: %s\n", p.c_str());
  if (!saved) return kExitSaveFailed;
  return s.problems.empty() ? 0 : 1;
}
