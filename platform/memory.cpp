// The free memory of the host: the physical pages not in use.
#include "platform/memory.h"

#include <unistd.h>

long MemoryAvailable() {
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long size = sysconf(_SC_PAGESIZE);
  if (pages < 0 || size < 0) return 0;
  return pages * size;
}
