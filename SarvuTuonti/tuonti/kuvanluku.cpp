/*
 * Turns one page image into chords and syllables that share row numbers. The page is greyed once,
 * its words are recognised and gathered into rows, and the rows made up largely of chord symbols
 * anchor the rest. For each of them the strip is read again, the page's own chord words are merged
 * into that reading, and the first lyric row before the next chord row is split into syllables.
 * The shared number counts chord rows, not text rows, so a chord row without lyrics still uses one
 * up.
 */
#include "SarvuTuonti/tuonti/kuvanluku.h"

#include "SarvuTuonti/tuonti/kaistaleenluku.h"
#include "SarvuTuonti/tuonti/sakeistot.h"
#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <algorithm>
#include <cmath>

namespace Kuvanluku {

namespace {

bool onKirjaimia(const QString& teksti)
{
    const QList<char32_t> merkit = Unicode::skalaarit(teksti);
    return std::any_of(merkit.cbegin(), merkit.cend(), Unicode::onKirjain);
}

// A row in which more than two words hold a letter.
bool onSanarivi(const QList<Tekstintunnistus::Sana>& sanat)
{
    return std::count_if(sanat.cbegin(), sanat.cend(),
                         [](const Tekstintunnistus::Sana& s) { return onKirjaimia(s.teksti); }) > 2;
}

// The empty check matters: all_of holds for an empty text, which would then pass as a hyphen.
bool vainViivoja(const QString& teksti)
{
    return !teksti.isEmpty()
        && std::all_of(teksti.cbegin(), teksti.cend(), [](QChar c) { return c == u'-' || c == u'\u2013'; });
}

// The page's chord words merged into the band's candidates: a longer word
// that starts with a candidate's text replaces it; a word with no candidate
// near it is added at its own centre.
void yhdistäSivunSanat(QList<Ehdokas>& ehdokkaat, const Tekstintunnistus::Rivi& rivi)
{
    const double toleranssi = 1.5 * rivi.korkeus;
    for (const Tekstintunnistus::Sana& sana : rivi.sanat) {
        if (!onSointumerkki(sana.teksti))
            continue;
        const double keski = (sana.vasen + sana.oikea) / 2.0;
        // Words appended earlier in this loop are candidates too, so a later word close to one
        // does not add a second chord. With a row height of 20 the distance must stay under 30.
        const auto lähin = std::find_if(ehdokkaat.begin(), ehdokkaat.end(),
                                        [&](const Ehdokas& e) { return std::fabs(e.x - keski) < toleranssi; });
        // A strip reading "C" becomes "C7" when the page read "C7", but keeps its own x; a page
        // reading "A" never shortens "Am".
        if (lähin == ehdokkaat.end())
            ehdokkaat.append({sana.teksti, keski});
        else if (Unicode::merkkeja(lähin->teksti) < Unicode::merkkeja(sana.teksti)
                 && sana.teksti.startsWith(lähin->teksti))
            lähin->teksti = sana.teksti;
    }
}

} // namespace

bool onSointurivi(const QList<Tekstintunnistus::Sana>& sanat)
{
    const auto soinnut = std::count_if(sanat.cbegin(), sanat.cend(),
                                       [](const Tekstintunnistus::Sana& s) { return onSointumerkki(s.teksti); });
    // Two chords in four words pass (4 >= 4), two in five do not (4 >= 5). The first test rejects
    // an empty row, where 0 >= 0 would hold.
    return soinnut > 0 && 2 * soinnut >= sanat.size();
}

Tulos lue(const QImage& kuva, const Tekstinluku::Keskeytys& keskeytys)
{
    // The grey page first: its light is evened once, for the page's words
    // and for the chord strips alike.
    const std::optional<Harmaasivu> sivu = harmaasävyt(kuva);
    if (!sivu)
        return {};
    QList<Tekstintunnistus::Sana> sanat;
    // Only Syötevirhe becomes an empty result; other exception types pass on to the caller.
    try {
        sanat = Tekstintunnistus::sanat(sivu->kuva, {.kielikorjaus = false, .keskeytys = keskeytys});
    } catch (const Syötevirhe&) {
        return {};
    }
    for (Tekstintunnistus::Sana& s : sanat)
        s.teksti = normalisoi(s.teksti);
    const QList<Tekstintunnistus::Rivi> rivit = Tekstintunnistus::rivit(sanat);

    QList<qsizetype> sointurivit;
    for (qsizetype i = 0; i < rivit.size(); ++i)
        if (Kuvanluku::onSointurivi(rivit[i].sanat))
            sointurivit.append(i);

    Tulos tulos;
    for (qsizetype n = 0; n < sointurivit.size(); ++n) {
        const Tekstintunnistus::Rivi& sointurivi = rivit[sointurivit[n]];
        // With chord rows at 1 and 4, the lyrics of the first are sought in rows 2 and 3; the last
        // chord row searches to the end of the page.
        const qsizetype seuraava = n + 1 < sointurivit.size() ? sointurivit[n + 1] : rivit.size();
        const Tekstintunnistus::Rivi* sanarivi = nullptr;
        for (qsizetype i = sointurivit[n] + 1; i < seuraava && !sanarivi; ++i)
            if (onSanarivi(rivit[i].sanat))
                sanarivi = &rivit[i];

        // A lyric row has at least three words, so first() is valid. Lyrics starting at 120 under
        // a chord row 20 high give a limit of 100.
        const double vasenRaja = sanarivi ? sanarivi->sanat.first().vasen - sointurivi.korkeus : 0.0;
        QList<Ehdokas> ehdokkaat = lueKaistale(*sivu, sointurivi.keskiY, sointurivi.korkeus, vasenRaja, keskeytys);
        yhdistäSivunSanat(ehdokkaat, sointurivi);
        // Candidates that do not parse as a chord are dropped here, after the merge has had its
        // chance to complete them.
        for (const Ehdokas& e : ehdokkaat)
            if (const std::optional<Sointu> sointu = sointuMerkistä(e.teksti))
                tulos.soinnut.append({*sointu, e.x, int(n)});
        if (sanarivi)
            tulos.tavut.append(tavut(sanarivi->sanat, int(n)));
    }
    return tulos;
}

// Positions assume characters of equal width: "hal-le" from 100 to 160 has a step of 10, which
// puts "hal" at 115 and "le" at 150.
QList<Sointutäydennys::Kuvatavu> tavut(const QList<Tekstintunnistus::Sana>& sanat, int rivi)
{
    QList<Sointutäydennys::Kuvatavu> tulos;
    for (const Tekstintunnistus::Sana& sana : sanat) {
        if (vainViivoja(sana.teksti)) {
            // A hyphen standing alone continues the syllable before it; at the start of a row
            // there is none to mark.
            if (!tulos.isEmpty())
                tulos.last().jatkuu = true;
            continue;
        }
        const QStringList merkit = Unicode::merkit(sana.teksti);
        // A verse number standing alone ("2.", "12.") is no syllable.
        if (Säkeistöt::numero(sana.teksti) && !onKirjaimia(merkit.mid(2).join(QString())))
            continue;
        const QStringList osat = sana.teksti.split(u'-');
        const double askel = (sana.oikea - sana.vasen) / std::max<qsizetype>(1, merkit.size());
        qsizetype o = 0;
        for (qsizetype k = 0; k < osat.size(); ++k) {
            const qsizetype pituus = Unicode::merkkeja(osat[k]);
            if (onKirjaimia(osat[k]))
                tulos.append({osat[k], sana.vasen + (double(o) + pituus / 2.0) * askel, k < osat.size() - 1, rivi});
            // Parts without letters still advance the offset, and the extra one is the hyphen, so
            // later syllables keep their place.
            o += pituus + 1;
        }
    }
    return tulos;
}

} // namespace Kuvanluku
