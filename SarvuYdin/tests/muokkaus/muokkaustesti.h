#pragma once
// Shared by the editing tests: bars written as short texts and read back the
// same way, so a table row shows a bar as a musician reads it.
//
// An event is a letter (c d e f g a h for a note of the one-line octave, r for
// a rest), its duration (1 2 4 8), an optional "." for the dot and an optional
// ":" with a syllable, which ends in "-" when the word goes on. Events are
// separated by spaces: "c4 r8. d2:täh-".

#include "SarvuYdin/tests/asettelu/sanatesti.h"

#include <QStringList>

inline void PrintTo(const QStringList& tekstit, std::ostream* virta)
{
    *virta << '[' << tekstit.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace muokkaustesti {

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

inline QList<Tapahtuma> tapahtumat(const QString& kuvaus)
{
    QList<Tapahtuma> tulos;
    for (const QString& sana : kuvaus.split(u' ', Qt::SkipEmptyParts))
        tulos.append(tapahtuma(sana));
    return tulos;
}

inline Tahti tahti(const QString& kuvaus, QList<Tahdinsointu> soinnut = {})
{
    Tahti t;
    t.tapahtumat = tapahtumat(kuvaus);
    t.soinnut = std::move(soinnut);
    return t;
}

inline QString kuvaus(const QList<Tapahtuma>& tapahtumat)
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
    return sanat.join(u' ');
}

// Every bar of a song, one text each.
inline QStringList kuvaus(const Kappale& kappale)
{
    QStringList tulos;
    for (const Tahti& t : kappale.tahdit)
        tulos.append(kuvaus(t.tapahtumat));
    return tulos;
}

inline Kappale kappale(const QStringList& tahdit, Kappalelaji laji = Kappalelaji::sarvu, Tahtilaji tahtilaji = {4, 4},
                       double kohotahti = 0)
{
    Kappale k;
    k.laji = laji;
    k.tahtilaji = tahtilaji;
    k.kohotahti = kohotahti;
    for (const QString& t : tahdit)
        k.tahdit.append(tahti(t));
    return k;
}

using sanatesti::nimet;
using sanatesti::sidottu;
using sanatesti::sointu;
using sanatesti::vapaa;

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
