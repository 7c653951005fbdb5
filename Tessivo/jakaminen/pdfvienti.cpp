#include "Tessivo/jakaminen/pdfvienti.h"

#include "SarvuYdin/alusta/ehjakirjoitus.h"
#include "SarvuYdin/alusta/yksityiskansio.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/perusta/tiedostot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <limits>
#include <mutex>
#include <signal.h>
#include <unistd.h>

namespace Pdfvienti {

namespace {

const QString vientietuliite = QStringLiteral("tessivo-pdf-");

struct Vientikansio {
    std::mutex lukko;
    std::optional<QString> polku;
};

Vientikansio& vientikansioNyt()
{
    static Vientikansio kansio;
    return kansio;
}

// Whether the process of that id still runs (or cannot be told: then the
// folder is left alone).
bool käynnissä(qint64 prosessi)
{
    if (prosessi <= 0 || prosessi > std::numeric_limits<pid_t>::max())
        return false;
    return ::kill(static_cast<pid_t>(prosessi), 0) == 0 || errno != ESRCH;
}

} // namespace

std::optional<QString> vientikansio()
{
    Vientikansio& nyt = vientikansioNyt();
    const std::lock_guard lukko(nyt.lukko);
    if (nyt.polku && Yksityiskansio::onYksityinen(*nyt.polku))
        return nyt.polku;
    // A fresh name, not a predictable one in the shared folder: nobody else can
    // make it first or put a link in its place. QTemporaryDir makes it 0700.
    QTemporaryDir uusi(QDir::temp().filePath(vientietuliite + QStringLiteral("%1-XXXXXX").arg(::getpid())));
    if (!uusi.isValid())
        return nyt.polku = std::nullopt;
    uusi.setAutoRemove(false);
    QFile::setPermissions(uusi.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    static const bool poistoSovittu = [] {
        qAddPostRoutine(poistaVientikansio);
        return true;
    }();
    Q_UNUSED(poistoSovittu);
    return nyt.polku = uusi.path();
}

void poistaVientikansio()
{
    Vientikansio& nyt = vientikansioNyt();
    const std::lock_guard lukko(nyt.lukko);
    // removeRecursively() removes a link it meets, never what it points to.
    if (nyt.polku && Yksityiskansio::onYksityinen(*nyt.polku))
        QDir(*nyt.polku).removeRecursively();
    nyt.polku.reset();
}

void siivoaVanhat(const QString& kansio)
{
    static const QRegularExpression nimi(QStringLiteral("^tessivo-pdf-(\\d{1,10})-[A-Za-z0-9]+$"));
    const QStringList ehdokkaat =
        QDir(kansio).entryList({vientietuliite + u'*'}, QDir::Dirs | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& ehdokas : ehdokkaat) {
        const QRegularExpressionMatch osuma = nimi.match(ehdokas);
        const QString polku = QDir(kansio).filePath(ehdokas);
        if (!osuma.hasMatch() || käynnissä(osuma.captured(1).toLongLong()) || !Yksityiskansio::onYksityinen(polku))
            continue;
        QDir(polku).removeRecursively();
    }
}

std::optional<Syötevirhe> kirjoita(const KappalePDF& pdf, const QString& polku)
{
    // Made whole in memory first: the file is written only once it is all there.
    Tulostepdf tuloste = pdf.pdf();
    if (tuloste.virhe)
        return tuloste.virhe;
    return kirjoitaTavut(tuloste.tavut, polku);
}

Syötevirhe tallennusvirhe(const Ehjäkirjoitus::Virhe& virhe, const QString& polku)
{
    return Syötevirhe(tessivoteksti("PDF-tiedostoa ”%1” ei voitu tallentaa.", QDir::toNativeSeparators(polku)),
                      kirjoitusohje(virhe, polku));
}

std::optional<Syötevirhe> kirjoitaTavut(const QByteArray& tavut, const QString& polku)
{
    if (const std::optional<Ehjäkirjoitus::Virhe> virhe = Ehjäkirjoitus::kirjoita(polku, tavut))
        return tallennusvirhe(*virhe, polku);
    return std::nullopt;
}

QString vie(const KappalePDF& pdf)
{
    const std::optional<QString> kansio = vientikansio();
    if (!kansio)
        throw Syötevirhe(tessivoteksti("Väliaikaista kansiota ei voitu luoda."),
                         tessivoteksti("Tarkista, että levyllä on tilaa, ja yritä uudelleen."));
    const QString polku = QDir(*kansio).filePath(pdf.tiedostonimi());
    if (std::optional<Syötevirhe> virhe = kirjoita(pdf, polku))
        throw *virhe;
    return polku;
}

} // namespace Pdfvienti
