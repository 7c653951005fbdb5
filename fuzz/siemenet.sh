#!/bin/sh
# Writes long, structured seeds for the service-answer, chord-sheet and XML
# tree fuzz targets into $1/palveluvastaus, $1/sointulappu and $1/xmlpuu: a
# score with one entity referenced thousands of times (as a file and inside a
# service answer), a score whose document type declares a hundred thousand
# attributes in one list (as it is, in EBCDIC and in UTF-7 behind an ASCII
# declaration), a thousand document types of 32 definitions each (as a file
# and inside a service answer), and one very long ChordPro line, beside a few
# small ordinary inputs.
set -eu
kohde=${1:?kansio}
mkdir -p "$kohde/palveluvastaus" "$kohde/sointulappu" "$kohde/musicxml" "$kohde/xmlpuu"
toista() { i=0; while [ "$i" -lt "$2" ]; do printf '%s' "$1"; i=$((i + 1)); done; }
pitka=$(toista x 4000)
viittaukset=$(toista '&e;' 3000)
partituuri="<?xml version='1.0'?><!DOCTYPE score-partwise [<!ENTITY e '$pitka'>]><score-partwise><work><work-title>$viittaukset</work-title></work><part id='P1'><measure number='1'/></part></score-partwise>"
printf '%s' "$partituuri" >"$kohde/musicxml/entiteetti.musicxml"
pieni="<score-partwise><part-list><score-part id='P1'><part-name>Laulu</part-name></score-part></part-list><part id='P1'><measure number='1'><attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time></attributes><harmony><root><root-step>C</root-step></root></harmony><note><pitch><step>C</step><octave>4</octave></pitch><duration>4</duration><type>whole</type><lyric><text>la</text></lyric></note></measure></part></score-partwise>"
json() { printf '%s' "$1" | sed 's/\\/\\\\/g; s/"/\\"/g'; }
printf '{"tila":"valmis","musicxml":"%s"}' "$(json "$partituuri")" >"$kohde/palveluvastaus/entiteetti.json"
printf '{"tila":"valmis","musicxml":"%s"}' "$(json "$pieni")" >"$kohde/palveluvastaus/pieni.json"
printf '{"tila":"käynnissä","edistyminen":40}' >"$kohde/palveluvastaus/kaynnissa.json"
printf '{"tila":"virhe","viesti":"Kuva on epätarkka.","ohje":"Ota uusi kuva."}' >"$kohde/palveluvastaus/virhe.json"
{ printf "<?xml version='1.0'?><!DOCTYPE score-partwise [<!ATTLIST note"
  i=0; while [ "$i" -lt 100000 ]; do printf " a%d CDATA 'v'" "$i"; i=$((i + 1)); done
  printf ">]><score-partwise><part id='P1'><measure><note/></measure></part></score-partwise>"
} >"$kohde/xmlpuu/attribuuttilista.xml"
{ printf "<!DOCTYPE score-partwise [<!ATTLIST note"
  i=0; while [ "$i" -lt 100000 ]; do printf " a%d CDATA #IMPLIED" "$i"; i=$((i + 1)); done
  printf ">]><score-partwise><part id='P1'><measure><note/></measure></part></score-partwise>"
} >"$kohde/xmlpuu/tulva-runko.xml"
{ printf "<?xml version='1.0' encoding='IBM037'?>"; iconv -f UTF-8 -t IBM037 "$kohde/xmlpuu/tulva-runko.xml"; } \
  >"$kohde/xmlpuu/tulva-ebcdic.xml"
{ printf "<?xml version='1.0' encoding='UTF-7'?>"; sed 's/</+ADw-/g; s/>/+AD4-/g' "$kohde/xmlpuu/tulva-runko.xml"; } \
  >"$kohde/xmlpuu/tulva-utf7.xml"
rm "$kohde/xmlpuu/tulva-runko.xml"
lista="<!ATTLIST note$(i=0; while [ "$i" -lt 32 ]; do printf ' a%d CDATA #IMPLIED' "$i"; i=$((i + 1)); done)>"
tyypit="<?xml version='1.0'?>$(toista "<!DOCTYPE score-partwise [$lista]>" 1000)<score-partwise><part id='P1'><measure number='1'/></part></score-partwise>"
printf '%s' "$tyypit" >"$kohde/xmlpuu/tuhat-tyyppia.xml"
printf '{"tila":"valmis","musicxml":"%s"}' "$(json "$tyypit")" >"$kohde/palveluvastaus/tuhat-tyyppia.json"
toista '[C]la' 16000 >"$kohde/sointulappu/pitka-chordpro.txt"
printf '{title: Kesä}\n\nG     C\nTuuli kulkee pellon yli\n[Am]Kuu[F]tamo [G7]yö\nC G | Am F |\n\n[Chorus]\nla la la\n' >"$kohde/sointulappu/pieni.txt"
