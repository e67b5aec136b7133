#!/usr/bin/env bash
# CPU used by zvhelp in each of its waits while the game streams text, in a tmux pane.
# Usage: modal_cpu.sh [BIN] [tcp|pty|both] [WORD] (WORD: only the states whose name holds it).
# The game is bench/stream_peer.py, on a telnet port on 127.0.0.1 or a pseudo-terminal used as
# the serial line: an opening text, then a 70-character line every 5 ms (EVERY_MS=N for another
# pace). Each state is held for ten seconds; a key wait should stay below 1% of a core, while the
# main loop and a routine waiting on the game read the stream and cost what its pace asks.
# "main loop in graphics mode" opens the window on a private Xvfb (skipped where there is none).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$(cd "$here/.." && pwd)"
bin="$(cd "${1:-$here/../build/bin}" && pwd)"
lines="${2:-both}"
only="${3:-}"
case "$lines" in tcp) lines="tcp" ;; pty) lines="pty" ;; both) lines="tcp pty" ;; *)
  echo "usage: $0 [BIN] [tcp|pty|both]" >&2
  exit 2
  ;;
esac
hz=$(getconf CLK_TCK)
sock="zvh-modal-$$"
dir=""
peer=""
failed=0
xpid=""
display=""

stop() {
  local pid
  pid="$(tmux -L "$sock" display -p -t t '#{pane_pid}' 2>/dev/null || true)"
  tmux -L "$sock" kill-server 2>/dev/null || true
  # The helper ends in order on the hang-up; its last save goes to the scratch folder.
  for _ in $(seq 30); do
    if [ -z "$pid" ] || [ ! -e "/proc/$pid" ]; then break; fi
    sleep 0.1
  done
  if [ -n "$peer" ]; then kill "$peer" 2>/dev/null || true; wait "$peer" 2>/dev/null || true; fi
  peer=""
  if [ -n "$dir" ]; then rm -rf "$dir"; fi
  dir=""
}
trap 'stop; [ -n "$xpid" ] && kill "$xpid"' EXIT
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  exec 3< <(Xvfb -displayfd 1 -nolisten tcp -noreset -screen 0 1280x1024x24 2>/dev/null)
  xpid=$!
  read -r -t 10 number <&3 && display="DISPLAY=:$number"
fi

screen() { tmux -L "$sock" capture-pane -p -t t 2>/dev/null || true; }

# Waits up to ten seconds for a text on the screen.
wait_for() {
  for _ in $(seq 100); do
    if screen | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
  done
  echo "  (did not see \"$1\"; the screen was:)" >&2
  screen | sed 's/^/  | /' >&2
  return 1
}

keys() { tmux -L "$sock" send-keys -t t "$@"; }

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# start LINE OPENING INSTRUCTIONS held|flowing ARGS...: a peer on the line, zvhelp in the pane.
# A held peer starts its filler once the file go appears.
start() {
  local line="$1" opening="$2" instructions="$3" go="$4"
  shift 4
  dir="$(mktemp -d)"
  # The second number of the configuration's first line turns the start-up menu on or off.
  python3 - "$top/EXAMPLE.CFG" "$dir/ZVHELP.CFG" "$instructions" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
head, rest = data.split(b" ", 3)[:3], data.split(b" ", 3)[3]
head[2] = sys.argv[3].encode()
open(sys.argv[2], "wb").write(b" ".join(head) + b" " + rest)
EOF
  cp "$top/EXAMPLE.ZVH" "$dir/EXAMPLE.ZVH"
  local -a how=(--pty)
  if [ "$line" = tcp ]; then how=(--listen 0); fi
  if [ "$go" = held ]; then how+=(--go "$dir/go"); fi
  python3 "$here/stream_peer.py" "${how[@]}" --ready "$dir/ready" --opening "$opening" \
    --every-ms "${EVERY_MS:-5}" --seconds 60 >"$dir/peer.log" 2>&1 &
  peer=$!
  for _ in $(seq 50); do [ -s "$dir/ready" ] && break; sleep 0.1; done
  local where
  where="$(cat "$dir/ready")"
  if [ "$line" = tcp ]; then where="127.0.0.1:$where"; fi
  tmux -L "$sock" -f /dev/null new-session -d -x 80 -y 25 -s t -c "$dir" \
    "exec env TERM=xterm-256color $display $bin/zvhelp --line $where $*"
}

# measure NAME: one second to settle, then ten seconds of the helper's ticks.
measure() {
  sleep 1
  local pid a b
  pid="$(tmux -L "$sock" display -p -t t '#{pane_pid}')"
  if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" != zvhelp ]; then
    echo "$1: zvhelp is not running" >&2
    return 1
  fi
  a=$(ticks "$pid")
  sleep 10
  b=$(ticks "$pid")
  awk -v n="$1" -v t=$((b - a)) -v hz="$hz" \
    'BEGIN { printf "%s: %d ticks in 10 s = %.2f%% of a core\n", n, t, 100 * t / hz / 10 }'
}

# Reaches the game's prompt (the start, "Command?" from the peer), then
# lets the filler flow.
at_prompt() {
  start "$1" prompt 0 held 1 N
  wait_for "Command?" && touch "$dir/go"
}

# enter LINE STATE: starts the helper and brings it into the state.
enter() {
  local line="$1" what="$2"
  case "$what" in
    "start-up key prompt")
      start "$line" prompt 1 flowing 1 N
      wait_for "Press any key to proceed." ;;
    "data-file menu")
      start "$line" prompt 0 flowing
      wait_for "Enter number (1-" ;;
    "main loop")
      at_prompt "$line" ;;
    "main loop in graphics mode")
      [ -n "$display" ] || { echo "no Xvfb" >&2; return 1; }
      at_prompt "$line" && keys -l $'\e[<0;10;5M\e[<0;10;5m' && sleep 2 &&
        env "$display" xdotool search --name '^Zorvane Helper$' >/dev/null ;;
    "slash command line")
      at_prompt "$line" && keys "/" ;;
    "run time options")
      at_prompt "$line" && keys "/o" && wait_for "Halt /t command" ;;
    "notes editor")
      at_prompt "$line" && keys "/b" && wait_for "Data Base Notes" ;;
    "sector-mismatch question")
      start "$line" info 0 flowing 1
      wait_for "Do you want to exit the program now?" ;;
    "stream wait (/t trade)")
      at_prompt "$line" && keys "/t" ;;
  esac
}

state() {
  local name="$2 ($1)"
  if ! { enter "$1" "$2" && measure "$name"; }; then
    echo "$name: not reached" >&2
    failed=1
  fi
  stop
}

for line in $lines; do
  for what in "start-up key prompt" "data-file menu" "main loop" "main loop in graphics mode" \
    "slash command line" "run time options" "notes editor" "sector-mismatch question" \
    "stream wait (/t trade)"; do
    case "$what" in *"$only"*) state "$line" "$what" ;; esac
  done
done
exit "$failed"
