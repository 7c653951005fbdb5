#include "SarvuPiirto/piirto/nuottityyli.h"
#include "SarvuPiirto/piirto/piirrettavaosa.h"
#include "SarvuYdin/malli/lukurajat.h"
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "Tessivo/perusta/asetteluasetukset.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/piilomitoitus.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/perusta/tiedostot.h"
#include "Tessivo/tests/tuki/avaus.h"
#include "Tessivo/tests/tuki/joutilaisuus.h"
#include "Tessivo/tests/tuki/testitiedostot.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "kieli.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>

namespace {

Kappale kappale(const char* nimi)
{
    return Sarvutiedosto::lue(lueTiedosto(testikappale(nimi))).kappale;
}

// The page as the song page itself lays it out for the area's width.
Nuottisivu odotettu(const Kappale& k, int alueenLeveys)
{
    return Nuottisivu(k, {.näkymä = Näkymä::melodia, .leveys = Kappalesivu::sivunLeveys(alueenLeveys),
                          .mittakaava = Kappalesivu::mittakaava(alueenLeveys), .tahtejaRivilla = Asetteluasetukset::tahtejaRivilla(), .tasaisetRivit = Asetteluasetukset::tasaisetRivit()});
}

int odotettuKorkeus(const Kappale& k, int alueenLeveys)
{
    return int(std::ceil(odotettu(k, alueenLeveys).koko().height())) + 2 * Kappalesivu::reunus;
}

// The height the paper asks of the scroll area: the page's, however high the area.
int korkeus(const Kappalesivu& alue)
{
    return alue.sivu()->minimumHeight();
}

// The area resized so that its page area (the viewport) is the width asked for.
void sovita(Kappalesivu& alue, int alueenLeveys)
{
    alue.resize(alueenLeveys + alue.verticalScrollBar()->sizeHint().width(), 700);
    alue.show();
    QCoreApplication::sendPostedEvents();
}

// Rows of the image between y0 and y1 that hold a pixel darker than the lightness.
int tummiaRiveja(const QImage& kuva, int y0, int y1, int kirkkaus = 100)
{
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(kuva.height(), y1); ++y)
        for (int x = 0; x < kuva.width(); ++x)
            if (kuva.pixelColor(x, y).lightness() < kirkkaus) {
                ++n;
                break;
            }
    return n;
}

} // namespace

TEST(Kappalesivu, SovitetaanLeveyteen)
{
    struct Tapaus {
        int alue;
        double leveys, mittakaava;
    };
    // 88 points of margins; 680 is drawn at 1, wider areas enlarge up to 2,
    // and the page is never narrower than 200.
    const QList<Tapaus> tapaukset{
        {100, 200, 1}, {288, 200, 1}, {768, 680, 1}, {1108, 1020, 1.5}, {1448, 1360, 2}, {3000, 2912, 2},
    };
    for (const Tapaus& t : tapaukset) {
        EXPECT_DOUBLE_EQ(Kappalesivu::sivunLeveys(t.alue), t.leveys) << t.alue;
        EXPECT_DOUBLE_EQ(Kappalesivu::mittakaava(t.alue), t.mittakaava) << t.alue;
    }
}

