// A helper session on test backends, without a test framework (for tests, benchmarks and fuzz
// targets): the console grid with queued keys, virtual time, and a scripted peer on the line.
#pragma once
#include <string>

#include "platform/line.h"

// Resets every module of the helper to its start values (no backends touched).
void ResetHelperState();
// Opens the test backends and a universe of `sectors` never-seen sectors. Returns the peer.
ScriptLine* OpenTestSession(int sectors = 1000, unsigned comm_length = 2000);
void CloseTestSession();
// The session may end the process (death tests); otherwise an end fails the test.
void AllowExit();
// Nothing left to receive: the peer has said all and the receive ring is empty.
bool SessionExhausted();
// Runs main-loop passes until the peer and the keyboard have nothing left.
void RunSession();
