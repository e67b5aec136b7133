#!/usr/bin/env bash
# CPU used by an idle zvhelp (and the practice game behind it) over ten seconds, in a tmux pane.
# With "gui" after the binary folder, idle in graphics mode: the window on a private Xvfb.
# With "frozen", idle behind a terminal that has stopped reading: the tmux server is stopped, the
# pane's input filled up, and a resize asks the helper for a whole screen it cannot write.
set -euo pipefail
bin="${1:-$(dirname "$0")/../build/bin}"
mode="${2:-text}"
bin="$(cd "$bin" && pwd)"
dir="$(mktemp -d)"
sock="zvh-idle-$$"
xpid=""
trap 'tmux -L "$sock" kill-server 2>/dev/null; [ -n "$xpid" ] && kill "$xpid"; rm -rf "$dir"' EXIT
display=""
if [ "$mode" = gui ]; then
  exec 3< <(Xvfb -displayfd 1 -nolisten tcp -noreset -screen 0 1280x1024x24 2>/dev/null)
  xpid=$!
  read -r -t 10 number <&3
  display="DISPLAY=:$number"
fi
top="$(cd "$(dirname "$0")/.." && pwd)"
cp "$top/EXAMPLE.CFG" "$dir/ZVHELP.CFG"
cp "$top/EXAMPLE.ZVH" "$dir/EXAMPLE.ZVH"
tmux -L "$sock" -f /dev/null new-session -d -x 80 -y 25 -s t -c "$dir" "TERM=xterm-256color $display $bin/zvhelp --practice 1"
sleep 1; tmux -L "$sock" send-keys -t t " "; sleep 0.3; tmux -L "$sock" send-keys -t t " "; sleep 3
if [ "$mode" = gui ]; then
  # The terminal's report of a left click opens the window.
  tmux -L "$sock" send-keys -t t -l $'\e[<0;10;5M\e[<0;10;5m'; sleep 3
  env $display xdotool search --name '^Zorvane Helper$' >/dev/null || { echo "the window did not open"; exit 1; }
fi
pid=$(pgrep -n -f "$bin/zvhelp --practice")
if [ "$mode" = frozen ]; then
  server=$(tmux -L "$sock" display -p -t t '#{pid}')
  kill -STOP "$server"
  trap 'kill -CONT "$server"; tmux -L "$sock" kill-server 2>/dev/null; rm -rf "$dir"' EXIT
  python3 - "/proc/$pid/fd/1" <<'FILL'
import os, select, sys
fd = os.open(sys.argv[1], os.O_WRONLY | os.O_NONBLOCK | os.O_NOCTTY)
while True:
    for size in (4096, 1):
        try:
            while os.write(fd, b"." * size) > 0:
                pass
        except BlockingIOError:
            pass
    if not select.select([], [fd], [], 0.1)[1]:
        break
FILL
  kill -WINCH "$pid"
  sleep 1
fi
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
a=$(ticks "$pid"); sleep 10; b=$(ticks "$pid")
hz=$(getconf CLK_TCK)
awk -v t=$((b - a)) -v hz="$hz" 'BEGIN { printf "idle zvhelp ('"$mode"' mode): %d ticks in 10 s = %.2f%% of a core\n", t, 100 * t / hz / 10 }'
