// Which of two texts comes first, telling an abandoned wait (ESC) apart from the second text:
// 1 for First, 2 for Second, 0 on ESC. Matching is that of LookFor.
#pragma once

int FirstOf(const char* First, const char* Second);
