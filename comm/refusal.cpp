// The game's last words and the refusal state. The lines are kept as the matchers saw them:
// escape sequences never reach here, backspaces take back a character, a carriage return or
// line feed ends a line; only printable characters are kept, at most kWidth of a line.
#include "comm/refusal.h"

#include <cstring>

#include "comm/ansi.h"
#include "comm/async.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/terminal.h"

int16_t RefusedOn;

namespace {

constexpr int kWidth = RefusalLineWidth;
constexpr int kKept = 4;  // the prompt takes two lines, and blank lines come between

struct Words {
  char lines[kKept][kWidth + 1];  // completed lines, newest at (next - 1)
  int next;
  int depth;  // routine scopes open
  bool armed;
  bool move_typed;  // the last keys typed were a sector number and Enter
  bool said;        // the routine in progress met a refusal
} w;

bool SectorNumber(const char* keys) {
  const char* p = keys;
  while (*p >= '0' && *p <= '9') p++;
  return p > keys && p[0] == '!' && p[1] == 0;
}

// A line of the command prompt itself, which is no reason.
bool PromptLine(const char* line) {
  return strstr(line, "(?=help)") != nullptr || strncmp(line, "Command?", 8) == 0;
}

// Blanks off both ends; the text stays in place.
const char* Trimmed(char* line) {
  size_t n = strlen(line);
  while (n > 0 && line[n - 1] == ' ') line[--n] = 0;
  while (*line == ' ') line++;
  return line;
}

}  // namespace

RefusalBytes RefusalNow;

void RefusalLineEnd() {
  RefusalBytes& now = RefusalNow;
  if (now.length == 0) return;
  memcpy(w.lines[w.next], now.current, now.length);
  w.lines[w.next][now.length] = 0;
  w.next = (w.next + 1) % kKept;
  now.length = 0;
}

RoutineScope::RoutineScope() {
  w.depth++;
}

RoutineScope::~RoutineScope() {
  if (--w.depth > 0) return;
  w.depth = 0;
  w.armed = false;
  RefusalNow.stale = 0;
  w.said = false;
  RefusedOn = 0;
}

// A prompt already on its way answers an earlier keystroke, not this one: what the line has
// delivered so far comes into the ring first, to be counted as old.
void RefusalArm(const char* keys) {
  w.move_typed = SectorNumber(keys);
  if (w.depth == 0) return;
  w.armed = true;
  Async_Isr(Port);
  RefusalNow.stale =
      (Port >= 0 && Port <= 3 && Async[Port].Open_Flag) ? Async[Port].Buffer_Used : 0;
}

void RefusalSectorShown() {
  w.move_typed = false;
}

bool RefusalMoveUnanswered() {
  const bool refused = w.move_typed;
  w.move_typed = false;
  return refused;
}

bool RefusalArmed() {
  return w.armed && RefusalNow.stale == 0 && !RefusedOn;
}

void QuoteGameWords() {
  char said[kWidth + 1] = "";
  for (int k = 1; k <= kKept; k++) {
    char line[kWidth + 1];
    memcpy(line, w.lines[(w.next + kKept - k) % kKept], sizeof line);
    const char* text = Trimmed(line);
    if (*text && !PromptLine(text)) {
      memmove(said, text, strlen(text) + 1);
      break;
    }
  }
  AnsiPrint("0;1;35m");
  Printff("\nThe game refused: \"%s\"\n", said);
  AnsiPrint("0m");
  w.said = w.depth > 0;
}

bool RefusalSaid() {
  return w.said;
}

void GameRefused() {
  QuoteGameWords();
  RefusedOn = 1;
  AutoGotoOn = AutoExploreOn = AutoLaunchOn = 0;
}

void RefusalReset() {
  RefusedOn = 0;
  memset(&w, 0, sizeof w);
  memset(&RefusalNow, 0, sizeof RefusalNow);
}
