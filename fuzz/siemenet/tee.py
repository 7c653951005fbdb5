#!/usr/bin/env python3
"""Writes the seeds of the fuzz targets: small audio files (among them a WAV
whose header claims 4 GiB of sound but holds 5 s), page images as a photo or
a PDF handed in for recognition, a MIDI file, a compressed MusicXML container
and the text seeds. The song file targets also read a sample song of the
core package's tests (jaakko-kulta), copied here as it is.
Run from anywhere: python3 fuzz/siemenet/tee.py"""

import math
import os
import struct
import zipfile
import zlib

KANSIO = os.path.dirname(os.path.abspath(__file__))


def kirjoita(kohde, nimi, tavut):
    os.makedirs(os.path.join(KANSIO, kohde), exist_ok=True)
    with open(os.path.join(KANSIO, kohde, nimi), "wb") as f:
        f.write(tavut)


def wav(näytteet, taajuus, bitit, datan_koko=None):
    """A mono PCM WAV; datan_koko overrides the data chunk's declared size."""
    if bitit == 8:
        data = bytes(int(128 + 100 * x) for x in näytteet)
    else:
        data = b"".join(struct.pack("<h", int(8000 * x)) for x in näytteet)
    tavuja = bitit // 8
    fmt = struct.pack("<HHIIHH", 1, 1, taajuus, taajuus * tavuja, tavuja, bitit)
    ilmoitettu = len(data) if datan_koko is None else datan_koko
    riff = min(0xFFFFFFFF, 4 + 8 + len(fmt) + 8 + ilmoitettu)
    return (b"RIFF" + struct.pack("<I", riff) + b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
            + b"data" + struct.pack("<I", ilmoitettu) + data)


def sini(sekunteja, taajuus, hertsit=440.0):
    return [math.sin(2 * math.pi * hertsit * i / taajuus) for i in range(int(sekunteja * taajuus))]


def png(leveys, korkeus, pikseli):
    """A greyscale PNG; pikseli(x, y) gives 0..255."""
    rivit = b"".join(b"\0" + bytes(pikseli(x, y) for x in range(leveys)) for y in range(korkeus))

    def pala(laji, data):
        return struct.pack(">I", len(data)) + laji + data + struct.pack(">I", zlib.crc32(laji + data))

    return (b"\x89PNG\r\n\x1a\n" + pala(b"IHDR", struct.pack(">IIBBBBB", leveys, korkeus, 8, 0, 0, 0, 0))
            + pala(b"IDAT", zlib.compress(rivit)) + pala(b"IEND", b""))


def pdf(leveys, korkeus, sisältö):
    """A one-page PDF whose page draws the content stream."""
    return pdf_olioista([
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] /Contents 4 0 R >>" % (leveys, korkeus),
        b"<< /Length %d >>\nstream\n%s\nendstream" % (len(sisältö), sisältö),
    ])


def pdf_olioista(oliot):
    """A PDF of the objects, numbered from 1, with its cross-reference table."""
    tulos = b"%PDF-1.4\n"
    paikat = []
    for i, olio in enumerate(oliot, 1):
        paikat.append(len(tulos))
        tulos += b"%d 0 obj\n%s\nendobj\n" % (i, olio)
    alku = len(tulos)
    tulos += b"xref\n0 %d\n0000000000 65535 f \n" % (len(oliot) + 1)
    tulos += b"".join(b"%010d 00000 n \n" % p for p in paikat)
    tulos += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(oliot) + 1, alku)
    return tulos


def pdf_vastaus(*viestit):
    """The PDF helper's answer: "L", "O", "V" as they are, (w, h) a page of
    w × h pixels, each pixel's bytes its number."""
    tulos = b""
    for viesti in viestit:
        if isinstance(viesti, bytes):
            tulos += viesti
        else:
            leveys, korkeus = viesti
            tulos += b"S" + struct.pack(">II", leveys, korkeus)
            tulos += b"".join(bytes([i % 256]) * 4 for i in range(leveys * korkeus))
    return tulos


