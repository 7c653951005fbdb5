/*
 * Answers which package holds a file, and which update a package has, by asking PackageKit over
 * D-Bus. Each question creates a PackageKitTapahtuma, which calls CreateTransaction, subscribes to
 * the signals at the returned path and then sends the question itself. Package signals gather in
 * m_tulos until Finished arrives. Completion, a D-Bus error and the time limit all end in
 * lopeta(), which hands over one result and schedules the object's deletion. The callback given by
 * PackageKitLahde then turns that result into a Pakettivastaus.
 */
#include "Tessivo/perusta/packagekitlahde.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace {

const QString palvelu = QStringLiteral("org.freedesktop.PackageKit");
const QString tapahtumarajapinta = QStringLiteral("org.freedesktop.PackageKit.Transaction");

// PackageKit's exit code of a transaction that succeeded, and its info code of
// an installed package.
constexpr uint onnistui = 1;
// A transaction that gives no Finished in this time has been lost.
constexpr int tapahtumanRaja = 5 * 60 * 1000;
// More packages than any answer about one program holds.
constexpr qsizetype pakettienRaja = 100000;

// What one transaction has gathered. The state starts as valmis and only an error changes it, so
// valmis with no packages means that nothing was found.
struct Tapahtumatulos {
    Pakettivastaus::Tila tila = Pakettivastaus::Tila::valmis;
    QList<Paketti> paketit;
    QString virhe;
};

// No PackageKit to ask, or one that did not answer: told to the user alike.
bool eiPalvelua(const QDBusError& virhe)
{
    // Anything not listed, such as a refused access, counts as an error rather than as a missing
    // service.
    switch (virhe.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::Disconnected:
    case QDBusError::NoServer:
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        return true;
    default:
        return false;
    }
}

} // namespace

// One transaction: made, listened to, asked, and ended by its Finished. The
// slots take the transaction's signals by their D-Bus names.
class PackageKitTapahtuma : public QObject {
    Q_OBJECT
public:
    using Valmis = std::function<void(const Tapahtumatulos&)>;

    PackageKitTapahtuma(QDBusConnection väylä, QString metodi, QVariantList argumentit, Valmis valmis,
                        QObject* vanhempi)
        : QObject(vanhempi), m_väylä(std::move(väylä)), m_metodi(std::move(metodi)),
          m_argumentit(std::move(argumentit)), m_valmis(std::move(valmis))
    {
        // The limit of 300000 ms runs from construction, so it covers the CreateTransaction call
        // too. With this as its context, the timer falls away when the object is deleted.
        QTimer::singleShot(tapahtumanRaja, this, [this] {
            lopeta({.tila = Pakettivastaus::Tila::virhe, .paketit = {},
                    .virhe = QStringLiteral("PackageKit did not finish the transaction")});
        });
    }

    void aloita()
    {
        if (!m_väylä.isConnected()) {
            // Answered on the next turn, as every answer is.
            QTimer::singleShot(0, this, [this] { lopeta({.tila = Pakettivastaus::Tila::eiPalvelua}); });
            return;
        }
        const QDBusMessage luonti = QDBusMessage::createMethodCall(
            palvelu, QStringLiteral("/org/freedesktop/PackageKit"), palvelu, QStringLiteral("CreateTransaction"));
        auto* odottaja = new QDBusPendingCallWatcher(m_väylä.asyncCall(luonti), this);
        connect(odottaja, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* vastaus) {
            const QDBusPendingReply<QDBusObjectPath> tulos = *vastaus;
            vastaus->deleteLater();
            // A failed call gives no path, so the question is not sent and the error ends the
            // transaction.
            if (tulos.isError())
                return virheenä(tulos.error());
            kysy(tulos.value().path());
        });
    }

public Q_SLOTS:
    void Package(uint tieto, const QString& tunnus, const QString& yhteenveto)
    {
        Q_UNUSED(tieto);
        Q_UNUSED(yhteenveto);
        // An identifier that tunnuksesta() turns down is skipped, and packages past the limit are
        // dropped without making the answer an error.
        if (m_tulos.paketit.size() < pakettienRaja)
            if (const std::optional<Paketti> paketti = Paketti::tunnuksesta(tunnus))
                m_tulos.paketit.append(*paketti);
    }
    void ErrorCode(uint koodi, const QString& selitys)
    {
        Q_UNUSED(koodi);
        // Only noted here: the answer goes out with Finished, which leaves this state and text in
        // place.
        m_tulos.tila = Pakettivastaus::Tila::virhe;
        m_tulos.virhe = selitys.left(2000);
    }
    void Finished(uint loppu, uint kesto)
    {
        Q_UNUSED(kesto);
        // An earlier ErrorCode keeps its own text. Only a bad end without one gets a message made
        // from the code, so that 4 gives "with code 4".
        if (loppu != onnistui && m_tulos.tila == Pakettivastaus::Tila::valmis) {
            m_tulos.tila = Pakettivastaus::Tila::virhe;
            m_tulos.virhe = QStringLiteral("PackageKit ended the transaction with code %1").arg(loppu);
        }
        lopeta(m_tulos);
    }

