/*
 * Looks up colours by pitch name in two parallel arrays, built on first use and kept until the
 * program ends, so the returned references stay valid.
 */
#include "SarvuYdin/malli/varit.h"

namespace Värit {

const std::array<QString, 7>& sävelvärit()
{
    static const std::array<QString, 7> värit{
        QStringLiteral("#E30613"), QStringLiteral("#B5813F"), QStringLiteral("#C6C6C6"),
        QStringLiteral("#009FE3"), QStringLiteral("#000000"), QStringLiteral("#FFED00"),
        QStringLiteral("#3AAA35")};
    return värit;
}

const std::array<QString, 7>& tekstivärit()
{
    static const QString musta = QStringLiteral("#000000");
    static const QString valkoinen = QStringLiteral("#FFFFFF");
    static const std::array<QString, 7> värit{valkoinen, valkoinen, musta, valkoinen,
                                               valkoinen, musta, valkoinen};
    return värit;
}

} // namespace Värit

QString väri(Sävelnimi sävelnimi)
{
    // The enumerator's value is the index, so the order of Sävelnimi and of both arrays must
    // change together, and the value must lie within 0 to 6.
    return Värit::sävelvärit()[static_cast<std::size_t>(sävelnimi)];
}

QString tekstiväri(Sävelnimi sävelnimi)
{
    return Värit::tekstivärit()[static_cast<std::size_t>(sävelnimi)];
}
