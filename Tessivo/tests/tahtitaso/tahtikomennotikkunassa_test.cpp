// Where the bar commands act in note entry, in a shown window with the
// mouse and the keys as the desktop delivers them: at a chord name the
// teacher clicked (the note palette stays), and not at the chord place that
// stood before note entry began (a new song starts with one), which leaves
// them at the note cursor. Each command of the family is tried the same way.

#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/teemavarit.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tahtitaso/tahtitaso.h"
#include "kieli.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace muokkaustesti;

namespace {

constexpr int tahteja = 6;
constexpr int liitettävä = 7; // the number of the bar on the clipboard

// Six numbered bars, C on the first beat of bar 0 and F on that of bar 1.
Kappale laulu()
{
    Kappale k = numeroidut(tahteja);
    k.tahdit[0].soinnut.append(Tahdinsointu{0, *sointuMerkistä(QStringLiteral("C")), std::nullopt, std::nullopt});
    k.tahdit[1].soinnut.append(Tahdinsointu{0, *sointuMerkistä(QStringLiteral("F")), std::nullopt, std::nullopt});
    return k;
}

QList<int> numerotLeikkeessä()
{
    const QMimeData* tiedot = QApplication::clipboard()->mimeData();
    if (!tiedot || !tiedot->hasFormat(Tahtileike::tyyppi()))
        return {};
    const std::optional<Tahtileike> leike = Tahtileike::lue(tiedot->data(Tahtileike::tyyppi()));
    if (!leike)
        return {};
    Kappale k;
    k.tahdit = leike->tahdit;
    return numerot(k);
}

// The numbers 0 … tahteja − 1 changed by `muutos`.
QList<int> numerotMuutettuina(const std::function<void(QList<int>&)>& muutos)
{
    QList<int> n;
    for (int i = 0; i < tahteja; ++i)
        n.append(i);
    muutos(n);
    return n;
}

struct Komento {
    const char* nimi;
    Qt::Key näppäin;
    Qt::KeyboardModifiers muokkaimet;
    // The bar numbers after the command that acted at bar t (−1 a new empty bar).
    std::function<QList<int>(int t)> tahdit;
    // The clipboard after it; none: as before.
    std::function<std::optional<QList<int>>(int t)> leike;
    // The selected range after it.
    std::function<std::optional<Tahtialue>(int t)> alue;
};

const std::optional<Tahtialue> eiAluetta = std::nullopt;

const Komento komennot[] = {
    {"leikkaa", Qt::Key_X, Qt::ControlModifier,
     [](int t) { return numerotMuutettuina([t](QList<int>& n) { n.removeAt(t); }); },
     [](int t) { return std::optional(QList<int>{t}); }, [](int) { return eiAluetta; }},
    {"kopioi", Qt::Key_C, Qt::ControlModifier, [](int) { return numerotMuutettuina([](QList<int>&) {}); },
     [](int t) { return std::optional(QList<int>{t}); }, [](int) { return eiAluetta; }},
    {"monista", Qt::Key_D, Qt::ControlModifier,
     [](int t) { return numerotMuutettuina([t](QList<int>& n) { n.insert(t + 1, t); }); },
     [](int) { return std::optional<QList<int>>(); }, [](int t) { return std::optional(Tahtialue(t + 1, t + 1)); }},
    {"liitä", Qt::Key_V, Qt::ControlModifier,
     [](int t) { return numerotMuutettuina([t](QList<int>& n) { n.insert(t + 1, liitettävä); }); },
     [](int) { return std::optional<QList<int>>(); }, [](int t) { return std::optional(Tahtialue(t + 1, t + 1)); }},
    {"liitä korvaten", Qt::Key_V, Qt::ControlModifier | Qt::AltModifier,
     [](int t) { return numerotMuutettuina([t](QList<int>& n) { n[t] = liitettävä; }); },
     [](int) { return std::optional<QList<int>>(); }, [](int t) { return std::optional(Tahtialue(t, t)); }},
    {"vaihto oikealle", Qt::Key_Right, Qt::ShiftModifier, [](int) { return numerotMuutettuina([](QList<int>&) {}); },
     [](int) { return std::optional<QList<int>>(); },
     [](int t) { return std::optional(Tahtialue(t, std::min(t + 1, tahteja - 1))); }},
    {"vaihto vasemmalle", Qt::Key_Left, Qt::ShiftModifier, [](int) { return numerotMuutettuina([](QList<int>&) {}); },
     [](int) { return std::optional<QList<int>>(); }, [](int t) { return std::optional(Tahtialue(t, std::max(t - 1, 0))); }},
    {"lisää tahti", Qt::Key_T, Qt::ControlModifier,
     [](int t) { return numerotMuutettuina([t](QList<int>& n) { n.insert(t + 1, -1); }); },
     [](int) { return std::optional<QList<int>>(); }, [](int) { return eiAluetta; }},
};

struct Lähtö {
    const char* nimi;
    std::optional<int> napautettu; // the bar whose first chord name is clicked in note entry
    int kohde;                     // where the commands act
};

const Lähtö lähdöt[] = {
    {"napautettu sointu", 1, 1},
    // The chord place of the new song, left from chord entry: the commands
    // act at the note cursor, at the end of the last bar.
    {"jäänyt sointupaikka", std::nullopt, tahteja - 1},
    // The same place as the one left over, chosen again with a click.
    {"jäänyt paikka napautettuna", 0, 0},
};

struct TahtikomennotIkkunassa : testing::Test {
    TyhjatAsetukset asetukset;
    TessivoApp app;
    QPointer<DokumenttiIkkuna> ikkuna;

