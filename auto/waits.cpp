// FirstOf through LookForMany, whose list order gives the same precedence as LookFor.
#include "auto/waits.h"

#include <cstring>

#include "comm/stream.h"

int FirstOf(const char* First, const char* Second) {
  char list[2][20] = {};
  strncpy(list[0], First, 19);
  strncpy(list[1], Second, 19);
  return LookForMany(2, list);
}
