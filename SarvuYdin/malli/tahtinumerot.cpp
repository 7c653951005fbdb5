// The pick-up bar, expected bar lengths and bar names of a song.

#include "SarvuYdin/alusta/kaannos.h"
#include "SarvuYdin/malli/kappale.h"

#include <cmath>

// A pick-up length set on a song without bars does not count, as there is no bar 0 to hold it.
bool Kappale::onKohotahti() const
{
    return kohotahti > kestoToleranssi && !tahdit.isEmpty();
}

double Kappale::odotettuKesto(int tahti) const
{
    if (tahti == 0 && onKohotahti())
        return kohotahti;
    return tahtilaji.kesto();
}

// A pick-up sounds at the end of an imagined full bar: a pick-up of 1 in 4/4 starts at 3.
double Kappale::alkusiirtymä(int tahti) const
{
    if (tahti == 0 && onKohotahti())
        return tahtilaji.kesto() - kohotahti;
    return 0;
}

double Kappale::iskunPituus(int tahti) const
{
    const double iskuja = odotettuKesto(tahti) / tahtilaji.isku();
    // A pick-up that is not a whole number of beats needs a finer step: in 6/8 a pick-up of 1.5
    // keeps the beat of 1.5, while one of 0.5 is stepped by 0.5.
    if (std::fabs(iskuja - std::round(iskuja)) < kestoToleranssi)
        return tahtilaji.isku();
    return tahtilaji.kohotahdinYksikkö();
}

std::optional<int> Kappale::tahdinNumero(int tahti) const
{
    // The pick-up has no number, so the first full bar, at index 1, is bar 1.
    if (onKohotahti())
        return tahti == 0 ? std::nullopt : std::optional<int>(tahti);
    return tahti + 1;
}

QString Kappale::tahdinNimi(int tahti) const
{
    const std::optional<int> numero = tahdinNumero(tahti);
    if (!numero)
        return ydinteksti("Kohotahti");
    return ydinteksti("Tahti %1", *numero);
}

std::optional<QString> Kappale::tahdinNimiHuomautukselle(const Epävarmuus& huomautus) const
{
    if (!huomautus.tahti)
        return std::nullopt;
    const int indeksi = *huomautus.tahti - 1;
    // A remark may point to a bar the song does not have; it then gets no name.
    if (indeksi < 0 || indeksi >= tahdit.size())
        return std::nullopt;
    return tahdinNimi(indeksi);
}
