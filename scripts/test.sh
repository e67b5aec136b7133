#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=build-test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DZVH_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
(cd "$build" && ctest --output-on-failure -j"$(nproc)")

# The Debian package: built, unpacked into a scratch root and its helper run from there, so that
# the programs, the manual pages and the examples are where the package says.
deb="$(bash scripts/package.sh | tail -1)"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
"$root/usr/bin/zvhelp" --version
for f in bin/zvhsetup bin/zvgame share/man/man1/zvhelp.1.gz share/man/man1/zvhsetup.1.gz \
  share/man/man6/zvgame.6.gz share/doc/zorvane-helper/examples/EXAMPLE.CFG \
  share/doc/zorvane-helper/examples/EXAMPLE.ZVH; do
  [ -e "$root/usr/$f" ] || { echo "the package lacks /usr/$f" >&2; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q hershey-fonts-data
