// The screen saver's inhibition over D-Bus, asked and released asynchronously
// so that a slow or missing service never holds up the window.

#include "Tessivo/esitys/hereillapito.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

const QString palvelu = QStringLiteral("org.freedesktop.ScreenSaver");
const QString polku = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString rajapinta = QStringLiteral("org.freedesktop.ScreenSaver");

} // namespace

Hereilläpito& Hereilläpito::jaettu()
{
    // Created on the first call and shared by all callers until the program ends.
    static NaytonHereillapito hereillä;
    return hereillä;
}

NaytonHereillapito::NaytonHereillapito() = default;

int NaytonHereillapito::aloita(const QString& syy)
{
    const int merkki = seuraava++;
    // Shared with the reply handler, which may need it after lopeta() has removed it from the map.
    auto esto = std::make_shared<Esto>();
    estot[merkki] = esto;
    QDBusConnection väylä = QDBusConnection::sessionBus();
    // Without a bus the token is still valid, and lopeta() simply finds no cookie to release.
    if (!väylä.isConnected())
        return merkki;
    QDBusMessage viesti = QDBusMessage::createMethodCall(palvelu, polku, rajapinta, QStringLiteral("Inhibit"));
    viesti << QStringLiteral("Tessivo") << syy;
    // The call returns at once; a reply that takes over 5000 milliseconds arrives as an error.
    auto* odottaja = new QDBusPendingCallWatcher(väylä.asyncCall(viesti, 5000), &konteksti);
    QObject::connect(odottaja, &QDBusPendingCallWatcher::finished, &konteksti, [this, esto](QDBusPendingCallWatcher* vastaus) {
        const QDBusPendingReply<uint> tulos = *vastaus;
        vastaus->deleteLater();
        if (tulos.isError())
            return;
        // lopeta() came before the cookie and could not release it, so it is released here;
        // otherwise the screen saver would stay inhibited.
        if (esto->lopetettu)
            vapauta(tulos.value());
        else
            esto->eväste = tulos.value();
    });
    return merkki;
}

void NaytonHereillapito::lopeta(int merkki)
{
    const auto löytö = estot.find(merkki);
    if (löytö == estot.end())
        return;
    const std::shared_ptr<Esto> esto = löytö->second;
    // Erasing first makes a second lopeta() with the same token do nothing.
    estot.erase(löytö);
    esto->lopetettu = true;
    // No cookie means the reply is pending or failed; a pending one sees `lopetettu`.
    if (esto->eväste)
        vapauta(*esto->eväste);
}

// The reply is not waited for, so a failed release goes unnoticed.
void NaytonHereillapito::vapauta(uint eväste)
{
    QDBusMessage viesti = QDBusMessage::createMethodCall(palvelu, polku, rajapinta, QStringLiteral("UnInhibit"));
    viesti << eväste;
    QDBusConnection::sessionBus().asyncCall(viesti, 5000);
}
