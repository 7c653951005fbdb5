/*
 * Events are appended to a Raita through calls that return the same object, so they chain in file
 * order, and each one goes through tapahtuma, which puts the delta in front. tiedosto then joins a
 * header and the finished chunks. Nothing is range-checked, which lets tests write malformed or
 * unusual input.
 */
#pragma once
// Writes small Standard MIDI Files for the reader's tests, event by event.

#include <QByteArray>
#include <QList>
#include <initializer_list>

namespace MidiTesti {

inline QByteArray tavut(std::initializer_list<int> arvot)
{
    QByteArray tulos;
    for (const int a : arvot)
        tulos.append(char(a));
    return tulos;
}

// Seven bits per byte, highest group first, with the top bit set on each byte but the last: 480
// becomes 83 60. Zero skips the loop and still yields one byte.
inline QByteArray vlq(quint32 arvo)
{
    QByteArray tulos(1, char(arvo & 0x7f));
    while (arvo >>= 7)
        tulos.prepend(char(0x80 | (arvo & 0x7f)));
    return tulos;
}

inline QByteArray luku(quint32 arvo, int tavuja)
{
    QByteArray tulos;
    for (int i = tavuja - 1; i >= 0; --i)
        tulos.append(char((arvo >> (8 * i)) & 0xff));
    return tulos;
}

// One track's events, each with its delta time.
struct Raita {
    QByteArray data;

    // The bytes are written as given, so leaving out the status byte produces running status.
    Raita& tapahtuma(quint32 delta, const QByteArray& tavut)
    {
        data += vlq(delta) + tavut;
        return *this;
    }
    Raita& päälle(quint32 delta, int sävel, int kanava = 0, int voima = 100)
    {
        return tapahtuma(delta, tavut({0x90 | kanava, sävel, voima}));
    }
    Raita& pois(quint32 delta, int sävel, int kanava = 0)
    {
        return tapahtuma(delta, tavut({0x80 | kanava, sävel, 0}));
    }
    Raita& meta(quint32 delta, int tyyppi, const QByteArray& sisältö)
    {
        return tapahtuma(delta, tavut({0xff, tyyppi}) + vlq(quint32(sisältö.size())) + sisältö);
    }
    Raita& nimi(const QByteArray& teksti) { return meta(0, 0x03, teksti); }
    Raita& ohjelma(int ohjelma, int kanava = 0)
    {
        return tapahtuma(0, tavut({0xC0 | kanava, ohjelma}));
    }
    // Adds the end-of-track event to a copy, so the track can be written again or extended
    // afterwards. The length covers that event too.
    QByteArray chunk() const
    {
        const QByteArray loppu = data + vlq(0) + QByteArray("\xff\x2f\x00", 3);
        return "MTrk" + luku(quint32(loppu.size()), 4) + loppu;
    }
};

inline QByteArray otsake(int raitoja, int ppq = 480, int tyyppi = 1)
{
    return "MThd" + luku(6, 4) + luku(quint32(tyyppi), 2) + luku(quint32(raitoja), 2) + luku(quint32(ppq), 2);
}

inline QByteArray tiedosto(const QList<Raita>& raidat, int ppq = 480)
{
    QByteArray tulos = otsake(int(raidat.size()), ppq);
    for (const Raita& r : raidat)
        tulos += r.chunk();
    return tulos;
}

} // namespace MidiTesti
