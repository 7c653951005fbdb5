/*
 * Converts between a song file's bytes and a song with optional lyrics, enforcing the same size
 * limits in both directions. The full and the preview reader both end in lueArvosta, which decodes
 * the JSON value, checks the tracks and turns decoding errors into messages for the user. Saving
 * and size counting both run kirjoitaJuuri over a normalised copy, so the counted length is that
 * of the compact text.
 */
#include "SarvuYdin/malli/sarvutiedosto.h"

#include "SarvuYdin/alusta/kaannos.h"
#include "SarvuYdin/malli/alkujson.h"
#include "SarvuYdin/malli/hajautus.h"
#include "SarvuYdin/malli/jsonkoodaus.h"
#include "SarvuYdin/malli/kappaleenkoko.h"
#include "SarvuYdin/malli/lukurajat.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>

namespace {

// Callers normalise the tracks first, so that the number matches the track list actually kept or
// written.
int versioRaidoista(const Kappale& kappale)
{
    return kappale.raidat ? 2 : 1;
}

QString hyvänTiedostonOhje()
{
    return ydinteksti("Tarkista että valitsit tällä sovelluksella tallennetun tiedoston.");
}

} // namespace

const QString& Sarvutiedosto::pääte()
{
    static const QString teksti = QStringLiteral("sarvut.json");
    return teksti;
}

Sarvutiedosto::Sarvutiedosto(Kappale k, std::optional<QString> teksti)
    : kappale(std::move(k)), sanateksti(std::move(teksti))
{
    // The order matters: the version is worked out from the track list as normalising leaves it.
    kappale.normalisoiRaidat();
    versio = versioRaidoista(kappale);
}

namespace {

Syötevirhe eiJsonia()
{
    return Syötevirhe(ydinteksti("Tiedosto ei ole kelvollista JSONia."), Sarvutiedosto::valintaohje());
}

} // namespace

QString Sarvutiedosto::kokoraja()
{
    // Whole megabytes by integer division: 33554432 / 1048576 = 32. A limit between two whole
    // numbers would be shown rounded down.
    return ydinteksti("Kappaletiedosto voi olla enintään %1 Mt.", enintäänTavuja / (1024 * 1024));
}

QString Sarvutiedosto::valintaohje()
{
    return ydinteksti("Valitse .sarvut.json-tiedosto.");
}

Sarvutiedosto Sarvutiedosto::lue(const QByteArray& tavut)
{
    // Tested before any parsing, so an oversized file costs no more than this comparison. A file
    // of exactly enintäänTavuja bytes passes.
    if (tavut.size() > enintäänTavuja)
        throw Syötevirhe(ydinteksti("Kappaletiedosto on liian suuri avattavaksi."), kokoraja());
    // The text is checked as standard JSON first, building nothing.
    const std::optional<qsizetype> pisinLista = Alkujson::pisinLista(tavut);
    if (!pisinLista)
        throw eiJsonia();
    if (*pisinLista <= Lukurajat::alkioitaListassa && !Alkujson::qtPudottaaMerkin(tavut)) {
        // Qt's reader builds the values fastest, and reads standard JSON as
        // the check above does, but for a U+FEFF written out at the start of
        // a text, which it drops: such a file is read below, keeping it.
        QJsonParseError jäsennys;
        const QJsonDocument dokumentti = QJsonDocument::fromJson(tavut, &jäsennys);
        if (jäsennys.error != QJsonParseError::NoError || dokumentti.isNull())
            throw eiJsonia();
        // An array at the root is passed on too: lueArvosta refuses it as something other than a
        // song, which gives a different message from broken JSON.
        return lueArvosta(dokumentti.isObject() ? QJsonValue(dokumentti.object()) : QJsonValue(dokumentti.array()));
    }
    // Our reader: a list longer than any song may hold is cut one past the
    // limit, which the decoding then refuses, rather than built whole.
    const std::optional<QJsonValue> juuri =
        Alkujson::lue(tavut, {.alkioitaListassa = Lukurajat::alkioitaListassa + 1});
    if (!juuri)
        throw eiJsonia();
    return lueArvosta(*juuri);
}

