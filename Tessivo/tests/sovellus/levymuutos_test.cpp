// A song whose file another program changed after it was opened or saved is
// never written over without asking: the user overwrites, saves under another
// name, or keeps the song unsaved.

#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/tuki/avaus.h"
#include "Tessivo/tests/tuki/testitiedostot.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "kieli.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A file that cannot be opened reads as empty, the same as an empty file, so a comparison with
// expected contents fails instead of stopping the test.
QByteArray sisältö(const QString& polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Another program writes the file; `samaAika` puts its old time of change
// back, as a copy that keeps times would, so only the contents tell.
void toinenKirjoittaa(const QString& polku, const QByteArray& tavut, bool samaAika = false)
{
    // Read before the file is opened for writing, since truncating it already gives it a new time.
    const QDateTime aika = QFileInfo(polku).lastModified();
    QFile f(polku);
    // A fatal assertion needs a function that returns void, and it leaves only this helper: the
    // test that called it runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(tavut);
    if (samaAika) {
        ASSERT_TRUE(f.setFileTime(aika, QFileDevice::FileModificationTime));
    }
}

// The song's title changed in the window: an unsaved change.
void muuta(DokumenttiIkkuna& ikkuna, const QString& nimi)
{
    // The edit is made on a copy and handed back through asetaKappale; changing the copy alone
    // would leave the document unmodified.
    Kappale k = ikkuna.dokumentti().kappale();
    k.nimi = nimi;
    ikkuna.dokumentti().asetaKappale(k);
}

// A copy of a test song open in its window, with the test's dialog answers.
struct AvattuLaulu {
    // The order of the members matters, as they are initialised in it: the folder must exist
    // before the song is copied into it, and the app and the path before the window is opened.
    // They are destroyed in reverse, so the app goes while the folder and the answers still exist.
    Vastaukset vastaukset;
    QTemporaryDir kansio;
    QString polku;
    TessivoApp app;
    DokumenttiIkkuna* ikkuna;

    explicit AvattuLaulu(const char* nimi) : polku(kopio(kansio, nimi)), ikkuna(avaaJaOdota(app, polku)) {}
    ~AvattuLaulu()
    {
        // The window is null when opening failed, and this runs then too, after the test's own
        // assertion has returned. The songs are often still modified here, so an ordinary close
        // would ask about saving.
        if (ikkuna)
            ikkuna->suljeKysymättä();
        poistaSuljetut();
    }
};

} // namespace

TEST(Levymuutos, MuutettuTiedostoKysytaanEnnenTallennusta)
{
    TyhjatAsetukset asetukset;
    struct Tapaus {
        const char* nimi;
        Levymuutosvastaus vastaus;
        bool samaAika;
    } const tapaukset[] = {
        {"cancel keeps both: the file as the other program left it, the song unsaved", Levymuutosvastaus::peru, false},
        {"overwrite writes the song", Levymuutosvastaus::korvaa, false},
        {"save as writes elsewhere and leaves the file", Levymuutosvastaus::tallennaNimellä, false},
        {"a change that kept the file's size and time is seen by its contents", Levymuutosvastaus::peru, true},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Made anew for each case, so a file, a window or an unused answer from one case cannot
        // reach the next.
        AvattuLaulu laulu("jaakko-kulta");
        const QString& polku = laulu.polku;
        DokumenttiIkkuna* ikkuna = laulu.ikkuna;
        Vastaukset& vastaukset = laulu.vastaukset;
        ASSERT_NE(ikkuna, nullptr);
        muuta(*ikkuna, QStringLiteral("Minun laulu"));
        // The other program's version: the same length when only the contents may tell.
        QByteArray toisen = sisältö(polku);
        // Both titles are 12 bytes and differ in the case of one letter, so the size stays the
        // same. The other branch puts 21 bytes in place of 12, so the size changes as well.
        if (t.samaAika)
            toisen.replace("Jaakko kulta", "Jaakko Kulta");
        else
            toisen.replace("Jaakko kulta", "Toisen ohjelman laulu");
        toinenKirjoittaa(polku, toisen, t.samaAika);

        const QString muualle = laulu.kansio.filePath(QStringLiteral("minun.sarvut.json"));
        // The answers must be queued before tallenna(), which asks while it runs. The path is
        // queued in every case, though only saving under another name expects a file there.
        vastaukset->levymuutosvastaukset.enqueue(t.vastaus);
        vastaukset->tallennuspaikat.enqueue(muualle);
        const bool tallennettu = ikkuna->tallenna();

        // Exactly one question, with the file's name and not its folder. An empty list would mean
        // that the change went unnoticed.
        EXPECT_EQ(vastaukset->levymuutoskysymykset, QStringList{QStringLiteral("jaakko-kulta.sarvut.json")});
        switch (t.vastaus) {
        case Levymuutosvastaus::peru:
            EXPECT_FALSE(tallennettu);
            EXPECT_EQ(sisältö(polku), toisen);
            EXPECT_TRUE(ikkuna->dokumentti().onMuokattu());
            break;
        case Levymuutosvastaus::korvaa: {
            EXPECT_TRUE(tallennettu);
            // Opened afresh from the disk, so the title checked is the one written and not the one
            // in the window.
            std::unique_ptr<Dokumentti> levyllä(Dokumentti::avaa(polku));
            EXPECT_EQ(levyllä->kappale().nimi, QStringLiteral("Minun laulu"));
            break;
        }
        case Levymuutosvastaus::tallennaNimellä: {
            EXPECT_TRUE(tallennettu);
            EXPECT_EQ(sisältö(polku), toisen);
            // After saving under another name the document belongs to the new file, so a later
            // save would not go to the other program's version.
            EXPECT_EQ(ikkuna->dokumentti().polku(), muualle);
            std::unique_ptr<Dokumentti> levyllä(Dokumentti::avaa(muualle));
            EXPECT_EQ(levyllä->kappale().nimi, QStringLiteral("Minun laulu"));
            break;
        }
        }
    }
}

