#include "SarvuSoitin/soitin/aanirenderointi.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Released voices fade with this time constant.
constexpr double päästöaika = 0.07;
// A sustaining voice without a planned release starts it this long after its start.
constexpr double kestäväPäästö = 0.4;
// Past this many glide time constants the glide's exponential is below half
// an ulp of 1, so the phase is exactly w + liuku × liukuaika from there on.
constexpr double liukuLoppuu = 40;

// One voice added into the sums of frames [k0, k1) of a buffer.
//
// The sines run as rotations (one complex multiplication per partial and
// frame) and the decay and release as products (one multiplication per
// frame), each seeded exactly from the closed form at the first frame that
// needs it; rounding therefore grows over at most one piece of
// Renderöintitila::pala frames. During a glide the phase is not linear in
// time and the sines are computed directly.
void lisääÄäni(const Äänet::Ääni& ääni, const Renderöintitila& tila, double* summa, int k0, int k1,
               double alku, double näytetaajuus)
{
    const double kehysaika0 = 1 / näytetaajuus;
    if (ääni.voimakkuus == 0 || ääni.alku >= alku + k1 * kehysaika0)
        return; // silent, or not yet started in these frames
    const Sointiväri& väri = ääni.väri;
    const Verho verho = Verho::äänelle(ääni);
    const double kehysaika = kehysaika0;
    const double puoliTaajuutta = näytetaajuus / 2;

    // Partials at or above half the sample rate are left out, with every higher one.
    constexpr int N = Sointiväri::enintäänOsasäveliä;
    double kulmanopeus[N];
    double paino[N];
    int osia = 0;
    for (int i = 0; i < väri.osasäveliä; ++i) {
        const double f = väri.suhteet[size_t(i)] * ääni.taajuus;
        if (!(f < puoliTaajuutta))
            break;
        kulmanopeus[osia] = f * 2 * std::numbers::pi;
        paino[osia] = väri.painot[size_t(i)];
        ++osia;
    }
    double kiertoC[N], kiertoS[N], c[N], s[N];
    for (int i = 0; i < osia; ++i) {
        kiertoC[i] = std::cos(kulmanopeus[i] * kehysaika);
        kiertoS[i] = std::sin(kulmanopeus[i] * kehysaika);
    }
    const bool liukuu = väri.liuku > 0;
    const double liukuRaja = liukuu ? liukuLoppuu * väri.liukuaika : 0;
    const double liukumatka = väri.liuku * väri.liukuaika;
    const auto vaihe = [&](double w) {
        return liukuu ? w + liukumatka * (1 - std::exp(-w / väri.liukuaika)) : w;
    };
    const double vaimenemiskerroin = std::exp(-kehysaika / verho.vaimeneminen);
    const double päästökerroin = std::exp(-kehysaika / päästöaika);
    const double kestotaso = verho.kestotaso.value_or(0);
    const bool kestää = verho.kestotaso.has_value();
    const bool päästyy = verho.päästö.has_value();
    const double päästö = verho.päästö.value_or(0);
    const double kohina = väri.kohina;

    bool vaiheAlussa = false, vaimeneminenAlussa = false, päästöAlussa = false;
    double vaimennus = 0, päästötaso = 0;
    for (int k = k0; k < k1; ++k) {
        const double t = alku + k * kehysaika;
        const double w = t - ääni.alku;
        if (w < 0)
            continue;
        double e;
        if (w < verho.nousu) {
            e = w / verho.nousu;
        } else {
            vaimennus = vaimeneminenAlussa ? vaimennus * vaimenemiskerroin
                                           : std::exp(-(w - verho.nousu) / verho.vaimeneminen);
            vaimeneminenAlussa = true;
            e = kestää ? kestotaso + (1 - kestotaso) * vaimennus : vaimennus;
            if (päästyy && w > päästö) {
                päästötaso = päästöAlussa ? päästötaso * päästökerroin : std::exp(-(w - päästö) / päästöaika);
                päästöAlussa = true;
                e *= päästötaso;
            }
        }
        const double a = ääni.voimakkuus * e;

        double arvo = 0;
        if (liukuu && w < liukuRaja) {
            const double p = vaihe(w);
            for (int i = 0; i < osia; ++i)
                arvo += std::sin(kulmanopeus[i] * p) * paino[i];
            vaiheAlussa = false;
        } else if (!vaiheAlussa) {
            const double p = vaihe(w);
            for (int i = 0; i < osia; ++i) {
                s[i] = std::sin(kulmanopeus[i] * p);
                c[i] = std::cos(kulmanopeus[i] * p);
                arvo += s[i] * paino[i];
            }
            vaiheAlussa = true;
        } else {
            for (int i = 0; i < osia; ++i) {
                const double uusiS = s[i] * kiertoC[i] + c[i] * kiertoS[i];
                c[i] = c[i] * kiertoC[i] - s[i] * kiertoS[i];
                s[i] = uusiS;
                arvo += uusiS * paino[i];
            }
        }
        if (kohina > 0)
            arvo += kohina * tila.kohina[size_t(k - k0)];
        if (a != 0)
            summa[k - k0] += a * arvo;
    }
}

} // namespace

