/*
 * Turns a page's picture into words with places, and such words into the lines of a chord sheet.
 * sanat() prepares the page, has it read and, if asked, has the chord rows read again from the
 * same prepared picture. teksti() groups words into rows with rivit() and sets a chord row over
 * the lyric row below it by columns. Places are fractions of the page with y growing upward, so a
 * larger keskiY stands higher. A failed page reading leaves as Syötevirhe, a cancelled one as
 * Peruttu.
 */
#include "SarvuTuonti/tuonti/tekstintunnistus.h"

#include "SarvuTuonti/tuonti/hamaravenytys.h"
#include "SarvuTuonti/tuonti/tekstinluku.h"
#include "SarvuTuonti/tuonti/tekstintunnistussoinnut.h"
#include "SarvuTuonti/tuonti/tuontiteksti.h"
#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Tekstintunnistus {

namespace {

// The element at ⌊count ÷ 2⌋ of the sorted list: the upper middle for an even count.
std::optional<double> mediaani(QList<double> arvot)
{
    if (arvot.isEmpty())
        return std::nullopt;
    std::sort(arvot.begin(), arvot.end());
    return arvot[arvot.size() / 2];
}

// sovitaSointurivi() counts one column for each gap between words, so the separator must stay a
// single space.
QString yhdessä(const QList<Sana>& sanat)
{
    QStringList tekstit;
    for (const Sana& s : sanat)
        tekstit.append(s.teksti);
    return tekstit.join(u' ');
}

} // namespace

QList<Sana> sanat(const QImage& kuva, bool kielikorjaus)
{
    return sanat(kuva, Lukuasetukset{.kielikorjaus = kielikorjaus});
}

QList<Sana> sanat(const QImage& kuva, const Lukuasetukset& lukuasetukset)
{
    constexpr const char* skannausohje =
        "Skannaa sivu suuremmalla tarkkuudella ja tarkista, että se on suorassa skannerin lasilla.";
    constexpr const char* liianKauan = "Kuvan lukeminen kesti liian kauan. Kokeile pienempää tai selkeämpää kuvaa.";
    const auto eiTunnistettu = [](const char* ohje) {
        return Syötevirhe(tuontiteksti("Kuvan tekstiä ei voitu tunnistaa."), tuontiteksti(ohje));
    };
    // The processor limit is a reading of this thread's own clock, not a duration: with 3 s
    // already used and 10 s allowed it is 13 s. The settings must therefore be made on the thread
    // that reads.
    const Tekstinluku::Asetukset asetukset{
        .kielet = QStringList{QStringLiteral("fi-FI"), QStringLiteral("en-US")},
        .kielikorjaus = lukuasetukset.kielikorjaus,
        .keskeytys = lukuasetukset.keskeytys,
        .määräaika = QDeadlineTimer(lukuasetukset.aikaraja),
        .suoritinaikaRaja = lukuasetukset.suoritinaikaa
                                ? std::optional(Tekstinluku::säikeenSuoritinaika() + *lukuasetukset.suoritinaikaa)
                                : std::nullopt,
    };
    // Checked here as well as in lue(), so that a cancelled reading skips the preparation of the
    // page.
    if (lukuasetukset.keskeytys.peruttu())
        throw Tekstinluku::Peruttu();
    // Read from a grey copy with the room's light evened out and a dim
    // paper's contrast stretched, no larger than the engine takes; the
    // second reading of chord rows cuts from it too.
    const QImage sivu = Hämärävenytys::venytä(Tekstinluku::tasattuSivu(kuva));
    QList<Tekstinluku::Rivi> luetut;
    try {
        // Aikaraja is a kind of Lukuvirhe, so its handler must stand first or its own message
        // would never be used.
        luetut = Tekstinluku::lue(sivu, asetukset);
    } catch (const Tekstinluku::Aikaraja&) {
        throw eiTunnistettu(liianKauan);
    } catch (const Tekstinluku::Lukuvirhe&) {
        throw eiTunnistettu(lukuasetukset.skannattu ? skannausohje : "Kokeile tarkempaa ja paremmin valaistua kuvaa.");
    }
    QList<Sana> tulos;
    for (const Tekstinluku::Rivi& rivi : luetut) {
        for (const Tekstinluku::Sana& sana : rivi.sanat) {
            // Words without a box all take their line's box. They then share a left edge, and the
            // stable sort in rivit() keeps them in reading order.
            const QRectF laatikko = sana.laatikko.value_or(rivi.laatikko);
            tulos.append({sana.teksti, laatikko.left(), laatikko.right(), laatikko.center().y(), laatikko.height()});
        }
    }
    if (tulos.isEmpty())
        throw Syötevirhe(tuontiteksti("Kuvasta ei löytynyt tekstiä."),
                         tuontiteksti(lukuasetukset.skannattu ? skannausohje
                                                              : "Kuvaa sointulappu suoraan edestä ja tarpeeksi läheltä."));
    if (!lukuasetukset.sointurivitUudelleen)
        return tulos;
    // The page has yielded its words: its chord rows are read again however
    // long that takes; Cancel and the deadline still hold.
    Tekstinluku::Asetukset riveittäin = asetukset;
    riveittäin.suoritinaikaRaja.reset();
    try {
        return tarkennaSointurivit(sivu, tulos, riveittäin);
    } catch (const Tekstinluku::Aikaraja&) {
        throw eiTunnistettu(liianKauan);
    }
}

