// Running a program in tmux and reading its screen.
#include "e2e/tmux_support.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <thread>

// Drives a program in a private tmux server, running one tmux command through the shell per
// action. The constructor's shell writes the program's exit code to a status file, which Exited
// polls; the sleep after it keeps the final screen readable by Screen and WaitFor until the server
// is killed.
std::string Shell(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

// Closes the quotes, adds an escaped quote and reopens them, so it's becomes 'it'\''s' and sh
// passes the text on unchanged.
static std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

TmuxPane::TmuxPane(const std::string& dir, const std::string& command, int cols, int rows) {
  static int serial = 0;
  socket_ = "zvh-e2e-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
  status_file_ = "/tmp/" + socket_ + ".status";
  unlink(status_file_.c_str());
  // A shell of our own waits for the program and records how it ended: tmux does not always
  // learn a pane's exit status.
  Tmux("-f /dev/null new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
       " -s t -c " + Quote(dir) + " " +
       Quote("TERM=xterm-256color " + command + "; echo $? > " + status_file_ + "; sleep 600"));
}

TmuxPane::~TmuxPane() {
  Resume();
  Tmux("kill-server");
  unlink(status_file_.c_str());
}

std::string TmuxPane::Tmux(const std::string& args) {
  if (server_pid_ > 0) return "";  // a frozen server would never answer
  return Shell("tmux -L " + socket_ + " " + args + " 2>/dev/null");
}

void TmuxPane::Resize(int cols, int rows) {
  Tmux("resize-window -t t -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

void TmuxPane::Close() {
  Tmux("kill-server");
}

void TmuxPane::Freeze() {
  server_pid_ = atoi(Tmux("display -p -t t '#{pid}'").c_str());
  if (server_pid_ > 0) kill(server_pid_, SIGSTOP);
}

void TmuxPane::Resume() {
  if (server_pid_ > 0) kill(server_pid_, SIGCONT);
  server_pid_ = -1;
}

std::string TmuxPane::Screen() {
  return Tmux("capture-pane -p -t t");
}
std::string TmuxPane::ScreenWithColours() {
  return Tmux("capture-pane -p -e -t t");
}
void TmuxPane::Type(const std::string& text) {
  Tmux("send-keys -t t -l " + Quote(text));
}
void TmuxPane::Key(const std::string& key) {
  Tmux("send-keys -t t " + key);
}

bool TmuxPane::WaitFor(const std::string& text, int timeout_ms) {
  // Counts only the sleeps, so 10000 means 200 looks and the capture time comes on top.
  for (int waited = 0; waited < timeout_ms; waited += 50) {
    if (Screen().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

bool TmuxPane::Exited(int* status, int timeout_ms) {
  for (int waited = 0; waited < timeout_ms; waited += 50) {
    FILE* f = fopen(status_file_.c_str(), "r");
    if (f) {
      int code = -1;
      // The redirection creates the file before echo fills it, so an empty file means poll again.
      bool got = fscanf(f, "%d", &code) == 1;
      fclose(f);
      if (got) {
        *status = code;
        return true;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

int FreePort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  // Port 0, left by the zeroed address, lets the kernel choose; getsockname reads the choice back.
  // On failure the result stays 0.
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  close(s);
  return port;
}

std::string ExampleFolder() {
  char tmpl[] = "/tmp/zvh-e2e-XXXXXX";
  if (!mkdtemp(tmpl)) return "";
  const std::string dir = tmpl;
  for (const char* f : {"EXAMPLE.CFG", "EXAMPLE.ZVH"}) {
    std::ifstream in(std::string(ZVH_SOURCE_DIR) + "/" + f, std::ios::binary);
    std::ofstream out(dir + "/" + (std::string(f) == "EXAMPLE.CFG" ? "ZVHELP.CFG" : f),
                      std::ios::binary);
    out << in.rdbuf();
  }
  return dir;
}
