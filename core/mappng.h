// zvhelp --map-png: the sector map of a configured data file written as a picture, with no
// display, no line, and no file other than the picture written.
#pragma once
#include "core/options.h"

// The program's exit code: 0 when the picture was written, else 1 after a message on stderr.
int MapPngMain(const HelperOptions& o);
