// The guide stays whole: every command of the editor's menus and toolbar is
// explained on some page, both languages have the same pages naming the same
// commands, and every page is reachable from the start page.
//
// A page names a command by an anchor with the command's object name
// (<a name="tiedosto.uusi"></a>) at the text that explains it, so that the
// check does not depend on the wording of either language. An anchor also
// names the family of choices under it: "raita-soitin" covers every
// "raita-soitin.<instrument>", "asettelu.tahtejaRivilla" every count.

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "Tessivo/ohje/ohjekansio.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QString lue(const QString& polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The pages of one language, by file name.
QMap<QString, QString> sivut(const QString& kieli)
{
    QMap<QString, QString> sivut;
    const QDir kansio(Ohjekansio::juuri() + u'/' + kieli);
    for (const QString& nimi : kansio.entryList({u"*.html"_qs}, QDir::Files))
        sivut.insert(nimi, lue(kansio.filePath(nimi)));
    return sivut;
}

QSet<QString> osumat(const QString& html, const QRegularExpression& lauseke)
{
    QSet<QString> osumat;
    for (auto m = lauseke.globalMatch(html); m.hasNext();)
        osumat.insert(m.next().captured(1));
    return osumat;
}

QSet<QString> ankkurit(const QString& html)
{
    static const QRegularExpression nimi(u"<a name=\"([^\"]+)\""_qs);
    return osumat(html, nimi);
}

void keräävalikosta(QMenu* valikko, QSet<QString>& nimet, QStringList& nimettömät);

// A toolbar or menu entry: its own name, and what its menu holds.
void kerää(QAction* toiminto, QWidget* widget, QSet<QString>& nimet, QStringList& nimettömät)
{
    if (toiminto->isSeparator())
        return;
    QString nimi = toiminto->objectName();
    if (nimi.isEmpty() && toiminto->menu())
        nimi = toiminto->menu()->objectName();
    if (nimi.isEmpty() && widget)
        nimi = widget->objectName();
    if (nimi.isEmpty())
        nimettömät.append(toiminto->text());
    else
        nimet.insert(nimi);
    if (toiminto->menu())
        keräävalikosta(toiminto->menu(), nimet, nimettömät);
    if (!widget)
        return;
    // A widget on the toolbar: its named buttons and their menus.
    for (auto* nappi : widget->findChildren<QToolButton*>()) {
        if (!nappi->objectName().isEmpty())
            nimet.insert(nappi->objectName());
        if (nappi->menu() && nappi->menu() != toiminto->menu())
            keräävalikosta(nappi->menu(), nimet, nimettömät);
    }
    if (auto* nappi = qobject_cast<QToolButton*>(widget); nappi && nappi->menu() && nappi->menu() != toiminto->menu())
        keräävalikosta(nappi->menu(), nimet, nimettömät);
}

void keräävalikosta(QMenu* valikko, QSet<QString>& nimet, QStringList& nimettömät)
{
    // Menus that fill themselves when they open.
    Q_EMIT valikko->aboutToShow();
    // The recent songs are named by their files.
    if (valikko->menuAction()->objectName() == u"tiedosto.viimeaikaiset")
        return;
    for (QAction* toiminto : valikko->actions())
        kerää(toiminto, nullptr, nimet, nimettömät);
}

// Every command of an editor window's menu bar and toolbar at every feature.
struct Komennot {
    QSet<QString> nimet;
    QStringList nimettömät;
};

Komennot editorinKomennot()
{
    Asetus::aseta(ominaisuustasonAvain, QStringLiteral("kaikki"));
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    Komennot k;
    for (QAction* valikko : ikkuna->menuBar()->actions())
        kerää(valikko, nullptr, k.nimet, k.nimettömät);
    for (QToolBar* rivi : ikkuna->findChildren<QToolBar*>())
        for (QAction* toiminto : rivi->actions())
            kerää(toiminto, rivi->widgetForAction(toiminto), k.nimet, k.nimettömät);
    ikkuna->suljeKysymättä();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Asetus::poista(ominaisuustasonAvain);
    return k;
}

} // namespace

