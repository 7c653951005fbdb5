/*
 * Opens a ZIP archive held in memory and unpacks single entries on request. Opening finds the end
 * record from the back, then walks the central directory into a hash and a name list without
 * touching entry data. Reading an entry follows its offset to the local header, copies or inflates
 * the bytes and compares their CRC-32. The byte helpers check no bounds, so callers do that first.
 */
#include "SarvuTuonti/tuonti/zip.h"

#include <zlib.h>

namespace {

quint64 luku16(const QByteArray& d, quint64 i)
{
    // ZIP numbers are little-endian: bytes 34 12 (hex) give 0x1234. Without quint8, a signed char
    // above 0x7F would widen to a negative value.
    return quint64(quint8(d[qsizetype(i)])) | quint64(quint8(d[qsizetype(i + 1)])) << 8;
}

quint64 luku32(const QByteArray& d, quint64 i)
{
    return luku16(d, i) | luku16(d, i + 2) << 16;
}

bool onAllekirjoitus(const QByteArray& d, quint64 i, char kolmas, char neljäs)
{
    return d[qsizetype(i)] == 'P' && d[qsizetype(i + 1)] == 'K' && d[qsizetype(i + 2)] == kolmas
        && d[qsizetype(i + 3)] == neljäs;
}

quint32 crc(QByteArrayView tavut)
{
    uLong summa = crc32(0L, Z_NULL, 0);
    const auto* p = reinterpret_cast<const Bytef*>(tavut.data());
    qsizetype jäljellä = tavut.size();
    while (jäljellä > 0) {
        // zlib takes a 32-bit length, so longer data goes through in pieces, the running sum
        // carried along.
        const uInt pala = uInt(std::min<qsizetype>(jäljellä, 1 << 30));
        summa = crc32(summa, p, pala);
        p += pala;
        jäljellä -= pala;
    }
    return quint32(summa);
}

} // namespace

std::optional<Zip> Zip::avaa(const QByteArray& tavut)
{
    Zip zip;
    zip.m_data = tavut;
    const QByteArray& d = zip.m_data;
    const quint64 n = quint64(d.size());
    if (n < 22)
        return std::nullopt;
    // The end record is 22 bytes plus a comment of at most 65535, so it cannot start further back
    // than 65557 bytes.
    const quint64 alin = n > 65557 ? n - 65557 : 0;
    std::optional<quint64> loppu;
    // The decrement in the condition makes the first i equal n - 22 and still visits alin, without
    // an unsigned i running below zero inside the body.
    for (quint64 i = n - 22 + 1; i-- > alin;) {
        if (onAllekirjoitus(d, i, 5, 6)) {
            loppu = i;
            break;
        }
    }
    if (!loppu)
        return std::nullopt;
    const quint64 määrä = luku16(d, *loppu + 10);
    quint64 o = luku32(d, *loppu + 16);
    for (quint64 k = 0; k < määrä; ++k) {
        if (o + 46 > n || !onAllekirjoitus(d, o, 1, 2))
            return std::nullopt;
        const quint64 nimenPituus = luku16(d, o + 28);
        const quint64 lisänPituus = luku16(d, o + 30);
        const quint64 kommentinPituus = luku16(d, o + 32);
        // Only the name is read here; a skip past the end is caught by the next round's header
        // check.
        if (o + 46 + nimenPituus > n)
            return std::nullopt;
        Merkintä m;
        m.menetelmä = quint16(luku16(d, o + 10));
        m.crc32 = quint32(luku32(d, o + 16));
        m.pakattu = luku32(d, o + 20);
        m.purettu = luku32(d, o + 24);
        m.paikallinenOtsake = luku32(d, o + 42);
        const QString nimi = QString::fromUtf8(d.constData() + o + 46, qsizetype(nimenPituus));
        // A repeated name replaces the earlier entry, so the last one in the directory is what
        // tiedosto finds.
        zip.m_merkinnät.insert(nimi, m);
        zip.m_nimet.append(nimi);
        o += 46 + nimenPituus + lisänPituus + kommentinPituus;
    }
    return zip;
}

std::optional<QByteArray> Zip::tiedosto(const QString& nimi) const
{
    const auto löytö = m_merkinnät.constFind(nimi);
    if (löytö == m_merkinnät.cend())
        return std::nullopt;
    const Merkintä& m = *löytö;
    const QByteArray& d = m_data;
    const quint64 n = quint64(d.size());
    const quint64 h = m.paikallinenOtsake;
    if (h + 30 > n || !onAllekirjoitus(d, h, 3, 4))
        return std::nullopt;
    // The local header has its own name and extra lengths, which may differ from the directory's.
    // With h = 0, a 5-byte name and no extra, the data starts at 35.
    const quint64 alku = h + 30 + luku16(d, h + 26) + luku16(d, h + 28);
    if (alku + m.pakattu > n)
        return std::nullopt;
    const QByteArrayView data(d.constData() + alku, qsizetype(m.pakattu));
    std::optional<QByteArray> tulos;
    if (m.menetelmä == 0)
        tulos = data.size() <= qsizetype(enimmäiskoko) ? std::optional(data.toByteArray()) : std::nullopt;
    else if (m.menetelmä == 8)
        tulos = pura(data, m.purettu);
    // A method other than 0 or 8 leaves tulos empty and ends here too.
    if (!tulos || crc(*tulos) != m.crc32)
        return std::nullopt;
    return tulos;
}

std::optional<QByteArray> Zip::pura(QByteArrayView pakattu, quint64 koko)
{
    if (koko < 1)
        return QByteArray();
    if (koko > enimmäiskoko)
        return std::nullopt;
    QByteArray tulos(qsizetype(koko), Qt::Uninitialized);
    z_stream virta{};
    // Negative window bits select raw DEFLATE, since ZIP entries carry no zlib header.
    if (inflateInit2(&virta, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    virta.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pakattu.data()));
    virta.avail_in = uInt(std::min<qsizetype>(pakattu.size(), 0x7fffffff));
    virta.next_out = reinterpret_cast<Bytef*>(tulos.data());
    virta.avail_out = uInt(koko);
    // One call: the output buffer is the cap, so the inflater stops at it.
    const int tila = inflate(&virta, Z_FINISH);
    // Both tests are needed: a stream longer than koko never reaches its end, and a shorter one
    // would leave uninitialized bytes in tulos.
    const bool valmis = tila == Z_STREAM_END && virta.total_out == koko;
    inflateEnd(&virta);
    if (!valmis)
        return std::nullopt;
    return tulos;
}
