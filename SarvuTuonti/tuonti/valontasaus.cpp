#include "SarvuTuonti/tuonti/valontasaus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace Valontasaus {

namespace {

// One value per block of the picture.
struct Ruudukko {
    int leveys = 0;  // blocks across
    int korkeus = 0; // blocks down
    std::vector<float> arvot;

    float& at(int x, int y) { return arvot[size_t(x) + size_t(leveys) * size_t(y)]; }
    float at(int x, int y) const { return arvot[size_t(x) + size_t(leveys) * size_t(y)]; }
    // With the edges repeated.
    float reunoin(int x, int y) const { return at(std::clamp(x, 0, leveys - 1), std::clamp(y, 0, korkeus - 1)); }
};

// The paper's brightness per block: as closed (sharp where the paper meets
// the desk), smoothed (for the gentle light inside the paper) and the
// dimmest around each block (for edges); for each block whether it is paper
// and whether the brightness falls steeply there.
struct Tausta {
    int lohko = 1; // pixels per block side
    Ruudukko suljettu;
    Ruudukko pehmeä;
    Ruudukko himmein;
    std::vector<bool> paperia;
    std::vector<bool> jyrkkä;
    float paperinKirkkaus = 0; // the brighter paper's, 0 when no block is paper
};

// Blocks of about a 200th of the longer side: wider than any stroke of
// print the engine reads well at that size, far narrower than a shadow's edge.
constexpr int lohkojaPitkälläSivulla = 200;
// Below this the picture holds too few blocks to tell paper from print.
constexpr int vähintäänLohkoja = 12;
// From one block to the next, the light on paper falls gently even into a
// deep shadow; a steeper fall is the paper's edge, or the edge of something
// on it or over it (a hand, a photo).
constexpr float loivaPudotus = 0.85f;
// Blocks this bright against the brightest paper are paper for certain.
constexpr float varmaPaperi = 0.85f;
// Where the brightness falls this far within a block's neighbours, the
// block lies on an edge.
constexpr float jyrkkäReuna = 0.8f;

// A 3 × 3 maximum (`suurin`) or minimum over the grid.
Ruudukko suodatettu(const Ruudukko& r, bool suurin)
{
    Ruudukko tulos = r;
    for (int y = 0; y < r.korkeus; ++y) {
        for (int x = 0; x < r.leveys; ++x) {
            float arvo = r.at(x, y);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    arvo = suurin ? std::max(arvo, r.reunoin(x + dx, y + dy)) : std::min(arvo, r.reunoin(x + dx, y + dy));
            tulos.at(x, y) = arvo;
        }
    }
    return tulos;
}

// A 3 × 3 mean over the grid.
Ruudukko pehmennetty(const Ruudukko& r)
{
    Ruudukko tulos = r;
    for (int y = 0; y < r.korkeus; ++y) {
        for (int x = 0; x < r.leveys; ++x) {
            float summa = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    summa += r.reunoin(x + dx, y + dy);
            tulos.at(x, y) = summa / 9.0f;
        }
    }
    return tulos;
}

// The value at `osuus` of the way from the smallest to the largest.
float kohta(std::vector<float> arvot, double osuus)
{
    const auto n = std::min(arvot.size() - 1, size_t(osuus * double(arvot.size())));
    std::nth_element(arvot.begin(), arvot.begin() + std::ptrdiff_t(n), arvot.end());
    return arvot[n];
}

// Calls f(n) for each block n of the eight around block i of a grid
// `leveys` blocks across and `korkeus` down.
template <typename F>
void naapureille(int leveys, int korkeus, size_t i, F f)
{
    const int x = int(i % size_t(leveys)), y = int(i / size_t(leveys));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if ((dx != 0 || dy != 0) && nx >= 0 && ny >= 0 && nx < leveys && ny < korkeus)
                f(size_t(nx) + size_t(leveys) * size_t(ny));
        }
}

// The blocks of paper: from the brightest, on to every neighbour into which
// the light falls gently, however deep the shade gets. The desk around the
// page, a hand or a photo on it lie behind a steep edge. The blurred rim of
// a slanting edge darkens block by block as gently as shade does, so a block
// must also stand near the brightest within three blocks of it.
std::vector<bool> paperi(const Ruudukko& r)
{
    const Ruudukko lähinKirkkain = suodatettu(suodatettu(suodatettu(r, true), true), true);
    const float kirkkain = kohta(r.arvot, 0.98);
    std::vector<bool> tulos(r.arvot.size(), false);
    std::vector<int> jono;
    for (size_t i = 0; i < r.arvot.size(); ++i) {
        if (r.arvot[i] >= varmaPaperi * kirkkain) {
            tulos[i] = true;
            jono.push_back(int(i));
        }
    }
    while (!jono.empty()) {
        const int i = jono.back();
        jono.pop_back();
        naapureille(r.leveys, r.korkeus, size_t(i), [&](size_t n) {
            if (!tulos[n] && r.arvot[n] >= loivaPudotus * r.arvot[size_t(i)]
                && r.arvot[n] >= jyrkkäReuna * lähinKirkkain.arvot[n]) {
                tulos[n] = true;
                jono.push_back(int(n));
            }
        });
    }
    return tulos;
}

