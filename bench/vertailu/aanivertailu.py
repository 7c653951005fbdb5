#!/usr/bin/env python3
"""Independent check of the chord recognition on rendered music.

Writes chord progressions with a known tempo and key as Standard MIDI Files
(piano chords, a bass line and drums), renders them with fluidsynth and the
FluidR3 General MIDI sound font (one also with timidity, one detuned by
+25 cents with sox), runs the recognition (build/bench/aanivertailu) and
aubiotrack on each, and prints the share of beats labelled with the right
chord (triads and sevenths apart), the tempo error, whether the key came out
right, and how well the beats of both trackers fall on the true beats.

A measurement by hand, not a test:
  python3 bench/vertailu/aanivertailu.py [build/bench/aanivertailu]
"""

import json
import os
import statistics
import struct
import subprocess
import sys
import tempfile

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
NOTES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11, "H": 11}
QUALITIES = {"": ("duuri", [0, 4, 7]), "m": ("molli", [0, 3, 7]),
             "7": ("seiska", [0, 4, 7, 10]), "m7": ("molliSeiska", [0, 3, 7, 10])}

# name, tempo, key (tonic pitch class, minor), style, bars (one chord a bar, "A B" = two halves)
SONGS = [
    ("c-duuri-100", 100, (0, False), "lyönnit", "C Am F G7 C Am Dm7 G7 C F C G7 Am F G7 C"),
    ("g-duuri-120", 120, (7, False), "pitkät", "G Em C D7 G C D7 G Em Am D7 G C D G D7"),
    ("a-molli-90", 90, (9, True), "lyönnit", "Am Dm E7 Am F C Dm7 E7 Am Dm Am E7 F Dm E7 Am"),
    ("f-duuri-80", 80, (5, False), "pitkät", "F Dm7 Gm7 C7 F Bb C7 F Am Dm Gm7 C7 F Bb F C7"),
    ("e-molli-110", 110, (4, True), "lyönnit", "Em C G D Em Am B7 Em C D G Em Am B7 Em Em"),
    ("bb-duuri-96", 96, (10, False), "lyönnit", "Bb Gm Eb F7 Bb Eb F Bb Cm7 F7 Bb Gm Eb F7 Bb Bb"),
    ("d-duuri-132-puolitahdit", 132, (2, False), "lyönnit", "D G|A D Bm|G A7 D D|G Em|A7 D G|A D"),
]


def parse(name):
    root = NOTES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        root, rest = root + 1, rest[1:]
    elif rest.startswith("b"):
        root, rest = root - 1, rest[1:]
    quality, intervals = QUALITIES[rest]
    return root % 12, quality, intervals


def varlen(n):
    data = [n & 0x7F]
    n >>= 7
    while n:
        data.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(data))


def midi(song, path):
    _, bpm, _, style, text = song
    tpq = 480
    events = []  # (tick, order, bytes)
    events.append((0, 0, b"\xff\x51\x03" + struct.pack(">I", round(60_000_000 / bpm))[1:]))
    events.append((0, 0, bytes([0xC0, 0])))   # piano
    events.append((0, 0, bytes([0xC1, 33])))  # fingered bass
    truth = []
    bars = [bar.split("|") for bar in text.split()]
    for b, bar in enumerate(bars):
        for h, name in enumerate(bar):
            beats = 4 / len(bar)
            start = int((b * 4 + h * beats) * tpq)
            length = int(beats * tpq)
            root, quality, intervals = parse(name)
            truth.append((start / tpq * 60 / bpm, (start + length) / tpq * 60 / bpm, root, quality))
            tones = sorted(52 + (root + i - 52) % 12 for i in intervals)
            hits = [(0, length)] if style == "pitkät" else [(k * tpq, tpq) for k in range(int(beats))]
            for off, dur in hits:
                for t in tones:
                    events.append((start + off, 2, bytes([0x90, t, 78])))
                    events.append((start + off + dur - 10, 1, bytes([0x80, t, 0])))
            bass = 36 + root
            events.append((start, 2, bytes([0x91, bass, 90])))
            events.append((start + length - 10, 1, bytes([0x81, bass, 0])))
    total = len(bars) * 4
    for k in range(total):
        tick = k * tpq
        drum = 36 if k % 2 == 0 else 38
        events.append((tick, 2, bytes([0x99, drum, 100])))
        events.append((tick + 60, 1, bytes([0x89, drum, 0])))
        for e in (0, tpq // 2):
            events.append((tick + e, 2, bytes([0x99, 42, 60])))
            events.append((tick + e + 30, 1, bytes([0x89, 42, 0])))
    end = total * tpq + tpq
    events.sort(key=lambda e: (e[0], e[1]))
    track = b""
    last = 0
    for tick, _, data in events:
        track += varlen(tick - last) + data
        last = tick
    track += varlen(end - last) + b"\xff\x2f\x00"
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, tpq))
        f.write(b"MTrk" + struct.pack(">I", len(track)) + track)
    return truth, [k * 60 / bpm for k in range(total)]


