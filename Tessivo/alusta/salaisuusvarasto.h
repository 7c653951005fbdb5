#pragma once
// Secrets of the user (the recognition service's access key) kept in the
// desktop's keyring, never in the settings file: behind a small interface,
// so the tests put a store of their own in its place. The program uses the
// Secret Service through QtKeychain (Avainnippu).
//
// Every call answers later, on the main thread, through `valmis`; an answer
// whose `vastaanottaja` is gone is dropped.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

struct Salaisuustulos {
    enum class Tila {
        ok,
        eiLöydy,    // no secret of that name (reading)
        eiPalvelua, // no keyring on this desktop
        virhe,      // the keyring refused or failed
    };
    Tila tila = Tila::ok;
    QString arvo;  // the secret read
    QString virhe; // the keyring's own words, for the log only; never the secret
};

class Salaisuusvarasto {
public:
    using Valmis = std::function<void(const Salaisuustulos&)>;

    virtual ~Salaisuusvarasto() = default;

    virtual void lue(const QString& nimi, QObject* vastaanottaja, Valmis valmis) = 0;
    virtual void kirjoita(const QString& nimi, const QString& arvo, QObject* vastaanottaja, Valmis valmis) = 0;
    // Removing a secret that is not there succeeds.
    virtual void poista(const QString& nimi, QObject* vastaanottaja, Valmis valmis) = 0;

    // The store in use: the desktop's keyring unless replaced (tests replace it).
    static std::shared_ptr<Salaisuusvarasto> jaettu();
    static void asetaJaettu(std::shared_ptr<Salaisuusvarasto> varasto);

    // Writes a failed answer's own words to the log, under the category
    // "com.orvastiworks.tessivo.avainnippu": the user is told in plain words
    // what it means, and whoever looks into it finds the keyring's text here.
    // `toiminto` names what was asked ("read", "write", "delete").
    static void kirjaa(const char* toiminto, const QString& nimi, const Salaisuustulos& tulos);
};

// The desktop's Secret Service (or another keyring QtKeychain reaches), under
// the service name "Tessivo". Never falls back to a file. A failure on a
// desktop where no keyring service runs or can be started on the session bus
// (or where there is no session bus) is told as `eiPalvelua`, whatever error
// the library made of it.
class Avainnippu : public Salaisuusvarasto {
public:
    void lue(const QString& nimi, QObject* vastaanottaja, Valmis valmis) override;
    void kirjoita(const QString& nimi, const QString& arvo, QObject* vastaanottaja, Valmis valmis) override;
    void poista(const QString& nimi, QObject* vastaanottaja, Valmis valmis) override;
};
