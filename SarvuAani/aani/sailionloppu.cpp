#include "SarvuAani/aani/sailionloppu.h"

#include <QFile>
#include <QtEndian>

namespace Säiliönloppu {

namespace {

// Sizes from just below 2 GiB up are recorders' placeholders for "until the
// end", not sizes: a recorder that cannot go back to write the size writes
// 0xFFFFFFFF, 0x7FFFFFFF or either less its header, and no recording read
// here comes near 2 GiB (over three hours of CD sound).
constexpr quint32 paikanpitäjä = 0x7F000000u;

// The chunks of a RIFF WAVE file up to its data chunk: whether the data
// chunk declares more bytes than follow it. A size of 0 or a placeholder
// says nothing of where the file should end.
Tulos wav(QFile& tiedosto)
{
    const QByteArray alku = tiedosto.read(12);
    if (alku.size() < 12 || !alku.startsWith("RIFF") || alku.mid(8, 4) != "WAVE")
        return {};
    const qint64 koko = tiedosto.size();
    // Real files have a handful of chunks before their data.
    for (int i = 0; i < 1000; ++i) {
        const QByteArray otsake = tiedosto.read(8);
        if (otsake.size() < 8)
            return {};
        const quint32 pituus = qFromLittleEndian<quint32>(otsake.constData() + 4);
        if (otsake.startsWith("data"))
            return {.katkesi = pituus != 0 && pituus < paikanpitäjä && koko - tiedosto.pos() < qint64(pituus)};
        // Chunks are padded to an even length.
        if (!tiedosto.seek(tiedosto.pos() + qint64(pituus) + (pituus & 1)))
            return {};
    }
    return {};
}

// The checksum of an Ogg page: CRC-32 with the polynomial 0x04c11db7, not
// reflected, starting from 0, over the page with its checksum field zeroed.
quint32 oggTarkiste(const uchar* sivu, qint64 pituus)
{
    quint32 summa = 0;
    for (qint64 i = 0; i < pituus; ++i) {
        const uchar tavu = i >= 22 && i < 26 ? 0 : sivu[i];
        summa ^= quint32(tavu) << 24;
        for (int b = 0; b < 8; ++b)
            summa = summa & 0x80000000u ? (summa << 1) ^ 0x04c11db7u : summa << 1;
    }
    return summa;
}

// An Ogg file ends with a page marked as the end of its stream. The last
// whole page is looked for from the end (a page header whose checksum holds,
// so that the capture pattern inside compressed data is not taken for one);
// anything after it (a tag some programs append) does not count.
Tulos ogg(QFile& tiedosto)
{
    // The largest page: a 27-byte header, 255 lacing values, 255 × 255 bytes.
    constexpr qint64 suurinSivu = 27 + 255 + 255 * 255;
    const qint64 koko = tiedosto.size();
    const qint64 alku = std::max<qint64>(0, koko - 2 * suurinSivu);
    if (!tiedosto.seek(alku))
        return {};
    const QByteArray loppu = tiedosto.read(koko - alku);
    if (loppu.size() != koko - alku)
        return {};
    // A bounded number of tries: made-up data can hold the pattern everywhere.
    int yrityksiä = 0;
    for (qsizetype kohta = loppu.lastIndexOf("OggS"); kohta >= 0 && yrityksiä < 64;
         kohta = kohta > 0 ? loppu.lastIndexOf("OggS", kohta - 1) : -1, ++yrityksiä) {
        if (loppu.size() - kohta < 27)
            continue;
        const auto* sivu = reinterpret_cast<const uchar*>(loppu.constData() + kohta);
        const int lohkoja = sivu[26];
        if (loppu.size() - kohta < 27 + lohkoja)
            continue;
        qint64 pituus = 27 + lohkoja;
        for (int i = 0; i < lohkoja; ++i)
            pituus += sivu[27 + i];
        if (kohta + pituus > loppu.size() || oggTarkiste(sivu, pituus) != qFromLittleEndian<quint32>(sivu + 22))
            continue;
        const bool virranLoppu = sivu[5] & 0x04;
        return {.katkesi = !virranLoppu};
    }
    // No whole page near the end: the file broke off inside a page.
    return {.katkesi = true};
}

} // namespace

Tulos tarkista(const QString& polku, std::string_view muoto)
{
    if (muoto != "wav" && muoto != "ogg")
        return {};
    QFile tiedosto(polku);
    if (!tiedosto.open(QIODevice::ReadOnly))
        return {};
    return muoto == "wav" ? wav(tiedosto) : ogg(tiedosto);
}

} // namespace Säiliönloppu