TEST(Kappalesivu, SivuOnNuottisivunKokoinenIkkunanLeveydella)
{
    TyhjatAsetukset asetukset;
    const Kappale k = kappale("tuiki-tuiki-tahtonen");
    Kappalesivu alue;
    alue.naytaKappale(k);
    for (const int leveys : {1108, 700, 1600}) {
        sovita(alue, leveys);
        ASSERT_EQ(alue.viewport()->width(), leveys);
        const Nuottisivu& sivu = alue.nuottisivu();
        EXPECT_DOUBLE_EQ(sivu.leveys, Kappalesivu::sivunLeveys(leveys));
        EXPECT_DOUBLE_EQ(sivu.mittakaava, Kappalesivu::mittakaava(leveys));
        EXPECT_EQ(alue.sivu()->width(), leveys);
        EXPECT_EQ(korkeus(alue), odotettuKorkeus(k, leveys)) << leveys;
        EXPECT_EQ(alue.verticalScrollBar()->maximum(), std::max(0, korkeus(alue) - alue.viewport()->height()));
    }
    // At 1.5 the layout keeps its reference width of 680.
    sovita(alue, 1108);
    EXPECT_DOUBLE_EQ(alue.nuottisivu().asettelu().leveys, 680);

    // A narrow window keeps the page 200 wide and scrolls sideways.
    sovita(alue, 150);
    EXPECT_DOUBLE_EQ(alue.nuottisivu().leveys, 200);
    EXPECT_EQ(alue.sivu()->width(), 200 + 2 * Kappalesivu::reunus);
    EXPECT_GT(alue.horizontalScrollBar()->maximum(), 0);

    // A new song is laid out at once.
    sovita(alue, 1108);
    const Kappale toinen = kappale("jaakko-kulta");
    alue.naytaKappale(toinen);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(korkeus(alue), odotettuKorkeus(toinen, 1108));
}

TEST(Kappalesivu, SamaKappaleJaLeveysPitavatAsettelun)
{
    TyhjatAsetukset asetukset;
    const Kappale k = kappale("jaakko-kulta");
    Kappalesivu alue;
    sovita(alue, 1108);
    alue.naytaKappale(k);
    const Sivuasettelu* asettelu = &alue.nuottisivu().asettelu();
    // Painting, the same song again and a resize to the same width keep the layout.
    alue.grab();
    alue.naytaKappale(k);
    sovita(alue, 1108);
    EXPECT_EQ(&alue.nuottisivu().asettelu(), asettelu);
    // A changed song is laid out anew.
    Kappale muutettu = k;
    muutettu.nimi = QStringLiteral("Toinen");
    alue.naytaKappale(muutettu);
    EXPECT_NE(&alue.nuottisivu().asettelu(), asettelu);
    EXPECT_EQ(alue.nuottisivu().kappale.nimi, QStringLiteral("Toinen"));
}

// A song given to a page not shown yet is laid out once, when the page shows,
// at the width it shows at; read before that, it is laid out then.
TEST(Kappalesivu, NakyessaNaytettavaKappaleAsetellaanKerran)
{
    TyhjatAsetukset asetukset;
    const Kappale k = kappale("jaakko-kulta");
    {
        Kappalesivu alue;
        QSignalSpy asettelut(&alue, &Kappalesivu::asetteluVaihtui);
        alue.naytaKappaleNakyessa(k);
        EXPECT_EQ(asettelut.count(), 0);
        sovita(alue, 1108);
        EXPECT_EQ(asettelut.count(), 1);
        EXPECT_EQ(alue.nuottisivu().kappale.tahdit.size(), 4);
        EXPECT_EQ(alue.nuottisivu().leveys, Kappalesivu::sivunLeveys(1108));
        EXPECT_EQ(korkeus(alue), odotettuKorkeus(k, 1108));
        // Shown, the page lays a new song out at once.
        alue.naytaKappaleNakyessa(Kappale());
        EXPECT_EQ(asettelut.count(), 2);
        EXPECT_TRUE(alue.nuottisivu().kappale.tahdit.isEmpty());
    }
    Kappalesivu piilossa;
    piilossa.naytaKappaleNakyessa(k);
    EXPECT_EQ(piilossa.nuottisivu().kappale.tahdit.size(), 4);
}

