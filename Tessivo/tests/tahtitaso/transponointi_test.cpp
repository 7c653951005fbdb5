#include "Tessivo/tahtitaso/transponointi.h"

#include "SarvuYdin/malli/korkeus.h"
#include "Tessivo/tests/editori/editoritesti.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

using namespace editoritesti;

namespace {

Valevuorovaikutus& dialogit()
{
    return static_cast<Valevuorovaikutus&>(Vuorovaikutus::nykyinen());
}

// A song in C major whose first note is at the given MIDI note.
Kappale kappaleJossa(int midi)
{
    Kappale k = kappale({"c4 d4 e4 f4"});
    Sävel& s = *std::get_if<Sävel>(&k.tahdit[0].tapahtumat[0].arvo);
    const Korkeus korkeus = *Korkeus::midistä(midi, Kirjoitusasu::ylennys);
    s.sävelnimi = korkeus.sävelnimi;
    s.oktaavi = korkeus.oktaavi;
    s.etumerkki = korkeus.etumerkki;
    return k;
}

struct Ikkuna {
    Editori editori;
    QWidget ikkuna;
    QMenu muokkaa;
    Transponointi* transponointi;
    QAction* ylös;
    QAction* alas;

    explicit Ikkuna(const Kappale& kappale) : editori(kappale)
    {
        transponointi = new Transponointi(*editori.dokumentti, &ikkuna);
        transponointi->lisääValikkoon(&muokkaa);
        ylös = muokkaa.findChild<QAction*>(QStringLiteral("transponoi.ylos"));
        alas = muokkaa.findChild<QAction*>(QStringLiteral("transponoi.alas"));
        dialogit().ilmoitukset.clear();
    }
    int ensimmäinen() const { return midi(*editori.kappale().tahdit.at(0).tapahtumat.at(0).sävel()); }
};

} // namespace

TEST(Transponointi, YlosJaAlasSiirtavatSavellajinJaSavelet)
{
    Ikkuna i(kappaleJossa(60));
    ASSERT_TRUE(i.ylös && i.alas);
    EXPECT_EQ(i.ylös->shortcut(), QKeySequence(Qt::ALT | Qt::CTRL | Qt::Key_Up));
    EXPECT_EQ(i.alas->shortcut(), QKeySequence(Qt::ALT | Qt::CTRL | Qt::Key_Down));
    const int vaiheita = i.editori.dokumentti->historia().count();
    i.ylös->trigger();
    EXPECT_EQ(i.ensimmäinen(), 61);
    EXPECT_NE(i.editori.kappale().sävellaji, kappale({"c4"}).sävellaji);
    EXPECT_EQ(i.editori.dokumentti->historia().count(), vaiheita + 1);
    i.alas->trigger();
    i.alas->trigger();
    EXPECT_EQ(i.ensimmäinen(), 59);
    EXPECT_TRUE(dialogit().ilmoitukset.isEmpty());
}

TEST(Transponointi, AlueeltaLahtevaSavelTuoIlmoituksenEikaMuutaMitaan)
{
    for (const auto& [midi, estettyYlös] : {std::pair{95, true}, std::pair{36, false}}) {
        SCOPED_TRACE(midi);
        Ikkuna i(kappaleJossa(midi));
        const Kappale ennen = i.editori.kappale();
        QAction* estetty = estettyYlös ? i.ylös : i.alas;
        QAction* sallittu = estettyYlös ? i.alas : i.ylös;
        estetty->trigger();
        EXPECT_EQ(i.editori.kappale(), ennen);
        ASSERT_EQ(dialogit().ilmoitukset.size(), 1);
        EXPECT_EQ(dialogit().ilmoitukset.front().viesti, QStringLiteral("Sävellajia ei voitu vaihtaa"));
        EXPECT_EQ(dialogit().ilmoitukset.front().ohje, QStringLiteral("Kaikki sävelet eivät mahtuisi sarvujen sävelalaan."));
        sallittu->trigger();
        EXPECT_EQ(i.ensimmäinen(), midi + (estettyYlös ? -1 : 1));
        EXPECT_EQ(dialogit().ilmoitukset.size(), 1);
    }
}

TEST(Transponointi, EstettynaKomennotEivatToimi)
{
    Ikkuna i(kappaleJossa(60));
    i.transponointi->asetaEstetty(true);
    EXPECT_FALSE(i.ylös->isEnabled());
    EXPECT_FALSE(i.alas->isEnabled());
    EXPECT_FALSE(i.transponointi->toiminto());
    const Kappale ennen = i.editori.kappale();
    i.ylös->activate(QAction::Trigger); // a disabled action does nothing
    EXPECT_EQ(i.editori.kappale(), ennen);
    i.transponointi->asetaEstetty(false);
    EXPECT_TRUE(i.ylös->isEnabled());
}

TEST(Transponointi, PainikkeetIlmanToimintoaJaPikanappaimia)
{
    QMenu valikko;
    const QList<QAction*> napit = lisääTransponointipainikkeet(valikko.addMenu(QStringLiteral("x")), [] {
        return std::optional<Transponointitoiminto>();
    }, false);
    ASSERT_EQ(napit.size(), 2);
    for (QAction* a : napit) {
        EXPECT_FALSE(a->isEnabled());
        EXPECT_TRUE(a->shortcut().isEmpty());
        a->trigger(); // nothing to call: nothing happens
    }
    EXPECT_EQ(napit.at(0)->text(), QStringLiteral("Puoli sävelaskelta ylös"));
}
