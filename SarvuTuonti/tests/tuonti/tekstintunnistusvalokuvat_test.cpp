// Chord sheets photographed as phones take them, read back with Tesseract:
// the chords must come back, and the second reading of chord rows must not
// cost a title or a lyric word that the first reading had.

#include "tekstintunnistuskuvat.h"

#include <gtest/gtest.h>

namespace {

using namespace Tekstintunnistuskuvat;

TEST(Puhelinkuvat, SoinnutLuetaanEikaSanojaMeneta)
{
    int oikein = 0, ennenOikein = 0;
    for (std::size_t i = 0; i < laput().size(); ++i) {
        const Lappu& lappu = laput()[i];
        const QImage kuva = valokuva(i);
        const Arvio arvio = arvioi(kuva, lappu);
        const Arvio ennen = arvioi(kuva, lappu, false);
        SCOPED_TRACE(QStringLiteral("%1: %2 / %3\n%4")
                         .arg(lappu.nimi, arvio.soinnut.join(u' '), arvio.odotetutSoinnut.join(u' '), arvio.teksti)
                         .toStdString());
        oikein += arvio.soinnutOikein() ? 1 : 0;
        ennenOikein += ennen.soinnutOikein() ? 1 : 0;
        EXPECT_GE(arvio.sanojaOikein, ennen.sanojaOikein);
        EXPECT_GE(arvio.otsikkoOikein, ennen.otsikkoOikein);
        EXPECT_GE(arvio.soinnutOikein(), ennen.soinnutOikein());
    }
    EXPECT_GE(oikein, 11) << "before the chord rows were read again: " << ennenOikein;
}

} // namespace
