// Imports of large files: a 10 MiB MusicXML score of many parts and
// measures, the same score compressed, a 10 MiB MIDI file of chords, a 9 MB
// one of 1.3 million one-tick notes, a score whose one element carries
// 100 000 attributes and one whose document type defines 100 000 attributes
// (both refused), and scores of millions of empty elements, plain and
// compressed.
//   build/bench/mittaa_tuonti
// Peak memory: /usr/bin/time -v build/bench/mittaa_tuonti --benchmark_filter=<name>

#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "mittausmain.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <zlib.h>

namespace {

QByteArray suuriMusicXml()
{
    const char* askeleet = "CDEFGAB";
    QByteArray osat;
    QByteArray luettelo;
    const int stemmoja = 8;
    for (int s = 0; s < stemmoja; ++s) {
        luettelo += QStringLiteral("<score-part id=\"P%1\"><part-name>Stemma %1</part-name><midi-instrument "
                                   "id=\"P%1-I1\"><midi-program>%2</midi-program></midi-instrument></score-part>\n")
                        .arg(s + 1).arg(s * 8 + 1).toUtf8();
    }
    QByteArray tulos = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"4.0\">\n"
                       "<work><work-title>Suuri</work-title></work>\n<part-list>\n" + luettelo + "</part-list>\n";
    for (int s = 0; s < stemmoja; ++s) {
        tulos += QStringLiteral("<part id=\"P%1\">\n").arg(s + 1).toUtf8();
        for (int m = 0; m < 1250; ++m) {
            tulos += QStringLiteral("  <measure number=\"%1\">\n").arg(m + 1).toUtf8();
            if (m == 0)
                tulos += "    <attributes><divisions>2</divisions><key><fifths>-1</fifths></key>"
                         "<time><beats>4</beats><beat-type>4</beat-type></time></attributes>\n";
            tulos += "    <harmony><root><root-step>F</root-step></root><kind>major</kind></harmony>\n";
            for (int n = 0; n < 4; ++n) {
                tulos += QStringLiteral("    <note>\n      <pitch><step>%1</step><octave>%2</octave></pitch>\n"
                                        "      <duration>2</duration><voice>1</voice><type>quarter</type>\n"
                                        "      <stem>up</stem>\n")
                             .arg(QLatin1Char(askeleet[(m + n) % 7])).arg(4 + (n % 2)).toUtf8();
                if (s == 0)
                    tulos += "      <lyric number=\"1\"><syllabic>single</syllabic><text>la</text></lyric>\n";
                tulos += "    </note>\n";
            }
            tulos += "  </measure>\n";
        }
        tulos += "</part>\n";
    }
    tulos += "</score-partwise>\n";
    return tulos;
}

void lisää16(QByteArray& b, quint32 v)
{
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}
void lisää32(QByteArray& b, quint32 v)
{
    lisää16(b, v & 0xffff);
    lisää16(b, v >> 16);
}

QByteArray pakattu(const QByteArray& xml)
{
    z_stream s{};
    deflateInit2(&s, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray data(qsizetype(deflateBound(&s, uLong(xml.size()))), Qt::Uninitialized);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(xml.constData()));
    s.avail_in = uInt(xml.size());
    s.next_out = reinterpret_cast<Bytef*>(data.data());
    s.avail_out = uInt(data.size());
    deflate(&s, Z_FINISH);
    data.resize(qsizetype(s.total_out));
    deflateEnd(&s);
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(xml.constData()), uInt(xml.size())));
    const QByteArray nimi = "score.musicxml";
    QByteArray tulos = QByteArray("PK\x03\x04", 4);
    lisää16(tulos, 20); lisää16(tulos, 0); lisää16(tulos, 8); lisää32(tulos, 0);
    lisää32(tulos, crc); lisää32(tulos, quint32(data.size())); lisää32(tulos, quint32(xml.size()));
    lisää16(tulos, quint32(nimi.size())); lisää16(tulos, 0);
    tulos += nimi + data;
    const quint32 hakemisto = quint32(tulos.size());
    tulos += QByteArray("PK\x01\x02", 4);
    lisää16(tulos, 20); lisää16(tulos, 20); lisää16(tulos, 0); lisää16(tulos, 8); lisää32(tulos, 0);
    lisää32(tulos, crc); lisää32(tulos, quint32(data.size())); lisää32(tulos, quint32(xml.size()));
    lisää16(tulos, quint32(nimi.size())); lisää16(tulos, 0); lisää16(tulos, 0); lisää16(tulos, 0); lisää16(tulos, 0);
    lisää32(tulos, 0); lisää32(tulos, 0);
    tulos += nimi;
    const quint32 koko = quint32(tulos.size()) - hakemisto;
    tulos += QByteArray("PK\x05\x06", 4);
    lisää16(tulos, 0); lisää16(tulos, 0); lisää16(tulos, 1); lisää16(tulos, 1);
    lisää32(tulos, koko); lisää32(tulos, hakemisto); lisää16(tulos, 0);
    return tulos;
}

