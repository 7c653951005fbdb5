/*
 * Reads chord symbols into Sointu values and writes their names. There are two levels of
 * strictness: a pattern that judges the whole text, and a parser that needs only a chord letter
 * and keeps whatever follows. The parser strips the root, its accidental and a slash bass in turn,
 * and takes the quality from what is left. Names are composed by sointunimi() from these parts,
 * not copied from the input, so different spellings of one chord can end up with the same name.
 */
#include "SarvuYdin/malli/sointumerkki.h"

#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/malli/korkeus.h"

#include <QRegularExpression>

namespace {

std::optional<Sävelnimi> sointukirjaimesta(const QString& merkki)
{
    if (merkki.size() != 1)
        return std::nullopt;
    switch (merkki.front().toUpper().unicode()) {
    case u'A': return Sävelnimi::a;
    // B and H both give h; the flat of "Bb" is read separately as an accidental.
    case u'B': return Sävelnimi::h;
    case u'C': return Sävelnimi::c;
    case u'D': return Sävelnimi::d;
    case u'E': return Sävelnimi::e;
    case u'F': return Sävelnimi::f;
    case u'G': return Sävelnimi::g;
    case u'H': return Sävelnimi::h;
    default: return std::nullopt;
    }
}

std::optional<Etumerkki> etumerkistä(const QString& merkki)
{
    if (merkki == u"#" || merkki == u"♯")
        return Etumerkki::ylennys;
    // Only a lower-case b is a flat, as the upper-case letter names a note.
    if (merkki == u"b" || merkki == u"♭")
        return Etumerkki::alennus;
    return std::nullopt;
}

QString etumerkinMerkki(std::optional<Etumerkki> etumerkki)
{
    if (!etumerkki)
        return {};
    return *etumerkki == Etumerkki::ylennys ? QStringLiteral("#") : QStringLiteral("b");
}

// The bass of a slash chord: exactly one chord letter and at most one accidental.
std::optional<Poikkeussävel> bassoTekstistä(const QString& teksti)
{
    const QStringList merkit = Unicode::merkit(teksti);
    // Being this strict is what lets the parser tell a bass from a slash inside a suffix: the "9"
    // of "6/9" fails here.
    if (merkit.isEmpty() || merkit.size() > 2)
        return std::nullopt;
    const std::optional<Sävelnimi> kirjain = sointukirjaimesta(merkit[0]);
    if (!kirjain)
        return std::nullopt;
    if (merkit.size() == 1)
        return Poikkeussävel{*kirjain, std::nullopt};
    const std::optional<Etumerkki> etumerkki = etumerkistä(merkit[1]);
    if (!etumerkki)
        return std::nullopt;
    return Poikkeussävel{*kirjain, etumerkki};
}

} // namespace

bool onSointumerkki(const QString& teksti)
{
    // Built once, on first use. The anchoring makes the pattern cover the whole text, so "C7x"
    // does not pass on the strength of its "C7".
    static const QRegularExpression kuvio = [] {
        QRegularExpression k(QRegularExpression::anchoredPattern(QStringLiteral(
            "[A-H](#|b|♯|♭)?(m|mi|min|maj|M|dim|aug|\\+|°|ø)?(maj)?(2|4|5|6|7|9|11|13|6\\/9)?"
            "((sus[24]?)|(add[29]|add11|add13)|([b#♭♯](5|9|11|13)))*(\\/[A-H](#|b|♯|♭)?)?")));
        k.optimize();
        return k;
    }();
    return kuvio.match(teksti).hasMatch();
}

std::optional<Sointulaatu> laatuLiitteestä(const QString& liite)
{
    // Lower-casing lets "MAJ" count as major, but it also turns "M7" into "m7", which is why the
    // original text is looked at again below. "MIN7" therefore names no quality.
    const QString pienin = liite.toLower();
    std::optional<Sointulaatu> laatu;
    if (pienin.isEmpty() || pienin == u"maj")
        laatu = Sointulaatu::duuri;
    else if (pienin == u"m" || pienin == u"mi" || pienin == u"min")
        laatu = Sointulaatu::molli;
    else if (pienin == u"7")
        laatu = Sointulaatu::seiska;
    else if (pienin == u"m7" || pienin == u"mi7" || pienin == u"min7")
        laatu = Sointulaatu::molliSeiska;
    // Chord charts write major with an upper-case M (CM, CM7); only a
    // lower-case m means minor.
    if (liite.startsWith(u'M') && (laatu == Sointulaatu::molli || laatu == Sointulaatu::molliSeiska))
        return liite == u"M" ? std::optional(Sointulaatu::duuri) : std::nullopt;
    return laatu;
}

