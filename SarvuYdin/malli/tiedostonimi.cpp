/*
 * Makes two kinds of names from a title: a hyphenated one that keeps few kinds of character, and a
 * readable one that drops only what it must. Both work on Unicode scalars, limit the UTF-8 length
 * last and fall back to a fixed word when nothing remains. The other functions recognise default
 * titles and find a free numbered name through the caller's own test.
 */
#include "SarvuYdin/malli/tiedostonimi.h"

#include "SarvuYdin/alusta/kaannos.h"
#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/malli/sarvutiedosto.h"

#include <QSet>

namespace Tiedostonimi {

QString tavutettu(const QString& nimi)
{
    QList<char32_t> pidetyt;
    for (const char32_t c : Unicode::skalaarit(Unicode::trimmattu(nimi)))
        if (Unicode::onKirjain(c) || Unicode::onMerkki(c) || Unicode::onDesimaalinumero(c)
            || Unicode::onValilyontiRivilla(c) || c == U'\t' || c == U'-')
            pidetyt.append(c);

    QStringList palat;
    QList<char32_t> pala;
    // Empty pieces are not stored, so a run of white space gives one hyphen. A typed hyphen is a
    // piece of its own when it stands alone: "a - b" becomes "a---b".
    auto päätäPala = [&] {
        if (!pala.isEmpty())
            palat.append(Unicode::skalaareista(pala));
        pala.clear();
    };
    for (const char32_t c : pidetyt) {
        if (Unicode::onTyhjeMerkki(c))
            päätäPala();
        else
            pala.append(c);
    }
    // The last word has no white space after it, so it is closed here.
    päätäPala();

    const QString tulos = Unicode::utf8Rajattu(palat.join(u'-'), enimmäistavut);
    return tulos.isEmpty() ? QStringLiteral("kappale") : tulos;
}

QString kappaleesta(const QString& nimi)
{
    QList<char32_t> tulos;
    bool erotin = false;
    for (const char32_t c : Unicode::skalaarit(Unicode::koottu(nimi))) {
        // Skipping leaves a pending space as it was: "A/B" becomes "AB", while "A / B" becomes "A
        // B".
        if (c == U'/' || c == U':')
            continue;
        if (Unicode::onTyhjeMerkki(c) || Unicode::onOhjausmerkki(c)) {
            erotin = true;
            continue;
        }
        // The space waits for the next kept character, so white space at either end of the title
        // never reaches the result.
        if (erotin && !tulos.isEmpty())
            tulos.append(U' ');
        erotin = false;
        tulos.append(c);
    }
    QString teksti = Unicode::skalaareista(tulos);
    while (teksti.startsWith(u'.'))
        teksti.remove(0, 1);

    // White space is down to single spaces by now, so a cut can end in one.
    auto poistaLopunVälilyönti = [&teksti] {
        while (teksti.endsWith(u' '))
            teksti.chop(1);
    };
    // Both limits are needed: 80 characters of three bytes each pass this one but take 240 bytes,
    // over the 200 checked next.
    if (Unicode::merkkeja(teksti) > enimmäispituus) {
        teksti = Unicode::alku(teksti, enimmäispituus);
        poistaLopunVälilyönti();
    }
    if (teksti.toUtf8().size() > enimmäistavut) {
        teksti = Unicode::utf8Rajattu(teksti, enimmäistavut);
        poistaLopunVälilyönti();
    }
    if (teksti.isEmpty())
        return ydinteksti("Kappale");
    return teksti;
}

bool onOletusnimi(const QString& nimi)
{
    static const QSet<QString> oletusnimet{QStringLiteral("Nimetön"), QStringLiteral("Untitled")};
    QStringList palat = Unicode::koottu(nimi).split(u' ');
    // "Untitled 12" loses its number here and matches below; "Untitled 1 2" has three parts and
    // does not.
    if (palat.size() == 2 && !palat[1].isEmpty()) {
        bool numeroita = true;
        for (const QChar c : palat[1])
            if (c < u'0' || c > u'9')
                numeroita = false;
        if (numeroita)
            palat.removeLast();
    }
    return palat.size() == 1 && oletusnimet.contains(palat.first());
}

bool onKoottu(const QString& teksti)
{
    return Unicode::koottu(teksti) == teksti;
}

std::optional<QString> vapaa(const QString& nimi, const std::function<bool(const QString&)>& varattu)
{
    if (!varattu(nimi))
        return nimi;
    // Counting starts at 2 because the bare name stands for the first, so varattu is called at
    // most 10000 times in all.
    for (int n = 2; n <= enimmäisyritykset; ++n) {
        const QString ehdokas = nimi + u' ' + QString::number(n);
        if (!varattu(ehdokas))
            return ehdokas;
    }
    return std::nullopt;
}

} // namespace Tiedostonimi

QString Sarvutiedosto::tiedostonimi() const
{
    return Tiedostonimi::tavutettu(kappale.nimi);
}