QByteArray vlq(quint32 v)
{
    QByteArray t(1, char(v & 0x7f));
    while (v >>= 7)
        t.prepend(char(0x80 | (v & 0x7f)));
    return t;
}

QByteArray viesti(int tila, int sävel, int voima)
{
    QByteArray t;
    t.append(char(tila));
    t.append(char(sävel));
    t.append(char(voima));
    return t;
}

// 8 tracks of 14-note chords in eighths, about 10 MiB in all. The melody
// keeps each chord's top note, so the song stays within what an import may
// make (Lukurajat::tapahtumia) while the reader goes through every byte.
QByteArray suuriMidi()
{
    const int raitoja = 8;
    QByteArray tulos = QByteArray("MThd\0\0\0\6\0\1", 10);
    tulos.append(char(0)); tulos.append(char(raitoja)); tulos.append(char(1)); tulos.append(char(0xe0));
    for (int r = 0; r < raitoja; ++r) {
        QByteArray data;
        data += vlq(0) + QByteArray("\xff\x03\x05Raita", 8);
        for (int i = 0; i < 11000; ++i) {
            const int pohja = 36 + (i % 24);
            for (int k = 0; k < 14; ++k)
                data += vlq(0) + viesti(0x90 | (r % 9), pohja + 4 * k, 90);
            for (int k = 0; k < 14; ++k)
                data += vlq(k == 0 ? 240 : 0) + viesti(0x80 | (r % 9), pohja + 4 * k, 0);
        }
        data += vlq(0) + QByteArray("\xff\x2f\x00", 3);
        tulos += "MTrk";
        for (int i = 3; i >= 0; --i)
            tulos.append(char((data.size() >> (8 * i)) & 0xff));
        tulos += data;
    }
    return tulos;
}

// One track of 1.3 million notes one tick long, a tick apart, each ended by
// a note-on of velocity 0 under running status: about 9 MB.
QByteArray tiheäMidi()
{
    QByteArray data = vlq(0) + QByteArray("\xff\x03\x05Tihea", 8);
    for (int i = 0; i < 1'300'000; ++i) {
        const int sävel = 36 + (i * 7) % 60;
        data += vlq(1) + viesti(0x90, sävel, 90);
        data += vlq(1);
        data.append(char(sävel));
        data.append(char(0));
    }
    data += vlq(0) + QByteArray("\xff\x2f\x00", 3);
    QByteArray tulos = QByteArray("MThd\0\0\0\6\0\0\0\1\1\xe0", 14);
    tulos += "MTrk";
    for (int i = 3; i >= 0; --i)
        tulos.append(char((data.size() >> (8 * i)) & 0xff));
    return tulos + data;
}

void tuo(benchmark::State& tila, const QByteArray& tavut, const QString& nimi)
{
    tila.counters["Mt"] = double(tavut.size()) / 1024 / 1024;
    for (auto _ : tila)
        benchmark::DoNotOptimize(Tuonti::tuo(tavut, nimi));
}

void MusicXml(benchmark::State& tila)
{
    static const QByteArray xml = suuriMusicXml();
    tuo(tila, xml, QStringLiteral("suuri.musicxml"));
}
BENCHMARK(MusicXml)->Unit(benchmark::kMillisecond);

// A file the import must refuse; a run that reads it is an error.
void hylätään(benchmark::State& tila, const QByteArray& tavut, const QString& nimi)
{
    tila.counters["Mt"] = double(tavut.size()) / 1024 / 1024;
    for (auto _ : tila) {
        try {
            Tuonti::tuo(tavut, nimi);
        } catch (const Syötevirhe&) {
            continue;
        }
        tila.SkipWithError("the file was read");
        break;
    }
}

