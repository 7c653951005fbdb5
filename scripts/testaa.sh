#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test.
source "$(dirname "${BASH_SOURCE[0]}")/yhteiset.sh"

if [ "${CI:-}" = true ]; then
  # CI builds once from nothing: without debug information (at a developer's
  # optimisation level), the tests compiled a few files at a time, and ccache
  # taking the dependencies from the compiler instead of preprocessing twice.
  ASETUKSET+=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DTESSIVO_YHTENAISKOOSTE=ON)
  export CCACHE_DEPEND=true
fi

ajastettu Asennus asenna_paketit
if ! ajastettu Kokoaminen kokoa; then
  if [[ " ${ASETUKSET[*]} " != *" -DTESSIVO_YHTENAISKOOSTE=ON "* ]]; then
    exit 1
  fi
  # Two test files whose file-local names clash cannot share a unit; the
  # tests are then built file by file, which is slower but builds the same.
  echo "Yhdistetty kokoaminen epäonnistui; testit kootaan tiedosto kerrallaan." >&2
  ASETUKSET+=(-DTESSIVO_YHTENAISKOOSTE=OFF)
  ajastettu Kokoaminen kokoa
fi
cd "$KOOSTE"
# CTest's own last line tells how long the tests took.
ctest --output-on-failure -j "$(nproc)"
