// Reading a Standard MIDI File into plain records, tolerantly: unknown chunks
// end the reading of chunks, undecodable events end their track quietly.
// Every position is checked against the whole file in 64-bit arithmetic.

#include "SarvuTuonti/tuonti/miditiedosto.h"

#include <algorithm>
#include <vector>

namespace MidiTiedosto {

namespace {

// More time or key signatures than any song has are not kept.
constexpr qsizetype enimmäismerkit = 10000;

// `Lukija`: the file's bytes and the current position.
struct Lukija {
    const QByteArray& data;
    qint64 sijainti = 0;

    qint64 koko() const { return data.size(); }
    bool onTavuja(qint64 määrä) const { return sijainti >= 0 && sijainti <= koko() - määrä; }
    quint8 tavu(qint64 i) const { return quint8(data[qsizetype(i)]); }

    std::optional<quint8> lue8()
    {
        if (!onTavuja(1))
            return std::nullopt;
        return tavu(sijainti++);
    }
    std::optional<quint32> lue16()
    {
        if (!onTavuja(2))
            return std::nullopt;
        const quint32 arvo = quint32(tavu(sijainti)) << 8 | tavu(sijainti + 1);
        sijainti += 2;
        return arvo;
    }
    std::optional<quint32> lue32()
    {
        if (!onTavuja(4))
            return std::nullopt;
        const quint32 arvo = quint32(tavu(sijainti)) << 24 | quint32(tavu(sijainti + 1)) << 16
            | quint32(tavu(sijainti + 2)) << 8 | tavu(sijainti + 3);
        sijainti += 4;
        return arvo;
    }
    // A variable-length quantity of at most four bytes: 0 to 268 435 455.
    std::optional<quint32> lueVLQ()
    {
        quint32 arvo = 0;
        for (int i = 0; i < 4; ++i) {
            const std::optional<quint8> b = lue8();
            if (!b)
                return std::nullopt;
            arvo = arvo << 7 | (*b & 0x7f);
            if (!(*b & 0x80))
                return arvo;
        }
        return std::nullopt;
    }
};

bool onTunniste(const QByteArray& d, qint64 i, const char* tunniste)
{
    return i >= 0 && i <= d.size() - 4 && d.mid(qsizetype(i), 4) == QByteArrayView(tunniste, 4);
}

// The notes switched on and not yet ended, per key (channel × 128 + note):
// their start ticks, oldest first. A table by key, not a map, since a long
// file switches notes on and off millions of times; one table serves every
// track of a file and is left empty by each.
class Avoimet {
public:
    Avoimet() : m_alut(16 * 128) {}

