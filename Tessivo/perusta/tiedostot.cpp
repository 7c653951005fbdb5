#include "Tessivo/perusta/tiedostot.h"

#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/alusta/tessivoteksti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QByteArray lueTiedosto(const QString& polku)
{
    const QFileInfo tieto(polku);
    const QString nimi = tieto.fileName();
    if (!tieto.exists())
        throw Syötevirhe(tessivoteksti("Tiedostoa ”%1” ei löydy.", nimi),
                         tessivoteksti("Se on ehkä siirretty, nimetty uudelleen tai poistettu."));
    if (!tieto.isFile())
        throw Syötevirhe(tessivoteksti("Tiedostoa ”%1” ei voi avata, koska se ei ole tavallinen tiedosto.", nimi),
                         Sarvutiedosto::valintaohje());
    const auto liianSuuri = [&] {
        return Syötevirhe(tessivoteksti("Tiedosto ”%1” on liian suuri kappaleeksi.", nimi),
                          Sarvutiedosto::kokoraja());
    };
    if (tieto.size() > suurinKappaletiedosto)
        throw liianSuuri();
    QFile tiedosto(polku);
    if (!tiedosto.open(QIODevice::ReadOnly))
        throw Syötevirhe(tessivoteksti("Tiedostoa ”%1” ei voitu lukea.", nimi),
                         tessivoteksti("Tarkista, että sinulla on oikeus lukea se."));
    // At most one byte past the limit, should the file grow meanwhile.
    const QByteArray tavut = tiedosto.read(suurinKappaletiedosto + 1);
    if (tavut.size() > suurinKappaletiedosto)
        throw liianSuuri();
    if (tiedosto.error() != QFileDevice::NoError)
        throw Syötevirhe(tessivoteksti("Tiedostoa ”%1” ei voitu lukea.", nimi),
                         tessivoteksti("Järjestelmän ilmoitus: %1", tiedosto.errorString()));
    return tavut;
}

void kirjoitaTiedosto(const QString& polku, const QByteArray& tavut)
{
    const QFileInfo tieto(polku);
    const QString nimi = tieto.fileName();
    const QString kansio = QDir::toNativeSeparators(tieto.absolutePath());
    auto virhe = [&](const QString& syy) {
        return Syötevirhe(tessivoteksti("Kappaletta ei voitu tallentaa tiedostoon ”%1”.", nimi), syy);
    };

    QSaveFile tiedosto(polku);
    if (!tiedosto.open(QIODevice::WriteOnly)) {
        const QFileInfo kansiotieto(tieto.absolutePath());
        if (!kansiotieto.isDir())
            throw virhe(tessivoteksti("Kansiota %1 ei ole.", kansio));
        if (tieto.isDir())
            throw virhe(tessivoteksti("Samanniminen kansio on jo olemassa. Valitse toinen nimi."));
        throw virhe(tessivoteksti("Kansioon %1 ei voi kirjoittaa. Tallenna kappale toiseen kansioon komennolla Tallenna nimellä.",
                                  kansio));
    }
    if (tiedosto.write(tavut) != tavut.size() || !tiedosto.commit())
        throw virhe(tessivoteksti("Järjestelmän ilmoitus: %1", tiedosto.errorString()));
}
