#include "SarvuTuonti/tuonti/sointusanat.h"

#include "SarvuTuonti/tuonti/kaistaleenluku.h"
#include "SarvuTuonti/tuonti/tekstintunnistussoinnut.h"
#include "SarvuYdin/malli/sointumerkki.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace Tekstintunnistus {

namespace {

// The page's pixels taken beside a word and above and below its box, and
// the white drawn around the cut-out, in heights of the word: enough to
// show the word whole, not enough to take in the lyric row under it.
constexpr double sanaaSivuilla = 0.3;
constexpr double sanaaYlläJaAlla = 0.2;
constexpr double sananReunus = 0.5;
// A word is enlarged at most this much: a smaller one has too few pixels to tell.
constexpr double enintäänSananSuurennus = 4.0;

QString äänenAvain(const QList<Sana>& palat)
{
    QStringList tekstit;
    for (const Sana& p : palat)
        tekstit.append(p.teksti);
    return tekstit.join(u' ');
}

} // namespace

std::optional<QList<Sana>> sointuinaTaiViivoina(const Sana& sana)
{
    const QList<Sana> palat = erotaTahtiviivat({{Kuvanluku::normalisoi(sana.teksti), sana.vasen, sana.oikea,
                                                 sana.keskiY, sana.korkeus}});
    const bool kelpaa = std::all_of(palat.cbegin(), palat.cend(), [](const Sana& p) {
        return p.teksti == u"|" || onSointumerkki(p.teksti);
    });
    if (!kelpaa || sointuja(palat) == 0)
        return std::nullopt;
    return palat;
}

QString lueSana(const QImage& sivu, const Sana& sana, double korkeus, const Tekstinluku::Asetukset& pohja)
{
    // A box from the engine is checked before it is turned into pixels.
    for (const double arvo : {sana.vasen, sana.oikea, sana.keskiY, sana.korkeus})
        if (!std::isfinite(arvo) || std::fabs(arvo) > 2.0)
            return {};
    const double W = sivu.width(), H = sivu.height();
    const double h = std::max(4.0, sana.korkeus * H);
    if (h > enintäänSananKorkeus)
        return {};
    const double x0 = sana.vasen * W - sanaaSivuilla * h, x1 = sana.oikea * W + sanaaSivuilla * h;
    const double y0 = (1.0 - sana.keskiY) * H - (0.5 + sanaaYlläJaAlla) * h;
    const QRect rajaus =
        QRectF(x0, y0, x1 - x0, (1.0 + 2 * sanaaYlläJaAlla) * h).toAlignedRect().intersected(sivu.rect());
    if (rajaus.isEmpty())
        return {};
    const double suurennus = std::clamp(korkeus / h, 1.0, enintäänSananSuurennus);
    const QSize koko(int(std::lround(rajaus.width() * suurennus)), int(std::lround(rajaus.height() * suurennus)));
    const int r = int(std::lround(sananReunus * h * suurennus));
    if (qint64(koko.width() + 2 * r) * (koko.height() + 2 * r) > Kuvanluku::enintäänKoosteenPikseleitä)
        return {};
    const QImage kuva = Tekstinluku::mustavalkoinenReunoin(
        sivu.copy(rajaus).convertToFormat(QImage::Format_Grayscale8).scaled(koko, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
        r);
    if (kuva.isNull())
        return {};
    Tekstinluku::Asetukset asetukset = pohja;
    asetukset.kielet = std::nullopt;
    asetukset.kielikorjaus = false;
    asetukset.merkistö = sointumerkistö();
    asetukset.yksiRivi = true;
    QString tulos;
    try {
        // Spaces are dropped: a word cut out holds one chord, or chords run
        // together that erotaTahtiviivat() takes apart.
        for (const Tekstinluku::Rivi& rivi : Tekstinluku::lue(kuva, asetukset))
            for (const Tekstinluku::Sana& s : rivi.sanat)
                tulos += s.teksti;
    } catch (const Tekstinluku::Aikaraja&) {
        throw;
    } catch (const Tekstinluku::Lukuvirhe&) {
        return {};
    }
    return tulos;
}

std::optional<QList<Sana>> ratkaiseSana(const Sana& sana, const std::function<QString(double korkeus)>& lue,
                                        const Sointuleveys& leveys)
{
    QHash<QString, int> äänet;
    const auto ensimmäinen = sointuinaTaiViivoina(sana);
    // The first reading has a say only as it stands: a word it read with a
    // bar line glued to a chord ("EI", "Ci") is the very mark in doubt.
    if (ensimmäinen && ensimmäinen->size() == 1 && ensimmäinen->first().teksti == Kuvanluku::normalisoi(sana.teksti))
        äänet[äänenAvain(*ensimmäinen)] = 1;
    for (const double korkeus : sanojenKorkeudet) {
        // Held to chord characters, the engine reads the strokes of a sharp
        // sign as a sharp and an H ("F#Hm" for F#m); no chord is written so.
        const QString teksti = Kuvanluku::normalisoi(lue(korkeus)).replace(QStringLiteral("#H"), QStringLiteral("#"));
        const auto luettu = sointuinaTaiViivoina({teksti, sana.vasen, sana.oikea, sana.keskiY, sana.korkeus});
        if (!luettu)
            continue;
        // Nor has a reading that takes a letter for a bar line ("Ci" for
        // C7), or one that sees fewer chords than the first reading did,
        // with another first letter, and does not fill the word's box: the
        // cut-out has lost a chord at its edge ("FE" read "E"). "ED" read
        // "Eb" is one chord read whole, and "E" that fills a box one letter
        // wide is all there is of "FE".
        const auto viivoja =
            std::count_if(luettu->cbegin(), luettu->cend(), [](const Sana& p) { return p.teksti == u"|"; });
        const bool täyttää = luettu->size() == 1 && leveys.tavallinen > 0 && !leveys.leveämpi(luettu->first());
        const bool menetetty = ensimmäinen && sointuja(*luettu) < sointuja(*ensimmäinen)
                               && luettu->first().teksti.left(1) != ensimmäinen->first().teksti.left(1) && !täyttää;
        if (viivoja > teksti.count(u'|') || menetetty)
            continue;
        if (++äänet[äänenAvain(*luettu)] >= 2)
            return luettu;
    }
    return std::nullopt;
}

} // namespace Tekstintunnistus
