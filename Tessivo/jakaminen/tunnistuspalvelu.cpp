/*
 * Keeps one process-wide recognition client and rebuilds it when the stored address or key differs
 * from the pair it was made from. A service set by hand takes precedence over that client until it
 * is removed. The network class passes recognition and deletion on to the client it owns.
 */
#include "Tessivo/jakaminen/tunnistuspalvelu.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "Tessivo/jakaminen/palveluavain.h"

namespace {

struct Jaettu {
    // Empty means no replacement, while a held nullptr is a replacement too and makes jaettu()
    // report that no service is configured.
    std::optional<std::shared_ptr<const Tunnistuspalvelu>> korvaava; // the tests' fake
    // The service last made, with the address and key it was made from.
    std::shared_ptr<const Tunnistuspalvelu> palvelu;
    std::optional<QString> osoite;
    std::optional<QString> avain;
};

Jaettu& jaettuPalvelu()
{
    static Jaettu jaettu;
    return jaettu;
}

} // namespace

std::shared_ptr<const Tunnistuspalvelu> Tunnistuspalvelu::jaettu()
{
    Jaettu& j = jaettuPalvelu();
    if (j.korvaava)
        return *j.korvaava;
    const std::optional<QString> osoite = Asetus::teksti(osoitteenAvain);
    const std::optional<QString> avain = Palveluavain::jaettu().avain();
    // The same client while neither has changed: a running job keeps its own anyway.
    if (osoite != j.osoite || avain != j.avain) {
        j.osoite = osoite;
        j.avain = avain;
        // Dropped before the attempt, so a missing value or an address luo() refuses gives null,
        // not the client of the old address. The pair is already remembered, so a refused one is
        // not tried again until either value changes.
        j.palvelu.reset();
        if (osoite && avain) {
            const QUrl url(*osoite, QUrl::StrictMode);
            if (std::optional<Nuottikuva::Palvelu> palvelu = Nuottikuva::Palvelu::luo(url, *avain))
                j.palvelu = std::make_shared<Verkkotunnistuspalvelu>(std::move(*palvelu), url.host());
        }
    }
    return j.palvelu;
}

void Tunnistuspalvelu::asetaJaettu(std::shared_ptr<const Tunnistuspalvelu> palvelu)
{
    jaettuPalvelu().korvaava = std::move(palvelu);
}

void Tunnistuspalvelu::käytäAsetuksia()
{
    jaettuPalvelu().korvaava.reset();
}

Verkkotunnistuspalvelu::Verkkotunnistuspalvelu(Nuottikuva::Palvelu palvelu, QString nimi)
    : m_palvelu(std::move(palvelu)), m_nimi(std::move(nimi))
{
}

Nuottikuva::Tunnistus Verkkotunnistuspalvelu::tunnista(const QByteArray& tavut, const QString& tyyppi,
                                                       const QString& nimi,
                                                       const std::function<void(const Nuottikuva::Vaihe&)>& vaihe,
                                                       const std::atomic_bool* peruttu) const
{
    return m_palvelu.tunnista(tavut, tyyppi, nimi, vaihe, peruttu);
}

void Verkkotunnistuspalvelu::poista(const QString& työ) const
{
    m_palvelu.poista(työ);
}
