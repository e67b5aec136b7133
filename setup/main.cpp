// zvhsetup: edits ZVHELP.CFG, then starts the helper.
#include "setup/zvhsetup.h"

int main(int argc, char** argv) {
  return Setup::Main(argc, argv);
}
