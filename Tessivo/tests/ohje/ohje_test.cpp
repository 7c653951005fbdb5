/*
 * Exercises the guide's lookup functions and its browser view, partly against a small guide
 * written to a temporary folder and partly against the one embedded in the program's resources.
 * The language lookup decides which folder a view opens, and the view then holds either a browser
 * or a label saying that no guide was found. The link test swaps the shared opener for outside
 * addresses for a recorder and compares the browser's source before and after each link. The last
 * test opens the real help window and has to run the deferred deletes itself to see it go.
 */
#include "Tessivo/asetukset/apuikkunat.h"
#include "Tessivo/ohje/ohjekansio.h"
#include "Tessivo/ohje/ohjenakyma.h"
#include "Tessivo/ohje/ohjeselain.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Parent folders are made first because opening a QFile does not create them. The ASSERT returns
// from this function only, so after a failed open the caller goes on with its next file.
void kirjoita(const QString& polku, const QByteArray& sisältö)
{
    QDir().mkpath(QFileInfo(polku).absolutePath());
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sisältö);
}

// A guide on disk: "fi" with two pages, "en" without a start page, a plain
// file "sv", and a page beside the guide that must never show.
struct Ohjekansio_ {
    // Deleted from disk together with the struct, so it must outlive the views that read pages
    // from it.
    QTemporaryDir juuri;
    // One level below juuri, which leaves room for a page that is on disk but outside the guide.
    QString kansio;

    Ohjekansio_()
    {
        kansio = juuri.filePath(u"Ohje"_qs);
        kirjoita(kansio + u"/fi/index.html"_qs,
                 "<html><body><h1>Alku</h1><a href=\"toinen.html\">toinen</a>"
                 "<p style=\"margin-top:3000px\"><a name=\"kohta\">kohta</a></p></body></html>");
        kirjoita(kansio + u"/fi/toinen.html"_qs, "<html><body><h1>Toinen</h1></body></html>");
        kirjoita(kansio + u"/en/muu.html"_qs, "<html></html>");
        kirjoita(kansio + u"/sv"_qs, "ei kansio");
        kirjoita(juuri.filePath(u"salainen.html"_qs), "<html><body>salainen</body></html>");
    }
};

// Catches what the help view hands to the desktop.
struct Avaajasieppari {
    QList<QUrl> avatut;
    // Initialised before the constructor body replaces the opener, so it holds the one to put
    // back.
    std::function<void(const QUrl&)> vanha = Ohjeselain::ulkoinenAvaaja();
    Avaajasieppari()
    {
        // The lambda keeps a pointer to this object; the destructor must restore the old opener
        // before that pointer goes stale.
        Ohjeselain::ulkoinenAvaaja() = [this](const QUrl& u) { avatut.append(u); };
    }
    ~Avaajasieppari() { Ohjeselain::ulkoinenAvaaja() = vanha; }
};

} // namespace

TEST(Ohje, KieletOvatKansiotJoissaOnAloitussivu)
{
    Ohjekansio_ ohje;
    EXPECT_EQ(Ohjekansio::ohjeenKielet(ohje.kansio), QStringList{u"fi"_qs});
    EXPECT_TRUE(Ohjekansio::ohjeenKielet(ohje.juuri.filePath(u"eiole"_qs)).isEmpty());

    struct Tapaus {
        std::optional<QString> kieli;
        std::optional<QString> ohje;
    };
    // The region is dropped, so "fi-FI" finds "fi". "en-GB" finds nothing here although the folder
    // "en" exists, because it lacks index.html.
    for (const Tapaus& t : {Tapaus{u"fi-FI"_qs, u"fi"_qs}, Tapaus{u"fi"_qs, u"fi"_qs}, Tapaus{u"en-GB"_qs, std::nullopt},
                            Tapaus{u"sv"_qs, std::nullopt}, Tapaus{std::nullopt, std::nullopt}}) {
        SCOPED_TRACE(t.kieli.value_or(u"-"_qs).toStdString());
        EXPECT_EQ(Ohjekansio::ohjeenKieli(t.kieli, ohje.kansio), t.ohje);
    }
}

