#include "SarvuYdin/asettelu/suomentavutus.h"

#include "SarvuYdin/alusta/unicode.h"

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

QStringList tavutaSana(const QString& sana)
{
    const QStringList merkit = Unicode::merkit(sana);
    const qsizetype n = merkit.size();
    QList<QString> pienet;
    QList<bool> vokaali;
    pienet.reserve(n);
    vokaali.reserve(n);
    for (const QString& m : merkit) {
        pienet.append(pienenä(m));
        vokaali.append(vokaalit().contains(pienet.last()));
    }
    if (!vokaali.contains(true) || n == 1)
        return {sana};

    QList<qsizetype> katkot;
    qsizetype alku = 0;
    qsizetype viimeisinVokaali = vokaali[0] ? 0 : -1;
    for (qsizetype i = 1; i < n; ++i) {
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
                    || (katkot.isEmpty() && ensitavunDiftongit().contains(pari));
                katko = !yhdessä;
            }
        } else if (!vokaali[i]) {
            // A single consonant before a vowel opens a syllable; punctuation
            // and digits never do.
            katko = tavussaVokaali && i + 1 < n && vokaali[i + 1] && onKirjain(merkit[i]);
        }
        if (katko) {
            katkot.append(i);
            alku = i;
        }
        if (vokaali[i])
            viimeisinVokaali = i;
    }

    QStringList tavut;
    qsizetype edellinen = 0;
    katkot.append(n);
    for (const qsizetype katko : katkot) {
        QString tavu;
        for (qsizetype j = edellinen; j < katko; ++j)
            tavu += merkit[j];
        tavut.append(tavu);
        edellinen = katko;
    }
    return tavut;
}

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
