#pragma once
// The package manager through PackageKit (`org.freedesktop.PackageKit`) on
// the system bus: each question is one transaction, SearchFiles for the
// package that holds a file and GetUpdates for the updates, whose Package,
// ErrorCode and Finished signals carry the answer. Only the bus name's owner
// is listened to. Without a bus or a PackageKit the answer says so.

#include "Tessivo/perusta/pakettilahde.h"

#include <QDBusConnection>
#include <QObject>

class PackageKitLahde final : public Pakettilähde {
public:
    // The system bus unless another is given (tests run a bus of their own).
    explicit PackageKitLahde(QDBusConnection väylä = QDBusConnection::systemBus());

    void pakettiTiedostolle(const QString& polku, Vastaus vastaus) override;
    void päivitys(const Paketti& asennettu, Vastaus vastaus) override;

    // PackageKit's filters: installed packages only, and none.
    static constexpr qulonglong asennetut = 1ULL << 2;
    static constexpr qulonglong kaikki = 1ULL << 1;

private:
    QDBusConnection m_väylä;
    QObject m_konteksti; // pending transactions end with the object
};