TEST(Ohje, SovelluksenOhjeOnSuomeksiJaEnglanniksi)
{
    // Sorted before comparing, so the test does not depend on the order in which the folders are
    // listed.
    QStringList kielet = Ohjekansio::ohjeenKielet(Ohjekansio::juuri());
    kielet.sort();
    EXPECT_EQ(kielet, (QStringList{u"en"_qs, u"fi"_qs}));
    EXPECT_EQ(Ohjekansio::ohjeenKieli(u"en-GB"_qs, Ohjekansio::juuri()), u"en"_qs);
    EXPECT_EQ(Ohjekansio::ohjeenKieli(u"sv"_qs, Ohjekansio::juuri()), std::nullopt);
    // The first argument ends up as the fragment of the start page.
    EXPECT_EQ(Ohjekansio::sivunOsoite(u"alku"_qs, u"fi"_qs, Ohjekansio::juuri()),
              QUrl(u"qrc:/Ohje/fi/index.html#alku"_qs));
}

// Every link of the embedded guide leads to a page or picture that exists
// in it, or out to the web; every anchor it names is on its page.
TEST(Ohje, OhjeenLinkitOsuvat)
{
    const QRegularExpression linkki(u"(?:href|src)=\"([^\"]*)\""_qs);
    QDirIterator sivut(Ohjekansio::juuri(), {u"*.html"_qs}, QDir::Files, QDirIterator::Subdirectories);
    // Counts the links seen, so that an empty folder or a pattern that matches nothing cannot pass
    // as success.
    int tarkistettu = 0;
    while (sivut.hasNext()) {
        const QString polku = sivut.next();
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        const QUrl sivu = Ohjekansio::osoite(polku);
        for (auto m = linkki.globalMatch(html); m.hasNext();) {
            // Resolving against the page's own address turns a bare "#x" into that same page with
            // a fragment, and a relative name into a neighbour in the same language folder.
            const QUrl kohde = sivu.resolved(QUrl(m.next().captured(1)));
            SCOPED_TRACE((polku + u" → "_qs + kohde.toString()).toStdString());
            ++tarkistettu;
            if (kohde.scheme() == u"https" || kohde.scheme() == u"mailto")
                continue;
            ASSERT_TRUE(Ohjekansio::onKansiossa(kohde, Ohjekansio::juuri()));
            // Qt opens a resource by ":" and its path: qrc:/Ohje/fi/index.html becomes
            // :/Ohje/fi/index.html.
            QFile kohdetiedosto(u':' + kohde.path());
            ASSERT_TRUE(kohdetiedosto.open(QIODevice::ReadOnly));
            if (kohde.hasFragment()) {
                EXPECT_TRUE(QString::fromUtf8(kohdetiedosto.readAll()).contains(u"name=\""_qs + kohde.fragment() + u'"'));
            }
        }
    }
    EXPECT_GT(tarkistettu, 4);
}

TEST(Ohje, IlmanKielenOhjettaNakymaSanooEttaOhjettaEiLoydy)
{
    Ohjekansio_ ohje;
    OhjeNakyma ruotsi(u"sv"_qs, ohje.kansio);
    EXPECT_EQ(ruotsi.selain(), nullptr);
    auto* puuttuu = ruotsi.findChild<QLabel*>(u"ohje.puuttuu"_qs);
    ASSERT_NE(puuttuu, nullptr);
    EXPECT_EQ(puuttuu->text(), u"Ohjetta ei löydy"_qs);

    OhjeNakyma suomi(u"fi-FI"_qs, ohje.kansio);
    ASSERT_NE(suomi.selain(), nullptr);
    EXPECT_EQ(suomi.selain()->objectName(), u"ohje.sivu"_qs);
    EXPECT_TRUE(suomi.selain()->toPlainText().contains(u"Alku"_qs));
}

