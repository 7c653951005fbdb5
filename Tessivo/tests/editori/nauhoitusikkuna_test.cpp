// The MIDI keyboard in editor windows: the window shown last receives the
// keys, a closed one leaves no receiver, and a take running when its window
// closes is finished and written while the song still lives, so that the
// close question covers it. Runs on the application's own sound output
// (the real-time null device here) and its shared keyboard, fed directly.

#include "SarvuSoitin/soitin/aanilaite.h"
#include "SarvuSoitin/soitin/aanipalaute.h"
#include "SarvuSoitin/soitin/midikosketin.h"
#include "Tessivo/editori/editorinauhoitus.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "kieli.h"
#include "odotus.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A window with a take of one note running in it.
EditoriNauhoitus* nauhoitaSavel(DokumenttiIkkuna& ikkuna)
{
    auto* nauhoitus = ikkuna.findChild<EditoriNauhoitus*>();
    if (!nauhoitus)
        return nullptr;
    nauhoitus->aloitaNauhoitus({.tempo = 120, .esisyöttö = false, .metronomi = false});
    // The key goes down once the output's clock has passed the take's start
    // (the output schedules ahead), and up a quarter note (0.5 s) later.
    const Äänipalaute& ääni = Äänipalaute::jaettu();
    const auto kelloOhi = [&](double aika) { return Odotus::kunnes([&] { return ääni.nykyhetki() > aika; }); };
    if (!nauhoitus->ohjain() || !nauhoitus->ohjain()->nauhoite()
        || !kelloOhi(nauhoitus->ohjain()->nauhoite()->alku() + 0.05))
        return nullptr;
    Midikosketin::jaettu().välitä(MidiViesti::alas(60), isäntäaika());
    if (!kelloOhi(ääni.nykyhetki() + 0.5))
        return nullptr;
    Midikosketin::jaettu().välitä(MidiViesti::ylös(60), isäntäaika());
    return nauhoitus;
}

bool onSäveliä(const Kappale& kappale)
{
    for (const Tahti& t : kappale.tahdit)
        for (const Tapahtuma& e : t.tapahtumat)
            if (e.sävel())
                return true;
    return false;
}

} // namespace

TEST(NauhoitusIkkunassa, SulkeminenKirjoittaaOtonEnnenKysymysta)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    TessivoApp app;
    QPointer<DokumenttiIkkuna> ikkuna = app.uusiKappale();
    ASSERT_TRUE(ikkuna);
    EditoriNauhoitus* nauhoitus = nauhoitaSavel(*ikkuna);
    ASSERT_TRUE(nauhoitus && nauhoitus->nauhoittaa());
    EXPECT_FALSE(ikkuna->dokumentti().onMuokattu());

    // The user cancels the question: the take is in the song, the window stays.
    EXPECT_FALSE(ikkuna->close());
    EXPECT_EQ(vastaukset->sulkemiskysymykset.size(), 1) << "the written take makes the song changed";
    ASSERT_TRUE(ikkuna);
    EXPECT_FALSE(nauhoitus->nauhoittaa());
    EXPECT_TRUE(onSäveliä(ikkuna->dokumentti().kappale()));
    EXPECT_EQ(Midikosketin::jaettu().lainoja(), 0);

    // Another take, and closing without saving: nothing is written after the window.
    nauhoitaSavel(*ikkuna);
    vastaukset->sulkemisvastaukset.enqueue(Sulkemisvastaus::hylkää);
    EXPECT_TRUE(ikkuna->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ikkuna);
    EXPECT_EQ(Midikosketin::jaettu().lainoja(), 0);
}

TEST(MidiIkkunassa, ViimeksiNaytettyIkkunaSaaSavelet)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    TessivoApp app;
    QPointer<DokumenttiIkkuna> ensimmäinen = app.uusiKappale();
    QPointer<DokumenttiIkkuna> toinen = app.uusiKappale();
    ASSERT_TRUE(ensimmäinen && toinen);
    Midikosketin::jaettu().välitä(MidiViesti::alas(64));
    Midikosketin::jaettu().välitä(MidiViesti::ylös(64));
    EXPECT_TRUE(onSäveliä(toinen->dokumentti().kappale())) << "the window shown last enters the note";
    EXPECT_FALSE(onSäveliä(ensimmäinen->dokumentti().kappale()));

    vastaukset->sulkemisvastaukset.enqueue(Sulkemisvastaus::hylkää);
    toinen->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(toinen);
    EXPECT_FALSE(Midikosketin::jaettu().vastaanottaja) << "a closed window leaves no receiver";
    ensimmäinen->hide();
    ensimmäinen->show();
    Midikosketin::jaettu().välitä(MidiViesti::alas(67));
    EXPECT_TRUE(onSäveliä(ensimmäinen->dokumentti().kappale()));
    ensimmäinen->suljeKysymättä();
}
