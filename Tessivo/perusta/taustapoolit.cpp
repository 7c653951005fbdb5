#include "Tessivo/perusta/taustapoolit.h"

#include "SarvuTuonti/tuonti/pdfprosessi.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThreadPool>

#include <algorithm>
#include <array>

namespace {

// How many of each kind run at once. A song is opened one at a time, but a
// cancelled reading may still be winding down when the next one starts.
// Recovery copies are written in turn, newest last. Recognition keeps an
// engine per thread, a large piece of memory: two let the photo sheet read
// chords and verses side by side. Waits on devices and the network cost no
// processor.
int säikeitä(Taustatyö työ)
{
    switch (työ) {
    case Taustatyö::avaus:
        return 2;
    case Taustatyö::palautus:
        return 1;
    case Taustatyö::tunnistus:
        return 2;
    case Taustatyö::laitteet:
        return 4;
    }
    return 1;
}

constexpr std::array kaikki{Taustatyö::avaus, Taustatyö::palautus, Taustatyö::tunnistus, Taustatyö::laitteet};

} // namespace

QThreadPool& taustapooli(Taustatyö työ)
{
    // Made at first use. They end their work with the application object,
    // not at the program's very end: a thread that has measured text holds
    // the fonts' cache of its own, which it can let go only while Qt's
    // statics still stand.
    static struct Poolit {
        Poolit()
        {
            for (Taustatyö t : kaikki)
                poolit[size_t(t)].setMaxThreadCount(säikeitä(t));
            qAddPostRoutine(päätäTaustatyöt);
        }
        std::array<QThreadPool, kaikki.size()> poolit;
    } poolit;
    return poolit.poolit[size_t(työ)];
}

void päätäTaustatyöt()
{
    // No reading of a picture or PDF holds the end: their helpers are
    // ended, and one that starts later is refused at once. Other work, a
    // recovery copy above all, is waited for.
    Nuottikuva::lopetaApuohjelmat();
    for (Taustatyö t : kaikki)
        taustapooli(t).waitForDone();
}

bool odotaTaustatyöt(std::chrono::milliseconds raja)
{
    const QDeadlineTimer loppu(raja);
    bool tyhjät = true;
    for (Taustatyö t : kaikki)
        tyhjät = taustapooli(t).waitForDone(int(std::max<qint64>(0, loppu.remainingTime()))) && tyhjät;
    return tyhjät;
}
