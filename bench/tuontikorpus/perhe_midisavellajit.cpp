// The key of MIDI files as programs write them: major and minor tunes under
// their own signature, minor tunes whose signature is written as the
// relative major, songs without any signature, conductor tracks, drum tracks
// that carry a signature of their own, transposing parts among parts in the
// concert key, and songs that change key halfway (the song's key is the one
// it starts in). A reading is right when the song has the key a musician
// reads in its first bars and no remark calls a fitting signature wrong.

#include "savellajikorpus.h"

namespace {

using namespace Tuontikorpus;
using namespace Tuontikorpus::Midi;
using namespace Tuontikorpus::Savellajit;

void yhdessäSävellajissa(std::vector<Tapaus>& tapaukset)
{
    int n = 0;
    // Major under its own signature.
    for (int kvintit = -5; kvintit <= 6; ++kvintit)
        for (int kerta = 0; kerta < 2; ++kerta) {
            Rakennus r(quint32(7000 + n));
            const Avain avain{kvintit, Asteikko::duuri};
            const auto paikka = kerta ? Merkinpaikka::johtaja : Merkinpaikka::melodia;
            tapaukset.push_back(tapaus(nimeä("duuri_merkin_alla", n++), r,
                                       kappale(r, {avain}, 8, paikka, false, r.käsi.kolikko(), 0), avain.nimi(), false));
        }
    // Minor written as the relative major, as many programs write every
    // signature; and marked as minor.
    for (const Asteikko asteikko : {Asteikko::harmoninenMolli, Asteikko::luonnollinenMolli})
        for (int kvintit = -4; kvintit <= 4; ++kvintit)
            for (int kerta = 0; kerta < 2; ++kerta) {
                Rakennus r(quint32(7000 + n));
                const Avain avain{kvintit, asteikko};
                const char* laji = asteikko == Asteikko::harmoninenMolli ? "harmoninen_molli_duurina" : "luonnollinen_molli_duurina";
                tapaukset.push_back(tapaus(nimeä(laji, n++), r,
                                           kappale(r, {avain}, 8, kerta ? Merkinpaikka::johtaja : Merkinpaikka::kaikki,
                                                   false, kerta == 0, 0),
                                           avain.nimi(), false));
            }
    for (int kvintit = -3; kvintit <= 3; ++kvintit) {
        Rakennus r(quint32(7000 + n));
        const Avain avain{kvintit, kvintit % 2 ? Asteikko::luonnollinenMolli : Asteikko::harmoninenMolli};
        tapaukset.push_back(tapaus(nimeä("molli_merkitty", n++), r,
                                   kappale(r, {avain}, 8, Merkinpaikka::melodia, true, r.käsi.kolikko(), 0), avain.nimi(),
                                   false));
    }
    // No signature at all: C major and A minor.
    for (int kerta = 0; kerta < 6; ++kerta) {
        Rakennus r(quint32(7000 + n));
        const Avain avain{0, kerta % 2 ? Asteikko::harmoninenMolli : Asteikko::duuri};
        tapaukset.push_back(tapaus(nimeä("ilman_merkkia", n++), r,
                                   kappale(r, {avain}, 8, Merkinpaikka::ei, false, kerta % 3 == 0, 0), avain.nimi(), false));
    }
}

void rumpuraidat(std::vector<Tapaus>& tapaukset)
{
    // Melodies next to a drum track signed E major: the file's first track or its last, the
    // melody signed or not.
    const QList<Avain> avaimet{{0, Asteikko::duuri},  {1, Asteikko::duuri},  {-1, Asteikko::duuri},
                               {2, Asteikko::duuri},  {-2, Asteikko::duuri}, {3, Asteikko::duuri},
                               {-3, Asteikko::duuri}, {0, Asteikko::harmoninenMolli}, {-1, Asteikko::harmoninenMolli},
                               {1, Asteikko::harmoninenMolli}};
    int n = 0;
    for (const Avain& avain : avaimet)
        for (int rummut = 1; rummut <= 2; ++rummut) {
            Rakennus r(quint32(8000 + n));
            // Only C major and A minor can go without a signature and still be read for sure.
            const bool merkitty = avain.kvintit != 0 || n % 2;
            const bool molliksi = avain.molli() && n % 4 == 0;
            tapaukset.push_back(tapaus(nimeä("rumpu_e", n++), r,
                                       kappale(r, {avain}, 8, merkitty ? Merkinpaikka::melodia : Merkinpaikka::ei,
                                               molliksi, r.käsi.kolikko(), rummut),
                                       avain.nimi(), false));
        }
    // Tunes without a signature of their own, the drum track's last.
    for (int kerta = 0; kerta < 4; ++kerta) {
        Rakennus r(quint32(8000 + n));
        const Avain avain{0, kerta < 2 ? Asteikko::harmoninenMolli : Asteikko::duuri};
        tapaukset.push_back(tapaus(nimeä("rumpu_e", n++), r,
                                   kappale(r, {avain}, 8, Merkinpaikka::ei, false, kerta % 2 == 0, 2), avain.nimi(),
                                   false));
    }
}

void vaihtuvat(std::vector<Tapaus>& tapaukset)
{
    // Songs that change key halfway: the first key is the song's.
    const QList<std::pair<Avain, Avain>> parit{
        {{0, Asteikko::duuri}, {3, Asteikko::duuri}},           // C, then A
        {{1, Asteikko::duuri}, {1, Asteikko::harmoninenMolli}}, // G, then E minor
        {{-1, Asteikko::duuri}, {-2, Asteikko::duuri}},         // F, then B-flat
        {{0, Asteikko::duuri}, {1, Asteikko::duuri}},           // C, then G
        {{2, Asteikko::duuri}, {3, Asteikko::duuri}},           // D, then A
        {{-2, Asteikko::duuri}, {-3, Asteikko::duuri}},         // B-flat, then E-flat
        {{0, Asteikko::harmoninenMolli}, {0, Asteikko::duuri}}, // A minor, then C
        {{1, Asteikko::harmoninenMolli}, {4, Asteikko::duuri}}, // E minor, then E
        {{-3, Asteikko::duuri}, {-4, Asteikko::duuri}},         // E-flat, then A-flat
        {{0, Asteikko::duuri}, {-3, Asteikko::duuri}},          // C, then E-flat
    };
    int n = 0;
    for (const auto& [ensin, sitten] : parit)
        for (const Merkinpaikka paikka : {Merkinpaikka::johtaja, Merkinpaikka::melodia, Merkinpaikka::kaikki}) {
            Rakennus r(quint32(9000 + n));
            // Between relative keys only the mark's mode tells the change.
            const bool molliksi = ensin.kvintit == sitten.kvintit || r.käsi.kolikko();
            tapaukset.push_back(tapaus(nimeä("vaihtuu_puolivalissa", n++), r,
                                       kappale(r, {ensin, sitten}, r.käsi.yksi(QList<int>{4, 8}), paikka, molliksi,
                                               paikka != Merkinpaikka::melodia, 0),
                                       ensin.nimi(), false));
        }
}

std::vector<Tapaus> rinnakkaisiin()
{
    // Songs that move to their relative minor or major halfway without a new
    // signature, as a notation program exports them: the song is in the key
    // it starts in.
    const QList<std::pair<Avain, Avain>> parit{
        {{0, Asteikko::duuri}, {0, Asteikko::harmoninenMolli}},   // C, then A minor
        {{-1, Asteikko::duuri}, {-1, Asteikko::harmoninenMolli}}, // F, then D minor
        {{2, Asteikko::duuri}, {2, Asteikko::harmoninenMolli}},   // D, then B minor
        {{1, Asteikko::duuri}, {1, Asteikko::harmoninenMolli}},   // G, then E minor
        {{-2, Asteikko::duuri}, {-2, Asteikko::harmoninenMolli}}, // B-flat, then G minor
        {{3, Asteikko::duuri}, {3, Asteikko::harmoninenMolli}},   // A, then F-sharp minor
        {{0, Asteikko::harmoninenMolli}, {0, Asteikko::duuri}},   // A minor, then C
        {{-1, Asteikko::harmoninenMolli}, {-1, Asteikko::duuri}}, // D minor, then F
        {{1, Asteikko::harmoninenMolli}, {1, Asteikko::duuri}},   // E minor, then G
        {{-3, Asteikko::harmoninenMolli}, {-3, Asteikko::duuri}}, // C minor, then E-flat
    };
    std::vector<Tapaus> tapaukset;
    int n = 0;
    for (const auto& [ensin, sitten] : parit)
        for (const Merkinpaikka paikka : {Merkinpaikka::johtaja, Merkinpaikka::melodia, Merkinpaikka::kaikki}) {
            Rakennus r(quint32(9800 + n));
            // Only the first signature stays: the move has none of its own.
            // A song in C or A minor may have none at all.
            const Merkinpaikka merkitty = ensin.kvintit == 0 && n % 2 ? Merkinpaikka::ei : paikka;
            QList<Raita> raidat = kappale(r, {ensin, sitten}, r.käsi.yksi(QList<int>{4, 6, 8}), merkitty,
                                          ensin.molli() && r.käsi.kolikko(), paikka != Merkinpaikka::melodia, 0);
            for (Raita& raita : raidat)
                if (raita.sävellajit.size() > 1)
                    raita.sävellajit.resize(1);
            tapaukset.push_back(tapaus(nimeä("rinnakkaiseen", n++), r, raidat, ensin.nimi(), false));
        }
    return tapaukset;
}

void johtajatJaTransponoivat(std::vector<Tapaus>& tapaukset)
{
    int n = 0;
    // A conductor track's key over a melody without a signature of its own,
    // and over a B-flat instrument's part written two fifths sharper.
    for (int kvintit = -4; kvintit <= 2; ++kvintit)
        for (const bool trumpetti : {false, true}) {
            Rakennus r(quint32(9500 + n));
            const Avain avain{kvintit, Asteikko::duuri};
            QList<Raita> raidat = kappale(r, {avain}, 8, Merkinpaikka::johtaja, false, r.käsi.kolikko(), 0);
            if (trumpetti)
                raidat[1].sävellajit.append({0, Avain{kvintit + 2, Asteikko::duuri}.merkki(false)});
            tapaukset.push_back(tapaus(nimeä(trumpetti ? "johtaja_trumpetti" : "johtaja", n++), r, raidat, avain.nimi(),
                                       trumpetti));
        }
    // Transposing parts without a conductor's key: a B-flat instrument's or
    // an F horn's part next to a piano in the concert key.
    for (int kvintit = -4; kvintit <= 1; ++kvintit)
        for (const int siirto : {2, 1}) {
            Rakennus r(quint32(9500 + n));
            const Avain avain{kvintit, Asteikko::duuri};
            QList<Raita> raidat = kappale(r, {avain}, 8, Merkinpaikka::ei, false, true, 0);
            raidat[1].sävellajit.append({0, Avain{kvintit + siirto, Asteikko::duuri}.merkki(false)});
            raidat[2].sävellajit.append({0, avain.merkki(false)});
            tapaukset.push_back(tapaus(nimeä(siirto == 2 ? "transponoiva_b" : "transponoiva_f", n++), r, raidat,
                                       avain.nimi(), true));
        }
}

std::vector<Tapaus> tee()
{
    std::vector<Tapaus> tapaukset;
    yhdessäSävellajissa(tapaukset);
    rumpuraidat(tapaukset);
    vaihtuvat(tapaukset);
    johtajatJaTransponoivat(tapaukset);
    return tapaukset;
}

const Rekisteröinti rekisteröinti{Perhe{"midisavellajit", tee, lue}};
const Rekisteröinti rinnakkaiset{Perhe{"midirinnakkaiset", rinnakkaisiin, lue}};

} // namespace
