// Practice: gates built from a timeline, the gate source that waits at each
// gate, and the checker's judgement of notes and chords at both levels.

#include "SarvuSoitin/soitin/porttieteneminen.h"
#include "SarvuYdin/tests/aikajana/aikajanatesti.h"
#include "valetoistolaite.h"

#include <gtest/gtest.h>

using namespace aikajanatesti;
using Arvio = Odotustarkistin::Arvio;

namespace {

using Pohjassa = std::map<int, double>;

// The default strength of 1 is over the default threshold of 0.5, so such notes count as heard.
Pohjassa pohjassa(std::initializer_list<int> sävelet, double voima = 1.0)
{
    Pohjassa s;
    for (int m : sävelet)
        s[m] = voima;
    return s;
}

// `vaihe` is what the checker asks of a chord gate that carries no phase of its own.
Odotustarkistin tarkistin(Vaatimustaso taso, Säestysvaihe vaihe = Säestysvaihe::kolmisointu, bool jaettu = false,
                          Syötteenominaisuudet ominaisuudet = Syötteenominaisuudet::oletus)
{
    return Odotustarkistin({.taso = taso, .jakopiste = 60, .jaettu = jaettu, .ominaisuudet = ominaisuudet,
                            .vaihe = vaihe});
}

// MIDI 60; the e1 after it is MIDI 64.
const Korkeus c1{Sävelnimi::c, Oktaavi::yksiviivainen, std::nullopt};
const Korkeus e1{Sävelnimi::e, Oktaavi::yksiviivainen, std::nullopt};

// Gates at time 0 that ask for one thing only: a note here, a chord in the next one.
Portti sävelportti(const Korkeus& k) { return Portti{0, k, std::nullopt, std::nullopt}; }
Portti sointuportti(const char* symboli) { return Portti{0, std::nullopt, merkki(symboli), std::nullopt}; }

// A gate source over a song at tempo 60, started on a device whose clock stands at 100.
struct Harjoitus {
    Harjoitus(const Kappale& k, Odotettava o, Odotustarkistin t, Aikajana::Asetukset asetukset = {})
        : kappale(k), aikajana(minuutissa60(k, asetukset)), lähde(laite, k, o, std::move(t))
    {
        laite.viive = 0;
    }
    void aloita(double kohdasta, bool esisyöttö = false)
    {
        // Asks for every sound, so that the tests can see which ones the source passes on to the
        // device.
        lähde.aloita(aikajana, esisyöttö, Toistoäänet::kaikki, kohdasta);
    }

    // Stands before `lähde`, which is constructed with it: members are built in this order and
    // destroyed in reverse.
    Valetoistolaite laite;
    Kappale kappale;
    Aikajana aikajana;
    Porttieteneminen lähde;
};

} // namespace

// Notes and chords at the same time share a gate: four notes at 0, 1, 2 and 3 s and chords at 0
// and 2 s give four gates, not six. Asking for only one kind leaves the other empty in each gate.
TEST(Portit, MelodiaJaSoinnutYhdistyvat)
{
    Kappale k = kappale({"c4 d4 e4 f4"});
    k.tahdit[0].soinnut = {sointu(0, "C"), sointu(2, "G")};
    const Aikajana a = minuutissa60(k);
    const QList<Portti> molemmat = Portit::rakenna(k, a, Odotettava::molemmat);
    ASSERT_EQ(molemmat.size(), 4);
    EXPECT_EQ(molemmat[0].hetki, 0);
    EXPECT_EQ(molemmat[0].sävel, c1);
    EXPECT_EQ(molemmat[0].sointu->nimi, "C");
    EXPECT_FALSE(molemmat[1].sointu);
    EXPECT_EQ(molemmat[2].sointu->nimi, "G");
    EXPECT_EQ(molemmat[2].sävel, e1);

    const QList<Portti> melodia = Portit::rakenna(k, a, Odotettava::melodia);
    EXPECT_EQ(melodia.size(), 4);
    EXPECT_TRUE(std::none_of(melodia.begin(), melodia.end(), [](const Portti& p) { return bool(p.sointu); }));
    const QList<Portti> soinnut = Portit::rakenna(k, a, Odotettava::soinnut);
    ASSERT_EQ(soinnut.size(), 2);
    // The second chord begins on the third quarter, 2 s at tempo 60.
    EXPECT_EQ(soinnut[1].hetki, 2);
    EXPECT_FALSE(soinnut[1].sävel);

    // In the komppi rhythm the bass strikes ask for the root alone.
    const Aikajana kompattu = minuutissa60(k, {.säestysrytmi = Säestysrytmi::komppi});
    const QList<Portti> kompit = Portit::rakenna(k, kompattu, Odotettava::soinnut);
    ASSERT_FALSE(kompit.isEmpty());
    EXPECT_EQ(kompit[0].vaihe, Säestysvaihe::pohjasävel);
    Odotustarkistin t = tarkistin(Vaatimustaso::tarkka);
    // The checker was built for the full triad, yet the lone root 48 passes: the phase stored in
    // the gate goes before the checker's own.
    EXPECT_EQ(t.arvioi(pohjassa({48}), kompit[0], 0), Arvio::oikein);
}

