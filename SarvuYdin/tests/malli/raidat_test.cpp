/*
 * Checks how a song keeps several tracks. The melody, track 0, lives in each bar's own event list,
 * and extra track n in the bar's extra list n - 1, while names, instruments and volumes sit in the
 * song's track list. A song with the melody alone has neither track list nor extra lists, and its
 * instrument is stored on the song itself. Adding, removing, moving, swapping and normalising must
 * keep these places in step, and a request that cannot be met must leave the song equal to what it
 * was.
 */
#include "SarvuYdin/malli/kappale.h"
#include "kieli.h"

#include <gtest/gtest.h>

namespace {

Tapahtuma nuotti(Sävelnimi nimi, std::optional<QString> tavu = std::nullopt)
{
    Sävel s;
    s.sävelnimi = nimi;
    s.tavu = tavu;
    return s;
}

Kappale kaksiTahtia()
{
    Kappale k;
    for (int i = 0; i < 2; ++i) {
        Tahti t;
        // Only the melody gets a syllable, which lets later tests tell its notes from those of the
        // extra tracks.
        t.tapahtumat = {nuotti(Sävelnimi::c, QStringLiteral("la"))};
        k.tahdit.append(t);
    }
    return k;
}

// A song with the melody and two extra tracks (d and e notes).
Kappale kolmeRaitaa()
{
    Kappale k = kaksiTahtia();
    // The instrument is set before the first extra track is added, so that lisääRaita moves it
    // into the melody's track entry. The test of stemma relies on finding it there.
    k.soitin = QStringLiteral("basso");
    k.lisääRaita(QStringLiteral("Toinen"));
    k.lisääRaita(QStringLiteral("Kolmas"));
    for (Tahti& t : k.tahdit) {
        t.asetaTapahtumat({nuotti(Sävelnimi::d)}, 1);
        t.asetaTapahtumat({nuotti(Sävelnimi::e)}, 2);
    }
    return k;
}

} // namespace

TEST(Raidat, YksiraitainenKappale)
{
    const Kappale k = kaksiTahtia();
    EXPECT_EQ(k.raitoja(), 1);
    EXPECT_EQ(k.raidanNimi(0), QStringLiteral("Melodia"));
    // Asking for a track that does not exist still gives usable defaults: a name counted from 1,
    // full volume. Only raitatieto tells that the track is missing.
    EXPECT_EQ(k.raidanNimi(1), QStringLiteral("Raita 2"));
    EXPECT_EQ(k.raidanVoimakkuus(0), 1);
    EXPECT_EQ(k.raidanVoimakkuus(1), 1);
    EXPECT_EQ(k.raidanSoitin(0), Soitin::piano);
    EXPECT_FALSE(k.raitatieto(1).has_value());
    // The melody has an entry even when no track list is stored; it is made up on the call.
    ASSERT_TRUE(k.raitatieto(0).has_value());
    EXPECT_EQ(k.raitatieto(0)->nimi, QStringLiteral("Melodia"));

    Kielivalinta kieli(QStringLiteral("en"));
    EXPECT_EQ(k.raidanNimi(3), QStringLiteral("Track 4"));
    EXPECT_EQ(nimi(Soitin::nokkahuilu), QStringLiteral("Recorder"));
}

