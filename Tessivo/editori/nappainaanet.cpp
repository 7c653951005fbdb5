/*
 * Hands the editor two callbacks that sound a typed note or chord, and keeps the sound output
 * switched on or off as the stored setting says.
 */
#include "Tessivo/editori/nappainaanet.h"

#include "SarvuSoitin/soitin/aanipalaute.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "Tessivo/editori/editoriohjain.h"

namespace {

const QString äänipalauteavain = QStringLiteral("äänipalaute");

void seuraaAsetusta(Äänipalaute& ääni)
{
    ääni.asetaPäällä(Asetus::totuusarvo(äänipalauteavain, true));
}

} // namespace

void kytkeNäppäinäänet(EditoriOhjain& ohjain, Äänipalaute& ääni)
{
    ohjain.asetaÄänet(
        [&ääni](const Korkeus& k, const std::optional<Raitatieto>& r) { ääni.soitaKorkeus(k, r ? &*r : nullptr); },
        [&ääni](const Sointu& s) { ääni.soitaSointu(s, true); });
    // The signal below reports later changes alone, so the stored value is applied once here.
    seuraaAsetusta(ääni);
    QObject::connect(&Asetusvarasto::nykyinen(), &Asetusvarasto::muuttui, &ohjain, [&ääni](const QString& avain) {
        if (avain == äänipalauteavain)
            seuraaAsetusta(ääni);
    });
}
