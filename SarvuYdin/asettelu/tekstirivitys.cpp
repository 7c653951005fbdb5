#include "SarvuYdin/asettelu/tekstirivitys.h"

#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/asettelu/parimalli.h"
#include "SarvuYdin/asettelu/suomentavutus.h"
#include "SarvuYdin/malli/hajautus.h"

#include <algorithm>
#include <functional>
#include <map>

bool operator==(const Tekstipala& a, const Tekstipala& b)
{
    return a.tapahtuma == b.tapahtuma && a.alku == b.alku && a.rivi == b.rivi && a.x == b.x && a.leveys == b.leveys
        && Unicode::samat(a.teksti, b.teksti);
}

size_t qHash(const Tekstipala& p, size_t siemen)
{
    return hajautaKaikki(siemen, p.tapahtuma, p.alku, p.teksti, p.rivi, p.x, p.leveys);
}

namespace Tekstirivitys {

namespace {

const QString välilyönti = QStringLiteral(" ");

QString yhdessä(const QList<Merkki>& merkit, qsizetype alku = 0, qsizetype määrä = -1)
{
    const qsizetype loppu = määrä < 0 ? merkit.size() : std::min(merkit.size(), alku + määrä);
    QString tulos;
    for (qsizetype i = alku; i < loppu; ++i)
        tulos += merkit[i].merkki;
    return tulos;
}

// Characters are always measured together, never summed one by one.
double w(const Leveys& mitoitus, const QList<Merkki>& merkit, qsizetype alku = 0, qsizetype määrä = -1)
{
    return mitoitus.tekstinLeveys(yhdessä(merkit, alku, määrä));
}

struct Sana {
    Merkki erotin; // the space before the word
    QList<Merkki> merkit;
};

QList<Sana> sanoiksi(const QList<Merkki>& merkit)
{
    QList<Sana> sanat;
    Merkki erotin{välilyönti, std::nullopt};
    Sana nykyinen;
    for (const Merkki& m : merkit) {
        if (m.merkki == välilyönti) {
            if (!nykyinen.merkit.isEmpty())
                sanat.append(nykyinen);
            nykyinen.merkit.clear();
            erotin = m;
            continue;
        }
        if (nykyinen.merkit.isEmpty())
            nykyinen.erotin = erotin;
        nykyinen.merkit.append(m);
    }
    if (!nykyinen.merkit.isEmpty())
        sanat.append(nykyinen);
    return sanat;
}

// A word wider than a row is cut at the longest start of the rest that
// fits, grown a character at a time while each longer start still fits: one
// character where not even the first does. Text whose letters change shape
// with their neighbours (Arabic, Indic scripts, emoji sequences) may grow
// narrower as a character is added, so each start is measured whole, as
// the rule says.
//
// Measuring every start of a syllable hundreds of characters long would
// cost the square of its length at each width tried. Plain text (see
// tavallinen()) never grows narrower as a character is added
// (Tekstimittari), so there the starts that fit are all those below the
// first that does not, and that boundary is found from a guess: the
// characters measured one by one (few, and remembered) and summed. Only the
// starts next to the guess are measured whole: kerning makes a text set whole
// differ from its characters summed.
class Sovitus {
public:
    // `merkkejä` characters; mittaa(alku, määrä) measures that many of them
    // from `alku` on, set whole. `kasvava`: a longer start is never narrower.
    using Mittaa = std::function<double(qsizetype alku, qsizetype määrä)>;
    Sovitus(qsizetype merkkejä, Mittaa mittaa, double leveys, bool kasvava)
        : m_merkkejä(merkkejä), m_mittaa(std::move(mittaa)), m_leveys(leveys), m_kasvava(kasvava)
    {
        if (!kasvava)
            return;
        m_summat.reserve(merkkejä + 1);
        m_summat.append(0);
        for (qsizetype i = 0; i < merkkejä; ++i)
            m_summat.append(m_summat.last() + m_mittaa(i, 1));
    }

