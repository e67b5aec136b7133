// The terminal attributes of the serial line, as pure functions over a termios so that the
// rules can be checked without a device.
//
// The light settings make the line raw but keep its speed and line format (size, parity, stop
// bits) exactly: no cfset*speed, no cfmakeraw (which would force CS8 and clear PARENB). The
// full settings then program speed and format from the parameters. Both ask the kernel to mark
// line errors in the data (INPCK|PARMRK), which line_parmrk decodes.
#pragma once
#include <termios.h>

#include <string>

#include "platform/line.h"

// The termios speed for a rate in bits per second; false when the rate has none.
bool LineTermiosSpeed(long baud, speed_t* speed);
void LineTermiosLight(termios* t);
// Light settings plus speed and format; false (with *error) for a rate without a speed.
bool LineTermiosFull(termios* t, const SerialParams& params, std::string* error);