TEST(Raidat, LisaaminenTekeeMelodianMerkinnan)
{
    Kappale k = kaksiTahtia();
    k.soitin = QStringLiteral("kitara");
    // The return value is the index of the new track, or nullopt when none was added.
    EXPECT_EQ(k.lisääRaita(QStringLiteral("Basso")), 1);
    ASSERT_TRUE(k.raidat.has_value());
    ASSERT_EQ(k.raidat->size(), 2);
    // The melody's name is stored in the language of the moment, so that
    // every reader of the file shows it.
    EXPECT_EQ((*k.raidat)[0], (Raitatieto{QStringLiteral("Melodia"), QStringLiteral("kitara"), std::nullopt}));
    EXPECT_EQ((*k.raidat)[1], (Raitatieto{QStringLiteral("Basso"), std::nullopt, std::nullopt}));
    EXPECT_EQ(k.raidanNimi(0), QStringLiteral("Melodia"));
    {
        Kielivalinta kieli(QStringLiteral("en"));
        EXPECT_EQ(k.raidanNimi(0), QStringLiteral("Melodia")) << "a stored name stays as it stands";
        Kappale englanniksi = kaksiTahtia();
        englanniksi.lisääRaita(QStringLiteral("Bass"));
        EXPECT_EQ((*englanniksi.raidat)[0].nimi, QStringLiteral("Melody"));
        // A file of an earlier version stored no melody name: it reads with
        // the default name in the reader's language.
        englanniksi.nimeäRaita(0, QString());
        EXPECT_EQ(englanniksi.raidanNimi(0), QStringLiteral("Melody"));
    }
    // A name of the user's own stays; a nameless extra track shows its default.
    k.nimeäRaita(0, QStringLiteral("Laulu"));
    EXPECT_EQ(k.raidanNimi(0), QStringLiteral("Laulu"));
    k.nimeäRaita(1, QString());
    EXPECT_EQ(k.raidanNimi(1), QStringLiteral("Raita 2"));
    // The instrument has moved into entry 0, so it is not held in two places that could disagree.
    EXPECT_FALSE(k.soitin.has_value());
    // The bars get one empty list for the new track at once, so the lists match the track list
    // from the start.
    for (const Tahti& t : k.tahdit)
        EXPECT_EQ(t.lisäraidat, (QList<QList<Tapahtuma>>{{}}));

    // A chord sheet takes no extra tracks. The refused call must not leave a half-made track list
    // behind, hence the comparison of the whole song.
    Kappale lehti = kaksiTahtia();
    lehti.laji = Kappalelaji::sointulehti;
    EXPECT_EQ(lehti.lisääRaita(QStringLiteral("x")), std::nullopt);
    EXPECT_EQ(lehti, [] {
        Kappale l = kaksiTahtia();
        l.laji = Kappalelaji::sointulehti;
        return l;
    }());
}

TEST(Raidat, PoistoPalauttaaYksiraitaiseksi)
{
    Kappale k = kaksiTahtia();
    k.lisääRaita(QStringLiteral("B"));
    // While a track list exists, the instrument is written to the melody's entry. Removing the
    // last extra track must carry it back to the song, or the choice would be lost with the list.
    k.asetaSoitin(0, Soitin::basso);
    k.poistaRaita(1);
    EXPECT_FALSE(k.raidat.has_value());
    EXPECT_EQ(k.soitin, QStringLiteral("basso"));
    for (const Tahti& t : k.tahdit)
        EXPECT_FALSE(t.lisäraidat.has_value());
}

TEST(Raidat, PoistoSiirtaaMuidenRaitojenTapahtumat)
{
    Kappale k = kolmeRaitaa();
    k.poistaRaita(1);
    ASSERT_EQ(k.raitoja(), 2);
    EXPECT_EQ(k.raidanNimi(1), QStringLiteral("Kolmas"));
    // Track 2 has moved down to 1 with its notes as well as its name.
    EXPECT_EQ(k.tahdit[0].tapahtumatRaidalla(1), (QList<Tapahtuma>{nuotti(Sävelnimi::e)}));

    const Kappale ennen = kolmeRaitaa();
    // The melody cannot be removed, and 3 is the first index past the three tracks.
    for (int raita : {0, -1, 3, 7}) {
        Kappale kopio = ennen;
        kopio.poistaRaita(raita);
        EXPECT_EQ(kopio, ennen) << raita;
    }
}

