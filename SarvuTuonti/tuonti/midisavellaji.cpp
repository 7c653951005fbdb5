#include "SarvuTuonti/tuonti/midisavellaji.h"

#include "SarvuTuonti/tuonti/huomautukset.h"
#include "SarvuYdin/malli/savellajinimi.h"
#include "SarvuYdin/malli/savellajinvaihto.h"
#include "SarvuYdin/malli/savellajiprofiili.h"

#include <algorithm>
#include <array>

namespace MidiTiedosto {

namespace {

using Painot = std::array<double, 12>;

// Notes agree with a key when it leaves at most this much more of their
// weight outside its scale than the key that leaves the least: a melody's
// few chromatic notes leave every key alike, while a transposing part's
// written key leaves two or three of the seven sounding degrees outside.
constexpr double vara = 0.05;
// Where the scale cannot tell (a melody that never touches the degree in
// which two neighbouring keys differ), the notes agree with a key whose
// profile they match at most this much less than that of the best key whose
// scale holds them as well.
constexpr double profiilivara = 0.1;
// A profile says something only of notes of this many pitch classes or more:
// a few notes fit many keys.
constexpr int profiilinSävelluokat = 5;

// The notes' weight per pitch class: their lengths, a held note counting no
// more than a whole note and a note of length 0 as a quarter, as it is written.
Painot painot(const QList<const Raita*>& raidat, int ppq)
{
    Painot p{};
    for (const Raita* r : raidat)
        for (const Nuotti& n : r->nuotit)
            p[size_t(n.midi % 12)] += double(n.kesto > 0 ? std::min<qint64>(n.kesto, 4 * qint64(ppq)) : ppq);
    return p;
}

// The share of the weight outside a key's scale; a minor key's scale holds
// its raised seventh too.
double ulkopuolella(const Painot& p, int juuri, bool molli)
{
    static constexpr int duuri[] = {0, 2, 4, 5, 7, 9, 11};
    static constexpr int molliAsteet[] = {0, 2, 3, 5, 7, 8, 10, 11};
    double sisällä = 0, kaikki = 0;
    for (const double w : p)
        kaikki += w;
    auto lisää = [&](auto&& asteet) {
        for (const int a : asteet)
            sisällä += p[size_t((juuri + a) % 12)];
    };
    molli ? lisää(molliAsteet) : lisää(duuri);
    return kaikki > 0 ? 1 - sisällä / kaikki : 0;
}

double ulkopuolella(const Painot& p, const Sävellaji& s)
{
    return ulkopuolella(p, sävelluokka(s), s.laatu == Sävellaji::Laatu::molli);
}

// How the notes fit the keys: which keys their scale leaves room for, and
// how well their profile matches the best of those.
class Sopivuus {
public:
    explicit Sopivuus(const Painot& p) : m_painot(p)
    {
        for (const bool molli : {false, true})
            for (int juuri = 0; juuri < 12; ++juuri)
                m_pienin = std::min(m_pienin, ulkopuolella(p, juuri, molli));
        m_profiili = std::count_if(p.cbegin(), p.cend(), [](double w) { return w > 0; }) >= profiilinSävelluokat;
    }

    // Whether the notes agree with a key: its scale holds them about as well
    // as any, and of the keys whose scale holds them at least as well none
    // matches their profile clearly better than its signature does (major or
    // the relative minor).
    bool sopii(const Sävellaji& s) const
    {
        const double u = ulkopuolella(m_painot, s);
        if (u > m_pienin + vara)
            return false;
        if (!m_profiili)
            return true;
        double paras = -2;
        for (const bool molli : {false, true})
            for (int juuri = 0; juuri < 12; ++juuri)
                if (ulkopuolella(m_painot, juuri, molli) <= u + 1e-9)
                    paras = std::max(paras, Sävellajiprofiili::sopivuus(m_painot, {juuri, molli}));
        return etumerkeille(s) >= paras - profiilivara;
    }

    // How well the notes match the profile of a key's signature: its major
    // key or its relative minor, whichever they match better.
    double etumerkeille(const Sävellaji& s) const
    {
        const int duurinJuuri = (sävelluokka(s) + (s.laatu == Sävellaji::Laatu::molli ? 3 : 0)) % 12;
        return std::max(Sävellajiprofiili::sopivuus(m_painot, {duurinJuuri, false}),
                        Sävellajiprofiili::sopivuus(m_painot, {(duurinJuuri + 9) % 12, true}));
    }

