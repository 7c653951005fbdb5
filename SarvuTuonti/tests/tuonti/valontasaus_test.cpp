// Evening out the light of a photographed page: under each light of a room
// one threshold parts the print from the paper over the whole page, the
// paper's edge leaves no dark seam, and a page lit evenly is left as it is.
// A dim page's contrast is then stretched: its grain turns white, its print
// black, and the rims of the strokes keep their grey.

#include "SarvuTuonti/tuonti/hamaravenytys.h"
#include "SarvuTuonti/tuonti/kaistaleet.h"
#include "SarvuTuonti/tuonti/tekstinluku.h"
#include "SarvuTuonti/tuonti/valontasaus.h"
#include "huonevalokuvat.h"

#include <QFont>
#include <QPainter>
#include <QRandomGenerator>
#include <QTransform>
#include <gtest/gtest.h>

namespace {

constexpr int paperinSävy = 240, pöydänSävy = 100, musteenSävy = 20;

// Lines of print on a page of paper, turned 1° on a desk, in grey.
QImage puhdasSivu(int pöytä = pöydänSävy, int paperinSävy = ::paperinSävy, int musteenSävy = ::musteenSävy)
{
    QImage paperi(1400, 1000, QImage::Format_ARGB32_Premultiplied);
    paperi.fill(QColor(paperinSävy, paperinSävy, paperinSävy));
    {
        QPainter maalari(&paperi);
        maalari.setPen(QColor(musteenSävy, musteenSävy, musteenSävy));
        QFont fontti(QStringLiteral("DejaVu Sans"));
        fontti.setPixelSize(30);
        fontti.setBold(true);
        maalari.setFont(fontti);
        for (int rivi = 0; rivi < 11; ++rivi)
            maalari.drawText(QPointF(60, 80 + 80 * rivi),
                             rivi % 2 ? QStringLiteral("Joki nousee yli äyräiden, jäät ne lähtee lipumaan")
                                      : QStringLiteral("Am        Dm        E7        Am        F        C"));
    }
    QImage kuva(1600, 1200, QImage::Format_RGB32);
    kuva.fill(QColor(pöytä, pöytä, pöytä));
    QPainter(&kuva).drawImage(100, 100, paperi.transformed(QTransform().rotate(1.0), Qt::SmoothTransformation));
    return kuva.convertToFormat(QImage::Format_Grayscale8);
}

// The page under a room's light, `kirkkaus` times as bright, softened by
// the lens, with grain of ±`rae` levels.
QImage valaistu(const QImage& puhdas, Huonevalokuvat::Valo valo, double kirkkaus = 1.0, int rae = 8)
{
    QImage kuva = puhdas.scaled(puhdas.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .scaled(puhdas.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_Grayscale8);
    QRandomGenerator satunnainen(17);
    const double w = kuva.width(), h = kuva.height();
    for (int y = 0; y < kuva.height(); ++y) {
        uchar* rivi = kuva.scanLine(y);
        for (int x = 0; x < kuva.width(); ++x) {
            const double l = Huonevalokuvat::valoa(valo, x / w, y / h, w / h) * kirkkaus;
            rivi[x] = uchar(std::clamp(int(std::lround(rivi[x] * l)) + int(satunnainen.bounded(2 * rae + 1)) - rae, 0, 255));
        }
    }
    return kuva;
}

// What each pixel of the clean page is, judged by its 7 × 7 neighbourhood.
enum class Laji { muste, paperi, reuna, muu };

Laji laji(const QImage& puhdas, int x, int y)
{
    if (puhdas.constScanLine(y)[x] < 60)
        return Laji::muste;
    bool pöytää = false, paperia = false, mustetta = false;
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const int v = puhdas.constScanLine(std::clamp(y + dy, 0, puhdas.height() - 1))[std::clamp(x + dx, 0, puhdas.width() - 1)];
            pöytää |= v < 120 && v > 60;
            paperia |= v > 200;
            mustetta |= v < 60;
        }
    }
    if (pöytää && paperia && !mustetta)
        return Laji::reuna;
    if (paperia && !pöytää && !mustetta)
        return Laji::paperi;
    return Laji::muu;
}

