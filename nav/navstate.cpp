// State shared by the searches.
#include "nav/nav.h"

int16_t Depth;
int16_t AdjacentWidth = 4;
