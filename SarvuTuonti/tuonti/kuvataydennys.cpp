#include "SarvuTuonti/tuonti/kuvataydennys.h"

#include "SarvuTuonti/tuonti/kuvanluku.h"
#include "SarvuTuonti/tuonti/sivukuvat.h"
#include "SarvuTuonti/tuonti/tekstintunnistus.h"
#include "SarvuTuonti/tuonti/tuontiteksti.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace Nuottikuva {

namespace {

// The pages as the readings take them: a large page decoded no larger than
// they shrink it anyway, and a PDF refused as unreadable gives no pages.
void käyLuettavatSivut(const QByteArray& tavut, const QString& mimeTyyppi, const Tekstinluku::Keskeytys& keskeytys,
                       const std::function<void(const QImage&)>& sivulle)
{
    try {
        käySivut(tavut, mimeTyyppi, sivulle,
                 {.pikseleitäLuettaessa = Tekstinluku::enintäänPikseleitä, .keskeytys = keskeytys});
    } catch (const Syötevirhe&) {
    }
}

} // namespace

KuvanSoinnut lueSoinnutKuvasta(const QByteArray& tavut, const QString& mimeTyyppi,
                               const Tekstinluku::Keskeytys& keskeytys)
{
    KuvanSoinnut tulos;
    std::optional<int> ylin; // the highest row number so far
    käyLuettavatSivut(tavut, mimeTyyppi, keskeytys, [&](const QImage& sivu) {
        const Kuvanluku::Tulos luettu = Kuvanluku::lue(sivu, keskeytys);
        const int siirto = ylin ? *ylin + 1 : 0;
        for (Sointutäydennys::Kuvasointu s : luettu.soinnut) {
            s.rivi += siirto;
            ylin = std::max(ylin.value_or(s.rivi), s.rivi);
            tulos.soinnut.append(s);
        }
        for (Sointutäydennys::Kuvatavu t : luettu.tavut) {
            t.rivi += siirto;
            ylin = std::max(ylin.value_or(t.rivi), t.rivi);
            tulos.tavut.append(t);
        }
    });
    return tulos;
}

void täydennäSoinnut(Kappale& kappale, const QList<Sointutäydennys::Kuvasointu>& soinnut,
                     const QList<Sointutäydennys::Kuvatavu>& tavut)
{
    const Sointutäydennys::Tulos tulos = Sointutäydennys::täydennä(kappale, soinnut, tavut);
    QStringList rivit;
    if (!tulos.lisätytSoinnut.isEmpty())
        rivit.append(tuontiteksti("Kuvan tekstistä lisättiin soinnut tahteihin %1.",
                                  tahtiluettelo(tulos.lisätytSoinnut)));
    if (!tulos.korjatutSoinnut.isEmpty())
        rivit.append(tuontiteksti("Kuvan tekstistä korjattiin soinnut tahteihin %1.",
                                  tahtiluettelo(tulos.korjatutSoinnut)));
    if (tulos.tavuviivat >= 1)
        rivit.append(tuontiteksti("Kuvan tekstistä lisättiin %1 tavuviivaa.", tulos.tavuviivat));
    if (rivit.isEmpty())
        return;
    rivit.append(tuontiteksti("Tarkista soinnut kuvaa vasten."));
    kappale.epävarmuudet.append(Epävarmuus{std::nullopt, rivit.join(u' '), Epävarmuus::Lähde::ai});
}

QList<Säkeistöt::Säkeistö> lueSäkeistötKuvasta(const QByteArray& tavut, const QString& mimeTyyppi,
                                              const Tekstinluku::Keskeytys& keskeytys)
{
    QList<Säkeistöt::Säkeistö> säkeistöt;
    QSet<int> numerot;
    käyLuettavatSivut(tavut, mimeTyyppi, keskeytys, [&](const QImage& sivu) {
        QList<Tekstintunnistus::Sana> sanat;
        try {
            sanat = Tekstintunnistus::sanat(sivu, {.kielikorjaus = true, .keskeytys = keskeytys});
        } catch (const Syötevirhe&) {
            return;
        }
        for (const Säkeistöt::Säkeistö& s : Säkeistöt::erota(sanat)) {
            if (numerot.contains(s.numero))
                continue;
            numerot.insert(s.numero);
            säkeistöt.append(s);
        }
    });
    std::stable_sort(säkeistöt.begin(), säkeistöt.end(),
                     [](const Säkeistöt::Säkeistö& a, const Säkeistöt::Säkeistö& b) { return a.numero < b.numero; });
    return säkeistöt;
}

QString tahtiluettelo(const QList<int>& tahdit)
{
    QList<int> järjestyksessä = tahdit;
    std::sort(järjestyksessä.begin(), järjestyksessä.end());
    järjestyksessä.erase(std::unique(järjestyksessä.begin(), järjestyksessä.end()), järjestyksessä.end());
    QStringList tekstit;
    for (const int t : järjestyksessä)
        tekstit.append(QString::number(t));
    return tekstit.join(QStringLiteral(", "));
}

} // namespace Nuottikuva
