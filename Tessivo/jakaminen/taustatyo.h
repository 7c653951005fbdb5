#pragma once
// Slow work of the import sheets (reading files, text recognition, the
// recognition service) on another thread, its result handed back on the main
// thread. A result whose receiver is gone is dropped: the watcher goes with
// its parent, so a closed sheet never sees a late answer.

#include <QFuture>
#include <QFutureWatcher>
#include <QPromise>
#include <QThread>
#include <QThreadPool>

#include <memory>
#include <type_traits>
#include <utility>

// Where the work runs: a thread of the global pool, or a thread of its own
// for work that itself waits for work of the pool (it would otherwise hold a
// pool thread that the work it waits for may need).
enum class Säie { pooli, oma };

// Starts `työ` (copyable; no exceptions: it returns its failures as values)
// and returns the future of its result.
template <class Työ>
auto käynnistä(Työ työ, Säie säie = Säie::pooli)
{
    using Tulos = std::invoke_result_t<Työ&>;
    auto lupaus = std::make_shared<QPromise<Tulos>>();
    QFuture<Tulos> tuleva = lupaus->future();
    lupaus->start();
    auto aja = [lupaus, työ = std::move(työ)]() mutable {
        lupaus->addResult(työ());
        lupaus->finish();
    };
    if (säie == Säie::pooli) {
        QThreadPool::globalInstance()->start(std::move(aja));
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
auto taustalla(QObject* vastaanottaja, Työ työ, Valmis valmis, Säie säie = Säie::pooli)
{
    using Tulos = std::invoke_result_t<Työ&>;
    QFuture<Tulos> tuleva = käynnistä(std::move(työ), säie);
    auto* vahti = new QFutureWatcher<Tulos>(vastaanottaja);
    QObject::connect(vahti, &QFutureWatcherBase::finished, vahti, [vahti, valmis = std::move(valmis)]() mutable {
        vahti->deleteLater();
        if (vahti->future().resultCount() > 0)
            valmis(vahti->future().result());
    });
    vahti->setFuture(tuleva);
    return tuleva;
}
