// Chord sheets printed clean, as an exported or screenshotted page gives
// them, in many faces and sizes: the sweep over a chord word's re-reading.
// Faces: sans, serif, condensed and a script-like one (Z003); sizes from
// chords 10 pixels tall, where one picture of a word is all the enlargement
// allows, through those where two or three pictures differ, to words over
// the height a chord word is read again at. Each sheet is of one kind of
// chord:
//   perus    letters and minors only
//   seiska   sevenths and major sevenths
//   risti    sharps and flats written # and b, some with sevenths
//   merkki   the same printed with the music signs ♯ and ♭
//   pitka    sharps and flats with more after them (F#maj7, C#m7) beside
//            the same roots plain (Fmaj7, Cm7), written # and b
//   pitkamerkki  the same printed with ♯ and ♭
// Named <kind>-<face>-<size in pixels>. A sheet reads right when every chord
// comes back in its order.
// A second sweep sets script-like faces (Z003 and the italics of serif
// faces, whose capitals the page's reading often takes for small letters)
// at the sizes round the one where a chord word is too small for a second
// picture of its own: chord capitals of about 8 to 11 pixels. Named with
// "kursiivi" after an italic face.

#include "valokuvalaput.h"

#include <QBuffer>

#include <algorithm>
#include <span>

namespace {

using namespace Tuontikorpus;
using namespace Valokuvalaput;

const QStringList& kasvot()
{
    static const QStringList kaikki = {
        QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"),     QStringLiteral("Noto Sans"),
        QStringLiteral("Noto Serif"),  QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("DejaVu Sans Condensed"),
        QStringLiteral("Z003"),        QStringLiteral("URW Bookman"),      QStringLiteral("C059"),
        QStringLiteral("URW Gothic")};
    return kaikki;
}

// The lyrics' pixel sizes: chord capitals from about 9 pixels to 28, and two
// whose chords stand near the tallest a chord word is read again at.
constexpr int koot[] = {12, 14, 16, 18, 20, 22, 24, 28, 32, 40, 210, 240};

struct Laji {
    const char* nimi;
    std::vector<const char*> soinnut;
    bool merkein;
};

const Laji lajit[] = {
    {"perus", {"C", "G", "Am", "Dm", "F", "Em", "D", "A", "E", "Bm", "Gm", "Cm"}, false},
    {"seiska", {"G7", "D7", "Am7", "E7", "C7", "Cmaj7", "B7", "A7", "Dm7", "Em7", "Fmaj7", "F7"}, false},
    {"risti", {"F#", "C#7", "Bb", "Eb", "F#m", "Ab", "C#m", "Db", "F#7", "Bb7", "G#m", "Eb7"}, false},
    {"merkki", {"F#", "C#7", "Bb", "Eb", "F#m", "Ab", "C#m", "Db", "F#7", "Bb7", "G#m", "Eb7"}, true},
    {"pitka", {"F#maj7", "C#m7", "G#m7", "F#m7", "Bbmaj7", "Ebm7", "Fmaj7", "Cm7", "Gm7", "Fm7", "Abmaj7", "C#7"}, false},
    {"pitkamerkki",
     {"F#maj7", "C#m7", "G#m7", "F#m7", "Bbmaj7", "Ebm7", "Fmaj7", "Cm7", "Gm7", "Fm7", "Abmaj7", "C#7"},
     true},
};

// Script-like faces: the face and whether its italic is set.
struct Käsiala {
    const char* kasvo;
    bool kursiivi;
};

const Käsiala käsialat[] = {{"Z003", false},         {"C059", true},        {"URW Bookman", true},
                            {"Nimbus Roman", true}, {"DejaVu Serif", true}, {"Noto Serif", true}};

// The lyrics' pixel sizes round the one-picture limit (sizes the first
// sweep already sets a face in are left out there).
constexpr int pienetKoot[] = {12, 13, 14, 15, 16, 17};

Tapaus tapaus(const Laji& laji, const QString& kasvo, int koko, quint32 siemen, bool kursiivi = false)
{
    QRandomGenerator satunnainen(siemen);
    const auto sointu = [&](QRandomGenerator& s) {
        return QString::fromLatin1(laji.soinnut[s.bounded(int(laji.soinnut.size()))]);
    };
    // As many characters as a line of the page holds at this size, and
    // fewer rows of large print.
    const int merkkejä = std::clamp(int(1450 / (0.6 * koko)), 8, 60);
    const int säkeitä = koko > 100 ? 2 : 3;
    QStringList rivit{sana(satunnainen).toUpper().left(1) + sana(satunnainen)};
    for (int i = 0; i < säkeitä; ++i) {
        const auto [soinnut, sanat] = säe(satunnainen, merkkejä, koko > 100 ? 2 : 4, sointu);
        rivit << soinnut << sanat;
    }
    const QString teksti = rivit.join(u'\n') + u'\n';
    const Lappu l{rivit.first(), laji.merkein ? merkein(teksti) : teksti, kasvo, siemen % 2 == 0, 0.0, koko, kursiivi};
    QByteArray png;
    QBuffer puskuri(&png);
    puskuri.open(QIODevice::WriteOnly);
    Tekstintunnistuskuvat::painettu(l).save(&puskuri, "PNG");
    return {QStringLiteral("%1-%2-%3")
                .arg(QString::fromLatin1(laji.nimi),
                     QString(kasvo).remove(u' ').toLower() + (kursiivi ? QStringLiteral("kursiivi") : QString()))
                .arg(koko, 3, 10, QChar(u'0')),
            QStringLiteral("png"), png,
            QJsonObject{{"soinnut", taulukoksi(sointulista(teksti))}, {"järjestyksessä", true}}};
}

std::vector<Tapaus> tee()
{
    std::vector<Tapaus> tulos;
    quint32 siemen = 9100;
    for (const Laji& laji : lajit)
        for (const QString& kasvo : kasvot())
            for (const int koko : koot)
                tulos.push_back(tapaus(laji, kasvo, koko, ++siemen));
    siemen = 9700;
    for (const Laji& laji : std::span(lajit).first(4))
        for (const Käsiala& k : käsialat)
            for (const int koko : pienetKoot) {
                const QString kasvo = QString::fromLatin1(k.kasvo);
                ++siemen;
                if (!k.kursiivi && kasvot().contains(kasvo) && std::ranges::find(koot, koko) != std::end(koot))
                    continue;
                tulos.push_back(tapaus(laji, kasvo, koko, siemen, k.kursiivi));
            }
    return tulos;
}

const Rekisteröinti rekisteröinti{Perhe{QStringLiteral("sointufontit"), tee, lue}};

} // namespace
