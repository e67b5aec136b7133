// The command letters and what each runs.
#pragma once

struct CommandEntry {
  char key;
  const char* menu_text;  // as the command menu lists it; null for unlisted keys
  void (*run)();
  bool text_mode_first;   // switch to the text screen before running
  bool restore;           // and return to the previous screen mode afterwards
};

extern const CommandEntry CommandTable[];
extern const int CommandCount;

void CmdsSwitch();
void GraphStart();
void ShellDOS();