    void TearDown() override
    {
        if (ikkuna)
            ikkuna->suljeKysymättä();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::clipboard()->clear();
    }

    const Muokkaustila& tila() const { return ikkuna->ohjain()->tila(); }

    void näppäin(Qt::Key avain, Qt::KeyboardModifiers muokkaimet = Qt::NoModifier)
    {
        QTest::keyClick(ikkuna->windowHandle(), avain, muokkaimet);
        QCoreApplication::processEvents();
    }

    // A new song's window with the song in it, switched to note entry with
    // the key m, as a teacher starts.
    void avaa()
    {
        if (ikkuna)
            ikkuna->suljeKysymättä();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ikkuna = app.uusiKappale();
        ASSERT_TRUE(ikkuna);
        ASSERT_TRUE(QTest::qWaitForWindowActive(ikkuna));
        ASSERT_TRUE(tila().valinta) << "a new song has its first beat chosen";
        ikkuna->dokumentti().asetaKappale(laulu());
        ikkuna->dokumentti().historia().clear();
        QCoreApplication::processEvents();
        näppäin(Qt::Key_M);
        ASSERT_EQ(tila().paneeli, Paneeli::sävelet);
        ASSERT_EQ(tila().kohdistin, (Kohdistin{tahteja - 1, tahteja}));
    }

    // A click on the first chord name of a bar.
    void napauta(int tahti)
    {
        auto* taso = ikkuna->findChild<Tahtitaso*>();
        ASSERT_TRUE(taso);
        const Tahtikerros* k = taso->kerros(tahti);
        ASSERT_TRUE(k);
        ASSERT_FALSE(k->tahti().soinnut.isEmpty());
        const QPoint piste = (k->alue().topLeft() + k->sointupaikanAlue(0).center()).toPoint();
        QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, piste);
        QCoreApplication::processEvents();
    }

    // Pixels in the accent colour in the chord lane of each bar, as the bar
    // layer draws them: the chord-place highlight's border.
    QList<int> korostetutSointuraidat() const
    {
        auto* taso = ikkuna->findChild<Tahtitaso*>();
        if (!taso)
            return {};
        const QImage kuva = taso->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb korostus = Teemavarit::korostus(taso->palette()).rgb();
        QList<int> tulos;
        for (int t = 0; t < tahteja; ++t) {
            const Tahtikerros* k = taso->kerros(t);
            if (!k)
                return {};
            const double m = k->mittakaava();
            const QRect raita = QRectF(k->alue().left(), k->alue().top() + k->tahti().sointuraitaY * m, k->alue().width(),
                                       24 * m)
                                    .toAlignedRect()
                                    .intersected(kuva.rect());
            int n = 0;
            for (int y = raita.top(); y <= raita.bottom(); ++y)
                for (int x = raita.left(); x <= raita.right(); ++x)
                    n += kuva.pixel(x, y) == korostus;
            tulos.append(n);
        }
        return tulos;
    }

