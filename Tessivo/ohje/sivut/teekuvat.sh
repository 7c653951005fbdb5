#!/bin/bash
# Draws the guide's pictures of the notation with Tessivo's own drawing code:
# three small songs are written out and rendered by the thumbnailer, then
# trimmed to their bars. Run after a build: teekuvat.sh BUILD_DIR
set -euo pipefail
koonti=$(realpath "${1:?koontikansio}")
tanne=$(cd "$(dirname "$0")" && pwd)/Ohje/kuvat
tyo=$(mktemp -d)
trap 'rm -rf "$tyo"' EXIT
cd "$tyo"
python3 - <<'PY'
import json
def s(n, o=2, k='neljäsosa', e=None):
    return {"tyyppi": "sävel", "sävelnimi": n, "oktaavi": o, "etumerkki": e, "kesto": k,
            "pisteellinen": False, "tavu": None, "tavuJatkuu": False}
def laulu(tahdit, tiedosto):
    kappale = {"laji": "sarvu", "nimi": " ", "tekijä": None,
               "sävellaji": {"perussävel": "c", "etumerkki": None, "laatu": "duuri"},
               "tahtilaji": {"osoittaja": 4, "nimittäjä": 4}, "tempo": 100,
               "tahdit": [{"tapahtumat": t, "soinnut": [], "kertausAlkaa": False, "kertausLoppuu": None}
                          for t in tahdit],
               "lisäsäkeistöt": [], "epävarmuudet": []}
    json.dump({"versio": 1, "kappale": kappale}, open(tiedosto, "w"), ensure_ascii=False, indent=2)
laulu([[s('c'), s('d'), s('e'), s('f')], [s('g'), s('a'), s('h'), s('c', 3)]], "varit.sarvut.json")
laulu([[s('c', 0), s('c', 1), s('c', 2), s('c', 3)], [s('c', 4, 'koko')]], "muodot.sarvut.json")
laulu([[s('c', 2, 'koko')], [s('d', 2, 'puoli'), s('e'), s('f', 2, 'kahdeksasosa'), s('g', 2, 'kahdeksasosa')],
       [s('f', 2, 'puoli', 'ylennys'), s('h', 2, 'puoli', 'alennus')]], "pituudet.sarvut.json")
PY
export HOME="$tyo"
for nimi in varit muodot pituudet; do
  "$koonti/Pikkukuvat/tessivo-thumbnailer" -s 600 "$nimi.sarvut.json" "$nimi-sivu.png"
  convert "$nimi-sivu.png" -trim +repage -bordercolor '#FCF8F0' -border 6 -strip "$tanne/$nimi.png"
done
