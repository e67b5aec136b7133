// Free memory, as the reports show it ("bytes of memory available").
#pragma once

// Bytes of memory the system could still give the program.
long MemoryAvailable();