TEST(Raidat, LyhyetTahdinListatEivatKaada)
{
    // Bars holding fewer extra lists than the track list says.
    Kappale k = kolmeRaitaa();
    // Bar 0 has a list for track 1 only, and bar 1 has none at all, although the song has two
    // extra tracks.
    k.tahdit[0].lisäraidat = QList<QList<Tapahtuma>>{{nuotti(Sävelnimi::d)}};
    k.tahdit[1].lisäraidat = QList<QList<Tapahtuma>>{};

    Kappale siirretty = k;
    siirretty.siirräRaitaa(1, 1);
    EXPECT_EQ(siirretty.raidanNimi(1), QStringLiteral("Kolmas"));
    // A missing list counts as an empty one in the swap: the d note goes to track 2, and track 1
    // receives the emptiness.
    EXPECT_EQ(siirretty.tahdit[0].tapahtumatRaidalla(2), (QList<Tapahtuma>{nuotti(Sävelnimi::d)}));
    EXPECT_TRUE(siirretty.tahdit[0].tapahtumatRaidalla(1).isEmpty());

    Kappale poistettu = k;
    poistettu.poistaRaita(2);
    EXPECT_EQ(poistettu.raitoja(), 2);
    EXPECT_EQ(poistettu.tahdit[0].tapahtumatRaidalla(1), (QList<Tapahtuma>{nuotti(Sävelnimi::d)}));
    // Bar 1 had nothing to remove, but is still filled up to one list for the track that remains.
    EXPECT_EQ(poistettu.tahdit[1].lisäraidat, (QList<QList<Tapahtuma>>{{}}));
}

TEST(Raidat, SiirtoVaihtaaNaapurinKanssa)
{
    Kappale k = kolmeRaitaa();
    k.siirräRaitaa(2, -1);
    EXPECT_EQ(k.raidanNimi(1), QStringLiteral("Kolmas"));
    EXPECT_EQ(k.raidanNimi(2), QStringLiteral("Toinen"));
    EXPECT_EQ(k.tahdit[1].tapahtumatRaidalla(1), (QList<Tapahtuma>{nuotti(Sävelnimi::e)}));

    const Kappale ennen = kolmeRaitaa();
    // The melody neither moves nor gives up its place, a step must be 1 or -1, and a track cannot
    // go past the end of the list or start from outside it.
    const std::pair<int, int> eiMitään[] = {{1, -1}, {1, 2}, {0, 1}, {2, 1}, {5, -1}};
    for (const auto& [raita, suunta] : eiMitään) {
        Kappale kopio = ennen;
        kopio.siirräRaitaa(raita, suunta);
        EXPECT_EQ(kopio, ennen) << raita << " " << suunta;
    }
}

TEST(Raidat, VoimakkuusJaNimi)
{
    Kappale k = kolmeRaitaa();
    // Full volume is stored as no value at all. Values are clamped first, so 1.7 becomes 1 and is
    // likewise left unset, while -0.5 becomes a stored 0.
    k.asetaVoimakkuus(1, 1.0);
    EXPECT_FALSE((*k.raidat)[1].voimakkuus.has_value());
    k.asetaVoimakkuus(1, 1.7);
    EXPECT_FALSE((*k.raidat)[1].voimakkuus.has_value());
    k.asetaVoimakkuus(1, -0.5);
    EXPECT_EQ((*k.raidat)[1].voimakkuus, 0.0);
    k.asetaVoimakkuus(2, 0.5);
    EXPECT_DOUBLE_EQ(k.raidanVoimakkuus(2), 0.5);
    // A track without a name shows its default one, never an empty label.
    k.nimeäRaita(2, QString());
    EXPECT_EQ((*k.raidat)[2].nimi, QString());
    EXPECT_EQ(k.raidanNimi(2), QStringLiteral("Raita 3"));

    // With no track list there is nowhere to keep a volume or a name, so these calls change
    // nothing. The melody's instrument is the exception, because the song has a field of its own
    // for it.
    Kappale yksi = kaksiTahtia();
    yksi.asetaVoimakkuus(0, 0.5);
    yksi.nimeäRaita(0, QStringLiteral("x"));
    yksi.asetaSoitin(1, Soitin::kitara);
    EXPECT_EQ(yksi, kaksiTahtia());
    yksi.asetaSoitin(0, Soitin::kellopeli);
    EXPECT_EQ(yksi.soitin, QStringLiteral("kellopeli"));

    // Reading is guarded too, since an entry can be filled without the setters: an unknown
    // instrument plays as piano, and 3.0 is clamped to 1.
    Raitatieto tieto{QStringLiteral("x"), QStringLiteral("tuntematon"), 3.0};
    EXPECT_EQ(tieto.soitinlaji(), Soitin::piano);
    EXPECT_EQ(tieto.äänenvoimakkuus(), 1.0);
}

