#pragma once
// Song files of the tests and the window bookkeeping they need.

#include <QCoreApplication>
#include <QEvent>
#include <QString>

// A song file among the core's test data: "iltalaulu", "jaakko-kulta", …
inline QString testikappale(const char* nimi)
{
    return QStringLiteral(TESSIVO_LAHDE "/SarvuYdin/tests/data/") + QString::fromUtf8(nimi)
        + QStringLiteral(".sarvut.json");
}

// Windows close with deleteLater(); this ends them now.
inline void poistaSuljetut()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