    void avaa(int avain, qint64 tikki)
    {
        QList<qint64>& alut = m_alut[size_t(avain)];
        if (alut.isEmpty())
            m_käytetyt.append(avain);
        alut.append(tikki);
    }
    std::optional<qint64> sulje(int avain)
    {
        QList<qint64>& alut = m_alut[size_t(avain)];
        if (alut.isEmpty())
            return std::nullopt;
        return alut.takeFirst();
    }
    // Notes still open when a track ends are dropped.
    void tyhjennä()
    {
        for (const int avain : std::as_const(m_käytetyt))
            m_alut[size_t(avain)].clear();
        m_käytetyt.clear();
    }

private:
    std::vector<QList<qint64>> m_alut;
    QList<int> m_käytetyt; // keys that may hold starts; a key can be listed more than once
};

Raita lueRaita(Lukija& l, qint64 loppu, Tiedosto& tiedosto, Avoimet& avoimet)
{
    Raita raita;
    // A note takes at least six bytes of a track: room for that many, so a
    // long track is not copied as it grows.
    raita.nuotit.reserve(qsizetype(std::max<qint64>(0, loppu - l.sijainti) / 6));
    avoimet.tyhjennä();
    qint64 tikki = 0;
    quint8 juokseva = 0;
    auto lopeta = [&](int avain, qint64 loppuTikki) {
        const std::optional<qint64> löytö = avoimet.sulje(avain);
        if (!löytö)
            return;
        const qint64 alku = *löytö;
        const Nuotti nuotti{avain % 128, alku, loppuTikki - alku};
        if (avain / 128 == 9)
            raita.rummut.append(nuotti);
        else
            raita.nuotit.append(nuotti);
    };
    while (l.sijainti < loppu) {
        const std::optional<quint32> delta = l.lueVLQ();
        if (!delta)
            break;
        // At most 2^28 per event and far fewer events than 2^32: no overflow.
        tikki += *delta;
        std::optional<quint8> tila = l.lue8();
        if (!tila)
            break;
        if (!(*tila & 0x80)) {
            --l.sijainti;
            tila = juokseva;
        }
        if (*tila == 0xF0 || *tila == 0xF7) {
            const std::optional<quint32> pituus = l.lueVLQ();
            if (!pituus)
                break;
            l.sijainti += *pituus;
        } else if (*tila == 0xFF) {
            const std::optional<quint8> tyyppi = l.lue8();
            if (!tyyppi)
                break;
            const std::optional<quint32> pituus = l.lueVLQ();
            if (!pituus)
                break;
            const qint64 saatavilla = std::min<qint64>(*pituus, l.koko() - l.sijainti);
            const QByteArray data = l.data.mid(qsizetype(l.sijainti), qsizetype(saatavilla));
            switch (*tyyppi) {
            case 0x03:
                if (!raita.nimi)
                    raita.nimi = QString::fromUtf8(data);
                break;
            case 0x05:
                raita.sanoja = true;
                break;
            case 0x51:
                if (data.size() >= 3) {
                    const int tempo = quint8(data[0]) << 16 | quint8(data[1]) << 8 | quint8(data[2]);
                    if (!tiedosto.tempo)
                        tiedosto.tempo = tempo;
                    if (tiedosto.tempot.size() < enimmäismerkit)
                        tiedosto.tempot.append({tikki, tempo});
                }
                break;
            case 0x58:
                if (data.size() >= 2) {
                    const int eksponentti = quint8(data[1]);
                    // 2^30 is the largest power an int holds; 2^31 … 2^63 are refused later anyway.
                    const int nimittäjä = eksponentti < 64 ? (eksponentti <= 30 ? 1 << eksponentti : -1) : 0;
                    const Tahtilajimerkki merkki{quint8(data[0]), nimittäjä};
                    if (!tiedosto.tahtilaji)
                        tiedosto.tahtilaji = merkki;
                    // A file of nothing but time signatures stays small: the list is bounded.
                    if (tiedosto.tahtilajit.size() < enimmäismerkit)
                        tiedosto.tahtilajit.append({tikki, merkki});
                }
                break;
            case 0x59:
                if (data.size() >= 2) {
                    const Sävellajimerkki merkki{qint8(data[0]), quint8(data[1]) == 1};
                    if (!tiedosto.sävellaji)
                        tiedosto.sävellaji = merkki;
                    if (tiedosto.sävellajit.size() < enimmäismerkit) {
                        tiedosto.sävellajit.append({tikki, merkki});
                        raita.sävellajit.append({tikki, merkki});
                    }
                }
                break;
            default:
                break;
            }
            l.sijainti += *pituus;
        } else {
            const int ylä = *tila & 0xF0;
            const int kanava = *tila & 0x0F;
            const bool yksiTavu = ylä == 0xC0 || ylä == 0xD0;
            const std::optional<quint8> eka = l.lue8();
            if (!eka)
                break;
            int toka = 0;
            bool onToka = false;
            if (!yksiTavu) {
                if (const std::optional<quint8> t = l.lue8()) {
                    toka = *t;
                    onToka = true;
                }
            }
            juokseva = *tila;
            if (ylä == 0xC0 && kanava != 9 && !raita.ohjelma)
                raita.ohjelma = *eka & 0x7f;
            else if (ylä == 0x90 && onToka && toka != 0)
                avoimet.avaa(kanava * 128 + (*eka & 0x7f), tikki);
            else if (ylä == 0x80 || (ylä == 0x90 && (!onToka || toka == 0)))
                lopeta(kanava * 128 + (*eka & 0x7f), tikki);
        }
    }
    // A track of other events gives its room back.
    if (raita.nuotit.capacity() > 2 * raita.nuotit.size())
        raita.nuotit.squeeze();
    return raita;
}

} // namespace

std::optional<Tiedosto> lue(const QByteArray& tavut)
{
    if (tavut.size() <= 3 || !onTunniste(tavut, 0, "MThd"))
        return std::nullopt;
    Lukija l{tavut, 4};
    const std::optional<quint32> otsake = l.lue32();
    if (!otsake || *otsake < 6 || tavut.size() < 14)
        return std::nullopt;
    l.sijainti = 10;
    const quint32 raitoja = *l.lue16();
    const qint16 jako = qint16(*l.lue16());
    Tiedosto tiedosto;
    tiedosto.ppq = jako > 0 ? jako : 480;
    qint64 kohta = 8 + qint64(*otsake);
    Avoimet avoimet;
    for (quint32 r = 0; r < raitoja; ++r) {
        if (!onTunniste(tavut, kohta, "MTrk"))
            break;
        l.sijainti = kohta + 4;
        const std::optional<quint32> pituus = l.lue32();
        if (!pituus)
            break;
        const qint64 loppu = kohta + 8 + qint64(*pituus);
        if (loppu > tavut.size())
            return std::nullopt;
        l.sijainti = kohta + 8;
        tiedosto.raidat.append(lueRaita(l, loppu, tiedosto, avoimet));
        kohta = loppu;
    }
    if (tiedosto.raidat.isEmpty())
        return std::nullopt;
    return tiedosto;
}

} // namespace MidiTiedosto
