#!/usr/bin/env bash
# CPU used by an idle zvhelp (and the practice game behind it) over ten seconds, in a tmux pane.
set -euo pipefail
bin="${1:-$(dirname "$0")/../build/bin}"
bin="$(cd "$bin" && pwd)"
dir="$(mktemp -d)"
sock="zvh-idle-$$"
trap 'tmux -L "$sock" kill-server 2>/dev/null; rm -rf "$dir"' EXIT
top="$(cd "$(dirname "$0")/.." && pwd)"
cp "$top/EXAMPLE.CFG" "$dir/ZVHELP.CFG"
cp "$top/EXAMPLE.ZVH" "$dir/EXAMPLE.ZVH"
tmux -L "$sock" -f /dev/null new-session -d -x 80 -y 25 -s t -c "$dir" "TERM=xterm-256color $bin/zvhelp --practice 1"
sleep 1; tmux -L "$sock" send-keys -t t " "; sleep 0.3; tmux -L "$sock" send-keys -t t " "; sleep 3
pid=$(pgrep -n -f "$bin/zvhelp --practice")
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
a=$(ticks "$pid"); sleep 10; b=$(ticks "$pid")
hz=$(getconf CLK_TCK)
awk -v t=$((b - a)) -v hz="$hz" 'BEGIN { printf "idle zvhelp: %d ticks in 10 s = %.2f%% of a core\n", t, 100 * t / hz / 10 }'
