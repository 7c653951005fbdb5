#pragma once
// Song files of the tests and the window bookkeeping they need.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A song file among the core's test data: "iltalaulu", "jaakko-kulta", …
inline QString testikappale(const char* nimi)
{
    return QStringLiteral(TESSIVO_LAHDE "/SarvuYdin/tests/data/") + QString::fromUtf8(nimi)
        + QStringLiteral(".sarvut.json");
}

// A copy of a test song in a folder of the test's own, free to change.
inline QString kopio(const QTemporaryDir& kansio, const char* nimi)
{
    const QString polku = kansio.filePath(QString::fromUtf8(nimi) + QStringLiteral(".sarvut.json"));
    QFile::copy(testikappale(nimi), polku);
    QFile::setPermissions(polku, QFile::ReadOwner | QFile::WriteOwner);
    return polku;
}

// Windows close with deleteLater(); this ends them now.
inline void poistaSuljetut()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