TEST(Raidat, VaihdettuJaMuokkaus)
{
    const Kappale k = kolmeRaitaa();
    // vaihdettu swaps a track with the melody, in both the bars and the track list, so code that
    // knows only the melody can work on it. Doing it twice gives the first song back.
    const Kappale v = k.vaihdettu(2);
    EXPECT_EQ(v.tahdit[0].tapahtumat, (QList<Tapahtuma>{nuotti(Sävelnimi::e)}));
    EXPECT_EQ(v.tahdit[0].tapahtumatRaidalla(2), (QList<Tapahtuma>{nuotti(Sävelnimi::c, QStringLiteral("la"))}));
    EXPECT_EQ(v.raidanNimi(0), QStringLiteral("Kolmas"));
    EXPECT_EQ(v.vaihdettu(2), k);
    EXPECT_EQ(k.vaihdettu(0), k);
    EXPECT_EQ(k.vaihdettu(3), k);

    Kappale muokattu = k;
    // The callback sees track 1 in the melody's place. Afterwards the tracks return to their own
    // places, and the callback's result is passed on.
    const int tulos = muokattu.muokkaaRaitaa(1, [](Kappale& näkymä) {
        näkymä.tahdit[0].tapahtumat.append(nuotti(Sävelnimi::a));
        return 7;
    });
    EXPECT_EQ(tulos, 7);
    EXPECT_EQ(muokattu.tahdit[0].tapahtumatRaidalla(1),
              (QList<Tapahtuma>{nuotti(Sävelnimi::d), nuotti(Sävelnimi::a)}));
    EXPECT_EQ(muokattu.tahdit[0].tapahtumat, k.tahdit[0].tapahtumat);
    EXPECT_EQ(muokattu.raidat, k.raidat);
}

TEST(Raidat, Stemma)
{
    Kappale k = kolmeRaitaa();
    k.lisäsäkeistöt = {QStringLiteral("säkeistö")};
    k.asetaSoitin(1, Soitin::kitara);
    k.tahdit[0].asetaTapahtumat({nuotti(Sävelnimi::d, QStringLiteral("x"))}, 1);

    // A part taken from an extra track becomes a song with one track: it gets that track's
    // instrument and loses verses and syllables, which belong to the melody.
    const Kappale yksi = k.stemma(1);
    EXPECT_FALSE(yksi.raidat.has_value());
    EXPECT_EQ(yksi.soitin, QStringLiteral("kitara"));
    EXPECT_TRUE(yksi.lisäsäkeistöt.isEmpty());
    EXPECT_FALSE(yksi.tahdit[0].tapahtumat[0].tavu().has_value());
    EXPECT_EQ(yksi.tahdit[0].tapahtumat[0].sävel()->sävelnimi, Sävelnimi::d);
    EXPECT_FALSE(yksi.tahdit[0].lisäraidat.has_value());

    const Kappale melodia = k.stemma(0);
    EXPECT_EQ(melodia.lisäsäkeistöt, k.lisäsäkeistöt);
    EXPECT_EQ(melodia.tahdit[0].tapahtumat[0].tavu(), QStringLiteral("la"));
    EXPECT_EQ(melodia.soitin, QStringLiteral("basso")); // the melody entry's instrument
}

