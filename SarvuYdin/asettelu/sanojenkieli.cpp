/*
 * Judges the language of the whole song's lyrics at once, through the shared detector, without
 * consulting the hyphenation setting.
 */
#include "SarvuYdin/asettelu/sanojenkieli.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/asettelu/kielentunnistin.h"
#include "SarvuYdin/asettelu/tahdinsanat.h"

namespace Sanojenkieli {

bool tavutusKäytössä()
{
    return Asetus::totuusarvo(tavutusAvain, true);
}

bool onSuomea(const QString& teksti)
{
    return Kielentunnistin::nykyinen()->onSuomea(teksti);
}

} // namespace Sanojenkieli

bool tavutetaankoSanat(const Kappale& kappale, const QString& teksti)
{
    QStringList osat;
    osat.reserve(kappale.tahdit.size() + 1);
    for (int i = 0; i < kappale.tahdit.size(); ++i)
        osat.append(sanat(kappale, i));
    osat.append(teksti);
    // Dropping hyphens lets "lau-lu" be judged as the word "laulu", while the joining space keeps
    // one bar's text apart from the next.
    return Sanojenkieli::onSuomea(osat.join(u' ').remove(u'-'));
}