// `alku`, then 100 000 attributes ` a0…` each followed by `arvo`, then `loppu`.
QByteArray attribuuttitulva(const QByteArray& alku, const QByteArray& arvo, const QByteArray& loppu)
{
    QByteArray t = alku;
    for (int i = 0; i < 100000; ++i)
        t += " a" + QByteArray::number(i) + arvo;
    return t + loppu;
}

// A megabyte of attributes on one element, refused as an unreadable score.
void AttribuuttitulvaMusicXml(benchmark::State& tila)
{
    static const QByteArray tulva = attribuuttitulva("<score-partwise", "=\"1\"", "/>");
    hylätään(tila, tulva, QStringLiteral("tulva.musicxml"));
}
BENCHMARK(AttribuuttitulvaMusicXml)->Unit(benchmark::kMillisecond);

// An internal document type subset of 100 000 attribute definitions, 1.4 MB,
// refused as an unreadable score.
void AttribuuttimaarittelytMusicXml(benchmark::State& tila)
{
    static const QByteArray tulva =
        attribuuttitulva("<?xml version='1.0'?><!DOCTYPE score-partwise [<!ATTLIST note", " CDATA 'v'",
                         ">]><score-partwise><part id='P1'><measure><note/></measure></part></score-partwise>");
    hylätään(tila, tulva, QStringLiteral("tulva.musicxml"));
}
BENCHMARK(AttribuuttimaarittelytMusicXml)->Unit(benchmark::kMillisecond);

// `määrä` empty elements of the name `nimi` inside the score's one part.
QByteArray tyhjiäElementtejä(qsizetype määrä, const QByteArray& nimi)
{
    QByteArray t = "<score-partwise><part id='P1'>";
    t.reserve(t.size() + määrä * (nimi.size() + 3) + 64);
    const QByteArray tyhjä = "<" + nimi + "/>";
    for (qsizetype i = 0; i < määrä; ++i)
        t += tyhjä;
    return t + "</part></score-partwise>";
}

// Whatever the import makes of them: refused, or a song of empty bars.
void tuoMitäTahansa(benchmark::State& tila, const QByteArray& tavut, const QString& nimi)
{
    tila.counters["Mt"] = double(tavut.size()) / 1024 / 1024;
    for (auto _ : tila) {
        try {
            benchmark::DoNotOptimize(Tuonti::tuo(tavut, nimi));
        } catch (const Syötevirhe&) {
        }
    }
}

// 10 MiB of MusicXML in 2.5 million elements.
void TyhjatElementitMusicXml(benchmark::State& tila)
{
    static const QByteArray xml = tyhjiäElementtejä(2'600'000, "a");
    tuoMitäTahansa(tila, xml, QStringLiteral("tyhjat.musicxml"));
}
BENCHMARK(TyhjatElementitMusicXml)->Unit(benchmark::kMillisecond);

// A compressed score of 3 million empty elements, and of as many empty measures.
void TyhjatElementitPakattu(benchmark::State& tila)
{
    static const QByteArray mxl = pakattu(tyhjiäElementtejä(2'999'990, "a"));
    tuoMitäTahansa(tila, mxl, QStringLiteral("tyhjat.mxl"));
}
BENCHMARK(TyhjatElementitPakattu)->Unit(benchmark::kMillisecond);

void TyhjatTahdetPakattu(benchmark::State& tila)
{
    static const QByteArray mxl = pakattu(tyhjiäElementtejä(2'999'990, "measure"));
    tuoMitäTahansa(tila, mxl, QStringLiteral("tyhjat.mxl"));
}
BENCHMARK(TyhjatTahdetPakattu)->Unit(benchmark::kMillisecond);

void PakattuMusicXml(benchmark::State& tila)
{
    static const QByteArray mxl = pakattu(suuriMusicXml());
    tuo(tila, mxl, QStringLiteral("suuri.mxl"));
}
BENCHMARK(PakattuMusicXml)->Unit(benchmark::kMillisecond);

void Midi(benchmark::State& tila)
{
    static const QByteArray midi = suuriMidi();
    tuo(tila, midi, QStringLiteral("suuri.mid"));
}
BENCHMARK(Midi)->Unit(benchmark::kMillisecond);

void TiheaMidi(benchmark::State& tila)
{
    static const QByteArray midi = tiheäMidi();
    tuo(tila, midi, QStringLiteral("tihea.mid"));
}
BENCHMARK(TiheaMidi)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ajaMittaukset<QCoreApplication>(argc, argv);
}