private:
    void kysy(const QString& polku)
    {
        // Kept so that lopeta() can undo the subscriptions; while it is empty there are none.
        m_polku = polku;
        // The signals count only from the owner of PackageKit's name.
        for (const auto& [nimi, paikka] : {std::pair{"Package", SLOT(Package(uint, QString, QString))},
                                         std::pair{"ErrorCode", SLOT(ErrorCode(uint, QString))},
                                         std::pair{"Finished", SLOT(Finished(uint, uint))}})
            m_väylä.connect(palvelu, polku, tapahtumarajapinta, QString::fromLatin1(nimi), this, paikka);
        // Sent only after the signals are connected, since the transaction may start answering at
        // once and a Package emitted earlier would be missed.
        QDBusMessage kysymys = QDBusMessage::createMethodCall(palvelu, polku, tapahtumarajapinta, m_metodi);
        kysymys.setArguments(m_argumentit);
        auto* odottaja = new QDBusPendingCallWatcher(m_väylä.asyncCall(kysymys), this);
        connect(odottaja, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* vastaus) {
            const QDBusPendingReply<> tulos = *vastaus;
            vastaus->deleteLater();
            // A successful reply carries no packages and ends nothing; the answer comes through
            // the signals.
            if (tulos.isError())
                virheenä(tulos.error());
        });
    }

    void virheenä(const QDBusError& virhe)
    {
        lopeta({.tila = eiPalvelua(virhe) ? Pakettivastaus::Tila::eiPalvelua : Pakettivastaus::Tila::virhe,
                .paketit = {},
                .virhe = virhe.message().left(2000)});
    }

    void lopeta(const Tapahtumatulos& tulos)
    {
        // The first ending wins: a Finished that follows a timeout or an error finds m_valmis
        // empty and is ignored.
        if (!m_valmis)
            return;
        if (!m_polku.isEmpty())
            for (const auto& [nimi, paikka] : {std::pair{"Package", SLOT(Package(uint, QString, QString))},
                                             std::pair{"ErrorCode", SLOT(ErrorCode(uint, QString))},
                                             std::pair{"Finished", SLOT(Finished(uint, uint))}})
                m_väylä.disconnect(palvelu, m_polku, tapahtumarajapinta, QString::fromLatin1(nimi), this, paikka);
        // Emptied before the call, so that reaching lopeta() again from inside the callback does
        // nothing. Deletion is left to the event loop because tulos may refer to this object's own
        // m_tulos.
        const Valmis valmis = std::exchange(m_valmis, nullptr);
        deleteLater();
        valmis(tulos);
    }

    QDBusConnection m_väylä;
    QString m_metodi;
    QVariantList m_argumentit;
    Valmis m_valmis;
    QString m_polku;
    Tapahtumatulos m_tulos;
};

PackageKitLahde::PackageKitLahde(QDBusConnection väylä) : m_väylä(std::move(väylä)) {}

void PackageKitLahde::pakettiTiedostolle(const QString& polku, Vastaus vastaus)
{
    // The transaction belongs to m_konteksti: if this source is destroyed first, the transaction
    // goes with it and vastaus is not called.
    auto* tapahtuma = new PackageKitTapahtuma(
        m_väylä, QStringLiteral("SearchFiles"),
        {QVariant::fromValue(asennetut), QVariant::fromValue(QStringList{polku})},
        [vastaus = std::move(vastaus)](const Tapahtumatulos& tulos) {
            Pakettivastaus v{.tila = tulos.tila, .paketti = std::nullopt, .virhe = tulos.virhe};
            // When several packages are named, the first is taken; with none, valmis and an empty
            // paketti tell the caller that no package holds the file.
            if (tulos.tila == Pakettivastaus::Tila::valmis && !tulos.paketit.isEmpty())
                v.paketti = tulos.paketit.constFirst();
            vastaus(v);
        },
        &m_konteksti);
    tapahtuma->aloita();
}

void PackageKitLahde::päivitys(const Paketti& asennettu, Vastaus vastaus)
{
    auto* tapahtuma = new PackageKitTapahtuma(
        m_väylä, QStringLiteral("GetUpdates"), {QVariant::fromValue(kaikki)},
        [asennettu, vastaus = std::move(vastaus)](const Tapahtumatulos& tulos) {
            // Versions are compared for difference, not order: with 1.2 installed, an entry of 1.2
            // is passed over and one of 1.3 is taken. If several entries fit, the last one stays.
            Pakettivastaus v{.tila = tulos.tila, .paketti = std::nullopt, .virhe = tulos.virhe};
            // Every update of the system comes; only this program's counts.
            for (const Paketti& p : tulos.paketit)
                if (tulos.tila == Pakettivastaus::Tila::valmis && p.samaOhjelma(asennettu) &&
                    p.versio() != asennettu.versio())
                    v.paketti = p;
            vastaus(v);
        },
        &m_konteksti);
    tapahtuma->aloita();
}

#include "packagekitlahde.moc"
