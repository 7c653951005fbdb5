// What a MusicXML part carries beyond notes, lyrics, chords, repeats and
// the one time, key and tempo of a song, sorted into the kinds the remarks
// name. Marks that only say how a page is printed (layout, stems, beams,
// clefs, noteheads, editorial footnotes) lose nothing and are passed over.

#include "SarvuTuonti/tuonti/musicxmlohitetut.h"

#include "SarvuTuonti/tuonti/huomautukset.h"
#include "SarvuTuonti/tuonti/tuontiteksti.h"
#include "SarvuYdin/malli/lainaus.h"

#include <QHash>

namespace MusicXmlTiedosto {

namespace {

// The kinds of a notations child and of a direction-type child; a name
// missing from both tables is "another mark".
using Taulu = QHash<QString, Ohitetut::Laji>;

const Taulu& merkintälajit()
{
    static const Taulu taulu{
        {QStringLiteral("dynamics"), Ohitetut::dynamiikka},
        {QStringLiteral("fermata"), Ohitetut::fermaatti},
        {QStringLiteral("slur"), Ohitetut::kaari},
        {QStringLiteral("articulations"), Ohitetut::artikulaatio},
        {QStringLiteral("ornaments"), Ohitetut::artikulaatio},
        {QStringLiteral("technical"), Ohitetut::artikulaatio},
        {QStringLiteral("arpeggiate"), Ohitetut::artikulaatio},
        {QStringLiteral("non-arpeggiate"), Ohitetut::artikulaatio},
        {QStringLiteral("glissando"), Ohitetut::artikulaatio},
        {QStringLiteral("slide"), Ohitetut::artikulaatio},
        {QStringLiteral("accidental-mark"), Ohitetut::artikulaatio},
    };
    return taulu;
}

const Taulu& suuntalajit()
{
    static const Taulu taulu{
        {QStringLiteral("dynamics"), Ohitetut::dynamiikka},
        {QStringLiteral("wedge"), Ohitetut::dynamiikka},
        {QStringLiteral("words"), Ohitetut::teksti},
        {QStringLiteral("rehearsal"), Ohitetut::teksti},
        {QStringLiteral("dashes"), Ohitetut::teksti},
        {QStringLiteral("bracket"), Ohitetut::teksti},
        {QStringLiteral("pedal"), Ohitetut::pedaali},
    };
    return taulu;
}

// Children that are read elsewhere or lose nothing: ties and tuplets are
// read with the note; metronome marks as tempo; segno and coda as
// navigation; an octave line only prints notes an octave away from where
// they sound, and the notes are read as they sound.
bool onLuettuTaiUlkoasua(QStringView nimi)
{
    static const QStringList nimet{QStringLiteral("tied"),     QStringLiteral("tuplet"),
                                   QStringLiteral("metronome"), QStringLiteral("segno"),
                                   QStringLiteral("coda"),      QStringLiteral("octave-shift"),
                                   QStringLiteral("footnote"),  QStringLiteral("level"),
                                   QStringLiteral("image"),     QStringLiteral("staff-divide")};
    return nimet.contains(nimi);
}

} // namespace

void Ohitetut::lisää(Laji laji, int numero, const QString& arvo)
{
    m_tahdit[laji].lisää(numero);
    QStringList& arvot = m_arvot[laji];
    if (!arvo.isEmpty() && arvot.size() < 8 && !arvot.contains(arvo))
        arvot.append(arvo);
}

void Ohitetut::lisääMuu(const QString& nimi, int numero)
{
    lisää(muu, numero, Lainaus::lainattu(nimi));
}

void Ohitetut::suunnasta(const XmlElementti& suunta, int numero, bool siirtymämerkki)
{
    for (const XmlElementti* tyyppi : suunta.lapset) {
        if (tyyppi->nimi != u"direction-type")
            continue;
        for (const XmlElementti* merkki : tyyppi->lapset) {
            // The words of a navigation mark are named by its own remark.
            if (siirtymämerkki && merkki->nimi == u"words")
                continue;
            if (const auto laji = suuntalajit().constFind(merkki->nimi); laji != suuntalajit().cend())
                lisää(*laji, numero);
            else if (!onLuettuTaiUlkoasua(merkki->nimi))
                lisääMuu(merkki->nimi, numero);
        }
    }
}

void Ohitetut::nuotista(const XmlElementti& nuotti, int numero)
{
    for (const XmlElementti* merkinnät : nuotti.lapset) {
        if (merkinnät->nimi != u"notations")
            continue;
        for (const XmlElementti* merkki : merkinnät->lapset) {
            if (const auto laji = merkintälajit().constFind(merkki->nimi); laji != merkintälajit().cend())
                lisää(*laji, numero);
            else if (!onLuettuTaiUlkoasua(merkki->nimi))
                lisääMuu(merkki->nimi, numero);
        }
    }
}

void Ohitetut::viivasta(const XmlElementti& viiva, int numero)
{
    for (const XmlElementti* merkki : viiva.lapset) {
        if (merkki->nimi == u"fermata")
            lisää(fermaatti, numero);
        else if (merkki->nimi == u"wavy-line")
            lisää(artikulaatio, numero);
    }
}

void Ohitetut::mitasta(const XmlElementti& lapsi, int numero)
{
    // Layout, links and analysis lose nothing; backup only moves to another voice.
    static const QStringList ohitettavat{QStringLiteral("print"), QStringLiteral("bookmark"),
                                         QStringLiteral("link"), QStringLiteral("grouping"),
                                         QStringLiteral("listening"), QStringLiteral("backup"),
                                         QStringLiteral("forward")};
    if (!ohitettavat.contains(lapsi.nimi))
        lisääMuu(lapsi.nimi, numero);
}

void Ohitetut::kirjaa(QList<Epävarmuus>& huomautukset, const Tuonti::Tahtinumerointi& numerointi) const
{
    auto kirjaaLaji = [&](Laji laji, auto&& viesti) {
        if (!m_tahdit[laji].onTyhjä())
            m_tahdit[laji].kirjaa(huomautukset,
                                  viesti(m_tahdit[laji].luettelo(numerointi), m_arvot[laji].join(QStringLiteral(", "))));
    };
    kirjaaLaji(äänet, [](const QString& tahdit, const QString&) {
        return tuontiteksti("Tiedostossa oli useita ääniä. Vain ylin melodia tuotiin. Tahdit: %1.", tahdit);
    });
    kirjaaLaji(sointusävelet, [](const QString& tahdit, const QString&) {
        return tuontiteksti("Sointujen alempia säveliä jätettiin pois, koska sarvut ovat yksiäänisiä. Kustakin soinnusta jäi ylin sävel. Tahdit: %1.", tahdit);
    });
    kirjaaLaji(korunuotit, [](const QString& tahdit, const QString&) {
        return tuontiteksti("Korunuotteja, joita sarvut eivät esitä, ei tuotu. Tahdit: %1.", tahdit);
    });
    kirjaaLaji(vihjeet, [](const QString& tahdit, const QString&) {
        return tuontiteksti("Vihjenuotteja (toisen soittimen pieniä nuotteja) ei tuotu. Niiden kohdalle jätettiin tauot, joten muut sävelet pysyvät paikoillaan. Tahdit: %1.", tahdit);
    });
    kirjaaLaji(siirtymät, [](const QString& tahdit, const QString&) {
        return tuontiteksti("Tiedostossa oli D.C.-, D.S.-, Coda- tai Fine-merkintöjä, joita ei tuotu. Kappale soi ilman niitä. Tahdit: %1.", tahdit);
    });
    kirjaaLaji(lyhyet, [](const QString& tahdit, const QString&) {
        return tuontiteksti("Kahdeksasosaa lyhyemmät sävelet kirjoitettiin kahdeksasosina iskuille ja kahdeksasosille, jotta tahdit pysyvät mitassaan. Tahdit: %1.", tahdit);
    });
    kirjaaLaji(pisteet, [](const QString& tahdit, const QString&) {
        return tuontiteksti("Kaksi- tai useampipisteisiä säveliä ja taukoja ei ole sarvuissa. Ne kirjoitettiin sarvukestoilla, jotka täyttävät saman ajan, joten pitkä sävel voi soida useana sävelenä. Tahdit: %1.", tahdit);
    });
    kirjaaLaji(tiheät, [](const QString& tahdit, const QString&) { return Tuonti::tiheätViesti(tahdit); });
    kirjaaLaji(ryhmä, [](const QString& tahdit, const QString&) { return Tuonti::ryhmäviesti(tahdit); });
    kirjaaLaji(sidokset, [](const QString& tahdit, const QString&) {
        return tuontiteksti("Sidottuja säveliä, joita sarvut eivät esitä yhtenä sävelenä, tuotiin kahtena sävelenä, jotka soivat erikseen. Tahdit: %1.", tahdit);
    });
    kirjaaLaji(dynamiikka, [](const QString& tahdit, const QString&) {
        return tuontiteksti("Dynamiikkamerkintöjä (kuten p, f tai crescendo) ei tuotu, koska sarvuissa ei ole niitä. Tahdit: %1.", tahdit);
    });
    kirjaaLaji(fermaatti, [](const QString& tahdit, const QString&) {
        return tuontiteksti("Fermaatteja ei tuotu, joten kappale soi niiden kohdalla tahdissa. Tahdit: %1.", tahdit);
    });
    kirjaaLaji(teksti, [](const QString& tahdit, const QString&) {
        return tuontiteksti("Tekstimerkintöjä (kuten rit., dolce tai harjoitusmerkit) ei tuotu. Tahdit: %1.", tahdit);
    });
    kirjaaLaji(artikulaatio, [](const QString& tahdit, const QString&) {
        return tuontiteksti("Artikulaatio- ja koristemerkintöjä (kuten staccato, aksentti tai trilli) ei tuotu. Tahdit: %1.", tahdit);
    });
    kirjaaLaji(kaari, [](const QString& tahdit, const QString&) {
        return tuontiteksti("Kaaria ei tuotu, koska sarvuissa ei ole kaaria. Tahdit: %1.", tahdit);
    });
    kirjaaLaji(pedaali, [](const QString& tahdit, const QString&) {
        return tuontiteksti("Pedaalimerkintöjä ei tuotu. Tahdit: %1.", tahdit);
    });
    kirjaaLaji(numeroitu, [](const QString& tahdit, const QString&) {
        return tuontiteksti("Numeroitua bassoa, jota sarvut eivät esitä, ei tuotu. Tahdit: %1.", tahdit);
    });
    kirjaaLaji(juurettomat, [](const QString& tahdit, const QString&) {
        return tuontiteksti("Sointumerkkejä ilman pohjasäveltä ei tuotu. Tahdit: %1.", tahdit);
    });
    kirjaaLaji(sointulajit, [](const QString& tahdit, const QString& lajit) {
        return tuontiteksti("Sointujen lajeja (%2) puuttuu sointutaulukosta. Soinnut tuotiin nimillä, jotka niiden teksti antaa, tai duurisointuina. Tahdit: %1.", tahdit, lajit);
    });
    kirjaaLaji(sointuasteet, [](const QString& tahdit, const QString& soinnut) {
        return tuontiteksti("Sointuihin kuuluu lisättyjä tai muunneltuja säveliä, joita soinnun nimi ei kerro (%2). Säestys soittaa soinnut ilman niitä. Tahdit: %1.", tahdit, soinnut);
    });
    kirjaaLaji(kestot, [](const QString& tahdit, const QString& kestot) {
        return tuontiteksti("Kestoja, joita sarvut eivät esitä (%2), merkittiin kahdeksasosina. Tahdit: %1.", tahdit, kestot);
    });
    kirjaaLaji(oktaavit, [](const QString& tahdit, const QString& oktaavit) {
        return tuontiteksti("Säveliä sarvujen alan ulkopuolelta (oktaavit %2) siirrettiin lähimpään tuettuun oktaaviin. Tahdit: %1.", tahdit, oktaavit);
    });
    kirjaaLaji(tuntemattomat, [](const QString& tahdit, const QString& sävelet) {
        return tuontiteksti("Tuntemattomia säveliä (%2) ohitettiin. Tahdit: %1.", tahdit, sävelet);
    });
    kirjaaLaji(kaksoismerkit, [](const QString& tahdit, const QString&) {
        return tuontiteksti("Kaksoisetumerkit merkittiin yksinkertaisina. Tahdit: %1.", tahdit);
    });
    kirjaaLaji(muu, [](const QString& tahdit, const QString& nimet) {
        return tuontiteksti("Muita merkintöjä (%2), joita sarvut eivät esitä, ei tuotu. Tahdit: %1.", tahdit, nimet);
    });
}

bool onSiirtymäviiva(const XmlElementti& viiva)
{
    return viiva.lapsi(u"segno") || viiva.lapsi(u"coda");
}

} // namespace MusicXmlTiedosto
