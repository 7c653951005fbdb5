#!/usr/bin/env python3
"""Compares two readings of the import corpus (lines of tuontikorpus lue).

vertaa.py ENNEN.txt JALKEEN.txt [name of the before build]
Prints the right readings per family before and after, then every case that
differs; exits 1 when a case that read right before reads wrong after.
"""
import sys
from collections import defaultdict


def lue(polku):
    tulos = {}
    with open(polku, encoding="utf-8") as f:
        for rivi in f:
            osat = rivi.rstrip("\n").split("\t")
            if len(osat) >= 2:
                tulos[osat[0]] = (osat[1] == "oikein", osat[2] if len(osat) > 2 else "")
    return tulos


def main():
    ennen, jalkeen = lue(sys.argv[1]), lue(sys.argv[2])
    nimi = sys.argv[3] if len(sys.argv) > 3 else "ennen"
    perheet = defaultdict(lambda: [0, 0, 0])
    for tapaus in sorted(set(ennen) | set(jalkeen)):
        p = perheet[tapaus.split("/")[0]]
        p[0] += 1
        p[1] += ennen.get(tapaus, (False, ""))[0]
        p[2] += jalkeen.get(tapaus, (False, ""))[0]
    print(f"| perhe | tapauksia | oikein {nimi} | oikein nyt |")
    print("|---|---|---|---|")
    for perhe, (kaikki, e, j) in sorted(perheet.items()):
        print(f"| {perhe} | {kaikki} | {e} | {j} |")
    huonommat, paremmat, muuttuneet = [], [], []
    for tapaus in sorted(set(ennen) | set(jalkeen)):
        e = ennen.get(tapaus, (False, "puuttuu"))
        j = jalkeen.get(tapaus, (False, "puuttuu"))
        if e[0] and not j[0]:
            huonommat.append((tapaus, e, j))
        elif j[0] and not e[0]:
            paremmat.append((tapaus, e, j))
        elif e[1] != j[1]:
            muuttuneet.append((tapaus, e, j))
    for otsikko, lista in (("Oikein ennen, väärin nyt", huonommat),
                           ("Väärin ennen, oikein nyt", paremmat),
                           ("Luenta muuttui, tuomio ei", muuttuneet)):
        print(f"\n{otsikko}: {len(lista)}")
        for tapaus, e, j in lista:
            print(f"  {tapaus}\n    ennen: {e[1]}\n    nyt:   {j[1]}")
    return 1 if huonommat else 0


if __name__ == "__main__":
    sys.exit(main())