def vlq(n):
    """A MIDI variable-length quantity."""
    tavut = [n & 0x7F]
    n >>= 7
    while n:
        tavut.insert(0, 0x80 | (n & 0x7F))
        n >>= 7
    return bytes(tavut)


def midi():
    tapahtumat = vlq(0) + b"\xff\x58\x04\x04\x02\x18\x08" + vlq(0) + b"\xff\x51\x03\x07\xa1\x20"
    for sävel in (60, 62, 64, 65, 67):
        tapahtumat += vlq(0) + bytes([0x90, sävel, 90]) + vlq(480) + bytes([0x80, sävel, 0])
    tapahtumat += vlq(0) + b"\xff\x2f\x00"
    return (b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480) + b"MTrk" + struct.pack(">I", len(tapahtumat))
            + tapahtumat)


def säestetty_midi():
    """One track holding a melody with its accompaniment: chords rolled a
    few ticks a note, an Alberti bass, a note held over a moving lower voice,
    under a signature marked major over notes in its relative minor."""
    nuotit = []  # (start, end, note)
    for i, ylin in enumerate((69, 72, 71, 68)):
        alku = i * 960
        nuotit += [(alku, alku + 940, 45), (alku + 30, alku + 940, 52), (alku + 60, alku + 940, 60),
                   (alku + 90, alku + 940, ylin)]
    for i, ylin in enumerate((76, 74, 72, 71)):
        alku = 3840 + i * 960
        nuotit.append((alku, alku + 960, ylin))
        nuotit += [(alku + 240 * j, alku + 240 * j + 230, (45, 52, 48, 52)[j]) for j in range(4)]
    nuotit.append((7680, 9600, 81))
    nuotit += [(7680 + 480 * j, 7680 + 480 * j + 470, 64 + j) for j in range(4)]
    viestit = sorted([(a, 1, n) for a, _, n in nuotit] + [(l, 0, n) for _, l, n in nuotit])
    tapahtumat = vlq(0) + b"\xff\x59\x02\x00\x00"
    kohta = 0
    for tikki, päälle, sävel in viestit:
        tapahtumat += vlq(tikki - kohta) + bytes([0x90 if päälle else 0x80, sävel, 90 if päälle else 0])
        kohta = tikki
    tapahtumat += vlq(0) + b"\xff\x2f\x00"
    return (b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480) + b"MTrk" + struct.pack(">I", len(tapahtumat))
            + tapahtumat)


# Chord kinds with texts, degrees and no chord; symbols written with a second
# voice after a backup and a forward; cue notes; an elided syllable and one
# that only verse 2 has.
SOINNUT_JA_AANET = (
    b"<?xml version='1.0'?><score-partwise><part-list><score-part id='P1'><part-name>Laulu</part-name>"
    b"</score-part></part-list><part id='P1'><measure number='1'><attributes><divisions>2</divisions>"
    b"<time><beats>4</beats><beat-type>4</beat-type></time></attributes>"
    b"<harmony><root><root-step>B</root-step></root><kind text='mi7b5'>half-diminished</kind></harmony>"
    b"<note><pitch><step>E</step><octave>4</octave></pitch><duration>8</duration><voice>1</voice><type>whole</type>"
    b"<lyric number='1'><syllabic>single</syllabic><text>a</text><elision>\xe2\x80\xbf</elision>"
    b"<syllabic>single</syllabic><text>on</text></lyric><lyric number='2'><text>nyt</text></lyric></note>"
    b"<backup><duration>8</duration></backup>"
    b"<harmony><root><root-step>D</root-step></root><kind text='7sus'>suspended-fourth</kind><degree>"
    b"<degree-value>7</degree-value><degree-alter>0</degree-alter><degree-type>add</degree-type></degree>"
    b"<degree><degree-value>9</degree-value><degree-alter>-1</degree-alter><degree-type>add</degree-type></degree>"
    b"</harmony><note><pitch><step>C</step><octave>4</octave></pitch><duration>4</duration><voice>2</voice>"
    b"<type>half</type></note><forward><duration>2</duration><voice>2</voice></forward>"
    b"<harmony><root><root-step>G</root-step></root><kind>dominant-13th</kind></harmony>"
    b"<harmony><kind text='N.C.'>none</kind></harmony></measure>"
    b"<measure number='2'><note><cue/><pitch><step>G</step><octave>5</octave></pitch><duration>4</duration>"
    b"<voice>1</voice><type>half</type></note><harmony><root><root-step>F</root-step><root-alter>1</root-alter>"
    b"</root><kind>minor-ninth</kind><bass><bass-step>A</bass-step></bass></harmony>"
    b"<note><pitch><step>F</step><alter>1</alter><octave>4</octave></pitch><duration>4</duration>"
    b"<voice>1</voice><type>half</type><lyric number='2'><text>il</text></lyric></note></measure></part>"
    b"</score-partwise>")


