// Reading the game's stream and typing to it. Every wait polls the keyboard first: ESC abandons
// it (result 0), the space bar sets SpaceOn, Enter is passed to the game. Characters consumed
// here are shown and stored but never offered to the trigger matcher.
#pragma once
#include <cstdint>

#include "comm/async.h"
#include "comm/capture.h"
#include "comm/refusal.h"

extern unsigned char ch;
extern int16_t Code;
extern int16_t LostChar, LostCount;
extern int16_t EchoOff;
extern const char MoreString[7];

void SendString(const char* String);
void SendStringFast(const char* String);
// Sees every character AsyncReceive hands on, whoever reads it (a player's script watches the
// stream this way while the trigger table and the handlers read it); null: none.
extern void (*ReceiveTap)(char c);
extern int16_t Port;
// The receiver's rarer parts: a character with a line error or lost before it, an escape
// sequence (AsyncReceiveUnusual), and the display and scroll-back (AsyncReceiveShown).
int AsyncReceiveUnusual(char c, int status);
bool AsyncReceiveShown(char c);
// One character from the ring, shown and stored. Inline: it runs on every byte, and the
// common character (clean, not an escape) goes the short way.
inline int AsyncReceive(char* ModemPtr) {
  const int status = Async_Receive(Port, ModemPtr);
  Code = static_cast<int16_t>(status);
  if (status == 0) return 0;
  RefusalTaken();
  const char c = *ModemPtr;
  if (status != 1 || c == 27) return AsyncReceiveUnusual(c, status);
  if (!EchoOff && !AsyncReceiveShown(c)) return 0;
  CaptureChar(c);
  RefusalKeep(c);
  if (ReceiveTap) ReceiveTap(c);
  return 1;
}
int WaitFor(const char* InString);
int LookFor(const char* String1, const char* String2);
int LookForMany(int Number, const char (*List)[20]);
void MoreCheck();
extern int16_t PressIndex;  // the "Press Key" matcher of the waits
// A routine met one of the game's refusals by name: the rest of the game's line is read and
// quoted as the reason the routine ends.
void SayRefusal();
int GetNumber(int16_t* Value);  // saturated to 16 bits
// The same number unclipped, for sector numbers: one beyond 16 bits still reads as beyond the
// universe, whatever its size.
int GetNumber(int32_t* Value);
int GetLong(int32_t* Value);
int GetString(char* String);
int GetStringEOL(char* String);

void StreamReset();
