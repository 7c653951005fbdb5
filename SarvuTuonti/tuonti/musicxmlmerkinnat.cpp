// The leaf readers of a MusicXML measure: a note's lyric, a chord symbol, a
// barline's repeat and ending, and the test for navigation marks.

#include "SarvuTuonti/tuonti/huomautukset.h"
#include "SarvuTuonti/tuonti/musicxml.h"
#include "SarvuTuonti/tuonti/tuontiteksti.h"
#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/malli/sointurakenne.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace MusicXmlTiedosto {

namespace {

std::optional<Etumerkki> etumerkkiMuutoksesta(const XmlElementti* muutos)
{
    if (!muutos)
        return std::nullopt;
    const std::optional<double> arvo = XmlPuu::desimaaliluku(muutos->teksti());
    if (!arvo || *arvo == 0)
        return std::nullopt;
    return *arvo > 0 ? Etumerkki::ylennys : Etumerkki::alennus;
}

QString tekstiAlla(const XmlElementti& e, QStringView nimi)
{
    const XmlElementti* löytö = e.etsi(nimi);
    return löytö ? löytö->teksti() : QString();
}

} // namespace

std::optional<Sävelnimi> sävelnimi(const QString& askel)
{
    static const QHash<QString, Sävelnimi> taulu{
        {QStringLiteral("C"), Sävelnimi::c}, {QStringLiteral("D"), Sävelnimi::d},
        {QStringLiteral("E"), Sävelnimi::e}, {QStringLiteral("F"), Sävelnimi::f},
        {QStringLiteral("G"), Sävelnimi::g}, {QStringLiteral("A"), Sävelnimi::a},
        {QStringLiteral("B"), Sävelnimi::h}};
    const auto löytö = taulu.constFind(askel.toUpper());
    if (löytö == taulu.cend())
        return std::nullopt;
    return *löytö;
}

std::optional<QString> sointuliite(const QString& laji)
{
    // Every kind of the format but "other", which only its text names, and
    // "none", no chord. Kinds the notation has no name of its own for are
    // named as they sound: an Italian sixth as a seventh without its fifth,
    // a French sixth as a seventh with a flat fifth, a German sixth as a
    // seventh and the Tristan chord as a half-diminished seventh.
    static const QHash<QString, QString> taulu{
        {QStringLiteral("major"), QString()},
        {QStringLiteral("minor"), QStringLiteral("m")},
        {QStringLiteral("dominant"), QStringLiteral("7")},
        {QStringLiteral("dominant-seventh"), QStringLiteral("7")},
        {QStringLiteral("minor-seventh"), QStringLiteral("m7")},
        {QStringLiteral("major-seventh"), QStringLiteral("maj7")},
        {QStringLiteral("major-sixth"), QStringLiteral("6")},
        {QStringLiteral("minor-sixth"), QStringLiteral("m6")},
        {QStringLiteral("diminished"), QStringLiteral("dim")},
        {QStringLiteral("diminished-seventh"), QStringLiteral("dim7")},
        {QStringLiteral("augmented"), QStringLiteral("aug")},
        {QStringLiteral("augmented-seventh"), QStringLiteral("aug7")},
        {QStringLiteral("suspended-fourth"), QStringLiteral("sus4")},
        {QStringLiteral("suspended-second"), QStringLiteral("sus2")},
        {QStringLiteral("dominant-ninth"), QStringLiteral("9")},
        {QStringLiteral("major-ninth"), QStringLiteral("maj9")},
        {QStringLiteral("minor-ninth"), QStringLiteral("m9")},
        {QStringLiteral("dominant-11th"), QStringLiteral("11")},
        {QStringLiteral("major-11th"), QStringLiteral("maj11")},
        {QStringLiteral("minor-11th"), QStringLiteral("m11")},
        {QStringLiteral("dominant-13th"), QStringLiteral("13")},
        {QStringLiteral("major-13th"), QStringLiteral("maj13")},
        {QStringLiteral("minor-13th"), QStringLiteral("m13")},
        {QStringLiteral("half-diminished"), QStringLiteral("m7b5")},
        {QStringLiteral("major-minor"), QStringLiteral("mMaj7")},
        {QStringLiteral("minor-major"), QStringLiteral("mMaj7")},
        {QStringLiteral("power"), QStringLiteral("5")},
        {QStringLiteral("pedal"), QStringLiteral("ped")},
        {QStringLiteral("Neapolitan"), QString()},
        {QStringLiteral("Italian"), QStringLiteral("7no5")},
        {QStringLiteral("French"), QStringLiteral("7b5")},
        {QStringLiteral("German"), QStringLiteral("7")},
        {QStringLiteral("Tristan"), QStringLiteral("m7b5")}};
    const auto löytö = taulu.constFind(laji);
    if (löytö == taulu.cend())
        return std::nullopt;
    return *löytö;
}

