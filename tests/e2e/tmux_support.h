// Runs a program in a detached tmux pane (80x25 unless told otherwise) and reads its screen, as a
// player would see it.
#pragma once
#include <string>

class TmuxPane {
 public:
  // Starts `command` (run by sh in `dir`) in a new tmux server of its own, in a pane of
  // cols x rows.
  TmuxPane(const std::string& dir, const std::string& command, int cols = 80, int rows = 25);
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  std::string Screen();                   // the pane's text, rows joined by '\n'
  std::string ScreenWithColours();        // the same with the cells' colours as escape sequences
  void Type(const std::string& text);     // literal keys
  void Key(const std::string& tmux_key);  // a named key: Enter, PageUp, F1, Escape ...
  // Waits (up to timeout_ms of real time) until the screen contains text.
  bool WaitFor(const std::string& text, int timeout_ms = 10000);
  bool Exited(int* status, int timeout_ms = 10000);
  // The player resizes the terminal.
  void Resize(int cols, int rows);
  // Closes the terminal: the tmux server goes, with the pane's pseudo-terminal.
  void Close();
  // The terminal stops reading (a frozen emulator): the tmux server is stopped, so nothing reads
  // the pane's pseudo-terminal; until Resume the pane's screen reads as empty and keys are lost.
  void Freeze();
  void Resume();

 private:
  std::string Tmux(const std::string& args);
  std::string socket_;
  std::string status_file_;
  int server_pid_ = -1;  // while frozen
};

// Output of a shell command.
std::string Shell(const std::string& command);
// A TCP port on 127.0.0.1 that nothing listens on at the moment.
int FreePort();

// A scratch folder holding the example configuration (as ZVHELP.CFG) and data file; "" when it
// cannot be made.
std::string ExampleFolder();
