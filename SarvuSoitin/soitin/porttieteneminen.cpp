// The gate progress source of practice.

#include "SarvuSoitin/soitin/porttieteneminen.h"
#include "SarvuSoitin/soitin/toistolaite.h"

#include <algorithm>

Porttieteneminen::Porttieteneminen(Toistolaite& soitin, Kappale kappale, Odotettava odotettava,
                                   Odotustarkistin tarkistin)
    : Laitteeneteneminen(soitin), kappale(std::move(kappale)), odotettava(odotettava), m_tarkistin(std::move(tarkistin))
{
}

void Porttieteneminen::aloita(const Aikajana& aikajana, bool esisyöttö, Toistoäänet äänet, double kohdasta)
{
    m_portit = Portit::rakenna(kappale, aikajana, odotettava);
    // The slack keeps a gate that rounding puts just before the start, such as 3.9999995 for a
    // start at 4. When no gate is left, m_seuraava equals the size, and kuule then judges nothing.
    const auto ensimmäinen = std::find_if(m_portit.begin(), m_portit.end(),
                                          [&](const Portti& p) { return p.hetki >= kohdasta - 1e-6; });
    m_seuraava = int(ensimmäinen - m_portit.begin());
    m_tarkistin.nollaa();
    // Only the count-in's clicks sound, and only when the clicks were asked for.
    const Toistoäänet soivat = esisyöttö ? äänet.leikkaus(Toistoäänet::naksut) : Toistoäänet();
    const double esisyötönKesto = esisyöttö ? aikajana.esisyöttö(kohdasta).kesto : 0;
    // A start at 8 with a count-in of 2 s sets the clock going from 6. aloituskohta stays 8, so
    // kuule ignores what is played before it.
    käynnistä(aikajana.soivaLoppuosa(kohdasta, esisyöttö), soivat, kohdasta - esisyötönKesto);
    aloituskohta = kohdasta;
}

std::optional<double> Porttieteneminen::nykyinenKohta() const
{
    if (pysäytetty)
        return pysäytetty;
    if (!aloitettu())
        return std::nullopt;
    const double c = kellonKohta();
    // With the next gate at 4.0 and the clock at 5.3 the position shows 4.0.
    if (m_seuraava < m_portit.size())
        return std::min(c, m_portit[m_seuraava].hetki);
    return c;
}

std::optional<Odotustarkistin::Arvio> Porttieteneminen::kuule(const std::map<int, double>& soivat)
{
    // kuuleUudelleen passes this very map, which then needs no copy. Notes are stored even while
    // stopped, before the early returns.
    if (&soivat != &viimeksiKuullut)
        viimeksiKuullut = soivat;
    if (pysäytetty || !aloitettu())
        return std::nullopt;
    const double c = kellonKohta();
    if (c < aloituskohta - 1e-9 || m_seuraava >= m_portit.size())
        return std::nullopt;
    const Portti& portti = m_portit[m_seuraava];
    const double nyt = soitin.nykyhetki();
    const std::optional<Odotustarkistin::Arvio> arvio = m_tarkistin.arvioi(soivat, portti, nyt);
    // Both a wrong answer and no decision yet leave the gate in place.
    if (arvio != Odotustarkistin::Arvio::oikein)
        return arvio;
    // A gate the clock has waited at: the waiting is dropped and the song goes on from it.
    if (c >= portti.hetki) {
        // Gate 4.0 passed at clock 5.3 restarts the song from 4.0 and drops 1.3 s. A gate answered
        // early leaves the clock alone.
        lähtö = portti.hetki;
        alku = nyt;
    }
    ++m_seuraava;
    m_tarkistin.nollaa();
    return arvio;
}

std::optional<Odotustarkistin::Arvio> Porttieteneminen::kuuleUudelleen()
{
    if (!m_tarkistin.odottaaVakautta())
        return std::nullopt;
    return kuule(viimeksiKuullut);
}
