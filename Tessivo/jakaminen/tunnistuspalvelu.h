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

    // `tunnistuspalvelu`: the configured service ("OMRPalvelu", "OMRPalveluAvain"),
    // built on first use and kept for the process; none when not configured.
    static std::shared_ptr<const Tunnistuspalvelu> jaettu();
    // Puts another service in place (the tests' fake; nullptr: none configured).
    static void asetaJaettu(std::shared_ptr<const Tunnistuspalvelu> palvelu);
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
