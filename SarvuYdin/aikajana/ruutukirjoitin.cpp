#include "SarvuYdin/aikajana/ruutukirjoitin.h"

#include "SarvuYdin/aikajana/tahtikirjoitin.h"

#include <algorithm>
#include <cmath>

namespace Rytmikvantisointi {

namespace {

constexpr double ruutu = 0.25;  // a sixteenth: dotted eighths start on it
constexpr double lyhin = 0.5;   // an eighth: the shortest length written
constexpr double toleranssi = 1e-6;

// The bars of a plan and the grid positions allowed in them.
class Suunnitelma {
public:
    explicit Suunnitelma(const QList<Tahtiväli>& tahdit) : m_tahdit(tahdit) {}

    double alku() const { return m_tahdit.first().alku; }
    double loppu() const { return m_tahdit.last().loppu(); }

    // The bar in which a time lies; the last bar for times at or past the end.
    // Notes come in time order, so the bar of the last question is tried first.
    qsizetype tahti(double t) const
    {
        const double x = t + toleranssi;
        const auto sisältää = [&](qsizetype i) {
            return m_tahdit.at(i).alku <= x && (i + 1 == m_tahdit.size() || x < m_tahdit.at(i + 1).alku);
        };
        if (sisältää(m_viimeisin))
            return m_viimeisin;
        if (m_viimeisin + 1 < m_tahdit.size() && sisältää(m_viimeisin + 1))
            return ++m_viimeisin;
        const auto i = std::upper_bound(m_tahdit.cbegin(), m_tahdit.cend(), x,
                                         [](double y, const Tahtiväli& v) { return y < v.alku; });
        m_viimeisin = std::max<qsizetype>(0, (i - m_tahdit.cbegin()) - 1);
        return m_viimeisin;
    }

    // The allowed position nearest to a time: on the grid, and not a single
    // sixteenth from either bar line of its bar.
    double kohta(double t) const
    {
        t = std::clamp(t, alku(), loppu());
        const double ruudulla = alku() + std::round((t - alku()) / ruutu) * ruutu;
        const Tahtiväli& v = m_tahdit.at(tahti(ruudulla));
        const double sisällä = ruudulla - v.alku;
        if (sisällä > toleranssi && sisällä < lyhin - toleranssi)
            return t - v.alku < ruutu ? v.alku : v.alku + std::min(lyhin, v.pituus);
        if (v.pituus - sisällä > toleranssi && v.pituus - sisällä < lyhin - toleranssi)
            return v.loppu() - t < ruutu ? v.loppu() : v.loppu() - lyhin;
        return ruudulla;
    }

    // The first allowed position at or after a grid position.
    double ylös(double t) const
    {
        const double k = kohta(t);
        return k >= t - toleranssi ? k : kohta(t + ruutu);
    }

