#!/bin/sh
# Writes long, structured seeds for the service-answer and chord-sheet fuzz
# targets into $1/palveluvastaus and $1/sointulappu: a score with one entity
# referenced thousands of times (as a file and inside a service answer) and
# one very long ChordPro line, beside a few small ordinary inputs.
set -eu
kohde=${1:?kansio}
mkdir -p "$kohde/palveluvastaus" "$kohde/sointulappu" "$kohde/musicxml"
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
toista '[C]la' 16000 >"$kohde/sointulappu/pitka-chordpro.txt"
printf '{title: Kesä}\n\nG     C\nTuuli kulkee pellon yli\n[Am]Kuu[F]tamo [G7]yö\nC G | Am F |\n\n[Chorus]\nla la la\n' >"$kohde/sointulappu/pieni.txt"