// The only gate is at 2 s, after the half rest. The position stops there however far the clock
// runs, and the time spent waiting is left out once the right note comes.
TEST(Porttieteneminen, OdottaaPortillaJaJatkaaSiita)
{
    Harjoitus h(kappale({"r2 c2", "r1"}), Odotettava::melodia, tarkistin(Vaatimustaso::tarkka));
    h.aloita(0);
    ASSERT_EQ(h.laite.soitot.size(), 1u);
    // The player makes the sound in practice, so the playback carries none and only gives a
    // running clock.
    EXPECT_TRUE(h.laite.soitot[0].äänet.onTyhjä());
    h.laite.nyt += 10;
    EXPECT_EQ(h.lähde.nykyinenKohta(), 2);

    // The right note name in the wrong octave, which the strict level does not accept.
    EXPECT_EQ(h.lähde.kuule(pohjassa({72})), Arvio::väärin);
    EXPECT_EQ(h.lähde.tarkistin().vääriä(), 1);
    EXPECT_EQ(h.lähde.kuule(pohjassa({})), std::nullopt);
    EXPECT_EQ(h.lähde.kuule(pohjassa({60})), Arvio::oikein);
    // The right answer opens the gate and clears the count of wrong presses for the next one.
    EXPECT_EQ(h.lähde.tarkistin().vääriä(), 0);
    EXPECT_EQ(h.lähde.nykyinenKohta(), 2);
    h.laite.nyt += 1.5;
    // 2 s at the gate plus 1.5 s since the answer; the 8 s of waiting do not show.
    EXPECT_NEAR(*h.lähde.nykyinenKohta(), 3.5, 1e-9);
    // After the last gate the position runs freely, and nothing more is judged.
    h.laite.nyt += 10;
    EXPECT_NEAR(*h.lähde.nykyinenKohta(), 13.5, 1e-9);
    EXPECT_EQ(h.lähde.kuule(pohjassa({62})), std::nullopt);

    // Stopped: nothing is judged; a takeover is noticed only while started.
    h.lähde.pysäytä();
    EXPECT_EQ(h.lähde.kuule(pohjassa({60})), std::nullopt);
    // By the contract of Toistolaite a stop raises the playback counter too, so the source must
    // not take its own stop for a takeover.
    EXPECT_FALSE(h.lähde.keskeytetty());
}

// The note is played 1 s before its gate at 2 s. The position must run on from 1 to 1.5 without a
// jump to the gate.
TEST(Porttieteneminen, OikeaVastausEnnenPorttiaEiPysaytaKelloa)
{
    Harjoitus h(kappale({"r2 c2"}), Odotettava::melodia, tarkistin(Vaatimustaso::tarkka));
    h.aloita(0);
    h.laite.nyt += 1;
    EXPECT_EQ(h.lähde.kuule(pohjassa({60})), Arvio::oikein);
    h.laite.nyt += 0.5;
    EXPECT_NEAR(*h.lähde.nykyinenKohta(), 1.5, 1e-9);
}

