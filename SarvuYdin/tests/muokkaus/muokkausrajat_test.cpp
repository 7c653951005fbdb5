// Edits near the limits of the song file: an edit that would take the song
// past a limit is refused with the limit in its hint, exactly where saving
// would refuse the result; an edit that keeps within, or makes a song that
// is already too large no larger, goes through.

#include "SarvuYdin/malli/kappaleenkoko.h"
#include "SarvuYdin/malli/lukurajat.h"
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "SarvuYdin/malli/savellajinvaihto.h"
#include "SarvuYdin/malli/tiedostonkoko.h"
#include "SarvuYdin/muokkaus/muokkausrajat.h"
#include "SarvuYdin/muokkaus/tahdit.h"
#include "SarvuYdin/muokkaus/tahtileike.h"
#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"

#include <gtest/gtest.h>

#include <functional>

using namespace muokkaustesti;

namespace {

constexpr int tahtiraja = int(Lukurajat::tahteja);
constexpr int tapahtumaraja = int(Lukurajat::tapahtumia);

// `tahteja` empty bars.
Kappale tahdeista(int tahteja)
{
    Kappale k;
    k.nimi = QStringLiteral("Pitkä");
    k.tahdit = QList<Tahti>(tahteja, Tahti{});
    return k;
}

// Ten bars holding `tapahtumia` quarter rests between them.
Kappale tapahtumista(int tapahtumia)
{
    Kappale k = tahdeista(10);
    for (int i = 0; i < tapahtumia; ++i)
        k.tahdit[i % 10].tapahtumat.append(Tauko{Kesto::neljäsosa, false, std::nullopt, false});
    return k;
}

Kappale tavulla(qsizetype merkkejä)
{
    Kappale k = tahdeista(2);
    k.tahdit[0].tapahtumat = tapahtumat("c4 d4");
    k.tahdit[0].tapahtumat[0].asetaTavu(QString(merkkejä, u'a'), false);
    return k;
}

Tahtileike leike(int tahteja)
{
    return {.tahdit = QList<Tahti>(tahteja, tahti("c4 d4"))};
}

bool tallentuu(const Kappale& k)
{
    try {
        Sarvutiedosto(k).kirjoita();
        return true;
    } catch (const Syötevirhe&) {
        return false;
    }
}

enum class Tulos { tehdään, liikaaTahtejaTaiTapahtumia, liianPitkäTavu };

} // namespace

