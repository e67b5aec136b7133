#!/usr/bin/env bash
# Builds the Debian package of zvhelp, zvhsetup and zvgame with CPack and prints its path.
# The build folder is build-pkg (or $ZVH_PKG_BUILD), kept between runs so a rebuild is quick.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build="${ZVH_PKG_BUILD:-build-pkg}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZVH_TESTS=OFF -DZVH_BENCH=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" >/dev/null
rm -f "$build"/zorvane-helper_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
ls "$PWD/$build"/zorvane-helper_*.deb
