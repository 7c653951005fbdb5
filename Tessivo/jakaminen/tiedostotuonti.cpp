/*
 * Opens a file, checks it and passes its bytes with its name to the import entry. Each failed step
 * throws a Syötevirhe inside lukusuojattu(), which leaves the steps after it undone.
 */
#include "Tessivo/jakaminen/tiedostotuonti.h"

#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuYdin/alusta/tavallinentiedosto.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/perusta/lukusuoja.h"

#include <QFile>
#include <QFileInfo>

namespace Tiedostotuonti {

std::variant<Kappale, Syötevirhe> tuo(const QString& polku)
{
    // Taken outside the guarded lambda because the fallback error needs the name as well.
    const QString nimi = QFileInfo(polku).fileName();
    return lukusuojattu(
        [&] {
            // Local to the lambda, so the file is closed on every way out, a throw included.
            QFile tiedosto;
            const Tavallinentiedosto::Avaus avaus = Tavallinentiedosto::avaa(tiedosto, polku);
            if (avaus.tila == Tavallinentiedosto::Tila::eiTavallinen)
                throw Syötevirhe(
                    tessivoteksti("Tiedostoa ”%1” ei voi avata, koska se ei ole tavallinen tiedosto.", nimi));
            if (avaus.tila != Tavallinentiedosto::Tila::avattu)
                throw Syötevirhe(tessivoteksti("Tiedostoa ei voitu lukea."), avaus.syy);
            // The size first: a huge file is refused unread.
            Tuonti::tarkistaKoko(tiedosto.size());
            // A file that grows meanwhile is read only one byte past the limit.
            const QByteArray tavut = tiedosto.read(Tuonti::yläraja + 1);
            // An empty array from read() can mean an empty file or a failure; only error() tells
            // them apart.
            if (tiedosto.error() != QFileDevice::NoError)
                throw Syötevirhe(tessivoteksti("Tiedostoa ei voitu lukea."), tiedosto.errorString());
            return Tuonti::tuo(tavut, nimi);
        },
        lukukelvotonTiedosto(nimi));
}

QString suodatin()
{
    return tessivoteksti("MusicXML- ja MIDI-tiedostot") + QStringLiteral(" (*.musicxml *.xml *.mxl *.mid *.midi)");
}

} // namespace Tiedostotuonti
