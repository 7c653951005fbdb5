#include "SarvuYdin/asettelu/suomentavutus.h"

#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/asettelu/voikkosanakirja.h"

#include <QHash>

#include <algorithm>
#include <string_view>

namespace Suomentavutus {

namespace {

QSet<QString> joukko(std::initializer_list<const char16_t*> osat)
{
    QSet<QString> tulos;
    for (const char16_t* osa : osat)
        tulos.insert(QString::fromUtf16(osa));
    return tulos;
}

// Lower-cased on its own and composed, so that sets of composed texts match
// canonically equivalent spellings.
QString pienenä(const QString& merkki)
{
    return Unicode::koottu(Unicode::koottu(merkki).toLower());
}

bool onKirjain(const QString& merkki)
{
    const QList<char32_t> s = Unicode::skalaarit(merkki);
    return !s.isEmpty() && Unicode::onKirjain(s.first());
}

// No Finnish compound comes near this many characters.
constexpr qsizetype pisinYhdyssana = 60;

// One word's characters as the rules see them.
struct Sana {
    QStringList merkit; // as typed
    QList<QString> pienet;
    QList<bool> vokaali;

    explicit Sana(const QString& sana) : merkit(Unicode::merkit(sana))
    {
        pienet.reserve(merkit.size());
        vokaali.reserve(merkit.size());
        for (const QString& m : merkit) {
            pienet.append(pienenä(m));
            vokaali.append(onVokaali(pienet.last()));
        }
    }