TEST(Muokkausrajat, MuokkausRajanYliHylataanKutenTallennus)
{
    struct Rivi {
        const char* nimi;
        std::function<Kappale()> kappale;
        std::function<void(Kappale&)> muokkaus;
        Tulos tulos;
    };
    const Rivi rivit[] = {
        {"Add Bar below the limit", [] { return tahdeista(tahtiraja - 1); }, [](Kappale& k) { lisääTahti(k); },
         Tulos::tehdään},
        {"Add Bar at the limit", [] { return tahdeista(tahtiraja); }, [](Kappale& k) { lisääTahti(k, 3); },
         Tulos::liikaaTahtejaTaiTapahtumia},
        {"paste one bar to the limit", [] { return tahdeista(tahtiraja - 1); },
         [](Kappale& k) { liitä(k, leike(1), 5); }, Tulos::tehdään},
        {"paste two bars one short of the limit", [] { return tahdeista(tahtiraja - 1); },
         [](Kappale& k) { liitä(k, leike(2), 5); }, Tulos::liikaaTahtejaTaiTapahtumia},
        {"paste replacing inside a full song", [] { return tahdeista(tahtiraja); },
         [](Kappale& k) { liitäKorvaten(k, leike(3), 0); }, Tulos::tehdään},
        {"paste replacing past the end of a full song", [] { return tahdeista(tahtiraja); },
         [](Kappale& k) { liitäKorvaten(k, leike(2), tahtiraja - 1); }, Tulos::liikaaTahtejaTaiTapahtumia},
        {"duplicate in a full song", [] { return tahdeista(tahtiraja); },
         [](Kappale& k) { monista(k, {0, 0}); }, Tulos::liikaaTahtejaTaiTapahtumia},
        {"delete bars from a song already too long", [] { return tahdeista(tahtiraja + 5); },
         [](Kappale& k) { poistaTahdit(k, {0, 1}); }, Tulos::tehdään},
        {"a recording that fills the song to the event limit", [] { return tapahtumista(tapahtumaraja - 2); },
         [](Kappale& k) { korvaaTahdit(k, 10, {tahti("c4 d4")}); }, Tulos::tehdään},
        {"a recording one event past the limit", [] { return tapahtumista(tapahtumaraja - 2); },
         [](Kappale& k) { korvaaTahdit(k, 10, {tahti("c4 d4 e4")}); }, Tulos::liikaaTahtejaTaiTapahtumia},
        {"an event removed from a song with too many", [] { return tapahtumista(tapahtumaraja + 3); },
         [](Kappale& k) { k.tahdit[0].tapahtumat.removeLast(); }, Tulos::tehdään},
        {"an event added to a song with too many", [] { return tapahtumista(tapahtumaraja + 3); },
         [](Kappale& k) { k.tahdit[0].tapahtumat.append(Tauko{}); }, Tulos::liikaaTahtejaTaiTapahtumia},
        {"transposing a full song", [] {
             Kappale k = tapahtumista(tapahtumaraja - 2);
             k.tahdit[0].tapahtumat += tapahtumat("c4 e4");
             return k;
         },
         [](Kappale& k) { k = transponoituPuolisävelaskel(k, 2); }, Tulos::tehdään},
        {"a syllable at its limit", [] { return tavulla(1); },
         [](Kappale& k) { k.tahdit[0].tapahtumat[1].asetaTavu(QString(Lukurajat::tavunMerkkejä, u'b'), false); },
         Tulos::tehdään},
        {"a syllable one past its limit", [] { return tavulla(1); },
         [](Kappale& k) { k.tahdit[0].tapahtumat[1].asetaTavu(QString(Lukurajat::tavunMerkkejä + 1, u'b'), false); },
         Tulos::liianPitkäTavu},
        {"a too long syllable shortened", [] { return tavulla(Lukurajat::tavunMerkkejä + 9); },
         [](Kappale& k) { k.tahdit[0].tapahtumat[0].asetaTavu(QString(Lukurajat::tavunMerkkejä + 2, u'a'), false); },
         Tulos::tehdään},
    };
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.nimi);
        const Kappale ennen = r.kappale();
        Kappale jälkeen = ennen;
        r.muokkaus(jälkeen);
        ASSERT_NE(jälkeen, ennen) << "the edit changes the song";
        const std::optional<Syötevirhe> virhe = Muokkausrajat::tarkista(ennen, jälkeen);
        switch (r.tulos) {
        case Tulos::tehdään:
            EXPECT_EQ(virhe, std::nullopt) << virhe->viesti().toStdString();
            break;
        case Tulos::liikaaTahtejaTaiTapahtumia:
            ASSERT_TRUE(virhe);
            EXPECT_TRUE(virhe->viesti().startsWith(QStringLiteral("Muutosta ei tehty"))) << virhe->viesti().toStdString();
            EXPECT_EQ(virhe->ohje(), Kappaleenkoko::rajaohje());
            break;
        case Tulos::liianPitkäTavu:
            ASSERT_TRUE(virhe);
            EXPECT_TRUE(virhe->viesti().startsWith(QStringLiteral("Muutosta ei tehty"))) << virhe->viesti().toStdString();
            EXPECT_EQ(virhe->ohje(), Kappaleenkoko::tavuohje());
            break;
        }
        // From a song that saves, an edit is refused exactly when saving would refuse its result.
        if (tallentuu(ennen)) {
            EXPECT_EQ(virhe.has_value(), !tallentuu(jälkeen));
        }
    }
}

// The message names what the song would hold, in the user's numbers.
TEST(Muokkausrajat, ViestiKertooMitaKappaleessaOlisi)
{
    const Kappale ennen = tahdeista(tahtiraja);
    Kappale jälkeen = ennen;
    lisääTahti(jälkeen);
    const std::optional<Syötevirhe> virhe = Muokkausrajat::tarkista(ennen, jälkeen);
    ASSERT_TRUE(virhe);
    EXPECT_EQ(virhe->viesti(), QStringLiteral("Muutosta ei tehty, koska kappaleessa olisi sen jälkeen %1 tahtia ja 0 säveltä ja taukoa.")
                                   .arg(QLocale().toString(tahtiraja + 1)));
}

