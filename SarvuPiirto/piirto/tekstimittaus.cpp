/*
 * Measures text widths with the drawing's own fonts, through a memory of earlier results.
 */
#include "SarvuPiirto/piirto/tekstimittaus.h"

#include "SarvuPiirto/piirto/fontit.h"

double Fonttimittari::leveys(const QString& teksti, Tekstityyli tyyli) const
{
    if (teksti.isEmpty())
        return 0;
    return m_muisti.leveys(teksti, tyyli, [&] {
        return fonttimitat(fontti(tyyli == Tekstityyli::sointu, koko(tyyli))).horizontalAdvance(teksti);
    });
}

QFont Fonttimittari::fontti(bool lihavoitu, double koko)
{
    return ::fontti(Kirjasin::serif, koko, lihavoitu ? QFont::Bold : QFont::Normal);
}

const Leveys& leveysFontilla()
{
    // Built at the first call; should several threads arrive then, C++ has one build it while the
    // others wait.
    static const Leveys jaettu(std::make_shared<Fonttimittari>(), Mitat::tavuKoko);
    return jaettu;
}
