#!/usr/bin/env bash
# The developers' checks under AddressSanitizer and UBSan, never run by CI.
# Installs what the build needs (clang and its sanitizer runtimes too), then
#
#   scripts/sanitoi.sh
#     builds everything with the sanitizers in build-asan/ and runs every
#     test there: any finding fails its test.
#
#   scripts/sanitoi.sh --sumeuta [SEKUNTEJA] [KOHDE…]
#     builds the fuzz targets of fuzz/ with libFuzzer in build-fuzz/ and runs
#     each (or each one named, such as alkujson or fuzz_midi) for SEKUNTEJA
#     seconds (600 unless given), at most three at a time, over its seeds and
#     the long seeds of fuzz/siemenet.sh. Each target grows a corpus of its
#     own in build-fuzz/korpus/, and an input that makes it fail is left in
#     build-fuzz/loydot/<target>/ with the run's log beside it.
#
# TESSIVO_TYOT sets the number of compile jobs and tests at once (default:
# the number of processors).
source "$(dirname "${BASH_SOURCE[0]}")/yhteiset.sh"

PAKETIT+=(clang libclang-rt-14-dev)
TYOT="${TESSIVO_TYOT:-$(nproc)}"
export CC=clang CXX=clang++
# The benchmarks are measured in the normal build only.
ASETUKSET+=(-DTESSIVO_MITTAUKSET=OFF)

# How long a run of the target may take on one input before libFuzzer calls
# it a hang, and how much memory it may hold: far above what any seed needs.
SUMEUTUSASETUKSET=(-timeout=120 -rss_limit_mb=4096 -print_final_stats=1)
# Per target: what its harness asks for (audio files, photos and PDFs take
# larger inputs).
declare -A KOHTEEN_ASETUKSET=([aani]="-max_len=65536" [sivukuvat]="-max_len=65536")

testit() {
  KOOSTE="${TESSIVO_KOOSTE:-$JUURI/build-asan}"
  ASETUKSET+=(-DTESSIVO_SANITIZERS=ON)
  asenna_paketit
  kokoa -j "$TYOT"
  cd "$KOOSTE"
  ctest --output-on-failure -j "$TYOT"
}

# sumeuta_kohde <target> <seconds>: one target's run, its output in a log
# and its outcome in the file tulos beside it.
sumeuta_kohde() {
  local nimi="$1" sekunteja="$2"
  local korpus="$KOOSTE/korpus/$nimi" loydot="$KOOSTE/loydot/$nimi"
  mkdir -p "$korpus" "$loydot"
  rm -f "$loydot/tulos"
  local siemenet=("$JUURI/fuzz/siemenet/$nimi")
  if [ -d "$KOOSTE/pitkat-siemenet/$nimi" ]; then
    siemenet+=("$KOOSTE/pitkat-siemenet/$nimi")
  fi
  local omat=()
  read -r -a omat <<<"${KOHTEEN_ASETUKSET[$nimi]:-}"
  # A helper process that a target starts (the PDF helper) writes its
  # sanitizer findings into the same log, and the target sees only its end:
  # such a report in the log is a finding too.
  if QT_QPA_PLATFORM=offscreen "$KOOSTE/fuzz/sumeuta_$nimi" "${SUMEUTUSASETUKSET[@]}" "${omat[@]}" \
      -max_total_time="$sekunteja" -artifact_prefix="$loydot/" \
      "$korpus" "${siemenet[@]}" >"$loydot/loki.txt" 2>&1 \
    && ! grep -q -e "ERROR: AddressSanitizer" -e "runtime error:" "$loydot/loki.txt"; then
    local ajoja
    ajoja=$(awk '/^stat::number_of_executed_units/ {print $2}' "$loydot/loki.txt")
    echo "$nimi: $ajoja ajoa $sekunteja sekunnissa, ei löydöksiä" | tee "$loydot/tulos"
  else
    echo "$nimi: LÖYDÖS, katso $loydot/loki.txt" | tee "$loydot/tulos" >&2
  fi
}

sumeuta() {
  local sekunteja=600
  if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
    sekunteja="$1"
    shift
  fi
  KOOSTE="${TESSIVO_KOOSTE:-$JUURI/build-fuzz}"
  ASETUKSET+=(-DTESSIVO_FUZZ=ON -DTESSIVO_TESTIT=OFF)
  asenna_paketit
  local kohteet=("$@")
  if [ ${#kohteet[@]} -eq 0 ]; then
    mapfile -t kohteet < <(cd "$JUURI/fuzz" && ls -- *.cpp | sed 's/\.cpp$//')
  fi
  kokoa -j "$TYOT" --target "${kohteet[@]/#/sumeuta_}"
  sh "$JUURI/fuzz/siemenet.sh" "$KOOSTE/pitkat-siemenet"

  # At most three targets at a time: each is a whole process with Qt and
  # the sanitizers, and they share the machine with everything else.
  for nimi in "${kohteet[@]}"; do
    while [ "$(jobs -pr | wc -l)" -ge 3 ]; do
      wait -n || true
    done
    sumeuta_kohde "$nimi" "$sekunteja" &
  done
  wait
  local loytyi=0
  for nimi in "${kohteet[@]}"; do
    if ! grep -q "ei löydöksiä" "$KOOSTE/loydot/$nimi/tulos" 2>/dev/null; then
      loytyi=$((loytyi + 1))
    fi
  done
  if [ "$loytyi" -gt 0 ]; then
    echo "$loytyi kohdetta ${#kohteet[@]}:stä löysi jotain." >&2
    return 1
  fi
  echo "${#kohteet[@]} kohdetta, ei löydöksiä."
}

case "${1:-}" in
  --sumeuta)
    shift
    sumeuta "$@"
    ;;
  "")
    testit
    ;;
  *)
    echo "käyttö: $0 [--sumeuta [SEKUNTEJA] [KOHDE…]]" >&2
    exit 2
    ;;
esac
