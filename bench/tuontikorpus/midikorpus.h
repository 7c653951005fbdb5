#pragma once
// What the MIDI families of the corpus share: notes as a player or a program
// plays them (in quarter notes, with a seeded hand's timing and touch),
// written as a Standard MIDI File the ways sequencers write one, and the
// melody of a song read from such a file.

#include "korpus.h"

#include "SarvuTuonti/tests/tuonti/miditesti.h"
#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuYdin/malli/kappale.h"
#include "SarvuYdin/malli/korkeus.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

namespace Tuontikorpus::Midi {

// The tests' MIDI writer's numbers: variable-length quantities and big-endian words.
using MidiTesti::luku;
using MidiTesti::vlq;

// A note as played: start and end in quarter notes, pitch, channel, velocity.
struct Soitettu {
    double alku = 0;
    double loppu = 0;
    int sävel = 60;
    int kanava = 0;
    int voima = 90;
};

// How a program writes its events: running status, note-offs as note-ons
// of velocity 0, and at one tick the note-ons before the note-offs.
struct Kirjoitustapa {
    bool juoksevaTila = false;
    bool nollavoimaPois = false;
    bool päälleEnsin = false;
};

struct Raita {
    std::optional<QByteArray> nimi;
    QList<Soitettu> sävelet;
    std::optional<int> ohjelma;    // on the channel of the track's first note
    std::optional<int> tempo;      // microseconds per quarter note, at 0
    bool tahtilaji = false;        // a time signature at 0: 4/4 unless set below
    std::pair<int, int> laji = {4, 2}; // its numerator and the denominator's power of two
    QList<std::pair<double, QByteArray>> sävellajit; // (quarter, the key signature's two bytes)
    bool sanoja = false;           // one lyric event at 0
};

// The hand that plays: every number of a case comes from its seed, so the
// corpus is the same at every run.
class Käsi {
public:
    explicit Käsi(quint32 siemen) : m_satunnainen(siemen) {}
    double väliltä(double a, double b) { return std::uniform_real_distribution<double>(a, b)(m_satunnainen); }
    int kokonaisluku(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_satunnainen); }
    bool kolikko() { return kokonaisluku(0, 1) == 1; }
    template <class T> const T& yksi(const QList<T>& lista) { return lista.at(kokonaisluku(0, int(lista.size()) - 1)); }

private:
    std::mt19937 m_satunnainen;
};

inline QByteArray raitaTavuina(const Raita& raita, int ppq, const Kirjoitustapa& tapa)
{
    struct Tapahtuma {
        qint64 tikki;
        int järjestys; // at one tick: meta 0, then note-offs and note-ons in the program's order
        QByteArray tavut;
        bool kanavaviesti;
    };
    QList<Tapahtuma> tapahtumat;
    auto tikit = [&](double q) { return std::max<qint64>(0, qint64(std::llround(q * ppq))); };
    auto meta = [](int tyyppi, const QByteArray& sisältö) {
        return QByteArray("\xff", 1) + char(tyyppi) + vlq(quint32(sisältö.size())) + sisältö;
    };
    if (raita.nimi)
        tapahtumat.append({0, 0, meta(0x03, *raita.nimi), false});
    if (raita.tempo)
        tapahtumat.append({0, 0, meta(0x51, luku(quint32(*raita.tempo), 3)), false});
    if (raita.tahtilaji)
        tapahtumat.append({0, 0, meta(0x58, QByteArray(1, char(raita.laji.first)) + char(raita.laji.second) + "\x18\x08"), false});
    for (const auto& [kohta, merkki] : raita.sävellajit)
        tapahtumat.append({tikit(kohta), 0, meta(0x59, merkki), false});
    if (raita.sanoja)
        tapahtumat.append({0, 0, meta(0x05, "la"), false});
    if (raita.ohjelma && !raita.sävelet.isEmpty())
        tapahtumat.append({0, 0, QByteArray(1, char(0xC0 | raita.sävelet.first().kanava)) + char(*raita.ohjelma), true});
    const int pois = tapa.päälleEnsin ? 2 : 1, päälle = tapa.päälleEnsin ? 1 : 2;
    for (const Soitettu& s : raita.sävelet) {
        const qint64 alku = tikit(s.alku);
        const qint64 loppu = std::max(alku + 1, tikit(s.loppu));
        tapahtumat.append({alku, päälle, QByteArray(1, char(0x90 | s.kanava)) + char(s.sävel) + char(s.voima), true});
        tapahtumat.append({loppu, pois,
                           tapa.nollavoimaPois ? QByteArray(1, char(0x90 | s.kanava)) + char(s.sävel) + char(0)
                                               : QByteArray(1, char(0x80 | s.kanava)) + char(s.sävel) + char(64),
                           true});
    }
    std::stable_sort(tapahtumat.begin(), tapahtumat.end(), [](const Tapahtuma& a, const Tapahtuma& b) {
        return a.tikki != b.tikki ? a.tikki < b.tikki : a.järjestys < b.järjestys;
    });
    QByteArray data;
    qint64 edellinen = 0;
    char tila = 0;
    for (const Tapahtuma& t : tapahtumat) {
        data += vlq(quint32(t.tikki - edellinen));
        edellinen = t.tikki;
        if (t.kanavaviesti && tapa.juoksevaTila && t.tavut.at(0) == tila) {
            data += t.tavut.mid(1);
            continue;
        }
        data += t.tavut;
        tila = t.kanavaviesti ? t.tavut.at(0) : char(0);
    }
    data += vlq(0) + QByteArray("\xff\x2f\x00", 3);
    return "MTrk" + luku(quint32(data.size()), 4) + data;
}

