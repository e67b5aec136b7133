#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need (through sudo when not root).
set -euo pipefail
packages=(build-essential cmake pkg-config libgtest-dev libgmock-dev
  libtelnet-dev libssh-dev libsdl2-dev liblua5.4-dev libpng-dev zlib1g-dev
  console-data console-setup-linux hershey-fonts-data socat tmux xvfb xauth xdotool
  openssh-client openssh-server)
[ "${WITH_FUZZ:-0}" = 1 ] && packages+=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
