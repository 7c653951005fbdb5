#!/usr/bin/env bash
# Reads the import corpus with two builds and lists every case that differs.
#   bench/tuontikorpus/vertaa.sh [ENNEN [PERHE…]]
# ENNEN is the commit before the change (default: main); the change is the
# working tree. The corpus is made once, by the working tree's tool, and read
# by both; the "before" build gets this folder's tool laid over its own tree,
# so both read with the same code and differ only in the import rules.
# Builds use TUONTIKORPUS_TYOT parallel jobs (3 unless set): the machine is shared.
# Prints a table of right readings per family, then every case whose verdict
# or reading changed; exits 1 when a case that read right before reads wrong.
set -euo pipefail

JUURI="$(git -C "$(dirname "$0")" rev-parse --show-toplevel)"
ENNEN="${1:-main}"
shift || true
PERHEET=("$@")
TYO="${TUONTIKORPUS_TYO:-$JUURI/build-korpus}"
mkdir -p "$TYO"

# The builds use the project's usual flags and each lies directly inside its
# source tree, as a tree's own build does, so that their objects come from
# the shared compiler cache.
koostetyokalu() { # <source tree> <build folder>
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSIVO_TESTIT=OFF -DTESSIVO_MITTAUKSET=ON >/dev/null
  cmake --build "$2" --target tuontikorpus -j "${TUONTIKORPUS_TYOT:-3}" >/dev/null
}

# The "before" tree: a worktree at ENNEN with this tool laid over it.
ENNEN_PUU="$TYO/ennen-puu"
# Only this script's own tree is removed; other worktrees of the repository
# are never pruned. A tree left registered by an interrupted run is reused
# with --force.
git -C "$JUURI" worktree remove --force "$ENNEN_PUU" 2>/dev/null || rm -rf "$ENNEN_PUU"
git -C "$JUURI" worktree add --force --detach "$ENNEN_PUU" "$ENNEN" >/dev/null 2>&1
trap 'git -C "$JUURI" worktree remove --force "$ENNEN_PUU" 2>/dev/null || true' EXIT
rm -rf "$ENNEN_PUU/bench/tuontikorpus"
cp -r "$JUURI/bench/tuontikorpus" "$ENNEN_PUU/bench/tuontikorpus"
# The families make their files with the tests' MIDI writer and photo makers;
# both builds compile the working tree's, though only its own tool makes the
# corpus.
for tekija in SarvuTuonti/tests/tuonti/miditesti.h SarvuTuonti/tests/tuonti/huonevalokuvat.h SarvuTuonti/tests/tuonti/tekstintunnistuskuvat.h; do
  cp "$JUURI/$tekija" "$ENNEN_PUU/$tekija"
done
if ! grep -q 'add_subdirectory(tuontikorpus)' "$ENNEN_PUU/bench/CMakeLists.txt"; then
  echo 'add_subdirectory(tuontikorpus)' >> "$ENNEN_PUU/bench/CMakeLists.txt"
fi

echo "Kootaan: $ENNEN ja työpuu" >&2
ENNEN_KOOSTE="$ENNEN_PUU/build"
JALKEEN_KOOSTE="$JUURI/build-korpus-jalkeen"
koostetyokalu "$ENNEN_PUU" "$ENNEN_KOOSTE"
koostetyokalu "$JUURI" "$JALKEEN_KOOSTE"

KORPUS="$TYO/korpus"
rm -rf "$KORPUS"
"$JALKEEN_KOOSTE/bench/tuontikorpus/tuontikorpus" tee "$KORPUS" "${PERHEET[@]}"
echo "Luetaan" >&2
"$ENNEN_KOOSTE/bench/tuontikorpus/tuontikorpus" lue "$KORPUS" "${PERHEET[@]}" > "$TYO/ennen.txt"
"$JALKEEN_KOOSTE/bench/tuontikorpus/tuontikorpus" lue "$KORPUS" "${PERHEET[@]}" > "$TYO/jalkeen.txt"

python3 "$JUURI/bench/tuontikorpus/vertaa.py" "$TYO/ennen.txt" "$TYO/jalkeen.txt" "$ENNEN"
