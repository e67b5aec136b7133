// Descriptor helpers shared by the line backends: waiting until a descriptor takes bytes, and
// writing with a deadline. Deadlines are ClockMs() values, so the virtual clock governs them.
#pragma once
#include <cstddef>
#include <cstdint>

// Waits until fd is writable or the deadline passes. With the virtual clock it never blocks: it
// looks once and, when fd is not ready, moves the clock to the deadline. An abandon (a
// termination signal, a hang-up) ends the wait at once: the program is ending.
bool LineFdWaitWritable(int fd, int64_t deadline_ms);
// fd takes bytes now.
bool LineFdWritableNow(int fd);

// Writes up to n bytes of a non-blocking fd, waiting while it is full until the deadline.
// Returns the number written; *broken is set when the peer can no longer take bytes.
// Sockets are written with MSG_NOSIGNAL so that a closed peer does not raise SIGPIPE.
size_t LineFdWrite(int fd, const uint8_t* data, size_t n, int64_t deadline_ms, bool socket,
                   bool* broken);

bool LineFdSetNonblock(int fd);
