#include "Tessivo/sovellus/ilmentyma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <chrono>
#include <future>

TEST(Ilmentyma, MyohempiKaynnistysAntaaTiedostotKaynnissaolevalle)
{
    QTemporaryDir kansio;
    const QString osoite = kansio.filePath(QStringLiteral("tessivo.socket"));
    Ilmentyma ensimmäinen(osoite);
    // Nothing runs yet: the first start keeps its files.
    EXPECT_FALSE(Ilmentyma(osoite).valitaKaynnissaolevalle({QStringLiteral("a.sarvut.json")}));
    ASSERT_TRUE(ensimmäinen.kuuntele());
    QSignalSpy pyynnöt(&ensimmäinen, &Ilmentyma::avausPyydetty);

    // The second start runs in a process of its own; here a thread stands in for it.
    const QString suhteellinen = QStringLiteral("laulu 1.sarvut.json");
    auto toinen = std::async(std::launch::async, [osoite, suhteellinen] {
        return Ilmentyma(osoite).valitaKaynnissaolevalle({suhteellinen, QStringLiteral("/a/b $(x).sarvut.json")});
    });
    while (toinen.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(toinen.get());
    ASSERT_TRUE(pyynnöt.wait(2000) || pyynnöt.count() == 1);
    EXPECT_EQ(pyynnöt.front().front().toStringList(),
              (QStringList{QDir::current().absoluteFilePath(suhteellinen), QStringLiteral("/a/b $(x).sarvut.json")}));
}

TEST(Ilmentyma, JaanytPistokeEiEstaKaynnistysta)
{
    QTemporaryDir kansio;
    const QString osoite = kansio.filePath(QStringLiteral("tessivo.socket"));
    {
        QFile jäänyt(osoite);
        ASSERT_TRUE(jäänyt.open(QIODevice::WriteOnly));
    }
    Ilmentyma ilmentymä(osoite);
    EXPECT_TRUE(ilmentymä.kuuntele());
}
