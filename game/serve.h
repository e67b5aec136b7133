// The practice game's transports: one session over a pair of file descriptors, and the three
// ways zvgame offers it (standard input and output, a pseudo-terminal, a TCP telnet server).
// All of them block in poll() while nothing arrives. They return a process exit code.
#pragma once

#include <string>

#include "game/session.h"
#include "game/universe.h"

namespace game {

// How a session over file descriptors ended.
enum class ServeEnd { kQuit, kPeerClosed, kError };

// Runs one session: sends its start, then answers what arrives on in_fd on out_fd until the
// player quits, in_fd reaches its end or a stop signal comes (StopOnSignals). With telnet, the
// bytes are framed as telnet. With options.save_file, the session starts from the game saved
// there and saves it at its end; at a quit before the farewell is sent, because the helper
// ends the game as soon as it reads it.
ServeEnd ServeSession(const Universe& u, const SessionOptions& options, int in_fd, int out_fd,
                      bool telnet);

// SIGTERM, SIGHUP and SIGINT end the session in progress (saving it) instead of the process
// at once. Returns false when that cannot be arranged.
bool StopOnSignals();
bool StopRequested();  // such a signal has come

// Writes all of data to fd, waiting in poll() when it is full. False when fd fails.
bool WriteAll(int fd, const std::string& data);

// Standard input and output as raw bytes; a terminal on standard input is put in raw mode
// for the session and restored after it.
int ServeStdio(const Universe& u, const SessionOptions& options);

// A new pseudo-terminal in raw mode: prints the path of its slave side on a line of standard
// output, then serves one session on the master side and ends with it. The slave stays open
// here, so a client may close and open it again in the meantime.
int ServePty(const Universe& u, const SessionOptions& options);

// A telnet server on bind_addr:port (port 0: any free one); prints "listening on ADDR:PORT" on
// standard output, then serves one connection at a time, each a new session, until killed.
int ServeTcp(const Universe& u, const SessionOptions& options, const std::string& bind_addr,
             int port);

}  // namespace game
