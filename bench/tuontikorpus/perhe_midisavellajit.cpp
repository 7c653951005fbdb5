// The key of MIDI files as programs write them: major and minor tunes under
// their own signature, minor tunes whose signature is written as the
// relative major, songs without any signature, conductor tracks, drum tracks
// that carry a signature of their own, transposing parts among parts in the
// concert key, and songs that change key halfway (the song's key is the one
// it starts in). A reading is right when the song has the key a musician
// reads in its first bars and no remark calls a fitting signature wrong.

#include "korpus.h"
#include "midikorpus.h"

#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuYdin/malli/savellajinimi.h"

#include <QJsonObject>

namespace {

using namespace Tuontikorpus;
using namespace Tuontikorpus::Midi;

enum class Asteikko { duuri, harmoninenMolli, luonnollinenMolli };

// A key: its signature in fifths and its scale.
struct Avain {
    int kvintit = 0;
    Asteikko asteikko = Asteikko::duuri;

    bool molli() const { return asteikko != Asteikko::duuri; }
    // The tonic's pitch class.
    int toonika() const { return ((kvintit * 7 % 12 + 12) % 12 + (molli() ? 9 : 0)) % 12; }
    QString nimi() const
    {
        static const char* duurit[] = {"Gb", "Db", "Ab", "Eb", "Bb", "F", "C", "G", "D", "A", "E", "H", "F#"};
        static const char* mollit[] = {"Ebm", "Bbm", "Fm", "Cm", "Gm", "Dm", "Am", "Em", "Hm", "F#m", "C#m", "G#m", "D#m"};
        return QString::fromLatin1((molli() ? mollit : duurit)[kvintit + 6]);
    }
    QByteArray merkki(bool molliksiMerkitty) const { return QByteArray(1, char(kvintit)) + char(molliksiMerkitty ? 1 : 0); }
};

// The semitones of a degree (0 = tonic, may be negative or above 6).
int puolisävelet(Asteikko asteikko, int aste)
{
    static constexpr int duuri[] = {0, 2, 4, 5, 7, 9, 11};
    static constexpr int harmoninen[] = {0, 2, 3, 5, 7, 8, 11};
    static constexpr int luonnollinen[] = {0, 2, 3, 5, 7, 8, 10};
    const int* asteet = asteikko == Asteikko::duuri ? duuri : asteikko == Asteikko::harmoninenMolli ? harmoninen : luonnollinen;
    const int oktaavi = aste >= 0 ? aste / 7 : -((-aste + 6) / 7);
    return 12 * oktaavi + asteet[aste - 7 * oktaavi];
}

struct Nuotti {
    double alku;
    double loppu;
    int midi;
};

// A tune of `tahteja` bars from bar `alkutahti`: each bar opens on a note
// of the tonic's or the dominant's chord, steps on from there, every fourth
// bar is a cadence through the seventh degree, and the last bar is the tonic.
QList<Nuotti> sävelmä(Käsi& käsi, const Avain& avain, int alkutahti, int tahteja, int pohja)
{
    const int toonika = pohja + avain.toonika();
    auto korkeus = [&](int aste) { return toonika + puolisävelet(avain.asteikko, aste); };
    const QList<QList<double>> rytmit{{1, 1, 1, 1}, {2, 1, 1}, {1, 1, 2}, {0.5, 0.5, 1, 1, 1}, {1.5, 0.5, 2}, {1, 0.5, 0.5, 2}};
    QList<Nuotti> tulos;
    int aste = 0;
    for (int tahti = 0; tahti < tahteja; ++tahti) {
        const double alku = (alkutahti + tahti) * 4.0;
        if (tahti + 1 == tahteja) {
            tulos.append({alku, alku + 4, korkeus(0)});
            break;
        }
        if (tahti % 4 == 3) {
            for (const auto& [a, l, s] : {std::tuple{0.0, 2.0, 4}, std::tuple{2.0, 3.0, -1}, std::tuple{3.0, 4.0, 0}})
                tulos.append({alku + a, alku + l, korkeus(s)});
            aste = 0;
            continue;
        }
        double kohta = alku;
        const QList<double>& rytmi = käsi.yksi(rytmit);
        for (int i = 0; i < rytmi.size(); ++i) {
            if (i == 0)
                aste = käsi.yksi(QList<int>{0, 2, 4, 4, 7, 2});
            else {
                int askel = käsi.yksi(QList<int>{-2, -1, -1, 1, 1, 2});
                if (aste + askel < -2 || aste + askel > 9)
                    askel = -askel;
                aste += askel;
            }
            tulos.append({kohta, kohta + rytmi.at(i), korkeus(aste)});
            kohta += rytmi.at(i);
        }
    }
    return tulos;
}

// Chords under the tune: I in most bars, V in cadences (with the raised
// seventh in harmonic minor), IV now and then; a bass and two notes above.
QList<Nuotti> säestys(Käsi& käsi, const Avain& avain, int alkutahti, int tahteja)
{
    const int toonika = 48 + avain.toonika();
    QList<Nuotti> tulos;
    for (int tahti = 0; tahti < tahteja; ++tahti) {
        const double alku = (alkutahti + tahti) * 4.0;
        const int perus = tahti + 1 == tahteja ? 0 : tahti % 4 == 3 ? 4 : käsi.yksi(QList<int>{0, 0, 3, 5});
        tulos.append({alku, alku + 3.9, toonika - 12 + puolisävelet(avain.asteikko, perus)});
        for (const double puoli : {0.0, 2.0})
            for (const int k : {2, 4})
                tulos.append({alku + puoli, alku + puoli + 1.9, toonika + puolisävelet(avain.asteikko, perus + k)});
    }
    return tulos;
}

struct Rakennus {
    Käsi käsi;
    int ppq;
    int tempo;
    double huojunta;
    Kirjoitustapa tapa;