TEST(Ohjeenkattavuus, JokainenValikonJaTyokalurivinKomentoOnOhjeessa)
{
    const Komennot komennot = editorinKomennot();
    EXPECT_TRUE(komennot.nimettömät.isEmpty()) << "commands without an object name: "
                                               << komennot.nimettömät.join(u", "_qs).toStdString();
    // Far more than the menus alone hold: the toolbar and its menus were found.
    EXPECT_GT(komennot.nimet.size(), 40);
    for (const QString& kieli : {u"fi"_qs, u"en"_qs}) {
        QSet<QString> nimetyt;
        for (const QString& html : sivut(kieli))
            nimetyt.unite(ankkurit(html));
        const auto nimetty = [&nimetyt](const QString& nimi) {
            for (const QString& ankkuri : nimetyt)
                if (nimi == ankkuri || nimi.startsWith(ankkuri + u'.') || nimi.startsWith(ankkuri + u'-'))
                    return true;
            return false;
        };
        QStringList puuttuvat;
        for (const QString& nimi : komennot.nimet)
            if (!nimetty(nimi))
                puuttuvat.append(nimi);
        puuttuvat.sort();
        EXPECT_TRUE(puuttuvat.isEmpty()) << kieli.toStdString() << " guide names no page for: "
                                         << puuttuvat.join(u", "_qs).toStdString();
    }
}

// The two guides are translations of each other: the same pages, each with
// the same anchors and the same links (pictures from its own language's folder).
TEST(Ohjeenkattavuus, KielillaOnSamatSivut)
{
    static const QRegularExpression linkki(u"(?:href|src)=\"([^\"]*)\""_qs);
    const auto lajiteltu = [](const QSet<QString>& joukko, const QString& kieli) {
        QStringList lista(joukko.cbegin(), joukko.cend());
        lista.replaceInStrings(u"kuvat/"_qs + kieli + u'/', u"kuvat/*/"_qs);
        lista.sort();
        return lista.join(u' ').toStdString();
    };
    const QMap<QString, QString> suomi = sivut(u"fi"_qs);
    const QMap<QString, QString> englanti = sivut(u"en"_qs);
    EXPECT_EQ(suomi.keys(), englanti.keys());
    EXPECT_GT(suomi.size(), 10);
    for (const QString& nimi : suomi.keys()) {
        SCOPED_TRACE(nimi.toStdString());
        EXPECT_EQ(lajiteltu(ankkurit(suomi.value(nimi)), u"fi"_qs), lajiteltu(ankkurit(englanti.value(nimi)), u"en"_qs));
        EXPECT_EQ(lajiteltu(osumat(suomi.value(nimi), linkki), u"fi"_qs),
                  lajiteltu(osumat(englanti.value(nimi), linkki), u"en"_qs));
    }
}

// Every page can be reached by links from the start page.
TEST(Ohjeenkattavuus, JokainenSivuOnLinkitetty)
{
    static const QRegularExpression linkki(u"href=\"([^\"#:]+\\.html)"_qs);
    for (const QString& kieli : {u"fi"_qs, u"en"_qs}) {
        const QMap<QString, QString> kaikki = sivut(kieli);
        QSet<QString> löydetyt{u"index.html"_qs};
        QStringList jono{u"index.html"_qs};
        while (!jono.isEmpty()) {
            for (const QString& kohde : osumat(kaikki.value(jono.takeFirst()), linkki))
                if (!löydetyt.contains(kohde)) {
                    löydetyt.insert(kohde);
                    jono.append(kohde);
                }
        }
        for (const QString& nimi : kaikki.keys())
            EXPECT_TRUE(löydetyt.contains(nimi)) << kieli.toStdString() << '/' << nimi.toStdString();
    }
}
