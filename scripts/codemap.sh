#!/usr/bin/env bash
# Writes CODE-MAP.md: one line per source file, taken from the first comment line of the file.
set -euo pipefail
cd "$(dirname "$0")/.."
{
  echo "# Code map"
  echo
  echo "One line per file: what it holds. Layers, lowest first: platform, db, gui, comm, sound,"
  echo "dbfiles, screens, nav, auto, menus, map, core; each links only to those below it."
  echo "game/ is the practice game; tests/, bench/, fuzz/ and scripts/ check and help."
  echo
  for f in $(git ls-files '*.h' '*.cpp' '*.sh' '*.py' | sort); do
    line=$(grep -m1 -E '^\s*(//|#) ' "$f" | sed -E 's/^\s*(\/\/|#) ?//' || true)
    [ "$line" = "!/usr/bin/env bash" ] && line=$(grep -m2 -E '^# ' "$f" | tail -1 | sed -E 's/^# ?//')
    printf -- '- `%s`: %s\n' "$f" "${line:-(no description)}"
  done
} > CODE-MAP.md
