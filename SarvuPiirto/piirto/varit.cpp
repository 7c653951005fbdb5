/*
 * Turns the colour texts of the notes into QColor values and holds the fixed drawing colours. Both
 * kinds go through one lenient parser that answers black instead of failing, apart from white,
 * which is given as numbers. The fixed colours are parsed once, and callers get references that
 * stay valid while the program runs.
 */
#include "SarvuPiirto/piirto/varit.h"

#include "SarvuYdin/malli/varit.h"

#include <array>

QColor värisävy(const QString& teksti)
{
    if (teksti.isEmpty())
        return QColor::fromRgb(0, 0, 0);
    QStringView loput = QStringView(teksti).mid(1);
    if (loput.startsWith(u'+'))
        loput = loput.mid(1);
    // QString::toUInt would also accept a leading "0x" and blanks; only digits count here.
    bool kelpaa = !loput.isEmpty();
    for (const QChar c : loput)
        kelpaa = kelpaa && (c.isDigit() || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
    // More than 32 bits makes toUInt clear the flag, so nine digits starting with a nonzero one
    // give black, while "#FF1565C0" reads as "#1565C0".
    const uint luku = kelpaa ? loput.toUInt(&kelpaa, 16) : 0;
    if (!kelpaa)
        return QColor::fromRgb(0, 0, 0);
    return QColor::fromRgb(int((luku >> 16) & 0xFF), int((luku >> 8) & 0xFF), int(luku & 0xFF));
}

QColor color(Sävelnimi sävelnimi)
{
    return värisävy(väri(sävelnimi));
}

QColor tekstiColor(Sävelnimi sävelnimi)
{
    return värisävy(tekstiväri(sävelnimi));
}

namespace Piirtovärit {

namespace {

// These are indices into the array below, so both must keep the same order.
enum Kiinteä { viivan, musteen, epävarman, soivan, korostuksen, valkoisen };

// Made once, on first use, and shared.
const std::array<QColor, 6>& kiinteät()
{
    static const std::array<QColor, 6> värit{
        värisävy(QStringLiteral("#333333")), värisävy(QStringLiteral("#111111")), värisävy(QStringLiteral("#FFF8CC")),
        värisävy(QStringLiteral("#E3F2FD")), värisävy(QStringLiteral("#1565C0")), QColor::fromRgb(255, 255, 255)};
    return värit;
}

} // namespace

const QColor& viiva() { return kiinteät()[viivan]; }
const QColor& muste() { return kiinteät()[musteen]; }
const QColor& epävarmaTausta() { return kiinteät()[epävarman]; }
const QColor& soivaTausta() { return kiinteät()[soivan]; }
const QColor& soivaKorostus() { return kiinteät()[korostuksen]; }
const QColor& valkoinen() { return kiinteät()[valkoisen]; }

} // namespace Piirtovärit
