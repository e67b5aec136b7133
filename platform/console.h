// The PC console: a grid of character/attribute cells that interprets what is written to it the
// way ANSI.SYS did, and the keyboard with the PC's key codes.
//
// Everything the program writes "to standard output" goes through ConsoleWrite. The grid is
// 80 columns by 25 rows (textmode(64) gives 30 rows for the graphics terminal's text cursor).
// Columns and rows are 1-based as in the DOS run time. The cursor never leaves the grid.
//
// Two backends share the grid: the terminal backend draws changed cells onto the host terminal
// and decodes its keys; the test backend takes keys from a queue. Neither blocks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Extended keys arrive as 0 followed by the scan code, as getch() delivered them on DOS.
enum : int {
  kScanF1 = 0x3B, kScanF2 = 0x3C, kScanF3 = 0x3D, kScanF4 = 0x3E, kScanF5 = 0x3F,
  kScanF6 = 0x40, kScanF7 = 0x41, kScanF8 = 0x42, kScanF9 = 0x43, kScanF10 = 0x44,
  kScanHome = 0x47, kScanUp = 0x48, kScanPgUp = 0x49, kScanLeft = 0x4B, kScanRight = 0x4D,
  kScanEnd = 0x4F, kScanDown = 0x50, kScanPgDn = 0x51, kScanIns = 0x52, kScanDel = 0x53,
};

struct ConsoleCell {
  uint8_t ch;    // CP437 code
  uint8_t attr;  // PC attribute: blink<<7 | background<<4 | foreground (bit 3 = bright)
};

// --- the DOS run-time calls -------------------------------------------------------------
int kbhit();               // 1 when a key (or the second byte of an extended key) is waiting
int getch();               // next key byte; waits (in poll) until one comes. The test backend
                           // gives ESC when its queue is empty rather than wait for ever.
void gotoxy(int x, int y); // out-of-grid positions are clamped
int wherex();
int wherey();
void clrscr();             // clears with the current attribute and homes the cursor
void clreol();
void textmode(int mode);   // 3: 80x25 colour; 64: 80x30 (the 43/50-line mode as the program uses it)
void textattr(int attr);
void textbackground(int colour);
int gettext(int left, int top, int right, int bottom, ConsoleCell* dest);
int puttext(int left, int top, int right, int bottom, const ConsoleCell* src);

// Takes the first waiting key equal to key out of the queue, leaving the others in order.
bool ConsoleTakeKey(int key);

// --- output: the "standard output stream" ----------------------------------------------
void ConsoleWrite(const char* data, size_t len);
void ConsolePutc(char c);
void ConsolePuts(const char* text);  // no newline added
// Where the answers to the game's terminal queries (the cursor report for ESC[6n) go: straight
// to the line, whole. They never pass through the key queue, where an ESC would read as a key.
// Without a sink (nullptr) they are dropped.
void ConsoleSetReplySink(void (*sink)(const char* data, size_t len));

// --- backends -------------------------------------------------------------------------
// Terminal backend on the process's stdin/stdout. Returns false (with a reason) when stdin or
// stdout is not a terminal.
bool ConsoleOpenTerminal(std::string* error);
void ConsoleOpenTest();   // the grid alone, keys from ConsolePushKey
void ConsoleClose();      // restores the host terminal; safe to call twice
// Leave and re-enter the host terminal around a child program that uses it.
void ConsoleSuspend();
void ConsoleResume();     // redraws the whole grid

// From now on the text written to the console is also kept, and written to standard error once
// the host terminal has its normal screen back (close or suspend), so that the last messages
// before the end or before another program starts stay readable.
void ConsoleKeepLastWords();
std::string ConsoleLastWords();  // what is kept so far, as it will be written
void ConsoleLastWordsReset();    // nothing kept, and nothing kept from now on
// The first termination signal (TERM, HUP, INT, QUIT) asks for the orderly end (an abandon for
// every wait) instead of ending the program; a second one still ends it at once.
void ConsoleSetOrderlyEnd(bool on);

// While text is set (not null, not empty), the host terminal shows that line instead of the grid;
// once cleared it shows the grid again, redrawn whole.
void ConsoleHostNotice(const char* text);
// Draws changed cells onto the host terminal. Cheap when nothing changed. The test backend
// draws for a host that is not there, so what a flush left undrawn is still to be rendered.
void ConsoleFlush();
// Descriptor to poll for key input, or -1 (test backend).
int ConsoleInputFd();
// Descriptor to poll for room (POLLOUT) while the host terminal has not taken everything drawn,
// else -1. Once it has room, the next flush draws the grid's latest state.
int ConsoleOutputFd();
// Reads and decodes whatever the host terminal has sent (called when the fd is readable, and by
// kbhit). A lone ESC is delivered once about 50 ms have passed without a following byte.
void ConsoleReadInput();
// Milliseconds until a pending lone ESC must be delivered, or -1.
int ConsolePendingEscMs();

// --- test backend and inspection --------------------------------------------------------
void ConsolePushKey(int key);                  // a plain key
void ConsolePushExtended(int scan);            // 0 then scan
void ConsolePushKeys(const std::string& keys);
size_t ConsoleKeysQueued();
// Called by kbhit() in the test backend when the queue is empty; when it returns true, ESC is
// delivered so that a wait with nothing left to wait for is abandoned instead of hanging.
void ConsoleSetExhaustedHook(bool (*hook)());
// The test backend's exhausted hook says nothing more will come (false with a terminal).
bool ConsoleInputExhausted();
ConsoleCell ConsoleCellAt(int x, int y);
std::string ConsoleRowText(int y);  // the row's characters, trailing blanks removed
int ConsoleRows();
int ConsoleAttr();                  // current attribute

// Mouse clicks decoded from the terminal go to this callback (button 0 left, 1 right;
// x, y in the text-mode mouse driver's virtual pixels: 8 per column, 8 per row). By default, and
// again after nullptr, they go to the mouse device (MouseDevEvent).
void ConsoleSetMouseHandler(void (*handler)(int button, bool pressed, int x, int y));
// Enables or disables xterm mouse reporting on the host terminal.
void ConsoleMouseReporting(bool on);
