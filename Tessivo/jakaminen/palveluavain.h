#pragma once
// The recognition service's access key as the user sets it in the settings:
// kept in the desktop's keyring, never in the settings file, and never shown
// or logged. Without a keyring the key lasts only for this session. An
// administrator's key in the system-wide configuration ("OMRPalveluAvain")
// serves while the user has none of their own.
//
// One per process, on the main thread. The keyring answers later: the key
// is read when the object is first asked for, and every change is announced
// with muuttui().

#include "Tessivo/alusta/salaisuusvarasto.h"

#include <QObject>
#include <QString>

#include <optional>

// Where the key in force comes from (outside the class, where moc does not read it).
enum class Avaimenlähde { ei, avainnippu, istunto, ylläpitäjä };

class Palveluavain : public QObject {
    Q_OBJECT
public:
    using Lähde = Avaimenlähde;

    static Palveluavain& jaettu();
    // Reads the keyring again (the tests' fresh start).
    void lataaUudelleen();

    // The key in force: the user's own, else the administrator's.
    std::optional<QString> avain() const;
    Lähde lähde() const;
    // The keyring is still being read, or a change written.
    bool kesken() const { return m_kesken > 0; }
    // False once the keyring could not be reached: a key set now lasts the
    // session. Why, in avainnipunTila(): `eiPalvelua` when this desktop has
    // no keyring, `virhe` when it refused or failed. The keyring's own words
    // go to the log only.
    bool avainnippuKäytössä() const { return m_avainnipunTila == Salaisuustulos::Tila::ok; }
    Salaisuustulos::Tila avainnipunTila() const { return m_avainnipunTila; }
    // The last change that failed, in plain words for the settings to show;
    // empty when none.
    const QString& virhe() const { return m_virhe; }

    // Sets the user's key (trimmed). False, with virhe() telling why, for a
    // key that cannot be sent: empty, too long, or with control characters.
    bool aseta(const QString& avain);
    // Removes the user's key; the administrator's, if any, serves again.
    void poista();

    // The key's name in the keyring and the administrator's settings key.
    static inline const QString nimi = QStringLiteral("OMRPalveluAvain");
    // The longest key accepted.
    static constexpr int enintäänMerkkejä = 4096;

Q_SIGNALS:
    void muuttui();

private:
    Palveluavain();
    void lataa();
    void avainnippuEiVastaa(const char* toiminto, const Salaisuustulos& tulos);

    std::optional<QString> m_oma; // the user's key
    bool m_omaAvainnipussa = false;
    Salaisuustulos::Tila m_avainnipunTila = Salaisuustulos::Tila::ok;
    QString m_virhe;
    int m_kesken = 0;
    int m_sukupolvi = 0; // the newest change; an older answer does not undo it
};
