// zvhsetup: edits ZVHELP.CFG, then starts the helper.
#include <csignal>

#include "setup/zvhsetup.h"

int main(int argc, char** argv) {
  signal(SIGXFSZ, SIG_IGN);  // a save beyond the file-size limit fails and says so
  return Setup::Main(argc, argv);
}
