#!/bin/sh
# Writes long, structured seeds for the service-answer, chord-sheet and XML
# tree fuzz targets into $1/<target> (fuzz_palveluvastaus, fuzz_sointulappu,
# fuzz_musicxml and fuzz_xmlpuu), the folders named as the targets are: a
# score with one entity referenced thousands of times (as a file and inside a
# service answer), a score whose document type declares a hundred thousand
# attributes in one list (as it is, in EBCDIC and in UTF-7 behind an ASCII
# declaration), a thousand document types of 32 definitions each (as a file
# and inside a service answer), and one long ChordPro line, beside a few small
# ordinary inputs. The line holds four hundred chords (2 000 bytes): the
# chord-sheet reader costs about 3 µs a byte in a release build, some twenty
# times that under the sanitizers and the fuzzer's coverage, so that a line of
# 80 000 bytes took 2 to 10 s a run and the fuzzer hardly moved.
set -eu
kohde=${1:?kansio}
mkdir -p "$kohde/fuzz_palveluvastaus" "$kohde/fuzz_sointulappu" "$kohde/fuzz_musicxml" "$kohde/fuzz_xmlpuu"
toista() { i=0; while [ "$i" -lt "$2" ]; do printf '%s' "$1"; i=$((i + 1)); done; }
pitka=$(toista x 4000)
viittaukset=$(toista '&e;' 3000)
partituuri="<?xml version='1.0'?><!DOCTYPE score-partwise [<!ENTITY e '$pitka'>]><score-partwise><work><work-title>$viittaukset</work-title></work><part id='P1'><measure number='1'/></part></score-partwise>"
printf '%s' "$partituuri" >"$kohde/fuzz_musicxml/entiteetti.musicxml"
pieni="<score-partwise><part-list><score-part id='P1'><part-name>Laulu</part-name></score-part></part-list><part id='P1'><measure number='1'><attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time></attributes><harmony><root><root-step>C</root-step></root></harmony><note><pitch><step>C</step><octave>4</octave></pitch><duration>4</duration><type>whole</type><lyric><text>la</text></lyric></note></measure></part></score-partwise>"
json() { printf '%s' "$1" | sed 's/\\/\\\\/g; s/"/\\"/g'; }
printf '{"tila":"valmis","musicxml":"%s"}' "$(json "$partituuri")" >"$kohde/fuzz_palveluvastaus/entiteetti.json"
printf '{"tila":"valmis","musicxml":"%s"}' "$(json "$pieni")" >"$kohde/fuzz_palveluvastaus/pieni.json"
printf '{"tila":"käynnissä","edistyminen":40}' >"$kohde/fuzz_palveluvastaus/kaynnissa.json"
printf '{"tila":"virhe","viesti":"Kuva on epätarkka.","ohje":"Ota uusi kuva."}' >"$kohde/fuzz_palveluvastaus/virhe.json"
{ printf "<?xml version='1.0'?><!DOCTYPE score-partwise [<!ATTLIST note"
  i=0; while [ "$i" -lt 100000 ]; do printf " a%d CDATA 'v'" "$i"; i=$((i + 1)); done
  printf ">]><score-partwise><part id='P1'><measure><note/></measure></part></score-partwise>"
} >"$kohde/fuzz_xmlpuu/attribuuttilista.xml"
{ printf "<!DOCTYPE score-partwise [<!ATTLIST note"
  i=0; while [ "$i" -lt 100000 ]; do printf " a%d CDATA #IMPLIED" "$i"; i=$((i + 1)); done
  printf ">]><score-partwise><part id='P1'><measure><note/></measure></part></score-partwise>"
} >"$kohde/fuzz_xmlpuu/tulva-runko.xml"
{ printf "<?xml version='1.0' encoding='IBM037'?>"; iconv -f UTF-8 -t IBM037 "$kohde/fuzz_xmlpuu/tulva-runko.xml"; } \
  >"$kohde/fuzz_xmlpuu/tulva-ebcdic.xml"
{ printf "<?xml version='1.0' encoding='UTF-7'?>"; sed 's/</+ADw-/g; s/>/+AD4-/g' "$kohde/fuzz_xmlpuu/tulva-runko.xml"; } \
  >"$kohde/fuzz_xmlpuu/tulva-utf7.xml"
rm "$kohde/fuzz_xmlpuu/tulva-runko.xml"
lista="<!ATTLIST note$(i=0; while [ "$i" -lt 32 ]; do printf ' a%d CDATA #IMPLIED' "$i"; i=$((i + 1)); done)>"
tyypit="<?xml version='1.0'?>$(toista "<!DOCTYPE score-partwise [$lista]>" 1000)<score-partwise><part id='P1'><measure number='1'/></part></score-partwise>"
printf '%s' "$tyypit" >"$kohde/fuzz_xmlpuu/tuhat-tyyppia.xml"
printf '{"tila":"valmis","musicxml":"%s"}' "$(json "$tyypit")" >"$kohde/fuzz_palveluvastaus/tuhat-tyyppia.json"
toista '[C]la' 400 >"$kohde/fuzz_sointulappu/pitka-chordpro.txt"
printf '{title: Kesä}\n\nG     C\nTuuli kulkee pellon yli\n[Am]Kuu[F]tamo [G7]yö\nC G | Am F |\n\n[Chorus]\nla la la\n' >"$kohde/fuzz_sointulappu/pieni.txt"
# A melody whose two thousand forwards and cue notes each ask for ten
# thousand quarters of rest, and an encoding name of a hundred thousand letters.
alku="<score-partwise><part-list><score-part id='P1'/></part-list><part id='P1'><measure><note><rest/><duration>1</duration><voice>1</voice></note>"
loppu="</measure></part></score-partwise>"
printf '%s%s%s' "$alku" "$(toista "<forward><duration>10000</duration><voice>1</voice></forward>" 2000)" "$loppu" \
  >"$kohde/fuzz_musicxml/eteenpain-tulva.musicxml"
printf '%s%s%s' "$alku" "$(toista "<note><cue/><pitch><step>C</step><octave>4</octave></pitch><duration>10000</duration><voice>1</voice></note>" 2000)" "$loppu" \
  >"$kohde/fuzz_musicxml/vihjetulva.musicxml"
printf "<?xml version='1.0' encoding='x%s'?><a/>" "$(toista k 100000)" >"$kohde/fuzz_xmlpuu/pitka-merkisto.xml"
