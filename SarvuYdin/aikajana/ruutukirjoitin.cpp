#include "SarvuYdin/aikajana/ruutukirjoitin.h"

#include "SarvuYdin/aikajana/kahdeksasosaruutu.h"
#include "SarvuYdin/aikajana/tahtikirjoitin.h"

#include <algorithm>
#include <cmath>

namespace Rytmikvantisointi {

namespace {

constexpr double lyhin = kahdeksasosa; // the shortest length written
constexpr double toleranssi = 1e-6;
// A played start this near an eighth is on it: a player, or a file made to
// sound played, is off by far less, and a sixteenth lies twice as far.
constexpr double soittovara = 0.1;
// A note shorter than this that starts less than `koruväli` before a note on
// the grid, and ends at it or a little into it, is a grace note. Two
// sixteenths played a little late and early are still farther apart.
constexpr double korunuotti = 0.15;
constexpr double koruväli = 0.14;

// The bars of a plan.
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

private:
    QList<Tahtiväli> m_tahdit;
    mutable qsizetype m_viimeisin = 0;
};

// Notes the bar writer keeps: those in the plan. Where all are, the list is
// shared, not copied: a long file's notes fill hundreds of megabytes.
QList<Ajoitettu> suunnitelmassa(const QList<Ajoitettu>& sävelet, const Suunnitelma& suunnitelma)
{
    QList<Ajoitettu> tulos = sävelet;
    tulos.removeIf([&](const Ajoitettu& s) {
        return !(std::isfinite(s.alku) && std::isfinite(s.kesto) && s.alku >= suunnitelma.alku() - toleranssi
                 && s.alku < suunnitelma.loppu() - toleranssi);
    });
    return tulos;
}

// Bars come mostly in order: a repeat of the last is passed over here, and
// the list is put in order at the end (järjestä()).
void lisääTahti(QList<int>& tahdit, qsizetype tahti)
{
    if (tahdit.isEmpty() || tahdit.last() != int(tahti))
        tahdit.append(int(tahti));
}

void järjestä(QList<int>& tahdit)
{
    std::sort(tahdit.begin(), tahdit.end());
    tahdit.erase(std::unique(tahdit.begin(), tahdit.end()), tahdit.end());
}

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

QList<Ajoitettu> ilmanKorunuotteja(const QList<Ajoitettu>& sävelet, double alku, QList<double>& pudotetut)
{
    // A note of length 0 is no grace note: it is written as a quarter.
    auto lyhyt = [](const Ajoitettu& s) { return s.kesto > 0 && s.kesto < korunuotti; };
    if (std::none_of(sävelet.cbegin(), sävelet.cend(), lyhyt))
        return sävelet;
    auto ruudulla = [&](double t) {
        const double x = (t - alku) / kahdeksasosa;
        return std::isfinite(x) && std::fabs(x - std::round(x)) * kahdeksasosa <= soittovara;
    };
    // The last note of a rolled chord is short when the roll is slow and the
    // chord short, yet no grace note: a note of the roll struck at most a
    // roll's step before it still sounds and ends with it.
    auto rullauksenPää = [&](qsizetype i) {
        const Ajoitettu& s = sävelet.at(i);
        for (qsizetype j = i - 1; j >= 0 && sävelet.at(j).alku >= s.alku - rullausväli - toleranssi; --j) {
            const Ajoitettu& e = sävelet.at(j);
            if (!lyhyt(e) && e.alku < s.alku - toleranssi && e.loppu() > s.alku + toleranssi
                && std::fabs(e.loppu() - s.loppu()) <= soittovara)
                return true;
        }
        return false;
    };
    // For each note, the first note that starts after it (notes of a chord start together).
    QList<qsizetype> seuraavat(sävelet.size(), -1);
    for (qsizetype i = sävelet.size() - 2; i >= 0; --i)
        seuraavat[i] = sävelet.at(i + 1).alku > sävelet.at(i).alku + toleranssi ? i + 1 : seuraavat.at(i + 1);
    // The kept notes are written over the front of a copy that shares the
    // given list until the first grace note.
    QList<Ajoitettu> tulos = sävelet;
    qsizetype pidettyjä = 0;
    for (qsizetype i = 0; i < sävelet.size(); ++i) {
        const Ajoitettu& s = sävelet.at(i);
        const Ajoitettu* pää = seuraavat.at(i) >= 0 ? &sävelet.at(seuraavat.at(i)) : nullptr;
        if (pää && lyhyt(s) && pää->kesto >= korunuotti && pää->alku - s.alku < koruväli
            && pää->alku - s.loppu() < soittovara && ruudulla(pää->alku) && !rullauksenPää(i)) {
            pudotetut.append(s.alku);
            continue;
        }
        if (pidettyjä != i)
            tulos[pidettyjä] = s;
        ++pidettyjä;
    }
    if (pidettyjä < tulos.size())
        tulos.resize(pidettyjä);
    return tulos;
}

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

    // Each note's start on an eighth from the song's start, by the one rule
    // for notes shorter than an eighth; then its end on the nearest eighth,
    // at least an eighth after its start and not past the next note.
    QList<double> pudotetut;
    const QList<Ajoitettu> pidetyt = suunnitelmassa(sävelet, suunnitelma);
    QList<Ruutukohta> kohdat;
    kohdat.reserve(pidetyt.size());
    for (const Ajoitettu& s : pidetyt)
        kohdat.append(Ruutukohta{s.alku - suunnitelma.alku(), true});
    const QList<std::optional<double>> alut =
        kahdeksasosille(kohdat, suunnitelma.loppu() - suunnitelma.alku(), soittovara);
    QList<Väli> välit;
    välit.reserve(pidetyt.size());
    for (qsizetype i = 0; i < pidetyt.size(); ++i) {
        const Ajoitettu& s = pidetyt.at(i);
        if (!alut.at(i)) {
            pudotetut.append(s.alku);
            continue;
        }
        välit.append(Väli{suunnitelma.alku() + *alut.at(i), s.loppu(), s.korkeus, s.kesto});
    }
    std::sort(pudotetut.begin(), pudotetut.end());
    for (const double t : pudotetut)
        lisääTahti(tulos.pudotetut, suunnitelma.tahti(t));
    for (qsizetype i = 0; i < välit.size(); ++i) {
        Väli& n = välit[i];
        const double seuraava = i + 1 < välit.size() ? välit.at(i + 1).alku : suunnitelma.loppu();
        const double ruudulla =
            suunnitelma.alku() + std::round((n.loppu - suunnitelma.alku()) / kahdeksasosa) * kahdeksasosa;
        n.loppu = std::min(std::max(ruudulla, n.alku + lyhin), seuraava);
        // Lengths are judged once the voice is settled.
        if (n.kesto > 0 && std::fabs(n.loppu - n.alku - n.kesto) > 0.15 * n.kesto)
            lisääTahti(tulos.epätarkat, suunnitelma.tahti(n.alku));
    }
    if (välit.isEmpty()) {
        järjestä(tulos.pudotetut);
        return tulos;
    }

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
                lisääTahti(tulos.jaetut, b);
            kohta = loppu;
            if (n.loppu > tahti.loppu() + toleranssi)
                break;
            ++v;
        }
        if (tahti.loppu() - kohta > toleranssi)
            kirjoita(valmis.tapahtumat, std::nullopt, tahti.loppu() - kohta);
        tulos.tahdit.append(valmis);
    }
    for (QList<int>* tahdit : {&tulos.epätarkat, &tulos.pudotetut, &tulos.jaetut})
        järjestä(*tahdit);
    return tulos;
}

} // namespace Rytmikvantisointi