// A hidden page whose song waits tells what it will lay out at the width
// its settled geometry gives it, lays nothing out meanwhile (a setting
// changed or the page read included), and takes a layout made beforehand
// for exactly that:
// showing it then lays nothing out again. One for another song, width or
// setting is refused, and the page is laid out as it shows.
TEST(Kappalesivu, EnnakkoasetteluKelpaaVainOdottavalle)
{
    TyhjatAsetukset asetukset;
    const Kappale k = kappale("jaakko-kulta");
    enum class Ennakko { oikea, toinenLeveys, toinenKappale, asetusMuuttui };
    const std::pair<const char*, Ennakko> tapaukset[] = {
        {"oikea", Ennakko::oikea},
        {"toinen leveys", Ennakko::toinenLeveys},
        {"toinen kappale", Ennakko::toinenKappale},
        {"asetus muuttui", Ennakko::asetusMuuttui},
    };
    for (const auto& [nimi, laji] : tapaukset) {
        SCOPED_TRACE(nimi);
        Asetus::aseta(Asetteluasetukset::tahtejaRivillaAvain, 4);
        Kappalesivu alue;
        QSignalSpy asettelut(&alue, &Kappalesivu::asetteluVaihtui);
        alue.naytaKappaleNakyessa(k);
        alue.resize(1108 + alue.verticalScrollBar()->sizeHint().width(), 700);
        mitoitaPiilossa(alue);
        ASSERT_FALSE(alue.isVisible());
        EXPECT_EQ(alue.viewport()->width(), 1108);
        std::optional<Kappalesivu::Odottava> odottava = alue.asetteleMuualla();
        ASSERT_TRUE(odottava.has_value());
        EXPECT_EQ(odottava->kappale, k);
        EXPECT_EQ(odottava->valinnat.leveys, Kappalesivu::sivunLeveys(1108));
        EXPECT_EQ(odottava->valinnat.mittakaava, Kappalesivu::mittakaava(1108));
        EXPECT_EQ(odottava->valinnat.tahtejaRivilla, 4);

        switch (laji) {
        case Ennakko::oikea: break;
        case Ennakko::toinenLeveys: odottava->valinnat.leveys += 10; break;
        case Ennakko::toinenKappale: odottava->kappale.tahdit.removeLast(); break;
        case Ennakko::asetusMuuttui: Asetus::aseta(Asetteluasetukset::tahtejaRivillaAvain, 3); break;
        }
        // Questions meanwhile are answered without laying the song out.
        EXPECT_TRUE(alue.nuottisivu().kappale.tahdit.isEmpty());
        EXPECT_EQ(asettelut.count(), 0) << "a hidden page laid its waiting song out";
        const std::atomic_bool peruttu{false};
        std::optional<Ennakkoasettelu> ennakko = Ennakkoasettelu::tee(odottava->kappale, odottava->valinnat, peruttu);
        ASSERT_TRUE(ennakko.has_value());
        const bool otettu = alue.annaEnnakkoasettelu(std::move(*ennakko));
        EXPECT_EQ(otettu, laji == Ennakko::oikea);
        EXPECT_EQ(asettelut.count(), otettu ? 1 : 0);
        EXPECT_EQ(alue.asetteleMuualla().has_value(), !otettu);

        alue.show();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(asettelut.count(), 1) << "the page was laid out again as it showed";
        EXPECT_EQ(alue.viewport()->width(), 1108);
        EXPECT_EQ(alue.nuottisivu().kappale, k);
        EXPECT_EQ(alue.nuottisivu().leveys, Kappalesivu::sivunLeveys(1108));
        EXPECT_EQ(alue.nuottisivu().tahtejaRivilla, Asetteluasetukset::tahtejaRivilla());
        EXPECT_EQ(korkeus(alue), odotettuKorkeus(k, 1108));
    }
}

