/*
 * Checks how a song document is created, read, written and saved, and how file names map to file
 * types. A new document takes its metre, key and tempo from stored settings, so the tests that
 * check those values first put empty settings in place. Reading hands lue() the bytes together
 * with a type, and the type decides whether they are taken as a song file or as an import; a
 * refusal arrives as Syötevirhe. Written output is checked by reading it back and comparing it
 * with what was written.
 */
#include "SarvuYdin/malli/savellajiteksti.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/sarvudokumentti.h"
#include "Tessivo/perusta/tiedostot.h"
#include "Tessivo/tests/tuki/testitiedostot.h"
#include "kieli.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The events of each bar as "r4" (quarter rest), "r4." (dotted) …
QStringList tauot(const Kappale& k)
{
    // One string per bar, its events joined by spaces, so a whole song's rhythm can be compared
    // with a single list. Pitches are left out: a note shows only as "n" with its length.
    QStringList tahdit;
    for (const Tahti& t : k.tahdit) {
        QStringList osat;
        for (const Tapahtuma& e : t.tapahtumat) {
            QString osa = e.onTauko() ? QStringLiteral("r") : QStringLiteral("n");
            // Whatever is not a whole, half or quarter falls through to 8, so use this only for
            // songs where eighths are the shortest length that matters.
            osa += QString::number(e.kesto() == Kesto::koko ? 1 : e.kesto() == Kesto::puoli ? 2
                                       : e.kesto() == Kesto::neljäsosa               ? 4
                                                                                     : 8);
            if (e.pisteellinen())
                osa += u'.';
            osat.append(osa);
        }
        tahdit.append(osat.join(u' '));
    }
    return tahdit;
}

} // namespace

// With nothing stored, uusi() falls back to its built-in values: 4/4, the default key and tempo
// 100.
TEST(SarvuDokumentti, UusiIlmanOletuksiaOnNeljanTahdinSointulehti)
{
    // Has to stand before uusi(), which reads the stored defaults; values left in the settings
    // would otherwise change the metre, key and tempo expected below.
    TyhjatAsetukset asetukset;
    const SarvuDokumentti d = SarvuDokumentti::uusi();
    const Kappale& k = d.tiedosto.kappale;
    EXPECT_EQ(k.laji, Kappalelaji::sointulehti);
    EXPECT_TRUE(k.nimi.isEmpty());
    EXPECT_EQ(tauot(k), QStringList(4, QStringLiteral("r4 r4 r4 r4")));
    EXPECT_EQ(k.tahtilaji, Tahtilaji::neljäNeljäsosaa());
    EXPECT_EQ(k.sävellaji, Sävellaji{});
    EXPECT_EQ(k.tempo, 100.0);
    EXPECT_EQ(k.kohotahti, 0.0);
    EXPECT_FALSE(k.raidat);
    EXPECT_EQ(d.tiedosto.versio, 1);
    EXPECT_FALSE(d.tiedosto.sanateksti);
}

// Stored defaults are checked twice: as the raw texts in the settings, and through the new song
// that uusi() builds from them.
TEST(SarvuDokumentti, UusiSeuraaTallennettujaOletuksia)
{
    TyhjatAsetukset asetukset;
    // The metre and key go under keys starting with "oletus.", but the tempo under plain "tempo".
    // The reading test below sets the same three keys by hand, so renaming one means changing both
    // tests.
    tallennaOletukset({3, 4}, *sävellajiTekstistä(QStringLiteral("g-duuri")), 120);
    EXPECT_EQ(asetukset.varasto().arvo(QStringLiteral("oletus.tahtilaji")), QStringLiteral("3/4"));
    EXPECT_EQ(asetukset.varasto().arvo(QStringLiteral("oletus.savellaji")), QStringLiteral("g-duuri"));
    EXPECT_EQ(asetukset.varasto().arvo(QStringLiteral("tempo")).toDouble(), 120);

    const Kappale k = SarvuDokumentti::uusi().tiedosto.kappale;
    // The metre decides how a bar is filled: 3/4 gives three quarter rests, while 6/8 further down
    // gives two dotted quarters, one for each beat of three eighths.
    EXPECT_EQ(tauot(k), QStringList(4, QStringLiteral("r4 r4 r4")));
    EXPECT_EQ(k.tahtilaji, (Tahtilaji{3, 4}));
    EXPECT_EQ(teksti(k.sävellaji), QStringLiteral("g-duuri"));
    EXPECT_EQ(k.tempo, 120.0);

    // Saving again replaces the earlier defaults, and the next uusi() sees them at once.
    tallennaOletukset({6, 8}, *sävellajiTekstistä(QStringLiteral("fis-molli")), 60);
    EXPECT_EQ(tauot(SarvuDokumentti::uusi().tiedosto.kappale), QStringList(4, QStringLiteral("r4. r4.")));
}