    // The bars whose chord lane shows a highlight.
    QList<int> korostetutTahdet() const
    {
        const QList<int> pisteet = korostetutSointuraidat();
        QList<int> tulos;
        for (int t = 0; t < pisteet.size(); ++t)
            if (pisteet.at(t) > 0)
                tulos.append(t);
        return tulos;
    }
};

} // namespace

TEST_F(TahtikomennotIkkunassa, NuottisyotossaKomennotToimivatValitullaPaikallaEivatJaaneella)
{
    Kappale lähde = numeroidut(liitettävä + 1);
    const QByteArray liitettäväLeike = kopioi(lähde, Tahtiväli{liitettävä, liitettävä}).json();
    for (const Lähtö& l : lähdöt) {
        for (const Komento& c : komennot) {
            SCOPED_TRACE(std::string(l.nimi) + ", " + c.nimi);
            avaa();
            if (HasFatalFailure())
                return;
            auto* tiedot = new QMimeData;
            tiedot->setData(Tahtileike::tyyppi(), liitettäväLeike);
            QApplication::clipboard()->setMimeData(tiedot);
            if (l.napautettu) {
                napauta(*l.napautettu);
                // The place is chosen, and the notes stay in front.
                ASSERT_TRUE(tila().valinta);
                EXPECT_EQ(tila().valinta->tahti, *l.napautettu);
                EXPECT_EQ(tila().paneeli, Paneeli::sävelet);
            }
            näppäin(c.näppäin, c.muokkaimet);
            EXPECT_EQ(numerot(ikkuna->dokumentti().kappale()), c.tahdit(l.kohde));
            EXPECT_EQ(numerotLeikkeessä(), c.leike(l.kohde).value_or(QList<int>{liitettävä}));
            EXPECT_EQ(tila().tahtialue, c.alue(l.kohde));
        }
    }
}

// A click on a chord name ends the bar range the way any plain click does:
// after Ctrl+D has left the copy selected, the next command acts at the
// clicked chord's bar.
TEST_F(TahtikomennotIkkunassa, SoinnunNapautusPaattaaTahtialueen)
{
    avaa();
    napauta(1);
    näppäin(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(tila().tahtialue, Tahtialue(2, 2));
    napauta(0);
    EXPECT_FALSE(tila().tahtialue);
    näppäin(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(numerot(ikkuna->dokumentti().kappale()), (QList<int>{1, 1, 2, 3, 4, 5}));
}

// The chord place is highlighted only where the commands act: in chord entry
// the place chosen (a new song's first beat); in note entry not the place left
// over from chord entry, but a chord name clicked since, the left-over one too
// when it is clicked again.
TEST_F(TahtikomennotIkkunassa, KorostettuSointupaikkaOnSeJollaKomennotToimivat)
{
    avaa();
    if (HasFatalFailure())
        return;
    const struct {
        const char* nimi;
        std::function<void()> tee;
        std::optional<int> korostettu;
    } vaiheet[] = {
        {"note entry on a new song", [] {}, std::nullopt},
        {"back to chord entry", [&] { näppäin(Qt::Key_M); }, 0},
        {"note entry again", [&] { näppäin(Qt::Key_M); }, std::nullopt},
        {"a chord name clicked", [&] { napauta(1); }, 1},
        {"the left-over place clicked", [&] { napauta(0); }, 0},
    };
    for (const auto& v : vaiheet) {
        SCOPED_TRACE(v.nimi);
        v.tee();
        EXPECT_EQ(korostetutTahdet(), v.korostettu ? QList<int>{*v.korostettu} : QList<int>{});
        // The bar the commands act at by the chord place.
        EXPECT_EQ(tila().sointupaikanTahti(), v.korostettu);
    }
}
