#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/raakaarvo.h"
#include "Tessivo/jakaminen/jakovalikko.h"
#include "Tessivo/jakaminen/pdfvienti.h"
#include "Tessivo/jakaminen/tulostus.h"
#include "Tessivo/perusta/asetteluasetukset.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/viimeisimmat.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "kirjoitusraja.h"
#include "piirtotesti.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace piirtotesti;

namespace {

// Four bars with a syllable and a chord each; "Basso" and "Kakkonen" as extra tracks.
Kappale laulu(int raitoja = 1, const QString& nimi = QStringLiteral("Kesäilta"))
{
    QList<Tahti> tahdit;
    for (int i = 0; i < 4; ++i)
        tahdit.append(tahti({nuotti(Sävelnimi::c, Kesto::neljäsosa, Oktaavi::yksiviivainen, {}, QStringLiteral("laa")),
                             nuotti(Sävelnimi::d), nuotti(Sävelnimi::e), nuotti(Sävelnimi::f)},
                            {Tahdinsointu{0, sointu(QStringLiteral("Am")), std::nullopt, std::nullopt}}));
    Kappale k = kappale(tahdit, nimi);
    if (raitoja >= 2)
        k.lisääRaita(QStringLiteral("Basso"));
    if (raitoja >= 3)
        k.lisääRaita(QStringLiteral("Kakkonen"));
    k.normalisoiRaidat();
    return k;
}

QByteArray lue(const QString& polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int sivuja(const QByteArray& pdf)
{
    return pdfTiedot(pdf).value(QStringLiteral("Pages")).toInt();
}

class Jakaminen : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const QString& avain : {Tulostevalinnat::sisältöAvain, Tulostevalinnat::sanatAvain,
                                     Tulostevalinnat::opasteAvain, Asetteluasetukset::tahtejaRivillaAvain,
                                     Asetteluasetukset::tasaisetRivitAvain})
            Asetus::poista(avain);
        ASSERT_TRUE(kansio.isValid());
    }

    // The menu for the song, built as the window builds it.
    std::unique_ptr<Jakovalikko> valikko()
    {
        return std::make_unique<Jakovalikko>([this] { return kappale; }, &isäntä);
    }
    QAction* toiminto(Jakovalikko& v, const QString& nimi) { return v.findChild<QAction*>(nimi); }

    // The PDF the print dialog prints, through a printer writing to a file.
    QByteArray tulostettu(Jakovalikko& v)
    {
        const QString polku = kansio.filePath(QStringLiteral("tuloste%1.pdf").arg(++tulosteita));
        vastaukset->tulostustiedosto = polku;
        v.tulostustoiminto()->trigger();
        return lue(polku);
    }

    Kappale kappale = laulu();
    QWidget isäntä;
    QTemporaryDir kansio;
    Vastaukset vastaukset;
    int tulosteita = 0;
};

// The menu in a window's tool bar over a document, as the song window has it.
struct Ikkunassa {
    explicit Ikkunassa(const Kappale& kappale) : dokumentti(arvo(kappale))
    {
        valikko = Jakovalikko::lisää(*ikkuna.addToolBar(QStringLiteral("työkalut")), ikkuna, dokumentti);
    }
    static SarvuDokumentti arvo(const Kappale& kappale)
    {
        SarvuDokumentti a;
        a.tiedosto.kappale = kappale;
        return a;
    }
    Dokumentti dokumentti;
    QMainWindow ikkuna;
    Jakovalikko* valikko = nullptr;
};

