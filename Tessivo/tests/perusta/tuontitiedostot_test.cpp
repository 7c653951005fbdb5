/*
 * Checks what Dokumentti::avaa makes of import files written to a temporary folder: one over the
 * size limit must throw Syötevirhe, and a small MusicXML file must become a song.
 */
#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/perusta/dokumentti.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(Tuontitiedostot, LiianIsoTuontiHylataanKoostaan)
{
    QTemporaryDir kansio;
    ASSERT_TRUE(kansio.isValid());
    const QString polku = kansio.filePath(QStringLiteral("iso.mid"));
    QFile tiedosto(polku);
    ASSERT_TRUE(tiedosto.open(QIODevice::WriteOnly));
    // A sparse file: its size is what counts, and nothing of it is read.
    ASSERT_TRUE(tiedosto.resize(11 * 1024 * 1024));
    tiedosto.close();
    try {
        std::unique_ptr<Dokumentti> d(Dokumentti::avaa(polku));
        FAIL() << "avattiin";
    } catch (const Syötevirhe& virhe) {
        // 11 * 1024 * 1024 bytes is 11,0 only in units of 1024 * 1024; in millions of bytes it
        // would be 11,5.
        EXPECT_EQ(virhe.viesti(), QStringLiteral("Tiedosto on 11,0 Mt, ja yläraja on 10 Mt."));
    }
}

TEST(Tuontitiedostot, MusicXmlAvautuuKappaleeksi)
{
    QTemporaryDir kansio;
    ASSERT_TRUE(kansio.isValid());
    const QString polku = kansio.filePath(QStringLiteral("iltalaulu_uusi.musicxml"));
    QFile tiedosto(polku);
    ASSERT_TRUE(tiedosto.open(QIODevice::WriteOnly));
    tiedosto.write("<score-partwise><part id='P1'><measure><note><pitch><step>A</step><octave>4</octave></pitch>"
                   "<type>whole</type></note></measure></part></score-partwise>");
    // Closing flushes QFile's buffer; without it the opening below could find the file still
    // empty.
    tiedosto.close();
    std::unique_ptr<Dokumentti> d(Dokumentti::avaa(polku));
    // The XML holds no title, so the expected name follows the file name, with a space for the
    // underscore and a capital first letter.
    EXPECT_EQ(d->arvo().tiedosto.kappale.nimi, QStringLiteral("Iltalaulu uusi"));
    EXPECT_EQ(d->arvo().tiedosto.kappale.tahdit.size(), 1);
}

} // namespace