    qsizetype koko() const { return merkit.size(); }
    bool vokaaliVälillä(qsizetype alku, qsizetype loppu) const
    {
        return std::any_of(vokaali.cbegin() + alku, vokaali.cbegin() + loppu, [](bool v) { return v; });
    }
};

// The compound joints that the dictionary finds, as character positions. Only
// the letters are analysed: punctuation around the word is left out.
QList<qsizetype> yhdyssananSaumat(const Sana& sana)
{
    qsizetype ensimmäinen = 0;
    qsizetype viimeinen = sana.koko() - 1;
    while (ensimmäinen <= viimeinen && !onKirjain(sana.merkit[ensimmäinen]))
        ++ensimmäinen;
    while (viimeinen >= ensimmäinen && !onKirjain(sana.merkit[viimeinen]))
        --viimeinen;
    // Too short for a compound, or too long to be a word worth analysing.
    const qsizetype kirjaimia = viimeinen - ensimmäinen + 1;
    if (kirjaimia < 4 || kirjaimia > pisinYhdyssana)
        return {};

    QString analysoitava;
    QList<qsizetype> alkuskalaarit; // where each character starts in it
    qsizetype skalaareja = 0;
    for (qsizetype i = ensimmäinen; i <= viimeinen; ++i) {
        const QString koottu = Unicode::koottu(sana.merkit[i]);
        alkuskalaarit.append(skalaareja);
        skalaareja += Unicode::skalaarit(koottu).size();
        analysoitava += koottu;
    }
    QList<qsizetype> tulos;
    for (const qsizetype sauma : Voikkosanakirja::yhdyssananSaumat(analysoitava)) {
        const auto kohta = std::find(alkuskalaarit.cbegin(), alkuskalaarit.cend(), sauma);
        if (kohta != alkuskalaarit.cend())
            tulos.append(ensimmäinen + (kohta - alkuskalaarit.cbegin()));
    }
    return tulos;
}

// Where the word's parts begin: 0, after each apostrophe and at each compound
// joint. A part without a vowel joins its neighbour, so that every syllable
// keeps a vowel.
QList<qsizetype> osienAlut(const Sana& sana)
{
    QList<qsizetype> alut{0};
    for (qsizetype i = 1; i < sana.koko(); ++i)
        if (Tavutus::onHeittomerkki(sana.merkit[i - 1]))
            alut.append(i);
    alut.append(yhdyssananSaumat(sana));
    std::sort(alut.begin(), alut.end());
    alut.erase(std::unique(alut.begin(), alut.end()), alut.end());

    // One pass, so that a word of many apostrophes stays linear: a part
    // starts only when the part before it already has a vowel.
    QList<qsizetype> tulos{0};
    bool avoimessaVokaali = false;
    for (qsizetype k = 0; k < alut.size(); ++k) {
        const bool vokaali = sana.vokaaliVälillä(alut[k], k + 1 < alut.size() ? alut[k + 1] : sana.koko());
        if (k > 0 && avoimessaVokaali && vokaali)
            tulos.append(alut[k]);
        avoimessaVokaali = avoimessaVokaali || vokaali;
    }
    return tulos;
}

// The syllable rules on one part [alku, loppu) of the word; appends the cuts
// inside the part.
void tavutaOsa(const Sana& sana, qsizetype osanAlku, qsizetype loppu, QList<qsizetype>& katkot)
{
    const QList<bool>& vokaali = sana.vokaali;
    const QList<QString>& pienet = sana.pienet;
    qsizetype alku = osanAlku;
    bool ensitavu = true;
    qsizetype viimeisinVokaali = vokaali[osanAlku] ? osanAlku : -1;
    for (qsizetype i = osanAlku + 1; i < loppu; ++i) {
        const bool tavussaVokaali = viimeisinVokaali >= alku;

        bool katko = false;
        if (vokaali[i] && vokaali[i - 1]) {
            // Only one vowel or more than one before i in this syllable matters.
            const bool kaksiEdellä = i - 2 >= alku && vokaali[i - 2];
            if (kaksiEdellä) {
                katko = true; // a third vowel in a row starts a new syllable
            } else {
                const QString pari = pienet[i - 1] + pienet[i];
                const bool yhdessä = pienet[i - 1] == pienet[i] || diftongit().contains(pari)
                    || (ensitavu && ensitavunDiftongit().contains(pari));
                katko = !yhdessä;
            }
        } else if (!vokaali[i]) {
            // A single consonant before a vowel opens a syllable; punctuation
            // and digits never do.
            katko = tavussaVokaali && i + 1 < loppu && vokaali[i + 1] && onKirjain(sana.merkit[i]);
        }
        if (katko) {
            katkot.append(i);
            alku = i;
            ensitavu = false;
        }
        if (vokaali[i])
            viimeisinVokaali = i;
    }
}

} // namespace

const QSet<QString>& vokaalit()
{
    static const QSet<QString> joukko_ = joukko({u"a", u"e", u"i", u"o", u"u", u"y", u"ä", u"ö", u"å"});
    return joukko_;
}

const QSet<QString>& diftongit()
{
    static const QSet<QString> joukko_ = joukko({u"ai", u"ei", u"oi", u"ui", u"yi", u"äi", u"öi", u"au", u"eu",
                                                 u"iu", u"ou", u"ey", u"äy", u"öy", u"iy"});
    return joukko_;
}

const QSet<QString>& ensitavunDiftongit()
{
    static const QSet<QString> joukko_ = joukko({u"ie", u"uo", u"yö"});
    return joukko_;
}

bool onVokaali(const QString& merkki)
{
    if (vokaalit().contains(merkki))
        return true;
    // A base vowel followed only by combining marks.
    const QList<char32_t> s = Unicode::skalaarit(merkki.normalized(QString::NormalizationForm_D));
    if (s.size() < 2 || std::u32string_view(U"aeiouy").find(s.first()) == std::u32string_view::npos)
        return false;
    return std::all_of(s.cbegin() + 1, s.cend(), Unicode::onMerkki);
}

namespace {

QStringList tavutettuSana(const QString& sana);

} // namespace

QStringList tavutaSana(const QString& sana)
{
    // A song repeats its words, and a chord sheet's syllable places are
    // asked for again at every change: each word is hyphenated once (the
    // rules and the dictionary give a word the same syllables every time).
    // The memory is bounded by its words and by their letters, since a
    // syllable may be thousands of letters long: 20 000 such words would
    // otherwise keep a gigabyte.
    constexpr qsizetype enintään = 20000;
    constexpr qsizetype enintäänMerkkejä = 1 << 20;
    thread_local QHash<QString, QStringList> muisti;
    thread_local qsizetype merkkejä = 0;
    if (const auto kohta = muisti.constFind(sana); kohta != muisti.cend())
        return *kohta;
    if (muisti.size() >= enintään || merkkejä + sana.size() > enintäänMerkkejä) {
        muisti.clear();
        merkkejä = 0;
    }
    merkkejä += sana.size();
    return *muisti.insert(sana, tavutettuSana(sana));
}

namespace {

QStringList tavutettuSana(const QString& sana)
{
    const Sana s(sana);
    if (!s.vokaali.contains(true) || s.koko() == 1)
        return {sana};

    const QList<qsizetype> alut = osienAlut(s);
    QList<qsizetype> katkot;
    for (qsizetype k = 0; k < alut.size(); ++k) {
        if (k > 0)
            katkot.append(alut[k]);
        tavutaOsa(s, alut[k], k + 1 < alut.size() ? alut[k + 1] : s.koko(), katkot);
    }

    QStringList tavut;
    qsizetype edellinen = 0;
    katkot.append(s.koko());
    for (const qsizetype katko : katkot) {
        QString tavu;
        for (qsizetype j = edellinen; j < katko; ++j)
            tavu += s.merkit[j];
        tavut.append(tavu);
        edellinen = katko;
    }
    return tavut;
}

} // namespace

QList<Tavu> tavuta(const QString& teksti)
{
    QList<Tavu> tulos;
    for (const QString& sana : Tavutus::sanat(teksti)) {
        const QStringList osat = sana.contains(u'-') ? Tavutus::tavutettuna(sana) : tavutaSana(sana);
        for (qsizetype i = 0; i < osat.size(); ++i)
            tulos.append(Tavu(osat[i], i + 1 < osat.size()));
    }
    return tulos;
}

} // namespace Suomentavutus