    // The rows of the word: `rivi(alku, määrä)` for each full row, and the
    // start of the rest that fits a row, the last (the end when nothing is
    // left). Stops early, giving −1, when `rivi` says so (false).
    template <class Rivi>
    qsizetype katkaise(Rivi rivi) const
    {
        qsizetype alku = 0;
        while (alku < m_merkkejä) {
            const qsizetype loput = m_merkkejä - alku;
            // Text that only grows fits whole when its longest start that fits is all of it.
            const qsizetype mahtuu = m_kasvava ? pisinAlku(alku) : mahtuuko(alku, loput) ? loput : 0;
            if (mahtuu == loput)
                return alku;
            const qsizetype l = m_kasvava ? std::max<qsizetype>(mahtuu, 1) : alusta(alku);
            if (!rivi(alku, l))
                return -1;
            alku += l;
        }
        return alku;
    }

private:
    // The rule itself: starts of 2, 3, … characters while each fits.
    qsizetype alusta(qsizetype alku) const
    {
        const qsizetype loput = m_merkkejä - alku;
        qsizetype l = 1;
        while (l + 1 < loput && mahtuuko(alku, l + 1))
            ++l;
        return l;
    }

    // The most characters from `alku` on, up to all of them, whose text
    // fits the width; 0 when not even the first does. For text that only
    // grows.
    qsizetype pisinAlku(qsizetype alku) const
    {
        const qsizetype enintään = m_merkkejä - alku;
        // The guess: as many as their widths summed fit.
        const auto summa = m_summat.cbegin() + alku;
        qsizetype arvaus = std::upper_bound(summa + 1, m_summat.cend(), *summa + m_leveys) - summa - 1;
        arvaus = std::clamp<qsizetype>(arvaus, 0, enintään);
        // From there by doubling steps to a start that fits and one that does
        // not, then by halving to the boundary between them.
        qsizetype mahtuu = 0, eiMahdu = enintään + 1;
        if (mahtuuko(alku, arvaus)) {
            mahtuu = arvaus;
            for (qsizetype askel = 1; mahtuu < enintään; askel *= 2) {
                const qsizetype k = std::min(mahtuu + askel, enintään);
                if (!mahtuuko(alku, k)) {
                    eiMahdu = k;
                    break;
                }
                mahtuu = k;
            }
        } else {
            eiMahdu = arvaus;
            for (qsizetype askel = 1; eiMahdu > 1; askel *= 2) {
                const qsizetype k = std::max<qsizetype>(eiMahdu - askel, 1);
                if (mahtuuko(alku, k)) {
                    mahtuu = k;
                    break;
                }
                eiMahdu = k;
            }
        }
        while (eiMahdu - mahtuu > 1) {
            const qsizetype k = mahtuu + (eiMahdu - mahtuu) / 2;
            (mahtuuko(alku, k) ? mahtuu : eiMahdu) = k;
        }
        return mahtuu;
    }

    bool mahtuuko(qsizetype alku, qsizetype määrä) const { return määrä == 0 || m_mittaa(alku, määrä) <= m_leveys; }