std::vector<Laji> lajit(const QImage& puhdas)
{
    std::vector<Laji> tulos;
    tulos.reserve(size_t(puhdas.width()) * size_t(puhdas.height()));
    for (int y = 0; y < puhdas.height(); ++y)
        for (int x = 0; x < puhdas.width(); ++x)
            tulos.push_back(laji(puhdas, x, y));
    return tulos;
}

struct Luku {
    double musteVaalea = 0;   // share of print lighter than the threshold
    double paperiTumma = 0;   // share of paper at or below it
    double reunaTumma = 0;    // share of the paper's rim at or below it
};

Luku luku(const std::vector<Laji>& puhdas, const QImage& kuva)
{
    const int raja = Tekstinluku::kynnys(kuva);
    qint64 muste = 0, musteVaalea = 0, paperi = 0, paperiTumma = 0, reuna = 0, reunaTumma = 0;
    for (int y = 0; y < kuva.height(); ++y) {
        for (int x = 0; x < kuva.width(); ++x) {
            const bool tumma = kuva.constScanLine(y)[x] <= raja;
            switch (puhdas[size_t(x) + size_t(kuva.width()) * size_t(y)]) {
            case Laji::muste:
                ++muste;
                musteVaalea += !tumma;
                break;
            case Laji::paperi:
                ++paperi;
                paperiTumma += tumma;
                break;
            case Laji::reuna:
                ++reuna;
                reunaTumma += tumma;
                break;
            case Laji::muu:
                break;
            }
        }
    }
    return {double(musteVaalea) / double(std::max<qint64>(1, muste)), double(paperiTumma) / double(std::max<qint64>(1, paperi)),
            double(reunaTumma) / double(std::max<qint64>(1, reuna))};
}

TEST(Valontasaus, YksiKynnysErottaaPainatuksenPaperistaJokaValossa)
{
    const QImage puhdas = puhdasSivu();
    const std::vector<Laji> kartta = lajit(puhdas);
    for (const Huonevalokuvat::Valaistus& valaistus : Huonevalokuvat::valaistukset) {
        SCOPED_TRACE(valaistus.nimi);
        const QImage tasattu = Valontasaus::tasaa(valaistu(puhdas, valaistus.valo));
        ASSERT_EQ(tasattu.size(), puhdas.size());
        ASSERT_EQ(tasattu.format(), QImage::Format_Grayscale8);
        const Luku l = luku(kartta, tasattu);
        // Unevened, the corner shadow's paper is 8 % ink.
        EXPECT_LT(l.musteVaalea, 0.02);
        EXPECT_LT(l.paperiTumma, 0.001);
        // Along the paper's edge no seam that the engine would read as a bar line.
        EXPECT_LT(l.reunaTumma, 0.01);
    }
}

// A page lying on a dark desk, and what each of its pixels is: desk (all
// desk within 3 pixels across and down), print, paper (only paper within
// 3 pixels), the rim of the print, or elsewhere (the paper's edge).
struct TummaPöytä {
    enum class Alue { pöytä, muste, paperi, reuna, muu };

    QImage puhdas = puhdasSivu(45);
    // Where the paper lies: paper white, desk black, print left out.
    QImage paperinAla = puhdasSivu(0, 255, 255);

    Alue alue(int x, int y) const
    {
        bool kaikkiPöytää = true, pöytääLähellä = false, kaikkiPaperia = true;
        for (int d = -3; d <= 3; ++d) {
            for (const int arvo : {paperinAla.constScanLine(y + d)[x], paperinAla.constScanLine(y)[x + d]}) {
                kaikkiPöytää &= arvo == 0;
                pöytääLähellä |= arvo == 0;
            }
            for (const int arvo : {puhdas.constScanLine(y + d)[x], puhdas.constScanLine(y)[x + d]})
                kaikkiPaperia &= arvo > 200;
        }
        if (kaikkiPöytää)
            return Alue::pöytä;
        if (paperinAla.constScanLine(y)[x] == 255 && puhdas.constScanLine(y)[x] < 60)
            return Alue::muste;
        if (pöytääLähellä)
            return Alue::muu;
        return kaikkiPaperia ? Alue::paperi : Alue::reuna;
    }

