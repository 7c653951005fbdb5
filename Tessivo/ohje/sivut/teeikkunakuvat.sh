#!/bin/bash
# Photographs Tessivo's own windows for the guide, in Finnish and English: the
# built program runs on a virtual screen (Xvfb) under a window manager, each
# window or menu is opened by its command ("tessivo --komento NAME", as a
# click would), captured, cropped and made small. Run after a build:
#   teeikkunakuvat.sh BUILD_DIR
# Needs the packages xvfb, openbox, xdotool and imagemagick.
set -euo pipefail
koonti=$(realpath "${1:?koontikansio}")
kuvat=$(cd "$(dirname "$0")" && pwd)/Ohje/kuvat
tyo=$(mktemp -d)
nayttonumero=${TESSIVO_KUVANAYTTO:-97}
Xvfb ":$nayttonumero" -screen 0 1400x950x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
ohjelma=
wm=
lopeta() {
  [ -n "$ohjelma" ] && kill "$ohjelma" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$tyo"
}
trap lopeta EXIT
export DISPLAY=":$nayttonumero"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

# A short song of our own with lyrics and chords, for the presentation.
python3 - "$tyo/laulu.sarvut.json" <<'PY'
import json, sys
def s(n, tavu, o=2, k='neljäsosa', jatkuu=False):
    return {"tyyppi": "sävel", "sävelnimi": n, "oktaavi": o, "etumerkki": None, "kesto": k,
            "pisteellinen": False, "tavu": tavu, "tavuJatkuu": jatkuu}
def tahti(tapahtumat, soinnut):
    return {"tapahtumat": tapahtumat, "soinnut": soinnut, "kertausAlkaa": False, "kertausLoppuu": None}
tahdit = [
    tahti([s('c', 'Aa', jatkuu=True), s('d', 'mul', jatkuu=True), s('e', 'la'), s('c', 'au', jatkuu=True)], []),
    tahti([s('e', 'rin', jatkuu=True), s('f', 'ko'), s('g', 'nou', k='puoli', jatkuu=True)], []),
    tahti([s('g', 'see'), s('a', 'taas'), s('g', 'me', jatkuu=True), s('f', 'ren')], []),
    tahti([s('e', 'yl', jatkuu=True), s('d', 'lä', jatkuu=True), s('c', 'tään', k='puoli')], []),
]
kappale = {"laji": "sarvu", "nimi": "Aamulla", "tekijä": None,
           "sävellaji": {"perussävel": "c", "etumerkki": None, "laatu": "duuri"},
           "tahtilaji": {"osoittaja": 4, "nimittäjä": 4}, "tempo": 90,
           "tahdit": tahdit, "lisäsäkeistöt": [], "epävarmuudet": []}
json.dump({"versio": 1, "kappale": kappale}, open(sys.argv[1], "w"), ensure_ascii=False, indent=2)
PY

# kaynnista KIELI [ARGS…]: Tessivo in that language at the feature level
# "kaikki", with settings of its own; waits for the song window.
kaynnista() {
  local kieli=$1
  shift
  rm -rf "$tyo/koti" "$tyo/ajo"
  mkdir -p "$tyo/koti/.config/Tessivo"
  # A runtime folder of its own: a Tessivo the user has open must not take
  # these windows over.
  mkdir -m 700 "$tyo/ajo"
  printf '[General]\nominaisuudet.taso=kaikki\n' >"$tyo/koti/.config/Tessivo/Tessivo.conf"
  HOME="$tyo/koti" XDG_RUNTIME_DIR="$tyo/ajo" LANGUAGE="$kieli" LANG=C.UTF-8 \
    "$koonti/Tessivo/tessivo" "$@" >/dev/null 2>&1 &
  ohjelma=$!
  xdotool search --sync --onlyvisible --class tessivo >/dev/null
  sleep 2
}
sulje() {
  kill "$ohjelma" 2>/dev/null || true
  wait "$ohjelma" 2>/dev/null || true
  ohjelma=
}
# kuvaa NIMI [CONVERT-ARGS…]: the active window, cropped and scaled as asked.
kuvaa() {
  kuvaaIkkuna "$(xdotool getactivewindow)" "$@"
}
# kuvaaValikko NIMI [CONVERT-ARGS…]: the open menu, the smallest visible window.
kuvaaValikko() {
  local pienin= ala=
  for ikkuna in $(xdotool search --onlyvisible --class tessivo); do
    eval "$(xdotool getwindowgeometry --shell "$ikkuna")"
    if [ -z "$ala" ] || [ $((WIDTH * HEIGHT)) -lt "$ala" ]; then
      ala=$((WIDTH * HEIGHT))
      pienin=$ikkuna
    fi
  done
  kuvaaIkkuna "$pienin" "$@"
}
kuvaaIkkuna() {
  local ikkuna=$1 nimi=$2
  shift 2
  sleep 1
  import -window "$ikkuna" "$tyo/raaka.png"
  convert "$tyo/raaka.png" "$@" +repage -strip -colors 256 "PNG8:$kuvat/$kieli/$nimi.png"
}

for kieli in fi en; do
  mkdir -p "$kuvat/$kieli"
  # A new song: the whole window, the toolbar and the chord palette, then
  # the note palette.
  kaynnista "$kieli"
  kuvaa editori -resize 760x
  kuvaa tyokalurivi -crop 1100x58+0+0 -resize 900x
  kuvaa sointupaletti -gravity south -crop 1100x150+0+0 -resize 760x
  xdotool key m
  kuvaa savelpaletti -gravity south -crop 1100x170+0+0 -resize 760x
  sulje

  kaynnista "$kieli" --komento valikko.asetukset
  kuvaa asetukset -resize 400x
  sulje
  kaynnista "$kieli" --komento valikko.pikanappaimet
  kuvaa pikanappaimet -resize 420x
  sulje
  kaynnista "$kieli" --komento tuo.sointulappu
  for rivi in 'C       Am' 'Aamulla aurinko' 'F      G7' 'nousee taas'; do
    xdotool type --delay 20 "$rivi"
    xdotool key Return
  done
  kuvaa sointulappu -resize 640x
  sulje
  kaynnista "$kieli" --komento tuo.nuottikuva
  kuvaa nuottikuva -resize 520x
  sulje
  kaynnista "$kieli" --komento tuo.aani
  kuvaa aanesta -resize 420x
  sulje
  kaynnista "$kieli" --komento esitys.avaa "$tyo/laulu.sarvut.json"
  kuvaa esitys -resize 760x
  sulje
  kaynnista "$kieli" --komento jako.valikko "$tyo/laulu.sarvut.json"
  kuvaaValikko jaa
  sulje
done
