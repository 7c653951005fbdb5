#pragma once
// A recognition service for tests: answers with a given song or error,
// reports the progress it is told to, can be held until the test lets it go
// (or the job is cancelled), and counts the jobs deleted.

#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/jakaminen/tunnistuspalvelu.h"

#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <new>

class Valepalvelu : public Tunnistuspalvelu {
public:
    Kappale kappale;
    std::optional<Syötevirhe> virhe;    // thrown instead of the song
    bool muistiLoppuu = false;          // std::bad_alloc thrown instead of the song
    QList<int> prosentit;               // reported before the answer
    bool pidätä = false;                // wait for päästä() or cancellation
    mutable std::atomic_int tunnistuksia{0};
    mutable std::atomic_int poistoja{0};
    mutable std::atomic_int vastauksia{0}; // songs handed back
    mutable QMutex lukko;
    mutable QStringList nimet, tyypit, poistetut;
    mutable std::function<void(const Nuottikuva::Vaihe&)> viimeVaihe;

    void päästä() { m_portti.release(); }

    QString nimi() const override { return QStringLiteral("omr.example.org"); }

    Nuottikuva::Tunnistus tunnista(const QByteArray&, const QString& tyyppi, const QString& nimi,
                                   const std::function<void(const Nuottikuva::Vaihe&)>& vaihe,
                                   const std::atomic_bool* peruttu) const override
    {
        ++tunnistuksia;
        {
            QMutexLocker l(&lukko);
            nimet.append(nimi);
            tyypit.append(tyyppi);
            viimeVaihe = vaihe;
        }
        vaihe({Nuottikuva::Vaihe::Laji::lähetetään});
        for (int p : prosentit)
            vaihe({Nuottikuva::Vaihe::Laji::tunnistetaan, p});
        while (pidätä && !m_portti.tryAcquire(1, 10)) {
            if (peruttu && *peruttu)
                throw Syötevirhe(QStringLiteral("peruttu"));
        }
        if (virhe)
            throw *virhe;
        if (muistiLoppuu)
            throw std::bad_alloc();
        ++vastauksia;
        return {kappale, QStringLiteral("tyo-1")};
    }

    void poista(const QString& työ) const override
    {
        ++poistoja;
        QMutexLocker l(&lukko);
        poistetut.append(työ);
    }

private:
    mutable QSemaphore m_portti;
};