    // Calls `f(alue, x, y)` for every pixel 3 or more from the image's edges.
    template <typename F>
    void käy(F f) const
    {
        for (int y = 3; y < puhdas.height() - 3; ++y)
            for (int x = 3; x < puhdas.width() - 3; ++x)
                f(alue(x, y), x, y);
    }
};

// A page photographed in a dim room on a dark desk: the desk's grain,
// however it is amplified, never becomes print, and the print on the page
// still parts from its paper at one threshold.
TEST(Valontasaus, TummaPoytaEiMuutuPainatukseksi)
{
    const TummaPöytä sivu;
    struct {
        double kirkkaus;
        Huonevalokuvat::Valo valo;
    } tapaukset[] = {
        {0.45, Huonevalokuvat::Valo::vinjetti},
        {0.6, Huonevalokuvat::Valo::vahvaLiuku},
        {0.75, Huonevalokuvat::Valo::kulmavarjo},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.kirkkaus);
        const QImage tasattu = Valontasaus::tasaa(valaistu(sivu.puhdas, t.valo, t.kirkkaus, 14));
        const int raja = Tekstinluku::kynnys(tasattu);
        qint64 pöytää = 0, pöytäTumma = 0, mustetta = 0, musteVaalea = 0;
        sivu.käy([&](TummaPöytä::Alue alue, int x, int y) {
            const bool tumma = tasattu.constScanLine(y)[x] <= raja;
            if (alue == TummaPöytä::Alue::pöytä) {
                ++pöytää;
                pöytäTumma += tumma;
            } else if (alue == TummaPöytä::Alue::muste) {
                ++mustetta;
                musteVaalea += !tumma;
            }
        });
        ASSERT_GT(pöytää, 0);
        ASSERT_GT(mustetta, 0);
        EXPECT_EQ(pöytäTumma, 0) << "of " << pöytää << " pixels of desk";
        EXPECT_LT(double(musteVaalea) / double(mustetta), 0.02);
    }
    // Lit evenly, the dim page is read as it is: one threshold parts its
    // paper from the print and from the desk, a dark field without specks.
    const QImage tasaisesti = valaistu(sivu.puhdas, Huonevalokuvat::Valo::tasainen, 0.45, 14);
    EXPECT_EQ(Valontasaus::tasaa(tasaisesti), tasaisesti);
}

// A dim page lit evenly, with a phone sensor's grain (normally spread): on a
// desk as dark as print it is read as it is, however far the grain lifts
// the desk's brightest pixels; on a desk half as light as its paper, which
// one threshold cannot part from the paper, its light is evened.
TEST(Valontasaus, HamaranSivunPoytaTummaRakeestaHuolimatta)
{
    struct {
        int pöytä;
        double hajonta;
        bool sellaan;
    } tapaukset[] = {{45, 4, true}, {45, 12, true}, {70, 12, true}, {130, 12, false}, {130, 4, false}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(QStringLiteral("desk %1, grain %2").arg(t.pöytä).arg(t.hajonta).toStdString());
        QImage kuva = valaistu(puhdasSivu(t.pöytä), Huonevalokuvat::Valo::tasainen, 0.45, 0)
                          .convertToFormat(QImage::Format_RGB32);
        Huonevalokuvat::normaaliaRaetta(kuva, 5, t.hajonta);
        kuva = kuva.convertToFormat(QImage::Format_Grayscale8);
        EXPECT_EQ(Valontasaus::tasaa(kuva) == kuva, t.sellaan);
    }
}