PARTITUURI = (b"<?xml version='1.0'?><score-partwise><part-list><score-part id='P1'><part-name>Laulu</part-name>"
              b"</score-part></part-list><part id='P1'><measure number='1'><attributes><divisions>1</divisions>"
              b"<time><beats>4</beats><beat-type>4</beat-type></time></attributes><harmony><root><root-step>C"
              b"</root-step></root></harmony><note><pitch><step>C</step><octave>4</octave></pitch>"
              b"<duration>4</duration><type>whole</type><lyric><text>la</text></lyric></note></measure></part>"
              b"</score-partwise>")


def mxl():
    import io
    puskuri = io.BytesIO()
    # A fixed time, so that the container comes out the same on every run.
    def osa(nimi, pakkaus=zipfile.ZIP_DEFLATED):
        return zipfile.ZipInfo(nimi, date_time=(2026, 1, 1, 0, 0, 0)), pakkaus

    with zipfile.ZipFile(puskuri, "w") as z:
        for nimi, sisältö, pakkaus in (
                ("mimetype", "application/vnd.recordare.musicxml", zipfile.ZIP_STORED),
                ("META-INF/container.xml",
                 "<container><rootfiles><rootfile full-path='laulu.musicxml'/></rootfiles></container>",
                 zipfile.ZIP_DEFLATED),
                ("laulu.musicxml", PARTITUURI, zipfile.ZIP_DEFLATED)):
            tieto, pakkaus = osa(nimi, pakkaus)
            z.writestr(tieto, sisältö, compress_type=pakkaus)
    return puskuri.getvalue()


