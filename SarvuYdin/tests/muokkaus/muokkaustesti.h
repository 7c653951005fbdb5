#pragma once
// Shared by the editing tests: bars written as short texts and read back the
// same way, so a table row shows a bar as a musician reads it.
//
// An event is a letter (c d e f g a h for a note of the one-line octave, r for
// a rest), its duration (1 2 4 8), an optional "." for the dot and an optional
// ":" with a syllable, which ends in "-" when the word goes on. Events are
// separated by spaces: "c4 r8. d2:täh-".
//
// The texts are std::string: a test executable instantiates GoogleTest's
// printer of a Qt type once for all its files, so a printer of our own for
// QStringList would not reliably show in failures.

#include "SarvuYdin/tests/asettelu/sanatesti.h"

#include <algorithm>
#include <string>
#include <vector>

namespace muokkaustesti {

using Tekstit = std::vector<std::string>;

inline Tapahtuma tapahtuma(const QString& sana)
{
    const qsizetype kaksoispiste = sana.indexOf(u':');
    const QString rytmi = kaksoispiste < 0 ? sana : sana.left(kaksoispiste);
    Kesto kesto = Kesto::neljäsosa;
    switch (rytmi.at(1).unicode()) {
    case u'1': kesto = Kesto::koko; break;
    case u'2': kesto = Kesto::puoli; break;
    case u'8': kesto = Kesto::kahdeksasosa; break;
    default: break;
    }
    const bool piste = rytmi.endsWith(u'.');
    std::optional<QString> tavu;
    bool jatkuu = false;
    if (kaksoispiste >= 0) {
        QString t = sana.mid(kaksoispiste + 1);
        jatkuu = t.endsWith(u'-');
        if (jatkuu)
            t.chop(1);
        tavu = t;
    }
    if (rytmi.at(0) == u'r')
        return Tauko{kesto, piste, tavu, jatkuu};
    const Sävelnimi nimi = *raakaArvosta<Sävelnimi>(rytmi.left(1));
    return Sävel{nimi, Oktaavi::yksiviivainen, std::nullopt, kesto, piste, tavu, jatkuu};
}

inline QList<Tapahtuma> tapahtumat(const std::string& kuvaus)
{
    QList<Tapahtuma> tulos;
    for (const QString& sana : QString::fromStdString(kuvaus).split(u' ', Qt::SkipEmptyParts))
        tulos.append(tapahtuma(sana));
    return tulos;
}

inline Tahti tahti(const std::string& kuvaus, QList<Tahdinsointu> soinnut = {})
{
    Tahti t;
    t.tapahtumat = tapahtumat(kuvaus);
    t.soinnut = std::move(soinnut);
    return t;
}

inline std::string kuvaus(const QList<Tapahtuma>& tapahtumat)
{
    QStringList sanat;
    for (const Tapahtuma& e : tapahtumat) {
        QString sana = e.sävel() ? raakaArvo(e.sävel()->sävelnimi) : QStringLiteral("r");
        sana += QString::number(int(4 / leveys(e.kesto())) == 0 ? 1 : int(4 / leveys(e.kesto())));
        if (e.pisteellinen())
            sana += u'.';
        if (e.tavu())
            sana += u':' + *e.tavu() + (e.tavuJatkuu() ? QStringLiteral("-") : QString());
        sanat.append(sana);
    }
    return sanat.join(u' ').toStdString();
}

// Every bar of a song, one text each.
inline Tekstit kuvaus(const Kappale& kappale)
{
    Tekstit tulos;
    for (const Tahti& t : kappale.tahdit)
        tulos.push_back(kuvaus(t.tapahtumat));
    return tulos;
}

// The first n texts, and the texts from index i on.
inline Tekstit alku(const Tekstit& tekstit, std::size_t n)
{
    return Tekstit(tekstit.begin(), tekstit.begin() + std::ptrdiff_t(std::min(n, tekstit.size())));
}
inline Tekstit loppu(const Tekstit& tekstit, std::size_t i)
{
    return Tekstit(tekstit.begin() + std::ptrdiff_t(std::min(i, tekstit.size())), tekstit.end());
}

// The names of a bar's chords, in order.
inline Tekstit nimet(const QList<Tahdinsointu>& soinnut)
{
    Tekstit tulos;
    for (const Tahdinsointu& s : soinnut)
        tulos.push_back(s.sointu.nimi.toStdString());
    return tulos;
}

inline Kappale kappale(const Tekstit& tahdit, Kappalelaji laji = Kappalelaji::sarvu, Tahtilaji tahtilaji = {4, 4},
                       double kohotahti = 0)
{
    Kappale k;
    k.laji = laji;
    k.tahtilaji = tahtilaji;
    k.kohotahti = kohotahti;
    for (const std::string& t : tahdit)
        k.tahdit.append(tahti(t));
    return k;
}

using sanatesti::sidottu;
using sanatesti::sointu;
using sanatesti::vapaa;

// A song of bars told apart by their length: bar i holds i + 1 eighth notes.
inline Kappale numeroidut(int tahteja, Kappalelaji laji = Kappalelaji::sarvu)
{
    Tekstit tahdit;
    std::string tahti;
    for (int i = 0; i < tahteja; ++i) {
        tahti += i == 0 ? "c8" : " c8";
        tahdit.push_back(tahti);
    }
    return kappale(tahdit, laji);
}

// The number of each bar of numeroidut(), −1 for any other bar.
inline QList<int> numerot(const Kappale& k)
{
    QList<int> tulos;
    for (const Tahti& t : k.tahdit) {
        const bool kahdeksasosia = !t.tapahtumat.isEmpty()
                                   && std::all_of(t.tapahtumat.cbegin(), t.tapahtumat.cend(), [](const Tapahtuma& e) {
                                          return e.onSävel() && e.kesto() == Kesto::kahdeksasosa;
                                      });
        tulos.append(kahdeksasosia ? int(t.tapahtumat.size()) - 1 : -1);
    }
    return tulos;
}

// The bars that end a line.
inline QList<int> rivinvaihdot(const Kappale& kappale)
{
    QList<int> tulos;
    for (int i = 0; i < kappale.tahdit.size(); ++i)
        if (kappale.tahdit.at(i).rivinvaihto.value_or(false))
            tulos.append(i);
    return tulos;
}

} // namespace muokkaustesti
