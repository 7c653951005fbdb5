#!/bin/bash
# A note key at the end of a song in the real window under X: Xvfb with the
# openbox window manager, the application built in ./build, the key sent
# through XTest and the first changed pixel of the window read back from the
# X server (nappainviive.cpp). Needs the Debian packages xvfb, openbox,
# xdotool and libxtst-dev.
#
#   bench/ruutu/mittaa.sh <song file> [presses, default 8]
# TESSIVO=<program> measures another build of the application.
set -euo pipefail
JUURI="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
LAULU="$(realpath "$1")"
PAINALLUKSIA="${2:-8}"
TYO="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$TYO"' EXIT
g++ -O2 -std=c++20 -o "$TYO/nappainviive" "$JUURI/bench/ruutu/nappainviive.cpp" -lX11 -lXext -lXtst
# A display of its own: Xvfb picks a free number and tells it.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp &
read -r -u 3 NUMERO
export DISPLAY=":$NUMERO"
openbox &
sleep 1
# Settings of its own: the first start of a clean user.
export HOME="$TYO/koti" XDG_CONFIG_HOME="$TYO/koti/.config" XDG_RUNTIME_DIR="$TYO/ajo"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=xcb "${TESSIVO:-$JUURI/build/Tessivo/tessivo}" "$LAULU" >"$TYO/tessivo.log" 2>&1 &
# The song's window: the largest of the application's windows.
IKKUNA=""
for _ in $(seq 100); do
  IKKUNA="$(for w in $(xdotool search --onlyvisible --class tessivo 2>/dev/null); do
    echo "$(xdotool getwindowgeometry "$w" | awk '/Geometry/ {split($2, k, "x"); print k[1] * k[2]}') $w"; done |
    sort -n | tail -1 | cut -d' ' -f2)"
  [ -n "$IKKUNA" ] && break
  sleep 0.2
done
xdotool windowactivate --sync "$IKKUNA"
sleep 2
# One press and its undo first: the page scrolls to the song's end.
"$TYO/nappainviive" "$IKKUNA" 1 >/dev/null
"$TYO/nappainviive" "$IKKUNA" "$PAINALLUKSIA"
