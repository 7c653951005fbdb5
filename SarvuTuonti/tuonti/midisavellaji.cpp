#include "SarvuTuonti/tuonti/midisavellaji.h"

#include "SarvuTuonti/tuonti/huomautukset.h"
#include "SarvuYdin/malli/savellajinimi.h"
#include "SarvuYdin/malli/savellajinvaihto.h"
#include "SarvuYdin/malli/savellajiprofiili.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

namespace MidiTiedosto {

namespace {

using Painot = std::array<double, 12>;

// Notes agree with a key when it leaves at most this much more of their
// weight outside its scale than the key that leaves the least: a melody's
// few chromatic notes leave every key alike, while a transposing part's
// written key leaves two or three of the seven sounding degrees outside.
constexpr double vara = 0.05;
// Where the scale cannot tell (a melody that never touches the degree in
// which a signature and the one a fifth below differ), the signature stands
// unless the notes match the profile of the key a fifth below by more than this.
constexpr double profiilivara = 0.1;
// A signature marked major is its relative minor where the notes match the
// minor's profile better and give this share of their weight to its raised
// seventh, or match it by more than `tilavara` better without.
constexpr double johtosävelenOsuus = 0.02;
constexpr double tilavara = 0.2;
// The opening of a song decides its mode only where the whole song's lean
// between the two modes is at most `epävarmuus` either way, and the opening
// leans the other way by more than `alkuvara`; by `merkinvara` more where
// the file's own signature event names the mode the opening leans away from.
// A minor opening sounds the raised seventh in at least `alunJohtosävelet`
// notes: one chromatic neighbour note makes no minor.
constexpr double epävarmuus = 0.35;
constexpr double alkuvara = 0.15;
constexpr double merkinvara = 0.1;
constexpr int alunJohtosävelet = 2;
// A profile says something only of notes of this many pitch classes or more:
// a few notes fit many keys.
constexpr int profiilinSävelluokat = 5;
// The key a song starts in is judged from the notes before its first change
// of key when at least this many notes come before it; a change in the first
// few notes leaves the song's key to all of them.
constexpr int alunSävelet = 8;

// A track whose only notes are drums: its key signature says nothing of the song's.
bool rumpuraita(const Raita& r)
{
    return r.nuotit.isEmpty() && !r.rummut.isEmpty();
}

// The tick where the first key signature of the song's tracks first gives
// way to another; none without a change.
std::optional<qint64> ensimmäinenVaihto(const Tiedosto& tiedosto)
{
    std::optional<qint64> vaihto;
    for (const Raita& r : tiedosto.raidat) {
        if (rumpuraita(r) || r.sävellajit.isEmpty())
            continue;
        const Sävellajimerkki ensimmäinen = r.sävellajit.first().merkki;
        for (const auto& merkki : r.sävellajit)
            if (merkki.merkki != ensimmäinen && merkki.tikit > r.sävellajit.first().tikit) {
                vaihto = std::min(vaihto.value_or(merkki.tikit), merkki.tikit);
                break;
            }
    }
    return vaihto;
}

// Where the notes that tell the song's key end: a song that changes key is
// in the key it starts in, so only the notes that start before the change
// count, where enough of them do. The first note of the new key, played a
// hair early, starts just before its signature: a note within a 32nd of the
// change belongs to the key after it. Without a change, every note counts.
qint64 alunRaja(const QList<const Raita*>& raidat, int ppq, std::optional<qint64> vaihto)
{
    constexpr qint64 ei = std::numeric_limits<qint64>::max();
    if (!vaihto)
        return ei;
    const qint64 raja = *vaihto - (std::max(ppq / 8, 1) - 1);
    qsizetype ennen = 0;
    for (const Raita* r : raidat)
        ennen += std::count_if(r->nuotit.cbegin(), r->nuotit.cend(), [&](const Nuotti& n) { return n.tikit < raja; });
    return ennen < alunSävelet ? ei : raja;
}

// The notes that start from tick `alku` to before `loppu`: their weight
// per pitch class (their lengths, a held note counting no more than a whole
// note and a note of length 0 as a quarter, as it is written) and their
// number per pitch class.
struct Sävelet {
    Painot painot{};
    std::array<int, 12> määrät{};