    // The key the notes fit best: of the keys whose scale holds them, the one
    // whose profile they match most, of the given mode where one is given (a
    // transposing part is written in the mode it sounds in). Six sharps or
    // flats follow `suunta`'s sign.
    Sävellaji paras(std::optional<bool> molliksi, int suunta) const
    {
        Sävellajiprofiili::Arvio paras;
        double parasSopivuus = -2;
        for (const bool molli : {false, true})
            for (int juuri = 0; juuri < 12; ++juuri) {
                if ((molliksi && *molliksi != molli) || !mahtuu(juuri, molli))
                    continue;
                if (const double r = Sävellajiprofiili::sopivuus(m_painot, {juuri, molli}); r > parasSopivuus) {
                    parasSopivuus = r;
                    paras = {juuri, molli};
                }
            }
        const int duurinJuuri = (paras.juuri + (paras.molli ? 3 : 0)) % 12;
        int kvintit = duurinJuuri * 7 % 12; // 7 × 7 ≡ 1 (mod 12)
        if (kvintit > 6 || (kvintit == 6 && suunta < 0))
            kvintit -= 12;
        return Tuonti::sävellaji(kvintit, paras.molli);
    }

private:
    bool mahtuu(int juuri, bool molli) const { return ulkopuolella(m_painot, juuri, molli) <= m_pienin + vara; }

    Painot m_painot;
    double m_pienin = 1;
    bool m_profiili = false;
};

Sävellaji avain(const Sävellajimerkki& m)
{
    return Tuonti::sävellaji(m.kvintit, m.molli);
}

void eriMerkki(QList<Epävarmuus>& huomautukset, const Sävellaji& merkitty, const Sävellaji& soiva)
{
    lisääEpävarmuus(huomautukset,
                    tuontiteksti("Sävellajimerkintä %1 ei vastaa tiedoston soivia säveliä. MIDI-tiedoston sävelet soivat todellisella korkeudellaan, joten kappale tuotiin sävellajissa %2.",
                                 nimi(merkitty), nimi(soiva)));
}

} // namespace

Sävellajilähde sävellaji(const Tiedosto& tiedosto, const Raita& melodia, const QList<const Raita*>& säilytetyt,
                         QList<Epävarmuus>& huomautukset)
{
    const Sopivuus sävelet(painot(säilytetyt, tiedosto.ppq));
    const std::optional<Sävellajimerkki> oma =
        melodia.sävellajit.isEmpty() ? std::nullopt : std::optional(melodia.sävellajit.first().merkki);

    // A first track without notes is the conductor's: its key is the song's.
    const Raita& johtaja = tiedosto.raidat.first();
    if (johtaja.nuotit.isEmpty() && !johtaja.sävellajit.isEmpty()) {
        const Sävellajimerkki merkki = johtaja.sävellajit.first().merkki;
        const Sävellaji s = avain(merkki);
        if (!sävelet.sopii(s))
            lisääEpävarmuus(huomautukset,
                            tuontiteksti("Tiedoston sävellajimerkintä %1 ei sovi sen säveliin, jotka sopivat paremmin sävellajiin %2. Kappale tuotiin sävellajissa %1.",
                                         nimi(s), nimi(sävelet.paras(std::nullopt, merkki.kvintit))));
        else if (oma && !(avain(*oma) == s))
            eriMerkki(huomautukset, avain(*oma), s);
        return {s, merkki, &johtaja.sävellajit};
    }
    // Of the tracks' own keys that the notes agree with, the one whose
    // profile they match best; the melody's first on a tie. A band score's
    // other parts are written in the concert key.
    const Raita* paras = nullptr;
    if (oma && sävelet.sopii(avain(*oma)))
        paras = &melodia;
    for (const Raita& r : tiedosto.raidat) {
        if (r.sävellajit.isEmpty() || &r == paras)
            continue;
        const Sävellaji s = avain(r.sävellajit.first().merkki);
        if (sävelet.sopii(s)
            && (!paras || sävelet.etumerkeille(s) > sävelet.etumerkeille(avain(paras->sävellajit.first().merkki))))
            paras = &r;
    }
    if (paras) {
        const Sävellajimerkki merkki = paras->sävellajit.first().merkki;
        if (oma && !(avain(*oma) == avain(merkki)))
            eriMerkki(huomautukset, avain(*oma), avain(merkki));
        return {avain(merkki), merkki, &paras->sävellajit};
    }
    if (!tiedosto.sävellaji) {
        // Without any key signature the song is in C major, unless its notes
        // plainly are not.
        if (sävelet.sopii(Sävellaji{}))
            return {};
        const Sävellaji s = sävelet.paras(std::nullopt, 0);
        lisääEpävarmuus(huomautukset,
                        tuontiteksti("Tiedostossa ei ole sävellajimerkintää. Kappale tuotiin sävellajissa %1, johon sen sävelet sopivat parhaiten.",
                                     nimi(s)));
        return {s, std::nullopt, nullptr};
    }
    const Sävellajimerkki hylätty = oma.value_or(*tiedosto.sävellaji);
    const Sävellaji s = sävelet.paras(hylätty.molli, hylätty.kvintit);
    eriMerkki(huomautukset, avain(hylätty), s);
    return {s, std::nullopt, nullptr};
}

} // namespace MidiTiedosto
