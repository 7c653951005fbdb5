// Tesseract itself, on pictures drawn here from known text and made to look
// photographed: turned a little, with grain.

#include "SarvuTuonti/tuonti/kuvanluku.h"
#include "SarvuTuonti/tuonti/sointulappu.h"
#include "SarvuTuonti/tuonti/tekstintunnistus.h"
#include "SarvuTuonti/tuonti/tesseractlukija.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "SarvuYdin/muokkaus/sanat.h"

#include <QFont>
#include <QPainter>
#include <QRandomGenerator>
#include <QTransform>
#include <gtest/gtest.h>

namespace {

// Lines of text on white paper, each line's words at the given character columns
// of a monospaced grid, turned by `kulma` degrees, with grey grain.
QImage valokuva(const QStringList& rivit, double kulma)
{
    // Each line of text gets 90 pixels of height. The last baseline stays 100 pixels above the
    // lower edge: with two lines the canvas is 300 pixels high and the baselines lie at 110 and
    // 200.
    QImage kuva(1400, 120 + 90 * int(rivit.size()), QImage::Format_RGB32);
    kuva.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is turned below.
        QPainter piirtäjä(&kuva);
        QFont fontti(QStringLiteral("DejaVu Sans Mono"));
        // If the named font is not installed, the hint asks Qt for another monospaced one. The
        // callers place chords over words by counting spaces, so a proportional font would shift
        // the chords off their words.
        fontti.setStyleHint(QFont::Monospace);
        fontti.setPixelSize(44);
        piirtäjä.setFont(fontti);
        piirtäjä.setPen(QColor(30, 30, 30));
        for (int i = 0; i < rivit.size(); ++i)
            piirtäjä.drawText(QPointF(60, 110 + 90 * i), rivit[i]);
    }
    QImage käännetty = kuva.transformed(QTransform().rotate(kulma), Qt::SmoothTransformation);
    // Turning enlarges the picture to the bounding box of the tilted page, and the new corners are
    // transparent. Drawing it over white makes them look like paper instead of dark wedges.
    QImage tulos(käännetty.size(), QImage::Format_RGB32);
    tulos.fill(Qt::white);
    QPainter(&tulos).drawImage(0, 0, käännetty);
    // The fixed seed gives the same grain on each run, so a reading does not change from one run
    // to the next.
    QRandomGenerator satunnainen(7);
    for (int y = 0; y < tulos.height(); ++y) {
        QRgb* rivi = reinterpret_cast<QRgb*>(tulos.scanLine(y));
        for (int x = 0; x < tulos.width(); ++x) {
            // The grain runs from -15 to 14. White paper thus ends up between 240 and 255 after
            // clamping, and ink of 30 between 15 and 44.
            const int kohina = int(satunnainen.bounded(30)) - 15;
            const int harmaa = std::clamp(qGray(rivi[x]) + kohina, 0, 255);
            rivi[x] = qRgb(harmaa, harmaa, harmaa);
        }
    }
    return tulos;
}

TEST(Tesseract, Kielitunnisteet)
{
    EXPECT_EQ(TesseractLukija::kielet(std::nullopt), QStringLiteral("eng"));
    EXPECT_EQ(TesseractLukija::kielet(QStringList{QStringLiteral("fi-FI"), QStringLiteral("en-US")}),
              QStringLiteral("fin+eng"));
    // A language that is not recognised adds nothing to the list, and the case of the code does
    // not matter.
    EXPECT_EQ(TesseractLukija::kielet(QStringList{QStringLiteral("xx-YY"), QStringLiteral("EN")}),
              QStringLiteral("eng"));
}

TEST(Tesseract, ValokuvattuSointulappu)
{
    // C stands at column 6, right where "kulkee" begins. The chord positions therefore split the
    // lyric into "Tuuli" under G and "kulkee pellon yli" under C, one bar for each chord.
    const QImage kuva = valokuva({QStringLiteral("G     C"), QStringLiteral("Tuuli kulkee pellon yli")}, 1.0);
    const QList<Tekstintunnistus::Sana> luetut = Tekstintunnistus::sanat(kuva, false);
    const QString teksti = Tekstintunnistus::teksti(luetut);
    SCOPED_TRACE(teksti.toStdString());
    const Kappale kappale = Sointulappu::tuo(teksti, QString(), Tahtilaji::neljäNeljäsosaa());
    // The sizes are asserted, not just expected, because the lines below index into these lists.
    ASSERT_EQ(kappale.tahdit.size(), 2);
    ASSERT_EQ(kappale.tahdit[0].soinnut.size(), 1);
    ASSERT_EQ(kappale.tahdit[1].soinnut.size(), 1);
    EXPECT_EQ(kappale.tahdit[0].soinnut[0].sointu.nimi, QStringLiteral("G"));
    EXPECT_EQ(kappale.tahdit[1].soinnut[0].sointu.nimi, QStringLiteral("C"));
    EXPECT_EQ(sanat(kappale, 0), QStringLiteral("Tuuli"));
    EXPECT_EQ(sanat(kappale, 1), QStringLiteral("kulkee pellon yli"));
}