def tekstit():
    """The text seeds: song files (a small song with tracks, texts that must
    come back exactly, texts that are not JSON), JSON, a bar clipboard, chord
    progressions, service answers, a chord sheet and XML."""
    import json
    pieni = {"versio": 2, "kappale": {
        "laji": "sarvu", "nimi": "X", "tekijä": None,
        "sävellaji": {"perussävel": "g", "etumerkki": None, "laatu": "molli"},
        "tahtilaji": {"osoittaja": 3, "nimittäjä": 4}, "kohotahti": 1,
        "tahdit": [
            {"tapahtumat": [{"tyyppi": "sävel", "sävelnimi": "g", "oktaavi": 2, "etumerkki": "ylennys",
                             "kesto": "puoli", "pisteellinen": True, "tavu": "Lau", "tavuJatkuu": True}],
             "soinnut": [{"isku": 0, "sointu": {"pohjasävel": "e", "pohjanEtumerkki": None, "laatu": "molli",
                                                "nimi": "Em", "poikkeussävelet": []},
                          "tavuankkuri": {"tapahtuma": 0, "merkki": 1}}],
             "kertausAlkaa": True, "lisäraidat": [[{"tyyppi": "tauko", "kesto": "koko", "pisteellinen": False}]]},
            {"tapahtumat": [], "soinnut": [], "kertausLoppuu": 2, "maali": 1, "rivinvaihto": True,
             "lisäraidat": [[]]}],
        "lisäsäkeistöt": ["Toinen"], "epävarmuudet": [{"tahti": 1, "viesti": "Huom", "lähde": "ai"}],
        "raidat": [{"nimi": "Melodia"}, {"nimi": "Basso", "soitin": "basso", "voimakkuus": 0.5}]},
        "sanateksti": "la la"}
    t = json.dumps(pieni, ensure_ascii=False, separators=(",", ":"))

    def teksti(kohde, nimi, sisältö):
        kirjoita(kohde, nimi, sisältö.encode() if isinstance(sisältö, str) else sisältö)

    for kohde in ("laulutiedosto", "sivu"):
        teksti(kohde, "raidat-tiivis.sarvut.json", t)
    # Texts that must come back exactly: lone surrogates and escaped control characters.
    teksti("laulutiedosto", "yksinaiset-sijaismerkit.sarvut.json",
           t.replace('"nimi":"X"', '"nimi":"\\ud800x\\udfff\\ud83c\\udfb5"'))
    teksti("laulutiedosto", "nul-pakotettuna.sarvut.json", t.replace('"nimi":"X"', '"nimi":"a\\u0000b\\u001f"'))
    # Not JSON: a NUL and a tab as they stand inside strings.
    teksti("laulutiedosto", "nul-raakana.sarvut.json", t.replace('"nimi":"X"', '"nimi":"a\u0000b"'))
    teksti("laulutiedosto", "sarkain-raakana.sarvut.json", t.replace('"sanateksti":"la la"', '"sanateksti":"la\tla"'))
    teksti("laulutiedosto", "uudempi.sarvut.json", t.replace('"versio":2', '"versio":3'))
    teksti("laulutiedosto", "katkennut.sarvut.json", t[:200])
    teksti("alkujson", "sisakkain.json", '{"a":[1,-2.5e3,0,true,false,null,{"b":[[]]}],"ä":"\\ud83c\\udfb5\\ud800","a":2}')
    teksti("alkujson", "pitka-lista.json", "[" + ",".join(str(i) for i in range(3000)) + "]")
    teksti("alkujson", "ei-jsonia.json", '[.5, 1., "\\x"]')
    # Nesting as deep as QJsonDocument reads, and one level deeper.
    for syvyys in (1024, 1025):
        teksti("alkujson", "sisakkain-%d.json" % syvyys, "[" * syvyys + "]" * syvyys)
    teksti("alkujson", "laulu.json", t)
    teksti("laulutiedosto", "bom.sarvut.json", b"\xef\xbb\xbf" + t.encode())
    teksti("tahtileike", "kaksi-tahtia.json", json.dumps({"tahdit": pieni["kappale"]["tahdit"]}, ensure_ascii=False))
    teksti("tahtileike", "tyhja.json", '{"tahdit":[]}')
    teksti("soinnut", "kulku.txt", "| C G/H | Am7 F#m7b5 | Dsus4 D | Ebmaj7 Bb/D |: G7 :| N.C. %")
    teksti("soinnut", "merkit.txt", "Cmaj9#11/G♭")
    teksti("fuzz_palveluvastaus", "valmis.json", json.dumps({"tila": "valmis", "musicxml": PARTITUURI.decode()}))
    teksti("fuzz_palveluvastaus", "kaynnissa.json", '{"tila":"käynnissä","edistyminen":40}')
    teksti("fuzz_palveluvastaus", "virhe.json", '{"tila":"virhe","viesti":"Kuva on epätarkka.","ohje":"Ota uusi kuva."}')
    teksti("fuzz_sointulappu", "chordpro.txt",
           "{title: Kesä}\n\nG     C\nTuuli kulkee pellon yli\n[Am]Kuu[F]tamo [G7]yö\nC G | Am F |\n\n[Chorus]\nla la la\n")
    teksti("fuzz_xmlpuu", "entiteetti.xml",
           "<?xml version='1.0'?><!DOCTYPE a [<!ENTITY e 'xxxx'>]><a><b>&e;&e;</b><c>12</c><c>-3.5</c></a>")
    # Declarations counted over the whole document, and markup that shows
    # only once the encoding its declaration names is decoded.
    lista = "<!ATTLIST note" + "".join(f" a{i} CDATA #IMPLIED" for i in range(40)) + ">"
    teksti("fuzz_xmlpuu", "monta-tyyppia.xml",
           "<?xml version='1.0'?>" + "<!DOCTYPE a [<!ATTLIST note a CDATA #IMPLIED>]>" * 3 + "<a>x</a>")
    teksti("fuzz_xmlpuu", "ibm037.xml",
           b"<?xml version='1.0' encoding='IBM037'?>" + ("<!DOCTYPE a [" + lista + "]><a>kää</a>").encode("cp037"))
    teksti("fuzz_xmlpuu", "utf7.xml", "<?xml version='1.0' encoding='UTF-7'?>"
           + ("<!DOCTYPE a [" + lista + "]><a>x</a>").replace("<", "+ADw-").replace(">", "+AD4-"))
    teksti("fuzz_xmlpuu", "latin1.xml", "<?xml version='1.0' encoding='ISO-8859-1'?><a>kää</a>".encode("latin-1"))
    teksti("fuzz_xmlpuu", "utf16.xml", "<?xml version='1.0' encoding='UTF-16'?><a b='kää'>x</a>".encode("utf-16"))
    teksti("fuzz_palveluvastaus", "latin1.json", json.dumps(
        {"tila": "valmis", "musicxml": PARTITUURI.decode().replace("version='1.0'", "version='1.0' encoding='ISO-8859-1'")
         .replace(">la<", ">kää<")}))


