#include "SarvuYdin/asettelu/tahtiasettelu.h"

#include "SarvuYdin/asettelu/sisennys.h"
#include "SarvuYdin/malli/hajautus.h"
#include "SarvuYdin/malli/kertausjaksot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A bar squeezed to nothing has a unit or slot width of 0; its beats then stay
// where they are instead of becoming infinite.
double jaettuna(double osoittaja, double nimittäjä)
{
    return nimittäjä != 0 ? osoittaja / nimittäjä : 0.0;
}

// The size at which every line fits the width, trying tenths from the size
// that would make the widest line just fit down to 10; none when none does.
std::optional<double> sovitusKoko(const QStringList& rivit, double leveys, const Leveys& mitoitus)
{
    const double s0 = mitoitus.tavuKoko;
    // A line that does not fit even at the smallest size leaves none: a
    // syllable of hundreds of letters need not be measured whole to know.
    const bool pienimmälläkään = std::any_of(rivit.cbegin(), rivit.cend(), [&](const QString& rivi) {
        return !Tekstirivitys::mahtuu(rivi, leveys, mitoitus, Leveys::pieninTavuKoko);
    });
    if (pienimmälläkään)
        return std::nullopt;
    QList<double> mitat; // at the measurer's reference size
    mitat.reserve(rivit.size());
    double levein = 0;
    bool mahtuu = true;
    for (const QString& rivi : rivit) {
        mitat.append(mitoitus.mittari->leveys(rivi, Tekstityyli::tavu));
        const double w = mitat.last() * s0 / Mitat::tavuKoko;
        levein = std::max(levein, w);
        mahtuu = mahtuu && w <= leveys;
    }
    if (mahtuu)
        return s0;
    if (!(leveys > 0))
        return std::nullopt;
    const double alku = std::floor(10 * s0 * leveys / levein);
    if (!std::isfinite(alku) || alku < 100)
        return std::nullopt;
    // Above the page's size nothing can fit that did not fit at it.
    const qint64 ensimmäinen = qint64(std::min({alku, std::floor(10 * s0), 1e6}));
    for (qint64 k = ensimmäinen; k >= 100; --k) {
        const double koko = double(k) / 10;
        const bool kaikki = std::all_of(mitat.cbegin(), mitat.cend(),
                                        [&](double m) { return m * koko / Mitat::tavuKoko <= leveys; });
        if (kaikki)
            return koko;
    }
    return std::nullopt;
}

} // namespace

std::optional<Tavuasettelu> kokonainenTavu(const Tapahtuma& tapahtuma, double leveys, const Leveys& mitoitus)
{
    const std::optional<QString>& tavu = tapahtuma.tavu();
    if (!tavu || tavu->isEmpty())
        return Tavuasettelu{{}, mitoitus.tavuKoko};
    const double tila = leveys - 2;
    QStringList rivit = Tekstirivitys::rivitä(*tavu, tila, mitoitus, false);
    const bool mahtuvat = std::all_of(rivit.cbegin(), rivit.cend(), [&](const QString& rivi) {
        return Tekstirivitys::mahtuu(rivi, tila, mitoitus, mitoitus.tavuKoko);
    });
    if (!mahtuvat)
        return std::nullopt;
    return Tavuasettelu{std::move(rivit), mitoitus.tavuKoko};
}

Tavuasettelu tasarivienTavu(const Tapahtuma& tapahtuma, double leveys, const Leveys& mitoitus)
{
    if (std::optional<Tavuasettelu> kokonainen = kokonainenTavu(tapahtuma, leveys, mitoitus))
        return std::move(*kokonainen);
    const QString& tavu = *tapahtuma.tavu();
    const double tila = leveys - 2;
    const QStringList rivit = Tekstirivitys::rivitä(tavu, tila, mitoitus, false);
    if (const std::optional<double> koko = sovitusKoko(rivit, tila, mitoitus))
        return {rivit, *koko, *koko == mitoitus.tavuKoko};
    // What still does not fit an eighth at 10 is cut where it would reach its
    // neighbours, once the bar is laid out (Tavuviiva::teeTilaa()), which
    // starts from the rows' widths: measured here, they are remembered with
    // the setting, and a layout after an edit need not look them up again.
    if (tapahtuma.kesto() == Kesto::kahdeksasosa) {
        QList<double> mitat;
        mitat.reserve(rivit.size());
        for (const QString& rivi : rivit)
            mitat.append(mitoitus.mittari->leveys(rivi, Tekstityyli::tavu));
        return {rivit, Leveys::pieninTavuKoko, false, std::move(mitat)};
    }
    Tekstirivitys::Rivit katkaistu = Tekstirivitys::rivitäMitaten(tavu, tila, mitoitus, true);
    return {std::move(katkaistu.rivit), mitoitus.tavuKoko, false, std::move(katkaistu.mitat)};
}

size_t qHash(const Tahtiasettelu::Sointutunniste& t, size_t siemen)
{
    return hajauta(hajauta(siemen, t.isku), t.toisto);
}

