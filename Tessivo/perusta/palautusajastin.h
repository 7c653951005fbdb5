#pragma once
// Keeps the recovery copy of one open song: a few seconds after the typing
// stops, and every few seconds while it goes on (Kopiorytmi), the song is
// written to the run's recovery folder on a worker thread; when the song is
// saved (or its changes undone) and when the document goes with its window,
// the copy is removed.

#include "Tessivo/perusta/kopiokello.h"
#include "Tessivo/perusta/kopiorytmi.h"
#include "Tessivo/perusta/palautuskopiot.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>

class Dokumentti;

class Palautusajastin : public QObject {
    Q_OBJECT
public:
    struct Asetukset {
        Kopiorytmi::Ajat ajat;
        // A copy that the song already has (one taken over from a run that ended).
        std::optional<QString> tunnus;
        // None: the steady clock; tests step a clock of their own.
        std::shared_ptr<Kopiokello> kello;
    };
    // A child of the document.
    Palautusajastin(Dokumentti& dokumentti, Palautuskopiot& kopiot, Asetukset asetukset);
    Palautusajastin(Dokumentti& dokumentti, Palautuskopiot& kopiot) : Palautusajastin(dokumentti, kopiot, Asetukset{}) {}
    ~Palautusajastin() override;

    // The file of the song's copy, written or not.
    QString tiedosto() const;
    // How long until the next copy is written; none when none is due.
    std::optional<std::chrono::milliseconds> seuraavaanKopioon() const;
    // A copy that cannot be made is told in an alert over `ikkuna` (while it
    // stands): once, not at every try, until a copy is made again.
    void kerroEpäonnistumisesta(QWidget* ikkuna);

Q_SIGNALS:
    // A copy was written (on the main thread, once the file is complete).
    void kopioKirjoitettu();
    // A copy could not be made: `syy` is why the song could not be written,
    // or the hint for a file past the size limit; empty when its file could
    // not be written otherwise (the disk full, the folder gone).
    void kopioEpaonnistui(const QString& syy);

private:
    void muuttui();
    void kirjoita();
    void poista();
    void epäonnistui(const QString& syy);

    // What the worker and the main thread share: a copy is written only when
    // it is newer than the last written one and no removal came after it.
    struct Jaettu;

    Dokumentti& m_dokumentti;
    Palautuskopiot& m_kopiot;
    Kopiorytmi m_rytmi;
    QString m_tunnus;
    std::shared_ptr<Kopiokello> m_kello;
    std::shared_ptr<Jaettu> m_jaettu;
    QPointer<QWidget> m_ikkuna;
    bool m_kerrottu = false; // the failure is told; a written copy clears it
};
