// When the game says no. A routine or a button's handler that typed a command waits for the
// answer it expects; when the game's command prompt comes back first, the game has refused it
// (no turns, no energy, no equipment, nothing there). The wait ends as after ESC, the helper
// quotes the line the game said last, and until the routine returns every wait and reader fails
// at once and nothing more is typed, so the routine ends wherever it stood. A routine that meets
// one of the refusals it knows by name quotes the game's line the same way (SayRefusal).
//
// Only what the routine typed arms the watch, and only a prompt whose bytes had not yet reached
// the receive ring when it last typed counts: a prompt that was already there answers something
// older.
#pragma once
#include <cstdint>

extern int16_t RefusedOn;  // the game refused: waits fail, nothing is typed

// A routine or a button's handler runs while one of these lives (they nest). When the
// outermost ends, so does a refusal.
class RoutineScope {
 public:
  RoutineScope();
  ~RoutineScope();
  RoutineScope(const RoutineScope&) = delete;
  RoutineScope& operator=(const RoutineScope&) = delete;
};

// What the receive path keeps up to date on every byte, so inline: the game's line being
// received, and how many bytes that were in the ring when the routine last typed are unread.
constexpr int RefusalLineWidth = 79;
struct RefusalBytes {
  long stale;
  int length;
  char current[RefusalLineWidth];
};
extern RefusalBytes RefusalNow;
void RefusalLineEnd();

// Every character the matchers are offered, so that the game's last line is known: printable
// ones up to the width, a backspace takes one back, a carriage return or line feed ends it.
inline void RefusalKeep(char c) {
  RefusalBytes& now = RefusalNow;
  if (static_cast<unsigned char>(c) >= ' ' && c != 127) {
    if (now.length < RefusalLineWidth) now.current[now.length++] = c;
  } else if (c == '\r' || c == '\n') {
    RefusalLineEnd();
  } else if (c == '\b' && now.length > 0) {
    now.length--;
  }
}
// Every byte taken from the receive ring (escape sequences too).
inline void RefusalTaken() {
  if (RefusalNow.stale > 0) RefusalNow.stale--;
}
// The helper is about to type keys.
void RefusalArm(const char* keys);
// A sector display has begun. The last keys typed were a sector to move to, and no display came
// before the prompt: the move was refused (a go-to's or an exploration's step, whose answer the
// main loop reads).
void RefusalSectorShown();
bool RefusalMoveUnanswered();
// A prompt now would answer what the routine typed: it is armed, and the bytes being read came
// after its first keystroke.
bool RefusalArmed();
// The game's prompt came back instead of the awaited answer: quote, and end the routine.
void GameRefused();
// Prints the game's last line that is not its command prompt, as the reason a routine ended.
void QuoteGameWords();
// The routine in progress met a refusal (quoted): nothing it did needs the status read again.
bool RefusalSaid();
void RefusalReset();
