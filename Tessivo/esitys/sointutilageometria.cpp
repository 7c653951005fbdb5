// The chord view's contents and sizes.

#include "Tessivo/esitys/sointutilageometria.h"

#include <algorithm>

namespace Sointutilageometria {

double yksikkö(QSizeF koko)
{
    // The tighter side decides: 1000 × 500 gives min(300, 225) / 18 = 12.5.
    return std::min(0.3 * koko.width(), 0.45 * koko.height()) / 18;
}

Sisältö sisältö(const Aikajana& aikajana, std::optional<int> sointu, std::optional<Aikajana::Iskukohta> isku)
{
    Sisältö s;
    const QList<Aikajana::Sointuvaihto>& vaihdot = aikajana.sointuvaihdot;
    // An index outside the list gives no chord rather than an error.
    if (sointu && *sointu >= 0 && *sointu < vaihdot.size())
        s.nykyinen = vaihdot.at(*sointu).sointu;
    // Tested apart from the current chord: index -1 has no current chord but the first as next,
    // and the last index has no next.
    if (sointu && *sointu + 1 >= 0 && *sointu + 1 < vaihdot.size())
        s.seuraava = vaihdot.at(*sointu + 1).sointu;
    s.iskuja = std::max(1, aikajana.tahtilaji().iskuja());
    if (isku)
        s.valaistu = isku->isku;
    return s;
}

} // namespace Sointutilageometria
