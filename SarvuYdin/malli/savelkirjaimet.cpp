/*
 * Gives the names of notes, chords and keys in Finnish or English letters. Chord and key names are
 * first formed with H, and each näyttönimi passes its text through näytä, which changes the letter
 * for English. Single letters go through kirjain, and spoken names are put together separately in
 * puhuttuNimi.
 */
#include "SarvuYdin/malli/savelkirjaimet.h"

#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/malli/savellajinimi.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/malli/sovelluskieli.h"

Sävelkirjaimet sävelkirjaimetLokalisaatiolle(const std::optional<QString>& lokalisaatio)
{
    // The comparison is case-sensitive: "en" and "en_GB" give English, while "EN" and a missing
    // localisation give Finnish.
    return lokalisaatio && lokalisaatio->startsWith(QLatin1String("en")) ? Sävelkirjaimet::englanti
                                                                         : Sävelkirjaimet::suomi;
}

Sävelkirjaimet sovelluksenSävelkirjaimet()
{
    return sävelkirjaimetLokalisaatiolle(käyttöliittymänKieli());
}

QChar kirjain(Sävelkirjaimet kirjaimet, Sävelnimi sävelnimi)
{
    if (sävelnimi == Sävelnimi::h && kirjaimet == Sävelkirjaimet::englanti)
        return u'b';
    return raakaArvo(sävelnimi).front();
}

QString nimi(Sävelkirjaimet kirjaimet, Sävelnimi sävelnimi)
{
    return QString(kirjain(kirjaimet, sävelnimi).toUpper());
}

QString puhuttuNimi(Sävelkirjaimet kirjaimet, Sävelnimi sävelnimi, std::optional<Etumerkki> etumerkki)
{
    if (kirjaimet == Sävelkirjaimet::englanti) {
        const QString kirjainnimi = nimi(kirjaimet, sävelnimi);
        if (!etumerkki)
            return kirjainnimi;
        return kirjainnimi + (*etumerkki == Etumerkki::ylennys ? QStringLiteral(" sharp") : QStringLiteral(" flat"));
    }
    const QString kirjainnimi = raakaArvo(sävelnimi);
    if (!etumerkki)
        return kirjainnimi;
    // A sharp is regular for every letter, as in cis and fis; only the flats below have
    // exceptions.
    if (*etumerkki == Etumerkki::ylennys)
        return kirjainnimi + QStringLiteral("is");
    // A flat vowel takes "s" alone (es, as), and h flat is b.
    switch (sävelnimi) {
    case Sävelnimi::e: return QStringLiteral("es");
    case Sävelnimi::a: return QStringLiteral("as");
    case Sävelnimi::h: return QStringLiteral("b");
    // The regular flats: d gives des and g gives ges.
    default: return kirjainnimi + QStringLiteral("es");
    }
}

QString näytä(Sävelkirjaimet kirjaimet, const QString& teksti)
{
    // Without an H there is nothing to change, so the text is returned without being split into
    // characters.
    if (kirjaimet == Sävelkirjaimet::suomi || !teksti.contains(u'H'))
        return teksti;
    // Whole characters: an H with a combining mark is not an H.
    QString tulos;
    QString edellinen;
    for (const QString& merkki : Unicode::merkit(teksti)) {
        // The previous character is null only before the first one. In "G/H" the H follows "/" and
        // becomes B, while an H after any other character stays.
        const bool alussa = edellinen.isNull() || edellinen == u"/";
        tulos += merkki == u"H" && alussa ? QStringLiteral("B") : merkki;
        edellinen = merkki;
    }
    return tulos;
}

QString näyttönimi(const Sointu& sointu, Sävelkirjaimet kirjaimet)
{
    return näytä(kirjaimet, sointu.nimi);
}

QString näyttönimi(const Poikkeussävel& sävel, Sävelkirjaimet kirjaimet)
{
    return näytä(kirjaimet, nimi(sävel));
}

QString näyttönimi(const Sävellaji& sävellaji, Sävelkirjaimet kirjaimet)
{
    return näytä(kirjaimet, nimi(sävellaji));
}
