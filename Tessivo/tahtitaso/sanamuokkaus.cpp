#include "Tessivo/tahtitaso/sanamuokkaus.h"

#include "SarvuYdin/asettelu/sanojenkieli.h"
#include "SarvuYdin/asettelu/tahdinsanat.h"
#include "SarvuYdin/muokkaus/sanat.h"
#include "SarvuYdin/muokkaus/tahdit.h"

namespace Sanamuokkaus {

namespace {

bool onTahti(const Kappale& kappale, int tahti)
{
    return tahti >= 0 && tahti < kappale.tahdit.size();
}

// The next bar's index. After the last bar a chord sheet grows by a bar of
// rests, ready for its words; a song in the notation does not grow by an
// empty bar that no note fills, and the index past its end closes the field.
int seuraavaTahti(Kappale& kappale, int tahti)
{
    if (tahti == kappale.tahdit.size() - 1 && kappale.laji == Kappalelaji::sointulehti)
        lisääTahti(kappale);
    return tahti + 1;
}

} // namespace

bool onRivinvaihto(const QString& teksti)
{
    return std::any_of(teksti.cbegin(), teksti.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r' || u == 0x0085 || u == 0x2028 || u == 0x2029;
    });
}

bool tavutetaanko(const Kappale& kappale, const QString& teksti, bool tavutusPäällä)
{
    return tavutusPäällä && tavutetaankoSanat(kappale, teksti);
}

void tallenna(Kappale& kappale, int tahti, const QString& teksti, bool tavutusPäällä)
{
    if (!onTahti(kappale, tahti) || teksti == sanat(kappale, tahti))
        return;
    asetaSanat(kappale, teksti, tahti, tavutetaanko(kappale, teksti, tavutusPäällä));
}

int seuraavaan(Kappale& kappale, int tahti, const QString& teksti, bool tavutusPäällä)
{
    tallenna(kappale, tahti, teksti, tavutusPäällä);
    if (!onTahti(kappale, tahti))
        return tahti + 1;
    return seuraavaTahti(kappale, tahti);
}

std::optional<int> levitäRivit(Kappale& kappale, int tahti, const QString& teksti, bool tavutusPäällä)
{
    if (!onRivinvaihto(teksti) || !onTahti(kappale, tahti))
        return std::nullopt;
    const bool tavuta = tavutetaanko(kappale, teksti, tavutusPäällä);
    const int viimeinen = asetaSanatRiveittäin(kappale, teksti, tahti, tavuta);
    return seuraavaTahti(kappale, viimeinen);
}

} // namespace Sanamuokkaus
