// Number typing for the routines.
#include "auto/keys.h"

#include <cstdio>

#include "comm/stream.h"

// With the default suffix, 42 is sent as "42!"; an empty suffix sends no Enter.
void SendNumber(long n, const char* Suffix) {
  char text[32];
  snprintf(text, sizeof text, "%ld%s", n, Suffix);
  SendString(text);
}

void SendBlank() {
  SendStringFast(" ");
}