// The file of the tracks; one track makes a file of type 0.
inline QByteArray tiedosto(const QList<Raita>& raidat, int ppq, const Kirjoitustapa& tapa = {})
{
    QByteArray tulos = "MThd" + luku(6, 4) + luku(raidat.size() == 1 ? 0 : 1, 2)
        + luku(quint32(raidat.size()), 2) + luku(quint32(ppq), 2);
    for (const Raita& r : raidat)
        tulos += raitaTavuina(r, ppq, tapa);
    return tulos;
}

// A melody note: where it starts in quarter notes from the song's start, and its MIDI note.
struct Melodiasävel {
    double alku = 0;
    int sävel = 0;
};

inline QJsonArray melodiaJsonina(const QList<Melodiasävel>& melodia)
{
    QJsonArray tulos;
    for (const Melodiasävel& s : melodia)
        tulos.append(QJsonArray{s.alku, s.sävel});
    return tulos;
}

inline QList<Melodiasävel> melodiaJsonista(const QJsonArray& json)
{
    QList<Melodiasävel> tulos;
    for (const QJsonValue& v : json)
        tulos.append({v.toArray().at(0).toDouble(), v.toArray().at(1).toInt()});
    return tulos;
}

// The notes of a song's melody, a note written as several of one pitch
// (the notation has no ties) counted once, where it begins.
inline QList<Melodiasävel> luettuMelodia(const Kappale& kappale)
{
    QList<Melodiasävel> tulos;
    double kohta = 0;
    double edellisenLoppu = -1;
    for (const Tahti& tahti : kappale.tahdit) {
        double x = kohta;
        for (const Tapahtuma& e : tahti.tapahtumat) {
            if (const Sävel* s = e.sävel()) {
                const int m = midi(*s);
                if (tulos.isEmpty() || std::abs(tulos.last().sävel) != m || std::fabs(edellisenLoppu - x) > 1e-6)
                    tulos.append({x, m});
                else
                    tulos.append({x, -m}); // a continuation: negative, matched only to its first piece
                edellisenLoppu = x + e.leveys();
            }
            x += e.leveys();
        }
        kohta += tahti.kesto();
    }
    return tulos;
}

struct Vertailu {
    int odotettuja = 0;
    int pidettyjä = 0;  // melody notes read at their onset and pitch
    int vieraita = 0;   // notes read that are no melody note's
};

// Read notes against the melody: a continuation piece of a note counts as
// part of it, unless a melody note of its pitch starts there.
inline Vertailu vertaa(const QList<Melodiasävel>& odotetut, const QList<Melodiasävel>& luetut)
{
    Vertailu v;
    v.odotettuja = int(odotetut.size());
    QList<bool> löydetty(odotetut.size(), false);
    auto etsi = [&](double alku, int sävel) -> qsizetype {
        const auto i = std::lower_bound(odotetut.cbegin(), odotetut.cend(), alku - 1e-6,
                                        [](const Melodiasävel& s, double t) { return s.alku < t; });
        for (auto j = i; j != odotetut.cend() && j->alku < alku + 1e-6; ++j)
            if (j->sävel == sävel)
                return j - odotetut.cbegin();
        return -1;
    };
    for (const Melodiasävel& s : luetut) {
        const qsizetype i = etsi(s.alku, std::abs(s.sävel));
        if (i >= 0 && !löydetty.at(i)) {
            löydetty[i] = true;
            ++v.pidettyjä;
        } else if (s.sävel > 0) {
            ++v.vieraita;
        }
    }
    return v;
}

// A melody reads right when at least this share of its notes is kept at
// its onset and pitch, with at most this share of foreign notes.
inline constexpr double pidettäväOsuus = 0.97;
inline constexpr double vieraidenOsuus = 0.03;

// Scale degrees to MIDI notes in a major key.
inline int asteelta(int juuri, int aste)
{
    static constexpr int asteikko[] = {0, 2, 4, 5, 7, 9, 11};
    const int oktaavi = aste >= 0 ? aste / 7 : -((-aste + 6) / 7);
    return juuri + 12 * oktaavi + asteikko[aste - 7 * oktaavi];
}

// How one case is played and written: its resolution, tempo, touch and
// timing, the channels of its hands, and the tracks around it.
struct Soitto {
    int ppq = 480;
    int tempo = 500000;
    double huojunta = 0;    // timing jitter, quarter notes either way
    int voima = 90;
    int melodiakanava = 0;
    int säestyskanava = 0;
    int asettelu = 0;       // 0 one track (type 0), 1 conductor + piano, 2 conductor + piano + drums, 3 drums first
    Kirjoitustapa tapa;

