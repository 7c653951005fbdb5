#pragma once
// Recovery copies of songs with unsaved changes, in place of the desktop's
// autosave: each running Tessivo keeps a folder of its own in the user's
// private recovery folder and writes there, atomically, a copy of every
// changed song; a save or a clean close removes the copy. The folder is
// held by a lock that ends with the process, so the next start knows the
// copies of a run that was killed or crashed from those of a live one, and
// offers them.

#include "Tessivo/perusta/levytila.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// One copy: the song file's bytes and what the offer needs.
struct Palautuskopio {
    QByteArray kappaletiedosto;
    QString nimi;                 // the song's name as the windows show it
    std::optional<QString> polku; // the song's file; none while untitled
    QDateTime aika;               // when the copy was made
    std::optional<Levytila> levyllä; // what the run knew of the file

    // A line of JSON with the rest, then the song file as it would be saved.
    QByteArray koodattu() const;
    // None when the bytes are no copy.
    static std::optional<Palautuskopio> koodatusta(const QByteArray& tavut);
};

class Palautuskopiot {
public:
    // $XDG_STATE_HOME/tessivo/palautus, or ~/.local/state/tessivo/palautus.
    static QString oletuskansio();

    // This run's folder under `kansio`, made private (0700) and held for the
    // run's life. The recovery folder, when it is the user's own, is made
    // private again if it was opened to others; without a private folder no
    // copies are made, and este() tells why.
    explicit Palautuskopiot(const QString& kansio = oletuskansio());
    ~Palautuskopiot();
    Palautuskopiot(const Palautuskopiot&) = delete;
    Palautuskopiot& operator=(const Palautuskopiot&) = delete;

    bool onKäytössä() const { return !m_oma.isEmpty(); }

    // Why the recovery folder cannot be used, with the path to set right.
    struct Este {
        enum class Laji {
            tiedosto,  // a file where a folder should be
            linkki,    // the recovery folder is a symbolic link
            toisen,    // a folder of another user
            eiVoitu,   // it could not be made or used (rights, a read-only disk)
        };
        Laji laji;
        QString polku;
    };
    // None when copies are made.
    const std::optional<Este>& este() const { return m_este; }
    const QString& kansio() const { return m_kansio; }

    // A name for a new copy of this run.
    QString uusiTunnus() const;
    // Writes the copy under its name, atomically and readable only by the
    // user (0600); false when it could not be written, with the errno of
    // the failure in `numero` when given.
    bool kirjoita(const QString& tunnus, const QByteArray& koodattu, int* numero = nullptr) const;
    void poista(const QString& tunnus) const;
    // The file of a copy of this run.
    QString polku(const QString& tunnus) const;

    // A copy that a run which no longer runs left behind.
    struct Jäänyt {
        QString tiedosto;
        Palautuskopio kopio;
    };
    // The copies of runs that ended without removing them, oldest first.
    // Their folders stay held by this run until siivoa(), so no other start
    // offers them at the same time. A copy that cannot be read (its first
    // line damaged, or far too large) is moved aside into sivuunKansio(),
    // never deleted, and listed in vahingoittuneet().
    QList<Jäänyt> jääneet();
    // The damaged copies that the last jääneet() found: where each is now.
    const QStringList& vahingoittuneet() const { return m_vahingoittuneet; }
    // Where damaged copies are kept, private, beside the recovery folder;
    // no start looks into it again.
    QString sivuunKansio() const;
    // Moves a left copy into this run's folder, as the copy of a song open
    // here now; its new name, or none when it cannot be moved.
    std::optional<QString> otaHaltuun(const Jäänyt& jäänyt) const;
    static void hylkää(const Jäänyt& jäänyt);
    // Removes the left folders that hold no copy any more and lets go of the others.
    void siivoa();

    // The copies of the running application; tests set their own.
    static Palautuskopiot& jaettu();
    static void asetaJaettu(std::shared_ptr<Palautuskopiot> kopiot);

private:
    // Moves a damaged copy into sivuunKansio(); where it is then.
    QString siirräSivuun(const QString& tiedosto) const;

    QString m_kansio;
    std::optional<Este> m_este;
    QString m_oma;   // this run's folder; empty when there is none
    int m_lukko = -1; // held for the run's life
    QList<std::pair<QString, int>> m_otetut; // left folders held meanwhile, and their locks
    QStringList m_vahingoittuneet;
};
