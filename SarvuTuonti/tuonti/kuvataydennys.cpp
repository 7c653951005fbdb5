/*
 * Reads chords, syllables and numbered verses from the pages of a file, and joins the first two to
 * a song. Each reading walks the pages with a collector of its own, which carries state from page
 * to page: the highest chord row so far, or the verse numbers already taken. Pages must therefore
 * be fed in their order in the file. Joining is a separate step that changes the song and sums up
 * the changes in a single remark.
 */
#include "SarvuTuonti/tuonti/kuvataydennys.h"

#include "SarvuTuonti/tuonti/kuvanluku.h"
#include "SarvuTuonti/tuonti/sivukuvat.h"
#include "SarvuTuonti/tuonti/tekstintunnistus.h"
#include "SarvuTuonti/tuonti/tuontiteksti.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QStringList>

#include <algorithm>

namespace Nuottikuva {

void käyLuettavatSivut(const QByteArray& tavut, const QString& mimeTyyppi, const Tekstinluku::Keskeytys& keskeytys,
                       const std::function<void(const QImage&)>& sivulle)
{
    // Pages handed over before a Syötevirhe stay with the caller. The callback runs inside this
    // try as well, so a Syötevirhe thrown by it would also end the walk quietly.
    try {
        käySivut(tavut, mimeTyyppi, sivulle,
                 {.pikseleitäLuettaessa = Tekstinluku::enintäänPikseleitä, .keskeytys = keskeytys});
    } catch (const Syötevirhe&) {
    }
}

void Sointukeräys::lueSivu(const QImage& sivu, const Tekstinluku::Keskeytys& keskeytys)
{
    const Kuvanluku::Tulos luettu = Kuvanluku::lue(sivu, keskeytys);
    // Taken once, before the loops raise m_ylin: if the highest row so far is 2, this page's row 0
    // becomes 3. An empty m_ylin tells "no rows yet" from "highest row is 0".
    const int siirto = m_ylin ? *m_ylin + 1 : 0;
    for (Sointutäydennys::Kuvasointu s : luettu.soinnut) {
        s.rivi += siirto;
        m_ylin = std::max(m_ylin.value_or(s.rivi), s.rivi);
        m_tulos.soinnut.append(s);
    }
    for (Sointutäydennys::Kuvatavu t : luettu.tavut) {
        t.rivi += siirto;
        // Syllables raise the maximum too, because a row whose chords all failed to parse can
        // still have lyrics; the next page would otherwise reuse its number.
        m_ylin = std::max(m_ylin.value_or(t.rivi), t.rivi);
        m_tulos.tavut.append(t);
    }
}

void Säkeistökeräys::lueSivu(const QImage& sivu, const Tekstinluku::Keskeytys& keskeytys)
{
    QList<Tekstintunnistus::Sana> sanat;
    try {
        sanat = Tekstintunnistus::sanat(sivu, {.kielikorjaus = true, .keskeytys = keskeytys});
    } catch (const Syötevirhe&) {
        // A page that fails adds nothing, and the collector stays ready for the next one.
        return;
    }
    for (const Säkeistöt::Säkeistö& s : Säkeistöt::erota(sanat)) {
        // This also drops a number repeated within one page, so the collected numbers are unique.
        if (m_numerot.contains(s.numero))
            continue;
        m_numerot.insert(s.numero);
        m_säkeistöt.append(s);
    }
}

QList<Säkeistöt::Säkeistö> Säkeistökeräys::tulos() const
{
    // Sorting a copy leaves the collector unchanged: verses 3 and 4 from one page and 2 from the
    // next come out as 2, 3, 4.
    QList<Säkeistöt::Säkeistö> järjestyksessä = m_säkeistöt;
    std::stable_sort(järjestyksessä.begin(), järjestyksessä.end(),
                     [](const Säkeistöt::Säkeistö& a, const Säkeistöt::Säkeistö& b) { return a.numero < b.numero; });
    return järjestyksessä;
}

KuvanSoinnut lueSoinnutKuvasta(const QByteArray& tavut, const QString& mimeTyyppi,
                               const Tekstinluku::Keskeytys& keskeytys)
{
    Sointukeräys keräys;
    // The same keskeytys goes to the page walk and to the recognition within each page, so a long
    // page can be interrupted too.
    käyLuettavatSivut(tavut, mimeTyyppi, keskeytys, [&](const QImage& sivu) { keräys.lueSivu(sivu, keskeytys); });
    return keräys.tulos();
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
    // This check must come before the closing reminder is added, or a song with no changes would
    // get a remark.
    if (rivit.isEmpty())
        return;
    rivit.append(tuontiteksti("Tarkista soinnut kuvaa vasten."));
    kappale.epävarmuudet.append(Epävarmuus{std::nullopt, rivit.join(u' '), Epävarmuus::Lähde::ai});
}

QList<Säkeistöt::Säkeistö> lueSäkeistötKuvasta(const QByteArray& tavut, const QString& mimeTyyppi,
                                              const Tekstinluku::Keskeytys& keskeytys)
{
    Säkeistökeräys keräys;
    käyLuettavatSivut(tavut, mimeTyyppi, keskeytys, [&](const QImage& sivu) { keräys.lueSivu(sivu, keskeytys); });
    return keräys.tulos();
}

QString tahtiluettelo(const QList<int>& tahdit)
{
    QList<int> järjestyksessä = tahdit;
    std::sort(järjestyksessä.begin(), järjestyksessä.end());
    // unique removes only neighbouring repeats, hence the sort first: 7, 3, 7 gives "3, 7".
    järjestyksessä.erase(std::unique(järjestyksessä.begin(), järjestyksessä.end()), järjestyksessä.end());
    QStringList tekstit;
    for (const int t : järjestyksessä)
        tekstit.append(QString::number(t));
    return tekstit.join(QStringLiteral(", "));
}

} // namespace Nuottikuva
