#!/usr/bin/env bash
# Builds the helper and starts it against the practice game in a demo folder with a ready
# configuration. Extra arguments go to zvhelp.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZVH_TESTS=OFF -DZVH_BENCH=OFF >/dev/null
cmake --build "$top/build" -j"$(nproc)" --target zvhelp zvhsetup zvgame
demo="$top/demo"
mkdir -p "$demo"
[ -f "$demo/ZVHELP.CFG" ] || cp "$top/EXAMPLE.CFG" "$demo/ZVHELP.CFG"
[ -f "$demo/EXAMPLE.ZVH" ] || cp "$top/EXAMPLE.ZVH" "$demo/EXAMPLE.ZVH"
for p in zvhelp zvhsetup zvgame; do ln -sf "$top/build/bin/$p" "$demo/$p"; done
# The example player scripts (/L runs them); a player's own copy is left as it is.
mkdir -p "$demo/scripts"
for f in "$top"/examples/scripts/*.lua; do
  [ -f "$demo/scripts/$(basename "$f")" ] || cp "$f" "$demo/scripts/"
done
cd "$demo"
exec ./zvhelp --practice 1 "$@"
