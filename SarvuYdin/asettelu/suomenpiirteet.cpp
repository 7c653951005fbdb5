/*
 * Judges single lower-case words in two ways: by looking them up in fixed word sets, and by
 * testing their spelling against Finnish sound patterns. The sets are split from string literals
 * on the first call and kept for the life of the program. They overlap, so one word can get a yes
 * from several functions, and the caller has to weigh the answers together. The last function
 * proposes spellings without checking that they are words.
 */
#include "SarvuYdin/asettelu/suomenpiirteet.h"

#include <QSet>
#include <algorithm>

namespace Suomenpiirteet {

namespace {

QSet<QString> sanajoukko(const char* sanat)
{
    QSet<QString> tulos;
    // Words are separated by spaces only, so each literal line in the lists below that is followed
    // by another must end in a space; without it the last word would fuse with the first of the
    // next line.
    for (const QString& s : QString::fromUtf8(sanat).split(u' ', Qt::SkipEmptyParts))
        tulos.insert(s);
    return tulos;
}

bool onVokaali(QChar c)
{
    return QStringView(u"aeiouyäö").contains(c);
}

} // namespace

bool onPuhekieltä(const QString& sana)
{
    // Lookup is exact, so a capital letter or attached punctuation makes a word miss.
    static const QSet<QString> sanat = sanajoukko(
        "mä sä mää sää mun sun mul sul mult sult mulle sulle multa sulta mua sua mus sus "
        "meiän teiän meil teil niil meilt teilt niilt "
        "toi noi nää tää tät täst siit tost "
        "oon oot ollaa oltii ollu oo oisin oisit ois oisko oliks onks ootko ootsä ootte oltais "
        "mut ku ni sit sitte nii et eiks eikse ettei "
        "tuu tuun tuut tuutko tuli tulis mee meen meet mentii mentäis lähen lähet lähetää "
        "tiiän tiiät tiiä tiiätsä tiedätsä "
        "jotai mitää mitäs miks mikskä mihi mis tos täs siin jossai johki mihkää "
        "tääl siel tuol tänne sinne tonne tost siit "
        "kaks viis yks seittemän kaheksan yheksän "
        "vaa vaik ihan tosi kato katos niinku joo juu jep okei no niin "
        "kaa kans mukaa takas takasin yhes yhessä "
        "haluun haluut haluu tarviin tarviit tarvii voisitsä "
        "nähny tehny menny tullu sanonu ollu soittanu kuullu kysyny");
    return sanat.contains(sana);
}

bool onVierasta(const QString& sana)
{
    static const QSet<QString> sanat = sanajoukko(
        // English
        "the a an and or but of to in at by for from with without into over under up down out off "
        "i you he she it we they him her us them my your his its our their mine yours "
        "is am are was were be been being do does did have has had will would can could shall should may "
        "might must not yes yeah oh ooh hey baby love like just so all this that these those there here "
        "what when where who why how go going gone come coming get got know see say said make take give "
        "tell feel want need one two three day night time way heart life world home "
        // Swedish
        "och ett det den de du jag hon dem mig dig sig oss er din sin vår "
        "är var blir blev har hade ska skall kan kunde vill ville måste inte ej nej som att på till "
        "från med utan om för av över hos vid här där nu då så men eller när hur vad vem vilken hela "
        "allt mycket lite stor liten");
    if (sanat.contains(sana))
        return true;
    // English contractions: don't, I'm, you're, we'll, she's, I've, I'd.
    static const QStringList supistumat{"'t", "'s", "'m", "'re", "'ll", "'ve", "'d"};
    // Lyrics may be typed with the curly apostrophe, while the endings are listed with the
    // straight one.
    QString suora = sana;
    suora.replace(u'\u2019', u'\'');
    // The size test demands something before the ending, so a bare 's is not a contraction.
    return std::any_of(supistumat.cbegin(), supistumat.cend(),
                       [&](const QString& loppu) { return suora.size() > loppu.size() && suora.endsWith(loppu); });
}

bool onMonikielinen(const QString& sana)
{
    // Some of these are also in the other sets: "sun" and "no" count as spoken forms too, and "i"
    // as a foreign word.
    static const QSet<QString> sanat
        = sanajoukko("on me en se ja no tie sun anna mamma ole alla vara min han vi i");
    return sanat.contains(sana);
}

bool näyttääSuomelta(const QString& sana)
{
    if (sana.isEmpty())
        return false;
    bool takavokaali = false, etuvokaali = false, vokaali = false;
    int konsonantteja = 0;
    for (qsizetype i = 0; i < sana.size(); ++i) {
        const QChar c = sana.at(i);
        // The letter g passes only right after n, as in "kengät". Anything else outside the list,
        // including digits, hyphens and apostrophes, rejects the word at once.
        if (!QStringView(u"adehijklmnoprstuvyäö").contains(c) && !(c == u'g' && i > 0 && sana.at(i - 1) == u'n'))
            return false;
        if (onVokaali(c)) {
            vokaali = true;
            // The vowels e and i set neither flag, since they go with both front and back vowels.
            takavokaali = takavokaali || QStringView(u"aou").contains(c);
            etuvokaali = etuvokaali || QStringView(u"äöy").contains(c);
            // The count restarts at each vowel. Four consonants in a row fail anywhere, and two
            // fail at the very start, so "trio" is rejected at its second letter.
            konsonantteja = 0;
        } else if (++konsonantteja > 3 || (i == 1 && konsonantteja == 2)) {
            return false;
        }
    }
    // Compounds can break vowel harmony across their joint, so a word such as "työmaa" gets a no
    // here.
    if (!vokaali || (takavokaali && etuvokaali))
        return false;
    // A final consonant must be one of n, t, s, l, r, k; a final vowel is always accepted.
    if (!onVokaali(sana.back()) && !QStringView(u"ntslrk").contains(sana.back()))
        return false;
    static const QStringList vieraatParit{"sj", "tj", "kj", "dj", "dh", "th", "sh", "ph"};
    return std::none_of(vieraatParit.cbegin(), vieraatParit.cend(),
                        [&](const QString& pari) { return sana.contains(pari); });
}

QStringList kirjakielenMuodot(const QString& sana)
{
    QStringList tulos;
    const qsizetype n = sana.size();
    if (n < 2)
        return tulos;
    const QChar viimeinen = sana.back();
    // The rules are independent and their results add up: "haluu" gives "haluun" and "haluut" here
    // and below, then "halua" and "haluä" from the vowel pair.
    if (n >= 3 && onVokaali(viimeinen) && sana.at(n - 2) == viimeinen)
        tulos.append(sana + u'n'); // mennää → mennään
    if (viimeinen == u'u' || viimeinen == u'y')
        tulos.append(sana + u't'); // ollu → ollut
    if (viimeinen == u'l')
        tulos << sana + QStringLiteral("la") << sana + QStringLiteral("lä"); // meil → meillä
    if (viimeinen == u's')
        tulos.append(sana + u'i'); // kaks → kaksi
    // A vowel pair spoken long: haluut → haluat, haluun → haluan.
    for (qsizetype i = std::max<qsizetype>(0, n - 4); i + 1 < n; ++i) {
        // Only pairs within the last four letters count, which leaves long vowels earlier in the
        // word alone. In "haluut" the second u at index 4 is replaced, giving "haluat" and
        // "haluät"; both are offered because vowel harmony is not tested here.
        if (sana.at(i) == sana.at(i + 1) && QStringView(u"uiey").contains(sana.at(i))) {
            for (const QChar v : {u'a', u'ä'}) {
                QString muoto = sana;
                muoto[i + 1] = v;
                tulos.append(muoto);
            }
        }
    }
    return tulos;
}

} // namespace Suomenpiirteet
