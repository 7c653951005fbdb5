// The live previews of the chord-sheet sheet and of the audio sheets tell a
// screen reader what the editor's page tells of the same song, in the
// interface language: the page named by the song's title, the title, and
// each bar with its chords and words, a pick-up named as such; each element
// lies where its part is drawn.

#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"
#include "Tessivo/aanisoinnut/esikatselusivu.h"
#include "Tessivo/jakaminen/sointulappusivu.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tahtitaso/tahtitaso.h"
#include "kieli.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <functional>
#include <gtest/gtest.h>

using namespace muokkaustesti;

namespace {

// A chord sheet with a pick-up, chords and words.
Kappale sointulehti()
{
    Kappale k = kappale({"r4:Il-", "r4:ta r4:on r4:jo r4:myö-", "r4:hä r4 r4 r4"}, Kappalelaji::sointulehti, {4, 4}, 1);
    k.nimi = QStringLiteral("Iltalaulu");
    k.tahdit[1].soinnut = {vapaa(0, QStringLiteral("Am")), vapaa(2, QStringLiteral("E7"))};
    k.tahdit[2].soinnut = {vapaa(0, QStringLiteral("Am"))};
    return k;
}

// What the editor's page tells: its name and its bars' names.
struct Puhe {
    QString nimi;
    QStringList tahdit;
};

Puhe editorinSivu(TessivoApp& app, const Kappale& k)
{
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    ikkuna->dokumentti().asetaKappale(k);
    QApplication::processEvents();
    Puhe puhe;
    auto* taso = ikkuna->findChild<Tahtitaso*>();
    QAccessibleInterface* tahdit = QAccessible::queryAccessibleInterface(taso);
    for (int i = 0; tahdit && i < tahdit->childCount(); ++i)
        puhe.tahdit.append(tahdit->child(i)->text(QAccessible::Name));
    // The paper of the page is named by the song's title.
    for (QWidget* w : ikkuna->sivu()->findChildren<QWidget*>())
        if (w->accessibleName() == k.nimi)
            puhe.nimi = w->accessibleName();
    ikkuna->suljeKysymättä();
    return puhe;
}

} // namespace

TEST(Esikatselujenpuhe, SamaNimiOtsikkoJaTahdetKuinEditorinSivulla)
{
    TessivoApp app;
    const Kappale k = sointulehti();
    const struct {
        const char* nimi;
        std::function<QWidget*(QWidget&)> näytä;
    } esikatselut[] = {
        {"sointulappu",
         [&k](QWidget& isäntä) {
             auto* sivu = new Sointulappusivu(&isäntä);
             sivu->näytä(k, 408, 1);
             return sivu;
         }},
        {"ääni",
         [&k](QWidget& isäntä) {
             auto* sivu = new Esikatselusivu(&isäntä);
             sivu->nayta(k, 408);
             return sivu;
         }},
    };
    for (const char* kieli : {"fi", "en"}) {
        SCOPED_TRACE(kieli);
        Kielivalinta kielivalinta{QString::fromLatin1(kieli)};
        const Puhe editori = editorinSivu(app, k);
        ASSERT_EQ(editori.tahdit.size(), 3);
        ASSERT_EQ(editori.nimi, QStringLiteral("Iltalaulu"));
        for (const auto& esikatselu : esikatselut) {
            SCOPED_TRACE(esikatselu.nimi);
            QWidget isäntä;
            QWidget* sivu = esikatselu.näytä(isäntä);
            EXPECT_EQ(sivu->accessibleName(), editori.nimi);
            QStringList nimet;
            for (QLabel* elementti : sivu->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                nimet.append(elementti->accessibleName());
                EXPECT_TRUE(sivu->rect().contains(elementti->geometry())) << elementti->accessibleName().toStdString();
                EXPECT_TRUE(elementti->testAttribute(Qt::WA_TransparentForMouseEvents));
            }
            // The title, then the bars as the editor names them.
            EXPECT_EQ(nimet, QStringList{editori.nimi} + editori.tahdit);
        }
    }
    // A new song renews the elements.
    Sointulappusivu sivu;
    sivu.näytä(kappale({"r4 r4 r4 r4"}, Kappalelaji::sointulehti), 408, 1);
    EXPECT_EQ(sivu.findChildren<QLabel*>(Qt::FindDirectChildrenOnly).size(), 2);
    EXPECT_EQ(sivu.accessibleName(), QStringLiteral("Nimetön kappale"));
}