    const QList<Tahtiväli>& tahdit() const { return m_tahdit; }

private:
    QList<Tahtiväli> m_tahdit;
    mutable qsizetype m_viimeisin = 0;
};

struct Väli {
    double alku = 0;
    double loppu = 0;
    Korkeus korkeus;
    double kesto = 0; // as played
};

// The allowed length written for a span: the longest that leaves nothing or
// at least an eighth.
std::optional<Pituus> pisinSopiva(double x)
{
    const QList<Pituus>& kaikki = Pituus::kaikki(); // shortest first
    for (auto p = kaikki.crbegin(); p != kaikki.crend(); ++p) {
        const double jäljelle = x - p->leveys();
        if (jäljelle > -toleranssi && (jäljelle < toleranssi || jäljelle > lyhin - toleranssi))
            return *p;
    }
    return std::nullopt;
}

// Calls `kirjoita` with each piece of ruutupituudet(), without a list.
template <class Kirjoita>
void paloina(double pituus, Kirjoita&& kirjoita)
{
    // Bounded like the bar writer: a plan never holds longer spans.
    pituus = std::min(pituus, Tahtikirjoitin::enimmäiskesto);
    while (pituus > lyhin - toleranssi) {
        const std::optional<Pituus> p = pisinSopiva(pituus);
        if (!p || !kirjoita(*p))
            break;
        pituus -= p->leveys();
    }
}

} // namespace

QList<Pituus> ruutupituudet(double pituus)
{
    QList<Pituus> tulos;
    paloina(pituus, [&](const Pituus& p) {
        tulos.append(p);
        return true;
    });
    return tulos;
}

Ruudutus ruudukolle(const QList<Ajoitettu>& sävelet, const QList<Tahtiväli>& tahdit)
{
    Ruudutus tulos;
    if (tahdit.isEmpty())
        return tulos;
    const Suunnitelma suunnitelma(tahdit);
    auto merkitse = [&](std::optional<int>& kohta, double t) {
        if (!kohta)
            kohta = int(suunnitelma.tahti(t));
    };

    // Each note's start and end on the grid, measured from the song's start,
    // then made one voice of notes of at least an eighth.
    QList<Väli> välit;
    välit.reserve(sävelet.size());
    for (const Ajoitettu& s : sävelet) {
        if (!std::isfinite(s.alku) || !std::isfinite(s.kesto) || s.alku < suunnitelma.alku() - toleranssi
            || s.alku >= suunnitelma.loppu() - toleranssi)
            continue;
        const double alku = suunnitelma.kohta(s.alku);
        double loppu = suunnitelma.kohta(s.loppu());
        if (loppu < alku + lyhin - toleranssi)
            loppu = suunnitelma.ylös(alku + lyhin);
        if (!välit.isEmpty()) {
            Väli& edellinen = välit.last();
            if (alku < edellinen.alku + lyhin - toleranssi) {
                merkitse(tulos.pudotettu, alku);
                continue;
            }
            // What rounding made overlap, and a gap too short to write, belong to the note before.
            if (alku < edellinen.loppu + lyhin - toleranssi)
                edellinen.loppu = alku;
        }
        if (loppu > suunnitelma.loppu())
            loppu = suunnitelma.loppu();
        if (loppu < alku + lyhin - toleranssi)
            continue;
        välit.append(Väli{alku, loppu, s.korkeus, s.kesto});
    }
    // Lengths are judged once the voice is settled.
    for (const Väli& n : välit)
        if (n.kesto > 0 && std::fabs(n.loppu - n.alku - n.kesto) > 0.15 * n.kesto)
            tulos.epätarkka = true;
    if (välit.isEmpty())
        return tulos;

    const qsizetype viimeinen = suunnitelma.tahti(välit.last().loppu - toleranssi);
    qsizetype tapahtumia = 0;
    qsizetype v = 0;
    auto kirjoita = [&](QList<Tapahtuma>& tapahtumat, const std::optional<Korkeus>& korkeus, double pituus) {
        int paloja = 0;
        paloina(pituus, [&](const Pituus& p) {
            if (tapahtumia >= Tahtikirjoitin::enimmäistapahtumat) {
                tulos.liikaa = true;
                return false;
            }
            ++tapahtumia;
            ++paloja;
            if (korkeus)
                tapahtumat.append(Sävel{korkeus->sävelnimi, korkeus->oktaavi, korkeus->etumerkki, p.kesto,
                                        p.pisteellinen, std::nullopt, false});
            else
                tapahtumat.append(Tauko{p.kesto, p.pisteellinen, std::nullopt, false});
            return true;
        });
        return paloja;
    };
    for (qsizetype b = 0; b <= viimeinen && !tulos.liikaa; ++b) {
        const Tahtiväli& tahti = tahdit.at(b);
        Tahti valmis;
        valmis.tapahtumat.reserve(8);
        double kohta = tahti.alku;
        while (v < välit.size() && välit.at(v).alku < tahti.loppu() - toleranssi) {
            const Väli& n = välit.at(v);
            const double alku = std::max(n.alku, tahti.alku);
            if (alku > kohta + toleranssi)
                kirjoita(valmis.tapahtumat, std::nullopt, alku - kohta);
            const double loppu = std::min(n.loppu, tahti.loppu());
            if (kirjoita(valmis.tapahtumat, n.korkeus, loppu - alku) > 1 || n.loppu > tahti.loppu() + toleranssi)
                merkitse(tulos.jaettu, alku);
            kohta = loppu;
            if (n.loppu > tahti.loppu() + toleranssi)
                break;
            ++v;
        }
        if (tahti.loppu() - kohta > toleranssi)
            kirjoita(valmis.tapahtumat, std::nullopt, tahti.loppu() - kohta);
        tulos.tahdit.append(valmis);
    }
    return tulos;
}

} // namespace Rytmikvantisointi
