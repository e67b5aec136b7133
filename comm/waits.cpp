// The blocking readers of the game's stream. Matching here keeps one position per text and
// drops to 0 on a mismatch without looking at the character again (unlike the trigger matcher).
// Each pass polls the keyboard, then takes at most one character. After the helper has typed
// something, a wait for texts also watches for the game's command prompt, whose coming first
// is a refusal (comm/refusal.h); a refusal fails every wait until the routine has returned.
#include <cstdlib>
#include <cstring>

#include "comm/refusal.h"
#include "comm/stream.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "platform/console.h"
#include "platform/waitinput.h"

const char MoreString[7] = "<More>";
int16_t PressIndex;

namespace {

enum KeyPolicy { kIgnoreKeys, kEnterToGame, kAllToGame };

// Reads a waiting key. Returns false when it was ESC (the wait is abandoned).
bool PollKeys(KeyPolicy policy) {
  while (kbhit()) {
    int k = getch();
    ch = static_cast<unsigned char>(k);
    if (k == 0) {
      getch();  // the scan code of an extended key
      continue;
    }
    if (k == 27) return false;
    if (k == ' ' && policy != kAllToGame) {
      SpaceOn = 1;
      continue;
    }
    if (policy == kEnterToGame && k == 13) SendString("!");
    if (policy == kAllToGame) {
      char s[2] = {static_cast<char>(k), 0};
      SendStringFast(s);
    }
  }
  return true;
}

// One pass: keys, then one character. 1 with a character in ModemData, 0 with none, -1 on ESC.
int NextChar(KeyPolicy policy) {
  if (RefusedOn || !PollKeys(policy)) return -1;
  if (AsyncReceive(&ModemData)) {
    ch = static_cast<unsigned char>(ModemData);
    return 1;
  }
  if (Code == 0) WaitInput(20);
  return 0;
}

bool Advance(const char* text, int* pos, char c) {
  if (c == text[*pos]) {
    if (text[++*pos] == 0) {
      *pos = 0;
      return true;
    }
  } else {
    *pos = 0;
  }
  return false;
}

// The game's command prompt, its status line's end and then "Command?", seen whole inside one
// wait: a prompt whose first part came before the wait (the one that started a step of a
// go-to) is not the answer to anything typed since.
class PromptWatch {
 public:
  // True when the prompt has come and the helper had typed something it awaits an answer to.
  bool Refused(char c) {
    if (!RefusalArmed()) {
      stage_ = pos_ = 0;
      return false;
    }
    if (stage_ == 0) {
      if (Advance("(?=help) ", &pos_, c)) stage_ = 1;
      return false;
    }
    return Advance("Command?", &pos_, c);
  }

 private:
  int stage_ = 0;
  int pos_ = 0;
};

// The game's pauses met inside a wait: "<More>" always, "Press Key" where the main loop's
// trigger would answer it (the helper asked for what led there).
void PauseCheck() {
  MoreCheck();
  int pos = PressIndex;
  if (Advance("Press Key", &pos, ModemData) &&
      (GuiModeOn || SilentIOn || PressKeyOn || AutoLaunchOn || AutoGotoOn || AutoExploreOn)) {
    SendString("!");
    PressKeyOn = 0;
  }
  PressIndex = static_cast<int16_t>(pos);
}

}  // namespace

void MoreCheck() {
  int pos = MoreIndex;
  if (Advance(MoreString, &pos, ModemData)) SendString("!");
  MoreIndex = static_cast<int16_t>(pos);
}

int WaitFor(const char* InString) {
  int j = 0;
  PromptWatch prompt;
  if (!*InString) return 1;
  for (;;) {
    int r = NextChar(kEnterToGame);
    if (r < 0) return 0;
    if (r == 0) continue;
    if (Advance(InString, &j, ModemData)) return 1;
    if (prompt.Refused(ModemData)) {
      GameRefused();
      return 0;
    }
    PauseCheck();
  }
}

int LookFor(const char* String1, const char* String2) {
  int j1 = 0, j2 = 0;
  PromptWatch prompt;
  for (;;) {
    int r = NextChar(kEnterToGame);
    if (r < 0) return 0;
    if (r == 0) continue;
    if (Advance(String1, &j1, ModemData)) return 1;
    if (Advance(String2, &j2, ModemData)) return 0;
    if (prompt.Refused(ModemData)) {
      GameRefused();
      return 0;
    }
    PauseCheck();
  }
}