    explicit Soitto(Käsi& käsi)
    {
        ppq = käsi.yksi(QList<int>{96, 120, 192, 240, 384, 480, 960});
        tempo = int(60'000'000 / käsi.väliltä(60, 160));
        huojunta = käsi.yksi(QList<double>{0, 0.01, 0.02, 0.03});
        voima = käsi.kokonaisluku(55, 110);
        melodiakanava = käsi.yksi(QList<int>{0, 0, 1, 2, 3});
        säestyskanava = käsi.kolikko() ? melodiakanava : käsi.yksi(QList<int>{1, 4, 5, 10});
        asettelu = käsi.kokonaisluku(0, 3);
        tapa = {käsi.kolikko(), käsi.kolikko(), käsi.kokonaisluku(0, 3) == 0};
    }
};

// A case in the making: the notes of its one track and the melody among them.
class Tekeillä {
public:
    Tekeillä(quint32 siemen) : käsi(siemen), soitto(käsi) {}

    Käsi käsi;
    Soitto soitto;
    std::pair<int, int> tahtilaji = {4, 2}; // as Raita::laji

    double heilahdus() { return soitto.huojunta > 0 ? käsi.väliltä(-soitto.huojunta, soitto.huojunta) : 0; }

    // A note from `alku` to `loppu` (quarter notes, as meant), played with
    // the case's timing; `melodiaa` when it belongs to the melody.
    void soita(double alku, double loppu, int sävel, bool melodiaa, bool omaLoppu = true)
    {
        const double a = std::max(0.0, alku + (alku > 0 ? heilahdus() : 0));
        const double l = std::max(a + 0.05, loppu + (omaLoppu ? heilahdus() : 0));
        const int voima = std::clamp(soitto.voima + käsi.kokonaisluku(-15, 15) + (melodiaa ? 10 : 0), 1, 127);
        sävelet.append({a, l, sävel, melodiaa ? soitto.melodiakanava : soitto.säestyskanava, voima});
        if (melodiaa)
            melodia.append({alku, sävel});
    }

    Tapaus valmis(const QString& nimi, const QString& laji)
    {
        std::stable_sort(melodia.begin(), melodia.end(),
                         [](const Melodiasävel& a, const Melodiasävel& b) { return a.alku < b.alku; });
        std::stable_sort(sävelet.begin(), sävelet.end(), [](const Soitettu& a, const Soitettu& b) { return a.alku < b.alku; });
        Raita piano{.nimi = QByteArray("Piano"), .sävelet = sävelet, .ohjelma = 0};
        Raita johtaja{.nimi = QByteArray("Kappale"), .tempo = soitto.tempo, .tahtilaji = true, .laji = tahtilaji};
        piano.laji = tahtilaji;
        Raita rummut{.nimi = QByteArray("Rummut"), .laji = tahtilaji};
        for (int i = 0; i < 16; ++i)
            rummut.sävelet.append({i * 1.0, i * 1.0 + 0.1, i % 2 ? 38 : 36, 9, 100});
        QList<Raita> raidat;
        switch (soitto.asettelu) {
        case 0:
            piano.tempo = soitto.tempo;
            piano.tahtilaji = true;
            raidat = {piano};
            break;
        case 1:
            raidat = {johtaja, piano};
            break;
        case 2:
            raidat = {johtaja, piano, rummut};
            break;
        default:
            rummut.tempo = soitto.tempo;
            rummut.tahtilaji = true;
            raidat = {rummut, piano};
            break;
        }
        QJsonObject odotus{{"melodia", melodiaJsonina(melodia)}, {"laji", laji}};
        return {nimi, "mid", tiedosto(raidat, soitto.ppq, soitto.tapa), odotus};
    }

    QList<Soitettu> sävelet;
    QList<Melodiasävel> melodia;
};

inline QString nimeä(const char* laji, int i) { return QStringLiteral("%1_%2").arg(QString::fromLatin1(laji)).arg(i, 3, 10, QChar(u'0')); }

// Reads a case's song and judges its melody against the one it was played from.
inline Lukutulos lueMelodia(const QByteArray& tavut, const QString& tiedostonimi, const QJsonObject& odotus)
{
    const Kappale kappale = Tuonti::tuo(tavut, tiedostonimi);
    const Vertailu v = vertaa(melodiaJsonista(odotus.value("melodia").toArray()), luettuMelodia(kappale));
    const bool oikein = v.pidettyjä >= pidettäväOsuus * v.odotettuja - 1e-9 && v.vieraita <= vieraidenOsuus * v.odotettuja + 1e-9;
    return {oikein, QStringLiteral("pidetty %1/%2, vieraita %3").arg(v.pidettyjä).arg(v.odotettuja).arg(v.vieraita)};
}

} // namespace Tuontikorpus::Midi