// Each setting is judged by itself: a bad metre or key falls back to 4/4 or the default key, while
// a tempo outside the range is moved to its nearest end.
TEST(SarvuDokumentti, TallennetutOletuksetLuetaanVarmoinVaraarvoin)
{
    struct Tapaus {
        QVariant tahtilaji, sävellaji, tempo;
        Kappaleoletukset odotettu;
    };
    const Sävellaji c{};
    const Sävellaji fisMolli = *sävellajiTekstistä(QStringLiteral("fis-molli"));
    // Tempo shows three cases: missing gives 100, 300 is cut to 200, and 10 is raised to 40. The
    // text "nopea" also ends at 40, not at 100, as a text that is no number converts to 0 and is
    // then raised. "96" as text is accepted as 96.
    const QList<Tapaus> tapaukset{
        {{}, {}, {}, {{4, 4}, c, 100}},
        {QStringLiteral("7/8"), QStringLiteral("fis-molli"), 300, {{7, 8}, fisMolli, 200}},
        {QStringLiteral("4/3"), QStringLiteral("x-duuri"), 10, {{4, 4}, c, 40}},
        {QStringLiteral("abc"), 5, QStringLiteral("nopea"), {{4, 4}, c, 40}},
        {QStringLiteral("2/2"), QStringLiteral("c-duuri"), QStringLiteral("96"), {{2, 2}, c, 96}},
    };
    for (const Tapaus& t : tapaukset) {
        // Fresh settings for every row, so a value set by one row can't stand in for one the next
        // row leaves out.
        TyhjatAsetukset asetukset;
        // An invalid QVariant means the key is not written at all, which is a different case from
        // writing an unusable value.
        if (t.tahtilaji.isValid())
            Asetus::aseta(QStringLiteral("oletus.tahtilaji"), t.tahtilaji);
        if (t.sävellaji.isValid())
            Asetus::aseta(QStringLiteral("oletus.savellaji"), t.sävellaji);
        if (t.tempo.isValid())
            Asetus::aseta(QStringLiteral("tempo"), t.tempo);
        EXPECT_EQ(lueOletukset(), t.odotettu) << t.tahtilaji.toString().toStdString() << " "
                                              << t.tempo.toString().toStdString();
    }
}

TEST(SarvuDokumentti, JsonJokaEiOleKappaleEiPaadyTuontiin)
{
    // Caught by hand instead of with EXPECT_THROW because the message matters: it must speak of a
    // file that is no song, not of a failed import.
    try {
        SarvuDokumentti::lue(R"({"nimi": "ostoslista"})", Tiedostotyyppi::json, QStringLiteral("lista.json"));
        FAIL() << "luettiin";
    } catch (const Syötevirhe& virhe) {
        EXPECT_EQ(virhe.viesti(), QStringLiteral("Tiedoston sisältö ei ole sarvukappale."));
    }
}

TEST(SarvuDokumentti, MuitaTiedostomuotojaEiAvata)
{
    // The bytes are a good song file, so the refusal can come only from the type muu.
    EXPECT_THROW(SarvuDokumentti::lue(lueTiedosto(testikappale("iltalaulu")), Tiedostotyyppi::muu, QStringLiteral("x")),
                 Syötevirhe);
    EXPECT_FALSE(SarvuDokumentti::luettavatTyypit().contains(Tiedostotyyppi::muu));
    // Imports are read only: a document that came from MusicXML or MIDI can be written only as a
    // song file.
    EXPECT_EQ(SarvuDokumentti::kirjoitettavatTyypit(), QList<Tiedostotyyppi>{Tiedostotyyppi::sarvukappale});
}