    qsizetype m_merkkejä;
    Mittaa m_mittaa;
    double m_leveys;
    bool m_kasvava;
    QList<double> m_summat; // of the first i characters measured one by one
};

QStringList tekstinMerkit(const QString& teksti)
{
    return Unicode::merkit(Unicode::koottu(teksti));
}

// Below U+0300 no character combines with another or changes in canonical
// composition, so each UTF-16 unit of such a text is a character of its own
// (but for CR LF, one character).
bool tavallinen(const QString& teksti)
{
    return std::all_of(teksti.cbegin(), teksti.cend(), [](QChar c) { return c.unicode() < 0x300 && c != u'\r'; });
}

} // namespace

QString tapahtumanTeksti(const Tapahtuma& tapahtuma)
{
    const std::optional<QString>& tavu = tapahtuma.tavu();
    if (!tavu || tavu->isEmpty())
        return {};
    return tapahtuma.tavuJatkuu() ? Tavutus::viivanEdellä(*tavu, true) + u'-' : *tavu;
}

QList<QList<Merkki>> rivitäMerkit(const QList<Merkki>& merkit, const Leveys& mitoitus, bool katkaiseSanat,
                                  double leveys, qsizetype rivejä)
{
    // Rows are kept only whole, so those kept are the first of the whole wrap.
    QList<QList<Merkki>> rivit;
    if (rivejä <= 0)
        return rivit;
    QList<Merkki> rivi;
    for (const Sana& sana : sanoiksi(merkit)) {
        if (!rivi.isEmpty()) {
            QList<Merkki> ehdokas = rivi;
            ehdokas.append(sana.erotin);
            ehdokas.append(sana.merkit);
            if (w(mitoitus, ehdokas) <= leveys) {
                rivi = ehdokas;
                continue;
            }
            rivit.append(rivi);
            rivi.clear();
            if (rivit.size() >= rivejä)
                return rivit;
        }
        if (!katkaiseSanat) {
            rivi = sana.merkit;
            continue;
        }
        const QList<Merkki>& kirjaimet = sana.merkit;
        const bool kasvava = std::all_of(kirjaimet.cbegin(), kirjaimet.cend(), [](const Merkki& m) {
            return m.merkki.size() == 1 && tavallinen(m.merkki);
        });
        const Sovitus sovitus(
            kirjaimet.size(), [&](qsizetype alku, qsizetype määrä) { return w(mitoitus, kirjaimet, alku, määrä); },
            leveys, kasvava);
        const qsizetype loput = sovitus.katkaise([&](qsizetype alku, qsizetype määrä) {
            rivit.append(kirjaimet.mid(alku, määrä));
            return rivit.size() < rivejä;
        });
        if (loput < 0)
            return rivit;
        rivi = kirjaimet.mid(loput);
    }
    if (!rivi.isEmpty())
        rivit.append(rivi);
    return rivit;
}

QList<Tekstipala> asettele(const QList<Tapahtuma>& tapahtumat, double leveys, const Leveys& mitoitus,
                           qsizetype rivejä)
{
    QList<Merkki> merkit;
    bool edellinenJatkuu = true;
    for (qsizetype e = 0; e < tapahtumat.size(); ++e) {
        const QString teksti = tapahtumanTeksti(tapahtumat[e]);
        if (teksti.isEmpty())
            continue;
        if (!edellinenJatkuu)
            merkit.append(Merkki{välilyönti, std::nullopt});
        const QStringList osat = tekstinMerkit(teksti);
        for (qsizetype i = 0; i < osat.size(); ++i)
            merkit.append(Merkki{osat[i], Alkuperä{int(e), int(i)}});
        edellinenJatkuu = tapahtumat[e].tavuJatkuu();
    }

    QList<Tekstipala> palat;
    const QList<QList<Merkki>> rivit = rivitäMerkit(merkit, mitoitus, true, leveys, rivejä);
    for (qsizetype r = 0; r < rivit.size(); ++r) {
        const QList<Merkki>& rivi = rivit[r];
        qsizetype i = 0;
        while (i < rivi.size()) {
            if (!rivi[i].alkuperä) {
                ++i;
                continue;
            }
            const int tapahtuma = rivi[i].alkuperä->tapahtuma;
            qsizetype loppu = i + 1;
            while (loppu < rivi.size() && rivi[loppu].alkuperä && rivi[loppu].alkuperä->tapahtuma == tapahtuma)
                ++loppu;
            palat.append(Tekstipala{tapahtuma, rivi[i].alkuperä->merkki, yhdessä(rivi, i, loppu - i), int(r),
                                    w(mitoitus, rivi, 0, i), w(mitoitus, rivi, i, loppu - i)});
            i = loppu;
        }
    }
    return palat;
}

int rivejä(const QList<Tekstipala>& palat)
{
    int suurin = 0;
    for (const Tekstipala& p : palat)
        suurin = std::max(suurin, p.rivi);
    return suurin + 1;
}

QStringList rivitä(const QString& teksti, double leveys, const Leveys& mitoitus, bool katkaiseSanat)
{
    return rivitäMitaten(teksti, leveys, mitoitus, katkaiseSanat).rivit;
}

Rivit rivitäMitaten(const QString& teksti, double leveys, const Leveys& mitoitus, bool katkaiseSanat)
{
    // One word kept whole is one row, as it stands: the usual syllable. Cut,
    // its rows are pieces of it: a syllable of hundreds of letters is cut
    // without making a text of every letter, and where the font allows,
    // without setting a text of every row.
    if (!teksti.isEmpty() && !teksti.contains(u' ') && tavallinen(teksti)) {
        if (!katkaiseSanat)
            return {{teksti}, {}};
        const std::optional<Parimalli> malli = Parimalli::tekstistä(teksti, *mitoitus.mittari);
        const Sovitus sovitus(
            teksti.size(),
            [&](qsizetype alku, qsizetype määrä) {
                return malli ? Leveys::koossa(malli->leveys(alku, määrä), mitoitus.tavuKoko)
                             : mitoitus.tekstinLeveys(QString::fromRawData(teksti.constData() + alku, määrä));
            },
            leveys, true);
        Rivit tulos;
        const auto lisää = [&](qsizetype alku, qsizetype määrä) {
            tulos.rivit.append(teksti.mid(alku, määrä));
            if (malli)
                tulos.mitat.append(malli->leveys(alku, määrä));
        };
        const qsizetype loput = sovitus.katkaise([&](qsizetype alku, qsizetype määrä) {
            lisää(alku, määrä);
            return true;
        });
        if (loput < teksti.size())
            lisää(loput, teksti.size() - loput);
        return tulos;
    }
    QList<Merkki> merkit;
    for (const QString& m : tekstinMerkit(teksti))
        merkit.append(Merkki{m, std::nullopt});
    Rivit tulos;
    for (const QList<Merkki>& rivi : rivitäMerkit(merkit, mitoitus, katkaiseSanat, leveys))
        tulos.rivit.append(yhdessä(rivi));
    return tulos;
}

bool mahtuu(const QString& teksti, double leveys, const Leveys& mitoitus, double koko)
{
    // A start whose characters summed are well past the width, set whole,
    // tells as surely as the whole text: a character added never makes a
    // text narrower. Kerning keeps the start's width near its sum.
    if (tavallinen(teksti)) {
        const double selvästi = 1.5 * leveys + 10;
        double summa = 0;
        for (qsizetype i = 0; i + 1 < teksti.size() && summa <= selvästi; ++i) {
            summa += mitoitus.tekstinLeveys(QString::fromRawData(teksti.constData() + i, 1), koko);
            if (summa > selvästi && mitoitus.tekstinLeveys(QString::fromRawData(teksti.constData(), i + 1), koko) > leveys)
                return false;
        }
    }
    return mitoitus.tekstinLeveys(teksti, koko) <= leveys;
}

QString lyhennetty(const QString& teksti, double leveys, const Leveys& mitoitus)
{
    return mitoitus.tekstinLeveys(teksti) <= leveys ? teksti : lyhennettyAlku(teksti, leveys, mitoitus).teksti;
}

Lyhennys lyhennettyAlku(const QString& teksti, double leveys, const Leveys& mitoitus)
{
    // The characters: UTF-16 units of a plain text (see tavallinen()),
    // otherwise the user-perceived ones.
    const bool kirjaimittain = tavallinen(teksti);
    const QStringList merkit = kirjaimittain ? QStringList() : tekstinMerkit(teksti);
    const qsizetype merkkejä = kirjaimittain ? teksti.size() : merkit.size();
    const auto alku = [&](qsizetype määrä) {
        QString tulos;
        tulos.reserve(määrä + ellipsi.size());
        if (kirjaimittain)
            tulos.append(QStringView(teksti).left(määrä));
        else
            for (qsizetype i = 0; i < määrä; ++i)
                tulos.append(merkit.at(i));
        return tulos.append(ellipsi);
    };
    const auto merkinLeveys = [&](qsizetype i) {
        return kirjaimittain ? mitoitus.tekstinLeveys(QString::fromRawData(teksti.constData() + i, 1))
                             : mitoitus.tekstinLeveys(merkit.at(i));
    };
    // A long song cuts thousands of syllables, and each start measured whole
    // would be a text of its own to set. The characters measured one by one
    // (few, and all remembered) tell where the cut falls: kerning makes a text
    // set whole differ from its characters summed by a fraction of a point,
    // so a start whose sum stays this much inside the width surely fits, and
    // only one whose sum comes closer is measured whole.
    constexpr double liitosvara = 1;
    qsizetype määrä = 0;
    double summa = mitoitus.tekstinLeveys(ellipsi); // of the start of `määrä` characters and the ellipsis
    double seuraava = 0;
    while (määrä + 1 < merkkejä && summa + (seuraava = merkinLeveys(määrä)) <= leveys + liitosvara) {
        summa += seuraava;
        ++määrä;
    }
    for (;;) {
        if (summa <= leveys - liitosvara)
            return {alku(määrä), summa};
        QString ehdokas = alku(määrä);
        if (const double mitattu = mitoitus.tekstinLeveys(ehdokas); mitattu <= leveys)
            return {std::move(ehdokas), mitattu};
        // Not even the ellipsis fits: nothing.
        if (määrä == 0)
            return {};
        --määrä;
        summa -= merkinLeveys(määrä);
    }
}

std::optional<Kohta> x(const QList<Tekstipala>& palat, const Tavuankkuri& ankkuri, const Leveys& mitoitus)
{
    if (ankkuri.merkki < 0)
        return std::nullopt;
    const Tekstipala* viimeinen = nullptr;
    int viimeisenMerkit = 0;
    for (const Tekstipala& p : palat) {
        if (p.tapahtuma != ankkuri.tapahtuma)
            continue;
        const QStringList merkit = tekstinMerkit(p.teksti);
        if (p.alku <= ankkuri.merkki && ankkuri.merkki < p.alku + merkit.size())
            return Kohta{p.rivi, p.x + mitoitus.tekstinLeveys(merkit.mid(0, ankkuri.merkki - p.alku).join(QString()))};
        viimeinen = &p;
        viimeisenMerkit = int(merkit.size());
    }
    if (viimeinen && viimeinen->alku + viimeisenMerkit == ankkuri.merkki)
        return Kohta{viimeinen->rivi, viimeinen->x + mitoitus.tekstinLeveys(viimeinen->teksti)};
    return std::nullopt;
}

QList<Tavunalku> tavujenAlut(const QList<Tekstipala>& palat, const Leveys& mitoitus)
{
    std::map<int, QList<Tekstipala>> tapahtumittain; // ascending event index
    for (const Tekstipala& p : palat)
        tapahtumittain[p.tapahtuma].append(p);

    QList<Tavunalku> tulos;
    for (auto& [tapahtuma, omat] : tapahtumittain) {
        std::stable_sort(omat.begin(), omat.end(),
                         [](const Tekstipala& a, const Tekstipala& b) { return a.alku < b.alku; });
        QStringList teksti;
        for (const Tekstipala& p : omat) {
            while (teksti.size() < p.alku)
                teksti.append(välilyönti);
            teksti.append(tekstinMerkit(p.teksti));
        }

        qsizetype i = 0;
        while (i < teksti.size()) {
            if (teksti[i] == välilyönti) {
                ++i;
                continue;
            }
            qsizetype loppu = i;
            while (loppu < teksti.size() && teksti[loppu] != välilyönti)
                ++loppu;
            qsizetype sananLoppu = loppu;
            if (teksti[sananLoppu - 1] == QStringLiteral("-"))
                --sananLoppu;
            int kohta = int(i);
            for (const QString& tavu : Suomentavutus::tavutaSana(teksti.mid(i, sananLoppu - i).join(QString()))) {
                const Tavuankkuri ankkuri{tapahtuma, kohta};
                if (const std::optional<Kohta> k = x(palat, ankkuri, mitoitus))
                    tulos.append(Tavunalku{ankkuri, k->rivi, k->x});
                kohta += Unicode::merkkeja(tavu);
            }
            i = loppu;
        }
    }
    return tulos;
}

} // namespace Tekstirivitys
