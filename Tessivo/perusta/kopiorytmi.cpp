#include "Tessivo/perusta/kopiorytmi.h"

#include <algorithm>

void Kopiorytmi::muuttui(Aika nyt)
{
    if (!m_vanhin)
        m_vanhin = nyt;
    m_uusin = std::max(m_uusin, nyt);
}

void Kopiorytmi::tallessa()
{
    m_vanhin.reset();
}

std::optional<Kopiorytmi::Aika> Kopiorytmi::erääntyy() const
{
    if (!m_vanhin)
        return std::nullopt;
    // A pause in the typing is the natural moment; steady typing still gets
    // its copy in time.
    return std::min(m_uusin + m_ajat.viive, *m_vanhin + m_ajat.enintään);
}