TEST(Kappalesivu, AsetuksenMuutosAsetteleeUudelleen)
{
    TyhjatAsetukset asetukset;
    // Without its words, which under eighths take a line of fewer bars, the
    // song fits four bars a line.
    Kappale k = kappale("jaakko-kulta");
    for (Tahti& t : k.tahdit)
        for (Tapahtuma& e : t.tapahtumat)
            e.asetaTavu(std::nullopt, false);
    Kappalesivu alue;
    sovita(alue, 1108);
    alue.naytaKappale(k);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(k.tahdit.size(), 4);
    EXPECT_EQ(alue.nuottisivu().asettelu().rivit.size(), 1);
    const int neljällä = korkeus(alue);

    // Three bars a line make two lines of the four bars.
    Asetus::aseta(Asetteluasetukset::tahtejaRivillaAvain, 3);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(alue.nuottisivu().tahtejaRivilla, 3);
    EXPECT_EQ(alue.nuottisivu().asettelu().rivit.size(), 2);
    EXPECT_GT(korkeus(alue), neljällä);
    EXPECT_EQ(korkeus(alue), odotettuKorkeus(k, 1108));

    // Free lines and lines of any length are handed on as they are.
    Asetus::aseta(Asetteluasetukset::tahtejaRivillaAvain, 0);
    EXPECT_EQ(alue.nuottisivu().tahtejaRivilla, std::nullopt);
    Asetus::aseta(Asetteluasetukset::tahtejaRivillaAvain, 4);
    Asetus::aseta(Asetteluasetukset::tasaisetRivitAvain, false);
    EXPECT_FALSE(alue.nuottisivu().tasaisetRivit);
    EXPECT_FALSE(alue.nuottisivu().asettelu().tahtimäärä.has_value());

    // The note style leaves the size and changes the drawing.
    const QImage laatikot = alue.grab().toImage();
    Asetus::aseta(nuottityylinAvain, QStringLiteral("vapaa"));
    EXPECT_NE(alue.grab().toImage(), laatikot);
}

TEST(Kappalesivu, AsetteluasetuksetLuetaanSallituinArvoin)
{
    TyhjatAsetukset asetukset;
    struct Tapaus {
        QVariant arvo;
        std::optional<int> tahtejaRivilla;
    };
    const QList<Tapaus> tapaukset{
        {{}, 4}, {0, std::nullopt}, {1, std::nullopt}, {3, 3}, {4, 4}, {2, 4}, {9, 4}, {-1, 4},
        {QStringLiteral("kolme"), 4},
    };
    for (const Tapaus& t : tapaukset) {
        if (t.arvo.isValid())
            Asetus::aseta(Asetteluasetukset::tahtejaRivillaAvain, t.arvo);
        else
            Asetus::poista(Asetteluasetukset::tahtejaRivillaAvain);
        EXPECT_EQ(Asetteluasetukset::tahtejaRivilla(), t.tahtejaRivilla) << t.arvo.toString().toStdString();
    }
    EXPECT_TRUE(Asetteluasetukset::tasaisetRivit());
    Asetus::aseta(Asetteluasetukset::tasaisetRivitAvain, false);
    EXPECT_FALSE(Asetteluasetukset::tasaisetRivit());
}

TEST(Kappalesivu, SointulehtiSointunakymassa)
{
    TyhjatAsetukset asetukset;
    Kappalesivu alue;
    sovita(alue, 1108);
    alue.naytaKappale(kappale("iltalaulu"));
    const Sivuasettelu asettelu = alue.nuottisivu().asettelu();
    EXPECT_EQ(asettelu.näkymä, Näkymä::soinnut);
    ASSERT_FALSE(asettelu.rivit.isEmpty());
    for (const Riviasettelu& rivi : asettelu.rivit)
        for (const Tahtiasettelu& tahti : rivi.tahdit)
            EXPECT_FALSE(tahti.sävelraitaY.has_value());

    // A song in the notation keeps its melody lane.
    alue.naytaKappale(kappale("jaakko-kulta"));
    EXPECT_EQ(alue.nuottisivu().asettelu().näkymä, Näkymä::melodia);
}