TEST_F(Jakaminen, ValikonKohdatKappaleenMukaan)
{
    struct Tapaus {
        const char* nimi;
        Kappale kappale;
        Näkymä sisältö;
        bool sisältövalinta;
        bool raidat;
    };
    Kappale lehti = laulu(3);
    lehti.laji = Kappalelaji::sointulehti;
    const Tapaus tapaukset[] = {
        {"yksi raita", laulu(1), Näkymä::melodia, true, false},
        {"kolme raitaa", laulu(3), Näkymä::melodia, true, true},
        {"kolme raitaa, soinnut", laulu(3), Näkymä::soinnut, true, false},
        {"sointulehti", lehti, Näkymä::melodia, false, false},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        kappale = t.kappale;
        Asetus::aseta(Tulostevalinnat::sisältöAvain, raakaArvo(t.sisältö));
        auto v = valikko();
        EXPECT_NE(toiminto(*v, QStringLiteral("jako.pdf")), nullptr);
        EXPECT_NE(toiminto(*v, QStringLiteral("jako.tulosta")), nullptr);
        EXPECT_NE(toiminto(*v, QStringLiteral("jako.sanat")), nullptr);
        EXPECT_NE(toiminto(*v, QStringLiteral("jako.opaste")), nullptr);
        EXPECT_EQ(toiminto(*v, QStringLiteral("jako.sisalto.nuotit")) != nullptr, t.sisältövalinta);
        QAction* raidat = v->findChild<QMenu*>() ? v->findChild<QMenu*>()->menuAction() : nullptr;
        EXPECT_EQ(raidat != nullptr && raidat->objectName() == QStringLiteral("jako.raidat"), t.raidat);
        EXPECT_EQ(v->tulostustoiminto()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    }
}

TEST_F(Jakaminen, ParametritJohdetaanValinnoista)
{
    kappale = laulu(3);
    Tulostevalinnat valinnat;
    valinnat.raitavalinta = Raitavalinta::yksi(2);
    EXPECT_EQ(tulosteparametrit(kappale, valinnat).raidat, Raitavalinta::yksi(2));
    // Stale track, chords only, a chord sheet: every track together.
    valinnat.raitavalinta = Raitavalinta::yksi(3);
    EXPECT_EQ(tulosteparametrit(kappale, valinnat).raidat, Raitavalinta::kaikki());
    valinnat.raitavalinta = Raitavalinta::jokainen();
    valinnat.sisältö = Näkymä::soinnut;
    EXPECT_EQ(tulosteparametrit(kappale, valinnat).raidat, Raitavalinta::kaikki());
    Kappale lehti = kappale;
    lehti.laji = Kappalelaji::sointulehti;
    valinnat.sisältö = Näkymä::nuotit;
    const KappalePDF lehdestä = tulosteparametrit(lehti, valinnat);
    EXPECT_EQ(lehdestä.näkymä, Näkymä::soinnut);
    EXPECT_EQ(lehdestä.raidat, Raitavalinta::kaikki());

    for (const auto& [tallennettu, odotettu] :
         std::initializer_list<std::pair<int, std::optional<int>>>{{0, std::nullopt}, {1, std::nullopt}, {3, 3}, {4, 4}}) {
        SCOPED_TRACE(tallennettu);
        Asetus::aseta(Asetteluasetukset::tahtejaRivillaAvain, tallennettu);
        EXPECT_EQ(tulosteparametrit(kappale, valinnat).tahtejaRivilla, odotettu);
    }
    kappale.nimi.clear();
    EXPECT_EQ(tulosteparametrit(kappale, valinnat).tiedostonimi(), QStringLiteral("kappale.pdf"));
}

TEST_F(Jakaminen, TulostusPiirtaaValitutSivut)
{
    kappale = laulu(3);
    auto v = valikko();
    const QByteArray kaikki = tulostettu(*v);
    ASSERT_EQ(vastaukset->tulostusdialogeja, 1);
    ASSERT_FALSE(kaikki.isEmpty());
    EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
    const QString kaikkiTeksti = pdfSivujenTekstit(kaikki).join(u'\n');
    EXPECT_EQ(sivuja(kaikki), 1);
    EXPECT_TRUE(kaikkiTeksti.contains(QStringLiteral("Kesäilta")));
    EXPECT_TRUE(kaikkiTeksti.contains(QStringLiteral("Am")));
    EXPECT_TRUE(kaikkiTeksti.contains(QStringLiteral("laa")));

    // One track: its part, named under the title.
    toiminto(*v, QStringLiteral("jako.raidat.1"))->trigger();
    const QString basso = pdfSivujenTekstit(tulostettu(*v)).join(u'\n');
    EXPECT_TRUE(basso.contains(QStringLiteral("Basso")));
    EXPECT_FALSE(basso.contains(QStringLiteral("Kakkonen")));

    // Each track: a part per track.
    toiminto(*v, QStringLiteral("jako.raidat.jokainen"))->trigger();
    const QByteArray jokainen = tulostettu(*v);
    EXPECT_EQ(sivuja(jokainen), 3);
    EXPECT_TRUE(pdfSivujenTekstit(jokainen).value(1).contains(QStringLiteral("Basso")));
    EXPECT_TRUE(pdfSivujenTekstit(jokainen).value(2).contains(QStringLiteral("Kakkonen")));

    // Without lyrics, notes only, with the keyboard guide.
    toiminto(*v, QStringLiteral("jako.raidat.kaikki"))->trigger();
    toiminto(*v, QStringLiteral("jako.sanat"))->trigger();
    const QString ilmanSanoja = pdfSivujenTekstit(tulostettu(*v)).join(u'\n');
    EXPECT_FALSE(ilmanSanoja.contains(QStringLiteral("laa")));
    EXPECT_TRUE(ilmanSanoja.contains(QStringLiteral("Am")));
    toiminto(*v, QStringLiteral("jako.sisalto.nuotit"))->trigger();
    const QString nuotit = pdfSivujenTekstit(tulostettu(*v)).join(u'\n');
    EXPECT_FALSE(nuotit.contains(QStringLiteral("Am")));
    toiminto(*v, QStringLiteral("jako.opaste"))->trigger();
    EXPECT_EQ(sivuja(tulostettu(*v)), 2);

    // The choices are stored for the next menu, the track choice is not.
    EXPECT_FALSE(Asetus::totuusarvo(Tulostevalinnat::sanatAvain, true));
    EXPECT_TRUE(Asetus::totuusarvo(Tulostevalinnat::opasteAvain, false));
    EXPECT_EQ(Asetus::teksti(Tulostevalinnat::sisältöAvain), QStringLiteral("nuotit"));
}

// The settings window changes the print settings while a window's menu is
// built: the next print, PDF and showing of the menu use the new values.
TEST_F(Jakaminen, AsetuksetLuetaanKunKaytetaan)
{
    auto v = valikko();
    ASSERT_TRUE(v->parametrit().kappale == kappale);
    Asetus::aseta(Tulostevalinnat::sanatAvain, false);
    Asetus::aseta(Tulostevalinnat::opasteAvain, true);
    Asetus::aseta(Tulostevalinnat::sisältöAvain, QStringLiteral("nuotit"));
    const KappalePDF p = v->parametrit();
    EXPECT_TRUE(p.kappale == kappale.ilmanSanoja());
    EXPECT_TRUE(p.opaste);
    EXPECT_EQ(p.näkymä, Näkymä::nuotit);
    const QString teksti = pdfSivujenTekstit(tulostettu(*v)).join(u'\n');
    EXPECT_FALSE(teksti.contains(QStringLiteral("laa")));
    EXPECT_FALSE(teksti.contains(QStringLiteral("Am")));
    // The menu shows the stored values the next time it opens.
    Q_EMIT v->aboutToShow();
    EXPECT_FALSE(toiminto(*v, QStringLiteral("jako.sanat"))->isChecked());
    EXPECT_TRUE(toiminto(*v, QStringLiteral("jako.opaste"))->isChecked());
    EXPECT_TRUE(toiminto(*v, QStringLiteral("jako.sisalto.nuotit"))->isChecked());
}

TEST_F(Jakaminen, SointuvainTulosteOnSointulehti)
{
    auto v = valikko();
    toiminto(*v, QStringLiteral("jako.sisalto.soinnut"))->trigger();
    const QByteArray soinnut = tulostettu(*v);
    toiminto(*v, QStringLiteral("jako.sisalto.melodia"))->trigger();
    const QByteArray melodia = tulostettu(*v);
    EXPECT_TRUE(pdfSivujenTekstit(soinnut).join(u'\n').contains(QStringLiteral("Am")));
    EXPECT_GT(erottavienOsuus(pdfSivu(soinnut, 1), pdfSivu(melodia, 1), 48), 0.001);
}

TEST_F(Jakaminen, RaitavalintaPalaaKunRaitojaMuuttuu)
{
    kappale = laulu(3);
    auto v = valikko();
    toiminto(*v, QStringLiteral("jako.raidat.2"))->trigger();
    v->paivita();
    EXPECT_EQ(v->valinnat().raitavalinta, Raitavalinta::yksi(2));
    kappale = laulu(2);
    v->paivita();
    EXPECT_EQ(v->valinnat().raitavalinta, Raitavalinta::kaikki());
}

TEST_F(Jakaminen, PeruttuTulostusJaPdfKopio)
{
    auto v = valikko();
    v->tulostustoiminto()->trigger(); // the dialog cancels
    EXPECT_EQ(vastaukset->tulostusdialogeja, 1);
    EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());

    const QString polku = kansio.filePath(QStringLiteral("kopio.pdf"));
    vastaukset->pdfPaikat.enqueue(polku);
    toiminto(*v, QStringLiteral("jako.pdf"))->trigger();
    ASSERT_EQ(vastaukset->pdfEhdotukset.size(), 1);
    EXPECT_EQ(QFileInfo(vastaukset->pdfEhdotukset.first()).fileName(), v->parametrit().tiedostonimi());
    EXPECT_TRUE(v->parametrit().tiedostonimi().endsWith(QStringLiteral(".pdf")));
    const QByteArray kopio = lue(polku);
    EXPECT_TRUE(kopio.startsWith("%PDF"));
    EXPECT_TRUE(pdfSivujenTekstit(kopio).join(u'\n').contains(QStringLiteral("Kesäilta")));

    // A folder that takes no file: an alert, and no file left behind.
    const QString lukittu = kansio.filePath(QStringLiteral("lukittu"));
    QDir().mkpath(lukittu);
    QFile::setPermissions(lukittu, QFile::ReadOwner | QFile::ExeOwner);
    vastaukset->pdfPaikat.enqueue(lukittu + QStringLiteral("/kopio.pdf"));
    toiminto(*v, QStringLiteral("jako.pdf"))->trigger();
    if (::geteuid() != 0) {
        ASSERT_EQ(vastaukset->ilmoitukset.size(), 1);
        EXPECT_TRUE(vastaukset->ilmoitukset.first().viesti.contains(QStringLiteral("ei voitu tallentaa")));
        EXPECT_TRUE(QDir(lukittu).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST_F(Jakaminen, EpaonnistunutTulostusKertooSyyn)
{
    auto v = valikko();
    const QString polku = kansio.filePath(QStringLiteral("puuttuu/tuloste.pdf"));
    vastaukset->tulostustiedosto = polku;
    v->tulostustoiminto()->trigger();
    ASSERT_EQ(vastaukset->ilmoitukset.size(), 1);
    EXPECT_EQ(vastaukset->ilmoitukset.first().viesti,
              QStringLiteral("PDF-tiedostoa ”%1” ei voitu tallentaa.").arg(QDir::toNativeSeparators(polku)));
    EXPECT_TRUE(vastaukset->ilmoitukset.first().ohje.has_value());
    EXPECT_FALSE(QFileInfo::exists(kansio.filePath(QStringLiteral("puuttuu"))));
}

// Printing to a PDF file over an older one on a disk that fills up: the old
// file stays whole, nothing is left beside it, and the failure is told. Once
// there is room, the printout replaces it, on the paper the dialog chose.
TEST_F(Jakaminen, TiedostoonTulostusTaydelleLevylleJattaaVanhanPdfn)
{
    const QString polku = kansio.filePath(QStringLiteral("Kesäilta.pdf"));
    // An earlier printout of three pages, larger than the room on the disk.
    kappale = laulu(3);
    auto v = valikko();
    toiminto(*v, QStringLiteral("jako.raidat.jokainen"))->trigger();
    vastaukset->tulostustiedosto = polku;
    v->tulostustoiminto()->trigger();
    const QByteArray vanha = lue(polku);
    ASSERT_EQ(sivuja(vanha), 3);
    ASSERT_GT(vanha.size(), 4096);

    toiminto(*v, QStringLiteral("jako.raidat.kaikki"))->trigger();
    const int tulos = kirjoitusrajalla(4096, [&] {
        v->tulostustoiminto()->trigger();
        if (vastaukset->ilmoitukset.size() != 1)
            return 1;
        const auto& ilmoitus = vastaukset->ilmoitukset.first();
        if (ilmoitus.viesti != QStringLiteral("PDF-tiedostoa ”%1” ei voitu tallentaa.").arg(polku))
            return 2;
        return ilmoitus.ohje == QString::fromUtf8(kokorajanOhje) ? 0 : 3;
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_EQ(lue(polku), vanha);
    EXPECT_EQ(QDir(kansio.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(polku).fileName()});

    v->tulostustoiminto()->trigger();
    EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
    const QByteArray uusi = lue(polku);
    EXPECT_EQ(sivuja(uusi), 1);
    EXPECT_TRUE(uusi.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(pdfTiedot(uusi).value(QStringLiteral("Page size")), pdfTiedot(vanha).value(QStringLiteral("Page size")));
    EXPECT_TRUE(pdfSivujenTekstit(uusi).join(u'\n').contains(QStringLiteral("Kesäilta")));
}

TEST_F(Jakaminen, KatseluunVientiYksityiseenKansioon)
{
    auto v = valikko();
    toiminto(*v, QStringLiteral("jako.avaa"))->trigger();
    ASSERT_EQ(vastaukset->avatut.size(), 1);
    const QString polku = vastaukset->avatut.first();
    EXPECT_TRUE(lue(polku).startsWith("%PDF"));
    const QFileInfo tiedosto(polku);
    EXPECT_EQ(tiedosto.absolutePath(), Pdfvienti::vientikansio());
    struct stat tila {};
    ASSERT_EQ(::stat(QFile::encodeName(tiedosto.absolutePath()).constData(), &tila), 0);
    EXPECT_EQ(tila.st_mode & 0777, 0700u);
    EXPECT_EQ(tila.st_uid, ::getuid());

    // The same title again replaces the file, whole.
    toiminto(*v, QStringLiteral("jako.avaa"))->trigger();
    ASSERT_EQ(vastaukset->avatut.size(), 2);
    EXPECT_EQ(vastaukset->avatut.at(1), polku);
    EXPECT_EQ(QDir(tiedosto.absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // At the end the folder goes with its PDFs; a later export makes a new one.
    Pdfvienti::poistaVientikansio();
    EXPECT_FALSE(QFileInfo::exists(tiedosto.absolutePath()));
    toiminto(*v, QStringLiteral("jako.avaa"))->trigger();
    ASSERT_EQ(vastaukset->avatut.size(), 3);
    EXPECT_TRUE(QFileInfo::exists(vastaukset->avatut.at(2)));
    EXPECT_NE(QFileInfo(vastaukset->avatut.at(2)).absolutePath(), tiedosto.absolutePath());
}

TEST(Pdfvienti, KaatuneidenAjojenKansiotSiivotaan)
{
    QTemporaryDir väliaikainen;
    const auto polku = [&](const QString& nimi) { return väliaikainen.filePath(nimi); };
    const auto tee = [&](const QString& nimi) {
        EXPECT_TRUE(QDir().mkdir(polku(nimi)));
        QFile::setPermissions(polku(nimi), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile pdf(polku(nimi) + QStringLiteral("/laulu.pdf"));
        EXPECT_TRUE(pdf.open(QIODevice::WriteOnly));
    };
    // No process has this id (above any pid_max).
    const QString kuollut = QStringLiteral("tessivo-pdf-2147483647-abc123");
    const QString elävä = QStringLiteral("tessivo-pdf-%1-abc123").arg(::getpid());
    tee(kuollut);
    tee(elävä);
    tee(QStringLiteral("muu-kansio"));
    // A link under a dead run's name to a folder that must stay whole.
    tee(QStringLiteral("kohde"));
    ASSERT_TRUE(QFile::link(polku(QStringLiteral("kohde")), polku(QStringLiteral("tessivo-pdf-2147483646-linkki"))));
    // A dead run's folder opened to others is not ours to trust, nor to remove.
    tee(QStringLiteral("tessivo-pdf-2147483645-avoin"));
    QFile::setPermissions(polku(QStringLiteral("tessivo-pdf-2147483645-avoin")), QFileDevice::Permissions(0x7777));

    Pdfvienti::siivoaVanhat(väliaikainen.path());
    EXPECT_FALSE(QFileInfo::exists(polku(kuollut)));
    EXPECT_TRUE(QFileInfo::exists(polku(elävä) + QStringLiteral("/laulu.pdf")));
    EXPECT_TRUE(QFileInfo::exists(polku(QStringLiteral("muu-kansio/laulu.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(polku(QStringLiteral("kohde/laulu.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(polku(QStringLiteral("tessivo-pdf-2147483645-avoin/laulu.pdf"))));
}

} // namespace

// Ctrl+P in the window, the menu never opened: a deleted track takes the
// single-track choice with it, so the printout is every track together.
TEST_F(Jakaminen, TulostusnappainRaidanPoistonJalkeen)
{
    Ikkunassa w(laulu(3));
    Dokumentti& dokumentti = w.dokumentti;
    QMainWindow& ikkuna = w.ikkuna;
    Jakovalikko* v = w.valikko;
    toiminto(*v, QStringLiteral("jako.raidat.1"))->trigger();
    const QStringList basso = pdfSivujenTekstit(tulostettu(*v));
    ASSERT_TRUE(basso.join(u'\n').contains(QStringLiteral("Basso")));

    Kappale ilmanBassoa = dokumentti.kappale();
    ilmanBassoa.poistaRaita(1);
    ilmanBassoa.normalisoiRaidat();
    dokumentti.asetaKappale(ilmanBassoa);
    ASSERT_EQ(dokumentti.kappale().raitoja(), 2);

    ikkuna.show();
    ikkuna.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ikkuna));
    const QString polku = kansio.filePath(QStringLiteral("nappaimella.pdf"));
    vastaukset->tulostustiedosto = polku;
    QTest::keyClick(&ikkuna, Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(vastaukset->tulostusdialogeja, 2);
    const QStringList näppäimellä = pdfSivujenTekstit(lue(polku));

    kappale = dokumentti.kappale();
    auto uusi = valikko();
    EXPECT_EQ(uusi->valinnat().raitavalinta, Raitavalinta::kaikki());
    EXPECT_EQ(näppäimellä, pdfSivujenTekstit(tulostettu(*uusi)));
    EXPECT_EQ(v->valinnat().raitavalinta, Raitavalinta::kaikki());

    // A track deleted and another added: the count is the same again, the choice still went.
    toiminto(*v, QStringLiteral("jako.raidat.1"))->trigger();
    Kappale vaihdettu = dokumentti.kappale();
    vaihdettu.poistaRaita(1);
    vaihdettu.normalisoiRaidat();
    dokumentti.asetaKappale(vaihdettu);
    vaihdettu.lisääRaita(QStringLiteral("Huilu"));
    vaihdettu.normalisoiRaidat();
    dokumentti.asetaKappale(vaihdettu);
    EXPECT_EQ(v->parametrit().raidat, Raitavalinta::kaikki());
}

// The PDF copy's dialog opens in the song's folder; for an untitled song
// in the folder used last.
TEST_F(Jakaminen, PdfKopioKappaleenKansioon)
{
    QTemporaryDir omaKansio;
    QTemporaryDir viimeisinKansio;
    const QString poistunut = kansio.filePath(QStringLiteral("poistunut/laulu.sarvut.json"));
    struct Tapaus {
        const char* nimi;
        std::optional<QString> polku;
        QStringList viimeisimmät;
        QString kansio;
    };
    const QString viimeisin = viimeisinKansio.filePath(QStringLiteral("eilen.sarvut.json"));
    const Tapaus tapaukset[] = {
        {"tallennettu", omaKansio.filePath(QStringLiteral("laulu.sarvut.json")), {viimeisin}, omaKansio.path()},
        {"nimetön", std::nullopt, {viimeisin}, viimeisinKansio.path()},
        {"kansio poistunut", poistunut, {viimeisin}, viimeisinKansio.path()},
        {"ei mitään", std::nullopt, {}, QString()},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Viimeisimmat::tyhjennä();
        for (const QString& p : t.viimeisimmät)
            Viimeisimmat::lisää(p);
        Jakovalikko v([this] { return kappale; }, &isäntä, [&t] { return t.polku; });
        toiminto(v, QStringLiteral("jako.pdf"))->trigger(); // the dialog cancels
        ASSERT_FALSE(vastaukset->pdfEhdotukset.isEmpty());
        const QFileInfo ehdotus(vastaukset->pdfEhdotukset.constLast());
        EXPECT_EQ(ehdotus.fileName(), v.parametrit().tiedostonimi());
        if (!t.kansio.isEmpty()) {
            EXPECT_EQ(ehdotus.absolutePath(), t.kansio);
        } else {
            EXPECT_TRUE(QFileInfo(ehdotus.absolutePath()).isDir());
        }
    }
    Viimeisimmat::tyhjennä();
}

// The single-track choice follows its track: moved, renamed, with other
// tracks deleted, and back after undo; a track that is gone prints all.
TEST_F(Jakaminen, RaitavalintaSeuraaRaitaansa)
{
    Ikkunassa w(laulu(3));
    Dokumentti& dokumentti = w.dokumentti;
    Jakovalikko* v = w.valikko;
    auto muuta = [&](const std::function<void(Kappale&)>& muutos) {
        Kappale k = dokumentti.kappale();
        muutos(k);
        k.normalisoiRaidat();
        ASSERT_TRUE(dokumentti.asetaKappale(k));
    };
    // The track names a printout of one track shows.
    auto tulostetutRaidat = [&] {
        const QString teksti = pdfSivujenTekstit(tulostettu(*v)).join(u'\n');
        QStringList nimet;
        for (const QString& nimi : {QStringLiteral("Basso"), QStringLiteral("Kakkonen"), QStringLiteral("Rummut")})
            if (teksti.contains(nimi))
                nimet.append(nimi);
        return nimet;
    };

    // Choose, move up, print.
    v->paivita();
    toiminto(*v, QStringLiteral("jako.raidat.2"))->trigger();
    muuta([](Kappale& k) { k.siirräRaitaa(2, -1); });
    EXPECT_EQ(v->parametrit().raidat, Raitavalinta::yksi(1));
    EXPECT_EQ(tulostetutRaidat(), QStringList{QStringLiteral("Kakkonen")});
    // Renamed, it is still the choice; the menu ticks it at its new place.
    muuta([](Kappale& k) { k.nimeäRaita(1, QStringLiteral("Rummut")); });
    EXPECT_EQ(tulostetutRaidat(), QStringList{QStringLiteral("Rummut")});
    v->paivita();
    EXPECT_TRUE(toiminto(*v, QStringLiteral("jako.raidat.1"))->isChecked());
    // Another track deleted and that undone: the choice stays on its track.
    muuta([](Kappale& k) { k.poistaRaita(2); });
    EXPECT_EQ(v->parametrit().raidat, Raitavalinta::yksi(1));
    EXPECT_EQ(tulostetutRaidat(), QStringList{QStringLiteral("Rummut")});
    dokumentti.historia().undo();
    EXPECT_EQ(v->parametrit().raidat, Raitavalinta::yksi(1));
    // Choose, delete, undo, print.
    muuta([](Kappale& k) { k.poistaRaita(1); });
    EXPECT_EQ(v->valinnat().raitavalinta, Raitavalinta::kaikki());
    EXPECT_EQ(tulostetutRaidat(), QStringList{QStringLiteral("Basso")}) << "all tracks: the two left";
    dokumentti.historia().undo();
    EXPECT_EQ(v->valinnat().raitavalinta, Raitavalinta::yksi(1));
    EXPECT_EQ(tulostetutRaidat(), QStringList{QStringLiteral("Rummut")});
    // Undo past the move: the track goes back down, the choice with it.
    dokumentti.historia().undo(); // the rename
    dokumentti.historia().undo(); // the move
    EXPECT_EQ(v->valinnat().raitavalinta, Raitavalinta::yksi(2));
    EXPECT_EQ(tulostetutRaidat(), QStringList{QStringLiteral("Kakkonen")});
    // A choice of the user's own ends the wait for a deleted track.
    muuta([](Kappale& k) { k.poistaRaita(2); });
    toiminto(*v, QStringLiteral("jako.raidat.jokainen"))->trigger();
    dokumentti.historia().undo();
    EXPECT_EQ(v->valinnat().raitavalinta, Raitavalinta::jokainen());
}

namespace {

// How much of a page is coloured: pixels whose channels differ.
double värillisenOsuus(const QImage& sivu)
{
    qsizetype värillisiä = 0;
    for (int y = 0; y < sivu.height(); ++y)
        for (int x = 0; x < sivu.width(); ++x) {
            const QColor c = sivu.pixelColor(x, y);
            värillisiä += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 24;
        }
    return double(värillisiä) / double(std::max<qsizetype>(1, qsizetype(sivu.width()) * sivu.height()));
}

} // namespace

// What the print dialog chose is in the PDF file: grey for Grayscale, the
// pages of its range only, each copy, collated or not, last page first when
// asked. Three tracks, one part each, give pages 1–3 with the track's name.
TEST_F(Jakaminen, TiedostoonTulostusNoudattaaDialogia)
{
    kappale = laulu(3);
    auto v = valikko();
    toiminto(*v, QStringLiteral("jako.raidat.jokainen"))->trigger();
    const KappalePDF pdf = v->parametrit();
    const auto osat = [](const QByteArray& tuloste) {
        QStringList nimet;
        for (const QString& teksti : pdfSivujenTekstit(tuloste))
            nimet.append(teksti.contains(QStringLiteral("Basso")) ? QStringLiteral("B")
                         : teksti.contains(QStringLiteral("Kakkonen")) ? QStringLiteral("K")
                                                                       : QStringLiteral("1"));
        return nimet.join(QString());
    };
    const struct {
        const char* nimi;
        std::function<void(QPrinter&)> valitse;
        const char* sivut;
        bool harmaa;
    } tapaukset[] = {
        {"as it is", [](QPrinter&) {}, "1BK", false},
        {"grayscale", [](QPrinter& t) { t.setColorMode(QPrinter::GrayScale); }, "1BK", true},
        {"pages 2 to 3",
         [](QPrinter& t) {
             t.setPrintRange(QPrinter::PageRange);
             t.setFromTo(2, 3);
         },
         "BK", false},
        {"page 3 past the end",
         [](QPrinter& t) {
             t.setPrintRange(QPrinter::PageRange);
             t.setFromTo(3, 9);
         },
         "K", false},
        {"two copies collated",
         [](QPrinter& t) {
             t.setCopyCount(2);
             t.setCollateCopies(true);
         },
         "1BK1BK", false},
        {"two copies of pages 1 to 2, not collated",
         [](QPrinter& t) {
             t.setCopyCount(2);
             t.setCollateCopies(false);
             t.setPrintRange(QPrinter::PageRange);
             t.setFromTo(1, 2);
         },
         "11BB", false},
        {"last page first, in grey",
         [](QPrinter& t) {
             t.setPageOrder(QPrinter::LastPageFirst);
             t.setColorMode(QPrinter::GrayScale);
         },
         "KB1", true},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString polku = kansio.filePath(QStringLiteral("%1.pdf").arg(QString::fromUtf8(t.nimi)));
        QPrinter tulostin(QPrinter::HighResolution);
        Tulostus::valmistele(tulostin, pdf, kansio.path());
        tulostin.setOutputFormat(QPrinter::PdfFormat);
        tulostin.setOutputFileName(polku);
        t.valitse(tulostin);
        ASSERT_EQ(Tulostus::tulosta(tulostin, pdf), std::nullopt);
        const QByteArray tuloste = lue(polku);
        EXPECT_EQ(sivuja(tuloste), int(std::strlen(t.sivut)));
        EXPECT_EQ(osat(tuloste), QString::fromUtf8(t.sivut));
        const double väriä = värillisenOsuus(pdfSivu(tuloste, 1, 36));
        if (t.harmaa)
            EXPECT_EQ(väriä, 0.0);
        else
            EXPECT_GT(väriä, 0.001) << "the notes are coloured";
    }

    // A range with none of the printout's pages is told, and nothing is written.
    const QString polku = kansio.filePath(QStringLiteral("ei sivuja.pdf"));
    QPrinter tulostin(QPrinter::HighResolution);
    Tulostus::valmistele(tulostin, pdf, kansio.path());
    tulostin.setOutputFormat(QPrinter::PdfFormat);
    tulostin.setOutputFileName(polku);
    tulostin.setPrintRange(QPrinter::PageRange);
    tulostin.setFromTo(5, 6);
    const std::optional<Syötevirhe> virhe = Tulostus::tulosta(tulostin, pdf);
    ASSERT_NE(virhe, std::nullopt);
    EXPECT_EQ(virhe->viesti(), QStringLiteral("Valitulla sivualueella ei ole tulosteen sivuja."));
    EXPECT_EQ(virhe->ohje(), QStringLiteral("Tulosteen sivut ovat 1–3."));
    EXPECT_FALSE(QFileInfo::exists(polku));
}

// Qt's own print dialog, printing to a PDF file, offers just the options
// that the file gets: its choices reach the PDF; duplex and page sets, which
// a file has no use for, cannot be chosen.
TEST_F(Jakaminen, TulostusdialoginValinnatTiedostoon)
{
    kappale = laulu(3);
    auto v = valikko();
    toiminto(*v, QStringLiteral("jako.raidat.jokainen"))->trigger();
    const KappalePDF pdf = v->parametrit();
    const QString polku = kansio.filePath(QStringLiteral("dialogista.pdf"));
    QPrinter tulostin(QPrinter::HighResolution);
    Tulostus::valmistele(tulostin, pdf, kansio.path());
    QPrintDialog dialogi(&tulostin, &isäntä);
    dialogi.open(); // the printers are listed as it shows
    auto* tulostimet = dialogi.findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(tulostimet, nullptr);
    ASSERT_GT(tulostimet->count(), 0);
    tulostimet->setCurrentIndex(tulostimet->count() - 1); // Print to File (PDF)
    dialogi.findChild<QLineEdit*>(QStringLiteral("filename"))->setText(polku);
    const auto valinta = [&](const char* nimi) { return dialogi.findChild<QWidget*>(QString::fromLatin1(nimi)); };
    for (const char* nimi : {"grayscale", "printRange", "copies", "collate", "reverse"})
        ASSERT_NE(valinta(nimi), nullptr) << nimi;
    dialogi.findChild<QRadioButton*>(QStringLiteral("grayscale"))->setChecked(true);
    dialogi.findChild<QRadioButton*>(QStringLiteral("printRange"))->setChecked(true);
    for (const char* nimi : {"grayscale", "printRange", "from", "to", "copies", "collate", "reverse"}) {
        SCOPED_TRACE(nimi);
        ASSERT_NE(valinta(nimi), nullptr);
        EXPECT_TRUE(valinta(nimi)->isEnabled());
    }
    for (const char* nimi : {"duplexLong", "duplexShort", "pageSetCombo", "pagesRadioButton"}) {
        SCOPED_TRACE(nimi);
        if (QWidget* w = valinta(nimi)) {
            EXPECT_FALSE(w->isEnabled());
        }
    }
    dialogi.findChild<QSpinBox*>(QStringLiteral("from"))->setValue(2);
    dialogi.findChild<QSpinBox*>(QStringLiteral("to"))->setValue(3);
    dialogi.findChild<QSpinBox*>(QStringLiteral("copies"))->setValue(2);
    dialogi.findChild<QCheckBox*>(QStringLiteral("collate"))->setChecked(true);
    dialogi.findChild<QCheckBox*>(QStringLiteral("reverse"))->setChecked(true);
    dialogi.accept();
    ASSERT_EQ(tulostin.outputFormat(), QPrinter::PdfFormat);
    ASSERT_EQ(Tulostus::tulosta(tulostin, pdf), std::nullopt);
    const QByteArray tuloste = lue(polku);
    const QStringList tekstit = pdfSivujenTekstit(tuloste);
    ASSERT_EQ(tekstit.size(), 4) << "pages 3 and 2, twice";
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(tekstit.at(i).contains(i % 2 == 0 ? QStringLiteral("Kakkonen") : QStringLiteral("Basso"))) << i;
    EXPECT_EQ(värillisenOsuus(pdfSivu(tuloste, 1, 36)), 0.0);
}

// Printing to a file starts in the song's folder, under the PDF's name; a
// printer stays the dialog's first choice.
TEST_F(Jakaminen, TiedostoonTulostusKappaleenKansioon)
{
    QTemporaryDir omaKansio;
    const QString polku = omaKansio.filePath(QStringLiteral("laulu.sarvut.json"));
    Jakovalikko v([this] { return kappale; }, &isäntä, [&polku] { return std::optional<QString>(polku); });
    v.tulostustoiminto()->trigger(); // the dialog cancels
    ASSERT_EQ(vastaukset->tulostusehdotukset.size(), 1);
    EXPECT_EQ(vastaukset->tulostusehdotukset.constFirst(), omaKansio.filePath(v.parametrit().tiedostonimi()));

    // Qt's own print dialog shows it as the file to print to.
    QPrinter tulostin(QPrinter::HighResolution);
    const QPrinter::OutputFormat muoto = tulostin.outputFormat();
    Tulostus::valmistele(tulostin, v.parametrit(), omaKansio.path());
    EXPECT_EQ(tulostin.outputFormat(), muoto);
    QPrintDialog dialogi(&tulostin, &isäntä);
    auto* tiedosto = dialogi.findChild<QLineEdit*>(QStringLiteral("filename"));
    ASSERT_NE(tiedosto, nullptr);
    EXPECT_EQ(tiedosto->text(), omaKansio.filePath(v.parametrit().tiedostonimi()));
}

// A PDF that the disk cuts short leaves the file that stood there as it
// was, and says why; once there is room, the whole PDF lands.
TEST(Pdfvienti, TaysiLevyJattaaVanhanTiedostonJaKertooSyyn)
{
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("laulu.pdf"));
    const QByteArray vanha = "%PDF-1.4 vanha\n";
    {
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(vanha);
    }
    KappalePDF pdf;
    pdf.kappale.nimi = QStringLiteral("Iltalaulu");
    const int tulos = kirjoitusrajalla(1024, [&] {
        const std::optional<Syötevirhe> virhe = Pdfvienti::kirjoita(pdf, polku);
        if (!virhe)
            return 1;
        if (virhe->viesti() != QStringLiteral("PDF-tiedostoa ”%1” ei voitu tallentaa.").arg(polku))
            return 2;
        return virhe->ohje() == QString::fromUtf8(kokorajanOhje) ? 0 : 3;
    });
    EXPECT_EQ(tulos, 0);
    QFile tiedosto(polku);
    ASSERT_TRUE(tiedosto.open(QIODevice::ReadOnly));
    EXPECT_EQ(tiedosto.readAll(), vanha);
    tiedosto.close();
    EXPECT_EQ(QDir(kansio.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("laulu.pdf")});

    ASSERT_EQ(Pdfvienti::kirjoita(pdf, polku), std::nullopt);
    ASSERT_TRUE(tiedosto.open(QIODevice::ReadOnly));
    const QByteArray uusi = tiedosto.readAll();
    EXPECT_TRUE(uusi.startsWith("%PDF-"));
    EXPECT_TRUE(uusi.trimmed().endsWith("%%EOF"));
}
