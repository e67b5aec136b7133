// What the driver keeps per port besides the BufferDef table: the line behind an open port,
// a line attached for the next open, and the last open's failure. Shared by the driver's files
// (asyninit, a_init, a_char); the rest of the program uses async.h.
#pragma once
#include <memory>
#include <string>

#include "comm/async.h"

std::unique_ptr<Line>& AsyncPortLine(int port);
std::unique_ptr<Line>& AsyncPortAttached(int port);
std::string& AsyncPortError();
bool AsyncPortValid(int port);

// The open port whose line the program's waits poll and watch for a hang-up.
void AsyncPollPort(int port);
void AsyncUnpollPort(int port);
