// One rule names the notes: the language the interface shows. With a system
// language that is neither Finnish nor English the interface falls back to
// English, and so do the palettes, the note keys and the shortcut window.

#include "SarvuYdin/malli/sovelluskieli.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/ohje/pikanappaimet.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/kaynnistys.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tahtitaso/sointunappi.h"
#include "Tessivo/tests/editori/editoritesti.h"
#include "kieli.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

using namespace editoritesti;

namespace {

// The language the start installs for a stored choice and the system's languages.
QString alkukieli(Sovelluskieli valinta, const QStringList& järjestelmä)
{
    return näytettäväKieli(kieli(valinta, järjestelmä, sovelluksenLokalisaatiot()));
}

// The notes a typed letter enters in a one-bar song, as the bar reads.
Tekstit kirjoitettu(const QString& kirjain)
{
    Editori e(kappale({"c4"}));
    e.muutaTilaa([](Muokkaustila& t) {
        t.paneeli = Paneeli::sävelet;
        t.kohdistin = Kohdistin{0, 1};
    });
    e.paina(kirjain.toStdString());
    return e.tahdit();
}

} // namespace

TEST(Savelnimet, KirjaimetSeuraavatNaytettavaaKielta)
{
    struct Rivi {
        const char* nimi;
        Sovelluskieli valinta;
        QStringList järjestelmä;
        const char* valikko; // the File menu as the interface shows it
        const char* h;       // the letter of h everywhere
    };
    const Rivi rivit[] = {
        {"suomi", Sovelluskieli::suomi, {u"sv-FI"_qs}, "&Tiedosto", "H"},
        {"englanti", Sovelluskieli::englanti, {u"fi-FI"_qs}, "&File", "B"},
        {"järjestelmä suomeksi", Sovelluskieli::järjestelmä, {u"fi-FI"_qs}, "&Tiedosto", "H"},
        {"järjestelmä ruotsiksi", Sovelluskieli::järjestelmä, {u"sv-FI"_qs, u"sv"_qs}, "&File", "B"},
        {"C-kieli", Sovelluskieli::järjestelmä, {u"C"_qs}, "&File", "B"},
    };
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.nimi);
        const QString kieli = alkukieli(r.valinta, r.järjestelmä);
        Kielivalinta näytetty(kieli);
        const QString h = QString::fromUtf8(r.h);
        const bool englanniksi = h == u"B";
        EXPECT_EQ(tessivoteksti("&Tiedosto"), QString::fromUtf8(r.valikko));

        // The key handler: the letter of h enters h, the other letter nothing.
        EXPECT_EQ(kirjoitettu(h.toLower()), (Tekstit{"c4 h4"}));
        EXPECT_EQ(kirjoitettu(englanniksi ? u"h"_qs : u"b"_qs), (Tekstit{"c4"}));

        // The shortcut window: the note row ends in the letter, and so does the
        // selected note's pitch row.
        Pikanappaimet ikkuna;
        ASSERT_FALSE(ikkuna.osiot().isEmpty());
        EXPECT_EQ(ikkuna.osiot().first().rivit.first().näppäimet.last(), h);

        // The palettes of a window: the octave range and the chord button of h.
        TessivoApp app;
        QPointer<DokumenttiIkkuna> editori = app.uusiKappale();
        ASSERT_TRUE(editori);
        Kappale laulu = kappale({"c4 d4"});
        editori->dokumentti().asetaKappale(laulu);
        QApplication::processEvents();
        const auto* oktaavit = editori->findChild<QLabel*>(u"paletti.oktaavialue"_qs);
        ASSERT_NE(oktaavit, nullptr);
        EXPECT_TRUE(oktaavit->text().contains(u"–"_qs + h.toLower())) << oktaavit->text().toStdString();
        const Sointunappi* hNappi = nullptr;
        for (const Sointunappi* nappi : editori->findChildren<Sointunappi*>())
            if (nappi->sointu().nimi == u"H")
                hNappi = nappi;
        ASSERT_NE(hNappi, nullptr);
        EXPECT_TRUE(hNappi->accessibleName().endsWith(u' ' + h)) << hNappi->accessibleName().toStdString();
        editori->suljeKysymättä();
    }
}
