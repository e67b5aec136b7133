// The slash command line: slash, optional number, optional comma and second number, a letter.
#pragma once

void CheckKey();
void CommandLine();
