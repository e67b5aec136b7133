// The one place the program sleeps when it has nothing to do: poll() on every input source
// (the console's keys, the line's descriptor and the graphics window's display connection, and
// the host terminal for room while it has not taken all of the screen) for at most a few
// milliseconds. Console output is flushed and the window presented first, so the
// screen is drawn when the input has been drained.
//
// The line's descriptor is polled only while its receiver has room: bytes keep moving into the
// receive ring while nothing reads it, and a full ring leaves them in the kernel instead of
// waking every poll at once.
//
// Abandons are what no wait can outlast: a termination signal, the terminal hanging up, the
// game's line gone. Once one has happened every key poll sees ESC, so any wait gives up and the
// program unwinds to its main loop, which ends in order. A wait still entered a moment later
// (a routine that goes on after ESC) ends the program from where it is, through the same exit.
#pragma once

// The receiver of the line: fd() gives the descriptor to poll, or -1 while it cannot take bytes
// (no room, no line, the line gone); pump() moves what has arrived. Null functions: no line.
void WaitInputSetLine(int (*fd)(), void (*pump)());
// The line's descriptor that a wait would poll now, or -1.
int WaitInputPolledLineFd();

// Blocks up to ms milliseconds or until some source is readable. In virtual-clock mode it does
// not block: it advances the clock by ms.
void WaitInput(int ms);

// Blocks up to ms milliseconds while another program has the terminal (the shell): on the line,
// whose bytes move into its receiver so that the link is kept and its end noticed, and on fd
// (-1: none). Real time, under a virtual clock too.
void WaitInputAway(int fd, int ms);

enum class Abandon { None, Signal, Hangup, LineGone };

// Which abandon happened, if any. The first one seen stays.
Abandon WaitAbandon();
// The line is gone once line_gone() says so (registered with the line; null: never).
void WaitSetLineGone(bool (*line_gone)());
// The terminal hung up (keyboard input gone for good).
void WaitAbandonHangup();
// A termination signal; safe in a signal handler. Returns false when one had come already.
bool WaitAbandonSignal();
// The program's orderly end for an abandon, called at most once from a wait that is entered
// once the program has had its time to unwind. It must not return.
void WaitSetAbandonExit(void (*exit_fn)(Abandon));
// Called by every key poll: ends the program through the exit function when an abandon is older
// than the time to unwind.
void WaitAbandonCheck();
// The main loop's end for an abandon: the exit function at once (once).
void WaitAbandonExitNow();
// Start values (tests).
void WaitReset();