TEST(SarvuDokumentti, MusicXmlJaMidiLuetaanTuonnilla)
{
    for (const Tiedostotyyppi tyyppi : {Tiedostotyyppi::musicXML, Tiedostotyyppi::pakattuMusicXML,
                                        Tiedostotyyppi::midi})
        EXPECT_TRUE(SarvuDokumentti::luettavatTyypit().contains(tyyppi));
    // A song file under an import's name is refused by the importer, with its message.
    try {
        SarvuDokumentti::lue(lueTiedosto(testikappale("iltalaulu")), Tiedostotyyppi::midi, QStringLiteral("x.mid"));
        FAIL() << "luettiin";
    } catch (const Syötevirhe& virhe) {
        EXPECT_EQ(virhe.viesti(), QStringLiteral("Tiedostoa ei voitu lukea MIDI-tiedostona."));
    }
    // The note has neither a duration nor a key or time signature before it, only the type
    // "whole", and is still expected to fill one bar as "n1".
    const QByteArray xml = "<score-partwise><work><work-title>Tuotu</work-title></work><part id='P1'><measure>"
                           "<note><pitch><step>G</step><octave>4</octave></pitch><type>whole</type></note>"
                           "</measure></part></score-partwise>";
    const SarvuDokumentti d = SarvuDokumentti::lue(xml, Tiedostotyyppi::musicXML, QStringLiteral("laulu.xml"));
    EXPECT_EQ(d.tiedosto.kappale.nimi, QStringLiteral("Tuotu"));
    EXPECT_EQ(tauot(d.tiedosto.kappale), QStringList{QStringLiteral("n1")});
    // An imported song must survive being written as a song file and read again with nothing lost,
    // as the whole documents are compared.
    EXPECT_EQ(SarvuDokumentti::lue(d.kirjoita(), Tiedostotyyppi::sarvukappale, QStringLiteral("a")), d);
}

// The three song types differ in name only: the same bytes give equal documents as sarvukappale
// and sarvut, and the written form reads back as json. The file's version 2 is kept, although a
// new document has version 1.
TEST(SarvuDokumentti, KappaletyypitLuetaanJaKirjoitetaanKappaletyyppina)
{
    const QByteArray tavut = lueTiedosto(testikappale("tuiki-tuiki-tahtonen"));
    const SarvuDokumentti a = SarvuDokumentti::lue(tavut, Tiedostotyyppi::sarvukappale, QStringLiteral("a"));
    const SarvuDokumentti b = SarvuDokumentti::lue(tavut, Tiedostotyyppi::sarvut, QStringLiteral("b"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.tiedosto.versio, 2);
    EXPECT_EQ(SarvuDokumentti::lue(a.kirjoita(), Tiedostotyyppi::json, QStringLiteral("c")), a);
}

TEST(SarvuDokumentti, KirjoittamatonLukuOnSelvaVirhe)
{
    SarvuDokumentti d = SarvuDokumentti::uusi();
    // JSON has no way to write NaN, so kirjoita() must throw instead of producing a file that
    // can't be read back.
    d.tiedosto.kappale.tempo = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(d.kirjoita(), Syötevirhe);
}

// A song whose file the reader would refuse is not saved: a clear error, and
// nothing written, neither a new file nor over an old one. No edit makes
// such a song; one already too large may still be edited smaller.
TEST(SarvuDokumentti, LiianSuurtaTiedostoaEiKirjoiteta)
{
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("suuri.sarvut.json"));
    SarvuDokumentti liianSuuri = SarvuDokumentti::uusi();
    // The letter "a" takes one byte in UTF-8, so the name alone passes the limit by 100 bytes
    // before the rest of the file is counted.
    liianSuuri.tiedosto.kappale.nimi = QString(int(suurinKappaletiedosto) + 100, u'a');
    Dokumentti dokumentti(liianSuuri);
    Kappale kappale = dokumentti.kappale();
    // Leaves the name 50 bytes over the limit: still too large to save, but smaller than before,
    // so the edit is accepted. It also makes the document modified, which is checked after the
    // failed save.
    kappale.nimi.chop(50);
    ASSERT_TRUE(dokumentti.asetaKappale(kappale));
    try {
        dokumentti.tallennaNimellä(polku);
        ADD_FAILURE() << "tallennettiin";
    } catch (const Syötevirhe& v) {
        EXPECT_TRUE(v.viesti().startsWith(u"Kappaletta ei voitu tallentaa, koska siitä tulisi liian suuri tiedosto"))
            << v.viesti().toStdString();
        EXPECT_EQ(v.ohje(), QStringLiteral("Kappaletiedosto voi olla enintään 32 Mt. Jaa kappale osiin tai poista siitä tahteja."));
    }
    // A failed save leaves the document as it was: no file, still modified, and no path taken from
    // the attempt.
    EXPECT_FALSE(QFileInfo::exists(polku));
    EXPECT_TRUE(dokumentti.onMuokattu());
    EXPECT_FALSE(dokumentti.polku().has_value());
    // Just within the limit, the file is written and opens again.
    kappale.nimi = QString(int(suurinKappaletiedosto) - 4096, u'a');
    // The 4096 bytes left free hold the rest of the song's JSON around the name.
    dokumentti.asetaKappale(kappale);
    dokumentti.tallennaNimellä(polku);
    EXPECT_EQ(Sarvutiedosto::lue(lueTiedosto(polku)).kappale.nimi, kappale.nimi);
}

