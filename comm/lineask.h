// The questions a line asks the player while it connects (a host key, a password), on the console.
#pragma once
#include <string>

// Shows prompt (a "\n" becomes CR LF) and reads a line of text up to Enter. The typed text is
// echoed only when echo is set; a secret shows nothing, not even stars. ESC, or an abandon,
// gives up: false, with *answer empty.
bool ConsoleLineAsk(const std::string& prompt, bool echo, std::string* answer);
