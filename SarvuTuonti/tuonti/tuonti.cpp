/*
 * Turns a file's bytes into a song in three steps: tuo() checks the size, luettu() picks a reader
 * by the ending of the name, and tarkistaTulos() measures the finished song before it is handed
 * back. Refusals leave as Syötevirhe, with counts and sizes written in the user's locale. The bar
 * check and Tapahtumalaskuri let a reader stop halfway with the same kind of message as the final
 * check. The name helpers work on text alone, so a name need not belong to a real file.
 */
#include "SarvuTuonti/tuonti/tuonti.h"

#include "SarvuTuonti/tuonti/miditiedosto.h"
#include "SarvuTuonti/tuonti/musicxml.h"
#include "SarvuTuonti/tuonti/tuontiteksti.h"
#include "SarvuYdin/malli/kappaleenkoko.h"
#include "SarvuYdin/malli/lainaus.h"
#include "SarvuYdin/malli/lukurajat.h"
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QLocale>

namespace Tuonti {

namespace {

QString viimeinenOsa(const QString& nimi)
{
    // Trailing slashes go first, so "a/b.mid/" gives "b.mid". At least one character is kept, so
    // "/" ends as an empty last component. Without a slash lastIndexOf() gives -1 and the whole
    // text is taken.
    QString polku = nimi;
    while (polku.size() > 1 && polku.endsWith(u'/'))
        polku.chop(1);
    return polku.mid(polku.lastIndexOf(u'/') + 1);
}

// The position of the extension's dot in a last component; a leading dot
// (a hidden file's name) is no extension.
qsizetype pisteenPaikka(const QString& osa)
{
    const qsizetype piste = osa.lastIndexOf(u'.');
    return piste > 0 ? piste : -1;
}

// Lower-cased so that "Song.MID" matches "mid". Empty both for a name without an extension and for
// one that ends in a dot.
QString pääte(const QString& nimi)
{
    const QString osa = viimeinenOsa(nimi);
    const qsizetype piste = pisteenPaikka(osa);
    return piste < 0 ? QString() : osa.mid(piste + 1).toLower();
}

} // namespace

namespace {

// Bytes as mebibytes with one decimal, in the user's locale.
QString megatavuina(qint64 tavuja)
{
    return QLocale().toString(double(tavuja) / 1024 / 1024, 'f', 1);
}

} // namespace

void tarkistaKoko(qint64 tavuja)
{
    // The limit itself passes: 10485760 bytes are accepted, one more is refused.
    if (tavuja > yläraja)
        throw Syötevirhe(tuontiteksti("Tiedosto on %1 Mt, ja yläraja on 10 Mt.", megatavuina(tavuja)));
}

void tarkistaPurettuKoko(qint64 tavuja)
{
    if (tavuja > yläraja)
        throw Syötevirhe(tuontiteksti("Pakatun tiedoston partituuri on purettuna %1 Mt, ja yläraja on 10 Mt.",
                                      megatavuina(tavuja)),
                         tuontiteksti("Tallenna nuotti pienempänä tai jaa se useaan tiedostoon."));
}

QString perusnimi(const QString& nimi)
{
    const QString osa = viimeinenOsa(nimi);
    const qsizetype piste = pisteenPaikka(osa);
    // ".mid" has no extension by the rule of pisteenPaikka() and stays whole, while a path such as
    // "/" has an empty last component and comes back as it was given.
    const QString perus = piste < 0 ? osa : osa.left(piste);
    return perus.isEmpty() ? nimi : perus;
}

QString oletusnimi(const QString& nimi)
{
    const QString perus = perusnimi(nimi);
    QString siistitty = perus;
    siistitty.replace(u'_', u' ').replace(u'-', u' ');
    // Splitting and joining collapses runs of separators and drops those at the ends, so "a_-_b"
    // becomes "a b".
    siistitty = siistitty.split(u' ', Qt::SkipEmptyParts).join(u' ');
    // A name of separators alone, such as "--.mid", would leave an empty title, so its base name
    // "--" is kept.
    if (siistitty.isEmpty())
        return perus;
    // A character outside the basic plane takes two QChars; upper-casing half of the pair would
    // not change its case, so both are taken together.
    const qsizetype ensimmäinen = siistitty.at(0).isHighSurrogate() && siistitty.size() > 1 ? 2 : 1;
    return siistitty.left(ensimmäinen).toUpper() + siistitty.mid(ensimmäinen);
}

namespace {

QString kokoohje()
{
    return tuontiteksti("Tuotavassa kappaleessa voi olla enintään %1 tahtia ja %2 säveltä ja taukoa.",
                        QLocale().toString(Lukurajat::tahteja), QLocale().toString(Lukurajat::tapahtumia));
}

} // namespace

void tarkistaTahtimäärä(qsizetype tahteja)
{
    // Only the bars are known at this point, so the message leaves out the notes and rests that
    // liianSuuri() also reports.
    if (tahteja > Lukurajat::tahteja)
        throw Syötevirhe(tuontiteksti("Tuonnista tulisi liian suuri kappale: %1 tahtia.", QLocale().toString(tahteja)),
                         kokoohje());
}

namespace {

// Returns the error and leaves the throwing to the caller. From Tapahtumalaskuri the bar figure is
// the one the reader had reached, not the length of the whole song.
Syötevirhe liianSuuri(qsizetype tahteja, qsizetype tapahtumia)
{
    return Syötevirhe(tuontiteksti("Tuonnista tulisi liian suuri kappale: %1 tahtia, %2 säveltä ja taukoa.",
                                   QLocale().toString(tahteja), QLocale().toString(tapahtumia)),
                      kokoohje());
}

// A list longer than the song file reader opens: the message names the
// list, the hint its limit.
Syötevirhe liianPitkäLuettelo(const Kappaleenkoko::PisinLuettelo& luettelo)
{
    const QString pituus = QLocale().toString(luettelo.pituus);
    const QString raja = QLocale().toString(Lukurajat::alkioitaListassa);
    // Bars are counted from 0 in the list and from 1 in the message. An unset bar gives "1", which
    // the messages about verses and remarks do not use.
    const QString tahti = QLocale().toString(luettelo.tahti.value_or(0) + 1);
    switch (luettelo.laji) {
    case Kappaleenkoko::Luettelo::soinnut:
        return Syötevirhe(tuontiteksti("Tuonnista tulisi liian suuri kappale: tahdissa %1 on %2 sointua.", tahti, pituus),
                          tuontiteksti("Tahdissa voi olla enintään %1 sointua.", raja));
    case Kappaleenkoko::Luettelo::poikkeussävelet:
        return Syötevirhe(tuontiteksti("Tuonnista tulisi liian suuri kappale: tahdin %1 soinnussa on %2 lisäsäveltä.",
                                       tahti, pituus),
                          tuontiteksti("Soinnussa voi olla enintään %1 lisäsäveltä.", raja));
    case Kappaleenkoko::Luettelo::säkeistöt:
        return Syötevirhe(tuontiteksti("Tuonnista tulisi liian suuri kappale: %1 säkeistöä.", pituus),
                          tuontiteksti("Kappaleessa voi olla enintään %1 säkeistöä.", raja));
    // Leaves the switch for the return below it, so that every path returns an error. With no
    // default branch, a compiler can warn when a new kind of list is not handled.
    case Kappaleenkoko::Luettelo::epävarmuudet:
        break;
    }
    return Syötevirhe(tuontiteksti("Tuonnista tulisi liian suuri kappale: %1 huomautusta.", pituus),
                      tuontiteksti("Kappaleessa voi olla enintään %1 huomautusta.", raja));
}

} // namespace

void Tapahtumalaskuri::lisää(qsizetype määrä, qsizetype tahti)
{
    // Added before the comparison, so the message shows the total that broke the limit; a total
    // equal to the limit still passes. A negative amount takes back events counted earlier.
    m_määrä += määrä;
    if (m_määrä > Lukurajat::tapahtumia)
        throw liianSuuri(tahti, m_määrä);
}

void tarkistaTulos(const Kappale& kappale)
{
    // The cheaper checks on counts, syllables and lists come before the song is written out below,
    // so a song with far too many events is refused without building its whole file in memory.
    // Only the first limit broken is reported.
    const Kappaleenkoko koko = Kappaleenkoko::laske(kappale);
    if (!koko.mahtuu())
        throw liianSuuri(koko.tahteja, koko.tapahtumia);
    if (!koko.tavutMahtuvat())
        throw Syötevirhe(tuontiteksti("Tuonnista tulisi kappale, jossa on %1 merkin tavu.",
                                      QLocale().toString(koko.pisinTavu)),
                         Kappaleenkoko::tavuohje());
    if (!koko.luettelotMahtuvat())
        throw liianPitkäLuettelo(koko.pisinLuettelo);
    // Long texts can make a file large within those bounds: what counts is
    // the file the song would be saved as.
    qint64 tiedostonKoko = 0;
    // The file is written to memory just to learn its size. A number that cannot be written ends
    // the check without an error, and the song is accepted; other exceptions pass on to the
    // caller.
    try {
        tiedostonKoko = Sarvutiedosto(kappale).kirjoita().size();
    } catch (const JsonKirjoitusvirhe&) {
        return; // saving reports a number that cannot be written
    }
    if (tiedostonKoko > Sarvutiedosto::enintäänTavuja)
        throw Syötevirhe(tuontiteksti("Tuonnista tulisi kappale, joka on liian suuri tallennettavaksi."),
                         Sarvutiedosto::kokoraja());
}

namespace {

Kappale luettu(const QByteArray& tavut, const QString& nimi)
{
    // The ending alone decides the reader; the bytes are not looked at here. A compressed score is
    // unpacked first and then takes the same path as plain MusicXML.
    const QString laji = pääte(nimi);
    const QString otsikko = oletusnimi(nimi);
    if (laji == u"mxl")
        return MusicXmlTiedosto::lue(MusicXmlTiedosto::puraPakattu(tavut), otsikko);
    if (laji == u"musicxml" || laji == u"xml")
        return MusicXmlTiedosto::lue(tavut, otsikko);
    if (laji == u"mid" || laji == u"midi")
        return MidiTiedosto::kappale(tavut, otsikko);
    // A name without an ending gets the word for unknown in the message instead of an empty pair
    // of quotation marks.
    throw Syötevirhe(tuontiteksti("Tiedostomuotoa \"%1\" ei voi tuoda.",
                                  laji.isEmpty() ? tuontiteksti("tuntematon") : Lainaus::lainattu(laji)),
                     tuontiteksti("Tuetut muodot: MusicXML (.musicxml, .xml, .mxl) ja MIDI (.mid)."));
}

} // namespace

Kappale tuo(const QByteArray& tavut, const QString& nimi)
{
    tarkistaKoko(tavut.size());
    Kappale kappale = luettu(tavut, nimi);
    tarkistaTulos(kappale);
    return kappale;
}

} // namespace Tuonti