def f_measure(estimated, reference, window=0.07):
    used = set()
    hits = 0
    for t in estimated:
        best = None
        for i, r in enumerate(reference):
            if i not in used and abs(t - r) <= window and (best is None or abs(t - r) < abs(t - reference[best])):
                best = i
        if best is not None:
            used.add(best)
            hits += 1
    if not estimated or not reference:
        return 0.0
    p, r = hits / len(estimated), hits / len(reference)
    return 0.0 if p + r == 0 else 2 * p * r / (p + r)


def chord_at(truth, t):
    for start, end, root, quality in truth:
        if start <= t < end:
            return root, quality
    return None


def evaluate(tool, wav, truth, beats, bpm, key):
    result = json.loads(subprocess.run([tool, wav], check=True, capture_output=True, text=True).stdout)
    est_beats = result["iskut"]
    intervals = [b - a for a, b in zip(est_beats, est_beats[1:])] or [60 / result["tempo"]]
    median = statistics.median(intervals)
    counts = {"kolmisoinnut": [0, 0], "septimisoinnut": [0, 0], "juuri ja suku (7 → kolmisointu)": [0, 0]}
    for t, label in zip(est_beats, result["soinnut"]):
        expected = chord_at(truth, t + median / 2)
        if expected is None:
            continue
        root, quality = expected
        group = "septimisoinnut" if quality in ("seiska", "molliSeiska") else "kolmisoinnut"
        counts[group][1] += 1
        right = label is not None and label["juuri"] == root and label["laatu"] == quality
        counts[group][0] += right
        base = {"seiska": "duuri", "molliSeiska": "molli"}.get(quality, quality)
        got = None if label is None else {"seiska": "duuri", "molliSeiska": "molli"}.get(label["laatu"], label["laatu"])
        counts["juuri ja suku (7 → kolmisointu)"][1] += 1
        counts["juuri ja suku (7 → kolmisointu)"][0] += label is not None and label["juuri"] == root and got == base
    aubio = subprocess.run(["aubiotrack", "-i", wav], check=True, capture_output=True, text=True).stdout.split()
    aubio_beats = [float(x) for x in aubio]
    aubio_tempo = 60 / statistics.median([b - a for a, b in zip(aubio_beats, aubio_beats[1:])]) if len(aubio_beats) > 2 else 0
    return {
        "soinnut": {k: (v[0], v[1]) for k, v in counts.items()},
        "tempo": result["tempo"],
        "tempovirhe_%": 100 * (result["tempo"] - bpm) / bpm,
        "viritys": result["viritys"],
        "avain_oikein": result["avain"]["juuri"] == key[0] and result["avain"]["molli"] == key[1],
        "avain": f'{result["avain"]["juuri"]}{" molli" if result["avain"]["molli"] else " duuri"}',
        "iskut_F": f_measure(est_beats, beats),
        "aubio_tempo": aubio_tempo,
        "aubio_F": f_measure(aubio_beats, beats),
        "meidän_vs_aubio_F": f_measure(est_beats, aubio_beats),
        "teksti": result["teksti"],
    }


def main():
    tool = sys.argv[1] if len(sys.argv) > 1 else "build/bench/aanivertailu"
    totals = {}
    with tempfile.TemporaryDirectory() as work:
        runs = []
        for song in SONGS:
            name, bpm, key, _, _ = song
            mid = os.path.join(work, name + ".mid")
            truth, beats = midi(song, mid)
            wav = os.path.join(work, name + ".wav")
            subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.7", "-r", "44100", "-F", wav, SOUNDFONT, mid],
                           check=True, capture_output=True)
            runs.append((name + " (fluidsynth)", wav, truth, beats, bpm, key))
            if name == "c-duuri-100":
                tim = os.path.join(work, name + "-timidity.wav")
                subprocess.run(["timidity", "-Ow", "-o", tim, mid], check=True, capture_output=True)
                runs.append((name + " (timidity)", tim, truth, beats, bpm, key))
                detuned = os.path.join(work, name + "-plus25.wav")
                subprocess.run(["sox", wav, detuned, "pitch", "25"], check=True, capture_output=True)
                runs.append((name + " (fluidsynth, +25 senttiä)", detuned, truth, beats, bpm, key))
        for label, wav, truth, beats, bpm, key in runs:
            r = evaluate(tool, wav, truth, beats, bpm, key)
            print(f"{label}: tempo {r['tempo']:.1f} ({r['tempovirhe_%']:+.1f} %), viritys {r['viritys']:+.1f} c, "
                  f"avain {'oikein' if r['avain_oikein'] else 'VÄÄRIN (' + r['avain'] + ')'}, iskujen F {r['iskut_F']:.2f} "
                  f"(aubio {r['aubio_tempo']:.1f} BPM, F {r['aubio_F']:.2f}; meidän vs aubio {r['meidän_vs_aubio_F']:.2f})")
            for group, (right, n) in r["soinnut"].items():
                if n:
                    print(f"    {group}: {right}/{n} = {100 * right / n:.0f} %")
                    t = totals.setdefault(group, [0, 0])
                    t[0] += right
                    t[1] += n
            print("    " + r["teksti"].replace("\n", "\n    "))
    print("Yhteensä:")
    for group, (right, n) in totals.items():
        print(f"    {group}: {right}/{n} = {100 * right / n:.0f} %")


if __name__ == "__main__":
    main()
