// The helper's "standard output stream" in text mode: the console, with '\n' written as CR LF.
#pragma once
#include <cstddef>

void StdoutWrite(const char* text, size_t len);
void StdoutPutc(char c);
