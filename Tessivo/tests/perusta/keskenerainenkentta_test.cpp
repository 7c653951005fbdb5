// The document's one entry for changing the song with an open field that
// holds words the song does not: whatever the edit, the words become a step
// of their own first and the edit keeps them, so no command can lose them or
// be undone together with them; redo never makes a step of its own.

#include "SarvuYdin/asettelu/tahdinsanat.h"
#include "SarvuYdin/malli/lukurajat.h"
#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/tahtitaso/sanamuokkaus.h"
#include "kieli.h"

#include <gtest/gtest.h>
#include <functional>

using namespace muokkaustesti;

namespace {

const Tekstit alkuperäinen{"c4 d4 e4 f4", "g4 a4 h4 c4", "c4 d4 e4 f4"};

// A lyrics field of bar 2 as the document sees it: words typed, and
// written as a step of their own when the document asks.
struct Kentällinen : testing::Test {
    TyhjatAsetukset asetukset;
    Dokumentti dokumentti{SarvuDokumentti::uusi()};
    QString teksti;
    QString viety;
    int vientejä = 0;

    void SetUp() override { aloita(); }
    void aloita()
    {
        teksti.clear();
        viety.clear();
        vientejä = 0;
        ASSERT_TRUE(dokumentti.asetaKappale(kappale(alkuperäinen)));
        dokumentti.historia().clear();
        dokumentti.asetaKeskeneräinen(
            this, {.muuttunut = [this] { return teksti != viety; },
                   .lisää = [this](Kappale& k) { Sanamuokkaus::tallenna(k, 1, teksti, false); },
                   .kelpasi = {},
                   .lisääKelvannut = {},
                   .vie = [this] {
                       ++vientejä;
                       Kappale k = dokumentti.kappale();
                       Sanamuokkaus::tallenna(k, 1, teksti, false);
                       if (!dokumentti.asetaKappale(k))
                           return false;
                       viety = teksti;
                       return true;
                   }});
    }
    void TearDown() override { dokumentti.poistaKeskeneräinen(this); }

    const Kappale& kappale() const { return dokumentti.kappale(); }
    static Kappale kappale(const Tekstit& t) { return muokkaustesti::kappale(t); }
};

} // namespace

