#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test.
source "$(dirname "${BASH_SOURCE[0]}")/yhteiset.sh"

if [ "${CI:-}" = true ]; then
  # CI builds once from nothing: without debug information (at a developer's
  # optimisation level), the tests compiled a few files at a time, and ccache
  # taking the dependencies from the compiler instead of preprocessing twice.
  ASETUKSET+=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DTESSIVO_YHTENAISKOOSTE=ON -DTESSIVO_YHTENAISKOOSTE_POIS=)
  export CCACHE_DEPEND=true
fi

ajastettu Asennus asenna_paketit
if [[ " ${ASETUKSET[*]} " != *" -DTESSIVO_YHTENAISKOOSTE=ON "* ]]; then
  ajastettu Kokoaminen kokoa
else
  # Two files whose file-local names clash cannot share a unit. The build goes
  # on past such a failure; the targets whose joined units failed are then
  # compiled file by file, and everything else keeps what was built.
  loki="$(mktemp)"
  trap 'rm -f "$loki"' EXIT
  if ! ajastettu Kokoaminen kokoa -- -k 0 | tee "$loki"; then
    mapfile -t erilleen < <(grep -o '^FAILED: [^ ]*/CMakeFiles/[^/ ]*\.dir/Unity/' "$loki" \
      | sed 's|.*/CMakeFiles/\([^/]*\)\.dir/Unity/|\1|' | sort -u)
    if [ ${#erilleen[@]} -eq 0 ]; then
      exit 1
    fi
    echo "Yhdistetty kokoaminen epäonnistui kohteissa ${erilleen[*]}; ne kootaan tiedosto kerrallaan." >&2
    ASETUKSET+=("-DTESSIVO_YHTENAISKOOSTE_POIS=$(IFS=';'; echo "${erilleen[*]}")")
    ajastettu Kokoaminen kokoa
  fi
fi
cd "$KOOSTE"
# CTest's own last line tells how long the tests took.
ctest --output-on-failure -j "$(nproc)"