namespace {

// The lyric read as the song's syllable: of the verse given, else verse "1"
// (a lyric without number counts as 1) or, without one, the first.
const XmlElementti* valittuSanoitus(const XmlElementti& nuotti, const std::optional<QString>& säkeistö)
{
    const XmlElementti* valittu = nullptr;
    for (const XmlElementti* l : nuotti.lapset) {
        if (l->nimi != u"lyric")
            continue;
        const QString numero = l->attribuutti(u"number").value_or(QStringLiteral("1"));
        if (säkeistö ? numero == *säkeistö : numero == u"1")
            return l;
        if (!valittu && !säkeistö)
            valittu = l;
    }
    return valittu;
}

// A lyric's text: its syllables joined where an elision ties two into one
// ("a‿on"), and whether the word goes on after it (by its last syllabic).
Tavu sanoituksesta(const XmlElementti& sanoitus)
{
    Tavu tulos;
    QString teksti;
    QString tavutus;
    QString liitos;
    for (const XmlElementti* l : sanoitus.lapset) {
        if (l->nimi == u"text") {
            if (!teksti.isEmpty() && !l->teksti().isEmpty())
                teksti += liitos.isEmpty() ? QStringLiteral("‿") : liitos;
            teksti += l->teksti();
            liitos.clear();
        } else if (l->nimi == u"elision") {
            liitos = l->teksti();
        } else if (l->nimi == u"syllabic") {
            tavutus = l->teksti();
        }
    }
    if (!teksti.isEmpty())
        tulos.tavu = teksti;
    tulos.jatkuu = tavutus == u"begin" || tavutus == u"middle";
    return tulos;
}

} // namespace

Tavu tavu(const XmlElementti& nuotti, const std::optional<QString>& säkeistö)
{
    const XmlElementti* valittu = valittuSanoitus(nuotti, säkeistö);
    return valittu ? sanoituksesta(*valittu) : Tavu{};
}

std::optional<QString> ensimmäinenSäkeistö(const XmlElementti& stemma)
{
    auto numero = [](const XmlElementti* l) { return l->attribuutti(u"number").value_or(QStringLiteral("1")); };
    // Nearly always the first lyric is verse 1; only otherwise are the rest looked through.
    const XmlElementti* ensimmäinen = stemma.etsi(u"lyric");
    if (!ensimmäinen)
        return std::nullopt;
    if (numero(ensimmäinen) == u"1")
        return QStringLiteral("1");
    for (const XmlElementti* l : stemma.kaikki(u"lyric"))
        if (numero(l) == u"1")
            return QStringLiteral("1");
    return numero(ensimmäinen);
}

void säkeistötavut(const XmlElementti& nuotti, const std::optional<QString>& säkeistö, QMap<qint64, QString>& säkeistöt)
{
    const XmlElementti* valittu = valittuSanoitus(nuotti, säkeistö);
    int järjestys = 0;
    for (const XmlElementti* l : nuotti.lapset) {
        if (l->nimi != u"lyric" || l == valittu)
            continue;
        ++järjestys;
        // A verse named with something other than a number comes after the numbered ones.
        const qint64 numero = XmlPuu::kokonaisluku(l->attribuutti(u"number").value_or(QString()))
                                  .value_or(std::numeric_limits<int>::max() + qint64(järjestys));
        const Tavu t = sanoituksesta(*l);
        if (!t.tavu)
            continue;
        QString& teksti = säkeistöt[numero];
        // Bounded like any text the song keeps.
        if (teksti.size() < 100000)
            teksti += t.jatkuu ? *t.tavu : *t.tavu + u' ';
    }
}

