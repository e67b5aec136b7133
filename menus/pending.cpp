// Menus not written yet: the commands are accepted and do nothing.
#include "menus/menus.h"

void EditNotes(char*, const char*, int) {}
