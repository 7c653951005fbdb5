#include "SarvuTuonti/tuonti/sointusanat.h"

#include "SarvuTuonti/tuonti/kaistaleenluku.h"
#include "SarvuTuonti/tuonti/tekstintunnistussoinnut.h"
#include "SarvuYdin/malli/sointumerkki.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace Tekstintunnistus {

namespace {

// The page's pixels taken beside a word and above and below its box, and
// the white drawn around the cut-out, in heights of the word: enough to
// show the word whole, not enough to take in the lyric row under it.
constexpr double sanaaSivuilla = 0.3;
constexpr double sanaaYlläJaAlla = 0.2;
constexpr double sananReunus = 0.5;
// Two scales within this share of each other give the engine one picture.
constexpr double samaSuurennus = 0.1;

QString äänenAvain(const QList<Sana>& palat)
{
    QStringList tekstit;
    for (const Sana& p : palat)
        tekstit.append(p.teksti);
    return tekstit.join(u' ');
}

// A reading of a word held to chord characters, normalised. The engine
// reads the strokes of a sharp sign as a sharp and an H ("F#Hm" for F#m),
// as an H alone ("FH7" for F#7) or as both ("FH#H7"); no chord is written
// with H after its root letter, nor with two sharps.
QString luettuSointuna(const QString& luettu)
{
    QString teksti = Kuvanluku::normalisoi(luettu).replace(QStringLiteral("#H"), QStringLiteral("#"));
    static const QRegularExpression risuaitaH(QStringLiteral("^([A-G])H"));
    static const QRegularExpression risuaidat(QStringLiteral("#+"));
    return teksti.replace(risuaitaH, QStringLiteral("\\1#")).replace(risuaidat, QStringLiteral("#"));
}

// Whether a chord fills in a first reading: as long, and the same but
// where the first reading has a sign that no chord symbol is written with
// ("?" for the sharp of "F#7"), or a small letter where the chord has its
// sharp ("Fem", "Gtm", "Cim": the sign's strokes read as a letter), and
// with at least one character the chord has. Another letter or a digit is
// a reading of its own ("EI" for E7), which the word's readings settle,
// and a sign alone ("=") saw nothing of a chord.
bool täydentää(const QString& ensin, const QString& sointu)
{
    if (ensin.size() != sointu.size() || ensin == sointu)
        return false;
    const QString merkit = sointumerkistö();
    bool yhteinen = false;
    for (qsizetype i = 0; i < ensin.size(); ++i) {
        if (ensin[i] == sointu[i]) {
            yhteinen = true;
            continue;
        }
        const bool merkki = !merkit.contains(ensin[i]) && !ensin[i].isLetterOrNumber();
        const bool risuaita = i > 0 && sointu[i] == u'#' && ensin[i].isLower();
        if (!merkki && !risuaita)
            return false;
    }
    return yhteinen;
}

// Whether a reading is the page's chord but for thin strokes the engine took
// for a bar line's look-alikes ("Ami" for "Am7"): the page's mark is lost in
// it, not another chord found.
bool viivoinHämärtynyt(const QString& ensin, const QString& luettu)
{
    if (ensin.size() != luettu.size() || ensin == luettu)
        return false;
    for (qsizetype i = 0; i < ensin.size(); ++i)
        if (ensin[i] != luettu[i] && !onTahtiviivanNäköinen(QString(luettu[i])))
            return false;
    return true;
}

// What the page saw of a word, held to chord characters, without the signs
// at its ends that stand for no character of a chord (a speck read "D>",
// a comma).
QString sivunNäkemä(const QString& teksti)
{
    const QString t = luettuSointuna(teksti);
    const QString merkit = sointumerkistö();
    const auto kuuluu = [&](QChar c) { return c.isLetterOrNumber() || merkit.contains(c); };
    qsizetype alku = 0, loppu = t.size();
    while (alku < loppu && !kuuluu(t[alku]))
        ++alku;
    while (loppu > alku && !kuuluu(t[loppu - 1]))
        --loppu;
    return t.mid(alku, loppu - alku);
}

// The marks of a chord text in their order: sharps, flats after a root
// letter, and digits, never its first character, where the root stands
// ("07" is D7 read with a round letter).
QString merkitTekstissä(const QString& teksti)
{
    QString tulos;
    for (qsizetype i = 1; i < teksti.size(); ++i) {
        const QChar c = teksti[i];
        if (c.isDigit() || c == u'#' || (c == u'b' && teksti[i - 1] >= u'A' && teksti[i - 1] <= u'G'))
            tulos += c;
    }
    return tulos;
}

// Whether `osa` holds the characters of `kaikki` in their order.
bool onJono(const QString& osa, const QString& kaikki)
{
    qsizetype j = 0;
    for (const QChar c : kaikki)
        if (j < osa.size() && osa[j] == c)
            ++j;
    return j == osa.size();
}

// A text with its first letter a capital, as a chord's root is written.
QString isollaAlulla(const QString& teksti)
{
    return teksti.left(1).toUpper() + teksti.mid(1);
}

// How many chords a word could hold by the page's reading: one for each
// root letter it saw, at least one.
qsizetype juuriaNähty(const QString& nähty)
{
    return std::max<qsizetype>(1, std::count_if(nähty.cbegin(), nähty.cend(),
                                                 [](QChar c) { return c >= u'A' && c <= u'H'; }));
}

// Whether chords read in a word's place are, letter for letter, what the
// page saw of it in small letters: the page reads a script face's capitals
// small, and may take one of them for another letter ("cam" for "E Am",
// its E read as a c). Every character is the page's but for its case, and
// one root may stand where the page saw another letter. A word the page
// read with a capital was read in a face whose capitals it sees ("Fe7",
// where the e is a sharp sign), and one with a digit or a sign has marks of
// its own that the word's readings settle.
bool pienilläNähty(const QString& nähty, const QList<Sana>& soinnut)
{
    if (nähty.isEmpty()
        || std::any_of(nähty.cbegin(), nähty.cend(), [](QChar c) { return !c.isLetter() || c.isUpper(); }))
        return false;
    QString luettu;
    QList<qsizetype> juuret;
    for (const Sana& s : soinnut) {
        if (s.teksti == u"|")
            return false;
        juuret.append(luettu.size());
        luettu += s.teksti;
    }
    if (luettu.size() != nähty.size())
        return false;
    int toisinNähtyjä = 0;
    for (qsizetype i = 0; i < luettu.size(); ++i) {
        if (nähty[i] == luettu[i].toLower())
            continue;
        if (!juuret.contains(i) || ++toisinNähtyjä > 1)
            return false;
    }
    return true;
}

// The chord a word's readings settled with the sharp put back that the page
// saw as a small letter after the root and the readings lost ("Fim" read
// "Fm" twice is F#m). Only letters the sign's upright strokes and slanted
// bars are read as count (not the round o of a flat, nor the r an italic
// F's arm is read as), only after the roots a sharp is written after (no
// B# or E#), and only before what such a chord has after its sharp: at
// most a minor and a seventh ("Fimaj7" is an italic Fmaj7). Empty when
// the page saw no such letter.
QString risuaitaPalautettuna(const QString& nähty, const QString& sointu)
{
    static const QStringList loput = {QString(), QStringLiteral("m"), QStringLiteral("7"), QStringLiteral("m7")};
    static const QString risuaidanKirjaimet = QStringLiteral("eéitfh");
    static const QString juuret = QStringLiteral("CDFGA");
    if (nähty.size() != sointu.size() + 1 || sointu.isEmpty() || nähty[0] != sointu[0]
        || !juuret.contains(sointu[0]) || !risuaidanKirjaimet.contains(nähty[1]) || nähty.mid(2) != sointu.mid(1)
        || !loput.contains(sointu.mid(1)))
        return {};
    const QString risuaidalla = sointu.left(1) + u'#' + sointu.mid(1);
    return onSointumerkki(risuaidalla) ? risuaidalla : QString();
}

} // namespace

