#include "SarvuTuonti/tuonti/musicxmlryhma.h"

#include "SarvuTuonti/tuonti/musicxml.h"
#include "SarvuTuonti/tuonti/musicxmlkahdeksasosat.h"

#include <algorithm>
#include <cmath>

namespace MusicXmlTiedosto {

namespace {

constexpr double kahdeksasosa = 0.5;

std::pair<qint64, qint64> suhde(const XmlElementti& muutos)
{
    auto luku = [&](QStringView nimi, qint64 oletus) {
        const XmlElementti* e = muutos.lapsi(nimi);
        const std::optional<qint64> n = e ? XmlPuu::kokonaisluku(e->teksti()) : std::nullopt;
        return n && *n >= 1 && *n <= 1000 ? *n : oletus;
    };
    return {luku(u"actual-notes", 3), luku(u"normal-notes", 2)};
}

} // namespace

bool Ryhmä::jatkuu(const XmlElementti& muutos) const
{
    return m_auki && suhde(muutos) == std::pair(m_todelliset, m_tavalliset);
}

void Ryhmä::aloita(const XmlElementti& muutos, qsizetype indeksi, double paikka)
{
    std::tie(m_todelliset, m_tavalliset) = suhde(muutos);
    m_auki = true;
    m_indeksi = indeksi;
    m_paikka = paikka;
    m_alut.clear();
    m_kesto = 0;
}

double Ryhmä::aika(const XmlElementti& nuotti, double jako, double kirjoitettu) const
{
    // The written type decides, as for any note; a type the notation lacks
    // was read as an eighth, so then the duration tells the time.
    const XmlElementti* tyyppi = nuotti.lapsi(u"type");
    if (tyyppi && kesto(tyyppi->teksti()))
        return kirjoitettu * double(m_tavalliset) / double(m_todelliset);
    if (const XmlElementti* kesto = nuotti.lapsi(u"duration"))
        if (const std::optional<double> d = XmlPuu::desimaaliluku(kesto->teksti());
            d && std::isfinite(*d / jako) && *d > 0 && *d / jako <= 64)
            return *d / jako;
    return kirjoitettu * double(m_tavalliset) / double(m_todelliset);
}

void Ryhmä::lisää(double aika)
{
    m_alut.append(m_kesto);
    m_kesto += aika;
}

double Ryhmä::sovita(QList<Tapahtuma>& tapahtumat)
{
    m_auki = false;
    const qsizetype määrä = std::min(m_alut.size(), tapahtumat.size() - m_indeksi);
    if (määrä <= 0)
        return m_paikka;
    // The group's time on the eighths, at least one eighth; the starts
    // stretched with it, so that the group fills it.
    const double kesto = std::max(kahdeksasosa, std::round(m_kesto / kahdeksasosa) * kahdeksasosa);
    const double venytys = m_kesto > 0 ? kesto / m_kesto : 1;
    QList<Tapahtuma> pidetyt;
    QList<double> alut;
    for (qsizetype i = 0; i < määrä; ++i) {
        const Tapahtuma& e = tapahtumat.at(m_indeksi + i);
        const double alku = std::clamp(std::round(m_alut.at(i) * venytys / kahdeksasosa) * kahdeksasosa, 0.0,
                                       kesto - kahdeksasosa);
        if (!alut.isEmpty() && alku <= alut.last() + 1e-9) {
            liitäTavu(pidetyt.last(), e);
            continue;
        }
        pidetyt.append(e);
        alut.append(alku);
    }
    QList<Tapahtuma> sovitetut;
    for (qsizetype i = 0; i < pidetyt.size(); ++i)
        lisääPaloina(sovitetut, pidetyt.at(i), (i + 1 < alut.size() ? alut.at(i + 1) : kesto) - alut.at(i));
    tapahtumat.remove(m_indeksi, määrä);
    for (qsizetype i = 0; i < sovitetut.size(); ++i)
        tapahtumat.insert(m_indeksi + i, sovitetut.at(i));
    return m_paikka + kesto;
}

} // namespace MusicXmlTiedosto