    explicit Rakennus(quint32 siemen) : käsi(siemen)
    {
        ppq = käsi.yksi(QList<int>{96, 192, 240, 480, 960});
        tempo = int(60'000'000 / käsi.väliltä(60, 160));
        huojunta = käsi.yksi(QList<double>{0, 0.01, 0.03});
        tapa = {käsi.kolikko(), käsi.kolikko(), false};
    }

    QList<Soitettu> soitettuna(const QList<Nuotti>& sävelet, int kanava)
    {
        QList<Soitettu> tulos;
        for (const Nuotti& s : sävelet) {
            const double a = std::max(0.0, s.alku + (s.alku > 0 ? käsi.väliltä(-huojunta, huojunta) : 0));
            tulos.append({a, std::max(a + 0.1, s.loppu - 0.05 + käsi.väliltä(-huojunta, huojunta)), s.midi, kanava,
                          käsi.kokonaisluku(60, 110)});
        }
        return tulos;
    }

    Raita rummut()
    {
        Raita r{.nimi = QByteArray("Drums")};
        for (int i = 0; i < 32; ++i)
            r.sävelet.append({i * 1.0, i + 0.1, i % 2 ? 38 : 36, 9, 100});
        return r;
    }
};

Tapaus tapaus(const QString& nimi, Rakennus& r, const QList<Raita>& raidat, const QString& odotettu, bool huomautus)
{
    return {nimi, "mid", tiedosto(raidat, r.ppq, r.tapa),
            QJsonObject{{"savellaji", odotettu}, {"huomautus", huomautus}}};
}

QString nimeä(const char* laji, int i) { return QStringLiteral("%1_%2").arg(QString::fromLatin1(laji)).arg(i, 3, 10, QChar(u'0')); }

// Where a song's signature stands: in a conductor track, in the melody's
// track, or in every track with notes.
enum class Merkinpaikka { johtaja, melodia, kaikki, ei };

// A song in `avaimet` one after another (equal parts), its signatures
// marked as `molliksi` says, with or without a chord track and drums.
QList<Raita> kappale(Rakennus& r, const QList<Avain>& avaimet, int tahteja, Merkinpaikka paikka, bool molliksi,
                     bool säestetty, int rumpuraita)
{
    Raita johtaja{.nimi = QByteArray("Song"), .tempo = r.tempo, .tahtilaji = true};
    Raita laulu{.nimi = QByteArray("Melody"), .ohjelma = 73};
    Raita soinnut{.nimi = QByteArray("Piano"), .ohjelma = 0};
    for (int i = 0; i < avaimet.size(); ++i) {
        const int alku = i * tahteja;
        laulu.sävelet += r.soitettuna(sävelmä(r.käsi, avaimet.at(i), alku, tahteja, 60), 0);
        soinnut.sävelet += r.soitettuna(säestys(r.käsi, avaimet.at(i), alku, tahteja), 1);
        const QByteArray merkki = avaimet.at(i).merkki(molliksi && avaimet.at(i).molli());
        const std::pair<double, QByteArray> kohdallaan{alku * 4.0, merkki};
        if (paikka == Merkinpaikka::johtaja)
            johtaja.sävellajit.append(kohdallaan);
        if (paikka == Merkinpaikka::melodia || paikka == Merkinpaikka::kaikki)
            laulu.sävellajit.append(kohdallaan);
        if (paikka == Merkinpaikka::kaikki)
            soinnut.sävellajit.append(kohdallaan);
    }
    QList<Raita> raidat{johtaja, laulu};
    if (säestetty)
        raidat.append(soinnut);
    if (rumpuraita) {
        Raita rummut = r.rummut();
        rummut.sävellajit.append({0, QByteArray("\x04\x00", 2)}); // E major, as a drum track often says
        if (rumpuraita == 1)
            raidat.prepend(rummut);
        else
            raidat.append(rummut);
    }
    return raidat;
}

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

// A remark that calls the file's signature wrong, or names a key the song
// was given without one.
bool merkkihuomautus(const Kappale& kappale)
{
    return std::any_of(kappale.epävarmuudet.cbegin(), kappale.epävarmuudet.cend(), [](const Epävarmuus& e) {
        return e.viesti.contains(u"ei vastaa") || e.viesti.contains(u"ei sovi")
            || e.viesti.contains(u"ei ole sävellajimerkintää");
    });
}

Lukutulos lue(const QByteArray& tavut, const QString& tiedostonimi, const QJsonObject& odotus)
{
    const Kappale kappale = Tuonti::tuo(tavut, tiedostonimi);
    const QString luettu = nimi(kappale.sävellaji);
    const bool huomautus = merkkihuomautus(kappale);
    const bool oikein = luettu == odotus.value("savellaji").toString() && (odotus.value("huomautus").toBool() || !huomautus);
    return {oikein, QStringLiteral("%1 (odotettu %2)%3")
                        .arg(luettu, odotus.value("savellaji").toString(),
                             huomautus ? QStringLiteral(", merkintä huomautettiin") : QString())};
}

const Rekisteröinti rekisteröinti{Perhe{"midisavellajit", tee, lue}};
const Rekisteröinti rinnakkaiset{Perhe{"midirinnakkaiset", rinnakkaisiin, lue}};

} // namespace