// The exact octave is demanded only when the level is strict and the input's octave can be relied
// on. Otherwise 72 or 48 passes for 60, while 61 is another note and fails at the easy level too.
TEST(Porttieteneminen, TasotJaOktaavi)
{
    struct Tapaus {
        Vaatimustaso taso;
        bool oktaaviLuotettava;
        int soitettu;
        std::optional<Arvio> arvio;
    };
    const std::vector<Tapaus> tapaukset{
        {Vaatimustaso::tarkka, true, 60, Arvio::oikein},
        {Vaatimustaso::tarkka, true, 72, Arvio::väärin},
        {Vaatimustaso::helppo, true, 72, Arvio::oikein},
        {Vaatimustaso::tarkka, false, 48, Arvio::oikein},
        {Vaatimustaso::helppo, true, 61, Arvio::väärin},
    };
    for (const Tapaus& c : tapaukset) {
        SCOPED_TRACE(c.soitettu);
        Syötteenominaisuudet o = Syötteenominaisuudet::oletus;
        o.oktaaviLuotettava = c.oktaaviLuotettava;
        Odotustarkistin t = tarkistin(c.taso, Säestysvaihe::kolmisointu, false, o);
        EXPECT_EQ(t.arvioi(pohjassa({c.soitettu}), sävelportti(c1), 0), c.arvio);
    }
}

// A wrong key counts when it goes down, not for as long as it is held. Of the presses here, 62, 62
// again after a release, and 64 count, which makes three.
TEST(Odotustarkistin, VaaraSavelLasketaanKerranPainallusta)
{
    Odotustarkistin t = tarkistin(Vaatimustaso::tarkka);
    const Portti p = sävelportti(c1);
    EXPECT_EQ(t.arvioi(pohjassa({62}), p, 0), Arvio::väärin);
    EXPECT_EQ(t.arvioi(pohjassa({62}), p, 0.1), std::nullopt);
    EXPECT_EQ(t.vääriä(), 1);
    EXPECT_EQ(t.arvioi(pohjassa({}), p, 0.2), std::nullopt);
    EXPECT_EQ(t.arvioi(pohjassa({62}), p, 0.3), Arvio::väärin);
    // 62 is still held and already counted; only 64 is new.
    EXPECT_EQ(t.arvioi(pohjassa({62, 64}), p, 0.4), Arvio::väärin);
    EXPECT_EQ(t.vääriä(), 3);
    // The right note passes although both wrong ones are still down.
    EXPECT_EQ(t.arvioi(pohjassa({62, 64, 60}), p, 0.5), Arvio::oikein);
    t.nollaa();
    EXPECT_EQ(t.vääriä(), 0);
}

// nollaa() moves the checker on to the next gate, and a key held across it belongs to the gate
// before. For a repeated c the held 60 is therefore neither right nor wrong until it is released
// and pressed again.
TEST(Odotustarkistin, EdelliseltaPortiltaPidettyEiKelpaa)
{
    Odotustarkistin t = tarkistin(Vaatimustaso::tarkka);
    const Portti p = sävelportti(c1);
    EXPECT_EQ(t.arvioi(pohjassa({60}), p, 0), Arvio::oikein);
    t.nollaa();
    EXPECT_EQ(t.arvioi(pohjassa({60}), p, 1), std::nullopt);
    EXPECT_EQ(t.vääriä(), 0);
    EXPECT_EQ(t.arvioi(pohjassa({}), p, 1.1), std::nullopt);
    EXPECT_EQ(t.arvioi(pohjassa({60}), p, 1.2), Arvio::oikein);
}