namespace {

// One "degree" of a harmony: the note it adds, alters or leaves out, and
// how the name writes it, when the score prints it.
struct Aste {
    Väli väli;
    bool poisto = false;
    std::optional<QString> nimessä; // "add9", "b9", "no5"; none for a degree the score does not print
};

QList<Aste> asteet(const XmlElementti& harmonia)
{
    QList<Aste> tulos;
    for (const XmlElementti* aste : harmonia.lapset) {
        if (aste->nimi != u"degree")
            continue;
        const std::optional<qint64> arvo = XmlPuu::kokonaisluku(tekstiAlla(*aste, u"degree-value"));
        if (!arvo || *arvo < 1 || *arvo > 15)
            continue;
        const double muutos = XmlPuu::desimaaliluku(tekstiAlla(*aste, u"degree-alter")).value_or(0);
        const int puolisävelet = std::isfinite(muutos) ? int(std::clamp(std::round(muutos), -2.0, 2.0)) : 0;
        const QString tyyppi = tekstiAlla(*aste, u"degree-type");
        // A degree the score does not print (its value's text empty, or the
        // degree not printed at all) still sounds, but stays out of the
        // name, as the page shows it: a 7sus chord with its seventh as such
        // a degree and a flat ninth is C7susb9.
        const XmlElementti* arvoE = aste->lapsi(u"degree-value");
        const bool näkyy = aste->attribuutti(u"print-object") != u"no" && !(arvoE && arvoE->attribuutti(u"text") == u"");
        Aste a{asteenVäli(int(*arvo), puolisävelet), tyyppi == u"subtract", std::nullopt};
        if (näkyy) {
            // An added degree is written "add9"; an altered one by its sign alone, as in 7b9.
            const QString merkki = puolisävelet < 0 ? QString(-puolisävelet, u'b') : QString(puolisävelet, u'#');
            a.nimessä = (a.poisto ? QStringLiteral("no") : tyyppi == u"add" && puolisävelet == 0 ? QStringLiteral("add") : merkki)
                + QString::number(*arvo);
        }
        tulos.append(a);
    }
    return tulos;
}

} // namespace

std::optional<Sointu> sointu(const XmlElementti& harmonia, Sointupoikkeamat* poikkeamat)
{
    const XmlElementti* laji = harmonia.etsi(u"kind");
    const QString lajinNimi = laji ? laji->teksti() : QString();
    // No chord: a rest in the accompaniment, whatever root the score gives it.
    if (lajinNimi == u"none")
        return eiSointua();
    const std::optional<Sävelnimi> pohja = sävelnimi(tekstiAlla(harmonia, u"root-step"));
    if (!pohja)
        return std::nullopt;
    const std::optional<Etumerkki> pohjanMerkki = etumerkkiMuutoksesta(harmonia.etsi(u"root-alter"));
    std::optional<Poikkeussävel> basso;
    if (const std::optional<Sävelnimi> b = sävelnimi(tekstiAlla(harmonia, u"bass-step")))
        basso = Poikkeussävel{*b, etumerkkiMuutoksesta(harmonia.etsi(u"bass-alter"))};
    const std::optional<QString> teksti = laji ? laji->attribuutti(u"text") : std::nullopt;
    // The kind decides what sounds, the text only how the chord is named. A
    // harmony without a kind is major; a kind outside the table sounds as
    // its text names it.
    const std::optional<QString> lajinLiite = laji ? sointuliite(lajinNimi) : std::optional<QString>(QString());
    if (!lajinLiite && !lajinNimi.isEmpty() && poikkeamat)
        poikkeamat->laji = lajinNimi;
    const QString perus = lajinLiite ? *lajinLiite : teksti.value_or(QString());
    std::optional<Sointurakenne> soiva = Sointurakenne::liitteelle(perus);
    const QList<Aste> lista = asteet(harmonia);
    // A kind in the table with neither text nor degrees is named by its suffix.
    if (lajinLiite && !teksti && lista.isEmpty())
        return sointuOsista(*pohja, pohjanMerkki, *lajinLiite, basso);
    QString näkyvät;
    for (const Aste& a : lista) {
        if (soiva)
            a.poisto ? soiva->poista(a.väli.kirjaimia) : soiva->aseta(a.väli);
        näkyvät += a.nimessä.value_or(QString());
    }
    // The name: the text, alone or with the printed degrees, where it sounds
    // as the kind with its degrees, else the kind's own suffix with them. A
    // chord whose degrees no name carries is named without them and sounds so.
    QStringList ehdokkaat;
    if (teksti)
        ehdokkaat.append({*teksti, *teksti + näkyvät});
    ehdokkaat.append({perus + näkyvät, perus});
    std::optional<QString> liite;
    std::optional<QString> luettava; // the first that names any chord
    for (const QString& e : ehdokkaat) {
        const std::optional<Sointurakenne> r = Sointurakenne::liitteelle(e);
        if (!r)
            continue;
        if (!luettava)
            luettava = e;
        if (soiva && r->puolisävelet() == soiva->puolisävelet()) {
            liite = e;
            break;
        }
    }
    if (!liite) {
        liite = luettava;
        if (poikkeamat && !näkyvät.isEmpty())
            poikkeamat->asteet = näkyvät;
    }
    Sointu s = sointuOsista(*pohja, pohjanMerkki, liite.value_or(teksti.value_or(perus)), basso);
    // The degrees stay among the chord's own notes, shown beside it.
    for (const Aste& a : lista) {
        if (a.poisto)
            continue;
        const Poikkeussävel sävel = välinSävel(s.pohjasävel, pohjanSävelluokka(s), a.väli);
        if (!s.poikkeussävelet.contains(sävel))
            s.poikkeussävelet.append(sävel);
    }
    return s;
}

