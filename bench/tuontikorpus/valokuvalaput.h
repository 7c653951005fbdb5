#pragma once
// What the corpus's families of chord-sheet photos share: sheets made from a
// seed (Finnish-looking lyrics, chords over them, progression lines, a face),
// a case of a photographed sheet, and the reading of a picture as the
// chord-sheet sheet reads it, judged by its chords.

#include "korpus.h"

#include "SarvuTuonti/tests/tuonti/huonevalokuvat.h"
#include "SarvuTuonti/tuonti/sivukuvat.h"
#include "SarvuTuonti/tuonti/sointulappu.h"
#include "SarvuTuonti/tuonti/tekstinluku.h"
#include "SarvuTuonti/tuonti/tekstintunnistus.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QJsonArray>
#include <QRandomGenerator>

#include <algorithm>
#include <chrono>

namespace Valokuvalaput {

using Tuontikorpus::Lukutulos;
using Tuontikorpus::Tapaus;
using Tekstintunnistuskuvat::Lappu;

// Finnish-looking words of one to three syllables, never a chord symbol.
inline QString sana(QRandomGenerator& satunnainen)
{
    static const QString konsonantit = QStringLiteral("kltmnpsrvhj");
    static const QString vokaalit = QStringLiteral("aeiouyäö");
    QString tulos;
    for (int i = int(satunnainen.bounded(1, 4)); i > 0; --i) {
        tulos += konsonantit[int(satunnainen.bounded(int(konsonantit.size())))];
        tulos += vokaalit[int(satunnainen.bounded(int(vokaalit.size())))];
        if (satunnainen.bounded(3) == 0)
            tulos += konsonantit[int(satunnainen.bounded(int(konsonantit.size())))];
    }
    return tulos;
}

inline QString sointu(QRandomGenerator& satunnainen)
{
    static const char* const soinnut[] = {"C",  "D",  "E",  "F",   "G",   "A",   "Am",    "Dm",    "Em",
                                          "Bm", "Gm", "Cm", "F#m", "Bb",  "Eb",  "G7",    "D7",    "A7",
                                          "E7", "B7", "C7", "Am7", "Em7", "Dm7", "Cmaj7", "Fmaj7", "Dsus4"};
    return QString::fromLatin1(soinnut[satunnainen.bounded(int(std::size(soinnut)))]);
}

// A lyric line of about `merkkejä` characters and the chord row over it:
// `sointuja` chords, each at the start of a word, none running into the next,
// each chosen by `valitse`.
inline std::pair<QString, QString> säe(QRandomGenerator& satunnainen, int merkkejä, int sointuja,
                                       const std::function<QString(QRandomGenerator&)>& valitse = sointu)
{
    QStringList sanat;
    QList<int> alut;
    int pituus = 0;
    while (pituus < merkkejä) {
        QString s = sana(satunnainen);
        if (sanat.isEmpty())
            s = s.left(1).toUpper() + s.mid(1) + sana(satunnainen); // a capital never stands alone
        alut.append(pituus);
        pituus += int(s.size()) + 1;
        sanat.append(s);
    }
    const QString sanarivi = sanat.join(u' ');
    QString sointurivi;
    int vapaa = 0; // the first column a chord may start at
    const int väli = std::max(1, int(alut.size()) / std::max(1, sointuja));
    for (qsizetype i = 0; i < alut.size(); i += väli) {
        if (alut[i] < vapaa)
            continue;
        const QString s = valitse(satunnainen);
        sointurivi += QString(alut[i] - int(sointurivi.size()), u' ') + s;
        // Printed bold, a chord stands wider than the letters under it.
        vapaa = int(sointurivi.size()) + 2 + int(s.size()) / 2;
    }
    return {sointurivi, sanarivi};
}

// A line of bar lines with a chord or two a bar.
inline QString tahtirivi(QRandomGenerator& satunnainen)
{
    QString rivi = QStringLiteral("|");
    for (int t = int(satunnainen.bounded(3, 5)); t > 0; --t) {
        rivi += u' ' + sointu(satunnainen);
        if (satunnainen.bounded(4) == 0)
            rivi += u' ' + sointu(satunnainen);
        rivi += QStringLiteral(" |");
    }
    return rivi;
}

inline const QStringList& fontit()
{
    static const QStringList kaikki = {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Serif"),
                                       QStringLiteral("Noto Sans"),   QStringLiteral("DejaVu Serif"),
                                       QStringLiteral("Nimbus Sans"), QStringLiteral("Nimbus Roman"),
                                       QStringLiteral("C059")};
    return kaikki;
}

// A chord sheet of a title and `säkeitä` lines with chords, and as many
// progression lines; the lines' chords are chosen by `valitse`.
inline Lappu lappu(quint32 siemen, int säkeitä, int tahtirivejä,
                   const std::function<QString(QRandomGenerator&)>& valitse = sointu)
{
    QRandomGenerator satunnainen(siemen);
    const QString otsikko = sana(satunnainen).toUpper().left(1) + sana(satunnainen) + sana(satunnainen);
    QStringList rivit{otsikko};
    for (int i = 0; i < säkeitä; ++i) {
        const auto [soinnut, sanat] =
            säe(satunnainen, int(satunnainen.bounded(26, 40)), int(satunnainen.bounded(2, 5)), valitse);
        rivit << soinnut << sanat;
    }
    for (int i = 0; i < tahtirivejä; ++i)
        rivit << tahtirivi(satunnainen);
    return {otsikko, rivit.join(u'\n') + u'\n', fontit()[int(satunnainen.bounded(int(fontit().size())))],
            satunnainen.bounded(2) == 0, 1.0, int(satunnainen.bounded(38, 43))};
}

// A sheet's text with the sharps and flats of its chord rows as the music
// signs ♯ and ♭.
inline QString merkein(const QString& teksti)
{
    QStringList rivit = teksti.split(u'\n');
    for (QString& rivi : rivit) {
        if (!Tekstintunnistuskuvat::onSointurivi(rivi))
            continue;
        for (qsizetype i = 1; i < rivi.size(); ++i) {
            const bool juurenPerässä = rivi[i - 1] >= u'A' && rivi[i - 1] <= u'H';
            if (juurenPerässä && rivi[i] == u'#')
                rivi[i] = QChar(0x266F);
            else if (juurenPerässä && rivi[i] == u'b')
                rivi[i] = QChar(0x266D);
        }
    }
    return rivit.join(u'\n');
}

inline QJsonArray taulukoksi(const QStringList& lista)
{
    QJsonArray tulos;
    for (const QString& s : lista)
        tulos.append(s);
    return tulos;
}

inline QStringList sointulista(const QString& teksti)
{
    return Tekstintunnistuskuvat::soinnut(Sointulappu::tuo(teksti, QString(), Tahtilaji::neljäNeljäsosaa()));
}

// A photographed sheet as a case: it reads right when every chord comes
// back in its order.
inline Tapaus kuvatapaus(const QString& nimi, const Lappu& l, QByteArray jpeg)
{
    return {nimi, QStringLiteral("jpg"), std::move(jpeg),
            QJsonObject{{"soinnut", taulukoksi(sointulista(l.teksti))}, {"järjestyksessä", true}}};
}

inline Tapaus valokuvatapaus(const QString& nimi, const Lappu& l, QSize kehys, Huonevalokuvat::Valo valo, quint32 siemen,
                             const Huonevalokuvat::Kuvaus& kuvaus)
{
    return kuvatapaus(nimi, l, Huonevalokuvat::valokuva(l, kehys, valo, siemen, kuvaus));
}

// The chord-sheet sheet's reading of a picture file: its pages' texts,
// joined by an empty line.
inline QString luettuTeksti(const QByteArray& tavut, const QString& tyyppi)
{
    QStringList tekstit;
    Nuottikuva::käySivut(
        tavut, tyyppi,
        [&](const QImage& sivu) {
            tekstit.append(Tekstintunnistus::teksti(
                Tekstintunnistus::sanat(sivu, {.kielikorjaus = false,
                                               .suoritinaikaa = Tekstintunnistus::enintäänSuoritinaikaa,
                                               .sointurivitUudelleen = true})));
        },
        {.pikseleitäLuettaessa = Tekstinluku::enintäänPikseleitä});
    return tekstit.join(QStringLiteral("\n\n"));
}

// How many of the expected chords were read, each read chord counted once.
inline qsizetype löydetyt(QStringList odotetut, const QStringList& luetut)
{
    qsizetype määrä = 0;
    for (const QString& s : luetut)
        määrä += odotetut.removeOne(s) ? 1 : 0;
    return määrä;
}

inline Lukutulos lue(const QByteArray& tavut, const QString& tiedostonimi, const QJsonObject& odotus)
{
    QStringList odotetut;
    for (const QJsonValue& s : odotus.value("soinnut").toArray())
        odotetut.append(s.toString());
    const bool järjestyksessä = odotus.value("järjestyksessä").toBool();
    const QString tyyppi = tiedostonimi.endsWith(".png") ? QStringLiteral("image/png") : QStringLiteral("image/jpeg");
    const auto alku = Tekstinluku::säikeenSuoritinaika();
    QStringList luetut;
    QString virhe;
    try {
        luetut = sointulista(luettuTeksti(tavut, tyyppi));
    } catch (const Syötevirhe& v) {
        virhe = v.viesti() + u' ' + v.ohje().value_or(QString());
    }
    const double sekunteja = std::chrono::duration<double>(Tekstinluku::säikeenSuoritinaika() - alku).count();
    const qsizetype oikein = järjestyksessä ? Tekstintunnistuskuvat::yhteiset(odotetut, luetut) : löydetyt(odotetut, luetut);
    const bool hyvä = virhe.isEmpty()
                      && (järjestyksessä ? luetut == odotetut : oikein * 100 >= 95 * odotetut.size());
    QString selitys = QStringLiteral("soinnut %1/%2 (luettu %3), %4 s CPU")
                          .arg(oikein)
                          .arg(odotetut.size())
                          .arg(luetut.size())
                          .arg(sekunteja, 0, 'f', 1);
    if (!virhe.isEmpty())
        selitys += QStringLiteral(": ") + virhe;
    else if (!hyvä && järjestyksessä)
        selitys += QStringLiteral(": ") + luetut.join(u' ') + QStringLiteral(" (odotettu ") + odotetut.join(u' ') + u')';
    return {hyvä, selitys};
}

} // namespace Valokuvalaput