Sarvutiedosto Sarvutiedosto::lueAlku(const QByteArray& tavut, qsizetype alkioitaListassa)
{
    // The shortened value goes through the same decoding and track checks as a whole file, so a
    // preview can fail with the same messages.
    const std::optional<QJsonValue> juuri = Alkujson::lue(tavut, {.alkioitaListassa = alkioitaListassa});
    if (!juuri)
        throw eiJsonia();
    return lueArvosta(*juuri);
}

Sarvutiedosto Sarvutiedosto::lueArvosta(const QJsonValue& arvo)
{
    Sarvutiedosto tiedosto;
    // The number written in the file, which hides the member of the same name. It lives outside
    // the try block because it is compared after decoding.
    qint64 versio = 0;
    try {
        // The texts of the Dekoodausvirhe thrown here do not reach the user: the handler below
        // replaces them with one general message.
        if (!arvo.isObject())
            throw Dekoodausvirhe{QStringLiteral("Odotettiin oliota")};
        const QJsonObject juuri = arvo.toObject();
        const QJsonValue versioArvo = Jsonkoodaus::jäsen(juuri, u"versio");
        if (versioArvo.isUndefined())
            throw Dekoodausvirhe{QStringLiteral("Avain puuttuu: versio")};
        // Within 2^53 either way a double holds every integer exactly, so no accepted version
        // number has been rounded.
        versio = Jsonkoodaus::kokonaisluku(versioArvo, -(qint64(1) << 53), qint64(1) << 53);
        const QJsonValue kappale = Jsonkoodaus::jäsen(juuri, u"kappale");
        if (kappale.isUndefined())
            throw Dekoodausvirhe{QStringLiteral("Avain puuttuu: kappale")};
        tiedosto.kappale = Jsonkoodaus::lueKappale(kappale);
        // A missing key and an explicit null both mean that there are no lyrics.
        const QJsonValue sanateksti = Jsonkoodaus::jäsen(juuri, u"sanateksti");
        if (!sanateksti.isUndefined() && !sanateksti.isNull())
            tiedosto.sanateksti = Jsonkoodaus::teksti(sanateksti);
    } catch (const Rajavirhe& virhe) {
        // A song beyond a limit is told apart from a file that is no song. Only an overlong
        // syllable has its own message; the other limits share the next one.
        if (virhe.laji == Rajavirhe::Laji::tavu)
            throw Syötevirhe(ydinteksti("Kappaleessa on liian pitkä tavu."), Kappaleenkoko::tavuohje());
        throw Syötevirhe(ydinteksti("Kappale on liian suuri avattavaksi."), Kappaleenkoko::rajaohje());
    } catch (const Dekoodausvirhe&) {
        throw Syötevirhe(ydinteksti("Tiedoston sisältö ei ole sarvukappale."), hyvänTiedostonOhje());
    }

    // Reached once the song has decoded. With nykyinenVersio 2, a file marked 3 is refused here,
    // while 1 and 2 go on.
    if (versio > nykyinenVersio)
        throw Syötevirhe(ydinteksti("Tiedosto on tallennettu uudemmalla versiolla (%1).", versio),
                         ydinteksti("Päivitä sovellus, niin tiedosto aukeaa."));

    const Kappale& k = tiedosto.kappale;
    // The tracks are judged as they were read, before normalising can alter them. A list must have
    // at least two entries, and a chord sheet may have none at all.
    if (k.raidat) {
        bool ristiriita = k.laji == Kappalelaji::sointulehti || k.raidat->size() < 2;
        // Extra tracks come on top of the melody, so a bar holds fewer of them than the list has
        // entries: with 3 entries, 2 extra tracks pass and 3 are a conflict.
        for (const Tahti& tahti : k.tahdit)
            if (tahti.lisäraidat && tahti.lisäraidat->size() >= k.raidat->size())
                ristiriita = true;
        if (ristiriita)
            throw Syötevirhe(ydinteksti("Tiedoston raidat ovat ristiriitaiset."), hyvänTiedostonOhje());
    }

    // As in the constructor, normalising comes before the version. The number read from the file
    // is not kept; it served only the check above.
    tiedosto.kappale.normalisoiRaidat();
    tiedosto.versio = versioRaidoista(tiedosto.kappale);
    return tiedosto;
}

