#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/jakaminen/kuvatoimitus.h"
#include "Tessivo/jakaminen/tiedostotuonti.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

// A FIFO (or a folder) chosen where a file was expected is refused before it
// is read: nobody writes to the FIFO, so a read would wait forever and the
// test would end only by its time-out.
TEST(Tiedostotuonti, EiTavallistaTiedostoaEiLueta)
{
    QTemporaryDir kansio;
    const QString fifo = kansio.filePath(QStringLiteral("putki.musicxml"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString alikansio = kansio.filePath(QStringLiteral("kansio.mid"));
    ASSERT_TRUE(QDir().mkdir(alikansio));

    struct Tapaus {
        QString polku;
        QString viesti;
    } tapaukset[] = {
        {fifo, QStringLiteral("Tiedostoa ”putki.musicxml” ei voi avata, koska se ei ole tavallinen tiedosto.")},
        {alikansio, QStringLiteral("Tiedostoa ”kansio.mid” ei voi avata, koska se ei ole tavallinen tiedosto.")},
        {kansio.filePath(QStringLiteral("puuttuu.mid")), QStringLiteral("Tiedostoa ei voitu lukea.")},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.polku.toStdString());
        const auto tulos = Tiedostotuonti::tuo(t.polku);
        ASSERT_TRUE(std::holds_alternative<Syötevirhe>(tulos));
        EXPECT_EQ(std::get<Syötevirhe>(tulos).viesti(), t.viesti);
    }

    // A picture delivered as a file that turns out to be a FIFO.
    const QString kuvaputki = kansio.filePath(QStringLiteral("kuva.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(kuvaputki).constData(), 0600), 0);
    try {
        Kuvatoimitukset::lue(Kuvatoimitus{{}, QStringLiteral("image/png"), kuvaputki});
        ADD_FAILURE() << "luettiin";
    } catch (const Syötevirhe& virhe) {
        EXPECT_EQ(virhe.viesti(), QStringLiteral("Tiedostoa ”kuva.png” ei voi avata, koska se ei ole tavallinen tiedosto."));
    }
}
