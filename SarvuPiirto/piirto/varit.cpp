#include "SarvuPiirto/piirto/varit.h"

#include "SarvuYdin/malli/varit.h"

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

const QColor& viiva()
{
    static const QColor väri = värisävy(QStringLiteral("#333333"));
    return väri;
}

const QColor& muste()
{
    static const QColor väri = värisävy(QStringLiteral("#111111"));
    return väri;
}

const QColor& epävarmaTausta()
{
    static const QColor väri = värisävy(QStringLiteral("#FFF8CC"));
    return väri;
}

const QColor& soivaTausta()
{
    static const QColor väri = värisävy(QStringLiteral("#E3F2FD"));
    return väri;
}

const QColor& soivaKorostus()
{
    static const QColor väri = värisävy(QStringLiteral("#1565C0"));
    return väri;
}

const QColor& valkoinen()
{
    static const QColor väri = QColor::fromRgb(255, 255, 255);
    return väri;
}

} // namespace Piirtovärit