// A sheet shown in dark mode, light print on a dark page, photographed on
// desks of every shade from mid-grey to nearly white: its print comes out
// dark at one threshold and its page light, as on a page printed dark on
// paper; the desk is no page to be filled over it. A page printed dark on
// the same desks stays the right way round.
TEST(Valontasaus, VaaleaPainatusTummallaSivullaLuetaanTummana)
{
    const std::vector<Laji> kartta = lajit(puhdasSivu());
    struct {
        int pohja, painatus;
    } sivut[] = {{35, 220}, {paperinSävy, musteenSävy}};
    for (const auto& sivu : sivut) {
        for (const int pöytä : {120, 175, 230}) {
            SCOPED_TRACE(testing::Message() << sivu.pohja << " " << pöytä);
            const QImage tasattu = Valontasaus::tasaa(
                valaistu(puhdasSivu(pöytä, sivu.pohja, sivu.painatus), Huonevalokuvat::Valo::tasainen));
            const Luku l = luku(kartta, tasattu);
            EXPECT_LT(l.musteVaalea, 0.02);
            EXPECT_LT(l.paperiTumma, 0.001);
        }
    }
}

// The grey sheet `kuva` (a `puhdasSivu`, classified in `kartta`) with its
// rows from `ylä` to `ala` turned white-on-black between columns 140 and
// 1460, evened: the share of the panel's print read light, and outside the
// panel the share of the print read light and of the paper read dark.
struct Paneelilla {
    double paneelinMusteVaalea = 0, musteVaalea = 0, paperiTumma = 0;
};

Paneelilla paneelilla(const std::vector<Laji>& kartta, QImage kuva, int ylä, int ala)
{
    const int vasen = 140, oikea = 1460;
    for (int y = ylä; y < ala; ++y) {
        uchar* rivi = kuva.scanLine(y);
        for (int x = vasen; x < oikea; ++x)
            rivi[x] = uchar(255 - rivi[x] * 7 / 8);
    }
    const QImage tasattu = Valontasaus::tasaa(valaistu(kuva, Huonevalokuvat::Valo::tasainen));
    const int raja = Tekstinluku::kynnys(tasattu);
    qint64 mustetta = 0, musteVaalea = 0, paperia = 0, paperiTumma = 0, paneelinMustetta = 0, paneelinMusteVaalea = 0;
    for (int y = 0; y < kuva.height(); ++y) {
        for (int x = 0; x < kuva.width(); ++x) {
            const bool tumma = tasattu.constScanLine(y)[x] <= raja;
            const Laji l = kartta[size_t(x) + size_t(kuva.width()) * size_t(y)];
            if (y > ylä + 10 && y < ala - 10 && x > vasen + 10 && x < oikea - 10) {
                paneelinMustetta += l == Laji::muste;
                paneelinMusteVaalea += l == Laji::muste && !tumma;
            } else if ((y < ylä - 10 || y > ala + 10) && l == Laji::muste) {
                ++mustetta;
                musteVaalea += !tumma;
            } else if ((y < ylä - 10 || y > ala + 10) && l == Laji::paperi) {
                ++paperia;
                paperiTumma += tumma;
            }
        }
    }
    EXPECT_GT(mustetta, 0);
    EXPECT_GT(paneelinMustetta, 0);
    return {double(paneelinMusteVaalea) / double(std::max<qint64>(1, paneelinMustetta)),
            double(musteVaalea) / double(std::max<qint64>(1, mustetta)), double(paperiTumma) / double(std::max<qint64>(1, paperia))};
}

// A sheet printed dark on paper whose lower rows stand in a white-on-black
// panel covering from half to four fifths of the page, set closer than the
// rows above it: the rows above the panel keep their dark print, and the
// panel's print reads dark too.
TEST(Valontasaus, TummaPaneeliEiKaannaSivua)
{
    const std::vector<Laji> kartta = lajit(puhdasSivu());
    struct {
        int ylä, pöytä;
    } tapaukset[] = {{212, 210}, {212, 100}, {292, 210}, {452, 210}};
    for (const auto& [ylä, pöytä] : tapaukset) {
        SCOPED_TRACE(testing::Message() << ylä << " " << pöytä);
        // Between each two rows of the panel, a line of words.
        QImage kuva = puhdasSivu(pöytä).convertToFormat(QImage::Format_RGB32);
        {
            QPainter maalari(&kuva);
            maalari.setPen(QColor(musteenSävy, musteenSävy, musteenSävy));
            QFont fontti(QStringLiteral("DejaVu Sans"));
            fontti.setPixelSize(26);
            maalari.setFont(fontti);
            for (int y = 220; y < 1040; y += 80)
                if (y - 30 > ylä)
                    maalari.drawText(QPointF(170, y + 2), QStringLiteral("ja kun tuuli kääntyy, lähtee laiva vesille"));
        }
        const Paneelilla luku = paneelilla(kartta, kuva.convertToFormat(QImage::Format_Grayscale8), ylä, 1060);
        EXPECT_LT(luku.musteVaalea, 0.02);
        EXPECT_LT(luku.paperiTumma, 0.001);
        EXPECT_LT(luku.paneelinMusteVaalea, 0.1);
    }
}

