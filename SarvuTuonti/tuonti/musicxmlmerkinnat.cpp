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
        {QStringLiteral("suspended-fourth"), QStringLiteral("sus4")},
        {QStringLiteral("suspended-second"), QStringLiteral("sus2")},
        {QStringLiteral("dominant-ninth"), QStringLiteral("9")},
        {QStringLiteral("half-diminished"), QStringLiteral("m7b5")},
        {QStringLiteral("power"), QStringLiteral("5")}};
    const auto löytö = taulu.constFind(laji);
    if (löytö == taulu.cend())
        return std::nullopt;
    return *löytö;
}

namespace {

// The lyric read as the song's syllable: verse "1" (a lyric without number
// counts as 1), else the first.
const XmlElementti* valittuSanoitus(const XmlElementti& nuotti)
{
    const XmlElementti* valittu = nullptr;
    for (const XmlElementti* l : nuotti.lapset) {
        if (l->nimi != u"lyric")
            continue;
        if (!valittu)
            valittu = l;
        if (l->attribuutti(u"number").value_or(QStringLiteral("1")) == u"1")
            return l;
    }
    return valittu;
}

bool sanaJatkuu(const XmlElementti& sanoitus)
{
    const QString tavutus = tekstiAlla(sanoitus, u"syllabic");
    return tavutus == u"begin" || tavutus == u"middle";
}

} // namespace

Tavu tavu(const XmlElementti& nuotti)
{
    const XmlElementti* valittu = valittuSanoitus(nuotti);
    if (!valittu)
        return {};
    Tavu tulos;
    const QString teksti = tekstiAlla(*valittu, u"text");
    if (!teksti.isEmpty())
        tulos.tavu = teksti;
    tulos.jatkuu = sanaJatkuu(*valittu);
    return tulos;
}

void säkeistötavut(const XmlElementti& nuotti, QMap<qint64, QString>& säkeistöt)
{
    const XmlElementti* valittu = valittuSanoitus(nuotti);
    int järjestys = 0;
    for (const XmlElementti* l : nuotti.lapset) {
        if (l->nimi != u"lyric" || l == valittu)
            continue;
        ++järjestys;
        // A verse named with something other than a number comes after the numbered ones.
        const qint64 numero = XmlPuu::kokonaisluku(l->attribuutti(u"number").value_or(QString()))
                                  .value_or(std::numeric_limits<int>::max() + qint64(järjestys));
        const QString teksti = tekstiAlla(*l, u"text");
        if (teksti.isEmpty())
            continue;
        QString& säkeistö = säkeistöt[numero];
        // Bounded like any text the song keeps.
        if (säkeistö.size() < 100000)
            säkeistö += sanaJatkuu(*l) ? teksti : teksti + u' ';
    }
}

std::optional<Sointu> sointu(const XmlElementti& harmonia)
{
    const std::optional<Sävelnimi> pohja = sävelnimi(tekstiAlla(harmonia, u"root-step"));
    if (!pohja)
        return std::nullopt;
    const std::optional<Etumerkki> pohjanMerkki = etumerkkiMuutoksesta(harmonia.etsi(u"root-alter"));
    QString liite;
    if (const XmlElementti* laji = harmonia.etsi(u"kind")) {
        if (const std::optional<QString> teksti = laji->attribuutti(u"text"))
            liite = *teksti;
        else
            liite = sointuliite(laji->teksti()).value_or(QString());
    }
    std::optional<Poikkeussävel> basso;
    if (const std::optional<Sävelnimi> b = sävelnimi(tekstiAlla(harmonia, u"bass-step")))
        basso = Poikkeussävel{*b, etumerkkiMuutoksesta(harmonia.etsi(u"bass-alter"))};
    return sointuOsista(*pohja, pohjanMerkki, liite, basso);
}

std::optional<QString> astemuutokset(const XmlElementti& harmonia, Sointu& sointu)
{
    // Semitones of each degree above the root as in a dominant chord (the
    // seventh is minor), the reference of an added degree's alteration.
    constexpr int perus[] = {0, 2, 4, 5, 7, 9, 10};
    QString liitteet;
    bool muutoksia = false;
    for (const XmlElementti* aste : harmonia.lapset) {
        if (aste->nimi != u"degree")
            continue;
        muutoksia = true;
        const std::optional<qint64> arvo = XmlPuu::kokonaisluku(tekstiAlla(*aste, u"degree-value"));
        if (!arvo || *arvo < 1 || *arvo > 15)
            continue;
        const double muutos = XmlPuu::desimaaliluku(tekstiAlla(*aste, u"degree-alter")).value_or(0);
        const int puolisävelet = std::isfinite(muutos) ? int(std::clamp(std::round(muutos), -2.0, 2.0)) : 0;
        const QString merkki = puolisävelet < 0 ? QString(-puolisävelet, u'b') : QString(puolisävelet, u'#');
        const QString tyyppi = tekstiAlla(*aste, u"degree-type");
        // A degree the score does not print (its value's text empty, or the
        // degree not printed at all) still sounds, but stays out of the
        // name, as the page shows it: a 7sus chord with its seventh as such
        // a degree and a flat ninth is C7susb9.
        const XmlElementti* arvoE = aste->lapsi(u"degree-value");
        const bool näkyy = aste->attribuutti(u"print-object") != u"no"
            && !(arvoE && arvoE->attribuutti(u"text") == u"");
        if (tyyppi == u"subtract") {
            if (näkyy)
                liitteet += QStringLiteral("no") + QString::number(*arvo);
            continue;
        }
        // An added degree is written "add9"; an altered one by its sign alone, as in 7b9.
        if (näkyy)
            liitteet += (tyyppi == u"add" && puolisävelet == 0 ? QStringLiteral("add") : merkki) + QString::number(*arvo);
        const int kirjaimia = int(*arvo - 1);
        const Väli väli{kirjaimia, perus[kirjaimia % 7] + 12 * (kirjaimia / 7) + puolisävelet};
        const Poikkeussävel sävel = välinSävel(sointu.pohjasävel, pohjanSävelluokka(sointu), väli);
        if (!sointu.poikkeussävelet.contains(sävel))
            sointu.poikkeussävelet.append(sävel);
    }
    if (!muutoksia || liitteet.isEmpty())
        return std::nullopt;
    // The name keeps the kind's suffix; the degrees follow it, before any
    // bass, unless the chord's sound is found by its name (a quality outside
    // the four), which the degrees would hide: then they stay extra notes.
    QString runko = sointu.nimi;
    QString basso;
    if (sointu.basso) {
        const qsizetype viiva = runko.lastIndexOf(u'/');
        basso = runko.mid(viiva);
        runko.truncate(viiva);
    }
    Sointu nimetty = sointu;
    nimetty.nimi = runko + liitteet + basso;
    if (sointu.laatu != Sointulaatu::muu || rakenne(nimetty) || !rakenne(sointu))
        sointu.nimi = nimetty.nimi;
    return liitteet;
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