std::optional<Sointu> sointuMerkistä(const QString& merkki)
{
    const QString teksti = Unicode::trimmattu(merkki);
    if (teksti.isEmpty())
        return std::nullopt;
    const QString ensimmäinen = Unicode::alku(teksti, 1);
    const std::optional<Sävelnimi> pohja = sointukirjaimesta(ensimmäinen);
    if (!pohja)
        return std::nullopt;

    QString loput = teksti.mid(ensimmäinen.size());
    const QString toinen = Unicode::alku(loput, 1);
    // An accidental right after the root belongs to the root: "Cb5" is C flat with the suffix "5",
    // not C with a lowered fifth.
    const std::optional<Etumerkki> etumerkki = etumerkistä(toinen);
    if (etumerkki)
        loput = loput.mid(toinen.size());

    QString liite = loput;
    std::optional<Poikkeussävel> basso;
    // The last slash starts a bass only if a note follows it. "C6/9" has none and keeps "6/9" as
    // its suffix, while "C6/9/E" gives the suffix "6/9" and the bass e. Text after a slash that is
    // no note stays in the suffix.
    const qsizetype viiva = loput.lastIndexOf(u'/');
    if (viiva >= 0) {
        basso = bassoTekstistä(loput.mid(viiva + 1));
        if (basso)
            liite = loput.left(viiva);
    }

    Sointu sointu;
    sointu.pohjasävel = *pohja;
    sointu.pohjanEtumerkki = etumerkki;
    sointu.basso = basso;
    if (const std::optional<Sointulaatu> laatu = laatuLiitteestä(liite)) {
        sointu.laatu = *laatu;
        // A known quality is written with its standard suffix, so "Amin7" is named Am7 and "Cmaj"
        // is named C. An unknown suffix stays as written. The :: is needed because the local
        // variable hides the function.
        liite = ::liite(*laatu);
    } else {
        sointu.laatu = Sointulaatu::muu;
    }
    sointu.nimi = sointunimi(*pohja, etumerkki, liite, basso);
    return sointu;
}

Sointu sointuOsista(Sävelnimi pohjasävel, std::optional<Etumerkki> etumerkki, const QString& liite,
                    std::optional<Poikkeussävel> basso)
{
    Sointu sointu;
    sointu.pohjasävel = pohjasävel;
    sointu.pohjanEtumerkki = etumerkki;
    // Unlike in sointuMerkistä(), the suffix is not replaced by the standard one.
    sointu.laatu = laatuLiitteestä(liite).value_or(Sointulaatu::muu);
    sointu.nimi = sointunimi(pohjasävel, etumerkki, liite, basso);
    // Moved only after the name has been built from it.
    sointu.basso = std::move(basso);
    return sointu;
}

namespace {

const QString eiSoinnunNimi = QStringLiteral("N.C.");

} // namespace

Sointu eiSointua()
{
    Sointu sointu;
    sointu.laatu = Sointulaatu::muu;
    sointu.nimi = eiSoinnunNimi;
    return sointu;
}

bool onEiSointu(const Sointu& sointu)
{
    // Both parts are compared because `muu` is shared with chords of an unknown suffix.
    // sointuMerkistä() cannot produce this name, since N is no chord letter.
    return sointu.laatu == Sointulaatu::muu && sointu.nimi == eiSoinnunNimi;
}

QString sointukirjain(Sävelnimi sävelnimi, std::optional<Etumerkki> etumerkki)
{
    // Covers a sharp as well as a flat, giving "B#" and "Bb", which both read back as h with the
    // same accidental.
    if (sävelnimi == Sävelnimi::h && etumerkki)
        return QStringLiteral("B");
    return raakaArvo(sävelnimi).toUpper();
}

QString sointunimi(Sävelnimi sävelnimi, std::optional<Etumerkki> etumerkki, const QString& liite,
                   const std::optional<Poikkeussävel>& basso)
{
    QString nimi = sointukirjain(sävelnimi, etumerkki) + etumerkinMerkki(etumerkki) + liite;
    if (basso)
        nimi += u'/' + ::nimi(*basso);
    return nimi;
}

QString nimi(const Poikkeussävel& sävel)
{
    return sointukirjain(sävel.sävelnimi, sävel.etumerkki) + etumerkinMerkki(sävel.etumerkki);
}

QString liite(Sointulaatu laatu)
{
    switch (laatu) {
    case Sointulaatu::molli: return QStringLiteral("m");
    case Sointulaatu::seiska: return QStringLiteral("7");
    case Sointulaatu::molliSeiska: return QStringLiteral("m7");
    // Major and `muu` share the empty suffix, so the suffix of a `muu` chord can be found only in
    // its name.
    case Sointulaatu::duuri:
    case Sointulaatu::muu: return {};
    }
    return {};
}

int pohjanSävelluokka(const Sointu& sointu)
{
    return sävelluokka(Poikkeussävel{sointu.pohjasävel, sointu.pohjanEtumerkki});
}

int sävelluokka(const Poikkeussävel& sävel)
{
    // The remainder must wrap upwards to stay within 0 to 11: c flat is 0 − 1 = −1 and becomes 11,
    // where the plain % operator would leave −1.
    return jakojäännös(puolisävelaskeleet(sävel.sävelnimi) + siirtymä(sävel.etumerkki), 12);
}