std::optional<Tausta> tausta(const QImage& harmaa)
{
    const int lohko = std::max(4, std::max(harmaa.width(), harmaa.height()) / lohkojaPitkälläSivulla);
    Ruudukko suurimmat;
    suurimmat.leveys = (harmaa.width() + lohko - 1) / lohko;
    suurimmat.korkeus = (harmaa.height() + lohko - 1) / lohko;
    if (std::min(suurimmat.leveys, suurimmat.korkeus) < vähintäänLohkoja)
        return std::nullopt;
    suurimmat.arvot.assign(size_t(suurimmat.leveys) * size_t(suurimmat.korkeus), 0.0f);
    // The brightest pixel of each block: print never fills a block, so each
    // block that holds paper gives the paper's brightness there.
    std::vector<uchar> rivinSuurin(size_t(suurimmat.leveys));
    for (int by = 0; by < suurimmat.korkeus; ++by) {
        std::fill(rivinSuurin.begin(), rivinSuurin.end(), 0);
        const int y1 = std::min(harmaa.height(), (by + 1) * lohko);
        for (int y = by * lohko; y < y1; ++y) {
            const uchar* rivi = harmaa.constScanLine(y);
            for (int bx = 0; bx < suurimmat.leveys; ++bx) {
                const uchar* alku = rivi + bx * lohko;
                const uchar* loppu = rivi + std::min(harmaa.width(), (bx + 1) * lohko);
                rivinSuurin[size_t(bx)] = std::max(rivinSuurin[size_t(bx)], *std::max_element(alku, loppu));
            }
        }
        for (int bx = 0; bx < suurimmat.leveys; ++bx)
            suurimmat.at(bx, by) = rivinSuurin[size_t(bx)];
    }
    // Closing: a wider maximum takes away the larger marks (a bold title, a
    // filled note head); the minimum after it brings the edges of large dark
    // areas (the desk around the page) back where they were.
    Tausta t;
    t.lohko = lohko;
    t.suljettu = suodatettu(suodatettu(suurimmat, true), false);
    t.pehmeä = pehmennetty(t.suljettu);
    t.paperia = paperi(t.suljettu);
    t.himmein = suodatettu(t.suljettu, false);
    const Ruudukko suurin = suodatettu(t.suljettu, true);
    t.jyrkkä.resize(t.suljettu.arvot.size());
    for (size_t i = 0; i < t.jyrkkä.size(); ++i)
        t.jyrkkä[i] = t.himmein.arvot[i] < jyrkkäReuna * suurin.arvot[i];
    std::vector<float> paperinArvot;
    for (size_t i = 0; i < t.paperia.size(); ++i)
        if (t.paperia[i])
            paperinArvot.push_back(t.pehmeä.arvot[i]);
    if (!paperinArvot.empty())
        t.paperinKirkkaus = kohta(std::move(paperinArvot), 0.98);
    return t;
}

// The paper counts as evenly lit when its darker parts are at least this
// bright against its brighter ones.
constexpr float tasaisuus = 0.88f;

// Whether the paper's light is uneven: with its blurred rim against the
// desk (`reunoineen`), which darkens as steeply on a page lit evenly, or
// without it.
bool epätasainen(const Tausta& t, bool reunoineen)
{
    std::vector<float> arvot;
    for (size_t i = 0; i < t.paperia.size(); ++i)
        if (t.paperia[i] && (reunoineen || !t.jyrkkä[i]))
            arvot.push_back(t.pehmeä.arvot[i]);
    if (arvot.empty())
        return false;
    const float valoisa = kohta(arvot, 0.98);
    return valoisa > 0 && kohta(std::move(arvot), 0.02) < tasaisuus * valoisa;
}

// Where a pixel falls between the grid's block centres: the two neighbouring
// blocks and the weight of the second.
struct Väli {
    int a = 0;
    int b = 0;
    float paino = 0;
};

std::vector<Väli> välit(int pikseleitä, int lohko, int lohkoja)
{
    std::vector<Väli> tulos(static_cast<size_t>(pikseleitä));
    for (int i = 0; i < pikseleitä; ++i) {
        const float f = std::clamp((float(i) + 0.5f) / float(lohko) - 0.5f, 0.0f, float(lohkoja - 1));
        const int a = int(f);
        tulos[size_t(i)] = {a, std::min(a + 1, lohkoja - 1), f - float(a)};
    }
    return tulos;
}

// The paper's grain reaches above and below its mean; the estimate, made of
// the brightest pixels, lies at the top of the grain. Paper this bright
// against it is white, so that the threshold parts print from paper and not
// the paper's grain from the desk's.
constexpr float valkoinen = 0.9f;
// Off the paper, marks lighter than this after evening are no print: the
// grain and texture of a desk, a hand or a photo, which would read as letters.
constexpr float muuKuinPaperi = 160.0f;

// Paper darker than this is no paper: dividing by it would only turn its
// grain into marks.
constexpr float himmeinPaperi = 32.0f;

