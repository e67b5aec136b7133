// The console stand-in of the automation tests, until the console lands.
#include "auto/console_standin_support.cpp"