TEST(Tesseract, NuottikuvanSoinnutJaTavut)
{
    // A chord row over a lyric row: the page words and the strip read again.
    const QImage kuva = valokuva({QStringLiteral("G          C       Am"),
                                  QStringLiteral("Tuu-li kul-kee pel-lon yli")},
                                 0.5);
    // On the character grid C is at column 11, over "kee", and Am at column 19, over "lon". Both
    // chords stand over the second half of a hyphenated word.
    const Kuvanluku::Tulos tulos = Kuvanluku::lue(kuva);
    QStringList soinnut;
    for (const Sointutäydennys::Kuvasointu& s : tulos.soinnut)
        soinnut.append(s.sointu.nimi);
    QStringList tavut;
    // The reader gives the syllable without its hyphen and a flag that the word goes on. The
    // hyphen is put back here so that one list checks both the text and the flag.
    for (const Sointutäydennys::Kuvatavu& t : tulos.tavut)
        tavut.append(t.teksti + (t.jatkuu ? QStringLiteral("-") : QString()));
    SCOPED_TRACE((soinnut.join(u' ') + QStringLiteral(" / ") + tavut.join(u' ')).toStdString());
    EXPECT_EQ(soinnut, (QStringList{"G", "C", "Am"}));
    EXPECT_EQ(tavut, (QStringList{"Tuu-", "li", "kul-", "kee", "pel-", "lon", "yli"}));
    ASSERT_EQ(tulos.soinnut.size(), 3);
    ASSERT_FALSE(tulos.tavut.isEmpty());
    // G stands over the start of the first word.
    EXPECT_NEAR(tulos.soinnut[0].x, tulos.tavut[0].x, 0.03);
    // With a single pair of chord and lyric rows, the chords share row number 0.
    for (const Sointutäydennys::Kuvasointu& s : tulos.soinnut)
        EXPECT_EQ(s.rivi, 0);
}

TEST(Tesseract, TyhjastaKuvastaEiTekstia)
{
    try {
        QImage paperi(1200, 800, QImage::Format_RGB32);
        paperi.fill(Qt::white);
        // Returning at all is the failure here. Without ADD_FAILURE the test would pass silently
        // when nothing is thrown.
        Tekstintunnistus::sanat(paperi, false);
        ADD_FAILURE();
    } catch (const Syötevirhe& v) {
        EXPECT_EQ(v.viesti(), QStringLiteral("Kuvasta ei löytynyt tekstiä."));
    }
}

// A bright, sharp photo of a sheet on a light-grey desk (paper 250, desk
// 193, the desk most of the frame): the print is read, and a blank sheet on
// the same desk still holds no text.
TEST(Tesseract, KirkasSivuVaaleallaPoydalla)
{
    struct {
        const char* nimi;
        QStringList rivit;
    } tapaukset[] = {
        {"painettu", {QStringLiteral("G        C       Am"), QStringLiteral("Tuuli kulkee pellon yli")}},
        {"tyhjä", {}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QImage kuva(1800, 1400, QImage::Format_RGB32);
        kuva.fill(QColor(193, 193, 191));
        {
            QPainter piirtäjä(&kuva);
            // The sheet covers 600,000 of 2,520,000 pixels, less than a quarter of the frame, so
            // the desk's grey outweighs the paper's white.
            piirtäjä.fillRect(QRect(400, 400, 1000, 600), QColor(250, 250, 250));
            QFont fontti(QStringLiteral("DejaVu Sans"));
            fontti.setPixelSize(44);
            piirtäjä.setFont(fontti);
            piirtäjä.setPen(QColor(20, 20, 20));
            for (int i = 0; i < t.rivit.size(); ++i)
                piirtäjä.drawText(QPointF(460, 520 + 70 * i), t.rivit[i]);
        }
        // Both cases run through the same two branches. Print has to return text, so landing in
        // the catch fails it; the blank sheet has to throw, so returning anything fails it.
        try {
            const QString teksti = Tekstintunnistus::teksti(Tekstintunnistus::sanat(kuva, false));
            EXPECT_FALSE(t.rivit.isEmpty()) << teksti.toStdString();
            EXPECT_TRUE(teksti.contains(QStringLiteral("Tuuli kulkee pellon yli"))) << teksti.toStdString();
        } catch (const Syötevirhe& v) {
            EXPECT_TRUE(t.rivit.isEmpty()) << v.viesti().toStdString();
            EXPECT_EQ(v.viesti(), QStringLiteral("Kuvasta ei löytynyt tekstiä."));
        }
    }
}

TEST(Tesseract, TyhjaKuvaOnLukuvirhe)
{
    // A null image is an error of the reader itself, of another type than the Syötevirhe that a
    // readable but blank picture gives above.
    EXPECT_THROW(TesseractLukija().lue(QImage(), {}), Tekstinluku::Lukuvirhe);
}

} // namespace
