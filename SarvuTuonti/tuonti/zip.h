#pragma once
// A minimal ZIP reader for compressed MusicXML: the entries of an archive in
// memory and the bytes of one, stored or deflated. Entry names are only keys
// of the directory, never paths on disk. Every size and offset is checked in
// 64 bits, the uncompressed size is capped, and an entry whose data do not
// decode to exactly the declared size with the declared CRC-32 is unreadable.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class Zip {
public:
    struct Merkintä {
        quint16 menetelmä = 0;         // 0 stored, 8 deflate
        quint64 pakattu = 0;
        quint64 purettu = 0;
        quint64 paikallinenOtsake = 0; // offset of the local file header
        quint32 crc32 = 0;
    };

    // The largest entry that is unpacked; a score is far smaller.
    static constexpr quint64 enimmäiskoko = 64ull * 1024 * 1024;

    // `init(…)`: none when the bytes are no readable archive.
    static std::optional<Zip> avaa(const QByteArray& tavut);

    // `tiedosto(…)`: the uncompressed bytes of an entry (exact name), or none.
    std::optional<QByteArray> tiedosto(const QString& nimi) const;
    // `pura(…, koko)`: raw DEFLATE data inflated to exactly `koko` bytes, or
    // none: a stream that ends short or goes on past `koko`, or a size above
    // the cap.
    static std::optional<QByteArray> pura(QByteArrayView pakattu, quint64 koko);

    // Entry names in directory order; a name met twice is listed twice.
    const QStringList& nimet() const { return m_nimet; }
    const QHash<QString, Merkintä>& merkinnät() const { return m_merkinnät; }

private:
    QByteArray m_data;
    QHash<QString, Merkintä> m_merkinnät;
    QStringList m_nimet;
};