double verhokäyrä(const Äänet::Ääni& ääni, double w)
{
    const Verho verho = Verho::äänelle(ääni);
    if (w < 0)
        return 0;
    if (w < verho.nousu)
        return w / verho.nousu;
    double e = std::exp(-(w - verho.nousu) / verho.vaimeneminen);
    if (verho.kestotaso)
        e = *verho.kestotaso + (1 - *verho.kestotaso) * e;
    if (verho.päästö && w > *verho.päästö)
        e *= std::exp(-(w - *verho.päästö) / päästöaika);
    return e;
}

Verho Verho::äänelle(const Äänet::Ääni& ääni)
{
    const Sointiväri& v = ääni.väri;
    Verho verho;
    verho.nousu = v.nousu;
    // A frequency of 0 would make the frequency-dependent part infinite (or
    // undefined without it); the limit then holds.
    const double taajuusosa = ääni.taajuus > 0 ? v.vaimenemiskerroin / ääni.taajuus
                                               : (v.vaimenemiskerroin > 0 ? INFINITY : 0);
    verho.vaimeneminen = std::max(std::min(taajuusosa + v.vaimenemisvakio, v.vaimeneminenEnintään), 1e-9);
    verho.kestotaso = v.kestotaso;
    if (ääni.kesto)
        verho.päästö = ääni.kesto;
    else if (v.kestotaso)
        verho.päästö = kestäväPäästö;
    return verho;
}

double kohinaarvo(double t, double näytetaajuus)
{
    const double kehys = std::round(näytetaajuus * t);
    // Beyond ±2^62 frames (millions of years) the frame number no longer fits.
    const long long n = std::isfinite(kehys) && std::abs(kehys) < 4.6e18 ? static_cast<long long>(kehys) : 0;
    uint64_t h = static_cast<uint64_t>(n) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ULL;
    return double((h >> 11) ^ (h >> 40)) * 0x1p-52 - 1;
}

void renderöiPuskuri(Renderöintitila& tila, std::span<const Äänet::Ääni> äänet, float* ulos, int kehyksiä,
                     double alku, double näytetaajuus)
{
    const bool kohisee = std::any_of(äänet.begin(), äänet.end(), [](const Äänet::Ääni& ä) { return ä.väri.kohina > 0; });
    const double kehysaika = 1 / näytetaajuus;
    for (int k0 = 0; k0 < kehyksiä; k0 += Renderöintitila::pala) {
        const int k1 = std::min(kehyksiä, k0 + Renderöintitila::pala);
        const int n = k1 - k0;
        std::fill_n(tila.summa.begin(), n, 0.0);
        if (kohisee)
            for (int k = k0; k < k1; ++k)
                tila.kohina[size_t(k - k0)] = kohinaarvo(alku + k * kehysaika, näytetaajuus);
        for (const Äänet::Ääni& ääni : äänet)
            lisääÄäni(ääni, tila, tila.summa.data(), k0, k1, alku, näytetaajuus);
        for (int k = k0; k < k1; ++k)
            ulos[k] = static_cast<float>(std::tanh(0.5 * tila.summa[size_t(k - k0)]));
    }
}
