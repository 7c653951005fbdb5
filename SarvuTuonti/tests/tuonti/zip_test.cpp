/*
 * Builds small zip archives in memory and checks how they are read, first through Zip itself and
 * then through MusicXmlTiedosto::puraPakattu, which picks the score out of an archive. A damaged
 * entry costs only that entry, while a damaged directory or end record refuses the whole archive.
 * The cases alter one property at a time, so a failure points at one check.
 */
#include "SarvuTuonti/tuonti/musicxml.h"
#include "SarvuTuonti/tuonti/zip.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "ziptesti.h"

#include <gtest/gtest.h>

using ZipTesti::Merkintä;

namespace {

const QByteArray säiliö = "<?xml version='1.0'?><container><rootfiles><rootfile full-path='score.xml' "
                          "media-type='application/vnd.recordare.musicxml+xml'/></rootfiles></container>";

// An archive that does not open and an entry that cannot be read both give nullopt here, so tests
// about opening call Zip::avaa directly.
std::optional<QByteArray> pura(const QByteArray& arkisto, const QString& nimi)
{
    const std::optional<Zip> zip = Zip::avaa(arkisto);
    return zip ? zip->tiedosto(nimi) : std::nullopt;
}

TEST(Zip, TallennettuJaPakattuLuetaan)
{
    const QByteArray teksti = QByteArray(5000, 'a') + "loppu";
    const QByteArray a = ZipTesti::arkisto({{"s.txt", teksti, 0}, {"d.txt", teksti, 8}, {"tyhjä", {}, 8}});
    EXPECT_EQ(pura(a, "s.txt"), teksti);
    EXPECT_EQ(pura(a, "d.txt"), teksti);
    // An empty entry yields an empty array, which is distinct from the nullopt of a missing or
    // unreadable one.
    EXPECT_EQ(pura(a, QStringLiteral("tyhjä")), QByteArray());
    EXPECT_FALSE(pura(a, "D.txt"));
    const std::optional<Zip> zip = Zip::avaa(a);
    EXPECT_EQ(zip->nimet(), (QStringList{"s.txt", "d.txt", QStringLiteral("tyhjä")}));
}

TEST(Zip, VirheellisetMerkinnat)
{
    const QByteArray teksti = QByteArray(1000, 'x');
    // After the content come the method (0 stored, 8 deflated), the declared size and the
    // checksum. The content is 1000 bytes, so 1001 and 999 each miss by one.
    struct { const char* nimi; Merkintä merkintä; } tapaukset[] = {
        {"lyhyempi kuin ilmoitettu", {"m", teksti, 8, 1001}},
        {"pidempi kuin ilmoitettu", {"m", teksti, 8, 999}},
        {"väärä tarkistussumma", {"m", teksti, 8, std::nullopt, 1234}},
        {"tallennettu väärällä summalla", {"m", teksti, 0, std::nullopt, 1234}},
        {"tuntematon menetelmä", {"m", teksti, 12}},
        {"yli katon", {"m", teksti, 8, 0xffffffffu}}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QByteArray a = ZipTesti::arkisto({t.merkintä, {"ok", "hyvä", 8}});
        EXPECT_FALSE(pura(a, "m"));
        // Reading the entry after the bad one proves that the archive opened and only "m" was
        // refused.
        EXPECT_EQ(pura(a, "ok"), QByteArray("hyvä"));
    }
}

TEST(Zip, LoppumerkinnanHakuikkuna)
{
    // The end record is 22 bytes and its comment at most 65535, so it must start within the last
    // 65557 bytes. The 65558 bytes appended below push it wholly outside.
    const QByteArray pisin = ZipTesti::arkisto({{"a", "x", 0}}, QByteArray(65535, 'k'));
    EXPECT_EQ(pura(pisin, "a"), QByteArray("x"));
    const QByteArray liianKaukana = ZipTesti::arkisto({{"a", "x", 0}}) + QByteArray(65558, 'k');
    EXPECT_FALSE(Zip::avaa(liianKaukana));
    EXPECT_FALSE(Zip::avaa("PK\x05\x06"));
    EXPECT_FALSE(Zip::avaa(QByteArray(100, 'z')));
}

TEST(Zip, HakemistonVirheetHylkaavatArkiston)
{
    // Without an archive comment the end record is the last 22 bytes: size - 12 is the low byte of
    // its total entry count, size - 3 the high byte of the directory offset.
    QByteArray a = ZipTesti::arkisto({{"a", "x", 0}});
    // The entry count raised beyond the headers present.
    a[a.size() - 12] = 2;
    EXPECT_FALSE(Zip::avaa(a));
    QByteArray b = ZipTesti::arkisto({{"a", "x", 0}});
    // The directory offset past the end.
    b[b.size() - 3] = char(0x7f);
    EXPECT_FALSE(Zip::avaa(b));
}

TEST(Zip, SamaNimiKahdesti)
{
    const QByteArray a = ZipTesti::arkisto({{"a", "eka", 0}, {"a", "toka", 0}});
    // For a repeated name the later entry wins, though the name list keeps both.
    EXPECT_EQ(pura(a, "a"), QByteArray("toka"));
    EXPECT_EQ(Zip::avaa(a)->nimet(), (QStringList{"a", "a"}));
}

TEST(PakattuMusicXml, SailionJuuritiedostoJaVarahaku)
{
    // Without a usable container entry, META-INF is skipped and the extension matches in any case.
    // An unreadable first candidate ends the search: b.xml is not tried.
    struct { const char* nimi; QList<Merkintä> merkinnät; std::optional<QByteArray> odotettu; } tapaukset[] = {
        {"säiliön nimeämä", {{"META-INF/container.xml", säiliö}, {"a.musicxml", "A"}, {"score.xml", "S"}}, "S"},
        {"säiliö nimeää puuttuvan", {{"META-INF/container.xml", "<container><rootfile full-path='x.xml'/></container>"},
                                     {"META-INF/x.xml", "M"}, {"Score.MUSICXML", "P"}, {"b.xml", "B"}}, "P"},
        {"ei säiliötä", {{"META-INF/x.xml", "M"}, {"Score.MUSICXML", "P"}, {"b.xml", "B"}}, "P"},
        {"ensimmäinen ehdokas lukukelvoton", {{"Score.MUSICXML", "P", 12}, {"b.xml", "B"}}, std::nullopt},
        {"tyhjä arkisto", {}, std::nullopt}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QByteArray a = ZipTesti::arkisto(t.merkinnät);
        if (t.odotettu) {
            EXPECT_EQ(MusicXmlTiedosto::puraPakattu(a), *t.odotettu);
            continue;
        }
        try {
            MusicXmlTiedosto::puraPakattu(a);
            ADD_FAILURE();
        } catch (const Syötevirhe& v) {
            EXPECT_EQ(v.viesti(), QStringLiteral("Pakatusta tiedostosta ei löytynyt partituuria."));
            EXPECT_FALSE(v.ohje());
        }
    }
    try {
        MusicXmlTiedosto::puraPakattu("ei zip");
        ADD_FAILURE();
    } catch (const Syötevirhe& v) {
        EXPECT_EQ(v.viesti(), QStringLiteral("Pakattua MusicXML-tiedostoa ei voitu purkaa."));
        EXPECT_EQ(v.ohje(), QStringLiteral("Kokeile tallentaa nuotti pakkaamattomana .musicxml-tiedostona."));
    }
}

TEST(Zip, PurkuPysahtyyIlmoitettuunKokoon)
{
    const QByteArray pakattu = ZipTesti::deflate(QByteArray(100000, 'a'));
    EXPECT_EQ(Zip::pura(pakattu, 100000), QByteArray(100000, 'a'));
    // Output beyond the given size is refused, not cut short.
    EXPECT_FALSE(Zip::pura(pakattu, 1000));
    EXPECT_FALSE(Zip::pura(pakattu, Zip::enimmäiskoko + 1));
    EXPECT_FALSE(Zip::pura("ei deflatea", 10));
}

} // namespace
