#pragma once
// Helpers of the import tests: fixture files, and a song written out bar by
// bar in a compact text ("G4:Ke- A4:vät ..."), so a failure shows the music.

#include "SarvuYdin/malli/kappale.h"
#include "SarvuYdin/malli/korkeus.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace Tuontitesti {

inline QByteArray data(const QString& nimi)
{
    QFile f(QStringLiteral(TESSIVO_TESTIDATA "/") + nimi);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "c4" for c of the one-line octave as a quarter, "r2." a dotted half rest,
// the syllable after ":" and a hyphen when the word goes on.
inline QString tapahtuma(const Tapahtuma& t)
{
    static const char* kirjaimet = "cdefgah";
    QString teksti;
    if (const Sävel* s = t.sävel()) {
        teksti += QLatin1Char(kirjaimet[int(s->sävelnimi)]);
        if (s->etumerkki)
            teksti += *s->etumerkki == Etumerkki::ylennys ? u'#' : u'b';
        teksti += QString::number(numero(s->oktaavi) + 2);
    } else {
        teksti += u'r';
    }
    const int arvo = t.kesto() == Kesto::koko ? 1 : t.kesto() == Kesto::puoli ? 2 : t.kesto() == Kesto::neljäsosa ? 4 : 8;
    teksti += u'/' + QString::number(arvo);
    if (t.pisteellinen())
        teksti += u'.';
    if (t.tavu())
        teksti += u':' + *t.tavu() + (t.tavuJatkuu() ? QStringLiteral("-") : QString());
    return teksti;
}

inline QStringList tahdit(const Kappale& k, int raita = 0)
{
    QStringList tulos;
    for (const Tahti& tahti : k.tahdit) {
        QStringList osat;
        for (const Tapahtuma& t : tahti.tapahtumatRaidalla(raita))
            osat.append(tapahtuma(t));
        tulos.append(osat.join(u' '));
    }
    return tulos;
}

} // namespace Tuontitesti
