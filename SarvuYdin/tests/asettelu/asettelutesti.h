#pragma once
// Shared by the layout tests: the estimating measurer, bars of plain notes and
// songs of such bars.

#include "SarvuYdin/asettelu/leveys.h"
#include "SarvuYdin/asettelu/merkkiarvio.h"
#include "sanatesti.h"

#include <memory>

namespace asettelutesti {

inline Leveys arvio(double koko = Mitat::tavuKoko)
{
    return Leveys(std::make_shared<Merkkiarvio>(), koko);
}

// A bar of `määrä` notes of one length, without syllables.
inline Tahti nuotteja(int määrä, Kesto kesto = Kesto::neljäsosa)
{
    QList<Tapahtuma> tapahtumat;
    for (int i = 0; i < määrä; ++i)
        tapahtumat.append(sanatesti::nuotti(std::nullopt, false, kesto));
    return sanatesti::tahti(tapahtumat);
}

// A bar of quarter notes with one syllable each (none for an empty text).
inline Tahti tavuin(const QStringList& tavut)
{
    QList<Tapahtuma> tapahtumat;
    for (const QString& t : tavut)
        tapahtumat.append(sanatesti::nuotti(t.isEmpty() ? std::nullopt : std::optional<QString>(t)));
    return sanatesti::tahti(tapahtumat);
}

// A bar of notes of one length under hyphenated words: "a-bove the-re".
inline Tahti sanoin(const QString& teksti, Kesto kesto)
{
    QList<Tapahtuma> tapahtumat;
    for (const QString& sana : teksti.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList tavut = sana.split(u'-');
        for (qsizetype i = 0; i < tavut.size(); ++i)
            tapahtumat.append(sanatesti::nuotti(tavut.at(i), i + 1 < tavut.size(), kesto));
    }
    return sanatesti::tahti(tapahtumat);
}

// `määrä` copies of a bar.
inline QList<Tahti> monta(int määrä, const Tahti& tahti)
{
    return QList<Tahti>(määrä, tahti);
}

// Bars with an explicit line break after each listed index.
inline QList<Tahti> katkoin(QList<Tahti> tahdit, std::initializer_list<int> katkot)
{
    for (const int i : katkot)
        tahdit[i].rivinvaihto = true;
    return tahdit;
}

} // namespace asettelutesti
