#pragma once
// Test helpers: switch the interface language for one test, and give each
// test a settings store of its own.

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/alusta/kaannos.h"

#include <memory>

// Sets a language for the lifetime of the object; Finnish again afterwards.
class Kielivalinta {
public:
    explicit Kielivalinta(const QString& kieli) { Kaannos::asetaKieli(kieli); }
    ~Kielivalinta() { Kaannos::asetaKieli(QStringLiteral("fi")); }
    Kielivalinta(const Kielivalinta&) = delete;
    Kielivalinta& operator=(const Kielivalinta&) = delete;
};

// Replaces the settings with an empty store in memory for the lifetime of the object.
class TyhjatAsetukset {
public:
    TyhjatAsetukset() : m_varasto(std::make_shared<MuistiAsetusvarasto>())
    {
        Asetusvarasto::asetaNykyinen(m_varasto);
    }
    ~TyhjatAsetukset() { Asetusvarasto::asetaNykyinen(std::make_shared<MuistiAsetusvarasto>()); }
    MuistiAsetusvarasto& varasto() { return *m_varasto; }

private:
    std::shared_ptr<MuistiAsetusvarasto> m_varasto;
};
