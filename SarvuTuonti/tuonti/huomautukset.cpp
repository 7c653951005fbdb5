/*
 * Keeps the remark list free of repeated texts, words the remarks that name bars, and turns a key
 * signature into a key. The wording functions only look up and fill in a text; adding it to a list
 * is left to lisääEpävarmuus.
 */
#include "SarvuTuonti/tuonti/huomautukset.h"

#include "SarvuTuonti/tuonti/tuontiteksti.h"
#include "SarvuYdin/malli/korkeus.h"

#include <algorithm>

void lisääEpävarmuus(QList<Epävarmuus>& huomautukset, const QString& viesti, std::optional<int> tahti)
{
    // When the text is already there, the first remark stays with its own bar and the new bar is
    // dropped.
    for (const Epävarmuus& e : huomautukset)
        if (e.viesti == viesti)
            return;
    huomautukset.append(Epävarmuus{tahti, viesti, Epävarmuus::Lähde::validointi});
}

namespace Tuonti {

QString Tahtinumerointi::nimi(int tahti) const
{
    const std::optional<int> n = numero(tahti);
    return n ? QString::number(*n) : tuontiteksti("kohotahti");
}

QString tiheätViesti(const QString& tahdit)
{
    return tuontiteksti("Kahdeksasosaa tiheämpiä säveliä jätettiin pois, koska lyhin sarvukesto on kahdeksasosa. Iskuilla ja kahdeksasosilla olevat sävelet säilyivät. Tahdit: %1.",
                        tahdit);
}

QString rumpuviesti(const QString& tahdit)
{
    return tuontiteksti("Osa lyömäsoittimista jätettiin pois, koska rumpusetissä ei ole niitä. Tahdit: %1.", tahdit);
}

QString ryhmäviesti(const QString& tahdit)
{
    return tuontiteksti("Trioleja tai muita ryhmiä sovitettiin sarvukestoihin, jotka täyttävät saman ajan. Ryhmän säveliä on voitu yhdistää. Tahdit: %1.",
                        tahdit);
}

Sävellaji sävellaji(qint64 kvintit, bool molli)
{
    // Clamped while still 64 bits wide, so the narrowing to int cannot change the value.
    const int rajattu = int(std::clamp<qint64>(kvintit, -7, 7));
    // A fifth is seven semitones: −1 gives −7, which is 5 modulo 12, F. The relative minor lies
    // nine semitones up: 5 + 9 = 14, which is 2, D.
    int sävelluokka = jakojäännös(rajattu * 7, 12);
    if (molli)
        sävelluokka = (sävelluokka + 9) % 12;
    const Kirjoitusasu asu = kvintit < 0 ? Kirjoitusasu::alennus : Kirjoitusasu::ylennys;
    // 60 to 71 always lie within the notation's range.
    const Korkeus korkeus = Korkeus::midistä(60 + sävelluokka, asu).value_or(Korkeus{});
    return Sävellaji{korkeus.sävelnimi, korkeus.etumerkki,
                     molli ? Sävellaji::Laatu::molli : Sävellaji::Laatu::duuri};
}

} // namespace Tuonti
