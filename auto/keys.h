// Typing numbers to the game: the decimal text of a number followed by a suffix in the
// notation of SendString ("!" is Enter).
#pragma once

void SendNumber(long n, const char* Suffix = "!");
// A real blank, sent at once (SendString would take a blank for a pause).
void SendBlank();
