/*
 * Turns each request into a QtKeychain job that runs without blocking the caller. lue(),
 * kirjoita() and poista() set up a job and pass it to aja(), which starts it and, when it
 * finishes, has tulos() translate its error and passes the outcome to the callback. jaettu() hands
 * out one store for the whole process, made on first use.
 */
#include "Tessivo/alusta/salaisuusvarasto.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QLoggingCategory>
#include <qt6keychain/keychain.h>

namespace {

const QString palvelunNimi = QStringLiteral("Tessivo");

const QLoggingCategory& loki()
{
    static const QLoggingCategory kategoria("com.orvastiworks.tessivo.avainnippu");
    return kategoria;
}

// Whether a keyring answers on the session bus, or the bus can start one:
// the Secret Service, or KDE's wallet, which QtKeychain uses on KDE.
bool avainnippuTarjolla()
{
    QDBusConnection väylä = QDBusConnection::sessionBus();
    if (!väylä.isConnected() || !väylä.interface())
        return false;
    // Both bus questions wait for their replies, so tulos() asks them only for errors it cannot
    // place by their code.
    const QDBusReply<QStringList> käynnistettävät = väylä.interface()->activatableServiceNames();
    for (const char* nimi : {"org.freedesktop.secrets", "org.kde.kwalletd5", "org.kde.kwalletd6"}) {
        const QString palvelu = QString::fromLatin1(nimi);
        if (väylä.interface()->isServiceRegistered(palvelu).value())
            return true;
        if (käynnistettävät.isValid() && käynnistettävät.value().contains(palvelu))
            return true;
    }
    return false;
}

// Returned by reference so that asetaJaettu() can replace the pointer itself; whoever still holds
// the earlier store keeps it alive.
std::shared_ptr<Salaisuusvarasto>& käytössä()
{
    static std::shared_ptr<Salaisuusvarasto> v;
    return v;
}

Salaisuustulos tulos(const QKeychain::Job& työ)
{
    switch (työ.error()) {
    case QKeychain::NoError:
        return {Salaisuustulos::Tila::ok, {}, {}};
    case QKeychain::EntryNotFound:
        return {Salaisuustulos::Tila::eiLöydy, {}, {}};
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return {Salaisuustulos::Tila::eiPalvelua, {}, työ.errorString()};
    default:
        // Without any keyring the library reports the bus's own complaint
        // ("… was not provided by any .service files") as an ordinary error.
        return {avainnippuTarjolla() ? Salaisuustulos::Tila::virhe : Salaisuustulos::Tila::eiPalvelua, {},
                työ.errorString()};
    }
}

// Starts `työ` and answers `valmis` on `vastaanottaja`'s behalf when it ends.
void aja(QKeychain::Job* työ, QObject* vastaanottaja, Salaisuusvarasto::Valmis valmis)
{
    // Without this a job with no keyring would store the secret in a plain file.
    työ->setInsecureFallback(false);
    // The job deletes itself after finishing, so its pointer must not be kept beyond this
    // function.
    työ->setAutoDelete(true);
    // The receiver is the connection's context: when it is destroyed the answer is dropped, but
    // the job goes on, so a write may still take effect. With no receiver the job is its own
    // context and the answer still arrives.
    QObject::connect(työ, &QKeychain::Job::finished, vastaanottaja ? vastaanottaja : työ,
                     [valmis = std::move(valmis)](QKeychain::Job* j) {
                         // Only a read job carries a value back; after a write or a removal `arvo`
                         // stays empty.
                         Salaisuustulos t = tulos(*j);
                         if (t.tila == Salaisuustulos::Tila::ok)
                             if (auto* luku = qobject_cast<QKeychain::ReadPasswordJob*>(j))
                                 t.arvo = luku->textData();
                         if (valmis)
                             valmis(t);
                     });
    työ->start();
}

} // namespace

std::shared_ptr<Salaisuusvarasto> Salaisuusvarasto::jaettu()
{
    // An empty pointer means the default, so asetaJaettu(nullptr) makes the next call create a new
    // Avainnippu.
    if (!käytössä())
        käytössä() = std::make_shared<Avainnippu>();
    return käytössä();
}

void Salaisuusvarasto::asetaJaettu(std::shared_ptr<Salaisuusvarasto> varasto)
{
    käytössä() = std::move(varasto);
}

void Salaisuusvarasto::kirjaa(const char* toiminto, const QString& nimi, const Salaisuustulos& tulos)
{
    // Meant for failures only: any state other than eiPalvelua, even ok, would be logged as
    // "keyring error".
    const char* tila = tulos.tila == Salaisuustulos::Tila::eiPalvelua ? "no keyring" : "keyring error";
    qCWarning(loki()).noquote() << QStringLiteral("Keyring %1 of %2 failed (%3): %4")
                                       .arg(QLatin1String(toiminto), nimi, QLatin1String(tila), tulos.virhe);
}

void Avainnippu::lue(const QString& nimi, QObject* vastaanottaja, Valmis valmis)
{
    auto* työ = new QKeychain::ReadPasswordJob(palvelunNimi);
    työ->setKey(nimi);
    aja(työ, vastaanottaja, std::move(valmis));
}

void Avainnippu::kirjoita(const QString& nimi, const QString& arvo, QObject* vastaanottaja, Valmis valmis)
{
    auto* työ = new QKeychain::WritePasswordJob(palvelunNimi);
    työ->setKey(nimi);
    työ->setTextData(arvo);
    aja(työ, vastaanottaja, std::move(valmis));
}

void Avainnippu::poista(const QString& nimi, QObject* vastaanottaja, Valmis valmis)
{
    auto* työ = new QKeychain::DeletePasswordJob(palvelunNimi);
    työ->setKey(nimi);
    // The empty callback is tested here because aja() sees this wrapper, which is never empty.
    // Removing an unknown name arrives as eiLöydy and leaves as a default Salaisuustulos, whose
    // state is ok.
    aja(työ, vastaanottaja, [valmis = std::move(valmis)](const Salaisuustulos& t) {
        if (!valmis)
            return;
        // Gone already is gone.
        valmis(t.tila == Salaisuustulos::Tila::eiLöydy ? Salaisuustulos{} : t);
    });
}
