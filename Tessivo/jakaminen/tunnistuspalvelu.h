#pragma once
// The sheet-music recognition service as the photo sheet sees it: behind an
// interface, so that the tests put a fake in place of the network, and one
// process-wide instance made from the settings the first time it is asked for.

#include "SarvuTuonti/tuonti/nuottipalvelu.h"

#include <atomic>
#include <functional>
#include <memory>

class Tunnistuspalvelu {
public:
    virtual ~Tunnistuspalvelu() = default;

    // The service's name in the privacy note: the host it is reached at.
    virtual QString nimi() const = 0;
    // Blocks until the service has read the picture: see Nuottikuva::Palvelu::tunnista().
    virtual Nuottikuva::Tunnistus tunnista(const QByteArray& tavut, const QString& tyyppi, const QString& nimi,
                                           const std::function<void(const Nuottikuva::Vaihe&)>& vaihe,
                                           const std::atomic_bool* peruttu) const = 0;
    // Deletes a finished job on the service; best effort.
    virtual void poista(const QString& työ) const = 0;

    // `tunnistuspalvelu`: the configured service: the address "OMRPalvelu" of
    // the settings (the user's, else the administrator's) with the key of
    // Palveluavain; none when either is missing or the address is refused.
    // Made again after a change of either (main thread only).
    static std::shared_ptr<const Tunnistuspalvelu> jaettu();
    // Puts another service in place of the configured one (the tests' fake;
    // nullptr: none configured) until käytäAsetuksia().
    static void asetaJaettu(std::shared_ptr<const Tunnistuspalvelu> palvelu);
    static void käytäAsetuksia();
    // The settings key of the service's address.
    static inline const QString osoitteenAvain = QStringLiteral("OMRPalvelu");
};

// The remote service through Nuottikuva::Palvelu.
class Verkkotunnistuspalvelu : public Tunnistuspalvelu {
public:
    Verkkotunnistuspalvelu(Nuottikuva::Palvelu palvelu, QString nimi);

    QString nimi() const override { return m_nimi; }
    Nuottikuva::Tunnistus tunnista(const QByteArray& tavut, const QString& tyyppi, const QString& nimi,
                                   const std::function<void(const Nuottikuva::Vaihe&)>& vaihe,
                                   const std::atomic_bool* peruttu) const override;
    void poista(const QString& työ) const override;

private:
    Nuottikuva::Palvelu m_palvelu;
    QString m_nimi;
};