// Events on extra tracks count as the file counts them: those of lists that
// the song's tracks do not hold are dropped when it is written, and so do
// not count against an edit.
TEST(Muokkausrajat, RaitojenTapahtumatLasketaanKutenTiedostossa)
{
    Kappale ennen = tahdeista(2);
    Kappale jälkeen = ennen;
    // Without a track list, the extra lists go when the song is written.
    jälkeen.tahdit[0].lisäraidat = QList<QList<Tapahtuma>>{QList<Tapahtuma>(tapahtumaraja + 1, Tauko{})};
    EXPECT_EQ(Muokkausrajat::tarkista(ennen, jälkeen), std::nullopt);
    // With two tracks they are the second track's events.
    ennen.raidat = QList<Raitatieto>(2);
    ennen.normalisoiRaidat();
    jälkeen.raidat = ennen.raidat;
    EXPECT_TRUE(Muokkausrajat::tarkista(ennen, jälkeen));
}

namespace {

constexpr qint64 tiedostoraja = Sarvutiedosto::enintäänTavuja;

// A song whose file on one line is `vajaa` bytes short of the limit: notes
// whose syllables share one long text (three bytes a letter, as € is), and
// the title filling the rest byte by byte.
Kappale tiedostorajanAlla(qint64 vajaa, const std::optional<QString>& sanateksti = std::nullopt)
{
    Kappale k = tahdeista(1);
    const QString tavu(int(Lukurajat::tavunMerkkejä), QChar(0x20ac));
    Tahti t = tahti("c4 d4 e4 f4");
    for (Tapahtuma& tapahtuma : t.tapahtumat)
        tapahtuma.asetaTavu(tavu, false);
    constexpr qint64 tahdinKoko = 4 * (3 * Lukurajat::tavunMerkkejä + 200);
    k.tahdit = QList<Tahti>(int((tiedostoraja - 256 * 1024) / tahdinKoko), t);
    const qint64 koko = *Tiedostonkoko::tarkka(k, sanateksti);
    k.nimi += QString(int(tiedostoraja - vajaa - koko), u'a');
    EXPECT_EQ(*Tiedostonkoko::tarkka(k, sanateksti), tiedostoraja - vajaa);
    return k;
}

QString pidennetty(const QString& teksti, qsizetype merkkejä)
{
    return teksti + QString(merkkejä, u'b');
}

} // namespace

// Near the limit the file is measured exactly: an edit that takes it to the
// limit goes through, one byte more is refused with the size in the
// message and the limit in the hint, as saving would refuse it. A song
// already too large may still shrink, and the lyrics text kept beside the
// song counts too.
TEST(Muokkausrajat, TiedostonKokoRajataanRajanLahellaTarkasti)
{
    const Kappale ennen = tiedostorajanAlla(5);
    Kappale rajalle = ennen;
    rajalle.nimi = pidennetty(rajalle.nimi, 5);
    EXPECT_EQ(Muokkausrajat::tarkista(ennen, rajalle), std::nullopt);
    EXPECT_EQ(Sarvutiedosto(rajalle).kirjoita().size(), tiedostoraja) << "saved on one line, at the limit";

    Kappale yli = ennen;
    yli.nimi = pidennetty(yli.nimi, 6);
    const std::optional<Syötevirhe> virhe = Muokkausrajat::tarkista(ennen, yli);
    ASSERT_TRUE(virhe);
    EXPECT_EQ(virhe->viesti(), QStringLiteral("Muutosta ei tehty, koska kappaleesta tulisi sen jälkeen liian suuri tiedosto (%1 Mt).")
                                   .arg(QLocale().toString(32.1, 'f', 1)))
        << "a byte over the limit is more than 32.0";
    EXPECT_EQ(virhe->ohje(), Sarvutiedosto::kokoraja());

    // A transposition adds an accidental to each note and the key.
    EXPECT_TRUE(Muokkausrajat::tarkista(ennen, transponoituPuolisävelaskel(ennen, 1)));

    Kappale suurempi = ennen;
    suurempi.nimi = pidennetty(suurempi.nimi, 8);
    EXPECT_EQ(Muokkausrajat::tarkista(suurempi, yli), std::nullopt) << "a song already too large may shrink";
    EXPECT_TRUE(Muokkausrajat::tarkista(yli, suurempi)) << "but not grow";

    const QString sanateksti(6, u's');
    EXPECT_TRUE(Muokkausrajat::tarkista(ennen, rajalle, sanateksti));
}