    int luokkia() const { return int(std::count_if(määrät.cbegin(), määrät.cend(), [](int m) { return m > 0; })); }
    int yhteensä() const { return std::accumulate(määrät.cbegin(), määrät.cend(), 0); }
};

Sävelet välillä(const QList<const Raita*>& raidat, int ppq, qint64 alku, qint64 loppu)
{
    Sävelet s;
    for (const Raita* r : raidat)
        for (const Nuotti& n : r->nuotit)
            if (n.tikit >= alku && n.tikit < loppu) {
                s.painot[size_t(n.midi % 12)] += double(n.kesto > 0 ? std::min<qint64>(n.kesto, 4 * qint64(ppq)) : ppq);
                ++s.määrät[size_t(n.midi % 12)];
            }
    return s;
}

Painot painot(const QList<const Raita*>& raidat, int ppq, qint64 raja)
{
    return välillä(raidat, ppq, std::numeric_limits<qint64>::min(), raja).painot;
}

// The opening of a song, whose mode the song keeps where it moves to its
// relative key without a new signature: the notes that start in the first
// third of its span, in its first half, and in the second quarter (all
// before a change of key, `raja`), where at least `alunSävelet` start in
// its first half. A song that moves to its relative key is in it for its
// first third and more; one whose first quarter alone is, has an
// introduction in the other mode, and its second quarter says so.
struct Alku {
    Sävelet kolmannes;
    Sävelet puolisko;
    Sävelet toinenNeljännes;
};

std::optional<Alku> alunOsa(const QList<const Raita*>& raidat, int ppq, qint64 raja)
{
    qint64 ensimmäinen = std::numeric_limits<qint64>::max(), viimeinen = std::numeric_limits<qint64>::min();
    for (const Raita* r : raidat)
        for (const Nuotti& n : r->nuotit) {
            ensimmäinen = std::min(ensimmäinen, n.tikit);
            viimeinen = std::max(viimeinen, n.tikit + n.kesto);
        }
    if (ensimmäinen > viimeinen)
        return std::nullopt;
    auto kohta = [&](int jakaja) { return std::min(raja, ensimmäinen + (viimeinen - ensimmäinen) / jakaja); };
    Alku alku{välillä(raidat, ppq, ensimmäinen, kohta(3)), välillä(raidat, ppq, ensimmäinen, kohta(2)),
              välillä(raidat, ppq, kohta(4), kohta(2))};
    if (alku.puolisko.yhteensä() < alunSävelet)
        return std::nullopt;
    return alku;
}

// How the weights lean between the major key on `juuri` and its relative
// minor: how much better they match the minor's profile (negative: the
// major's), whether they give the minor's raised seventh its share, and in
// how many notes it sounds. Notes of a few pitch classes lean neither way.
struct Kallistus {
    double erotus = 0;
    bool johtosävel = false;
    int johtosäveliä = 0;
};

int johtosävelenLuokka(int juuri)
{
    return (juuri + 8) % 12; // the relative minor's (juuri + 9) seventh, raised
}

Kallistus kallistus(const Painot& p, int juuri)
{
    double kaikki = 0;
    for (const double w : p)
        kaikki += w;
    return {Sävellajiprofiili::sopivuus(p, {(juuri + 9) % 12, true}) - Sävellajiprofiili::sopivuus(p, {juuri, false}),
            kaikki > 0 && p[size_t(johtosävelenLuokka(juuri))] / kaikki >= johtosävelenOsuus};
}

Kallistus kallistus(const Sävelet& s, int juuri)
{
    Kallistus k = s.luokkia() < profiilinSävelluokat ? Kallistus{} : kallistus(s.painot, juuri);
    k.johtosäveliä = s.määrät[size_t(johtosävelenLuokka(juuri))];
    return k;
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

// The pitch class of a key signature's major key.
int duurinJuuri(const Sävellajimerkki& m)
{
    return (int(std::clamp(m.kvintit, -7, 7)) * 7 % 12 + 12) % 12;
}

Sävellaji avain(const Sävellajimerkki& m)
{
    return Tuonti::sävellaji(m.kvintit, m.molli);
}

// Whether two marks have the same signature, whatever their mode.
bool samatEtumerkit(const Sävellajimerkki& a, const Sävellajimerkki& b)
{
    return Tuonti::sävellaji(a.kvintit, false) == Tuonti::sävellaji(b.kvintit, false);
}

// How the notes fit the keys: which signatures their scale leaves room for,
// how well their profile matches, and which mode they are in.
class Sopivuus {
public:
    // `alku`: the notes of the song's opening, where it has one of its own.
    explicit Sopivuus(const Painot& p, std::optional<Alku> alku = std::nullopt)
        : m_painot(p), m_alku(std::move(alku))
    {
        for (const bool molli : {false, true})
            for (int juuri = 0; juuri < 12; ++juuri)
                m_pienin = std::min(m_pienin, ulkopuolella(p, juuri, molli));
        m_profiili = std::count_if(p.cbegin(), p.cend(), [](double w) { return w > 0; }) >= profiilinSävelluokat;
    }

    // Whether the notes fit a key signature: its major or its relative
    // minor (raised seventh included) holds them about as well as any key
    // does. Only a profile that plainly puts them in the key a fifth below
    // says otherwise: an F horn's part carries the signature a fifth above
    // the key it sounds in, and its notes may never touch the degree in
    // which the two differ. A signature a fifth below its notes' key is no
    // transposing part's, so the signature stands for a melody that only
    // leaves out its fourth.
    bool sopii(const Sävellajimerkki& m) const
    {
        const int juuri = duurinJuuri(m);
        if (!asteikolla(juuri))
            return false;
        const int alempi = (juuri + 5) % 12;
        return !m_profiili || !asteikolla(alempi) || etumerkeille(alempi) <= etumerkeille(juuri) + profiilivara;
    }

    // How well the notes match the profile of a signature's major key or its
    // relative minor, whichever they match better.
    double etumerkeille(const Sävellajimerkki& m) const { return etumerkeille(duurinJuuri(m)); }

    // The key of a signature in the mode of the notes: a signature marked
    // major is its relative minor where the notes match the minor's profile
    // better and sound its raised seventh, the mark of a minor melody, or
    // match it clearly better without (many programs mark every signature
    // major). A few pitch classes tell no mode, nor notes the signature does
    // not hold. `merkitty`: the signature is an event of the file's own, not
    // the C major of a file without any.
    //
    // A song that moves to its relative key without a new signature is in
    // the mode it starts in. Where the whole song's lean is in doubt, an
    // opening whose first half plainly leans the other way decides: a major
    // one without the raised seventh that makes the whole minor in its first
    // third (a minor tune in the natural minor has no such seventh and stays
    // minor); a minor one by the raised seventh in more than one note (one
    // chromatic neighbour note makes no minor) and with its second quarter
    // in minor too. An opening of a quarter of the song is an introduction
    // and decides nothing.
    Sävellaji tilassa(const Sävellajimerkki& m, bool merkitty) const
    {
        const int juuri = duurinJuuri(m);
        if (m.molli || !m_profiili || !asteikolla(juuri))
            return avain(m);
        const Kallistus koko = kallistus(m_painot, juuri);
        const bool molli = (koko.erotus > 0 && koko.johtosävel) || koko.erotus > tilavara;
        if (!m_alku || std::fabs(koko.erotus) > epävarmuus)
            return avain({m.kvintit, molli});
        const Kallistus kolmannes = kallistus(m_alku->kolmannes, juuri);
        const Kallistus puolisko = kallistus(m_alku->puolisko, juuri);
        if (molli && koko.johtosävel && puolisko.erotus < -alkuvara && kolmannes.johtosäveliä == 0)
            return avain({m.kvintit, false});
        // A signature event marked major is the file's word for major.
        const double vara = alkuvara + (merkitty ? merkinvara : 0);
        const Sävelet& toinen = m_alku->toinenNeljännes;
        if (!molli && puolisko.erotus > vara && puolisko.johtosävel && puolisko.johtosäveliä >= alunJohtosävelet
            && (toinen.luokkia() < profiilinSävelluokat || kallistus(toinen, juuri).erotus > vara))
            return avain({m.kvintit, true});
        return avain({m.kvintit, molli});
    }

    // The signature the notes fit best: of the keys whose scale holds them,
    // the one whose profile they match most, of the given mode where one is
    // given (a transposing part is written in the mode it sounds in). Six
    // sharps or flats follow `suunta`'s sign.
    Sävellajimerkki paras(std::optional<bool> molliksi, int suunta) const
    {
        Sävellajiprofiili::Arvio paras;
        double parasSopivuus = -2;
        for (const bool molli : {false, true})
            for (int juuri = 0; juuri < 12; ++juuri) {
                if ((molliksi && *molliksi != molli) || ulkopuolella(m_painot, juuri, molli) > m_pienin + vara)
                    continue;
                if (const double r = Sävellajiprofiili::sopivuus(m_painot, {juuri, molli}); r > parasSopivuus) {
                    parasSopivuus = r;
                    paras = {juuri, molli};
                }
            }
        const int duurin = (paras.juuri + (paras.molli ? 3 : 0)) % 12;
        int kvintit = duurin * 7 % 12; // 7 × 7 ≡ 1 (mod 12)
        if (kvintit > 6 || (kvintit == 6 && suunta < 0))
            kvintit -= 12;
        return {kvintit, paras.molli};
    }

private:
    // Whether the scale of the major key on `juuri`, or of its relative minor, holds the notes about as well as any.
    bool asteikolla(int juuri) const
    {
        return std::min(ulkopuolella(m_painot, juuri, false), ulkopuolella(m_painot, (juuri + 9) % 12, true))
            <= m_pienin + vara;
    }
    double etumerkeille(int juuri) const
    {
        return std::max(Sävellajiprofiili::sopivuus(m_painot, {juuri, false}),
                        Sävellajiprofiili::sopivuus(m_painot, {(juuri + 9) % 12, true}));
    }

    Painot m_painot;
    std::optional<Alku> m_alku;
    double m_pienin = 1;
    bool m_profiili = false;
};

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
    const qint64 raja = alunRaja(säilytetyt, tiedosto.ppq, ensimmäinenVaihto(tiedosto));
    const Sopivuus sävelet(painot(säilytetyt, tiedosto.ppq, raja), alunOsa(säilytetyt, tiedosto.ppq, raja));
    const std::optional<Sävellajimerkki> oma =
        melodia.sävellajit.isEmpty() ? std::nullopt : std::optional(melodia.sävellajit.first().merkki);

    // A first track without notes is the conductor's: its key is the song's.
    // A drum track first is no conductor.
    const Raita& johtaja = tiedosto.raidat.first();
    if (johtaja.nuotit.isEmpty() && !rumpuraita(johtaja) && !johtaja.sävellajit.isEmpty()) {
        const Sävellajimerkki merkki = johtaja.sävellajit.first().merkki;
        const Sävellaji s = sävelet.tilassa(merkki, true);
        if (!sävelet.sopii(merkki))
            lisääEpävarmuus(huomautukset,
                            tuontiteksti("Tiedoston sävellajimerkintä %1 ei sovi sen säveliin, jotka sopivat paremmin sävellajiin %2. Kappale tuotiin sävellajissa %1.",
                                         nimi(s), nimi(sävelet.tilassa(sävelet.paras(std::nullopt, merkki.kvintit), false))));
        else if (oma && !samatEtumerkit(*oma, merkki))
            eriMerkki(huomautukset, avain(*oma), s);
        return {s, merkki, &johtaja.sävellajit};
    }
    // Of the tracks' own keys that the notes fit, the one whose profile they
    // match best; the melody's first on a tie. A band score's other parts
    // are written in the concert key.
    // The key of a track without pitched notes (a drum track's) tells nothing.
    const Raita* paras = nullptr;
    if (oma && sävelet.sopii(*oma))
        paras = &melodia;
    for (const Raita& r : tiedosto.raidat) {
        if (r.sävellajit.isEmpty() || r.nuotit.isEmpty() || &r == paras)
            continue;
        const Sävellajimerkki m = r.sävellajit.first().merkki;
        if (sävelet.sopii(m)
            && (!paras || sävelet.etumerkeille(m) > sävelet.etumerkeille(paras->sävellajit.first().merkki)))
            paras = &r;
    }
    // A melody whose signature is a fifth above another track's, both fitting
    // the notes, is an F horn's part among parts in the concert key.
    if (paras == &melodia)
        for (const Raita& r : tiedosto.raidat)
            if (&r != &melodia && !r.sävellajit.isEmpty() && !r.nuotit.isEmpty()
                && sävelet.sopii(r.sävellajit.first().merkki)
                && duurinJuuri(r.sävellajit.first().merkki) == (duurinJuuri(*oma) + 5) % 12) {
                paras = &r;
                break;
            }
    if (paras) {
        const Sävellajimerkki merkki = paras->sävellajit.first().merkki;
        const Sävellaji s = sävelet.tilassa(merkki, true);
        if (oma && !samatEtumerkit(*oma, merkki))
            eriMerkki(huomautukset, avain(*oma), s);
        return {s, merkki, &paras->sävellajit};
    }
    // The file's first key signature outside drum tracks.
    std::optional<Sävellajimerkki> tiedostonMerkki;
    for (const Raita& r : tiedosto.raidat)
        if (!rumpuraita(r) && !r.sävellajit.isEmpty()) {
            tiedostonMerkki = r.sävellajit.first().merkki;
            break;
        }
    if (!tiedostonMerkki) {
        // Without any key signature the song has none (C major, or A minor
        // where the notes say so), unless its notes plainly are in another key.
        const Sävellajimerkki ilman{};
        if (sävelet.sopii(ilman))
            return {sävelet.tilassa(ilman, false), std::nullopt, nullptr};
        const Sävellaji s = sävelet.tilassa(sävelet.paras(std::nullopt, 0), false);
        lisääEpävarmuus(huomautukset,
                        tuontiteksti("Tiedostossa ei ole sävellajimerkintää. Kappale tuotiin sävellajissa %1, johon sen sävelet sopivat parhaiten.",
                                     nimi(s)));
        return {s, std::nullopt, nullptr};
    }
    // The melody's notes plainly contradict its signature: a transposing part.
    const Sävellajimerkki hylätty = oma.value_or(*tiedostonMerkki);
    const Sävellaji s = sävelet.tilassa(sävelet.paras(hylätty.molli, hylätty.kvintit), false);
    eriMerkki(huomautukset, avain(hylätty), s);
    return {s, std::nullopt, nullptr};
}

} // namespace MidiTiedosto
