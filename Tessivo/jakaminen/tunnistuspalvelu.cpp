#include "Tessivo/jakaminen/tunnistuspalvelu.h"

#include "SarvuYdin/alusta/asetusvarasto.h"

#include <QMutex>

namespace {

struct Jaettu {
    QMutex lukko;
    bool tehty = false;
    std::shared_ptr<const Tunnistuspalvelu> palvelu;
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
    QMutexLocker lukko(&j.lukko);
    if (!j.tehty) {
        j.tehty = true;
        if (std::optional<Nuottikuva::Palvelu> palvelu = Nuottikuva::Palvelu::asetuksista()) {
            const QString isäntä = QUrl(Asetus::teksti(QStringLiteral("OMRPalvelu"), QString())).host();
            j.palvelu = std::make_shared<Verkkotunnistuspalvelu>(std::move(*palvelu), isäntä);
        }
    }
    return j.palvelu;
}

void Tunnistuspalvelu::asetaJaettu(std::shared_ptr<const Tunnistuspalvelu> palvelu)
{
    Jaettu& j = jaettuPalvelu();
    QMutexLocker lukko(&j.lukko);
    j.tehty = true;
    j.palvelu = std::move(palvelu);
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