TEST(Kappalesivu, MahdotonTekstiEiMuutaKappalettaEikaHidastaPiirtoa)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    QTemporaryDir kansio;
    // A megabyte each: a title without a place to wrap, a composer and a
    // verse; and the longest syllable a song file may hold.
    Kappale k = kappale("jaakko-kulta");
    const QString mega(1 << 20, u'x');
    k.nimi = mega;
    k.tekijä = QStringLiteral("Säveltäjä ").repeated(100000);
    k.tahdit[0].tapahtumat[0].asetaTavu(QString(Lukurajat::tavunMerkkejä, u'x'), false);
    ASSERT_FALSE(k.tahdit.at(1).tapahtumat.isEmpty());
    k.lisäsäkeistöt = {QStringLiteral("sana ").repeated(200000)};
    const QString polku = kansio.filePath(QStringLiteral("pitka.sarvut.json"));
    {
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Sarvutiedosto(k).kirjoita());
    }

    TessivoApp app;
    DokumenttiIkkuna* ikkuna = avaaJaOdota(app, polku);
    ASSERT_NE(ikkuna, nullptr);
    Kappalesivu* alue = ikkuna->sivu();
    const QImage kuva = alue->grab().toImage();
    ASSERT_FALSE(kuva.isNull());

    // The document keeps every character; the page draws the title cut.
    EXPECT_EQ(ikkuna->dokumentti().kappale().nimi, mega);
    const Kappale& piirretty = alue->nuottisivu().kappale;
    EXPECT_LE(piirretty.nimi.size(), Piirrettava::tekstille + 1);
    EXPECT_TRUE(piirretty.nimi.endsWith(QChar(0x2026)));
    EXPECT_LE(piirretty.tahdit.at(0).tapahtumat.at(0).tavu()->size(), Piirrettava::tavulle + 1);
    EXPECT_LE(ikkuna->windowTitle().size(), 300);
    // The title's lines fill the top of the page and run past the window.
    EXPECT_GT(tummiaRiveja(kuva, Kappalesivu::reunus, Kappalesivu::reunus + 400), 100);
    EXPECT_GT(korkeus(*alue), kuva.height());

    // Saved again, the file holds the whole title.
    const QString toinen = kansio.filePath(QStringLiteral("toinen.sarvut.json"));
    ikkuna->dokumentti().tallennaNimellä(toinen);
    EXPECT_EQ(Sarvutiedosto::lue(lueTiedosto(toinen)).kappale, k);
    ikkuna->suljeKysymättä();
    poistaSuljetut();
}

// A change repaints only the rows it changed, and a scroll only what came
// into view and the background beside the sheet: after notes entered, bars
// and lines added (the page scrolling after the cursor), changes in the
// middle and undos, what the screen shows (the window's backing store,
// repainted in parts) is what a whole repaint shows.
TEST(Kappalesivu, OsittainPiirrettyRuutuOnKokonainenSivu)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    TessivoApp app;
    Kappale k = kappale("tuiki-tuiki-tahtonen");
    k.lisääRaita(QStringLiteral("Basso"));
    SarvuDokumentti arvo;
    arvo.tiedosto.kappale = k;
    auto* ikkuna = new DokumenttiIkkuna(app, new Dokumentti(arvo));
    ikkuna->show();
    ikkuna->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ikkuna));
    ikkuna->sivu()->setFocus();
    odotaJoutilaisuutta();
    QWindow* ikkunakahva = ikkuna->windowHandle();
    EditoriOhjain& ohjain = *ikkuna->ohjain();
    const auto vertaa = [&](const char* vaihe) {
        SCOPED_TRACE(vaihe);
        odotaJoutilaisuutta();
        const QImage ruudulla =
            ikkuna->screen()->grabWindow(ikkuna->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage kokonaan = ikkuna->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(ruudulla.size(), kokonaan.size());
        // A scroll moves the painted pixels as they are; painted afresh at
        // the new place, an edge of a figure may round its colour a unit
        // apart, and nothing more.
        int eri = 0;
        for (int y = 0; y < kokonaan.height(); ++y)
            for (int x = 0; x < kokonaan.width(); ++x) {
                const QRgb a = ruudulla.pixel(x, y);
                const QRgb b = kokonaan.pixel(x, y);
                eri += std::abs(qRed(a) - qRed(b)) > 2 || std::abs(qGreen(a) - qGreen(b)) > 2
                       || std::abs(qBlue(a) - qBlue(b)) > 2;
            }
        EXPECT_EQ(eri, 0);
    };
    const auto paina = [&](Qt::Key näppäin, Qt::KeyboardModifiers muokkaimet = Qt::NoModifier) {
        QTest::keyClick(ikkunakahva, näppäin, muokkaimet);
    };
    vertaa("avattu");
    const int tahtejaAlussa = int(ikkuna->dokumentti().kappale().tahdit.size());

    // Notes at the end fill the last bar and go on into new bars and a new line.
    for (int i = 0; i < 9; ++i)
        paina(Qt::Key_C);
    ASSERT_GT(ikkuna->dokumentti().kappale().tahdit.size(), tahtejaAlussa);
    vertaa("nuotteja lopussa");

    // A note in the first bar moves that line's bars only.
    Muokkaustila tila = ohjain.tila();
    tila.kohdistin = Kohdistin{0, 0};
    ohjain.asetaTila(tila);
    paina(Qt::Key_D);
    vertaa("nuotti alussa");
    paina(Qt::Key_Backspace);
    vertaa("nuotti poistettu");

    // A change away from every mark of the editor: a chord in the next bar.
    Kappale soinnullinen = ikkuna->dokumentti().kappale();
    soinnullinen.tahdit[1].soinnut.append(Tahdinsointu{1, *sointuMerkistä(QStringLiteral("Am"))});
    ikkuna->dokumentti().asetaKappale(soinnullinen);
    vertaa("sointu toisella rivillä");

    // Every step undone, the page shrinks back line by line.
    for (int i = 0; i < 12; ++i)
        paina(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ikkuna->dokumentti().kappale().tahdit.size(), tahtejaAlussa);
    vertaa("kumottu");

    ikkuna->suljeKysymättä();
    poistaSuljetut();
}