TEST_F(Kentällinen, MuutosOttaaKentanSanatOmaksiAskeleekseenEnsin)
{
    // Edits made on the song without the field's words, as any command
    // that reads the song and writes it back would make them.
    const struct {
        const char* nimi;
        std::function<void(Kappale&)> muutos;
        std::function<bool(Dokumentti&, const Kappale&)> kirjoitus;
        Tekstit jälkeen;
    } rivit[] = {
        {"a note in bar 1", [](Kappale& k) { k.tahdit[0] = tahti("c4 d4 e4 g4"); },
         [](Dokumentti& d, const Kappale& k) { return d.asetaKappale(k); },
         {"c4 d4 e4 g4", "g4:la a4:lo h4 c4", alkuperäinen[2]}},
        {"a note in the field's bar", [](Kappale& k) { k.tahdit[1] = tahti("g4 g4 h4 c4"); },
         [](Dokumentti& d, const Kappale& k) { return d.asetaKappale(k); },
         {alkuperäinen[0], "g4:la g4:lo h4 c4", alkuperäinen[2]}},
        {"a joined step (a title typed)", [](Kappale& k) { k.nimi = QStringLiteral("Tuuli"); },
         [](Dokumentti& d, const Kappale& k) { return d.asetaKappaleYhdistäen(k, 7); },
         {alkuperäinen[0], "g4:la a4:lo h4 c4", alkuperäinen[2]}},
        {"a bar added at the end", [](Kappale& k) { k.tahdit.append(tahti("c2 c2")); },
         [](Dokumentti& d, const Kappale& k) { return d.asetaKappale(k); },
         {alkuperäinen[0], "g4:la a4:lo h4 c4", alkuperäinen[2], "c2 c2"}},
    };
    for (const auto& rivi : rivit) {
        SCOPED_TRACE(rivi.nimi);
        aloita();
        teksti = QStringLiteral("la lo");
        Kappale muutettu = kappale();
        rivi.muutos(muutettu);
        ASSERT_TRUE(rivi.kirjoitus(dokumentti, muutettu));
        EXPECT_EQ(vientejä, 1);
        EXPECT_FALSE(dokumentti.onKeskeneräistä());
        EXPECT_EQ(kuvaus(kappale()), rivi.jälkeen) << "the edit keeps the words";
        const Kappale jälkeen = kappale();
        ASSERT_EQ(dokumentti.historia().count(), 2) << "the words' step, then the edit's";

        // Undo takes back the edit alone, then the words; redo brings both.
        ASSERT_TRUE(dokumentti.kumoa());
        EXPECT_EQ(sanat(kappale(), 1), teksti);
        EXPECT_EQ(kappale().tahdit.size(), alkuperäinen.size());
        EXPECT_NE(kappale(), jälkeen);
        ASSERT_TRUE(dokumentti.kumoa());
        EXPECT_EQ(kappale(), kappale(alkuperäinen));
        ASSERT_TRUE(dokumentti.teeUudelleen());
        ASSERT_TRUE(dokumentti.teeUudelleen());
        EXPECT_EQ(kappale(), jälkeen);
        dokumentti.teeUudelleen();
        EXPECT_EQ(kappale(), jälkeen);
        EXPECT_EQ(dokumentti.historia().count(), 2);
        EXPECT_EQ(vientejä, 1);
    }
}

TEST_F(Kentällinen, MuuttumatonKappaleEiOtaSanoja)
{
    teksti = QStringLiteral("la lo");
    EXPECT_TRUE(dokumentti.asetaKappale(kappale()));
    EXPECT_EQ(vientejä, 0);
    EXPECT_EQ(dokumentti.historia().count(), 0);
    EXPECT_TRUE(dokumentti.onKeskeneräistä());
}

TEST_F(Kentällinen, HylatytSanatPysayttavatMuutoksen)
{
    teksti = QString(Lukurajat::tavunMerkkejä + 1, u'a');
    Kappale muutettu = kappale();
    muutettu.tahdit[0] = tahti("c4 d4 e4 g4");
    QString viesti;
    QObject::connect(&dokumentti, &Dokumentti::muokkausHylattiin, [&](const QString& v, const QString&) { viesti = v; });
    EXPECT_FALSE(dokumentti.asetaKappale(muutettu));
    EXPECT_EQ(kappale(), kappale(alkuperäinen)) << "neither the words nor the edit";
    EXPECT_EQ(dokumentti.historia().count(), 0);
    EXPECT_FALSE(viesti.isEmpty());
    EXPECT_TRUE(dokumentti.onKeskeneräistä()) << "the field keeps its text";
}

TEST_F(Kentällinen, UudelleenTekeminenEiTeeAskelta)
{
    Kappale muutettu = kappale();
    muutettu.tahdit[0] = tahti("c4 d4 e4 g4");
    ASSERT_TRUE(dokumentti.asetaKappale(muutettu));
    ASSERT_TRUE(dokumentti.kumoa());
    // Words typed after the undo are the newest change: there is nothing to
    // redo over them, and redo neither writes them nor forgets the undone edit.
    teksti = QStringLiteral("la lo");
    EXPECT_FALSE(dokumentti.voiTehdäUudelleen());
    EXPECT_FALSE(dokumentti.teeUudelleen());
    EXPECT_EQ(vientejä, 0);
    EXPECT_EQ(kappale(), kappale(alkuperäinen));
    EXPECT_TRUE(dokumentti.historia().canRedo());
    EXPECT_EQ(dokumentti.historia().count(), 1);
}