// Beside the paper, a surface darker than this against the paper (a dark
// desk, a lap, the dark of a dim room) is nearly as dark as print: divided
// by its own brightness, its grain turns into specks of ink beside every
// row, and at the paper's edge no division tells the two apart. It carries
// no print the engine should read. Shade on paper, and a common desk in
// good light, stay brighter than this.
constexpr float pimeä = 0.35f;

// Paper no brighter than this is photographed in a dim room.
constexpr float hämäräPaperi = 0.8f * 255.0f;

// A block of such a surface, or of the paper's edge towards one.
bool pimeäLohko(const Tausta& t, size_t lohko)
{
    const float raja = pimeä * t.paperinKirkkaus;
    return (!t.paperia[lohko] && t.suljettu.arvot[lohko] < raja) || (t.jyrkkä[lohko] && t.himmein.arvot[lohko] < raja);
}

size_t lohkoPikselin(const Tausta& t, int x, int y)
{
    return size_t(x / t.lohko) + size_t(t.suljettu.leveys) * size_t(y / t.lohko);
}

// A block this many blocks inside the outline of the paper lies on the page,
// clear of its blurred rim.
constexpr double sivunSisällä = 2.0;

// For each block whether it lies on the page: inside the convex outline of
// the paper's blocks by sivunSisällä. A sheet of paper is convex, so what
// lies between its blocks (a shadow band across the sheet, the print in it)
// is on the page however dark it is; a desk, a lap or a dim room lies
// outside the outline.
std::vector<bool> sivulla(const Tausta& t)
{
    struct Piste {
        qint64 x, y;
    };
    std::vector<Piste> pisteet;
    for (size_t i = 0; i < t.paperia.size(); ++i)
        if (t.paperia[i])
            pisteet.push_back({qint64(i % size_t(t.suljettu.leveys)), qint64(i / size_t(t.suljettu.leveys))});
    std::vector<bool> tulos(t.paperia.size(), false);
    if (pisteet.size() < 3)
        return tulos;
    // The outline by the monotone chain, counter-clockwise.
    std::sort(pisteet.begin(), pisteet.end(), [](const Piste& a, const Piste& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    const auto risti = [](const Piste& o, const Piste& a, const Piste& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Piste> ääriviiva(2 * pisteet.size());
    size_t k = 0;
    for (size_t i = 0; i < pisteet.size(); ++i) {
        while (k >= 2 && risti(ääriviiva[k - 2], ääriviiva[k - 1], pisteet[i]) <= 0)
            --k;
        ääriviiva[k++] = pisteet[i];
    }
    for (size_t i = pisteet.size() - 1, alaosa = k + 1; i > 0; --i) {
        while (k >= alaosa && risti(ääriviiva[k - 2], ääriviiva[k - 1], pisteet[i - 1]) <= 0)
            --k;
        ääriviiva[k++] = pisteet[i - 1];
    }
    ääriviiva.resize(k - 1);
    if (ääriviiva.size() < 3)
        return tulos;
    for (size_t i = 0; i < tulos.size(); ++i) {
        const Piste p{qint64(i % size_t(t.suljettu.leveys)), qint64(i / size_t(t.suljettu.leveys))};
        bool sisällä = true;
        for (size_t j = 0; j < ääriviiva.size() && sisällä; ++j) {
            const Piste& a = ääriviiva[j];
            const Piste& b = ääriviiva[(j + 1) % ääriviiva.size()];
            const double pituus = std::hypot(double(b.x - a.x), double(b.y - a.y));
            sisällä = double(risti(a, b, p)) >= sivunSisällä * pituus;
        }
        tulos[i] = sisällä;
    }
    return tulos;
}

// A cell of a block: a quarter of its side. Averaged over a cell, the
// sensor's grain falls to a few levels, while a stroke of print, wider than
// a cell, keeps its depth.
constexpr int solujaLohkolla = 4;

// For each block how far its cells' mean shades span: how deep print or an
// edge crossing it reaches below the ground around it.
std::vector<int> syvyydet(const QImage& harmaa, const Tausta& t)
{
    const int leveys = t.suljettu.leveys, korkeus = t.suljettu.korkeus;
    const int solu = std::max(1, t.lohko / solujaLohkolla);
    std::vector<int> tulos(t.paperia.size(), 0);
    std::vector<int> summat(static_cast<size_t>(leveys) * solujaLohkolla);
    std::vector<int> pienin(static_cast<size_t>(leveys)), suurin(static_cast<size_t>(leveys));
    for (int by = 0; by < korkeus; ++by) {
        std::fill(pienin.begin(), pienin.end(), 255);
        std::fill(suurin.begin(), suurin.end(), 0);
        for (int j = 0; j < solujaLohkolla && by * t.lohko + (j + 1) * solu <= harmaa.height(); ++j) {
            std::fill(summat.begin(), summat.end(), 0);
            for (int y = by * t.lohko + j * solu; y < by * t.lohko + (j + 1) * solu; ++y) {
                const uchar* rivi = harmaa.constScanLine(y);
                for (int bx = 0; bx < leveys; ++bx)
                    for (int i = 0; i < solujaLohkolla && bx * t.lohko + (i + 1) * solu <= harmaa.width(); ++i) {
                        const uchar* alku = rivi + bx * t.lohko + i * solu;
                        int& summa = summat[size_t(bx) * solujaLohkolla + size_t(i)];
                        for (int x = 0; x < solu; ++x)
                            summa += alku[x];
                    }
            }
            for (int bx = 0; bx < leveys; ++bx)
                for (int i = 0; i < solujaLohkolla && bx * t.lohko + (i + 1) * solu <= harmaa.width(); ++i) {
                    const int keski = summat[size_t(bx) * solujaLohkolla + size_t(i)] / (solu * solu);
                    pienin[size_t(bx)] = std::min(pienin[size_t(bx)], keski);
                    suurin[size_t(bx)] = std::max(suurin[size_t(bx)], keski);
                }
        }
        for (int bx = 0; bx < leveys; ++bx)
            tulos[size_t(bx) + size_t(leveys) * size_t(by)] = std::max(0, suurin[size_t(bx)] - pienin[size_t(bx)]);
    }
    return tulos;
}

// Print crosses a block of a dark patch when it reaches this many levels
// deeper than twice the patch's own grain: the print in a shadow however
// deep, not the grain of a dark thing in a dim room.
constexpr int painatuksenSyvyys = 8;
// The patch's grain is the depth of its quieter blocks, this far up from
// the quietest: a shaded table row or a narrow shadow may hold print in
// most of its blocks, and its middle block is then print.
constexpr double rakeenKohta = 0.25;
// A patch of dark blocks on the page holds print when this share of its
// blocks off its edges is crossed by print: a shadow band over rows of
// print holds a tenth or more, a thing lying on the page only the odd mark
// (the rim of its glass, a reflection).
constexpr double painetunOsuus = 0.05;

// Whether print crosses the patch of blocks `alue`, judged by the depths
// of the blocks off its edges.
bool painettuAlue(const Tausta& t, const std::vector<size_t>& alue, const std::vector<int>& syvyys)
{
    std::vector<int> sisällä;
    for (const size_t i : alue)
        if (!t.jyrkkä[i])
            sisällä.push_back(syvyys[i]);
    // All edge: too narrow to tell print from the edges crossing it.
    if (sisällä.empty())
        return true;
    const int rae = int(kohta(std::vector<float>(sisällä.begin(), sisällä.end()), rakeenKohta));
    const auto painettuja = std::count_if(sisällä.begin(), sisällä.end(), [rae](int s) { return s >= 2 * rae + painatuksenSyvyys; });
    return double(painettuja) >= painetunOsuus * double(sisällä.size());
}

// For each block whether it is dark and lies on the page in a patch that
// print crosses: a shadow band across the sheet. The rest of the dark
// surface is no page to be read: the desk beside the paper, and what lies
// on the paper (a phone on a corner of the sheet, a case).
std::vector<bool> varjoaSivulla(const Tausta& t, const std::vector<int>& syvyys)
{
    const std::vector<bool> sivua = sivulla(t);
    const auto pimeääSivulla = [&](size_t i) { return sivua[i] && pimeäLohko(t, i); };
    std::vector<bool> tulos(t.paperia.size(), false);
    std::vector<bool> käyty(t.paperia.size(), false);
    std::vector<size_t> alue, jono;
    for (size_t alku = 0; alku < tulos.size(); ++alku) {
        if (käyty[alku] || !pimeääSivulla(alku))
            continue;
        alue.clear();
        jono.assign(1, alku);
        käyty[alku] = true;
        while (!jono.empty()) {
            const size_t i = jono.back();
            jono.pop_back();
            alue.push_back(i);
            naapureille(t.suljettu.leveys, t.suljettu.korkeus, i, [&](size_t n) {
                if (!käyty[n] && pimeääSivulla(n)) {
                    käyty[n] = true;
                    jono.push_back(n);
                }
            });
        }
        if (painettuAlue(t, alue, syvyys))
            for (const size_t i : alue)
                tulos[i] = true;
    }
    return tulos;
}

// The blocks to fill: the dark surface beside the paper, and a dark thing
// lying on it.
std::vector<bool> täytettävät(const Tausta& t, const std::vector<int>& syvyys)
{
    const std::vector<bool> varjoa = varjoaSivulla(t, syvyys);
    std::vector<bool> tulos(t.paperia.size());
    for (size_t i = 0; i < tulos.size(); ++i)
        tulos[i] = !varjoa[i] && pimeäLohko(t, i);
    return tulos;
}

// The blocks `täytettävä` filled with the paper's own median shade: left
// darker the surface is print to the engine, left whiter than a grainy
// paper it would part from the paper at one threshold before the print
// does. A shadow over the sheet is never among them: it keeps its print.
void täytäPimeä(QImage& kuva, const Tausta& t, const std::vector<bool>& täytettävät)
{
    const auto täytettävä = [&](size_t lohko) { return bool(täytettävät[lohko]); };
    std::array<qint64, 256> sävyt{};
    qint64 kaikki = 0;
    bool pimeää = false;
    for (int y = 0; y < kuva.height(); ++y) {
        const uchar* rivi = kuva.constScanLine(y);
        for (int x = 0; x < kuva.width(); ++x) {
            const size_t lohko = lohkoPikselin(t, x, y);
            pimeää = pimeää || täytettävä(lohko);
            if (t.paperia[lohko] && !t.jyrkkä[lohko]) {
                ++sävyt[rivi[x]];
                ++kaikki;
            }
        }
    }
    if (!pimeää || kaikki == 0)
        return;
    int sävy = 255;
    for (qint64 ylempänä = sävyt[255]; 2 * ylempänä < kaikki && sävy > 0;)
        ylempänä += sävyt[size_t(--sävy)];
    for (int y = 0; y < kuva.height(); ++y) {
        uchar* rivi = kuva.scanLine(y);
        for (int x = 0; x < kuva.width(); ++x)
            if (täytettävä(lohkoPikselin(t, x, y)))
                rivi[x] = uchar(sävy);
    }
}

bool onPimeää(const Tausta& t)
{
    for (size_t i = 0; i < t.paperia.size(); ++i)
        if (pimeäLohko(t, i))
            return true;
    return false;
}

// Whether a surface beside the paper is dark (pimeäLohko()) by its blocks'
// mean shades rather than their brightest pixels. In a dim room the sensor's
// grain is a large part of a dark desk's light: a block's brightest pixel
// stands the grain's height above the block's shade, which is a small part
// of the paper's shade but may double the desk's, so a desk as dark as
// print can look lighter than `pimeä`. A block's mean the grain does not lift.
bool pimeääKeskiarvoin(const QImage& harmaa, const Tausta& t)
{
    const int leveys = t.suljettu.leveys, korkeus = t.suljettu.korkeus;
    std::vector<float> summat(size_t(leveys) * size_t(korkeus), 0.0f);
    std::vector<int> määrät(summat.size(), 0);
    for (int y = 0; y < harmaa.height(); ++y) {
        const uchar* rivi = harmaa.constScanLine(y);
        for (int x = 0; x < harmaa.width(); ++x) {
            const size_t lohko = lohkoPikselin(t, x, y);
            summat[lohko] += float(rivi[x]);
            ++määrät[lohko];
        }
    }
    std::vector<float> paperinKeskiarvot;
    for (size_t i = 0; i < summat.size(); ++i) {
        summat[i] /= float(std::max(1, määrät[i]));
        if (t.paperia[i] && !t.jyrkkä[i])
            paperinKeskiarvot.push_back(summat[i]);
    }
    if (paperinKeskiarvot.empty())
        return false;
    // The paper's shade where no print lowers it.
    const float raja = pimeä * kohta(std::move(paperinKeskiarvot), 0.9);
    for (size_t i = 0; i < summat.size(); ++i)
        if (!t.paperia[i] && !t.jyrkkä[i] && summat[i] < raja)
            return true;
    return false;
}

// The grey image divided by the paper's brightness.
QImage tasattu(const QImage& harmaa, const Tausta& t)
{
    QImage tulos(harmaa.size(), QImage::Format_Grayscale8);
    if (tulos.isNull())
        return tulos;
    const Ruudukko& pehmeä = t.pehmeä;
    const std::vector<Väli> sarakkeet = välit(harmaa.width(), t.lohko, pehmeä.leveys);
    const std::vector<Väli> rivit = välit(harmaa.height(), t.lohko, pehmeä.korkeus);
    std::vector<float> rivinTausta(size_t(pehmeä.leveys));
    for (int y = 0; y < harmaa.height(); ++y) {
        const Väli& v = rivit[size_t(y)];
        for (int bx = 0; bx < pehmeä.leveys; ++bx)
            rivinTausta[size_t(bx)] = pehmeä.at(bx, v.a) * (1 - v.paino) + pehmeä.at(bx, v.b) * v.paino;
        const uchar* lähde = harmaa.constScanLine(y);
        uchar* kohde = tulos.scanLine(y);
        for (int x = 0; x < harmaa.width(); ++x) {
            const size_t lohko = lohkoPikselin(t, x, y);
            // At a steep edge the brightness is not blended between the
            // blocks: that would leave the desk's side and the paper's
            // blurred rim a grey seam, which the engine reads as a bar line
            // at both ends of every row. There the dimmest estimate around
            // divides: desk, rim and paper all turn white, and print, far
            // darker than any of them, stays dark. Off the paper, each block
            // is divided by its own brightness.
            float paperi = 0;
            if (t.jyrkkä[lohko]) {
                paperi = t.himmein.arvot[lohko];
            } else if (t.paperia[lohko]) {
                const Väli& s = sarakkeet[size_t(x)];
                paperi = rivinTausta[size_t(s.a)] * (1 - s.paino) + rivinTausta[size_t(s.b)] * s.paino;
            } else {
                paperi = t.suljettu.arvot[lohko];
            }
            float arvo = float(lähde[x]) * 255.0f / (valkoinen * std::max(paperi, himmeinPaperi));
            if (!t.paperia[lohko] && arvo > muuKuinPaperi)
                arvo = 255;
            kohde[x] = uchar(std::min(255.0f, arvo + 0.5f));
        }
    }
    return tulos;
}

// Blocks for telling which way round the print is: a hundredth of the
// longer side, wider than a stroke of print, narrower than a letter.
constexpr int napaisuusLohkojaPitkälläSivulla = 100;
// A block that print crosses spans at least this much of its brightest
// pixel's shade; grain and gentle light span less.
constexpr float napaisuudenKontrasti = 0.35f;
constexpr int napaisuudenVähinKontrasti = 48;
// Around the print, the ground fills most of a block: at least this share
// of its pixels lie on the ground's side of the block's middle shade. Grain
// and the paper's edge split about evenly.
constexpr double pohjanOsuus = 0.62;
// The print is lighter than its ground when blocks of light print outnumber
// those of dark print this many times, and are this many.
constexpr int napaisuudenEnemmistö = 3;
constexpr int vähintäänPainatuslohkoja = 16;

// Which way round the print is in each block: lighter than its ground,
// darker, or neither (no print, or an edge between grounds).
enum class Napaisuus : signed char { ei, vaalea, tumma };

// The blocks of a picture seen for its print's polarity: per block its
// polarity and its darkest and brightest pixel.
struct Napaisuudet {
    int lohko = 1;
    int leveys = 0, korkeus = 0;
    std::vector<Napaisuus> painatus;
    std::vector<uchar> pienin, suurin;
    int vaaleaa = 0; // blocks of light print on a dark ground
    int tummaa = 0;  // blocks of dark print on a light ground
};

Napaisuudet napaisuudet(const QImage& harmaa)
{
    Napaisuudet n;
    n.lohko = std::max(8, std::max(harmaa.width(), harmaa.height()) / napaisuusLohkojaPitkälläSivulla);
    const int lohko = n.lohko;
    const int leveys = n.leveys = harmaa.width() / lohko, korkeus = n.korkeus = harmaa.height() / lohko;
    if (std::min(leveys, korkeus) < vähintäänLohkoja)
        return n;
    const size_t lohkoja = size_t(leveys) * size_t(korkeus);
    n.painatus.assign(lohkoja, Napaisuus::ei);
    n.pienin.assign(lohkoja, 255);
    n.suurin.assign(lohkoja, 0);
    std::vector<int> vaaleita(static_cast<size_t>(leveys));
    for (int by = 0; by < korkeus; ++by) {
        uchar* pienin = n.pienin.data() + size_t(by) * size_t(leveys);
        uchar* suurin = n.suurin.data() + size_t(by) * size_t(leveys);
        std::fill(vaaleita.begin(), vaaleita.end(), 0);
        for (int y = by * lohko; y < (by + 1) * lohko; ++y) {
            const uchar* rivi = harmaa.constScanLine(y);
            for (int bx = 0; bx < leveys; ++bx) {
                const auto [a, b] = std::minmax_element(rivi + bx * lohko, rivi + (bx + 1) * lohko);
                pienin[bx] = std::min(pienin[bx], *a);
                suurin[bx] = std::max(suurin[bx], *b);
            }
        }
        for (int y = by * lohko; y < (by + 1) * lohko; ++y) {
            const uchar* rivi = harmaa.constScanLine(y);
            for (int bx = 0; bx < leveys; ++bx) {
                const int keski = (pienin[bx] + suurin[bx]) / 2;
                vaaleita[size_t(bx)] += int(std::count_if(rivi + bx * lohko, rivi + (bx + 1) * lohko,
                                                          [keski](uchar v) { return v > keski; }));
            }
        }
        for (int bx = 0; bx < leveys; ++bx) {
            const int ero = suurin[bx] - pienin[bx];
            if (ero < napaisuudenVähinKontrasti || float(ero) < napaisuudenKontrasti * float(suurin[bx]))
                continue;
            const double osuus = double(vaaleita[size_t(bx)]) / double(lohko * lohko);
            Napaisuus& p = n.painatus[size_t(bx) + size_t(by) * size_t(leveys)];
            if (osuus >= pohjanOsuus) {
                p = Napaisuus::tumma;
                ++n.tummaa;
            } else if (osuus <= 1.0 - pohjanOsuus) {
                p = Napaisuus::vaalea;
                ++n.vaaleaa;
            }
        }
    }
    return n;
}

// Whether the print is lighter than its ground: a sheet or a screen shown
// in dark mode, photographed on a desk of any shade.
bool vaaleaPainatus(const Napaisuudet& n)
{
    return n.vaaleaa >= vähintäänPainatuslohkoja && n.vaaleaa >= napaisuudenEnemmistö * n.tummaa;
}

// A page needs at least this many blocks of dark print on its paper (a line
// of chords crosses a few dozen, a page in dark mode shows none) before it
// is read as a sheet with dark panels rather than a page in dark mode.
constexpr int vähintäänTummaaAlueella = 20;

// A sheet printed dark on paper that carries panels of light print on a
// dark ground: the panels are turned round in place, so that the whole
// sheet reads dark on light. The grounds are told apart by the shade
// halfway between the light print's ground and the dark print's; the dark
// regions that hold light print are the panels, the others (the desk, a
// shadow) stay as they are. With `paperinSävyinen`, light print counts
// only where it is nearer the paper's shade than the dark ground's, as
// print in a panel is. Returns a null picture where no region of paper
// holds enough dark print, or no dark region enough light print: a page in
// dark mode is turned round whole.
QImage paneelitKäännetty(const QImage& harmaa, const Napaisuudet& n, bool paperinSävyinen)
{
    const size_t lohkoja = n.painatus.size();
    std::vector<uchar> tummatPohjat, vaaleatPohjat;
    for (size_t i = 0; i < lohkoja; ++i) {
        if (n.painatus[i] == Napaisuus::vaalea)
            tummatPohjat.push_back(n.pienin[i]);
        else if (n.painatus[i] == Napaisuus::tumma)
            vaaleatPohjat.push_back(n.suurin[i]);
    }
    if (tummatPohjat.empty() || vaaleatPohjat.empty())
        return {};
    const auto mediaani = [](std::vector<uchar>& v) {
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return int(v[v.size() / 2]);
    };
    const int paperi = mediaani(vaaleatPohjat);
    const int raja = (mediaani(tummatPohjat) + paperi) / 2;
    // Each block's ground: a block of print by its polarity, a block with
    // no print by its shade; a block holding both grounds goes with most
    // of its neighbours.
    std::vector<bool> tumma(lohkoja), tasainen(lohkoja);
    for (size_t i = 0; i < lohkoja; ++i) {
        const int ero = int(n.suurin[i]) - int(n.pienin[i]);
        tasainen[i] = n.painatus[i] == Napaisuus::ei
                      && (ero < napaisuudenVähinKontrasti || float(ero) < napaisuudenKontrasti * float(n.suurin[i]));
        tumma[i] = n.painatus[i] == Napaisuus::vaalea || (tasainen[i] && (int(n.pienin[i]) + int(n.suurin[i])) / 2 < raja);
    }
    for (size_t i = 0; i < lohkoja; ++i) {
        if (n.painatus[i] != Napaisuus::ei || tasainen[i])
            continue;
        int ääni = 0;
        naapureille(n.leveys, n.korkeus, i, [&](size_t j) {
            if (n.painatus[j] != Napaisuus::ei || tasainen[j])
                ääni += tumma[j] ? 1 : -1;
        });
        tumma[i] = ääni > 0;
    }
    // Dark print is the paper's only where no dark ground lies beside it:
    // the rim of a page in dark mode on a light desk, the strip of paper
    // along a panel's edge and the inside of a large light letter all lie
    // next to dark ground. Light print is a panel's only where no plain
    // light ground lies beside it, not where the paper's rim meets a dark
    // desk.
    std::vector<bool> irrallinen(lohkoja);
    int paperinPainatusta = 0;
    for (size_t i = 0; i < lohkoja; ++i) {
        if (n.painatus[i] == Napaisuus::ei)
            continue;
        const bool vaalea = n.painatus[i] == Napaisuus::vaalea;
        bool irti = true;
        naapureille(n.leveys, n.korkeus, i, [&](size_t j) { irti = irti && (vaalea ? !(tasainen[j] && !tumma[j]) : !tumma[j]); });
        // The edge of a dark thing against a mid-grey desk looks like light
        // print too, but no lighter than the desk.
        if (vaalea && paperinSävyinen)
            irti = irti && 2 * int(n.suurin[i]) >= raja + paperi;
        irrallinen[i] = irti;
        paperinPainatusta += irti && !vaalea;
    }
    if (paperinPainatusta < vähintäänTummaaAlueella)
        return {};
    // The connected regions of dark ground, with their light print.
    std::vector<int> alue(lohkoja, -1);
    std::vector<int> painatusta;
    std::vector<size_t> jono;
    for (size_t alku = 0; alku < lohkoja; ++alku) {
        if (alue[alku] >= 0 || !tumma[alku])
            continue;
        const int numero = int(painatusta.size());
        painatusta.push_back(0);
        alue[alku] = numero;
        jono.assign(1, alku);
        while (!jono.empty()) {
            const size_t i = jono.back();
            jono.pop_back();
            painatusta.back() += n.painatus[i] == Napaisuus::vaalea && irrallinen[i];
            naapureille(n.leveys, n.korkeus, i, [&](size_t j) {
                if (alue[j] < 0 && tumma[j]) {
                    alue[j] = numero;
                    jono.push_back(j);
                }
            });
        }
    }
    std::vector<bool> käännettävä(lohkoja);
    bool paneeleja = false;
    for (size_t i = 0; i < lohkoja; ++i) {
        käännettävä[i] = alue[i] >= 0 && painatusta[size_t(alue[i])] >= vähintäänPainatuslohkoja;
        paneeleja |= käännettävä[i];
    }
    if (!paneeleja)
        return {};
    // A block of the panel that looked light (inside a bold light letter)
    // is the panel's all the same: most blocks around it are.
    for (int kierros = 0; kierros < 2; ++kierros) {
        std::vector<bool> täytetty = käännettävä;
        for (size_t i = 0; i < lohkoja; ++i) {
            int ympärillä = 0;
            naapureille(n.leveys, n.korkeus, i, [&](size_t j) { ympärillä += käännettävä[j]; });
            täytetty[i] = käännettävä[i] || ympärillä >= 6;
        }
        käännettävä.swap(täytetty);
    }
    // Blocks on a panel's edge hold both grounds: there each pixel goes
    // with the ground around it, the shade of most of a block's width
    // around it, so that neither the print beside the panel nor the panel's
    // own first line is lost.
    std::vector<bool> reunalla(lohkoja);
    for (size_t i = 0; i < lohkoja; ++i)
        naapureille(n.leveys, n.korkeus, i, [&](size_t j) { reunalla[i] = reunalla[i] || käännettävä[j] != käännettävä[i]; });
    const int leveys = harmaa.width(), korkeus = harmaa.height();
    // The count of dark pixels above and left of each pixel.
    std::vector<int> tummia(size_t(leveys + 1) * size_t(korkeus + 1), 0);
    const auto summa = [&](int x, int y) -> int& { return tummia[size_t(x) + size_t(leveys + 1) * size_t(y)]; };
    for (int y = 0; y < korkeus; ++y) {
        const uchar* rivi = harmaa.constScanLine(y);
        int rivillä = 0;
        for (int x = 0; x < leveys; ++x) {
            rivillä += rivi[x] < raja;
            summa(x + 1, y + 1) = summa(x + 1, y) + rivillä;
        }
    }
    const int säde = n.lohko / 2;
    QImage tulos = harmaa;
    for (int y = 0; y < korkeus; ++y) {
        uchar* rivi = tulos.scanLine(y);
        const int by = std::min(y / n.lohko, n.korkeus - 1);
        const int y0 = std::max(0, y - säde), y1 = std::min(korkeus, y + säde + 1);
        for (int x = 0; x < leveys; ++x) {
            const size_t i = size_t(std::min(x / n.lohko, n.leveys - 1)) + size_t(by) * size_t(n.leveys);
            if (!reunalla[i]) {
                if (käännettävä[i])
                    rivi[x] = uchar(255 - rivi[x]);
                continue;
            }
            const int x0 = std::max(0, x - säde), x1 = std::min(leveys, x + säde + 1);
            const int tummaa = 8 * (summa(x1, y1) - summa(x0, y1) - summa(x1, y0) + summa(x0, y0));
            const int ala = (x1 - x0) * (y1 - y0);
            // Right on the edge, where the grounds meet, both are paper:
            // the panel leaves no frame for the engine to read.
            if (tummaa > 3 * ala && tummaa < 5 * ala)
                rivi[x] = uchar(std::max({int(rivi[x]), 255 - int(rivi[x]), paperi}));
            else if (tummaa >= 5 * ala)
                rivi[x] = uchar(255 - rivi[x]);
        }
    }
    return tulos;
}

// A dim page lit evenly on a dark desk (a dim room's photo) reads best
// as it is: one threshold parts its paper from both its print and the
// desk, which stays one dark field around it. Divided or filled, its
// paper's strong grain against the dim light would take the threshold
// instead.
bool hämäräSellaan(const QImage& harmaa, const Tausta& t)
{
    return t.paperinKirkkaus < hämäräPaperi && !epätasainen(t, false) && (onPimeää(t) || pimeääKeskiarvoin(harmaa, t));
}

QImage tasaaOikeinpäin(const QImage& harmaa)
{
    const std::optional<Tausta> t = tausta(harmaa);
    if (!t || !epätasainen(*t, true))
        return harmaa;
    if (hämäräSellaan(harmaa, *t))
        return harmaa;
    QImage tulos = tasattu(harmaa, *t);
    if (tulos.isNull())
        return harmaa;
    täytäPimeä(tulos, *t, täytettävät(*t, syvyydet(harmaa, *t)));
    return tulos;
}

} // namespace

QImage tasaa(const QImage& harmaa)
{
    if (harmaa.isNull() || harmaa.format() != QImage::Format_Grayscale8)
        return harmaa;
    // Light print on a dark ground is read as dark print on paper: evened
    // the other way round, its ground would be the desk and its print the
    // paper.
    const Napaisuudet n = napaisuudet(harmaa);
    if (vaaleaPainatus(n)) {
        // A sheet with dark panels keeps its dark print as it is.
        QImage käännetty = paneelitKäännetty(harmaa, n, false);
        if (käännetty.isNull()) {
            käännetty = harmaa;
            käännetty.invertPixels();
        }
        return tasaaOikeinpäin(käännetty);
    }
    // Where dark print leads, a panel of light print on it may still be
    // small, from a header box to a part of the page the light print does
    // not outnumber: it is turned round in place on the same evidence. The
    // page's other dark things (a phone, a shadow, the desk, a banner with
    // no light print) hold no light print as light as the paper, and stay.
    if (n.vaaleaa >= vähintäänPainatuslohkoja) {
        const QImage käännetty = paneelitKäännetty(harmaa, n, true);
        // The grain of a dark desk around a dim page stands as light as its
        // paper, and would pass for a panel's print.
        if (!käännetty.isNull()) {
            const std::optional<Tausta> t = tausta(harmaa);
            if (t && epätasainen(*t, true) && hämäräSellaan(harmaa, *t))
                return harmaa;
            return tasaaOikeinpäin(käännetty);
        }
    }
    return tasaaOikeinpäin(harmaa);
}

} // namespace Valontasaus