namespace {

void kirjoitaJuuri(JsonKirjoitin& k, const Kappale& kappale, const std::optional<QString>& sanateksti)
{
    k.alkaOlio();
    k.avain(u"versio");
    // Worked out again from the song rather than taken from the member, which may be out of date
    // if the public kappale was changed after construction.
    k.kokonaisluku(versioRaidoista(kappale));
    k.avain(u"kappale");
    Jsonkoodaus::kirjoita(k, kappale);
    Jsonkoodaus::kirjoitaJosOn(k, u"sanateksti", sanateksti);
    k.lopetaOlio();
}

QByteArray kirjoitettu(const Kappale& kappale, const std::optional<QString>& sanateksti, JsonKirjoitin::Muoto muoto)
{
    JsonKirjoitin k(muoto);
    kirjoitaJuuri(k, kappale, sanateksti);
    return k.tulos();
}

} // namespace

QByteArray Sarvutiedosto::kirjoita() const
{
    // The method is const and the song may have been edited since it was last normalised, so a
    // copy is normalised. The limits are then measured on exactly what is written.
    Kappale kopio = kappale;
    kopio.normalisoiRaidat();
    // A song the reader would refuse is not written at all.
    const Kappaleenkoko koko = Kappaleenkoko::laske(kopio);
    // This check comes first, so a song that breaks both limits is reported by its bars and
    // events, not by its syllable.
    if (!koko.mahtuu())
        throw Syötevirhe(ydinteksti("Kappaletta ei voitu tallentaa, koska siinä on %1 tahtia ja %2 säveltä ja taukoa.",
                                    QLocale().toString(koko.tahteja), QLocale().toString(koko.tapahtumia)),
                         Kappaleenkoko::rajaohje());
    if (!koko.tavutMahtuvat())
        throw Syötevirhe(ydinteksti("Kappaletta ei voitu tallentaa, koska siinä on %1 merkin tavu.",
                                    QLocale().toString(koko.pisinTavu)),
                         Kappaleenkoko::tavuohje());
    QByteArray tavut = kirjoitettu(kopio, sanateksti, JsonKirjoitin::Muoto::sisennetty);
    // The indentation can make up a fifth of a large file: a song that
    // opened is saved without it rather than refused.
    if (tavut.size() > enintäänTavuja)
        tavut = kirjoitettu(kopio, sanateksti, JsonKirjoitin::Muoto::tiivis);
    // The compact text is not measured here; tiiviinKoko() gives its length.
    return tavut;
}

qint64 Sarvutiedosto::tiiviinKoko() const
{
    // The steps must stay the same as in kirjoita(): without the normalised copy, the count could
    // differ from the bytes written. The song limits are not checked here.
    Kappale kopio = kappale;
    kopio.normalisoiRaidat();
    // The writer only counts in this mode, and the count is read with pituus() instead of tulos().
    JsonKirjoitin k(JsonKirjoitin::Muoto::tiivis, JsonKirjoitin::Kohde::pituus);
    kirjoitaJuuri(k, kopio, sanateksti);
    return k.pituus();
}

bool operator==(const Sarvutiedosto& a, const Sarvutiedosto& b)
{
    // The lyrics are compared by Unicode::samat rather than by QString's own operator. Files that
    // are equal here must also get equal hashes from qHash below, so the two have to change
    // together.
    return a.versio == b.versio && a.kappale == b.kappale && Unicode::samat(a.sanateksti, b.sanateksti);
}

size_t qHash(const Sarvutiedosto& t, size_t siemen)
{
    return hajautaKaikki(siemen, t.versio, t.kappale, t.sanateksti);
}
