/*
 * Builds a song from pasted text with chords. tuo() prepares the text, reads the directives,
 * splits the lines into blocks at empty lines, may take the first block as title and author, and
 * turns the rest into bars or extra verses. rivilaji() sorts each line, and lisääLohko() sends it
 * on by its kind. Chords and lyrics meet by column, counted in whole characters on both sides.
 * Bars are added at the end of the one Kappale that is passed along, and a line's last bar carries
 * its line break.
 */
#include "SarvuTuonti/tuonti/sointulappu.h"

#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuTuonti/tuonti/tuontiteksti.h"
#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/malli/sointukulku.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "SarvuYdin/muokkaus/kappalelaji.h"
#include "SarvuYdin/muokkaus/sanat.h"
#include "SarvuYdin/muokkaus/tahdinsoinnut.h"
#include "SarvuYdin/muokkaus/tahdintaytto.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>

namespace Sointulappu {

namespace {

// "{title: Kesä }" gives the key "title" and the value "Kesä". The value is matched lazily, so
// that spaces before the closing brace stay out of it. A directive without a colon does not match.
const QRegularExpression& direktiivi()
{
    static const QRegularExpression lauseke(
        QRegularExpression::anchoredPattern(QStringLiteral(R"(\{\s*([A-Za-z_]+)\s*:\s*(.*?)\s*\})")),
        QRegularExpression::UseUnicodePropertiesOption);
    return lauseke;
}

// Section labels such as "[Chorus]", "Kertosäe 2:", "(Intro)", "V1", "Chorus x2".
const QRegularExpression& osaotsikko()
{
    // The pattern has to take the whole line: "Chorus 2:" is a label, but "Chorus of angels" is
    // not.
    static const QRegularExpression lauseke(
        QRegularExpression::anchoredPattern(QStringLiteral(
            R"([\[(]?\s*(säkeistö|säkeist|kertosäe|kerto|kertosäkeistö|ks|intro|alku|outro|loppu|silta|välisoitto|välike|verse|chorus|bridge|pre-?chorus|refrain|solo|coda|v|c)\s*\d*\s*[\])]?\s*:?\s*(x\s*\d+)?)")),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return lauseke;
}

// Repeat counts and the no-chord mark, which a chord line may hold besides its chords.
const QRegularExpression& toistoTaiEiSointua()
{
    static const QRegularExpression lauseke(
        QRegularExpression::anchoredPattern(QStringLiteral(R"(x\d+|\d+x|N\.?C\.?)")),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return lauseke;
}

// Not anchored, since it has to find each bracket within a line. An empty pair does not match.
const QRegularExpression& hakasulut()
{
    static const QRegularExpression lauseke(QStringLiteral(R"(\[([^\]]+)\])"));
    return lauseke;
}

// Looks at the first code point, as one character may consist of several. An empty string is not
// space.
bool onTyhje(const QString& merkki)
{
    const QList<char32_t> skalaarit = Unicode::skalaarit(merkki);
    return !skalaarit.isEmpty() && Unicode::onTyhjeMerkki(skalaarit.first());
}

// Trimming of a line: spaces (any space separator) and tabs, never line breaks.
QString trimmattu(const QString& rivi)
{
    const QList<char32_t> skalaarit = Unicode::skalaarit(rivi);
    auto väli = [](char32_t c) { return c == U'\t' || Unicode::onValilyontiRivilla(c); };
    qsizetype alku = 0, loppu = skalaarit.size();
    while (alku < loppu && väli(skalaarit[alku]))
        ++alku;
    while (loppu > alku && väli(skalaarit[loppu - 1]))
        --loppu;
    return Unicode::skalaareista(skalaarit.mid(alku, loppu - alku));
}

// "(Am)," becomes "Am", and a piece of nothing but such marks becomes empty. Marks between other
// characters stay.
QString ilmanReunamerkkejä(const QString& pala)
{
    static const QString reunat = QStringLiteral("()[],.");
    qsizetype alku = 0, loppu = pala.size();
    while (alku < loppu && reunat.contains(pala[alku]))
        ++alku;
    while (loppu > alku && reunat.contains(pala[loppu - 1]))
        --loppu;
    return pala.mid(alku, loppu - alku);
}

// A token that names a chord: a proper symbol the reader reads.
std::optional<Sointu> sointumerkki(const QString& merkki)
{
    if (!onSointumerkki(merkki))
        return std::nullopt;
    return sointuMerkistä(merkki);
}

// The kinds of line by which tuo() and otsikkolohko() tell that a block has chords.
bool onSointurivi(Rivilaji laji)
{
    return laji == Rivilaji::soinnut || laji == Rivilaji::sointukulku || laji == Rivilaji::chordPro;
}

// Marks whichever bar is last, so the line's own bars have to be added before the call.
void lopetaRivi(Kappale& kappale)
{
    if (!kappale.tahdit.isEmpty())
        kappale.tahdit.last().rivinvaihto = true;
}

// Gives an index and not a reference, since a later append may move the bars in memory.
int uusiTahti(Kappale& kappale)
{
    kappale.tahdit.append(tyhjäTahti(kappale, 1));
    return int(kappale.tahdit.size()) - 1;
}

void sijoitaAlkuun(Kappale& kappale, const Sointu& sointu, int tahti, double isku = 0)
{
    sijoitaSointu(kappale, sointu, tahti, Sointusijoitus{isku, std::nullopt, std::nullopt});
}

// One bar per chord of a chord line that stands without lyrics.
void lisääSointurivi(const QString& rivi, Kappale& kappale)
{
    const QStringList rivinMerkit = merkit(rivi);
    for (const QString& merkki : rivinMerkit) {
        if (const std::optional<Sointu> sointu = sointuMerkistä(merkki))
            sijoitaAlkuun(kappale, *sointu, uusiTahti(kappale));
    }
    if (!rivinMerkit.isEmpty())
        lopetaRivi(kappale);
}

// A bar that the parser returns without chords is still added, so the progression keeps its
// length.
void lisääSointukulku(const QString& rivi, Kappale& kappale)
{
    const QList<QList<Tahdinsointu>> tahdit = Sointukulku::jäsennä(rivi, kappale.tahtilaji);
    for (const QList<Tahdinsointu>& soinnut : tahdit) {
        const int tahti = uusiTahti(kappale);
        for (const Tahdinsointu& s : soinnut)
            sijoitaAlkuun(kappale, s.sointu, tahti, s.isku);
    }
    if (!tahdit.isEmpty())
        lopetaRivi(kappale);
}

void lisääLohko(const QStringList& rivit, Kappale& kappale)
{
    for (qsizetype i = 0; i < rivit.size(); ++i) {
        const QString& rivi = rivit[i];
        switch (rivilaji(rivi)) {
        case Rivilaji::ohita:
            break;
        case Rivilaji::sanat:
            lisääRivi(rivi, {}, kappale);
            break;
        case Rivilaji::chordPro: {
            const ChordProRivi r = chordProRivi(rivi);
            lisääRivi(r.sanat, r.soinnut, kappale);
            break;
        }
        case Rivilaji::soinnut:
            // Chords are laid over lyrics only when the lyrics come right below; both lines are
            // then used up, hence the extra step of i. Of two chord lines in a row, the first gets
            // bars of its own and the second may still join the lyrics under it.
            if (i + 1 < rivit.size() && rivilaji(rivit[i + 1]) == Rivilaji::sanat) {
                lisääRivi(rivit[i + 1], soinnutSarakkeittain(rivi), kappale);
                ++i;
            } else {
                lisääSointurivi(rivi, kappale);
            }
            break;
        case Rivilaji::sointukulku:
            // A line with bar marks has its own division into bars and is not laid over the lyrics
            // below.
            lisääSointukulku(rivi, kappale);
            break;
        }
    }
}

// Tabs have to go before columns are counted, since one would count as a single character. Each
// becomes four spaces wherever it stands, with no regard to tab stops.
QString valmisteltu(const QString& teksti)
{
    QString tulos = Unicode::koottu(teksti);
    tulos.replace(u'\t', QStringLiteral("    "));
    return tulos;
}

[[noreturn]] void eiSisältöä()
{
    throw Syötevirhe(tuontiteksti("Tekstistä ei löytynyt sanoja eikä sointuja."),
                     tuontiteksti("Liitä sointulappu, jossa soinnut ovat sanojen yläpuolella."));
}

} // namespace

// The order of the tests matters. Chords come before section labels because the label pattern also
// takes a lone "C", and labels come before the test for bracketed chords.
Rivilaji rivilaji(const QString& rivi)
{
    const QString t = trimmattu(rivi);
    if (t.isEmpty())
        return Rivilaji::ohita;
    // lueDirektiivit() reads such lines separately, so they give no bars here.
    if (t.startsWith(u'{') && t.endsWith(u'}'))
        return Rivilaji::ohita;
    if (t.startsWith(u'#'))
        return Rivilaji::ohita;
    const QStringList rivinMerkit = merkit(t);
    // all_of() is true for an empty list, so a line with only bar marks and repeat counts has to
    // be kept out by the first test. One word that is no chord is enough to make the line
    // something else.
    if (!rivinMerkit.isEmpty() && std::all_of(rivinMerkit.cbegin(), rivinMerkit.cend(), onSointumerkki))
        return t.contains(u'|') ? Rivilaji::sointukulku : Rivilaji::soinnut;
    if (osaotsikko().match(t).hasMatch())
        return Rivilaji::ohita;
    // Reached when something else stands beside the brackets: "[Am] [G]" lost its brackets in
    // merkit() and was taken as a chord line above.
    if (!hakasulkusoinnut(t).isEmpty())
        return Rivilaji::chordPro;
    return Rivilaji::sanat;
}

// Bar marks part chords even without spaces, so "C|G" gives C and G. The signs and repeat counts
// dropped here may stand on a chord line, and keeping them would make rivilaji() take it for
// lyrics.
QStringList merkit(const QString& rivi)
{
    QString teksti = rivi;
    teksti.replace(u'|', u' ');
    QStringList tulos;
    for (const QString& pala : Unicode::sanat(teksti)) {
        const QString merkki = ilmanReunamerkkejä(pala);
        if (merkki.isEmpty() || merkki == u"-" || merkki == u"%" || merkki == u"/")
            continue;
        // "N.C." arrives as "N.C", its last point already stripped, and the pattern takes that
        // too.
        if (toistoTaiEiSointua().match(merkki).hasMatch())
            continue;
        tulos.append(merkki);
    }
    return tulos;
}

QStringList hakasulkusoinnut(const QString& rivi)
{
    QStringList tulos;
    QRegularExpressionMatchIterator osumat = hakasulut().globalMatch(rivi);
    while (osumat.hasNext()) {
        const QString sisältö = osumat.next().captured(1);
        if (onSointumerkki(sisältö))
            tulos.append(sisältö);
    }
    return tulos;
}

QList<Sarakesointu> soinnutSarakkeittain(const QString& rivi)
{
    QList<Sarakesointu> tulos;
    // The added space ends a chord at the very end of the line, so nothing is left over after the
    // loop. Columns count characters in the same way as lisääRivi() does.
    const QStringList merkit = Unicode::merkit(rivi + u' ');
    QString merkki;
    int alku = 0;
    for (int sarake = 0; sarake < merkit.size(); ++sarake) {
        const QString& m = merkit[sarake];
        if (!onTyhje(m) && m != u"|") {
            // The column is that of the token's first character, before its edges are stripped: "
            // (Am)" stands at column 2.
            if (merkki.isEmpty())
                alku = sarake;
            merkki += m;
            continue;
        }
        if (merkki.isEmpty())
            continue;
        if (const std::optional<Sointu> sointu = sointumerkki(ilmanReunamerkkejä(merkki)))
            tulos.append({alku, *sointu});
        merkki.clear();
    }
    return tulos;
}

ChordProRivi chordProRivi(const QString& rivi)
{
    ChordProRivi tulos;
    // Each chord's place in the lyric text in UTF-16 units; they become
    // character columns in one walk at the end, so a line of thousands of
    // chords costs no more than its length.
    QList<std::pair<qsizetype, Sointu>> paikat;
    qsizetype kohta = 0;
    QRegularExpressionMatchIterator osumat = hakasulut().globalMatch(rivi);
    while (osumat.hasNext()) {
        const QRegularExpressionMatch osuma = osumat.next();
        // "[Am]Kesä [G]yö" gives the lyrics "Kesä yö", with Am at 0 and G at 5. A bracket leaves
        // the lyrics whether or not it names a chord.
        tulos.sanat += rivi.mid(kohta, osuma.capturedStart() - kohta);
        if (const std::optional<Sointu> sointu = sointumerkki(osuma.captured(1)))
            paikat.append({tulos.sanat.size(), *sointu});
        kohta = osuma.capturedEnd();
    }
    tulos.sanat += rivi.mid(kohta);

    // A chord's column is the character count of the text before it: the
    // boundaries inside that text, plus one for its last character, which
    // may be cut short there. Boundaries before the cut do not depend on
    // what follows it.
    QTextBoundaryFinder etsin(QTextBoundaryFinder::Grapheme, tulos.sanat);
    qsizetype raja = etsin.toNextBoundary();
    int rajoja = 0;
    for (const auto& [paikka, sointu] : paikat) {
        // For G at 5 in "Kesä yö" the boundaries 1 to 4 lie before it, so rajoja is 4 and the
        // column 5. The places never decrease, so the walk never has to turn back.
        while (raja >= 0 && raja < paikka) {
            ++rajoja;
            raja = etsin.toNextBoundary();
        }
        tulos.soinnut.append({rajoja + (paikka > 0 ? 1 : 0), sointu});
    }
    return tulos;
}

// Cuts the lyrics at the chords, so that each chord starts a bar with the words that follow it.
// The chords have to come in column order, as both functions that collect them give them.
void lisääRivi(const QString& sanat, const QList<Sarakesointu>& soinnut, Kappale& kappale)
{
    const QStringList merkit = Unicode::merkit(sanat);
    const int n = int(merkit.size());
    // The step of the word loop below; with 0 that loop would never end.
    const int iskuja = std::max(1, kappale.tahtilaji.iskuja());

    // A chord over the second or third letter of a word belongs to the word's
    // start; further in, it splits the word.
    QList<int> alut;
    for (const Sarakesointu& s : soinnut) {
        // A chord past the end of the lyrics moves to their end, where it gets an empty piece and
        // so a bar without words.
        int alku = std::min(s.sarake, n);
        if (s.sarake < n && alku >= 1 && !onTyhje(merkit[alku]) && !onTyhje(merkit[alku - 1])) {
            // Back at most three characters: a word that began further back
            // keeps the chord where it stands, however long the word is.
            int sananAlku = alku;
            while (sananAlku > 0 && alku - sananAlku < 3 && !onTyhje(merkit[sananAlku - 1]))
                --sananAlku;
            // In "kesällä" a chord at column 2 moves to the start of the word. One at column 3
            // stays and splits it into "kes-" and "ällä".
            if (alku - sananAlku < 3)
                alku = sananAlku;
        }
        alut.append(alku);
    }

    struct Pala {
        QString teksti;
        std::optional<Sointu> sointu;
    };
    auto väli = [&](int alku, int loppu) {
        QString teksti;
        for (int i = alku; i < loppu; ++i)
            teksti += merkit[i];
        return teksti;
    };
    QList<Pala> palat;
    const int ensimmäinen = alut.isEmpty() ? n : alut.first();
    // Words before the first chord get bars without a chord.
    if (ensimmäinen > 0)
        palat.append({väli(0, ensimmäinen), std::nullopt});
    for (qsizetype k = 0; k < soinnut.size(); ++k) {
        // Two chords can end up at the same word start. The earlier one then gets an empty piece,
        // and the later one gets the word.
        const int loppu = k + 1 < alut.size() ? alut[k + 1] : n;
        palat.append({loppu > alut[k] ? väli(alut[k], loppu) : QString(), soinnut[k].sointu});
    }

    // A word split by a chord goes on into the next bar.
    for (qsizetype k = 0; k + 1 < palat.size(); ++k) {
        const QString& tämä = palat[k].teksti;
        const QString& seuraava = palat[k + 1].teksti;
        if (!tämä.isEmpty() && !seuraava.isEmpty() && !onTyhje(Unicode::merkit(tämä).last())
            && !onTyhje(Unicode::merkit(seuraava).first()))
            palat[k].teksti += u'-';
    }

    for (const Pala& pala : palat) {
        const QStringList sanat = Unicode::sanat(pala.teksti);
        // Spaces alone give a bar only when they carry a chord, so an indent before the first
        // chord adds none.
        if (sanat.isEmpty()) {
            if (pala.sointu)
                sijoitaAlkuun(kappale, *pala.sointu, uusiTahti(kappale));
            continue;
        }
        // With 4 beats to a bar, 9 words fill three bars with 4, 4 and 1 words, and the chord goes
        // to the first of them.
        for (qsizetype i = 0; i < sanat.size(); i += iskuja) {
            const int tahti = uusiTahti(kappale);
            asetaSanat(kappale, sanat.mid(i, iskuja).join(u' '), tahti, false);
            if (i == 0 && pala.sointu)
                sijoitaAlkuun(kappale, *pala.sointu, tahti);
        }
    }
    lopetaRivi(kappale);
}

// A later title replaces an earlier one, but for the author the first value found stands,
// whichever of its keys gave it.
void lueDirektiivit(const QStringList& rivit, Kappale& kappale)
{
    for (const QString& rivi : rivit) {
        const QRegularExpressionMatch osuma = direktiivi().match(trimmattu(rivi));
        if (!osuma.hasMatch())
            continue;
        const QString avain = osuma.captured(1).toLower();
        const QString arvo = osuma.captured(2);
        if (avain == u"title" || avain == u"t")
            kappale.nimi = arvo;
        else if ((avain == u"artist" || avain == u"composer" || avain == u"lyricist" || avain == u"subtitle"
                  || avain == u"st")
                 && !kappale.tekijä)
            kappale.tekijä = arvo;
    }
}

QList<QStringList> lohkot(const QStringList& rivit)
{
    QList<QStringList> tulos;
    QStringList lohko;
    for (const QString& rivi : rivit) {
        // A line of spaces parts blocks too. Several such lines in a row part them once, so a
        // block is never empty.
        if (trimmattu(rivi).isEmpty()) {
            if (!lohko.isEmpty())
                tulos.append(std::exchange(lohko, QStringList()));
        } else {
            lohko.append(rivi);
        }
    }
    if (!lohko.isEmpty())
        tulos.append(lohko);
    return tulos;
}

// Takes the first block as a heading when, apart from skipped lines, it has one or two lines of
// lyrics of at most 60 characters. Any other kind of line in it rejects the whole block.
std::optional<QStringList> otsikkolohko(const QList<QStringList>& lohkot)
{
    if (lohkot.size() < 2)
        return std::nullopt;
    QStringList otsikko;
    for (const QString& rivi : lohkot.first()) {
        const Rivilaji laji = rivilaji(rivi);
        if (laji == Rivilaji::ohita)
            continue;
        if (laji != Rivilaji::sanat || Unicode::merkkeja(rivi) > 60)
            return std::nullopt;
        otsikko.append(rivi);
    }
    if (otsikko.isEmpty() || otsikko.size() > 2)
        return std::nullopt;
    // Without chords further down, a short first block may as well be a verse, so it stays in the
    // lyrics.
    const bool sointujaMyöhemmin = std::any_of(lohkot.cbegin() + 1, lohkot.cend(), [](const QStringList& lohko) {
        return std::any_of(lohko.cbegin(), lohko.cend(), [](const QString& r) { return onSointurivi(rivilaji(r)); });
    });
    if (!sointujaMyöhemmin)
        return std::nullopt;
    return otsikko;
}

Syötevirhe liianPitkä()
{
    return Syötevirhe(tuontiteksti("Teksti on liian pitkä sointulapuksi."),
                      tuontiteksti("Sointulappu voi olla enintään %1 merkkiä.", QLocale().toString(enintäänMerkkejä)));
}

Kappale tuo(const QString& teksti, const QString& nimi, const Tahtilaji& tahtilaji)
{
    // Checked before any other work on the text, and counted in UTF-16 units.
    if (teksti.size() > enintäänMerkkejä)
        throw liianPitkä();
    QStringList rivit = sanarivit(valmisteltu(teksti));
    // One character replaces one, so the columns stay as they were.
    for (QString& rivi : rivit)
        rivi.replace(QChar(0x00A0), u' ');

    Kappale kappale = uusiSointulehti(QString(), tahtilaji);
    // The bars to come are added at the end, so any that the new sheet brings have to go first.
    kappale.tahdit.clear();
    lueDirektiivit(rivit, kappale);

    QList<QStringList> kaikkiLohkot = lohkot(rivit);
    const bool jotainLuettavaa = std::any_of(kaikkiLohkot.cbegin(), kaikkiLohkot.cend(), [](const QStringList& l) {
        return std::any_of(l.cbegin(), l.cend(), [](const QString& r) { return rivilaji(r) != Rivilaji::ohita; });
    });
    if (!jotainLuettavaa)
        eiSisältöä();

    qsizetype ensimmäinen = 0;
    // A title from a directive wins, and the first block is then read as content.
    if (kappale.nimi.isEmpty()) {
        if (const std::optional<QStringList> otsikko = otsikkolohko(kaikkiLohkot)) {
            kappale.nimi = trimmattu(otsikko->first());
            if (otsikko->size() > 1)
                kappale.tekijä = trimmattu(otsikko->at(1));
            ensimmäinen = 1;
        }
    }
    if (kappale.nimi.isEmpty())
        kappale.nimi = nimi;

    bool sointujaNähty = false;
    for (qsizetype i = ensimmäinen; i < kaikkiLohkot.size(); ++i) {
        const QStringList& lohko = kaikkiLohkot[i];
        const bool sointuja = std::any_of(lohko.cbegin(), lohko.cend(),
                                          [](const QString& r) { return onSointurivi(rivilaji(r)); });
        if (sointuja) {
            sointujaNähty = true;
        } else if (sointujaNähty) {
            QStringList säkeistö;
            for (const QString& rivi : lohko) {
                if (rivilaji(rivi) == Rivilaji::sanat)
                    säkeistö.append(trimmattu(rivi));
            }
            if (!säkeistö.isEmpty())
                kappale.lisäsäkeistöt.append(säkeistö.join(u'\n'));
            continue;
        }
        lisääLohko(lohko, kappale);
    }

    // The check above looked only at the kinds of line; this one asks whether a bar came of them.
    if (kappale.tahdit.isEmpty())
        eiSisältöä();
    Tuonti::tarkistaTulos(kappale);
    kappale.epävarmuudet = {Epävarmuus{
        std::nullopt,
        tuontiteksti("Tahdit on päätelty soinnuista, koska teksti ei kerro rytmiä. Tarkista tahtijako ja tavuta pitkät sanat."),
        Epävarmuus::Lähde::validointi}};
    return kappale;
}

} // namespace Sointulappu