// For the chord C the notes are 48, 52 and 55 or their octaves. A chord note beyond what the phase
// asks gives no judgement at the strict level and passes at the easy one; a note foreign to the
// chord is wrong.
TEST(Odotustarkistin, SoinnutVaiheittain)
{
    struct Tapaus {
        const char* nimi;
        Vaatimustaso taso;
        Säestysvaihe vaihe;
        // In the broken triad each note is released before the next, so the checker has to collect
        // the notes over time.
        std::vector<Pohjassa> vaiheet; // judged one after the other
        std::optional<Arvio> viimeinen;
    };
    const std::vector<Tapaus> tapaukset{
        {"pohjasävel yksin", Vaatimustaso::tarkka, Säestysvaihe::pohjasävel, {pohjassa({48})}, Arvio::oikein},
        {"pohjasävel ja terssi tarkasti", Vaatimustaso::tarkka, Säestysvaihe::pohjasävel, {pohjassa({48, 52})},
         std::nullopt},
        {"pohjasävel ja terssi helposti", Vaatimustaso::helppo, Säestysvaihe::pohjasävel, {pohjassa({48, 52})},
         Arvio::oikein},
        {"terssi", Vaatimustaso::tarkka, Säestysvaihe::terssi, {pohjassa({48, 64})}, Arvio::oikein},
        {"kolmisointu yhtä aikaa", Vaatimustaso::tarkka, Säestysvaihe::kolmisointu, {pohjassa({52, 55, 60})},
         Arvio::oikein},
        {"kolmisointu murrettuna", Vaatimustaso::tarkka, Säestysvaihe::kolmisointu,
         {pohjassa({48}), pohjassa({}), pohjassa({52}), pohjassa({}), pohjassa({55})}, Arvio::oikein},
        {"molli ei käy duurista", Vaatimustaso::tarkka, Säestysvaihe::kolmisointu, {pohjassa({48, 51, 55})},
         Arvio::väärin},
        {"vieras sävel", Vaatimustaso::tarkka, Säestysvaihe::kolmisointu, {pohjassa({49})}, Arvio::väärin},
    };
    for (const Tapaus& c : tapaukset) {
        SCOPED_TRACE(c.nimi);
        // A new checker for each case, since it remembers keys and chord notes from earlier calls.
        Odotustarkistin t = tarkistin(c.taso, c.vaihe);
        std::optional<Arvio> arvio;
        double aika = 0;
        // Each step comes 0.1 s after the one before, and only the last answer is compared.
        for (const Pohjassa& s : c.vaiheet)
            arvio = t.arvioi(s, sointuportti("C"), aika += 0.1);
        EXPECT_EQ(arvio, c.viimeinen);
    }
}

// Chords that MusicXML brings (ninths, suspended sevenths, thirteenths, a
// half-diminished seventh by either name, a six-nine) pass at the strict
// level when their notes are held, in any order and octave, however long
// they are held; a note missing or one too many does not pass.
TEST(Odotustarkistin, TuodutSoinnutTarkallaTasolla)
{
    // `vajaat` also holds sets that are not short of a note: C6/9 has 71 too many, Cø7 has 57 in
    // place of 58, and CM9 has 58 in place of 59. The slash chord lacks its E altogether.
    struct Tapaus {
        const char* sointu;
        Pohjassa oikeat;
        Pohjassa vajaat;
    } tapaukset[] = {
        {"Cmaj9", pohjassa({48, 52, 55, 59, 62}), pohjassa({48, 52, 55, 59})},
        {"C7sus4", pohjassa({48, 53, 55, 58}), pohjassa({48, 53, 55})},
        {"C13", pohjassa({48, 52, 55, 58, 62, 69}), pohjassa({48, 52, 55, 58, 62})},
        {"Cø7", pohjassa({48, 51, 54, 58}), pohjassa({48, 51, 54, 57})},
        {"Cm7b5", pohjassa({51, 54, 58, 60}), pohjassa({48, 51, 54})},
        {"C6/9", pohjassa({48, 52, 55, 57, 62}), pohjassa({48, 52, 55, 57, 62, 71})},
        {"CM9", pohjassa({48, 52, 55, 59, 62}), pohjassa({48, 52, 55, 58, 62})},
        {"Cmaj9/E", pohjassa({40, 48, 55, 59, 62}), pohjassa({48, 55, 59, 62})},
    };
    for (const Tapaus& c : tapaukset) {
        SCOPED_TRACE(c.sointu);
        Odotustarkistin oikein = tarkistin(Vaatimustaso::tarkka);
        EXPECT_EQ(oikein.arvioi(c.oikeat, sointuportti(c.sointu), 0), Arvio::oikein);
        Odotustarkistin vajaa = tarkistin(Vaatimustaso::tarkka);
        // One checker hears the same keys at all three times, so holding them longer must not make
        // them pass. Only `oikein` is ruled out, because a missing note may give no judgement
        // where a foreign one is wrong.
        for (const double aika : {0.0, 1.0, 10.0})
            EXPECT_NE(vajaa.arvioi(c.vajaat, sointuportti(c.sointu), aika), Arvio::oikein);
    }
}