void tahtiviiva(const XmlElementti& viiva, Tahti& tahti, int numero, Stemmatila& tila,
                QList<Epävarmuus>& huomautukset)
{
    if (const XmlElementti* kertaus = viiva.lapsi(u"repeat")) {
        const std::optional<QString> suunta = kertaus->attribuutti(u"direction");
        if (suunta == u"forward") {
            tahti.kertausAlkaa = true;
        } else if (suunta == u"backward") {
            const std::optional<qint64> kerrat =
                XmlPuu::kokonaisluku(kertaus->attribuutti(u"times").value_or(QString()));
            tahti.kertausLoppuu = kerrat ? int(std::clamp<qint64>(*kerrat, 2, 9)) : 2;
        }
    }
    const XmlElementti* maali = viiva.lapsi(u"ending");
    if (!maali)
        return;
    QList<int> numerot;
    QString pala;
    const QString numeroteksti = maali->attribuutti(u"number").value_or(QString());
    auto päätäPala = [&] {
        // An ending number is stored as an int: larger ones do not count as numbers.
        if (const std::optional<qint64> n = XmlPuu::kokonaisluku(pala);
            n && *n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max())
            numerot.append(int(*n));
        pala.clear();
    };
    for (const QChar c : numeroteksti) {
        if (c.isDigit())
            pala += c;
        else if (!pala.isEmpty())
            päätäPala();
    }
    if (!pala.isEmpty())
        päätäPala();
    if (numerot.isEmpty())
        return;
    if (numerot.size() > 1)
        lisääEpävarmuus(huomautukset,
                        tuontiteksti("Tahdin %1 maali kuului useammalle kerralle. Se tuotiin %2. maalina.",
                                     numero, numerot.first()),
                        numero);
    const std::optional<QString> tyyppi = maali->attribuutti(u"type");
    if (tyyppi == u"start") {
        tahti.maali = numerot.first();
        tila.maali = numerot.first();
    } else if (tyyppi == u"stop" || tyyppi == u"discontinue") {
        tahti.maali = numerot.first();
        tila.maali.reset();
    }
}

bool onSiirtymämerkki(const XmlElementti& elementti)
{
    static const QStringList merkit{QStringLiteral("segno"), QStringLiteral("coda"), QStringLiteral("dacapo"),
                                    QStringLiteral("dalsegno"), QStringLiteral("fine"), QStringLiteral("tocoda")};
    const XmlElementti* ääni = elementti.etsi(u"sound");
    for (const QString& merkki : merkit) {
        if (elementti.etsi(merkki) || (ääni && ääni->attribuutti(merkki)) || elementti.attribuutti(merkki))
            return true;
    }
    for (const XmlElementti* sanat : elementti.kaikki(u"words")) {
        const QString teksti = sanat->teksti().toLower();
        if (teksti.startsWith(u"d.c") || teksti.startsWith(u"d.s") || teksti.contains(u"coda") || teksti == u"fine")
            return true;
    }
    return false;
}

} // namespace MusicXmlTiedosto