TEST(Kappalesivu, YlileveaTahtiOnVieritettavissa)
{
    // Without even lines a syllable stays whole on one line, and a bar of
    // long ones, alone on its row, is wider than the page at fit to width:
    // the area scrolls sideways as far as the bar reaches, and no further.
    TyhjatAsetukset asetukset;
    Asetus::aseta(Asetteluasetukset::tasaisetRivitAvain, false);
    const QString pitkä = QString(193, u'm');
    const auto nuotti = [](std::optional<QString> tavu) {
        return Tapahtuma(Sävel{Sävelnimi::c, Oktaavi::yksiviivainen, std::nullopt, Kesto::neljäsosa, false, tavu, false});
    };
    Kappale k;
    for (int i = 0; i < 3; ++i) {
        Tahti t;
        for (int n = 0; n < 4; ++n)
            t.tapahtumat.append(nuotti(i == 1 && n < 2 ? std::optional(pitkä) : std::nullopt));
        k.tahdit.append(t);
    }
    Kappalesivu alue;
    alue.naytaKappale(k);
    for (const int leveys : {768, 1108, 400}) {
        SCOPED_TRACE(leveys);
        sovita(alue, leveys);
        ASSERT_EQ(alue.viewport()->width(), leveys);
        const Sivuasettelu& asettelu = alue.nuottisivu().asettelu();
        double oikea = 0;
        for (const Tahtiasettelu& t : asettelu.tahdit())
            oikea = std::max(oikea, alue.paperille(QPointF(t.x + t.leveys, 0)).x());
        ASSERT_GT(oikea, leveys);
        EXPECT_GE(alue.sivu()->width(), oikea);
        EXPECT_LE(alue.sivu()->width(), std::ceil(oikea) + Kappalesivu::reunus);
        EXPECT_EQ(alue.horizontalScrollBar()->maximum(), alue.sivu()->width() - leveys);
    }
    // The page without the long syllables is as wide as the area again.
    for (Tahti& t : k.tahdit)
        for (Tapahtuma& e : t.tapahtumat)
            e.asetaTavu(std::nullopt, false);
    alue.naytaKappale(k);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(alue.sivu()->width(), alue.viewport()->width());
    EXPECT_EQ(alue.horizontalScrollBar()->maximum(), 0);
}
