// Bugle calls on the PC speaker: seven calls played in turn, one each time a long routine ends.
// BugleNumber (configuration) is the call to play next; it survives between runs.
#pragma once

// Plays the next call when BugleOn is set, then advances BugleNumber.
void Bugle();
// Note lengths for a tempo given as the length of a whole note in milliseconds.
void SetTime(int Full);
// One note (Freq 0 is a rest) and the gap after it; 0 when the player pressed ESC or space.
int Sound1(int Freq, int Duration);

void Reveille();
void MessCall();
void Retreat();
void Drill();
void Recall();
void Assembly();
void Taps();

// Number of notes of call n (0..6), for tests; -1 for any other n.
int BugleNotes(int n);