// The melody asks for 64 and the chord Am for 45, 48 and 52, with the split at 60. Either hand may
// come first; the gate opens when both are complete, and the half that is ready is not counted as
// wrong.
TEST(Odotustarkistin, KaksiKattaJakopisteella)
{
    Portti p{0, e1, merkki("Am"), std::nullopt};
    for (bool sointuEnsin : {false, true}) {
        SCOPED_TRACE(sointuEnsin);
        Odotustarkistin t = tarkistin(Vaatimustaso::tarkka, Säestysvaihe::kolmisointu, true);
        // An E below the split point belongs to the chord, not the melody.
        EXPECT_EQ(t.arvioi(pohjassa({52}), p, 0), std::nullopt);
        const Pohjassa ensin = sointuEnsin ? pohjassa({45, 48, 52}) : pohjassa({64});
        EXPECT_EQ(t.arvioi(ensin, p, 0.1), std::nullopt);
        EXPECT_EQ(t.arvioi(pohjassa({64, 45, 48, 52}), p, 0.2), Arvio::oikein);
        EXPECT_EQ(t.vääriä(), 0);
    }
}

// A note under the threshold does not exist for the checker, whether it is the right 60 or the
// wrong 62. A note over it must also last for `vakausaika`: heard at 5.0, it is still too young at
// 5.05 and passes at 5.1.
TEST(Odotustarkistin, KynnysJaVakausaika)
{
    Odotustarkistin hiljainen = tarkistin(Vaatimustaso::tarkka);
    EXPECT_EQ(hiljainen.arvioi(pohjassa({60}, 0.4), sävelportti(c1), 0), std::nullopt);
    EXPECT_EQ(hiljainen.arvioi(pohjassa({62}, 0.4), sävelportti(c1), 0), std::nullopt);
    EXPECT_EQ(hiljainen.vääriä(), 0);

    Syötteenominaisuudet o = Syötteenominaisuudet::oletus;
    o.vakausaika = 0.1;
    Odotustarkistin t = tarkistin(Vaatimustaso::tarkka, Säestysvaihe::kolmisointu, false, o);
    EXPECT_EQ(t.arvioi(pohjassa({60}), sävelportti(c1), 5.0), std::nullopt);
    // Tells the caller to ask again later, even if no key moves in between.
    EXPECT_TRUE(t.odottaaVakautta());
    EXPECT_EQ(t.arvioi(pohjassa({60}), sävelportti(c1), 5.05), std::nullopt);
    EXPECT_EQ(t.arvioi(pohjassa({60}), sävelportti(c1), 5.1), Arvio::oikein);
    EXPECT_FALSE(t.odottaaVakautta());
}

TEST(Porttieteneminen, AloituskohtaJaEsisyotto)
{
    // Gates every second; a start within 1e-6 s after a gate waits for that gate.
    Harjoitus h(kappale({"c4 d4 e4 f4", "g4 a4 h4 c4"}), Odotettava::melodia, tarkistin(Vaatimustaso::tarkka));
    // Gate n stands at n seconds. This start is 5e-7 s after gate 2 and still waits for it; the
    // next one is 1e-5 s after it and goes on to gate 3.
    h.aloita(2.0000005);
    EXPECT_EQ(h.lähde.seuraava(), 2);
    h.aloita(2.00001);
    EXPECT_EQ(h.lähde.seuraava(), 3);

    // With a count-in nothing is judged until the clock reaches the start.
    h.aloita(4, true);
    ASSERT_EQ(h.laite.soitot.size(), 3u);
    // Only the clicks of the count-in sound, although aloita() asks for every sound.
    EXPECT_EQ(h.laite.soitot.back().äänet, Toistoäänet::naksut);
    const double alku = h.laite.soitot.back().alku;
    h.laite.nyt = alku + 1;
    // The start is at 4, so a position of 1 lies three seconds before it.
    EXPECT_NEAR(*h.lähde.nykyinenKohta(), 1, 1e-9);
    EXPECT_EQ(h.lähde.kuule(pohjassa({67})), std::nullopt);
    h.laite.nyt = alku + 4;
    // The g held since the count-in is accepted once the start is reached; it does not have to be
    // pressed again.
    EXPECT_EQ(h.lähde.kuule(pohjassa({67})), Arvio::oikein);
}
