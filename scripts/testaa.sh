#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test.
source "$(dirname "${BASH_SOURCE[0]}")/yhteiset.sh"

asenna_paketit
kokoa
cd "$KOOSTE"
ctest --output-on-failure -j "$(nproc)"
