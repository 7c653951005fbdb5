#pragma once
// Software updates through the system's package manager. At start the
// updater asks which installed package holds the running program; only a
// program installed from a package can be updated, and the settings say why
// the check is off otherwise (no package manager service, a build that no
// package holds). "Tarkista päivitykset…" asks whether that package has an
// update and tells the answer; with the switch on, the check runs at start
// and once a day and speaks only of an update it has not told of before,
// in this run or an earlier one. Installing the update is the package
// manager's own work.

#include "Tessivo/perusta/pakettilahde.h"

#include <QGroupBox>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

class QWidget;

class Paivittaja : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool voiTarkistaa READ voiTarkistaa NOTIFY voiTarkistaaMuuttui)
    Q_PROPERTY(bool tarkistaAutomaattisesti READ tarkistaAutomaattisesti WRITE asetaTarkistaAutomaattisesti NOTIFY
                   tarkistaAutomaattisestiMuuttui)
public:
    struct Asetukset {
        std::shared_ptr<Pakettilähde> lähde; // none: PackageKit on the system bus
        QString ohjelma;                     // empty: the running program's file
        std::chrono::milliseconds väli = std::chrono::hours(24); // between automatic checks
    };

    explicit Paivittaja(Asetukset asetukset, QObject* vanhempi = nullptr);

    // The application's one updater; käynnistä() is called once at start.
    static Paivittaja& jaettu();
    static inline const QString automaattisestiAvain = QStringLiteral("päivitykset.automaattisesti");
    // The version of the last update told of, kept so that a new start does
    // not tell of it again.
    static inline const QString kerrottuVersioAvain = QStringLiteral("päivitykset.kerrottuVersio");

    // Asks which package holds the program; then checks, when the switch is on.
    void käynnistä();
    Päivitystila tila() const { return m_tila; }
    const std::optional<Paketti>& asennettu() const { return m_asennettu; }
    // What the settings tell of the state, in the user's language.
    QString selitys() const;

    // The program came from a package, so its updates can be checked.
    bool onMaaritetty() const { return m_tila == Päivitystila::paketista; }
    // A check can start now: configured and no check running.
    bool voiTarkistaa() const { return onMaaritetty() && !m_tarkistetaan; }
    bool tarkistaAutomaattisesti() const;
    // Stored every time; told only when it changes. Turning it on checks at once.
    void asetaTarkistaAutomaattisesti(bool päällä);
    bool automaattinenKaynnissa() const { return m_ajastin.isActive(); }
    // The check on the user's word: the answer is shown over `isäntä`.
    void tarkistaNyt(QWidget* isäntä = nullptr);

Q_SIGNALS:
    void voiTarkistaaMuuttui(bool voi);
    void tarkistaAutomaattisestiMuuttui(bool päällä);
    void tilaMuuttui();

private:
    void asetaTila(Päivitystila tila);
    void tarkista(bool käyttäjältä, QWidget* isäntä);
    void ajastaAutomaattinen();

    Asetukset m_asetukset;
    Päivitystila m_tila = Päivitystila::selvittämättä;
    std::optional<Paketti> m_asennettu;
    bool m_tarkistetaan = false;
    QTimer m_ajastin;
};

// `PäivitysAsetukset`: the settings section "Päivitykset".
class PaivitysAsetukset : public QGroupBox {
    Q_OBJECT
public:
    explicit PaivitysAsetukset(QWidget* vanhempi = nullptr);
    PaivitysAsetukset(Paivittaja& päivittäjä, QWidget* vanhempi);
};
