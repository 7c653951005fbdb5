#pragma once
// What the key families of the corpus share: tunes over chords in a major
// or minor key, played by a seeded hand and written with their signatures
// where programs put them, and the reading of the song's key.

#include "korpus.h"
#include "midikorpus.h"

#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuYdin/malli/savellajinimi.h"

#include <QJsonObject>

namespace Tuontikorpus::Savellajit {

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
inline int puolisävelet(Asteikko asteikko, int aste)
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
inline QList<Nuotti> sävelmä(Käsi& käsi, const Avain& avain, int alkutahti, int tahteja, int pohja)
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
inline QList<Nuotti> säestys(Käsi& käsi, const Avain& avain, int alkutahti, int tahteja)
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

inline Tapaus tapaus(const QString& nimi, Rakennus& r, const QList<Raita>& raidat, const QString& odotettu, bool huomautus)
{
    return {nimi, "mid", tiedosto(raidat, r.ppq, r.tapa),
            QJsonObject{{"savellaji", odotettu}, {"huomautus", huomautus}}};
}

// Where a song's signature stands: in a conductor track, in the melody's
// track, or in every track with notes.
enum class Merkinpaikka { johtaja, melodia, kaikki, ei };

// A song in `avaimet` one after another (equal parts), its signatures
// marked as `molliksi` says, with or without a chord track and drums.
inline QList<Raita> kappale(Rakennus& r, const QList<Avain>& avaimet, int tahteja, Merkinpaikka paikka, bool molliksi,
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

// A remark that calls the file's signature wrong, or names a key the song
// was given without one.
inline bool merkkihuomautus(const Kappale& kappale)
{
    return std::any_of(kappale.epävarmuudet.cbegin(), kappale.epävarmuudet.cend(), [](const Epävarmuus& e) {
        return e.viesti.contains(u"ei vastaa") || e.viesti.contains(u"ei sovi")
            || e.viesti.contains(u"ei ole sävellajimerkintää");
    });
}

inline Lukutulos lue(const QByteArray& tavut, const QString& tiedostonimi, const QJsonObject& odotus)
{
    const Kappale kappale = Tuonti::tuo(tavut, tiedostonimi);
    const QString luettu = nimi(kappale.sävellaji);
    const bool huomautus = merkkihuomautus(kappale);
    const bool oikein = luettu == odotus.value("savellaji").toString() && (odotus.value("huomautus").toBool() || !huomautus);
    return {oikein, QStringLiteral("%1 (odotettu %2)%3")
                        .arg(luettu, odotus.value("savellaji").toString(),
                             huomautus ? QStringLiteral(", merkintä huomautettiin") : QString())};
}

} // namespace Tuontikorpus::Savellajit
