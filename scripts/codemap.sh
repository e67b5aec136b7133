#!/usr/bin/env bash
# Writes CODE-MAP.md: one line per source file, the first whole sentence of its opening comment.
# With --check it writes nothing and fails when the map is out of date or an entry stops short
# of a sentence's end.
set -euo pipefail
cd "$(dirname "$0")/.."

# The opening comment block (after a shebang), its lines joined, up to the first sentence end:
# a full stop, question or exclamation mark followed by a blank or the end of the block. A blank
# or indented line (an example) ends the block; a block with no sentence end is given whole, so
# no line is ever cut mid-word.
first_sentence() {
  awk '
    NR == 1 && /^#!/ { next }
    /^[ \t]*(\/\/|#)( |$)/ {
      line = $0
      sub(/^[ \t]*(\/\/|#) ?/, "", line)
      if (text != "" && (line == "" || line ~ /^[ \t]/)) exit
      text = (text == "" ? line : text " " line)
      started = 1
      next
    }
    started { exit }
    END {
      n = length(text)
      for (i = 1; i <= n; i++) {
        c = substr(text, i, 1)
        if ((c == "." || c == "?" || c == "!") && (i == n || substr(text, i + 1, 1) == " ")) {
          print substr(text, 1, i)
          exit
        }
      }
      print text
    }' "$1"
}

write_map() {
  echo "# Code map"
  echo
  echo "One line per file: what it holds. Layers, lowest first: platform, db, gui, comm, sound,"
  echo "dbfiles, screens, nav, auto, menus, map, core; each links only to those below it."
  echo "game/ is the practice game; tests/, bench/, fuzz/ and scripts/ check and help."
  echo
  for f in $(git ls-files '*.h' '*.cpp' '*.sh' '*.py' | sort); do
    line=$(first_sentence "$f")
    printf -- '- `%s`: %s\n' "$f" "${line:-(no description)}"
  done
}

if [ "${1:-}" = --check ]; then
  map=$(write_map)
  cut=$(grep '^- `' <<<"$map" | grep -vE '[.?!:]$' || true)
  [ -z "$cut" ] || { printf 'Entries that stop short of a sentence end:\n%s\n' "$cut"; exit 1; }
  diff <(cat CODE-MAP.md) <(echo "$map") >/dev/null ||
    { echo "CODE-MAP.md is out of date: run scripts/codemap.sh"; exit 1; }
  exit 0
fi
write_map > CODE-MAP.md
