#pragma once
// Slow work of the import sheets and the application (reading files, text
// recognition, scanners, the recognition service) on another thread, its
// result handed back on the main thread. A result whose receiver is gone is
// dropped: the watcher goes with its parent, so a closed sheet never sees a
// late answer.

#include "Tessivo/perusta/taustapoolit.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QPromise>
#include <QThread>
#include <QThreadPool>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// Where the work runs: a thread of the pool of its kind (taustapoolit.h), or
// a thread of its own for work that itself waits for pool work (it would
// otherwise hold a pool thread that the work it waits for may need).
struct Säie {
    // Implicit, so that a call names the pool's kind alone: taustalla(this, Taustatyö::avaus, …).
    Säie(Taustatyö pooli) : pooli(pooli) {}
    static Säie oma() { return Säie(); }

    std::optional<Taustatyö> pooli; // absent: a thread of its own

private:
    Säie() = default;
};

// Starts `työ` (copyable; no exceptions: it returns its failures as values)
// and returns the future of its result.
template <class Työ>
auto käynnistä(Säie säie, Työ työ)
{
    using Tulos = std::invoke_result_t<Työ&>;
    auto lupaus = std::make_shared<QPromise<Tulos>>();
    QFuture<Tulos> tuleva = lupaus->future();
    lupaus->start();
    auto aja = [lupaus, työ = std::move(työ)]() mutable {
        lupaus->addResult(työ());
        lupaus->finish();
    };
    if (säie.pooli) {
        taustapooli(*säie.pooli).start(std::move(aja));
    } else {
        QThread* oma = QThread::create(std::move(aja));
        QObject::connect(oma, &QThread::finished, oma, &QObject::deleteLater);
        oma->start();
    }
    return tuleva;
}

// Starts `työ` and calls `valmis` with its result on the thread of
// `vastaanottaja`, unless `vastaanottaja` has been deleted by then.
template <class Työ, class Valmis>
auto taustalla(QObject* vastaanottaja, Säie säie, Työ työ, Valmis valmis)
{
    using Tulos = std::invoke_result_t<Työ&>;
    QFuture<Tulos> tuleva = käynnistä(säie, std::move(työ));
    auto* vahti = new QFutureWatcher<Tulos>(vastaanottaja);
    QObject::connect(vahti, &QFutureWatcherBase::finished, vahti, [vahti, valmis = std::move(valmis)]() mutable {
        vahti->deleteLater();
        if (vahti->future().resultCount() > 0)
            valmis(vahti->future().result());
    });
    vahti->setFuture(tuleva);
    return tuleva;
}
