// Building the practice gates from a timeline.

#include "SarvuSoitin/soitin/portit.h"
#include "SarvuSoitin/soitin/paikantapahtuma.h"
#include "SarvuSoitin/soitin/soitinteksti.h"

#include <algorithm>
#include <cmath>

QString nimi(Odotettava odotettava)
{
    switch (odotettava) {
    case Odotettava::melodia: return soitinteksti("Melodia");
    case Odotettava::soinnut: return soitinteksti("Soinnut");
    case Odotettava::molemmat: return soitinteksti("Molemmat kädet");
    }
    return {};
}

QString nimi(Vaatimustaso taso)
{
    switch (taso) {
    case Vaatimustaso::helppo: return soitinteksti("Helppo");
    case Vaatimustaso::tarkka: return soitinteksti("Tarkka");
    }
    return {};
}

// Melody gates are made first; each chord strike then joins a gate at its time or adds its own.
// Events that are not notes make no gate.
QList<Portti> Portit::rakenna(const Kappale& kappale, const Aikajana& aikajana, Odotettava odotettava)
{
    QList<Portti> portit;
    if (odotettava != Odotettava::soinnut) {
        for (const Aikajana::Paikka& p : aikajana.paikat) {
            const Tapahtuma* e = paikanTapahtuma(kappale, p);
            if (const Sävel* s = e ? e->sävel() : nullptr)
                portit.append(Portti{p.alku, Korkeus{s->sävelnimi, s->oktaavi, s->etumerkki}, std::nullopt,
                                     std::nullopt});
        }
    }
    if (odotettava != Odotettava::melodia) {
        for (const Aikajana::Säestysisku& isku : aikajana.säestysiskut) {
            const std::optional<Säestysvaihe> vaihe = odotettuVaihe(isku.osa);
            // When waiting for both hands, a note at 2.0 and a strike at 2.0000003 become one
            // gate. When waiting for chords alone, the search meets only earlier strikes, so a
            // second one at the same time replaces the first one's chord and stage.
            const auto sama = std::find_if(portit.begin(), portit.end(), [&](const Portti& p) {
                return std::abs(p.hetki - isku.alku) < 1e-6;
            });
            if (sama != portit.end()) {
                sama->sointu = isku.sointu;
                sama->vaihe = vaihe;
            } else {
                portit.append(Portti{isku.alku, std::nullopt, isku.sointu, vaihe});
            }
        }
    }
    // Chords without a note were appended after the melody: gates at 0, 2 and then 1 become 0, 1,
    // 2. Practice walks the list by index and needs this order.
    std::stable_sort(portit.begin(), portit.end(), [](const Portti& a, const Portti& b) { return a.hetki < b.hetki; });
    return portit;
}
