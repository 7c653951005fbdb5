#include "Tessivo/perusta/pakettilahde.h"

std::optional<Paketti> Paketti::tunnuksesta(const QString& tunnus)
{
    // Names, versions and architectures are short; anything longer is not one.
    if (tunnus.size() > 1000 || tunnus.count(u';') != 3)
        return std::nullopt;
    const Paketti paketti{tunnus};
    if (paketti.nimi().isEmpty() || paketti.versio().isEmpty())
        return std::nullopt;
    return paketti;
}