// A sheet printed dark on paper with a white-on-black panel over the whole
// width between `ylä` and `ala`, from a header box round the first line to
// two fifths of the page: where the dark print still leads by far, the
// panel's print reads dark all the same, and the print and the paper
// around it stay as they are.
TEST(Valontasaus, PienenkinPaneelinVaaleaPainatusLuetaan)
{
    const std::vector<Laji> kartta = lajit(puhdasSivu());
    struct {
        int ylä, ala, pöytä;
    } tapaukset[] = {{146, 228, 210}, {146, 228, 100}, {852, 1060, 100}, {612, 1060, 210}, {452, 1060, 100}};
    for (const auto& [ylä, ala, pöytä] : tapaukset) {
        SCOPED_TRACE(testing::Message() << ylä << "–" << ala << " " << pöytä);
        const Paneelilla luku = paneelilla(kartta, puhdasSivu(pöytä), ylä, ala);
        // Left as it is, the panel's print is paper to the engine.
        EXPECT_LT(luku.paneelinMusteVaalea, 0.1);
        EXPECT_LT(luku.musteVaalea, 0.02);
        EXPECT_LT(luku.paperiTumma, 0.001);
    }
}

// Dark things on a sheet printed dark that hold no print as light as the
// paper: a solid block, a frame round the print, a line of words shaded
// dark as a table's row, on a mid-grey desk and a light one. None is turned
// round: nothing light in the photo comes out dark, and the print stays
// print, the shaded row's too (its print crosses most of its blocks: it is
// no phone lying on the sheet, to be filled).
TEST(Valontasaus, TummaEsineEiKaannyPainatukseksi)
{
    enum class Esine { lohko, kehys, nauha };
    struct {
        Esine esine;
        int pöytä;
    } tapaukset[] = {{Esine::lohko, 120}, {Esine::lohko, 200}, {Esine::kehys, 120},
                     {Esine::kehys, 200}, {Esine::nauha, 120}, {Esine::nauha, 200}};
    for (const auto& [esine, pöytä] : tapaukset) {
        SCOPED_TRACE(testing::Message() << int(esine) << " " << pöytä);
        const QImage puhdas = puhdasSivu(pöytä);
        QImage kuva = puhdas.convertToFormat(QImage::Format_RGB32);
        {
            QPainter maalari(&kuva);
            maalari.setRenderHint(QPainter::Antialiasing);
            switch (esine) {
            case Esine::lohko:
                maalari.fillRect(QRect(140, 852, 1320, 208), QColor(30, 30, 30));
                break;
            case Esine::kehys:
                maalari.setPen(QPen(QColor(30, 30, 30), 20));
                maalari.drawRect(QRect(150, 150, 1300, 930));
                break;
            case Esine::nauha:
                maalari.setCompositionMode(QPainter::CompositionMode_Multiply);
                maalari.fillRect(QRect(150, 866, 850, 66), QColor(70, 70, 70));
                break;
            }
        }
        const QImage syöte = valaistu(kuva.convertToFormat(QImage::Format_Grayscale8), Huonevalokuvat::Valo::tasainen);
        const QImage tasattu = Valontasaus::tasaa(syöte);
        const int raja = Tekstinluku::kynnys(tasattu);
        // Pixels light all round in the photo (no print's rim among them).
        qint64 vaaleita = 0, vaaleaTumma = 0, mustetta = 0, musteVaalea = 0;
        for (int y = 3; y < syöte.height() - 3; ++y) {
            for (int x = 3; x < syöte.width() - 3; ++x) {
                bool vaalea = true;
                for (int d = -3; d <= 3 && vaalea; ++d)
                    vaalea = syöte.constScanLine(y + d)[x] > 150 && syöte.constScanLine(y)[x + d] > 150;
                const bool tumma = tasattu.constScanLine(y)[x] <= raja;
                if (vaalea) {
                    ++vaaleita;
                    vaaleaTumma += tumma;
                }
                // The print not drawn over, and the print under the shaded row.
                const bool näkyvissä = kuva.pixel(x, y) == puhdas.pixel(x, y) || esine == Esine::nauha;
                if (näkyvissä && puhdas.constScanLine(y)[x] < 60) {
                    ++mustetta;
                    musteVaalea += !tumma;
                }
            }
        }
        ASSERT_GT(vaaleita, 0);
        ASSERT_GT(mustetta, 0);
        EXPECT_EQ(vaaleaTumma, 0) << "of " << vaaleita << " light pixels";
        EXPECT_LT(double(musteVaalea) / double(mustetta), 0.02);
    }
}

