// Chord sheets photographed in the light of a room (huonevalokuvat.h), read
// with Tesseract as the chord-sheet sheet reads a picture file: under each
// light every chord comes back, in its order, sevenths included.

#include "SarvuTuonti/tuonti/sivukuvat.h"
#include "huonevalokuvat.h"

#include <gtest/gtest.h>

namespace {

using namespace Tekstintunnistuskuvat;

// The chords of a JPEG photo, read page by page as the sheet reads it.
QStringList luetutSoinnut(const QByteArray& jpeg)
{
    QStringList tekstit;
    Nuottikuva::käySivut(
        jpeg, QStringLiteral("image/jpeg"),
        [&](const QImage& sivu) {
            tekstit.append(Tekstintunnistus::teksti(
                Tekstintunnistus::sanat(sivu, {.kielikorjaus = false, .sointurivitUudelleen = true})));
        },
        {.pikseleitäLuettaessa = Tekstinluku::enintäänPikseleitä});
    return soinnut(Sointulappu::tuo(tekstit.join(QStringLiteral("\n\n")), QString(), Tahtilaji::neljäNeljäsosaa()));
}

const Lappu& lappu(const QString& nimi)
{
    return *std::find_if(laput().cbegin(), laput().cend(), [&](const Lappu& l) { return l.nimi == nimi; });
}

TEST(Huonevalo, SoinnutLuetaanJokaisessaValossa)
{
    struct Tapaus {
        const char* lappu;
        QSize kehys;
        Huonevalokuvat::Valo valo;
        Huonevalokuvat::Kuvaus kuvaus = {};
    };
    std::vector<Tapaus> tapaukset;
    for (const Huonevalokuvat::Valaistus& v : Huonevalokuvat::valaistukset)
        tapaukset.push_back({"Syyssade", Huonevalokuvat::pieniKehys, v.valo});
    tapaukset.push_back({"Aamu", Huonevalokuvat::suuriKehys, Huonevalokuvat::Valo::vinjetti});
    tapaukset.push_back({"Aamu", Huonevalokuvat::suuriKehys, Huonevalokuvat::Valo::kulmavarjo});
    // A dim room: the page at under half the brightness of a lit one, on a
    // dark desk whose grain must not turn into specks beside the rows.
    const Huonevalokuvat::Kuvaus hämärä{.pöytä = QColor(40, 33, 27), .kirkkaus = 0.45, .rae = 27};
    tapaukset.push_back({"Syyssade", Huonevalokuvat::suuriKehys, Huonevalokuvat::Valo::tasainen, hämärä});
    tapaukset.push_back({"Tanssi", Huonevalokuvat::pieniKehys, Huonevalokuvat::Valo::lieväLiuku, hämärä});
    quint32 siemen = 70;
    for (const Tapaus& t : tapaukset) {
        const Lappu& l = lappu(QString::fromUtf8(t.lappu));
        const QStringList odotetut = soinnut(Sointulappu::tuo(l.teksti, QString(), Tahtilaji::neljäNeljäsosaa()));
        const QStringList luetut = luetutSoinnut(Huonevalokuvat::valokuva(l, t.kehys, t.valo, ++siemen, t.kuvaus));
        SCOPED_TRACE(QStringLiteral("%1 %2×%3, light %4 at %5: %6")
                         .arg(l.nimi)
                         .arg(t.kehys.width())
                         .arg(t.kehys.height())
                         .arg(int(t.valo))
                         .arg(t.kuvaus.kirkkaus)
                         .arg(luetut.join(u' '))
                         .toStdString());
        EXPECT_EQ(luetut, odotetut);
    }
}

// A dim room's photo, its paper grey and its grain strong against the
// print: the thin strokes (the 7 of a seventh, the lower bar of an F, the
// upper bar of a G) are neither lost nor made up.
TEST(Huonevalo, HamarassaOhuetVedotSailyvat)
{
    struct Tapaus {
        const char* lappu;
        QSize kehys;
        double kirkkaus;
        quint32 siemen;
    };
    const Tapaus tapaukset[] = {
        {"Iltalaulu", Huonevalokuvat::pieniKehys, 0.5, 505},   // D7 was read H7
        {"Kotimatka", Huonevalokuvat::pieniKehys, 0.5, 525},   // F was read E
        {"Kotimatka", Huonevalokuvat::suuriKehys, 0.62, 528},  // G7 was read G
        {"Aamu", Huonevalokuvat::suuriKehys, 0.5, 538},        // a row lost, then E7 read E by one picture twice
        {"Kehtolaulu", Huonevalokuvat::pieniKehys, 0.62, 543}, // C was read E, G7 G
    };
    for (const Tapaus& t : tapaukset) {
        const Lappu& l = lappu(QString::fromUtf8(t.lappu));
        const Huonevalokuvat::Kuvaus hämärä{.pöytä = QColor(45, 37, 30),
                                            .kirkkaus = t.kirkkaus,
                                            .rae = 27,
                                            .kulma = (t.siemen % 3) * 0.7 - 0.7};
        const QStringList odotetut = soinnut(Sointulappu::tuo(l.teksti, QString(), Tahtilaji::neljäNeljäsosaa()));
        const QStringList luetut =
            luetutSoinnut(Huonevalokuvat::valokuva(l, t.kehys, Huonevalokuvat::Valo::tasainen, t.siemen, hämärä));
        SCOPED_TRACE(QStringLiteral("%1 %2×%3 at %4: %5")
                         .arg(l.nimi)
                         .arg(t.kehys.width())
                         .arg(t.kehys.height())
                         .arg(t.kirkkaus)
                         .arg(luetut.join(u' '))
                         .toStdString());
        EXPECT_EQ(luetut, odotetut);
    }
}

} // namespace
