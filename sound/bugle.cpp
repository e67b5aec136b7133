// The seven bugle calls. Each call is written as its score, a text of pitch:length notes that a
// small player reads note by note, so the tables read exactly like the written calls:
//   pitch  l g c e h (F4 G4 C5 E5 G5), or 0 for a rest
//   length F H Q E S (whole to sixteenth), Hd Qd Ed (dotted), and /3 after one for a triplet
// The lengths come from SetTime, so one score plays at its call's tempo.
#include "sound/bugle.h"

#include <cstring>

#include "db/settings.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/speaker.h"

namespace {

const int16_t l = 349, g = 392, c = 523, e = 659, h = 784;
int16_t F, H, Q, E, S, Hd, Qd, Ed;

struct Call {
  int tempo;
  const char* score;
};

const Call kCalls[7] = {
    // Reveille
    {1200,
     "g:E c:E e:S c:S g:E e:E c:E e:S c:S g:E e:E c:E e:S c:S g:E c:E e:Q c:E g:E c:E e:S c:S "
     "g:E e:E c:E e:S c:S g:E e:E c:E e:S c:S g:E g:E c:Qd e:E e:E e:E e:E e:E h:Q e:E c:E e:E "
     "c:E e:E c:E e:Q c:E e:E e:E e:E e:E e:E h:Q e:E c:E e:E c:E g:E g:E c:Qd 0:E"},
    // MessCall
    {900,
     "c:E e:E c:E e:E c:Q c:E 0:E c:E c:E/3 c:E/3 c:E/3 c:E e:E c:Q 0:Q e:E h:E e:E h:E e:Q "
     "e:E 0:E e:E e:E/3 e:E/3 e:E/3 e:E h:E e:Q 0:Q g:E c:E g:E c:E g:Q g:E 0:E g:E g:E/3 "
     "g:E/3 g:E/3 g:E c:E g:Q 0:Q"},
    // Retreat
    {1600,
     "c:Q c:Ed c:S h:H e:Q h:Ed e:S c:Qd g:E c:Q e:Q c:Qd g:E c:Ed e:S h:Ed e:S c:Q g:Ed g:S "
     "c:Ed g:S c:S g:S c:S e:S h:H h:Q h:Ed h:S e:Qd e:E h:E e:E h:E e:E c:Q 0:Q c:Q g:Q c:H "
     "c:Q g:Q c:H c:Q g:Q c:Ed g:S c:S g:S c:S e:S h:Ed e:S h:S e:S h:S e:S c:H"},
    // Drill
    {900,
     "c:S c:S c:E g:S g:S g:E e:S e:S e:E c:S c:S c:E 0:E g:E c:S e:S h:E e:S h:Qd c:S c:S "
     "c:E g:S g:S g:E e:S e:S e:E c:S c:S c:Q g:E g:S g:S g:E/3 g:E/3 g:E/3 c:Q"},
    // Recall
    {1200,
     "c:E c:E/3 c:E/3 c:E/3 c:E c:E e:Q c:E e:E h:E h:E/3 h:E/3 h:E/3 h:E e:E h:E e:E c:Q "
     "c:E c:E/3 c:E/3 c:E/3 c:E c:E e:Q c:E e:E h:E h:E/3 h:E/3 h:E/3 h:E e:E c:Q"},
    // Assembly
    {900,
     "g:Ed g:S c:Ed g:S c:Ed e:S c:Q c:Ed c:S e:Ed c:S e:Ed h:S e:Q c:Ed e:S h:Q e:Ed c:S g:Q "
     "g:Ed g:S c:Q c:Ed c:S c:H"},
    // Taps
    {1600,
     "g:Ed g:S c:Hd g:Ed c:S e:Hd g:E c:E e:Q g:E c:E e:Q g:E c:E e:Hd c:Ed e:S h:H e:Q c:Q "
     "g:Hd g:Ed g:S c:Hd"},
};

int Pitch(char p) {
  switch (p) {
    case 'l':
      return l;
    case 'g':
      return g;
    case 'c':
      return c;
    case 'e':
      return e;
    case 'h':
      return h;
    default:
      return 0;
  }
}

// The length named at *p ("Ed", "E/3", ...); *p is left after it.
int Length(const char** p) {
  const char* s = *p;
  char name = *s++;
  bool dotted = *s == 'd';
  if (dotted) s++;
  int len = 0;
  switch (name) {
    case 'F':
      len = F;
      break;
    case 'H':
      len = dotted ? Hd : H;
      break;
    case 'Q':
      len = dotted ? Qd : Q;
      break;
    case 'E':
      len = dotted ? Ed : E;
      break;
    case 'S':
      len = S;
      break;
  }
  if (s[0] == '/' && s[1] == '3') {
    s += 2;
    len = E / 3;
  }
  *p = s;
  return len;
}

// Walks a score; with play set, plays it until the player stops it. Returns the notes seen.
int Score(const Call& call, bool play) {
  if (play) SetTime(call.tempo);
  int notes = 0;
  for (const char* p = call.score; *p;) {
    while (*p == ' ') p++;
    if (!*p) break;
    int freq = Pitch(*p);
    p += 2;  // pitch and ':'
    int len = Length(&p);
    notes++;
    if (play && !Sound1(freq, len)) break;
  }
  return notes;
}

}  // namespace

void SetTime(int Full) {
  F = static_cast<int16_t>(Full);
  H = F / 2;
  Q = F / 4;
  E = F / 8;
  S = F / 16;
  Hd = H + H / 2;
  Qd = Q + Q / 2;
  Ed = E + E / 2;
}

int Sound1(int Freq, int Duration) {
  sound(static_cast<unsigned>(Freq));
  delay(static_cast<unsigned>(Duration));
  nosound();
  if (kbhit()) {
    int k = getch();
    if (k == 27 || k == ' ') return 0;
    if (k == 0 && kbhit()) getch();  // an extended key's scan code goes with it
  }
  delay(62);
  return 1;
}

void Reveille() {
  Score(kCalls[0], true);
}
void MessCall() {
  Score(kCalls[1], true);
}
void Retreat() {
  Score(kCalls[2], true);
}
void Drill() {
  Score(kCalls[3], true);
}
void Recall() {
  Score(kCalls[4], true);
}
void Assembly() {
  Score(kCalls[5], true);
}
void Taps() {
  Score(kCalls[6], true);
}

void Bugle() {
  static void (*const calls[7])() = {Reveille, MessCall, Retreat, Drill, Recall, Assembly, Taps};
  if (!BugleOn) return;
  int n = BugleNumber++;
  if (n >= 0 && n < 7) calls[n]();
  BugleNumber = static_cast<int16_t>(BugleNumber % 7);
}

int BugleNotes(int n) {
  return n >= 0 && n < 7 ? Score(kCalls[n], false) : -1;
}