std::optional<QList<Sana>> sointuinaTaiViivoina(const Sana& sana)
{
    const QList<Sana> palat = erotaTahtiviivat({{Kuvanluku::normalisoi(sana.teksti), sana.vasen, sana.oikea,
                                                 sana.keskiY, sana.korkeus}});
    const bool kelpaa = std::all_of(palat.cbegin(), palat.cend(), [](const Sana& p) {
        return p.teksti == u"|" || onSointumerkki(p.teksti);
    });
    if (!kelpaa || sointuja(palat) == 0)
        return std::nullopt;
    return palat;
}

double sananSuurennus(double pikseleinä, double korkeus)
{
    return std::min(korkeus / std::max(pikseleinä, 1.0), enintäänSananSuurennus);
}

QList<double> sananKorkeudet(double pikseleinä)
{
    QList<double> tulos, suurennukset;
    for (const double korkeus : sanojenKorkeudet) {
        const double s = sananSuurennus(pikseleinä, korkeus);
        const bool sama = std::any_of(suurennukset.cbegin(), suurennukset.cend(),
                                      [&](double t) { return std::fabs(s - t) <= samaSuurennus * std::max(s, t); });
        if (sama)
            continue;
        suurennukset.append(s);
        tulos.append(korkeus);
    }
    return tulos;
}