// A soft shadow band across two rows of a bright sheet, at a fifth to a
// third of the light: the band lies on the page, so its print stays print,
// on a dark desk as on a common one.
TEST(Valontasaus, VarjovyonPainatusSailyy)
{
    const QImage puhdas = puhdasSivu();
    const std::vector<Laji> kartta = lajit(puhdas);
    struct {
        int pöytä;
        double valoa;
    } tapaukset[] = {{45, 0.22}, {45, 0.33}, {100, 0.22}, {100, 0.33}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(testing::Message() << t.pöytä << " " << t.valoa);
        QImage kuva = valaistu(puhdasSivu(t.pöytä), Huonevalokuvat::Valo::tasainen);
        // The band over the fourth and fifth rows of print, its edges soft over 60 pixels.
        constexpr double ylä = 400, ala = 520, pehmeys = 60;
        for (int y = 0; y < kuva.height(); ++y) {
            const double sisällä = std::clamp((y - (ylä - pehmeys)) / pehmeys, 0.0, 1.0)
                                   * std::clamp(((ala + pehmeys) - y) / pehmeys, 0.0, 1.0);
            const double valo = 1.0 - (1.0 - t.valoa) * sisällä * sisällä * (3 - 2 * sisällä);
            uchar* rivi = kuva.scanLine(y);
            for (int x = 0; x < kuva.width(); ++x)
                rivi[x] = uchar(std::lround(rivi[x] * valo));
        }
        const Luku l = luku(kartta, Valontasaus::tasaa(kuva));
        EXPECT_LT(l.musteVaalea, 0.02);
        EXPECT_LT(l.paperiTumma, 0.001);
    }
}