// No answers are queued here, and the question list is checked once at the end, so it covers all
// four saves. The traces share one scope: a late failure shows the earlier ones too.
TEST(Levymuutos, OmaTallennusJaKoskettaminenEivatOleMuutoksia)
{
    TyhjatAsetukset asetukset;
    AvattuLaulu laulu("iltalaulu");
    const QString& polku = laulu.polku;
    DokumenttiIkkuna* ikkuna = laulu.ikkuna;
    Vastaukset& vastaukset = laulu.vastaukset;
    ASSERT_NE(ikkuna, nullptr);

    SCOPED_TRACE("saving twice: the second save finds the file as the first left it");
    muuta(*ikkuna, QStringLiteral("Ilta 1"));
    EXPECT_TRUE(ikkuna->tallenna());
    muuta(*ikkuna, QStringLiteral("Ilta 2"));
    EXPECT_TRUE(ikkuna->tallenna());

    SCOPED_TRACE("a file only touched (the same contents, a new time) is no change");
    {
        const QByteArray sama = sisältö(polku);
        QFile f(polku);
        // ReadWrite opens the file without truncating it; setFileTime needs an open file.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // One hour back, so the time surely differs from the one the last save left.
        ASSERT_TRUE(f.setFileTime(QFileInfo(polku).lastModified().addSecs(-3600), QFileDevice::FileModificationTime));
        EXPECT_EQ(sisältö(polku), sama);
    }
    muuta(*ikkuna, QStringLiteral("Ilta 3"));
    EXPECT_TRUE(ikkuna->tallenna());

    SCOPED_TRACE("a file removed meanwhile is written again");
    ASSERT_TRUE(QFile::remove(polku));
    muuta(*ikkuna, QStringLiteral("Ilta 4"));
    EXPECT_TRUE(ikkuna->tallenna());
    std::unique_ptr<Dokumentti> levyllä(Dokumentti::avaa(polku));
    EXPECT_EQ(levyllä->kappale().nimi, QStringLiteral("Ilta 4"));

    EXPECT_TRUE(vastaukset->levymuutoskysymykset.isEmpty());
}

TEST(Levymuutos, SulkemisenTallennusKysyyMyos)
{
    TyhjatAsetukset asetukset;
    AvattuLaulu laulu("iltalaulu");
    ASSERT_NE(laulu.ikkuna, nullptr);
    muuta(*laulu.ikkuna, QStringLiteral("Minun ilta"));
    const QByteArray toisen = sisältö(laulu.polku).replace("Iltalaulu", "Toisen iltalaulu");
    toinenKirjoittaa(laulu.polku, toisen);
    // Closing with "Tallenna" asks too; cancelling keeps the window open.
    laulu.vastaukset->sulkemisvastaukset.enqueue(Sulkemisvastaus::tallenna);
    // The second answer in turn: the first chooses saving, and that save then finds the changed
    // file and asks its own question.
    laulu.vastaukset->levymuutosvastaukset.enqueue(Levymuutosvastaus::peru);
    // QWidget::close() returns false when the window refuses to close.
    EXPECT_FALSE(laulu.ikkuna->close());
    EXPECT_EQ(laulu.vastaukset->levymuutoskysymykset.size(), 1);
    EXPECT_EQ(sisältö(laulu.polku), toisen);
    EXPECT_EQ(laulu.app.ikkunat().size(), 1);
}