// Pages and anchors of the guide stay in the window; a web or mail link is
// handed out and the page stays; nothing outside the guide's folder shows.
TEST(Ohje, LinkitPysyvatOhjeessaTaiAukeavatUlos)
{
    Ohjekansio_ ohje;
    // Declared before the view, so the recorder is in place for the view's whole life.
    Avaajasieppari avaaja;
    OhjeNakyma näkymä(u"fi"_qs, ohje.kansio);
    Ohjeselain* selain = näkymä.selain();
    ASSERT_NE(selain, nullptr);
    const QUrl alku = selain->source();

    // The whole address is compared, so the jump must not leave the fragment in source() either.
    selain->seuraa(QUrl(u"#kohta"_qs));
    EXPECT_EQ(selain->source(), alku);
    selain->seuraa(QUrl(u"https://example.org/"_qs));
    selain->seuraa(QUrl(u"mailto:opettaja@example.org"_qs));
    EXPECT_EQ(avaaja.avatut, (QList<QUrl>{QUrl(u"https://example.org/"_qs), QUrl(u"mailto:opettaja@example.org"_qs)}));
    EXPECT_EQ(selain->source(), alku);
    EXPECT_TRUE(selain->toPlainText().contains(u"Alku"_qs));

    // Other schemes could make the desktop run or fetch something: ignored.
    for (const char* muu : {"http://example.org/", "ftp://example.org/a", "smb://palvelin/jako", "ssh://kone",
                            "javascript:alert(1)", "data:text/html,x", "apt:tessivo", "x-scheme-handler:komento"}) {
        SCOPED_TRACE(muu);
        selain->seuraa(QUrl(QString::fromUtf8(muu)));
        EXPECT_EQ(selain->source(), alku);
    }
    EXPECT_EQ(avaaja.avatut.size(), 2);

    // From Ohje/fi/index.html, "../../salainen.html" climbs to the page beside the guide. The
    // others name that page absolutely, a system file, and a resource outside the guide.
    for (const QString& ulkona : {u"../../salainen.html"_qs, QUrl::fromLocalFile(ohje.juuri.filePath(u"salainen.html"_qs)).toString(),
                                  u"file:///etc/passwd"_qs, u"qrc:/kaannokset/Tessivo/en.qm"_qs}) {
        SCOPED_TRACE(ulkona.toStdString());
        selain->seuraa(QUrl(ulkona));
        EXPECT_EQ(selain->source(), alku);
        // Each address is tried by link, by setSource and as an image, since a page can ask for a
        // picture without any click.
        selain->setSource(QUrl(ulkona));
        EXPECT_EQ(selain->source(), alku);
        EXPECT_FALSE(selain->loadResource(QTextDocument::ImageResource, QUrl(ulkona)).isValid());
    }
    EXPECT_EQ(avaaja.avatut.size(), 2);
    EXPECT_FALSE(selain->toPlainText().contains(u"salainen"_qs));

    selain->seuraa(QUrl(u"toinen.html"_qs));
    EXPECT_TRUE(selain->source().path().endsWith(u"/fi/toinen.html"_qs));
    EXPECT_TRUE(selain->toPlainText().contains(u"Toinen"_qs));
    // Going back lands on the start page, so the refused addresses left no entries in the history.
    selain->backward();
    EXPECT_EQ(selain->source(), alku);
}

// The help window exists once; closing it discards where the user was, and
// reopening shows the start page again.
TEST(Ohje, IkkunaOnYksiJaAukeaaAlusta)
{
    QWidget* ikkuna = Apuikkunat::avaaOhje();
    ASSERT_NE(ikkuna, nullptr);
    EXPECT_EQ(Apuikkunat::avaaOhje(), ikkuna);
    auto* selain = ikkuna->findChild<Ohjeselain*>();
    ASSERT_NE(selain, nullptr);
    const QUrl alku = selain->source();
    EXPECT_EQ(alku, QUrl(u"qrc:/Ohje/fi/index.html"_qs));
    selain->seuraa(QUrl(u"merkinta.html"_qs));
    EXPECT_NE(selain->source(), alku);

    // A QPointer turns null when its widget is deleted, which a plain pointer could not show.
    QPointer<QWidget> vanha(ikkuna);
    ikkuna->close();
    // No event loop runs here, so the deletion that closing schedules has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vanha.isNull());
    QWidget* uusi = Apuikkunat::avaaOhje();
    ASSERT_NE(uusi, nullptr);
    EXPECT_EQ(uusi->findChild<Ohjeselain*>()->source(), alku);
    uusi->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
