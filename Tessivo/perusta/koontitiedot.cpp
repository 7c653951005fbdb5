/*
 * Returns the version and commit compiled in as macros; an empty commit is reported as none.
 */
#include "Tessivo/perusta/koontitiedot.h"

#include "koontitunnus.h"

QString koontiversio()
{
    return QStringLiteral(TESSIVO_KOONTIVERSIO);
}

std::optional<QString> koontitunnus()
{
    const QString tunnus = QStringLiteral(TESSIVO_KOONTITUNNUS);
    return tunnus.isEmpty() ? std::nullopt : std::optional(tunnus);
}
