// Songs whose opening is in the relative key of the rest, and major tunes
// with a few chromatic notes, across the lengths at which the opening starts
// or stops being the song's key. A song whose first half or more is in the
// relative key moves there and is in the key it starts in; one whose opening
// is a quarter of it or less is in the key of the rest (an introduction, a
// first phrase in the relative minor). Between the two a musician may read
// either, and no case is made there. A raised seventh of the relative minor
// as a chromatic neighbour note, once or a few times, leaves a major tune
// major, however long it is held.

#include "savellajikorpus.h"

namespace {

using namespace Tuontikorpus;
using namespace Tuontikorpus::Midi;
using namespace Tuontikorpus::Savellajit;

// Where the song's only signature stands, if anywhere.
enum class Merkki { melodiassa, johtajalla, ei };

// The key a musician reads in a song of `tahteja` bars whose first `alussa`
// are in the opening's key; none where either reading is fair.
std::optional<Avain> odotettu(const Avain& avain, const Avain& alku, int alussa, int tahteja)
{
    if (alussa * 4 <= tahteja)
        return avain;
    if (alussa * 2 >= tahteja)
        return alku;
    return std::nullopt;
}

// A song in one track of melody (and one of chords): `alku`'s key for the
// first `alussa` bars, then `avain`'s to bar `tahteja`. Its one signature is
// `merkki`'s, marked in the mode `molliksi` says.
QList<Raita> alullinen(Rakennus& r, const Avain& avain, const Avain& alku, int alussa, int tahteja, Merkki merkki,
                       bool molliksi, bool säestetty, const QList<Nuotti>& korvaavat = {})
{
    Raita johtaja{.nimi = QByteArray("Song"), .tempo = r.tempo, .tahtilaji = true};
    Raita laulu{.nimi = QByteArray("Melody"), .ohjelma = 73};
    Raita soinnut{.nimi = QByteArray("Piano"), .ohjelma = 0};
    QList<Nuotti> sävelet, soinnuissa;
    if (alussa > 0) {
        sävelet += sävelmä(r.käsi, alku, 0, alussa, 60);
        soinnuissa += säestys(r.käsi, alku, 0, alussa);
    }
    sävelet += sävelmä(r.käsi, avain, alussa, tahteja - alussa, 60);
    soinnuissa += säestys(r.käsi, avain, alussa, tahteja - alussa);
    // Whole bars of the melody given anew.
    for (const Nuotti& k : korvaavat) {
        const double tahti = std::floor(k.alku / 4) * 4;
        sävelet.removeIf([&](const Nuotti& s) { return s.alku >= tahti - 1e-9 && s.alku < tahti + 4 - 1e-9; });
    }
    sävelet += korvaavat;
    std::stable_sort(sävelet.begin(), sävelet.end(), [](const Nuotti& a, const Nuotti& b) { return a.alku < b.alku; });
    laulu.sävelet = r.soitettuna(sävelet, 0);
    soinnut.sävelet = r.soitettuna(soinnuissa, 1);
    const std::pair<double, QByteArray> merkkinä{0.0, avain.merkki(molliksi)};
    if (merkki == Merkki::melodiassa)
        laulu.sävellajit.append(merkkinä);
    else if (merkki == Merkki::johtajalla)
        johtaja.sävellajit.append(merkkinä);
    QList<Raita> raidat{johtaja, laulu};
    if (säestetty)
        raidat.append(soinnut);
    return raidat;
}

// Major songs with an opening in the relative minor, and minor songs with
// one in the relative major, of 0 to 8 bars.
void alut(std::vector<Tapaus>& tapaukset, bool duuriin)
{
    const QList<int> kvintit{0, 1, -1, 2, -2};
    int n = 0;
    for (const int k : kvintit)
        for (const int tahteja : {8, 12, 16, 24})
            for (int alussa = 0; alussa <= 8 && alussa < tahteja; ++alussa) {
                const quint32 siemen = quint32((duuriin ? 21000 : 22000) + n);
                Rakennus r(siemen);
                // A major song's opening in the relative minor is plainly
                // minor by its raised seventh; a minor song may be in either.
                const Asteikko molli = n % 2 && !duuriin ? Asteikko::luonnollinenMolli : Asteikko::harmoninenMolli;
                const Avain duuri{k, Asteikko::duuri}, mollina{k, molli};
                const Avain avain = duuriin ? duuri : mollina;
                const Avain alku = duuriin ? mollina : duuri;
                ++n;
                const std::optional<Avain> oikea = odotettu(avain, alku, alussa, tahteja);
                if (!oikea)
                    continue;
                // A signature in the melody's track or a conductor's, none
                // for C major and A minor now and then; a minor signature
                // marked major as often as minor.
                const Merkki merkki = n % 3 == 0 ? Merkki::johtajalla
                    : n % 3 == 1 || k != 0      ? Merkki::melodiassa
                                                : Merkki::ei;
                // A minor signature marked minor says the song is minor:
                // only a song whose key is the minor one has it.
                const bool molliksi = oikea->molli() && !duuriin && n % 4 < 2;
                const char* laji = duuriin ? "duuri_mollialulla" : "molli_duurialulla";
                const QString nimi = QStringLiteral("%1_%2t_%3_%4")
                                         .arg(QString::fromLatin1(laji))
                                         .arg(tahteja)
                                         .arg(alussa)
                                         .arg(n, 3, 10, QChar(u'0'));
                tapaukset.push_back(tapaus(nimi, r, alullinen(r, avain, alku, alussa, tahteja, merkki, molliksi, n % 5 != 0),
                                           oikea->nimi(), false));
            }
}

// Major tunes with one to three bars of a chromatic neighbour note: the
// relative minor's tonic, its raised seventh held `paino` quarters, the tonic
// again (in G major E, D sharp, E), in the song's first bars.
void kromaattiset(std::vector<Tapaus>& tapaukset)
{
    int n = 0;
    for (const int k : {1, -1, 0, 2})
        for (const int kertoja : {1, 2, 3})
            for (const double paino : {0.25, 0.5, 1.0, 2.0})
                for (const bool merkitty : {true, false}) {
                    Rakennus r(quint32(23000 + n));
                    const Avain avain{k, Asteikko::duuri};
                    const int mollinToonika = 60 + Avain{k, Asteikko::harmoninenMolli}.toonika();
                    QList<Nuotti> korvaavat;
                    // E, D sharp, E, D and G in G major: the neighbour note
                    // in a bar that goes on to the tonic.
                    for (int i = 0; i < kertoja; ++i) {
                        const double t = 4.0 * (1 + 2 * i);
                        const int toonika = 60 + avain.toonika();
                        korvaavat += {Nuotti{t, t + 0.5, mollinToonika}, Nuotti{t + 0.5, t + 0.5 + paino, mollinToonika - 1},
                                      Nuotti{t + 0.5 + paino, t + 1 + paino, mollinToonika},
                                      Nuotti{t + 1 + paino, t + 2 + paino, toonika + 7 - (toonika + 7 > 72 ? 12 : 0)}};
                        if (paino < 2)
                            korvaavat += Nuotti{t + 2 + paino, t + 4, toonika};
                    }
                    // Without a signature only C major reads for sure.
                    const Merkki merkki = merkitty || k != 0 ? (n % 2 ? Merkki::johtajalla : Merkki::melodiassa) : Merkki::ei;
                    tapaukset.push_back(tapaus(nimeä("naapurisavel", n++), r,
                                               alullinen(r, avain, avain, 0, r.käsi.yksi(QList<int>{8, 12, 16}), merkki,
                                                         false, r.käsi.kolikko(), korvaavat),
                                               avain.nimi(), false));
                }
}

std::vector<Tapaus> tee()
{
    std::vector<Tapaus> tapaukset;
    alut(tapaukset, true);
    alut(tapaukset, false);
    kromaattiset(tapaukset);
    return tapaukset;
}

const Rekisteröinti rekisteröinti{Perhe{"midisavellajialut", tee, lue}};

} // namespace