int LookForMany(int Number, const char (*List)[20]) {
  int pos[30] = {};
  PromptWatch prompt;
  if (Number > 30) Number = 30;
  for (;;) {
    int r = NextChar(kEnterToGame);
    if (r < 0) return 0;
    if (r == 0) continue;
    int found = 0;
    for (int k = 0; k < Number; k++) {
      if (Advance(List[k], &pos[k], ModemData) && !found) found = k + 1;
    }
    if (found) return found;
    if (prompt.Refused(ModemData)) {
      GameRefused();
      return 0;
    }
    PauseCheck();
  }
}

void SayRefusal() {
  if (RefusedOn) return;
  for (;;) {
    int r = NextChar(kIgnoreKeys);
    if (r < 0) break;
    if (r > 0 && (ModemData == '\r' || ModemData == '\n')) break;
  }
  QuoteGameWords();
}

namespace {

// How a number is read out of the stream: what ends it (and is skipped before it), what is
// skipped anywhere, and the pause prompt that may interrupt it.
struct NumberRules {
  const char* ends;
  const char* skipped;
  bool lower_case_ends;
  char pause;
  const char* pause_end;
  const char* pause_answer;
};

const NumberRules kShortNumber = {" .,\r\n-*>\b%)]TM", "(", true, '<', ">", " !"};
const NumberRules kLongNumber = {" \r\n-]\b%TM", ",.", false, '[', "Pause]", "~!"};

bool In(const char* set, char c) { return c != 0 && strchr(set, c) != nullptr; }

enum NumberResult { kAbandoned, kUnexpected, kNumber };

// Collects the number's text (at most 9 characters are kept) into text[10].
NumberResult CollectNumber(const NumberRules& rules, char* text) {
  int n = 0;
  for (;;) {
    int r = NextChar(kIgnoreKeys);
    if (r < 0) return kAbandoned;
    if (r == 0) continue;
    char c = ModemData;
    if (c >= '0' && c <= '9') {
      if (n < 9) text[n++] = c;
    } else if (c == '-' && n == 0) {
      text[n++] = c;  // a sign
    } else if (In(rules.ends, c)) {
      if (n > 0) break;
    } else if (In(rules.skipped, c)) {
    } else if (rules.lower_case_ends && c >= 'a' && c <= 'z') {
      break;
    } else if (c == rules.pause) {
      if (!WaitFor(rules.pause_end)) return kAbandoned;
      SendString(rules.pause_answer);
    } else {
      return kUnexpected;
    }
  }
  text[n] = 0;
  return kNumber;
}

}  // namespace

int GetNumber(int16_t* Value) {
  char text[10];
  switch (CollectNumber(kShortNumber, text)) {
    case kAbandoned:
      return 0;
    case kUnexpected:
      *Value = 0;
      return 0;
    case kNumber:
      break;
  }
  *Value = static_cast<int16_t>(atol(text));
  return 1;
}

int GetLong(int32_t* Value) {
  char text[10];
  if (CollectNumber(kLongNumber, text) != kNumber) return 0;
  *Value = static_cast<int32_t>(atol(text));
  return 1;
}

int GetString(char* String) {
  int n = 0;
  for (;;) {
    int r = NextChar(kAllToGame);
    if (r < 0) return 0;
    if (r == 0) continue;
    char c = ModemData;
    bool word = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (word) {
      if (n < 63) String[n++] = c;
    } else if (n > 0) {
      break;
    }
  }
  String[n] = 0;
  return 1;
}

int GetStringEOL(char* String) {
  int n = 0;
  bool any = false;
  for (;;) {
    int r = NextChar(kIgnoreKeys);
    if (r < 0) return 0;
    if (r == 0) continue;
    char c = ModemData;
    if (c == '\r' || c == '\n') {
      if (any) break;
    } else if (c != ' ') {
      any = true;
      if (n < 63) String[n++] = c;
    }
  }
  String[n] = 0;
  return 1;
}