// A dark phone lying over the lower right corner of a sheet on a dark desk,
// covering a tenth to two fifths of it, its glass darker than its rim and a
// faint reflection across it: none of it is print to the engine, and the
// print above it still parts from its paper at one threshold.
TEST(Valontasaus, PaperillaLepaavaEsineEiOlePainatusta)
{
    const QImage puhdas = puhdasSivu(45);
    const std::vector<Laji> kartta = lajit(puhdasSivu());
    for (const double osuus : {0.1, 0.25, 0.4}) {
        SCOPED_TRACE(osuus);
        // The page lies at (100, 100), 1400 × 1000; the phone from its
        // corner inwards, reaching 60 pixels onto the desk.
        const double sivu = std::sqrt(osuus);
        const QRectF alue(1500 - 1400 * sivu, 1100 - 1000 * sivu, 1400 * sivu + 60, 1000 * sivu + 60);
        QImage kuva = puhdas.convertToFormat(QImage::Format_RGB32);
        {
            QPainter maalari(&kuva);
            maalari.setRenderHint(QPainter::Antialiasing);
            maalari.setPen(Qt::NoPen);
            maalari.setBrush(QColor(30, 30, 30));
            maalari.drawRoundedRect(alue, 30, 30);
            maalari.setBrush(QColor(16, 16, 16));
            maalari.drawRoundedRect(alue.adjusted(20, 20, -20, -20), 20, 20);
            maalari.setBrush(QColor(255, 255, 255, 28));
            maalari.drawPolygon(QPolygonF({alue.topLeft() + QPointF(80, 20), alue.topLeft() + QPointF(200, 20),
                                           alue.bottomLeft() + QPointF(60, -20), alue.bottomLeft() + QPointF(20, -20)}));
        }
        const QImage tasattu = Valontasaus::tasaa(valaistu(kuva.convertToFormat(QImage::Format_Grayscale8),
                                                           Huonevalokuvat::Valo::lieväLiuku, 1.0, 12));
        const int raja = Tekstinluku::kynnys(tasattu);
        qint64 esinettä = 0, esineTumma = 0;
        for (int y = int(alue.top()) + 12; y < std::min(1200, int(alue.bottom()) - 12); ++y) {
            for (int x = int(alue.left()) + 12; x < std::min(1600, int(alue.right()) - 12); ++x) {
                ++esinettä;
                esineTumma += tasattu.constScanLine(y)[x] <= raja;
            }
        }
        ASSERT_GT(esinettä, 0);
        // Left as it is, grain and rims give the engine rows of junk to read.
        EXPECT_LT(double(esineTumma) / double(esinettä), 0.001);
        // The print that the phone leaves in sight stays print.
        qint64 mustetta = 0, musteVaalea = 0;
        for (int y = 0; y < int(alue.top()) - 20; ++y) {
            for (int x = 0; x < 1600; ++x) {
                if (kartta[size_t(x) + size_t(1600) * size_t(y)] == Laji::muste) {
                    ++mustetta;
                    musteVaalea += tasattu.constScanLine(y)[x] > raja;
                }
            }
        }
        ASSERT_GT(mustetta, 0);
        EXPECT_LT(double(musteVaalea) / double(mustetta), 0.02);
    }
}

// A scan, a screenshot or a page lit evenly is given to the engine as it is.
TEST(Valontasaus, TasainenSivuJaPieniKuvaJaavatEnnalleen)
{
    QImage skannattu = puhdasSivu();
    // The whole picture paper: no desk around it.
    skannattu = skannattu.copy(200, 200, 1200, 800);
    for (const QImage& kuva : {skannattu, valaistu(skannattu, Huonevalokuvat::Valo::tasainen), skannattu.copy(0, 0, 40, 30)}) {
        SCOPED_TRACE(kuva.width());
        const QImage tasattu = Valontasaus::tasaa(kuva);
        EXPECT_EQ(tasattu, kuva);
    }
    // Not grey: left for the caller to convert.
    const QImage värikuva = skannattu.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Valontasaus::tasaa(värikuva), värikuva);
    EXPECT_TRUE(Valontasaus::tasaa(QImage()).isNull());
}

