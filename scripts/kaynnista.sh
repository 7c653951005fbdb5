#!/usr/bin/env bash
# Installs what the build needs, builds Tessivo (the application and what it
# links, not the tests) and starts it. Song files given as arguments are opened.
source "$(dirname "${BASH_SOURCE[0]}")/yhteiset.sh"

asenna_paketit
kokoa --target tessivo

exec "$KOOSTE/Tessivo/tessivo" "$@"