QList<Rivi> rivit(const QList<Sana>& sanat)
{
    QList<Sana> järjestyksessä = sanat;
    // Highest words first, so that rows arise from the top of the page downward.
    std::stable_sort(järjestyksessä.begin(), järjestyksessä.end(),
                     [](const Sana& a, const Sana& b) { return a.keskiY > b.keskiY; });
    QList<Rivi> tulos;
    for (const Sana& sana : järjestyksessä) {
        // The most recent rows first: a word between two rows joins the lower one.
        auto rivi = std::find_if(tulos.rbegin(), tulos.rend(), [&](const Rivi& r) {
            // Centres must lie closer than half the taller height: with heights 0.02 and 0.03 the
            // limit is 0.015, so words at 0.500 and 0.488 share a row.
            return std::fabs(r.keskiY - sana.keskiY) < 0.5 * std::max(r.korkeus, sana.korkeus);
        });
        if (rivi == tulos.rend()) {
            tulos.append({{sana}, sana.keskiY, sana.korkeus});
            continue;
        }
        rivi->sanat.append(sana);
        // A running mean; the size already includes the new word. A row of one word at 0.50 joined
        // by one at 0.49 moves to 0.50 - 0.01 / 2 = 0.495.
        rivi->keskiY += (sana.keskiY - rivi->keskiY) / double(rivi->sanat.size());
        rivi->korkeus = std::max(rivi->korkeus, sana.korkeus);
    }
    for (Rivi& r : tulos)
        std::stable_sort(r.sanat.begin(), r.sanat.end(), [](const Sana& a, const Sana& b) { return a.vasen < b.vasen; });
    // The centres have moved as words joined, so the rows are ordered anew.
    std::stable_sort(tulos.begin(), tulos.end(), [](const Rivi& a, const Rivi& b) { return a.keskiY > b.keskiY; });
    return tulos;
}

// A row of bar lines alone counts as a chord row, and so does an empty list.
bool onSointurivi(const QList<Sana>& sanat)
{
    return std::all_of(sanat.cbegin(), sanat.cend(),
                       [](const Sana& s) { return s.teksti == u"|" || onSointumerkki(s.teksti); });
}

