// Whether the terminal named by TERM can show the helper's screens: they are drawn with ANSI
// escape sequences, which a dumb terminal (an editor's shell buffer, a plain pipe to a printer)
// would print as text.
#pragma once
#include <string>

// True when term names a terminal that takes ANSI sequences. An unset or empty TERM is taken
// as one: most terminals that forget to say are ANSI, and a non-terminal is refused elsewhere.
bool TermTypeIsAnsi(const char* term);
// The one-line refusal for program (its name) under TERM=term.
std::string TermTypeRefusal(const char* program, const char* term);