def main():
    # The audio target takes the file's first byte for the name's extension;
    # FFmpeg tells the container from the contents whatever the name says.
    kirjoita("aani", "sini.wav", wav(sini(0.5, 8000), 8000, 16))
    # 5 s of sound under a header that claims almost 4 GiB of it.
    kirjoita("aani", "neljagigaa.wav", wav(sini(5, 8000), 8000, 8, datan_koko=0xFFFFFF00))
    kirjoita("aani", "katkennut.wav", wav(sini(0.5, 8000), 8000, 16)[:3000])
    # The page-image target takes the first byte for the declared type:
    # 0 PDF, 1 PNG. Wide, low pages keep the fuzzer's pace.
    viivat = png(160, 40, lambda x, y: 0 if (y // 6) % 2 and (x // 10) % 3 else 255)
    kirjoita("sivukuvat", "viivat.png", b"\x01" + viivat)
    kirjoita("sivukuvat", "viivat-pdf-tyyppina.png", b"\x00" + viivat)
    kirjoita("sivukuvat", "sivu.pdf", b"\x00" + pdf(600, 100, b"0 g 20 60 400 6 re f 20 30 200 6 re f"))
    # A page tree that lists itself among its kids: the PDF engine never
    # finishes loading it, and the helper is ended.
    kirjoita("sivukuvat", "itseaan-luetteleva.pdf", b"\x00" + pdf_olioista([
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [2 0 R 3 0 R] /Count 2 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 100] >>",
    ]))
    # The helper's answer takes its first byte for the size of the pieces it
    # is read in.
    kirjoita("pdfvastaus", "sivuja.bin", b"\x06" + pdf_vastaus(b"L", (3, 2), b"O", (100, 1), b"V"))
    kirjoita("pdfvastaus", "ei-pdf.bin", b"\x00V")
    kirjoita("pdfvastaus", "liian-levea.bin", b"\x02L" + b"S" + struct.pack(">II", 2001, 1))
    kirjoita("fuzz_midi", "asteikko.mid", midi())
    kirjoita("fuzz_midi", "saestetty.mid", säestetty_midi())
    kirjoita("fuzz_musicxml", "soinnut-ja-aanet.musicxml", SOINNUT_JA_AANET)
    kirjoita("fuzz_musicxml", "pieni.musicxml", PARTITUURI)
    kirjoita("fuzz_zip", "pieni.mxl", mxl())
    tekstit()


if __name__ == "__main__":
    main()