TEST(Tiedostotyypit, TyyppiTunnetaanNimesta)
{
    // Case doesn't matter, and the double ending has to be tried before the single one:
    // "laulu.sarvut.json" also ends in ".json" but must not become plain json.
    const QList<std::pair<const char*, Tiedostotyyppi>> tapaukset{
        {"laulu.sarvut.json", Tiedostotyyppi::sarvukappale}, {"LAULU.SARVUT.JSON", Tiedostotyyppi::sarvukappale},
        {"laulu.sarvut", Tiedostotyyppi::sarvut},            {"laulu.json", Tiedostotyyppi::json},
        {"laulu.musicxml", Tiedostotyyppi::musicXML},        {"laulu.mxl", Tiedostotyyppi::pakattuMusicXML},
        {"laulu.XML", Tiedostotyyppi::musicXML},             {"laulu.midi", Tiedostotyyppi::midi},
        {"laulu.mid", Tiedostotyyppi::midi},                 {"laulu.txt", Tiedostotyyppi::muu},
        {"laulu", Tiedostotyyppi::muu},
    };
    for (const auto& [nimi, tyyppi] : tapaukset)
        EXPECT_EQ(Tiedostotyypit::tyyppi(QString::fromUtf8(nimi)), tyyppi) << nimi;
}

TEST(Tiedostotyypit, KappaleTallennetaanKappalepaatteella)
{
    // A known song ending is replaced, so "/k/laulu.json" doesn't become
    // "/k/laulu.json.sarvut.json". An unknown one such as ".txt" is kept as part of the name, and
    // a path that already has the full ending stays untouched, capitals included.
    const QList<std::pair<const char*, const char*>> tapaukset{
        {"/k/laulu", "/k/laulu.sarvut.json"},           {"/k/laulu.json", "/k/laulu.sarvut.json"},
        {"/k/laulu.sarvut", "/k/laulu.sarvut.json"},    {"/k/laulu.sarvut.json", "/k/laulu.sarvut.json"},
        {"/k/Laulu.Sarvut.Json", "/k/Laulu.Sarvut.Json"}, {"/k/laulu.txt", "/k/laulu.txt.sarvut.json"},
    };
    for (const auto& [polku, odotettu] : tapaukset)
        EXPECT_EQ(Tiedostotyypit::kappaleenPolku(QString::fromUtf8(polku)), QString::fromUtf8(odotettu));
}