double sananPikselit(const Sana& sana, int kuvanKorkeus)
{
    return std::max(4.0, sana.korkeus * kuvanKorkeus);
}

QString lueSana(const QImage& sivu, const Sana& sana, double korkeus, const Tekstinluku::Asetukset& pohja)
{
    // A box from the engine is checked before it is turned into pixels.
    for (const double arvo : {sana.vasen, sana.oikea, sana.keskiY, sana.korkeus})
        if (!std::isfinite(arvo) || std::fabs(arvo) > 2.0)
            return {};
    const double W = sivu.width(), H = sivu.height();
    const double h = sananPikselit(sana, sivu.height());
    if (h > enintäänSananKorkeus)
        return {};
    const double x0 = sana.vasen * W - sanaaSivuilla * h, x1 = sana.oikea * W + sanaaSivuilla * h;
    const double y0 = (1.0 - sana.keskiY) * H - (0.5 + sanaaYlläJaAlla) * h;
    const QRect rajaus =
        QRectF(x0, y0, x1 - x0, (1.0 + 2 * sanaaYlläJaAlla) * h).toAlignedRect().intersected(sivu.rect());
    if (rajaus.isEmpty())
        return {};
    const double suurennus = sananSuurennus(h, korkeus);
    const QSize koko(std::max(1, int(std::lround(rajaus.width() * suurennus))),
                     std::max(1, int(std::lround(rajaus.height() * suurennus))));
    const int r = int(std::lround(sananReunus * h * suurennus));
    if (qint64(koko.width() + 2 * r) * (koko.height() + 2 * r) > Kuvanluku::enintäänKoosteenPikseleitä)
        return {};
    const QImage kuva = Tekstinluku::mustavalkoinenReunoin(
        sivu.copy(rajaus).convertToFormat(QImage::Format_Grayscale8).scaled(koko, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
        r);
    if (kuva.isNull())
        return {};
    Tekstinluku::Asetukset asetukset = pohja;
    asetukset.kielet = std::nullopt;
    asetukset.kielikorjaus = false;
    asetukset.merkistö = sointumerkistö();
    asetukset.yksiRivi = true;
    QString tulos;
    try {
        // Spaces are dropped: a word cut out holds one chord, or chords run
        // together that erotaTahtiviivat() takes apart.
        for (const Tekstinluku::Rivi& rivi : Tekstinluku::lue(kuva, asetukset))
            for (const Tekstinluku::Sana& s : rivi.sanat)
                tulos += s.teksti;
    } catch (const Tekstinluku::Aikaraja&) {
        throw;
    } catch (const Tekstinluku::Lukuvirhe&) {
        return {};
    }
    return tulos;
}

std::optional<QList<Sana>> ratkaiseSana(const Sana& sana, const QList<double>& korkeudet,
                                        const std::function<QString(double korkeus)>& lue, const Sointuleveys& leveys)
{
    QHash<QString, int> äänet;
    const auto ensimmäinen = sointuinaTaiViivoina(sana);
    // The first reading has a say only as it stands: a word it read with a
    // bar line glued to a chord ("EI", "Ci") is the very mark in doubt.
    const bool sointuna = ensimmäinen && ensimmäinen->size() == 1
                          && ensimmäinen->first().teksti == Kuvanluku::normalisoi(sana.teksti);
    const QString ensin = sointuna ? äänenAvain(*ensimmäinen) : QString();
    const QString nähty = sivunNäkemä(sana.teksti);
    const QString nähdytMerkit = merkitTekstissä(nähty);
    std::optional<QList<Sana>> voittaja;
    for (const double korkeus : korkeudet) {
        const QString teksti = luettuSointuna(lue(korkeus));
        const auto luettu = sointuinaTaiViivoina({teksti, sana.vasen, sana.oikea, sana.keskiY, sana.korkeus});
        if (!luettu)
            continue;
        // Nor has a reading that takes a letter for a bar line ("Ci" for
        // C7), or one that sees fewer chords than the first reading did,
        // with another first letter, and does not fill the word's box: the
        // cut-out has lost a chord at its edge ("FE" read "E"). "ED" read
        // "Eb" is one chord read whole, and "E" that fills a box one letter
        // wide is all there is of "FE".
        const auto viivoja =
            std::count_if(luettu->cbegin(), luettu->cend(), [](const Sana& p) { return p.teksti == u"|"; });
        const bool täyttää = luettu->size() == 1 && leveys.tavallinen > 0 && !leveys.leveämpi(luettu->first());
        const bool menetetty = ensimmäinen && sointuja(*luettu) < sointuja(*ensimmäinen)
                               && luettu->first().teksti.left(1) != ensimmäinen->first().teksti.left(1) && !täyttää;
        if (viivoja > teksti.count(u'|') || menetetty)
            continue;
        // A reading holds what the page saw of the word: every mark in its
        // order (no "E6" for the page's "Eb", no "F" for its "F#"), every
        // character of a chord the page read, and no more chords than the
        // page saw roots, unless the page's chord leaves room in its box
        // ("CA7" is no reading of "C#7"). A chord read alone that fills
        // the box is all there is. A letter the page read for a sign ("Fim")
        // may go: left unread, it would keep its whole row from being chords.
        const QString luettuna = äänenAvain(*luettu).remove(u' ');
        const bool kaikkiNähty = täyttää
                                 || (onJono(nähdytMerkit, merkitTekstissä(luettuna))
                                     && (!sointuna || luettuna.size() >= nähty.size()));
        const bool nähtynä = !sointuna && pienilläNähty(nähty, *luettu);
        const bool tilaa = sointuja(*luettu) <= juuriaNähty(nähty) || nähtynä
                           || (sointuna && leveys.leveämpi(ensimmäinen->first()));
        if (!kaikkiNähty || !tilaa)
            continue;
        const QString avain = äänenAvain(*luettu);
        // A first reading of no chord agrees with a chord read in its place
        // where it read chord characters at all ("F?7" with "F#7"), and
        // with one that it is itself once held to chord characters ("FH7",
        // the sharp's strokes read as an H, with "F#7") and its first letter
        // a capital ("am", a script face's A, with "Am"), and with chords
        // that are its small letters as pienilläNähty() tells ("cam" with
        // "E Am"): a word too small for a second picture of its own has only
        // the one reading to confirm it.
        if (!sointuna
            && ((luettu->size() == 1
                 && (täydentää(Kuvanluku::normalisoi(sana.teksti), avain) || avain == isollaAlulla(nähty)))
                || nähtynä)
            && !äänet.contains(avain))
            äänet[avain] = 1;
        if (sointuna) {
            // A chord the page read stands as soon as one reading sees it
            // and nothing more ("Am/" saw a mark after Am), and a reading
            // shorter than it, in a box wider than its own text, has lost
            // the mark that the page saw ("G" for "G7").
            if (avain == ensin && sivunNäkemä(teksti) == ensin)
                return luettu;
            if (avain.size() < ensin.size() && luettu->size() == 1 && leveys.leveämpi(luettu->first()))
                continue;
            if (viivoinHämärtynyt(ensin, teksti))
                continue;
        }
        if (++äänet[avain] >= 2) {
            if (!sointuna) {
                const QString risuaidalla =
                    luettu->size() == 1 ? risuaitaPalautettuna(nähty, avain) : QString();
                if (!risuaidalla.isEmpty())
                    return QList<Sana>{{risuaidalla, sana.vasen, sana.oikea, sana.keskiY, sana.korkeus}};
                return luettu;
            }
            // Against the page's chord every reading is asked: one that sees
            // the chord keeps it.
            voittaja = luettu;
        }
    }
    return voittaja;
}

} // namespace Tekstintunnistus
