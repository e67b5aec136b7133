// Reading the game's stream and typing to it. Every wait polls the keyboard first: ESC abandons
// it (result 0), the space bar sets SpaceOn, Enter is passed to the game. Characters consumed
// here are shown and stored but never offered to the trigger matcher.
#pragma once
#include <cstdint>

extern unsigned char ch;
extern int16_t Code;
extern int16_t LostChar, LostCount;
extern int16_t EchoOff;
extern const char MoreString[7];

void SendString(const char* String);
void SendStringFast(const char* String);
int AsyncReceive(char* ModemPtr);
int WaitFor(const char* InString);
int LookFor(const char* String1, const char* String2);
int LookForMany(int Number, const char (*List)[20]);
void MoreCheck();
extern int16_t PressIndex;  // the "Press Key" matcher of the waits
// A routine met one of the game's refusals by name: the rest of the game's line is read and
// quoted as the reason the routine ends.
void SayRefusal();
int GetNumber(int16_t* Value);
int GetLong(int32_t* Value);
int GetString(char* String);
int GetStringEOL(char* String);

void StreamReset();