// A dim page on a dark desk as the engine is given it, in a dim room whose
// grain is as strong as in a bright one's: the paper turns white, the print
// black, the desk one black field without specks, and the strokes' rims
// stay grey, so a thin stroke is no thinner than it was.
TEST(Hamaravenytys, HamaranSivunRaeValkeneeJaPainatusMustuu)
{
    const TummaPöytä sivu;
    struct {
        double kirkkaus;
        int rae;
    } tapaukset[] = {{0.45, 14}, {0.6, 14}, {0.75, 14}, {0.6, 5}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(QStringLiteral("%1 bright, grain %2").arg(t.kirkkaus).arg(t.rae).toStdString());
        const QImage hämärä = Valontasaus::tasaa(valaistu(sivu.puhdas, Huonevalokuvat::Valo::tasainen, t.kirkkaus, t.rae));
        const QImage venytetty = Hämärävenytys::venytä(hämärä);
        ASSERT_EQ(venytetty.size(), hämärä.size());
        ASSERT_EQ(venytetty.format(), QImage::Format_Grayscale8);
        qint64 paperia = 0, valkoista = 0, pöytää = 0, pöytäMusta = 0, pöytäVaalea = 0, mustetta = 0, musteMusta = 0,
               harmaata = 0;
        sivu.käy([&](TummaPöytä::Alue alue, int x, int y) {
            const int v = venytetty.constScanLine(y)[x];
            switch (alue) {
            case TummaPöytä::Alue::pöytä:
                ++pöytää;
                pöytäMusta += v == 0;
                pöytäVaalea += v > 127;
                break;
            case TummaPöytä::Alue::paperi:
                ++paperia;
                valkoista += v == 255;
                break;
            case TummaPöytä::Alue::muste:
                ++mustetta;
                musteMusta += v < 64;
                harmaata += v > 32 && v < 223;
                break;
            case TummaPöytä::Alue::reuna:
                harmaata += v > 32 && v < 223;
                break;
            case TummaPöytä::Alue::muu:
                break;
            }
        });
        ASSERT_GT(paperia, 0);
        ASSERT_GT(pöytää, 0);
        ASSERT_GT(mustetta, 0);
        EXPECT_GT(double(valkoista) / double(paperia), 0.995);
        EXPECT_GT(double(musteMusta) / double(mustetta), 0.9);
        // The desk's grain is gone: one dark field, mostly black, without
        // a speck halfway to paper.
        EXPECT_EQ(pöytäVaalea, 0);
        EXPECT_GT(double(pöytäMusta) / double(pöytää), 0.9);
        // Not two shades only: the rims of the strokes keep their grey.
        EXPECT_GT(double(harmaata) / double(mustetta), 0.3);
    }
}

// The chord strips of a dim page are cut from its stretched grey: its grey
// paper is no ink at the strips' fixed threshold, so a chord row parts
// into its chords instead of one range of ink across the page.
TEST(Hamaravenytys, HamaranSivunSointurivinPalatErottuvat)
{
    const TummaPöytä sivu;
    const std::optional<Kuvanluku::Harmaasivu> harmaa =
        Kuvanluku::harmaasävyt(valaistu(sivu.puhdas, Huonevalokuvat::Valo::tasainen, 0.45, 14));
    ASSERT_TRUE(harmaa);
    // The first row of chords: "Am Dm E7 Am F C" far apart, turned 1°.
    const QList<Kuvanluku::Sarakeväli> välit = Kuvanluku::musteenSarakkeet(150, 195, *harmaa);
    EXPECT_GE(välit.size(), 5);
    for (const Kuvanluku::Sarakeväli& v : välit)
        EXPECT_LT(v.loppu - v.alku, 120) << v.alku;
}

// A page whose paper is bright or clean is given to the engine as the
// evening-out left it: a scan, a page lit well, a page evened white, a dim
// page without grain (a scan or a rendered page in grey) and a grey page
// without print.
TEST(Hamaravenytys, KirkasTaiPuhdasSivuJaaEnnalleen)
{
    const QImage puhdas = puhdasSivu();
    QImage tyhjä(400, 300, QImage::Format_Grayscale8);
    tyhjä.fill(160);
    const struct {
        const char* nimi;
        QImage kuva;
    } tapaukset[] = {
        {"scan", puhdas.copy(200, 200, 1200, 800)},
        {"lit well", valaistu(puhdas, Huonevalokuvat::Valo::tasainen)},
        {"evened white", Valontasaus::tasaa(valaistu(puhdas, Huonevalokuvat::Valo::vinjetti, 0.6, 14))},
        {"dim without grain", valaistu(puhdas, Huonevalokuvat::Valo::tasainen, 0.6, 0)},
        {"grey without print", tyhjä},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_EQ(Hämärävenytys::venytä(t.kuva), t.kuva);
    }
    const QImage värikuva = valaistu(puhdas, Huonevalokuvat::Valo::tasainen, 0.45).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Hämärävenytys::venytä(värikuva), värikuva);
    EXPECT_TRUE(Hämärävenytys::venytä(QImage()).isNull());
}

} // namespace