double Tahtiasettelu::xIskulla(double isku) const
{
    // Every event lasts a while, so the slots' ends only grow: the first slot
    // ending after the beat is found by halving, as a bar of thousands of
    // events asks this for every chord.
    const auto p = std::partition_point(paikat.cbegin(), paikat.cend(), [isku](const Paikka& p) {
        return !(p.isku + p.tapahtuma.leveys() > isku);
    });
    if (p != paikat.cend() && isku >= p->isku)
        return p->x + (isku - p->isku) / p->tapahtuma.leveys() * p->leveys;
    if (isku < 0 || paikat.isEmpty())
        return sisennys + isku * yksikkö;
    const Paikka& viimeinen = paikat.last();
    return viimeinen.x + viimeinen.leveys + (isku - (viimeinen.isku + viimeinen.tapahtuma.leveys())) * yksikkö;
}

double Tahtiasettelu::isku(double x) const
{
    for (const Paikka& p : paikat) {
        if (x < p.x + p.leveys) {
            if (x >= p.x)
                return p.isku + (x - p.x) / p.leveys * p.tapahtuma.leveys();
            break;
        }
    }
    if (x < sisennys || paikat.isEmpty())
        return jaettuna(x - sisennys, yksikkö);
    const Paikka& viimeinen = paikat.last();
    return viimeinen.isku + viimeinen.tapahtuma.leveys() + jaettuna(x - (viimeinen.x + viimeinen.leveys), yksikkö);
}

std::optional<Tahtiasettelu::Paikka> Tahtiasettelu::paikka(double x) const
{
    if (paikat.isEmpty())
        return std::nullopt;
    const Paikka* osuma = &paikat.first();
    for (const Paikka& p : paikat)
        if (p.x <= x)
            osuma = &p;
    return *osuma;
}

std::optional<Tahtiasettelu::Raitakaista> Tahtiasettelu::kaista(int raita) const
{
    if (raita == 0) {
        if (!sävelraitaY)
            return std::nullopt;
        return Raitakaista{0, *sävelraitaY, paikat};
    }
    for (const Raitakaista& k : lisäkaistat)
        if (k.raita == raita)
            return k;
    return std::nullopt;
}

double Tahtiasettelu::xSijoituksella(const Sointusijoitus& sijoitus, const Leveys& mitoitus) const
{
    if (sijoitus.tavuankkuri && !tekstipalat.isEmpty())
        if (const auto kohta = Tekstirivitys::x(tekstipalat, *sijoitus.tavuankkuri, mitoitus))
            return kohta->x;
    if (sijoitus.osuus)
        return *sijoitus.osuus * leveys;
    return xIskulla(sijoitus.isku);
}

double Tahtiasettelu::arvioituIsku(double x, double kesto) const
{
    const double puoliisku = std::round(2 * isku(x)) / 2;
    return std::min(std::max(puoliisku, 0.0), std::max(kesto - 0.5, 0.0));
}

QStringList Tahtiasettelu::kertauskuvaus() const
{
    return ::kertauskuvaus(kertausAlkaa, maali, kertausLoppuu);
}

QList<Tahtiasettelu::Sointupaikka> Tahtiasettelu::levitä(const QList<Sointupaikka>& soinnut, double leveys,
                                                         double loppu)
{
    constexpr double väli = 2;
    QList<Sointupaikka> tulos = soinnut;
    std::stable_sort(tulos.begin(), tulos.end(),
                     [](const Sointupaikka& a, const Sointupaikka& b) { return a.x < b.x; });
    const auto työnnäOikealle = [&] {
        for (qsizetype i = 1; i < tulos.size(); ++i)
            tulos[i].x = std::max(tulos[i].x, tulos[i - 1].x + tulos[i - 1].leveys + väli);
    };
    työnnäOikealle();
    double raja = leveys - loppu;
    for (qsizetype i = tulos.size() - 1; i >= 0; --i) {
        if (tulos[i].x + tulos[i].leveys > raja)
            tulos[i].x = raja - tulos[i].leveys;
        raja = tulos[i].x - väli;
    }
    if (!tulos.isEmpty())
        tulos[0].x = std::max(tulos[0].x, 0.0);
    työnnäOikealle();
    return tulos;
}

int Tahtiasettelu::tekstirivejä(const Tahti& tahti, double ruutu, double yksikkö, bool virtaava,
                                const Leveys& mitoitus, int enintään)
{
    if (virtaava)
        return Tekstirivitys::rivejä(Tekstirivitys::asettele(
            tahti.tapahtumat, ruutu - alkusisennys(tahti) - loppusisennys(tahti), mitoitus, std::max(enintään, 1)));
    qsizetype rivejä = 1;
    for (const Tapahtuma& t : tahti.tapahtumat)
        rivejä = std::max(rivejä, tasarivienTavu(t, t.leveys() * yksikkö, mitoitus).rivit.size());
    return int(std::min<qsizetype>(rivejä, std::numeric_limits<int>::max()));
}
