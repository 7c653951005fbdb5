/*
 * Builds a whole ZIP archive in memory in one pass over the entries. Each entry's header, name and
 * data go to the output while its directory record gathers in a second buffer, which is appended
 * afterwards and followed by the end record. All numbers pass through the two little-endian
 * writers, and zlib supplies the compression and the checksums.
 */
#pragma once
// Writes small ZIP archives for the reader's tests: stored or deflated
// entries, with sizes and checksums that may be set wrong on purpose.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <zlib.h>

namespace ZipTesti {

struct Merkintä {
    QString nimi;
    QByteArray data;
    int menetelmä = 8;
    std::optional<quint32> purettu;  // the declared size; the real one when absent
    std::optional<quint32> crc;      // the declared checksum; the real one when absent
};

inline void lisää16(QByteArray& b, quint32 v)
{
    // Lowest byte first, as ZIP wants; bits above the sixteenth are dropped silently. Through
    // lisää32, 0x12345678 becomes 78 56 34 12.
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}
inline void lisää32(QByteArray& b, quint32 v)
{
    lisää16(b, v & 0xffff);
    lisää16(b, v >> 16);
}

inline QByteArray deflate(const QByteArray& data)
{
    z_stream s{};
    // Negative window bits give a raw deflate stream without zlib's header and trailer, the form
    // ZIP entries hold.
    deflateInit2(&s, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray ulos(int(deflateBound(&s, uLong(data.size()))), Qt::Uninitialized);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    s.avail_in = uInt(data.size());
    s.next_out = reinterpret_cast<Bytef*>(ulos.data());
    s.avail_out = uInt(ulos.size());
    // Argument-dependent lookup finds zlib's function here, although this one hides its name. One
    // call is enough, since deflateBound sized the buffer for the whole result.
    deflate(&s, Z_FINISH);
    ulos.resize(qsizetype(s.total_out));
    deflateEnd(&s);
    return ulos;
}

// The archive; `kommentti` goes after the end record.
inline QByteArray arkisto(const QList<Merkintä>& merkinnät, const QByteArray& kommentti = {})
{
    QByteArray tulos;
    QByteArray hakemisto;
    for (const Merkintä& m : merkinnät) {
        const QByteArray nimi = m.nimi.toUtf8();
        // Any method other than 8 writes the bytes as they are, still under the number given.
        const QByteArray pakattu = m.menetelmä == 8 ? deflate(m.data) : m.data;
        const quint32 crc = m.crc.value_or(quint32(crc32(0, reinterpret_cast<const Bytef*>(m.data.constData()),
                                                         uInt(m.data.size()))));
        const quint32 purettu = m.purettu.value_or(quint32(m.data.size()));
        // Taken before the local header is written, because the directory record must point at
        // that header's first byte.
        const quint32 paikka = quint32(tulos.size());
        tulos += QByteArray("PK\x03\x04", 4);
        lisää16(tulos, 20); lisää16(tulos, 0); lisää16(tulos, quint32(m.menetelmä));
        lisää32(tulos, 0); lisää32(tulos, crc); lisää32(tulos, quint32(pakattu.size())); lisää32(tulos, purettu);
        lisää16(tulos, quint32(nimi.size())); lisää16(tulos, 0);
        tulos += nimi + pakattu;
        hakemisto += QByteArray("PK\x01\x02", 4);
        lisää16(hakemisto, 20); lisää16(hakemisto, 20); lisää16(hakemisto, 0); lisää16(hakemisto, quint32(m.menetelmä));
        lisää32(hakemisto, 0); lisää32(hakemisto, crc); lisää32(hakemisto, quint32(pakattu.size()));
        lisää32(hakemisto, purettu);
        lisää16(hakemisto, quint32(nimi.size())); lisää16(hakemisto, 0); lisää16(hakemisto, 0);
        lisää16(hakemisto, 0); lisää16(hakemisto, 0); lisää32(hakemisto, 0); lisää32(hakemisto, paikka);
        hakemisto += nimi;
    }
    // Must be read before the directory is appended, as the end record gives where it starts.
    const quint32 hakemistonPaikka = quint32(tulos.size());
    tulos += hakemisto;
    tulos += QByteArray("PK\x05\x06", 4);
    lisää16(tulos, 0); lisää16(tulos, 0);
    lisää16(tulos, quint32(merkinnät.size())); lisää16(tulos, quint32(merkinnät.size()));
    lisää32(tulos, quint32(hakemisto.size())); lisää32(tulos, hakemistonPaikka);
    lisää16(tulos, quint32(kommentti.size()));
    return tulos + kommentti;
}

} // namespace ZipTesti
