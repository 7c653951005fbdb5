#!/usr/bin/env bash
# Reads the import corpus with two builds and lists every case that differs.
#   bench/tuontikorpus/vertaa.sh [ENNEN [PERHE…]]
# ENNEN is the commit before the change (default: main); the change is the
# working tree. The corpus is made once, by the working tree's tool, and read
# by both; the "before" build gets this folder's tool laid over its own tree,
# so both read with the same code and differ only in the import rules.
# Prints a table of right readings per family, then every case whose verdict
# or reading changed; exits 1 when a case that read right before reads wrong.
set -euo pipefail

JUURI="$(git -C "$(dirname "$0")" rev-parse --show-toplevel)"
ENNEN="${1:-main}"
shift || true
PERHEET=("$@")
TYO="${TUONTIKORPUS_TYO:-$JUURI/build-korpus}"
mkdir -p "$TYO"

koostetyokalu() { # <source tree> <build folder>
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSIVO_TESTIT=OFF -DTESSIVO_MITTAUKSET=ON >/dev/null
  cmake --build "$2" -j "${TUONTIKORPUS_JOBS:-3}" --target tuontikorpus >/dev/null
}

# The "before" tree: a worktree at ENNEN with this tool laid over it.
ENNEN_PUU="$TYO/ennen-puu"
# Only this script's own tree is removed; --force takes its place back even
# when its folder was deleted by hand, without pruning anyone else's.
git -C "$JUURI" worktree remove --force "$ENNEN_PUU" 2>/dev/null || rm -rf "$ENNEN_PUU"
git -C "$JUURI" worktree add --force --detach "$ENNEN_PUU" "$ENNEN" >/dev/null 2>&1
trap 'git -C "$JUURI" worktree remove --force "$ENNEN_PUU" 2>/dev/null || true' EXIT
rm -rf "$ENNEN_PUU/bench/tuontikorpus"
cp -r "$JUURI/bench/tuontikorpus" "$ENNEN_PUU/bench/tuontikorpus"
# The families make their files with the tests' photo makers; both builds
# compile the working tree's, though only its own tool makes the corpus.
for tekija in SarvuTuonti/tests/tuonti/huonevalokuvat.h SarvuTuonti/tests/tuonti/tekstintunnistuskuvat.h; do
  cp "$JUURI/$tekija" "$ENNEN_PUU/$tekija"
done
if ! grep -q 'add_subdirectory(tuontikorpus)' "$ENNEN_PUU/bench/CMakeLists.txt"; then
  echo 'add_subdirectory(tuontikorpus)' >> "$ENNEN_PUU/bench/CMakeLists.txt"
fi

echo "Kootaan: $ENNEN ja työpuu" >&2
koostetyokalu "$ENNEN_PUU" "$TYO/ennen"
koostetyokalu "$JUURI" "$TYO/jalkeen"

KORPUS="$TYO/korpus"
rm -rf "$KORPUS"
"$TYO/jalkeen/bench/tuontikorpus/tuontikorpus" tee "$KORPUS" "${PERHEET[@]}"
echo "Luetaan" >&2
"$TYO/ennen/bench/tuontikorpus/tuontikorpus" lue "$KORPUS" "${PERHEET[@]}" > "$TYO/ennen.txt"
"$TYO/jalkeen/bench/tuontikorpus/tuontikorpus" lue "$KORPUS" "${PERHEET[@]}" > "$TYO/jalkeen.txt"

python3 "$JUURI/bench/tuontikorpus/vertaa.py" "$TYO/ennen.txt" "$TYO/jalkeen.txt" "$ENNEN"
