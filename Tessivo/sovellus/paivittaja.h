#pragma once
// Software updates. On Linux the system's package manager updates Tessivo,
// so the application's own updater is never configured: it never starts,
// never checks and downloads nothing, and the settings show its switch and
// button disabled.

#include <QGroupBox>
#include <QObject>

class Paivittaja : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool voiTarkistaa READ voiTarkistaa NOTIFY voiTarkistaaMuuttui)
    Q_PROPERTY(bool tarkistaAutomaattisesti READ tarkistaAutomaattisesti WRITE asetaTarkistaAutomaattisesti NOTIFY
                   tarkistaAutomaattisestiMuuttui)
public:
    // `Päivittäjä.jaettu`: created once, at start, before the first window.
    static Paivittaja& jaettu();

    // `Päivittäjä.onMääritetty`: never on this platform.
    static bool onMaaritetty() { return false; }
    bool voiTarkistaa() const { return false; }
    bool tarkistaAutomaattisesti() const { return m_automaattisesti; }
    void asetaTarkistaAutomaattisesti(bool päällä);
    // A check on the user's word: without an updater there is nothing to do.
    void tarkistaNyt() {}

Q_SIGNALS:
    void voiTarkistaaMuuttui(bool voi);
    void tarkistaAutomaattisestiMuuttui(bool päällä);

private:
    Paivittaja() = default;
    bool m_automaattisesti = false;
};

// `PäivitysAsetukset`: the settings section "Päivitykset".
class PaivitysAsetukset : public QGroupBox {
    Q_OBJECT
public:
    explicit PaivitysAsetukset(QWidget* vanhempi = nullptr);
};
