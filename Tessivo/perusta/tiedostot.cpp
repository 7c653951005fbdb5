/*
 * Reads and writes whole files as byte arrays, and turns failures into a Syötevirhe that names the
 * file and gives a hint. Reading checks existence, kind and size before it opens the file, and the
 * size once more on the bytes it got. Writing leaves the work to Ehjäkirjoitus::kirjoita and words
 * the error it hands back through kirjoitusohje, adding advice to save elsewhere or under another
 * name where that helps. Apart from these, tiedostotunniste gives a path a key for telling whether
 * two paths lead to one file.
 */
#include "Tessivo/perusta/tiedostot.h"

#include "SarvuYdin/alusta/ehjakirjoitus.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/alusta/tessivoteksti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

QByteArray lueTiedosto(const QString& polku)
{
    const QFileInfo tieto(polku);
    const QString nimi = tieto.fileName();
    if (!tieto.exists())
        throw Syötevirhe(tessivoteksti("Tiedostoa ”%1” ei löydy.", nimi),
                         tessivoteksti("Se on ehkä siirretty, nimetty uudelleen tai poistettu."));
    // A link to a regular file passes, as QFileInfo follows links here. The test must come before
    // the opening: opening a named pipe for reading can block until something writes to it.
    if (!tieto.isFile())
        throw Syötevirhe(tessivoteksti("Tiedostoa ”%1” ei voi avata, koska se ei ole tavallinen tiedosto.", nimi),
                         Sarvutiedosto::valintaohje());
    const auto liianSuuri = [&] {
        return Syötevirhe(tessivoteksti("Tiedosto ”%1” on liian suuri kappaleeksi.", nimi),
                          Sarvutiedosto::kokoraja());
    };
    // A file of exactly the limit is accepted.
    if (tieto.size() > suurinKappaletiedosto)
        throw liianSuuri();
    QFile tiedosto(polku);
    if (!tiedosto.open(QIODevice::ReadOnly))
        throw Syötevirhe(tessivoteksti("Tiedostoa ”%1” ei voitu lukea.", nimi),
                         tessivoteksti("Tarkista, että sinulla on oikeus lukea se."));
    // At most one byte past the limit, should the file grow meanwhile.
    const QByteArray tavut = tiedosto.read(suurinKappaletiedosto + 1);
    // The extra byte is what shows the excess: a read that stopped at the limit would return a cut
    // file as if it were whole.
    if (tavut.size() > suurinKappaletiedosto)
        throw liianSuuri();
    // A failed read can give an empty array just as an empty file does, so the device's error
    // state is what tells them apart.
    if (tiedosto.error() != QFileDevice::NoError)
        throw Syötevirhe(tessivoteksti("Tiedostoa ”%1” ei voitu lukea.", nimi),
                         tessivoteksti("Järjestelmän ilmoitus: %1", tiedosto.errorString()));
    return tavut;
}

namespace {

// The file that was to be written: the real one, after links, where the
// writer named it.
QString kohdetiedosto(const Ehjäkirjoitus::Virhe& virhe, const QString& polku)
{
    return virhe.tiedosto.isEmpty() ? polku : virhe.tiedosto;
}

// A refused character as the user can see it: a control character by its
// code, which it has no glyph of its own to show.
QString näkyvänä(const QString& merkki)
{
    // A character outside the basic plane takes two QChars; toUcs4 joins them into one code. Empty
    // text gives 0 and so shows as U+0000.
    const char32_t koodi = merkki.toUcs4().value(0);
    if (koodi < 0x20 || koodi == 0x7f)
        return QStringLiteral("U+%1").arg(uint(koodi), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("”%1”").arg(merkki);
}

} // namespace

QString kirjoitusohje(const Ehjäkirjoitus::Virhe& virhe, const QString& polku)
{
    const QString tiedosto = kohdetiedosto(virhe, polku);
    const QString kansio = QDir::toNativeSeparators(QFileInfo(tiedosto).absolutePath());
    using Syy = Ehjäkirjoitus::Syy;
    // Tested before the reason, since the texts below for missing rights and read-only disks name
    // the folder, while here the file itself is in the way.
    if (virhe.tiedostoEstää)
        return tessivoteksti("Tiedosto %1 on kirjoitussuojattu.", QDir::toNativeSeparators(tiedosto));
    switch (virhe.syy()) {
    case Syy::eiOikeutta: return tessivoteksti("Kansioon %1 ei voi kirjoittaa.", kansio);
    case Syy::vainLuku: return tessivoteksti("Kansio %1 on levyllä, jolle voi vain lukea.", kansio);
    case Syy::eiKansiota: return tessivoteksti("Kansiota %1 ei ole.", kansio);
    case Syy::kansioPaikalla: return tessivoteksti("Samanniminen kansio on jo olemassa. Valitse toinen nimi.");
    case Syy::täynnä:
        return tessivoteksti("Levyllä ei ole tilaa. Vapauta tilaa ja yritä uudelleen, tai tallenna toiseen paikkaan.");
    case Syy::liianSuuri: return Ehjäkirjoitus::kokorajanOhje();
    case Syy::merkkiEiKäy:
        return tessivoteksti("Levy, jolla kansio %1 on, ei voi tallentaa tiedoston nimeen merkkiä %2.", kansio,
                             näkyvänä(virhe.merkki));
    // Leaves the switch for the system's own message below.
    case Syy::muu: break;
    }
    return tessivoteksti("Järjestelmän ilmoitus: %1", virhe.järjestelmältä);
}

void kirjoitaTiedosto(const QString& polku, const QByteArray& tavut)
{
    const std::optional<Ehjäkirjoitus::Virhe> virhe = Ehjäkirjoitus::kirjoita(polku, tavut);
    if (!virhe)
        return;
    const Ehjäkirjoitus::Syy syy = virhe->syy();
    // What cannot be written to is named: the file itself, or the folder of
    // the real file (a song behind a link is saved where the link leads).
    const bool eiVoiKirjoittaa = virhe->tiedostoEstää || syy == Ehjäkirjoitus::Syy::eiOikeutta
        || syy == Ehjäkirjoitus::Syy::vainLuku;
    // The hint for a full disk already tells of saving elsewhere, so the additions below leave
    // that case alone.
    QString ohje = kirjoitusohje(*virhe, polku);
    if (eiVoiKirjoittaa)
        ohje += u' ' + tessivoteksti("Tallenna kappale toiseen paikkaan komennolla Tallenna nimellä.");
    else if (syy == Ehjäkirjoitus::Syy::merkkiEiKäy)
        ohje += u' ' + tessivoteksti("Tallenna kappale nimellä, jossa merkkiä ei ole, komennolla Tallenna nimellä.");
    throw Syötevirhe(tessivoteksti("Kappaletta ei voitu tallentaa tiedostoon ”%1”.", QFileInfo(polku).fileName()), ohje);
}

QString tiedostotunniste(const QString& polku)
{
    struct stat tila {};
    // stat follows symbolic links, where lstat would give a link a key of its own. The key of a
    // path changes once its file comes into being, and may change when the file is replaced by
    // another, so take it afresh instead of keeping it across a save.
    if (::stat(QFile::encodeName(polku).constData(), &tila) == 0)
        return QStringLiteral("%1:%2").arg(tila.st_dev).arg(tila.st_ino);
    return QFileInfo(polku).absoluteFilePath();
}