TEST(Raidat, Normalisointi)
{
    Kappale yksi = kaksiTahtia();
    // A list with one entry is the same as no list. The instrument is rescued to the song, but the
    // name and the volume have no place there and are dropped.
    yksi.raidat = QList<Raitatieto>{{QStringLiteral("M"), QStringLiteral("basso"), 0.5}};
    yksi.tahdit[0].lisäraidat = QList<QList<Tapahtuma>>{{}};
    yksi.normalisoiRaidat();
    EXPECT_FALSE(yksi.raidat.has_value());
    EXPECT_EQ(yksi.soitin, QStringLiteral("basso"));
    EXPECT_FALSE(yksi.tahdit[0].lisäraidat.has_value());

    Kappale tyhjä = kaksiTahtia();
    tyhjä.soitin = QStringLiteral("kitara");
    // An empty list has no instrument to offer, so the song's own must not be overwritten.
    tyhjä.raidat = QList<Raitatieto>{};
    tyhjä.normalisoiRaidat();
    EXPECT_FALSE(tyhjä.raidat.has_value());
    EXPECT_EQ(tyhjä.soitin, QStringLiteral("kitara"));

    Kappale lehti = kolmeRaitaa();
    lehti.laji = Kappalelaji::sointulehti;
    lehti.normalisoiRaidat();
    EXPECT_FALSE(lehti.raidat.has_value());
    EXPECT_FALSE(lehti.tahdit[1].lisäraidat.has_value());

    Kappale vaillinainen = kolmeRaitaa();
    vaillinainen.tahdit[0].lisäraidat.reset();
    // Bar 1 now has three lists for two extra tracks, and bar 0 has none. Filling and cutting
    // happen at the end, so the e notes stay on track 2.
    vaillinainen.tahdit[1].lisäraidat->append({nuotti(Sävelnimi::f)});
    vaillinainen.normalisoiRaidat();
    EXPECT_EQ(vaillinainen.tahdit[0].lisäraidat->size(), 2);
    EXPECT_EQ(vaillinainen.tahdit[1].lisäraidat->size(), 2);
    EXPECT_EQ(vaillinainen.tahdit[1].tapahtumatRaidalla(2), (QList<Tapahtuma>{nuotti(Sävelnimi::e)}));
}

TEST(Raidat, SoittimetJaOhjelmat)
{
    // Several programs may share an instrument, as 9 and 14 do. A program with no counterpart
    // gives nullopt, which leaves the choice of a fallback to the caller.
    EXPECT_EQ(soitinGmOhjelmasta(9), Soitin::kellopeli);
    EXPECT_EQ(soitinGmOhjelmasta(14), Soitin::kellopeli);
    EXPECT_EQ(soitinGmOhjelmasta(74), Soitin::nokkahuilu);
    EXPECT_EQ(soitinGmOhjelmasta(16), std::nullopt);
    EXPECT_EQ(soitinGmOhjelmasta(40), std::nullopt);
    EXPECT_EQ(soitinGmOhjelmasta(0), Soitin::piano);
    EXPECT_EQ(melodiansoittimet().size(), 5);
    EXPECT_FALSE(melodiansoittimet().contains(Soitin::rummut));
    EXPECT_TRUE(onRummut(Soitin::rummut));
    EXPECT_EQ(Kappale::voimakkuusvaihtoehdot(), (QList<double>{0.25, 0.5, 0.75, 1.0}));
}

TEST(Tahti, PituusJaTyhjyys)
{
    Tahti t;
    EXPECT_TRUE(t.onTyhjä());
    // Lists without events do not make a bar non-empty, but a rest does, on whichever track it is.
    t.lisäraidat = QList<QList<Tapahtuma>>{{}, {}};
    EXPECT_TRUE(t.onTyhjä());
    t.asetaTapahtumat({Tauko{Kesto::koko}, Tauko{Kesto::puoli}}, 2);
    EXPECT_FALSE(t.onTyhjä());
    t.tapahtumat = {Tauko{Kesto::neljäsosa}};
    EXPECT_DOUBLE_EQ(t.kesto(), 1);
    // kesto counts the melody alone, while pituus is the longest track: 4 + 2 = 6 on track 2.
    EXPECT_DOUBLE_EQ(t.pituus(), 6);

    Tahti uusi;
    // Writing to track 3 of a bar without extra lists adds empty ones for tracks 1 and 2 first.
    // Reading past the end gives an empty list and adds nothing.
    uusi.asetaTapahtumat({Tauko{}}, 3);
    EXPECT_EQ(uusi.lisäraidat->size(), 3);
    EXPECT_TRUE(uusi.tapahtumatRaidalla(7).isEmpty());
}
