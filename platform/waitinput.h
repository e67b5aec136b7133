// The one place the program sleeps when it has nothing to do: poll() on every input source
// (the console's keys and the line's descriptors) for at most a few milliseconds. Console output
// is flushed first, so the screen is drawn when the input has been drained.
#pragma once

void WaitInputAddFd(int fd);
void WaitInputRemoveFd(int fd);
// Blocks up to ms milliseconds or until some source is readable. In virtual-clock mode it does
// not block: it advances the clock by ms.
void WaitInput(int ms);
