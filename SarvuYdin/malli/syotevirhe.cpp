/*
 * Builds the error with a UTF-8 copy of its message, so what() has no conversion to do.
 */
#include "SarvuYdin/malli/syotevirhe.h"

#include "SarvuYdin/alusta/unicode.h"

// The UTF-8 copy is made from the member, as the parameter has been moved from by then; m_viesti
// must stay declared before m_utf8.
Syötevirhe::Syötevirhe(QString viesti, std::optional<QString> ohje)
    : m_viesti(std::move(viesti)), m_ohje(std::move(ohje)), m_utf8(m_viesti.toUtf8())
{
}

bool operator==(const Syötevirhe& a, const Syötevirhe& b)
{
    return Unicode::samat(a.m_viesti, b.m_viesti) && Unicode::samat(a.m_ohje, b.m_ohje);
}