// Maps each lyric character to its x on the page and its column, then gives each chord the column
// under its left edge. Characters are taken as evenly spread over their word's box.
QString sovitaSointurivi(const QList<Sana>& sointurivi, const QList<Sana>& sanarivi)
{
    // Where each character of the lyric line, as teksti() writes it, stands in the picture.
    struct Kohta {
        double x;
        int sarake;
    };
    QList<Kohta> kartta;
    int n = 0;
    for (qsizetype i = 0; i < sanarivi.size(); ++i) {
        const Sana& sana = sanarivi[i];
        const int merkkejä = Unicode::merkkeja(sana.teksti);
        for (int k = 0; k < merkkejä; ++k)
            kartta.append({sana.vasen + k * (sana.oikea - sana.vasen) / merkkejä, n + k});
        n += merkkejä;
        if (i + 1 < sanarivi.size()) {
            // The space after a word is placed at the word's right edge.
            kartta.append({sana.oikea, n});
            ++n;
        }
    }
    const double R = n > 0 ? sanarivi.last().oikea : 0;
    // The mean width of a column. Without lyric characters a column is a hundredth of the page, so
    // a chord at 0.25 goes to column 0 + 1 + 25 = 26.
    const double w = n > 0 ? (R - sanarivi.first().vasen) / std::max(n, 1) : 0.01;

    QString tulos;
    int sarakkeita = 0; // characters written so far
    bool ensimmäinen = true;
    for (const Sana& sointu : sointurivi) {
        if (sointu.teksti == u"|")
            continue;
        const double p = sointu.vasen;
        int sarake = 0;
        if (p > R) {
            // Beyond the lyrics the distance is turned into columns: 20 characters from 0.2 to 0.6
            // make w 0.02, so a chord at 0.7 goes to 20 + 1 + 5 = 26.
            sarake = n + 1 + int(std::round((p - R) / std::max(w, 1e-6)));
        } else {
            // Searched from the end for the last character starting at most half a column right of
            // the chord. In "oi maa" with "maa" starting at 0.16 and w 0.02, a chord at 0.155
            // reaches 0.165 and lands on the "m", column 3. A chord left of the whole line gets
            // column 0.
            const auto löytö = std::find_if(kartta.crbegin(), kartta.crend(),
                                            [&](const Kohta& k) { return k.x <= p + w / 2; });
            sarake = löytö == kartta.crend() ? 0 : löytö->sarake;
        }
        // Keeps at least one space between chords and the padding below from going negative: after
        // "F#m7" in columns 0 to 3, a chord meant for column 3 goes to 5.
        sarake = std::max(sarake, ensimmäinen ? 0 : sarakkeita + 1);
        tulos += QString(sarake - sarakkeita, u' ');
        tulos += sointu.teksti;
        sarakkeita = sarake + Unicode::merkkeja(sointu.teksti);
        ensimmäinen = false;
    }
    return tulos;
}

QString teksti(const QList<Sana>& sanat)
{
    const QList<Rivi> kaikki = rivit(sanat);
    if (kaikki.isEmpty())
        return QString();
    QList<double> välit, korkeudet;
    for (qsizetype i = 0; i < kaikki.size(); ++i) {
        korkeudet.append(kaikki[i].korkeus);
        if (i + 1 < kaikki.size())
            välit.append(kaikki[i].keskiY - kaikki[i + 1].keskiY);
    }
    // A wider gap than this becomes an empty line. Gaps 0.03, 0.03 and 0.06 with rows 0.02 high
    // give max(0.048, 0.044) = 0.048, so only the last one does. With two rows the single gap is
    // its own median and never exceeds the limit.
    const double raja = std::max(1.6 * mediaani(välit).value_or(0), 2.2 * mediaani(korkeudet).value_or(0));

    QStringList rivitTekstinä;
    for (qsizetype i = 0; i < kaikki.size(); ++i) {
        if (i > 0 && kaikki[i - 1].keskiY - kaikki[i].keskiY > raja)
            rivitTekstinä.append(QString());
        // A chord row that is last or stands over another chord row has no lyrics to follow; it is
        // joined with single spaces and keeps its bar lines, which sovitaSointurivi() leaves out.
        const bool seuraavaSanarivi = i + 1 < kaikki.size() && !onSointurivi(kaikki[i + 1].sanat);
        if (onSointurivi(kaikki[i].sanat) && seuraavaSanarivi)
            rivitTekstinä.append(sovitaSointurivi(kaikki[i].sanat, kaikki[i + 1].sanat));
        else
            rivitTekstinä.append(yhdessä(kaikki[i].sanat));
    }
    return rivitTekstinä.join(u'\n');
}

} // namespace Tekstintunnistus
